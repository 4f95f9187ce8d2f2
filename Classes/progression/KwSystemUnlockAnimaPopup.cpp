/*
 * Builds a one-shot celebration out of timed action sequences that start during initialisation and
 * run side by side. The type picks a table row, which supplies the pictures, the caption and the
 * resting points. Exactly one sequence, the word's or, for the invitation, the icon's, finishes by
 * calling _onAnimaEnd, which closes the popup and then hands over to the HUD and the tutorial. The
 * sequences are matched only by their delays, so changing one duration means checking the others.
 */
#include "progression/KwSystemUnlockAnimaPopup.h"

#include "Engine.h"
#include "VxSound.h"
#include "city/KwMainUI.h"
#include "data/KwStaticInfo.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwUIManager.h"

namespace {

struct AnimaLook {
    const char* icon;
    const char* word; // null: no word
    unsigned caption;
    engine::Point iconEnd;
    engine::Point wordRest;
};

// Indexed directly by UNLOCK_ANIMA_POPUP_TYPE, so the rows must keep the order of the enum. The
// zero points of the invitation row are not read: its icon flies to the caller's target and it has
// no word to place.
const AnimaLook kLooks[] = {
    {"XTJS_icon_zhuansheng_02.png", "XTJS_icon_zhuansheng_01.png", 10015137, {309, 18}, {331, -10}},
    {"XTJS_icon_tongtianta_02.png", "XTJS_icon_tongtianta_01.png", 10014604, {239, 18}, {261, -7}},
    {"btn_yaoqinghaoyou.png", nullptr, 10018111, {0, 0}, {0, 0}},
};

} // namespace

KwSystemUnlockAnimaPopup* KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_TYPE type,
                                                                  const engine::Point& target)
{
    KwSystemUnlockAnimaPopup* popup = new KwSystemUnlockAnimaPopup();
    if (!popup->initWithType(type, target)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwSystemUnlockAnimaPopup::initWithType(UNLOCK_ANIMA_POPUP_TYPE type, const engine::Point& target)
{
    // Keeps the type within kLooks before it is used as an index, and turns a bad one away before
    // a touch priority is allocated.
    if (type < UNLOCK_ANIMA_POPUP_REBIRTH || type > UNLOCK_ANIMA_POPUP_INVITATION) return false;
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use(SHEET);
    _type = type;
    const AnimaLook& look = kLooks[type];

    engine::LabelTTF* caption = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(look.caption), "Arial", 14);
    caption->setPosition(240, 233);
    addChild(caption, 1, CAPTION_TAG);

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("XTJS_icon_gongxizhugong_01.png");
    title->setPosition(240, 234);
    title->setOpacity(10);
    title->setScale(2.2f);
    addChild(title, 2, TITLE_TAG);
    // The title shrinks while rising 35 units to y 269 in 0.3 s, then swings around full size in
    // ever smaller steps and rests after 0.83 s.
    title->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 0.8f),
                              engine::MoveBy::create(0.3f, engine::Point(0, 35))),
        engine::ScaleTo::create(0.15f, 1.2f), engine::ScaleTo::create(0.11f, 0.9f), engine::ScaleTo::create(0.11f, 1.1f),
        engine::ScaleTo::create(0.06f, 0.95f), engine::ScaleTo::create(0.06f, 1.05f),
        engine::ScaleTo::create(0.04f, 1.0f)));

    engine::Sprite* rays = engine::Sprite::createWithSpriteFrameName("XTJS_peo_bg.png");
    rays->setPosition(240, 135);
    rays->setOpacity(0);
    addChild(rays, 1, RAYS_TAG);
    rays->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), engine::FadeIn::create(0.5f),
                                             engine::RotateBy::create(2.0f, 720), engine::FadeOut::create(0.7f)));

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(look.icon);
    icon->setPosition(240, 135);
    icon->setOpacity(0);
    icon->setScale(0.2f);
    addChild(icon, 1, ICON_TAG);
    // The icon is a child of this popup, so the world-space target has to be converted; the points
    // in the table are already in the popup's space.
    const engine::Point iconEnd = type == UNLOCK_ANIMA_POPUP_INVITATION ? convertToNodeSpace(target) : look.iconEnd;
    std::vector<engine::FiniteTimeAction*> iconSteps = {
        engine::DelayTime::create(0.25f),
        engine::Spawn::create(engine::ScaleTo::create(0.35f, 1.4f), engine::FadeIn::create(0.35f)),
        engine::DelayTime::create(2.4f),
        engine::Spawn::create(engine::ScaleTo::create(0.36f, 0.78f), engine::MoveTo::create(0.36f, iconEnd)),
    };
    // With no word to wait for, the invitation ends as its icon lands, after 0.25 + 0.35 + 2.4 +
    // 0.36 = 3.36 s. The other types must not get this step, or they would close before their word
    // starts to show at 3.45 s.
    if (type == UNLOCK_ANIMA_POPUP_INVITATION)
        iconSteps.push_back(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwSystemUnlockAnimaPopup::_onAnimaEnd)));
    icon->runAction(engine::Sequence::create(iconSteps));

    if (look.word) {
        engine::Sprite* word = engine::Sprite::createWithSpriteFrameName(look.word);
        word->setAnchorPoint(engine::Point(0.5f, 0));
        // Starts off by exactly the move below, so that the word comes to rest on wordRest: for
        // the rebirth, from (326, -70) to (331, -10).
        word->setPosition(look.wordRest.x - 5, look.wordRest.y - 60);
        word->setOpacity(0);
        addChild(word, 1, WORD_TAG);
        // The 3.45 s delay is the full length of the rays' sequence, so the word appears once they
        // have faded. The popup then ends at 3.45 + 0.36 + 1.0 = 4.81 s.
        word->runAction(engine::Sequence::create(
            engine::DelayTime::create(3.45f),
            engine::Spawn::create(engine::MoveBy::create(0.36f, engine::Point(5, 60)), engine::FadeIn::create(0.36f)),
            engine::DelayTime::create(1.0f),
            engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwSystemUnlockAnimaPopup::_onAnimaEnd))));
    }
    return true;
}

void KwSystemUnlockAnimaPopup::_onAnimaEnd()
{
    // Closes this popup, not whichever popup was pushed in front of it meanwhile.
    retain();
    VxSound::shared()->playEffect(CLOSE_SOUND);
    // Closing may drop the last reference to this popup, while _type is still read below; the
    // retain above keeps it alive until the release at the end.
    KwUIManager::shared()->closePopup(this);
    if (_type == UNLOCK_ANIMA_POPUP_REBIRTH) {
        KwMainUI::shared()->setUpgradeBtnActive(true);
        KwTutorialManager::shared()->invokeTutorial(KwStaticInfo::shared()->getConfig("unlock_animation_zhuansheng_end"));
    } else if (_type == UNLOCK_ANIMA_POPUP_TOWER) {
        KwMainUI::shared()->setTowerBtnActive(true);
        KwTutorialManager::shared()->invokeTutorial(KwStaticInfo::shared()->getConfig("unlock_animation_tongtianta_end"));
    }
    release();
}
