/*
 * Shows one of several tower notices, chosen by _type: a start choice, yesterday's bonus or a
 * plain text. The start notice leads on in two ways. Continuing opens the tower window and, if
 * there was a floor yesterday, puts the bonus notice in front of it; resetting sends a request at
 * once or asks for gold first. _tower ties the handlers together by giving 0 for notices that are
 * not start notices, which makes them do nothing tower-specific.
 */
#include "battle/KwTowerNoticePopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxText.h"
#include "battle/KwFightTowerWindow.h"
#include "battle/KwTowerFloors.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwPlacement.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

engine::Node* at(engine::Node* node, float x, float y)
{
    node->setPosition(x, y);
    return node;
}

using kwplace::atLeftMiddle;

const char* text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

// Puts the floor number in place of "@1". The argument is a record id, and an id without a record
// shows as floor 0.
std::string floorText(unsigned floorID)
{
    std::string t = text(10014203);
    VxStringReplace(t, "@1", VxStringFromInteger(static_cast<int>(KwTowerFloors::floorNumberOf(floorID))));
    return t;
}

} // namespace

KwTowerNoticePopup* KwTowerNoticePopup::createWithType(TOWER_NOTICE_POPUP_TYPE type)
{
    KwTowerNoticePopup* p = new KwTowerNoticePopup();
    p->initWithType(type);
    p->autorelease();
    return p;
}

KwTowerNoticePopup::~KwTowerNoticePopup() = default;

// Bonus notices give 0 as well, which is why _buildBonus works out its tower from _type itself.
unsigned KwTowerNoticePopup::_tower() const
{
    if (_type == TOWER_NOTICE_POPUP_TYPE_ATTACK_START) return TOWER_TYPE_ATTACK;
    if (_type == TOWER_NOTICE_POPUP_TYPE_DEFENCE_START) return TOWER_TYPE_DEFENCE;
    return 0;
}

bool KwTowerNoticePopup::initWithType(TOWER_NOTICE_POPUP_TYPE type)
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/PTTS.plist");
    // Set before the switch, because both builders and _tower read it.
    _type = type;
    _resetTimesLabel = nullptr;
    // The bonus notice has its own background, and the close button moves to fit it.
    bool bonus = type == TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS || type == TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS;

    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", touchPriority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(bonus ? 391 : 360, bonus ? 228 : 230);
    addChild(close, 10);
    addChild(at(engine::Sprite::createWithSpriteFrameName(bonus ? "PTTS_bg_01.png" : "main_bg_popup2.png"), 240, 154), 1);

    switch (type) {
    case TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS:
    case TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS: _buildBonus(); break;
    case TOWER_NOTICE_POPUP_TYPE_ATTACK_START:
    case TOWER_NOTICE_POPUP_TYPE_DEFENCE_START: _buildStart(); break;
    default: {
        // Any type other than the two text ones, the defence-unlocked notice included, falls
        // through to 10014601.
        unsigned id = type == TOWER_NOTICE_POPUP_TYPE_TEXT_1 ? 10014602 : type == TOWER_NOTICE_POPUP_TYPE_TEXT_2 ? 10014603 : 10014601;
        addChild(at(engine::LabelBMFont::create(text(id), "Font/white_information.fnt"), 240, 157), 3);
        if (type == TOWER_NOTICE_POPUP_TYPE_DEFENCE_UNLOCKED) {
            // This button only closes the notice, just like the one in the corner.
            VxButton* go = VxButton::buttonWithSpriteFrameName("PTTS_btn_jixupata.png", touchPriority, this,
                                                               KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
            go->setPosition(240, 107);
            addChild(go, 3);
        }
        break;
    }
    }
    return true;
}

