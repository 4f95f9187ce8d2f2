/*
 * Builds every sprite and label once in the init and afterwards changes only texts and visibility.
 * Both messages lead to tick(), which compares the player's buff record with _lastRemain, the
 * seconds seen at the previous call, to notice that the buff began or ended. Between those two
 * moments _toggle() swaps the labels, while _updateVisibility() puts them back to the base state.
 * The record is fetched anew through getBuff() on each use, so no pointer to it is kept between
 * calls.
 */
#include "city/KwUIElementBuff.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxText.h"
#include "VxTime.h"
#include "data/KwBuff.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "shell/KwUIManager.h"
#include "store/KwBuffPopup.h"

namespace {
struct BuffLook {
    const char* icon[2]; // by icon kind
    const char* arrow;   // null: an empty sprite
    engine::Color3B colour;
};
// Indexed by _buffType, so the rows must stay in the order of the BUFF_ constants, and a new type
// needs its row here.
const BuffLook kLooks[] = {
    {{"main_icon_buff_03.png", "main_icon_buff_01.png"}, "main_icon_jiagongji_01.png", engine::Color3B(255, 0, 0)},
    {{"main_icon_buff_04.png", "main_icon_buff_02.png"}, "main_icon_jiafangyu_01.png", engine::Color3B(0, 233, 254)},
    {{"main_icon_buff_05.png", "main_icon_buff_05.png"}, "main_icon_jiapocheng_01.png", engine::Color3B(0, 255, 0)},
    {{"main_icon_buff_06.png", "main_icon_buff_06.png"}, nullptr, engine::Color3B(255, 255, 255)},
    {{"main_icon_buff_07.png", "main_icon_buff_07.png"}, "main_icon_jiazhangong_01.png", engine::Color3B(255, 255, 0)},
};
} // namespace

// The icon comes back autoreleased, so the caller has to add it to a parent or retain it.
KwUIElementBuff* KwUIElementBuff::create(int priority, unsigned buffType, unsigned iconKind, unsigned alignment,
                                         bool showEffect, bool touchable)
{
    KwUIElementBuff* icon = new KwUIElementBuff();
    icon->initWithPriorityAndType(priority, buffType, iconKind, alignment, showEffect, touchable);
    icon->autorelease();
    return icon;
}

bool KwUIElementBuff::initWithPriorityAndType(int priority, unsigned buffType, unsigned iconKind, unsigned,
                                              bool showEffect, bool touchable)
{
    VxLayer::init();
    touchPriority = priority;
    isSwallow = true;
    setTouchEnabled(touchable);
    setContentSize(engine::Size(52, 44));
    // The clamp keeps the index into kLooks in range: a type of 7 becomes 4, the exploit buff.
    _buffType = buffType > BUFF_EXPLOIT ? BUFF_EXPLOIT : buffType;
    _iconKind = iconKind ? 1 : 0;
    _showEffect = showEffect;
    const BuffLook& look = kLooks[_buffType];
    const bool small = _buffType >= BUFF_SIEGE;

    if (small) {
        engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("main_icon_buffbg_01.png");
        addChild(back, 2);
    }
    _icon = engine::Sprite::createWithSpriteFrameName(look.icon[_iconKind]);
    _icon->setAnchorPoint(engine::Point(0, 0));
    addChild(_icon, 3);
    _mask = engine::Sprite::createWithSpriteFrameName(_iconKind ? "main_mask_02.png" : "main_mask_01.png");
    _mask->setAnchorPoint(engine::Point(0, 0));
    addChild(_mask, 4);
    // The protection buff has no arrow picture but still gets an empty sprite, because the code
    // below and _updateVisibility() use _arrow without a null check.
    _arrow = look.arrow ? engine::Sprite::createWithSpriteFrameName(look.arrow) : engine::Sprite::create();
    _arrow->setPosition(small ? engine::Point(6, 5) : engine::Point(15, 12));
    addChild(_arrow, 5);
    _effectLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _effectLabel->setScale(0.8f);
    _effectLabel->setAnchorPoint(engine::Point(0, 0.5f));
    // Placed relative to the arrow, which must therefore have its position already.
    _effectLabel->setPosition(_arrow->getPosition().x + 5, _arrow->getPosition().y - 1);
    _effectLabel->setColor(look.colour);
    addChild(_effectLabel, 5);
    _timerLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _timerLabel->setScale(0.8f);
    _timerLabel->setPosition(_icon->getContentSize().width / 2 + 1, _arrow->getPosition().y);
    addChild(_timerLabel, 6);

    const KwBuff* buff = getBuff();
    // Starts from the current seconds, so that the first tick does not take a buff already running
    // for one that has just begun.
    _lastRemain = buff ? buff->remainSec : 0;
    if (isRunning()) _timerLabel->setString(VxSecondsConvertToTime(static_cast<int>(_lastRemain)));
    _updateEffectText();
    _updateVisibility();
    return true;
}

