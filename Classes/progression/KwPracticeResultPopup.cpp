/*
 * Builds the popup around a private copy of the result, sets two reels rolling toward stops that
 * are known beforehand, and keeps the outcome in a hidden group. Each reel calls _onRollerStop
 * when it stops, whether it ran its course or a touch cut it short. The second call shows the
 * group, moves the bar and enables both buttons. The reels therefore decide nothing: they display
 * values already held in _result. Training again goes through KwLogic with the player's current
 * step, not the step stored in the result.
 */
#include "progression/KwPracticeResultPopup.h"

#include <cstdio>

#include "Engine.h"
#include "VxButton.h"
#include "VxProgressBar.h"
#include "VxRollingLayer.h"
#include "VxSound.h"
#include "city/KwPracticeBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPracticeResult.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

// The last three entries repeat the first three, so a tag does not identify a single node of the
// award reel.
const unsigned KwPracticeResultPopup::AWARD_TAGS[24] = {
    505003, 516002, 509003, 601001, 509001, 515001, 0,      1,      514001, 516001, 601002, 501001,
    502001, 2,      505001, 505002, 601003, 507001, 3,      507002, 507003, 505003, 516002, 509003};

namespace {

// A null child is skipped, so what the icon factories return can be passed straight in. The parent
// is used unchecked and must exist.
void placeIn(engine::Node* parent, engine::Node* child, float x, float y, int z = 0)
{
    if (!child) return;
    child->setPosition(x, y);
    parent->addChild(child, z);
}

// Both helpers return references into the shared player, so assigning to the call changes the
// model itself. Kind 0 is attack and any other value is defence.
unsigned& levelOf(unsigned kind) { return kind ? KwPlayer::shared()->defLevel : KwPlayer::shared()->atkLevel; }
unsigned& expOf(unsigned kind) { return kind ? KwPlayer::shared()->defExp : KwPlayer::shared()->atkExp; }

} // namespace

KwPracticeResultPopup* KwPracticeResultPopup::popupWithResult(const KwPracticeResult* result)
{
    // The result of init is not looked at: a null result also yields a popup, with its child
    // pointers left null. The other methods test those pointers or _result before using them.
    KwPracticeResultPopup* popup = new KwPracticeResultPopup();
    popup->initWithResult(result);
    popup->autorelease();
    return popup;
}

KwPracticeResultPopup::~KwPracticeResultPopup() = default;

unsigned KwPracticeResultPopup::awardTarget(const KwPracticeResult& result)
{
    if (!result.hasAward) return 0;
    // Tag 0 is taken by "no award", so the card types are shifted up by one: card type 0 stops on
    // tag 1. Beyond this range the award's type id is the tag itself.
    if (result.awardCardType <= CARD_TYPE_WEAPON + 1) return result.awardCardType + 1;
    return result.awardTypeID;
}