// Shows the total before and after the bonus that yesterday's floor brings. With a total of 1001
// and an extra of 0.25, the line reads 25.0% and the raised total is 1251, as the cast drops the
// fraction of 1251.25.
void KwTowerNoticePopup::_buildBonus()
{
    bool attack = _type == TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS;
    TOWER_TYPE tower = attack ? TOWER_TYPE_ATTACK : TOWER_TYPE_DEFENCE;
    KwPlayer* player = KwPlayer::shared();
    int atk = 0;
    int def = 0;
    player->getTotalAttackAndDefense(atk, def);
    int total = attack ? atk : def;
    unsigned yesterday = KwTowerFloors::yesterdayFloor(player, tower);
    const KwTowerFloorMeta* record = KwTowerFloors::floorByID(yesterday);
    // Without a record for yesterday's floor the ratio is 0, so both totals are equal and the
    // bonus reads 0.0%.
    float ratio = record ? record->extra : 0.0f;
    int raised = static_cast<int>(total * (1 + ratio));

    // Closing is enough here: when the notice follows the start choice, _onFightStartBtnClick has
    // already put the tower window behind it.
    VxButton* start = VxButton::buttonWithSpriteFrameName(attack ? "PTTS_btn_kaishipata_01.png" : "PTTS_btn_kaishipata_02.png",
                                                          touchPriority, this, KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    start->setPosition(243, 105);
    addChild(start, 3);
    addChild(at(attack ? KwUIFactory::makeTotalAtkByValue(total, 0) : KwUIFactory::makeTotalDefByValue(total, 0), 215, 140), 3);
    addChild(at(engine::Sprite::createWithSpriteFrameName("main_icon_jiantou_01.png"), 274, 140), 3);
    addChild(at(attack ? KwUIFactory::makeTotalAtkByValue(raised, 0) : KwUIFactory::makeTotalDefByValue(raised, 0), 332, 140), 3);
    addChild(atLeftMiddle(engine::LabelBMFont::create(text(10014301), "Font/white_information.fnt"), 198, 198), 3);
    addChild(atLeftMiddle(engine::LabelBMFont::create(floorText(yesterday), "Font/yellow_information.fnt"), 288, 198), 3);
    addChild(atLeftMiddle(engine::LabelBMFont::create(text(10014303), "Font/white_information.fnt"), 198, 170), 3);
    std::string bonus = VxFormat("%s%.1f%%", attack ? "攻击+" : "防御+", 100 * ratio);
    addChild(atLeftMiddle(engine::LabelBMFont::create(bonus, attack ? "Font/red_tower.fnt" : "Font/blue_tower.fnt"), 260, 170), 3);
}

void KwTowerNoticePopup::_buildStart()
{
    // initWithType calls this for the two start types only, so _tower cannot give 0 here.
    TOWER_TYPE tower = static_cast<TOWER_TYPE>(_tower());
    KwPlayer* player = KwPlayer::shared();
    _continueButton = VxButton::buttonWithSpriteFrameName("PTTS_btn_jixupata.png", touchPriority, this,
                                                          KW_MENU_SELECTOR(KwTowerNoticePopup::_onFightStartBtnClick), 1.2f);
    _continueButton->setPosition(190, 107);
    // On the roof with the run to be reset there is nothing to continue.
    unsigned current = KwTowerFloors::currentFloor(player, tower);
    // Compares floor numbers, as current is a record id. In a tower of 100 floors, standing on
    // floor 100 disables the button only if the reset flag is set too; either condition alone
    // leaves it usable.
    if (KwTowerFloors::floorNumberOf(current) == KwTowerFloors::floorCount(tower) && KwTowerFloors::mustReset(player, tower)) {
        _continueButton->setGreyScale(true, true);
        // The grey look and the touch lock are set separately; both are needed for a button that
        // looks and acts disabled.
        _continueButton->setTouchEnabled(false);
    }
    addChild(_continueButton, 3);
    // The picture tells the player beforehand whether a reset will cost gold.
    _resetButton = VxButton::buttonWithSpriteFrameName(
        player->isNeedGoldToResetTower(tower) ? "PTTS_btn_chongxinpata_02.png" : "PTTS_btn_chongxinpata.png", touchPriority,
        this, KW_MENU_SELECTOR(KwTowerNoticePopup::_onResetFloorBtnClick), 1.2f);
    _resetButton->setPosition(280, 107);
    addChild(_resetButton, 3);
    _drawResetTimesLbl();
    addChild(atLeftMiddle(engine::LabelBMFont::create(text(10014201), "Font/white_information.fnt"), 166, 194), 3);
    addChild(atLeftMiddle(engine::LabelBMFont::create(floorText(current), "Font/yellow_information.fnt"), 275, 193), 3);
    addChild(atLeftMiddle(engine::LabelBMFont::create(text(10014202), "Font/white_information.fnt"), 166, 170), 3);
}

void KwTowerNoticePopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_RESET_TOWER_SUCCESS, this,
                                                 KW_MESSAGE_SELECTOR(KwTowerNoticePopup::_onResetTowerSuccess));
    // Posted last, once the popup has entered and is listening.
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TOWER_NOTICE_OPENED, nullptr);
}

