/*
 * Builds the whole celebration in init as a set of timed action sequences that start together, so
 * the parts are matched only by their delays and durations. The popup's own sequence is the clock:
 * it ends by calling _closeSelf, and no button is involved. The numbers and the avatar are read
 * from the player once, while the scene is built, so a later change to the player does not show.
 */
#include "progression/KwPlayerLevelUpAnimationPopup.h"

#include <cstdio>

#include "Engine.h"
#include "VxSound.h"
#include "data/KwPlayer.h"
#include "shell/KwUIManager.h"

namespace {

// Collects the reel's frames in order at 0.1 s each, so all six play in 0.6 s. A frame the cache
// lacks is skipped, which shortens the animation. The first frame is not restored at the end, so
// the reel stays unrolled behind the numbers.
engine::Animation* reelAnimation()
{
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "SJ_reel%d.png", i);
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared()->spriteFrameByName(name))
            frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.1f);
    animation->setRestoreOriginalFrame(false);
    return animation;
}

engine::LabelBMFont* number(int value)
{
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return engine::LabelBMFont::create(text, "Font/white_24.fnt");
}

} // namespace

KwPlayerLevelUpAnimationPopup* KwPlayerLevelUpAnimationPopup::popup()
{
    KwPlayerLevelUpAnimationPopup* popup = new KwPlayerLevelUpAnimationPopup();
    // Until autorelease is called the object belongs to this function alone, so a failed init has
    // to delete it here.
    if (!popup->init(KwUIManager::shared()->allocateTouchPriority())) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwPlayerLevelUpAnimationPopup::init(int touchPriority)
{
    if (!KwPopup::init(touchPriority)) return false;
    // The sheet comes before the sprites below, which look their pictures up by frame name.
    use("TP/SJ.plist");
    KwPlayer* player = KwPlayer::shared();

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("SJ_levelup_bg.png");
    background->setPosition(240, 200);
    addChild(background);
    background->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f),
                                                   engine::MoveBy::create(0.5f, engine::Point(0, 70))));

    engine::Sprite* reel = engine::Sprite::createWithSpriteFrameName("SJ_reel1.png");
    reel->setPosition(240, 350);
    addChild(reel);
    // The reel waits 0.5 s and drops from 350 to 220 by 1.0 s, the height of the strip below, and
    // only then unrolls. Changing the drop means moving the strip too.
    reel->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::MoveBy::create(0.5f, engine::Point(0, -130)),
                                             engine::Animate::create(reelAnimation())));

    engine::Node* strip = engine::Node::create();
    strip->setContentSize(engine::Size(243, 47));
    strip->setAnchorPoint(engine::Point(0.5f, 0.5f));
    strip->setPosition(240, 220);
    strip->setVisible(false);
    int attack = 0, defence = 0;
    player->getTotalAttackAndDefense(attack, defence);
    struct Piece {
        engine::Node* node;
        float x;
    };
    // Icons and numbers alternate, each number 20 to the right of its icon and each pair 60 after
    // the last. The x values are inside the strip, not on the screen.
    const Piece pieces[] = {
        {engine::Sprite::createWithSpriteFrameName("main_icon_level.png"), 40},
        {number(static_cast<int>(player->level)), 60},
        {engine::Sprite::createWithSpriteFrameName("icon_wujianggongji_nor.png"), 100},
        {number(attack), 120},
        {engine::Sprite::createWithSpriteFrameName("icon_wujiangfangyu_nor.png"), 160},
        {number(defence), 180},
    };
    for (const Piece& piece : pieces) {
        piece.node->setPosition(piece.x, 23);
        strip->addChild(piece.node);
    }
    addChild(strip);
    // The strip is hidden at first and appears at 1.5 s, when the reel, unrolling from 1.0 to 1.6
    // s, is nearly open.
    strip->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::Show::create()));

    engine::Sprite* halo = engine::Sprite::createWithSpriteFrameName("SJ_peo_bg.png");
    halo->setPosition(240, 100);
    halo->setOpacity(0);
    halo->setScale(2.5f);
    addChild(halo);
    // The endless turn runs as an action of its own beside the entrance, since a sequence would
    // never get past it.
    halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
    halo->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.1f),
                                             engine::ScaleTo::create(0.5f, 1.0f)));

    engine::Sprite* avatar = player->getAvatarSprite();
    // A player without an avatar sprite still gets the rest of the celebration.
    if (avatar) {
        avatar->setPosition(240, 40);
        avatar->setOpacity(0);
        addChild(avatar);
        // The same timing as the halo: visible at 0.6 s, then up from 40 to 105 by 1.1 s, while
        // the halo shrinks to its normal size.
        avatar->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.1f),
                                                   engine::MoveBy::create(0.5f, engine::Point(0, 65))));
    }

    engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 100));
    white->setOpacity(0);
    // Added last, so that it covers the other parts as it fades in.
    addChild(white);
    white->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeIn::create(0.5f)));

    playEffect();
    // 1.5 s of waiting and 0.5 s of growing make the 2.0 s of SECONDS. The growth shares its half
    // second with the white layer's fade, so the two need to be changed together.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.5f, 1.2f),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwPlayerLevelUpAnimationPopup::_closeSelf))));
    return true;
}

void KwPlayerLevelUpAnimationPopup::onEnter() { VxLayer::onEnter(); }

void KwPlayerLevelUpAnimationPopup::playEffect() { VxSound::shared()->playEffect(SOUND); }

void KwPlayerLevelUpAnimationPopup::_closeSelf()
{
    // Closing may drop the last other reference to this popup; the guard keeps it alive until the
    // function returns.
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}