bool KwPracticeResultPopup::initWithResult(const KwPracticeResult* result)
{
    // The touch priority has to be set before any button is made, because each button receives it
    // through getTouchPriority().
    init(KwUIManager::shared()->allocateTouchPriority());
    if (!result) return true;
    _result.reset(new KwPracticeResult(*result));
    setTouchEnabled(true);
    isSwallow = true;
    use("TP/XL.plist");
    _isAnimating = false;
    // From here on r refers to the popup's own copy, so nothing below depends on how long the
    // caller's object lives.
    const KwPracticeResult& r = *_result;
    const unsigned kind = r.isDefense ? 1 : 0;

    _reveal = engine::Node::create();
    addChild(_reveal, REVEAL_Z);
    placeIn(this, engine::Sprite::createWithSpriteFrameName("XL_bar_jiangli.png"), 240, 160);

    // The bar starts from the state before this training. The model's own values are put back
    // afterwards: a newer answer may already have moved them past this result's.
    _newLevel = r.levelAfter;
    _newExp = r.expAfter;
    const unsigned modelLevel = levelOf(kind);
    const unsigned modelExp = expOf(kind);
    // The bar's maker takes only the kind, so the old level and experience must stand in the
    // shared player while it runs. Keep the swap and the restore together, with no early return
    // between them, or the player would be left with outdated values.
    levelOf(kind) = r.levelBefore;
    expOf(kind) = r.expBefore;
    _bar = KwPracticeBar::createWithPracticeType(kind);
    levelOf(kind) = modelLevel;
    expOf(kind) = modelExp;
    placeIn(this, _bar, 180, 260);

    _chanceReel = VxRollingLayer::rollingLayerWithSize(engine::Size(120, 118), 60, 10);
    placeIn(this, _chanceReel, 190, 178);
    if (r.practice)
        for (unsigned id : r.practice->chances) {
            engine::Sprite* icon = KwUIFactory::makePracticeChanceIcon(id);
            // An id without an icon gets no node here. If it is the drawn chance, the check below
            // adds an empty sprite for it. With chances 1, 2, 3 and a drawn chance of 5, the reel
            // ends up with a fourth node tagged 5.
            if (!icon) continue;
            icon->setTag(static_cast<int>(id));
            _chanceReel->addRollingNode(icon);
        }
    bool chanceListed = false;
    for (engine::Node* node : _chanceReel->getRollingNodes()) chanceListed |= node->getTag() == static_cast<int>(r.chanceID);
    if (!chanceListed) {
        // A chance the step's list lacks still gets its node, so the reel stops on the true result.
        engine::Sprite* icon = KwUIFactory::makePracticeChanceIcon(r.chanceID);
        if (!icon) icon = engine::Sprite::create();
        icon->setTag(static_cast<int>(r.chanceID));
        _chanceReel->addRollingNode(icon);
    }
    // The callback is set before the roll begins, so that the stop is counted in _stops.
    _chanceReel->setCallback(this, KW_CALLFUNC_SELECTOR(KwPracticeResultPopup::_onRollerStop));
    _chanceReel->rollToTag(static_cast<int>(r.chanceID));

    _awardReel = VxRollingLayer::rollingLayerWithSize(engine::Size(120, 118), 60, 5);
    placeIn(this, _awardReel, 300, 178);
    const unsigned target = awardTarget(r);
    bool awardListed = false;
    for (unsigned tag : AWARD_TAGS) {
        engine::Sprite* icon = KwUIFactory::makePracticeAwardIcon(tag);
        // Unlike the chance reel, a tag without an icon keeps its place as an empty sprite, so the
        // reel has a node for each table entry.
        if (!icon) icon = engine::Sprite::create();
        icon->setTag(static_cast<int>(tag));
        _awardReel->addRollingNode(icon);
        awardListed |= tag == target;
    }
    // An award whose id is not in the table gets an extra node at the end; otherwise rollToTag
    // would have no node with that tag to stop on.
    if (!awardListed) {
        engine::Sprite* icon = KwUIFactory::makePracticeAwardIcon(target);
        if (!icon) icon = engine::Sprite::create();
        icon->setTag(static_cast<int>(target));
        _awardReel->addRollingNode(icon);
    }
    _awardReel->setCallback(this, KW_CALLFUNC_SELECTOR(KwPracticeResultPopup::_onRollerStop));
    _awardReel->rollToTag(static_cast<int>(target), 1);

    VxSound::shared()->playEffect("Music/sound_slot.mp3");
    placeIn(this, engine::Sprite::createWithSpriteFrameName("XL_bg_jiangli.png"), 240, 180);

    _avatar = KwPlayer::shared()->getAvatarSprite();
    placeIn(this, _avatar, 120, 150);
    _playAvatar(0);

    _close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", getTouchPriority(), this,
                                                 KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    placeIn(this, _close, 360, 250);
    // The close button stays hidden and disabled until both reels have stopped. Its visibility is
    // also what isConsumeKeyBack reports.
    _close->setVisible(false);
    _close->setTouchEnabled(false);

    const float effect = r.chance ? r.chance->effectValue : 0;
    char gain[24];
    // The cast drops the fraction: 15 experience at an effect of 1.5 is 22.5 and reads "+22". A
    // missing practice or chance record gives "+0".
    snprintf(gain, sizeof gain, "+%d", static_cast<int>((r.practice ? r.practice->attributeExp : 0) * effect));
    engine::LabelBMFont* gainLabel = engine::LabelBMFont::create(gain, "Font/yellow_24.fnt");
    gainLabel->setScale(2);
    placeIn(_reveal, gainLabel, 240, 250);
    gainLabel->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(0, 30)),
                                                  engine::FadeOut::create(0.2f)));
    _gain = gainLabel;
    const char* tip = r.chance ? r.chance->getChanceInfoByPracticeType(kind) : nullptr;
    placeIn(_reveal, engine::LabelBMFont::create(tip ? tip : "", "Font/practice_info_24.fnt"), 240, 97);
    placeIn(_reveal, KwUIFactory::makeSilverByValue(static_cast<int>(r.extraSilver)), 180, 70);
    placeIn(_reveal, KwUIFactory::makeExpByValue(static_cast<int>(r.extraExp)), 240, 70);
    if (r.hasAward)
        placeIn(_reveal, KwUIFactory::makeAwardIconByValueAndItem(r.awardCardType, r.awardTypeID, 1), 320, 70);
    VxButton* again = VxButton::buttonWithSpriteFrameName("XL_btn_jixuxiulian.png", getTouchPriority(), this,
                                                          KW_MENU_SELECTOR(KwPracticeResultPopup::_onContinuePractice),
                                                          1.2f);
    again->setPosition(240, 35);
    again->setTouchEnabled(false);
    // The tag is how _onRollerStop finds this button again to enable it, as no member points to
    // it.
    _reveal->addChild(again, 0, CONTINUE_TAG);
    _reveal->setVisible(false);
    KwTutorialManager::shared()->hideTutorial();
    return true;
}

