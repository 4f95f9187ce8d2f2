/*
 * Player changes, clock ticks and the five-second flip all end in refresh(), which picks the
 * points, the maximum and the seconds left by _energyType and draws them. _showCountDown is the
 * only display state that lasts between calls, and it decides whether the label shows the time or
 * the points. setValue() and progressToValue() move the progress bar alone, so the label stays as
 * it is and the next refresh() sets the bar back to the player's points.
 */
#include "city/KwUIEnergyBar.h"

#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxProgressBar.h"
#include "VxText.h"
#include "VxTime.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"
#include "store/KwEnergyPopup.h"

KwUIEnergyBar* KwUIEnergyBar::create(int priority, unsigned energyType, bool alternate, bool showBackground,
                                     bool touchable)
{
    KwUIEnergyBar* bar = new KwUIEnergyBar();
    bar->initWithPriority(priority, energyType, alternate, showBackground, touchable);
    bar->autorelease();
    return bar;
}

bool KwUIEnergyBar::initWithPriority(int priority, unsigned energyType, bool alternate, bool showBackground,
                                     bool touchable)
{
    VxLayer::init();
    touchPriority = priority;
    _energyType = energyType;
    _showCountDown = alternate;
    _showBackground = showBackground;
    setTouchEnabled(touchable);
    setContentSize(engine::Size(83, 18));

    const bool pvp = energyType == ENERGY_PVP;
    // Made with a maximum of 0; the refresh() at the end of the init sets the real one.
    _progressBar = VxProgressBar::progressBarWithBgAndSize(
        engine::Size(51, 14), engine::Sprite::createWithSpriteFrameName("main_manual_bg2.png"),
        engine::Sprite::createWithSpriteFrameName(pvp ? "main_manual_bg4.png" : "main_energy_bg.png"),
        engine::Sprite::createWithSpriteFrameName("icon_jindu_round_corner.png"), VX_PROGRESS_BAR_STYLE_NONE,
        "Font/white_24.fnt", 0, nullptr);
    _progressBar->setPosition(15, 2.5f);
    addChild(_progressBar);
    if (showBackground) {
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("main_manual_bg3.png");
        plate->setAnchorPoint(engine::Point(0, 0));
        plate->setPosition(7, 2);
        addChild(plate);
    }
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(pvp ? "main_physical.png" : "main_energy.png");
    icon->setAnchorPoint(engine::Point(0, 0));
    icon->setPosition(0, 0);
    addChild(icon);
    _valueLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _valueLabel->setScale(0.8f);
    _valueLabel->setAnchorPoint(engine::Point(0.5f, 0));
    _valueLabel->setPosition(40, 4);
    addChild(_valueLabel);
    // Needs both the progress bar and the label, so it must stay behind their creation.
    refresh();
    return true;
}

void KwUIEnergyBar::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this, KW_MESSAGE_SELECTOR(KwUIEnergyBar::refresh));
    bus->registerObserver(MESSAGE_COUNTDOWN_TICK, this, KW_MESSAGE_SELECTOR(KwUIEnergyBar::refresh));
    schedule(KW_SCHEDULE_SELECTOR(KwUIEnergyBar::_flipCountDown), ALTERNATE_SECONDS);
    KwLogic::shared()->startSchedulers();
    // Changes made while the bar was off stage were not heard, so it catches up here without
    // waiting for the next message.
    refresh();
}

void KwUIEnergyBar::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this, KW_MESSAGE_SELECTOR(KwUIEnergyBar::refresh));
    bus->unregisterObserver(MESSAGE_COUNTDOWN_TICK, this, KW_MESSAGE_SELECTOR(KwUIEnergyBar::refresh));
    unschedule(KW_SCHEDULE_SELECTOR(KwUIEnergyBar::_flipCountDown));
    VxLayer::onExit();
}

// The flag also flips while the points are full. That shows no difference until they drop below
// the maximum, so the label may then start with either the time or the points.
void KwUIEnergyBar::_flipCountDown(float)
{
    _showCountDown = !_showCountDown;
    refresh();
}

void KwUIEnergyBar::refresh(void*)
{
    KwPlayer* player = KwPlayer::shared();
    int current = 0;
    int maximum = 0;
    unsigned remain = 0;
    // A type that is neither PVP nor PVE leaves all three values at 0, and the label reads 0/0.
    if (_energyType == ENERGY_PVP) {
        current = static_cast<int>(player->pvpPoint);
        maximum = static_cast<int>(player->getMaxPVPPoints());
        remain = player->pvpRemainSec;
    } else if (_energyType == ENERGY_PVE) {
        current = static_cast<int>(player->pvePoint);
        maximum = static_cast<int>(player->getMaxPVEPoints());
        remain = player->pveRemainSec;
    }
    // The maximum goes in first, so that the new value is set against the current maximum and not
    // the previous one.
    _progressBar->setProgressMax(maximum);
    _progressBar->setProgress(current);
    // With 30 of 50 points and the flag set the label shows the time. At 50 of 50, or above the
    // maximum as with 60 of 50, it shows the points whatever the flag says, as there is no next
    // point to wait for.
    if (current < maximum && _showCountDown)
        _valueLabel->setString(VxSecondsConvertToTime(static_cast<int>(remain)));
    else
        _valueLabel->setString(VxFormat("%d/%d", current, maximum));
}

void KwUIEnergyBar::setValue(int value) { _progressBar->setProgress(value); }

void KwUIEnergyBar::progressToValue(int value) { _progressBar->progressTo(value, 1.0f); }

bool KwUIEnergyBar::touchBegan(engine::Touch* touch, engine::Event*) { return isTouchInside(touch); }

// The end position is not checked again here: a touch that began inside the bar counts as a tap.
void KwUIEnergyBar::touchEnded(engine::Touch*, engine::Event*) { _onClick(); }

void KwUIEnergyBar::_onClick()
{
    engine::log(_energyType == ENERGY_PVP ? "================ pvp point bar click"
                                          : "================ pve point bar click");
    KwUIManager::shared()->pushPopupAtBack(KwEnergyPopup::createWithType(0, _energyType));
}
