/*
 * The init builds the pictures and leaves the labels empty; refresh() then fills the labels and
 * the progress bar from the local player. It runs at the end of the init, on each entry to the
 * stage and on each player change message, and it keeps no copy of the values. The clock tick is
 * not observed, as nothing shown here counts down.
 */
#include "city/KwUILeadBar.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxProgressBar.h"
#include "VxText.h"
#include "city/KwLeadWindow.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "shell/KwUIManager.h"

KwUILeadBar* KwUILeadBar::create(int priority)
{
    KwUILeadBar* bar = new KwUILeadBar();
    bar->initWithPriority(priority);
    bar->autorelease();
    return bar;
}

bool KwUILeadBar::initWithPriority(int priority)
{
    VxLayer::init();
    touchPriority = priority;
    setTouchEnabled(true);
    setContentSize(engine::Size(123.5f, 30));
    KwPlayer* player = KwPlayer::shared();

    // The maximum passed here holds for the current level only; refresh() sets it again, since the
    // experience needed changes with the level.
    _progressBar = VxProgressBar::progressBarWithBgAndSize(
        engine::Size(113.5f, 16), engine::Sprite::createWithSpriteFrameName("main_icon_dengji_04.png"),
        engine::Sprite::createWithSpriteFrameName("main_icon_dengji_03.png"),
        engine::Sprite::createWithSpriteFrameName("icon_jindu_round_corner.png"), VX_PROGRESS_BAR_STYLE_NONE,
        "Font/white_24.fnt", static_cast<int>(player->getNextLevelExp()), nullptr);
    _progressBar->setPosition(9.5f, 1.5f);
    // The z orders stack the parts: progress bar 3, plate 5, badge 6 and the labels 7, so the
    // texts stay readable above the pictures.
    addChild(_progressBar, 3);

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("main_icon_dengji_02.png");
    plate->setAnchorPoint(engine::Point(0, 0));
    plate->setPosition(10, 0);
    addChild(plate, 5);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_icon_dengji_01.png");
    badge->setAnchorPoint(engine::Point(0, 0));
    badge->setPosition(0, 0);
    addChild(badge, 6);

    _levelLabel = engine::LabelTTF::create("", "Arial", 9);
    _levelLabel->setColor(engine::Color3B(255, 255, 0));
    _levelLabel->setAnchorPoint(engine::Point(0.5f, 0));
    _levelLabel->setPosition(16.4f, 10);
    addChild(_levelLabel, 7);
    _expLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _expLabel->setScale(0.8f);
    // Centred on x 65, so a longer text grows to both sides, while the name below is anchored left
    // and grows to the right from x 30.
    _expLabel->setAnchorPoint(engine::Point(0.5f, 0));
    _expLabel->setPosition(65, 4);
    addChild(_expLabel, 7);
    _nameLabel = engine::LabelTTF::create("", "Arial", 12);
    _nameLabel->setColor(engine::Color3B(0, 0, 0));
    _nameLabel->setAnchorPoint(engine::Point(0, 0));
    _nameLabel->setPosition(30, 15);
    addChild(_nameLabel, 7);

    // Uses the three labels and the progress bar without null checks, so all of them must exist by
    // now.
    refresh();
    return true;
}

void KwUILeadBar::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this,
                                                 KW_MESSAGE_SELECTOR(KwUILeadBar::refresh));
    // The observer is registered only while on stage, so a level or name changed before that is
    // picked up here.
    refresh();
}

void KwUILeadBar::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this,
                                                   KW_MESSAGE_SELECTOR(KwUILeadBar::refresh));
    VxLayer::onExit();
}

void KwUILeadBar::refresh(void*)
{
    KwPlayer* player = KwPlayer::shared();
    // Read once, so that the label and the progress bar show the same maximum: 250 of 1000 gives
    // the text 250/1000 and a bar a quarter full.
    unsigned next = player->getNextLevelExp();
    _nameLabel->setString(player->nickname);
    _levelLabel->setString(VxFormat("%d", static_cast<int>(player->level)));
    _expLabel->setString(VxFormat("%d/%d", static_cast<int>(player->exp), static_cast<int>(next)));
    _progressBar->setProgressMax(static_cast<int>(next));
    _progressBar->setProgress(static_cast<int>(player->exp));
}

bool KwUILeadBar::touchBegan(engine::Touch* touch, engine::Event*) { return isTouchInside(touch); }

// Opens the window even if the finger has slid off the bar, because only touchBegan() tests the
// position.
void KwUILeadBar::touchEnded(engine::Touch*, engine::Event*) { _onClick(); }

void KwUILeadBar::_onClick()
{
    engine::log("================ lead bar click");
    KwUIManager::shared()->replaceWindow(KwLeadWindow::create());
}