const KwBuff* KwUIElementBuff::getBuff() const
{
    // The default branch is the exploit buff, since the init lets no higher type through.
    KwPlayer* player = KwPlayer::shared();
    switch (_buffType) {
    case BUFF_ATTACK: return player->atkBuff;
    case BUFF_DEFENSE: return player->defBuff;
    case BUFF_SIEGE: return player->qingLongBuff;
    case BUFF_PROTECTION: return player->protectExploitBuff;
    default: return player->zhuQueBuff;
    }
}

bool KwUIElementBuff::isRunning() const
{
    // An empty slot is a buff that does not run.
    const KwBuff* buff = getBuff();
    return buff && buff->remainSec != 0;
}

void KwUIElementBuff::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this, KW_MESSAGE_SELECTOR(KwUIElementBuff::refresh));
    bus->registerObserver(MESSAGE_COUNTDOWN_TICK, this, KW_MESSAGE_SELECTOR(KwUIElementBuff::tick));
}

// _lastRemain keeps its value off stage, so a buff that ended meanwhile is noticed at the first
// message after the next onEnter().
void KwUIElementBuff::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this, KW_MESSAGE_SELECTOR(KwUIElementBuff::refresh));
    bus->unregisterObserver(MESSAGE_COUNTDOWN_TICK, this, KW_MESSAGE_SELECTOR(KwUIElementBuff::tick));
    VxLayer::onExit();
}

void KwUIElementBuff::_updateVisibility()
{
    const bool running = isRunning();
    // Protection has no ratio to show, so its time left needs no turn with the effect label and
    // stays up for the whole run.
    if (_buffType == BUFF_PROTECTION) {
        _icon->setVisible(running);
        _arrow->setVisible(false);
        _effectLabel->setVisible(false);
        _timerLabel->setVisible(running && _showEffect);
        _mask->setVisible(false);
        return;
    }
    _icon->setVisible(_buffType <= BUFF_DEFENSE || running);
    _arrow->setVisible(running);
    _effectLabel->setVisible(running);
    // The effect label was switched on just above for a running buff, so the time is hidden here:
    // the base state is the effect, and only _toggle() brings up the time.
    _timerLabel->setVisible(running && _showEffect && !_effectLabel->isVisible());
    _mask->setVisible(_buffType <= BUFF_DEFENSE && !running);
}

void KwUIElementBuff::_updateEffectText()
{
    const KwBuff* buff = getBuff();
    if (_buffType == BUFF_PROTECTION || !buff) {
        _effectLabel->setString("");
        return;
    }
    // The ratio is cut, not rounded: 0.5 shows 50 and 0.255 shows 25. The doubled percent sign
    // prints one.
    _effectLabel->setString(VxFormat("%d  %%", static_cast<int>(buff->effect * 100)));
}

void KwUIElementBuff::_toggle()
{
    if (_buffType == BUFF_PROTECTION) return;
    // From 5 the counter goes 4, 3, 2, 1, 0, so the fifth call makes the switch and loads 5 again.
    --_toggleCounter;
    // The counter may have run past 0 in the tick a buff ended; the next run starts afresh.
    if (_toggleCounter > 0 || !isRunning()) return;
    _toggleCounter = TOGGLE_TICKS;
    _arrow->setVisible(!_arrow->isVisible());
    _effectLabel->setVisible(!_effectLabel->isVisible());
    _timerLabel->setVisible(!_timerLabel->isVisible());
    // Both labels lie at nearly the same height, so if a flip leaves both on, the effect wins.
    if (_timerLabel->isVisible() && _effectLabel->isVisible()) _timerLabel->setVisible(false);
}

void KwUIElementBuff::tick(void*)
{
    const KwBuff* buff = getBuff();
    const bool running = isRunning();
    const bool wasRunning = _lastRemain != 0;
    const unsigned remain = buff ? buff->remainSec : 0;
    if (!running && !wasRunning) {
        _updateVisibility();
    } else {
        // Runs before the comparison below, so that on a beginning or an end _updateVisibility()
        // has the last word over a flip made in the same tick.
        _toggle();
        _timerLabel->setString(VxSecondsConvertToTime(static_cast<int>(remain)));
        // With _lastRemain 1 and 0 seconds now, the buff has ended: the counter is reset to 5 and
        // the arrow and labels go. With 0 before and 600 now it has begun, and the effect appears.
        if (running != wasRunning) {
            if (!running) _toggleCounter = TOGGLE_TICKS;
            _updateEffectText();
            _updateVisibility();
        }
    }
    _lastRemain = remain;
}

void KwUIElementBuff::refresh(void*)
{
    // Comes first so that _lastRemain is up to date. The two calls after it also cover an effect
    // value that changed in the middle of a run, which tick() alone does not redraw.
    tick();
    _updateEffectText();
    _updateVisibility();
}

bool KwUIElementBuff::touchBegan(engine::Touch* touch, engine::Event*) { return isTouchInside(touch); }

void KwUIElementBuff::touchEnded(engine::Touch*, engine::Event*)
{
    // An icon of a hidden bar (another player's city) opens nothing.
    if (!_icon->isVisible() || !isVisibleWithAncestors()) return;
    KwUIManager::shared()->uniqPushPopupAtBack(KwBuffPopup::create());
}