void KwTowerNoticePopup::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_RESET_TOWER_SUCCESS, this,
                                                   KW_MESSAGE_SELECTOR(KwTowerNoticePopup::_onResetTowerSuccess));
    KwPopup::onExit();
}

// Also called after a reset, so it first removes the label of the previous call; otherwise the two
// texts would lie on top of each other.
void KwTowerNoticePopup::_drawResetTimesLbl()
{
    if (_resetTimesLabel && _resetTimesLabel->getParent()) _resetTimesLabel->removeFromParentAndCleanup(true);
    unsigned tower = _tower();
    unsigned allowance = tower ? KwTowerFloors::resetAllowance(static_cast<TOWER_TYPE>(tower)) : 0;
    unsigned used = tower ? KwTowerFloors::resetsUsed(KwPlayer::shared(), static_cast<TOWER_TYPE>(tower)) : 0;
    std::string t = text(10014112);
    // The comparison keeps the unsigned subtraction from wrapping: with an allowance of 3, 1 used
    // leaves 2, and 4 used shows 0 instead of a huge number.
    VxStringReplace(t, "@1", VxStringFromInteger(static_cast<int>(used < allowance ? allowance - used : 0)));
    _resetTimesLabel = engine::LabelTTF::create(t, "Arial", 12);
    _resetTimesLabel->setColor(engine::Color3B(0, 0, 0));
    _resetTimesLabel->setPosition(240, 135);
    addChild(_resetTimesLabel, 3);
}

void KwTowerNoticePopup::_onFightStartBtnClick(engine::Object*)
{
    unsigned tower = _tower();
    if (!tower) return;
    TOWER_TYPE type = static_cast<TOWER_TYPE>(tower);
    // An id of 0 for yesterday means there is no bonus to announce.
    bool bonus = KwTowerFloors::yesterdayFloor(KwPlayer::shared(), type) != 0;
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TOWER_FIGHT_START, nullptr);
    // Closing releases the popup; it must outlive the rest of this handler.
    retain();
    closePopup();
    // The window is replaced before the bonus notice is pushed, so that the notice belongs on top
    // of the new window.
    KwUIManager::shared()->replaceWindow(KwFightTowerWindow::windowWithType(type, false));
    if (bonus)
        KwUIManager::shared()->pushPopupAtFront(createWithType(
            type == TOWER_TYPE_ATTACK ? TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS : TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS));
    release();
}

// Resets within the allowance start without a question. With an allowance of 2, the first two go
// straight through, and from the third on the dialog names the price in gold.
void KwTowerNoticePopup::_onResetFloorBtnClick(engine::Object*)
{
    unsigned tower = _tower();
    if (!tower) return;
    TOWER_TYPE type = static_cast<TOWER_TYPE>(tower);
    KwPlayer* player = KwPlayer::shared();
    if (KwTowerFloors::resetsUsed(player, type) < KwTowerFloors::resetAllowance(type)) {
        // The handler ignores its sender, so null serves for a direct call.
        _onResetTower(nullptr);
        return;
    }
    std::string t = text(type == TOWER_TYPE_ATTACK ? 10014104 : 10014108);
    VxStringReplace(t, "@1", VxStringFromInteger(static_cast<int>(player->getResetTowerGlodCost(type))));
    // Agreeing runs _onResetTower, the same handler as the free path; declining does nothing and
    // leaves this notice open.
    KwDialog* dialog = KwDialog::dialogWithText(t.c_str(), this, KW_MENU_SELECTOR(KwTowerNoticePopup::_onResetTower), this,
                                                KW_MENU_SELECTOR(VxLayer::doNothing));
    // The question targets this popup: it keeps the popup alive for as long as it is up.
    dialog->holdObject(this);
    KwUIManager::shared()->pushDialog(dialog);
}

void KwTowerNoticePopup::_onResetTower(engine::Object*)
{
    unsigned tower = _tower();
    // Closing may drop the last reference, so the popup holds itself until the request is sent.
    // The tower was read beforehand, while the notice was still open.
    retain();
    closePopup();
    if (tower) KwLogic::shared()->resetTowerStart(static_cast<int>(tower));
    release();
}

void KwTowerNoticePopup::_onResetTowerSuccess(void*)
{
    // Only the start notices have a line with the remaining resets; the others ignore the message.
    if (_tower()) _drawResetTimesLbl();
}
