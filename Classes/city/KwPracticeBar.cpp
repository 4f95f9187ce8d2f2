/*
 * Assembles a training bar from the player's level and experience at the moment it is built. It
 * listens to no messages, so showing later training results takes a new bar.
 */
#include "city/KwPracticeBar.h"

#include "ParticleSystem.h"
#include "Sprite.h"
#include "VxProgressBar.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIFactory.h"

// Returns an autoreleased bar, which the caller must add to a parent or retain.
KwPracticeBar* KwPracticeBar::createWithPracticeType(unsigned type)
{
    KwPracticeBar* bar = new KwPracticeBar();
    bar->initWithPracticeType(type);
    bar->autorelease();
    return bar;
}

bool KwPracticeBar::initWithPracticeType(unsigned type)
{
    VxLayer::init();
    _type = type;
    KwPlayer* player = KwPlayer::shared();
    // Type 0 means attack and every other value falls to defence; this one flag picks the numbers,
    // the icon and the bar colour.
    const bool attack = type == 0;
    const unsigned level = attack ? player->atkLevel : player->defLevel;
    const unsigned exp = attack ? player->atkExp : player->defExp;

    addChild(engine::Sprite::createWithSpriteFrameName(attack ? "XL_icon_gongji.png" : "XL_icon_fangyu.png"), 2);
    // The badge is optional: without one the bar is still built.
    engine::Sprite* badge = KwUIFactory::makeLevelByValue(static_cast<int>(level));
    if (badge) {
        badge->setPosition(0, -10);
        addChild(badge, 3);
    }
    _progressBar = VxProgressBar::progressBarWithBgAndSize(
        engine::Size(108, 13), engine::Sprite::createWithSpriteFrameName("XL_bg_progress.png"),
        engine::Sprite::createWithSpriteFrameName(attack ? "XL_icon_progress_red.png" : "XL_icon_progress_blue.png"),
        engine::Sprite::create(), VX_PROGRESS_BAR_STYLE_VALUE, "Font/white_24.fnt", 100,
        engine::ParticleSystem::create("Particles/XL_par_progress.plist"));
    _progressBar->setPosition(8, -6);
    // The maximum is the experience asked for at the current level, so the fill shows progress
    // within this level.
    _progressBar->setProgressMax(static_cast<int>(KwStaticInfo::shared()->getPracticeNextLevelExpByLevel(level)));
    _progressBar->setProgress(static_cast<int>(exp));
    addChild(_progressBar);
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("XL_bar_progress.png");
    frame->setPosition(60, 0);
    addChild(frame);
    return true;
}
