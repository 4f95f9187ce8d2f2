/*
 * Displays the player's gold or silver and opens the matching popup when tapped. The number is
 * read from the player at build time, on entering the stage and at each attribute message received
 * there.
 */
#include "city/KwUICoinBar.h"

#include "ActionComposite.h"
#include "ActionInterval.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxText.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "shell/KwUIManager.h"
#include "store/KwGoldPopup.h"
#include "store/KwMoneyPopup.h"

// The flags are passed straight to the init; the returned bar is autoreleased, so it needs a
// parent or a retain.
KwUICoinBar* KwUICoinBar::create(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus)
{
    KwUICoinBar* bar = new KwUICoinBar();
    bar->initWithPriority(priority, coinType, touchable, blink, showPlus);
    bar->autorelease();
    return bar;
}

bool KwUICoinBar::initWithPriority(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus)
{
    VxLayer::init();
    touchPriority = priority;
    _coinType = coinType;
    _blink = blink;
    _showPlus = showPlus;
    setTouchEnabled(touchable);
    setContentSize(engine::Size(85, 17));

    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("main_coin_bg1.png");
    back->setAnchorPoint(engine::Point(0, 0));
    back->setPosition(9, 0);
    addChild(back);
    engine::Sprite* icon =
        engine::Sprite::createWithSpriteFrameName(coinType == COIN_GOLD ? "main_gold.png" : "main_silver_coin.png");
    icon->setAnchorPoint(engine::Point(0, 0));
    icon->setPosition(0, 0);
    addChild(icon);
    if (showPlus) {
        engine::Sprite* plus = engine::Sprite::createWithSpriteFrameName("main_puls.png");
        plus->setPosition(67, 0);
        addChild(plus);
    }
    _valueLabel = engine::LabelTTF::create("", "Arial", 12);
    _valueLabel->setAnchorPoint(engine::Point(0, 0));
    _valueLabel->setPosition(20, 1);
    // Kept in a variable because the blink below has to return to the same colour.
    const engine::Color3B normal = coinType == COIN_GOLD ? engine::Color3B(255, 255, 0) : engine::Color3B(255, 255, 255);
    _valueLabel->setColor(normal);
    addChild(_valueLabel);
    // Three rounds of red and back take 3 x 0.38 = 1.14 seconds and end on the normal colour.
    if (blink) {
        _valueLabel->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::TintTo::create(0.18f, 255, 0, 0),
                                     engine::TintTo::create(0.2f, normal.r, normal.g, normal.b)),
            3));
    }
    refreshValues();
    return true;
}

// Shortens large amounts to units of ten thousand, dropping the rest: 123456 becomes 12万. Exactly
// 100000 is still written in full, while 100001 becomes 10万.
std::string KwUICoinBar::formatAmount(unsigned amount)
{
    if (amount > 100000) return VxFormat("%u万", amount / 10000);
    return VxFormat("%u", amount);
}

void KwUICoinBar::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this,
                                                 KW_MESSAGE_SELECTOR(KwUICoinBar::refreshValues));
    // Catches up with changes made while the bar was not listening.
    refreshValues();
}

// Mirrors onEnter; the message, the observer and the selector must be the same for the
// registration to be undone.
void KwUICoinBar::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this,
                                                   KW_MESSAGE_SELECTOR(KwUICoinBar::refreshValues));
    VxLayer::onExit();
}

// The argument is unused and defaults let it be called directly. A coin type other than gold or
// silver shows 0.
void KwUICoinBar::refreshValues(void*)
{
    KwPlayer* player = KwPlayer::shared();
    if (_coinType == COIN_GOLD) _valueLabel->setString(formatAmount(player->gold));
    else if (_coinType == COIN_SILVER) _valueLabel->setString(formatAmount(player->silver));
    else _valueLabel->setString("0");
}

// Only a touch that starts on the bar is taken; where the finger lifts is not tested again, so
// sliding off still counts as a tap.
bool KwUICoinBar::touchBegan(engine::Touch* touch, engine::Event*) { return isTouchInside(touch); }

void KwUICoinBar::touchEnded(engine::Touch*, engine::Event*) { _onClick(); }

// Gold opens its own popup and every other type the silver one.
void KwUICoinBar::_onClick()
{
    if (_coinType == COIN_GOLD) {
        engine::log("================ gold bar click");
        KwUIManager::shared()->pushPopupAtFront(KwGoldPopup::createWithType(0, "主动点击元宝状态条"));
    } else {
        engine::log("================ silver bar click");
        KwUIManager::shared()->pushPopupAtFront(KwMoneyPopup::createWithType(0));
    }
}