void KwPracticeResultPopup::_playAvatar(unsigned kind)
{
    if (!_avatar) return;
    // The old loop is stopped first, so endless animations do not pile up on the avatar. If the
    // wanted animation is missing, the avatar stands still.
    _avatar->stopAllActions();
    if (engine::Animation* animation = KwPlayer::shared()->getAvatarAnimation(kind))
        _avatar->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// True from the second reel stop on. A popup without a result has no close button and answers
// false.
bool KwPracticeResultPopup::isConsumeKeyBack() { return _close && _close->isVisible(); }

void KwPracticeResultPopup::closePopup()
{
    // Closing can drop the last reference to this popup, so the guard holds one until the method
    // returns.
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_PRACTICE_RESULT_CLOSED, nullptr);
}

void KwPracticeResultPopup::touchEnded(engine::Touch*, engine::Event*)
{
    // The reels are null in a popup without a result, and after the second stop there is nothing
    // left to hurry. The guard below is needed because a stop can run the whole reveal inside this
    // call.
    if (_stops >= 2 || !_chanceReel || !_awardReel) return;
    engine::RetainGuard keep(this);
    // Each reel reports its stop; one that already stopped is not stopped again.
    if (_chanceReel->isRolling()) _chanceReel->immediateStop();
    if (_awardReel->isRolling()) _awardReel->immediateStop();
}

void KwPracticeResultPopup::_onRollerStop()
{
    // The first stop just counts, the second goes on to the reveal, and a third would make the
    // counter 3 and return here, so the reveal runs once.
    if (++_stops != 2) return;
    const KwPracticeResult& r = *_result;
    const unsigned kind = r.isDefense ? 1 : 0;
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_PRACTICE_ROLLER_STOP, nullptr);
    const float effect = r.chance ? r.chance->effectValue : 0;
    // A positive effect plays animation 3, a negative one 1, and zero or a missing chance record
    // 0.
    _playAvatar(effect > 0 ? 3 : effect < 0 ? 1 : 0);
    _reveal->setVisible(true);
    if (auto* again = dynamic_cast<VxButton*>(_reveal->getChildByTag(CONTINUE_TAG))) again->setTouchEnabled(true);
    if (VxProgressBar* bar = _bar->getProgressBar()) {
        // After a level gain the new experience belongs to another level, so the bar fills to its
        // end instead. Going from level 4 with 80 to level 5 with 10 runs to the maximum, not back
        // to 10; going from 80 to 95 within a level runs to 95.
        if (_newLevel > r.levelBefore)
            bar->progressTo(bar->getProgressMax(), 1);
        else if (bar->getProgress() != static_cast<int>(_newExp))
            bar->progressTo(static_cast<int>(_newExp), 1);
    }
    stopAnimating();
    _close->setVisible(true);
    _close->setTouchEnabled(true);
    // The player's current step of this kind is no longer the one in the result, so a text dialog
    // is put up. Continuing from here starts the current step.
    if (r.practiceID != KwPlayer::shared()->practiceInfo[kind]) {
        // Both buttons only close the dialog.
        KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
            KwStaticInfo::shared()->getTextByID(10012803), nullptr, nullptr, nullptr, nullptr));
    }
}

void KwPracticeResultPopup::_onContinuePractice(engine::Object*)
{
    if (!_result) return;
    const unsigned kind = _result->isDefense ? 1 : 0;
    const unsigned step = KwPlayer::shared()->practiceInfo[kind];
    // The step is looked up before sending, so an id the table lacks is logged and no request goes
    // out. The popup stays open here in both cases.
    if (!KwStaticInfo::shared()->getPracticeInfoByID(step)) {
        engine::log("practice: no current step of kind %u in the training table, nothing sent", kind);
        return;
    }
    KwLogic::shared()->practiceStart(step);
}
