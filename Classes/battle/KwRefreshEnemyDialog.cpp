/*
 * Counts down the seconds in refreshEnemyRemainSec and takes itself off the screen when they reach
 * 0. init builds the labels and the button and fills in the first value; between onEnter and
 * onExit each countdown tick calls _updateTimer again. The dialog keeps no time of its own, so
 * what it shows follows the player's value.
 */
#include "battle/KwRefreshEnemyDialog.h"

#include "LabelTTF.h"
#include "VxButton.h"
#include "VxText.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

namespace {
float centreKept(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }
} // namespace

KwRefreshEnemyDialog* KwRefreshEnemyDialog::dialog()
{
    KwRefreshEnemyDialog* d = new KwRefreshEnemyDialog();
    d->init();
    d->autorelease();
    return d;
}

KwRefreshEnemyDialog::~KwRefreshEnemyDialog() = default;

bool KwRefreshEnemyDialog::init()
{
    if (!KwDialog::init()) return false;
    engine::LabelTTF* text = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(10012724), "Arial", 12,
                                                      engine::Size(210, 80), engine::TextAlignment::LEFT);
    text->setPosition(centreKept(240), 165);
    addChild(text);
    _countDown = engine::LabelTTF::create("", "Arial", 14);
    _countDown->setPosition(centreKept(240), 160);
    addChild(_countDown);
    // Needs _countDown to exist already; it replaces the empty string so the box does not open
    // without a number.
    _updateTimer(nullptr);
    _button1 = VxButton::buttonWithSpriteFrameName("main_btn_queding.png", getTouchPriority(), this,
                                                   KW_MENU_SELECTOR(KwDialog::closeDialog), 1.2f);
    _button1->setPosition(centreKept(240), 130);
    addChild(_button1);
    return true;
}

void KwRefreshEnemyDialog::onEnter()
{
    KwDialog::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_COUNTDOWN_TICK, this,
                                                 KW_MESSAGE_SELECTOR(KwRefreshEnemyDialog::_updateTimer));
}

// Ends the tick registration made in onEnter, so no tick reaches a box that has left the stage.
void KwRefreshEnemyDialog::onExit()
{
    KwDialog::onExit();
    KwMessageManager::shared()->unregisterObserver(MESSAGE_COUNTDOWN_TICK, this,
                                                   KW_MESSAGE_SELECTOR(KwRefreshEnemyDialog::_updateTimer));
}

void KwRefreshEnemyDialog::_updateTimer(void*)
{
    unsigned left = KwPlayer::shared()->refreshEnemyRemainSec;
    // 90 seconds left are shown as "90s", without a split into minutes.
    if (left != 0) {
        _countDown->setString(VxStringByAppending(VxStringFromInteger(static_cast<int>(left)), "s"));
        return;
    }
    // Only a box on the stage closes itself; during init it is not listed yet.
    if (getParent()) KwUIManager::shared()->popDialog();
}
