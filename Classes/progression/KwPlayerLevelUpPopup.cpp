/*
 * Builds the comparison once, in initWithLevel, from the player model and the level table; nothing
 * is refreshed afterwards except the running count-ups and bars. To get the totals of two levels
 * it sets the player's level for a moment and puts it back. The parts that belong together hang on
 * one content node, so that the layout can shift as a whole when there is no new slot to show. The
 * button leads through onOk to closePopup, while the closing message is posted from onExit.
 */
#include "progression/KwPlayerLevelUpPopup.h"

#include <string>

#include "Engine.h"
#include "VxCountUpLabel.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "city/KwMainUI.h"
#include "city/KwUIEnergyBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// The level row; a level the table lacks reads as zeros.
KwPlayerLevel levelRow(unsigned level)
{
    const std::vector<KwPlayerLevel*>& rows = KwStaticInfo::shared()->playerLevels();
    // Level 1 is at index 0. Zero is tested first, because level - 1 would wrap around for an
    // unsigned 0. An empty entry also counts as lacking.
    if (level == 0 || level > rows.size() || !rows[level - 1]) return KwPlayerLevel();
    return *rows[level - 1];
}

engine::LabelTTF* blackLabel(const std::string& text, float size)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", size);
    label->setColor(engine::Color3B(0, 0, 0));
    return label;
}

} // namespace

KwPlayerLevelUpPopup* KwPlayerLevelUpPopup::popupWithLevel(unsigned newLevel, unsigned previousLevel)
{
    KwPlayerLevelUpPopup* popup = new KwPlayerLevelUpPopup();
    // A failed init is deleted here, as nothing else holds the popup yet; the caller then gets
    // null.
    if (!popup->initWithLevel(newLevel, previousLevel)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwPlayerLevelUpPopup::initWithLevel(unsigned newLevel, unsigned previousLevel)
{
    // The base is set up with its touch priority first, because the button and both bars below ask
    // for it through getTouchPriority.
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/SJ.plist");
    // Kept for closePopup, which asks whether this level opened a gift pack.
    _newLevel = newLevel;
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* tables = KwStaticInfo::shared();

    addChild(KwUIFactory::makeSprite("SJ_peo_bg2.png", 140, 160), 5);
    if (engine::Sprite* avatar = player->getAvatarSprite()) {
        avatar->setPosition(150, 160);
        addChild(avatar, 7);
    }
    addChild(KwUIFactory::makeSprite("SJ_levelup_bg.png", 240, 270), 5);
    VxTouchableSpriteWithAnimation* ok = VxTouchableSpriteWithAnimation::spriteWithFrameName(
        engine::Size(71, 31), getTouchPriority(), "btn_great.png", "btn_great.png", this,
        KW_MENU_SELECTOR(KwPlayerLevelUpPopup::onOk));
    ok->setPosition(205, 55);
    addChild(ok, 7);

    engine::Node* content = engine::Node::create();
    content->addChild(KwUIFactory::makeSprite("main_icon_level.png", 230, 230), 6);
    engine::LabelTTF* level = blackLabel(std::to_string(newLevel), 12);
    level->setPosition(250, 230);
    content->addChild(level, 6);
    content->addChild(KwUIFactory::makeSprite("icon_wujianggongji_nor.png", 275, 230), 6);
    content->addChild(KwUIFactory::makeSprite("icon_wujiangfangyu_nor.png", 330, 230), 6);

    // The totals at the two levels; the model keeps the level it had.
    const unsigned modelLevel = player->level;
    int oldAttack = 0, oldDefence = 0, newAttack = 0, newDefence = 0;
    // getTotalAttackAndDefense has no level parameter, so the level is set in the model before
    // each call. Nothing between here and the restoring line may return early, or the player would
    // be left at the wrong level.
    player->level = previousLevel;
    player->getTotalAttackAndDefense(oldAttack, oldDefence);
    player->level = newLevel;
    player->getTotalAttackAndDefense(newAttack, newDefence);
    // Restored before the slot comparison further down, which reads player->level again.
    player->level = modelLevel;
    // The count-up labels take unsigned numbers. A negative total becomes 0, where a plain cast
    // would turn -5 into 4294967291.
    auto count = [](int value) { return value < 0 ? 0u : static_cast<unsigned>(value); };
    VxCountUpLabel* attack =
        VxCountUpLabel::labelWithNumberAndFont(count(oldAttack), count(newAttack), "Font/white_24.fnt", 1.0f);
    attack->setPosition(300, 230);
    content->addChild(attack, 6, ATTACK_TAG);
    VxCountUpLabel* defence =
        VxCountUpLabel::labelWithNumberAndFont(count(oldDefence), count(newDefence), "Font/white_24.fnt", 1.0f);
    defence->setPosition(355, 230);
    content->addChild(defence, 6, DEFENCE_TAG);
    content->addChild(KwUIFactory::makeSprite("SJ_bg3.png", 310, 220), 6);

    KwUIEnergyBar* energy = KwUIEnergyBar::create(getTouchPriority(), 1, true, true, false);
    energy->setPosition(248, 205);
    // The bar is first set to the remembered points and then sent to the present ones, so the
    // order of the two calls makes the movement visible. The stamina bar works the same way.
    energy->setValue(static_cast<int>(player->lastPVEPoint));
    energy->progressToValue(static_cast<int>(player->pvePoint));
    content->addChild(energy, 6);
    KwUIEnergyBar* stamina = KwUIEnergyBar::create(getTouchPriority(), 0, true, true, false);
    stamina->setPosition(348, 205);
    stamina->setValue(static_cast<int>(player->lastPVPPoint));
    stamina->progressToValue(static_cast<int>(player->pvpPoint));
    content->addChild(stamina, 6);

    // Both caps are cast before the subtraction, so the difference is signed. A cap of 50 at the
    // previous level and 55 at the new one gives 5, and a rise of several levels is counted as a
    // whole.
    const int capRise = static_cast<int>(levelRow(newLevel).power) - static_cast<int>(levelRow(previousLevel).power);
    engine::LabelTTF* cap = blackLabel("上限+" + std::to_string(capRise), 11);
    cap->setPosition(250, 190);
    content->addChild(cap, 7, CAP_TAG);

    // The slots are compared with the level just below the new one: 3 there and 4 now means a new
    // slot. For a new level of 1 this asks for level 0, which levelRow answers with zeros.
    const unsigned slotsBefore = levelRow(newLevel - 1).generalColumn;
    const unsigned slotsNow = levelRow(player->level).generalColumn;
    if (slotsNow > slotsBefore) {
        engine::Node* slot = KwUIFactory::makeSprite("SJ_empty.png", 300, 145);
        content->addChild(slot, 7, NEW_SLOT_TAG);
        content->addChild(KwUIFactory::makeSprite("SJ_new.png", 330, 176), 9);
        content->addChild(KwUIFactory::makeSprite("SJ_new1.png", 300, 155), 8);
        engine::LabelTTF* word = blackLabel("武将位", 12);
        word->setPosition(300, 114);
        content->addChild(word, 9);
    } else {
        std::string text;
        // No slot was added on this branch, so a count already at the configured maximum means
        // every slot is open. Otherwise the text's @1 is replaced by the level that opens the next
        // one.
        if (slotsBefore == tables->getConfig("general_slot_max")) {
            text = tables->getTextByID(ALL_SLOTS_TEXT);
        } else {
            text = tables->getTextByID(NEXT_SLOT_TEXT);
            const std::string next = std::to_string(tables->getPlayerUnlockGeneralSlotLevel(newLevel));
            VxStringReplace(text, "@1", next);
        }
        engine::LabelTTF* line = blackLabel(text, 12);
        line->setPosition(300, 97);
        // Attached to the popup and not to the content, so the shift below leaves the line where
        // it is.
        addChild(line, 5, SLOT_LINE_TAG);
        // Without the slot picture the content moves down by 50: the level row goes from 230 to
        // 180.
        content->setPosition(0, -50);
    }
    content->setAnchorPoint(engine::Point(0, 0));
    addChild(content, 3, CONTENT_TAG);
    return true;
}

void KwPlayerLevelUpPopup::onExit()
{
    // The base finishes its own exit before the message goes out. Posting here and not in
    // closePopup also covers a removal that does not come through the button.
    KwPopupWindow::onExit();
    KwMessageManager::shared()->postMessage(MESSAGE_LEVEL_UP_POPUP_CLOSED, nullptr);
}

void KwPlayerLevelUpPopup::closePopup()
{
    // Keeps the popup alive to the end of the function, even if the manager releases it while
    // closing.
    engine::RetainGuard keep(this);
    // The notice is requested while this popup is still open; closing comes last.
    if (KwPlayer::shared()->isUnlockGiftPacks(_newLevel)) KwMainUI::shared()->showGiftPacksDialog();
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

void KwPlayerLevelUpPopup::onOk(engine::Object*) { closePopup(); }
