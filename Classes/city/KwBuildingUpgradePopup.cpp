/*
 * Shows what a building's next level costs and earns, sends the upgrade or brick request, and
 * closes itself once the upgrade of its slot has begun. createWithBaseIndex refuses a slot that
 * has no next level; onEnter then subscribes to the message bus, and _drawInfo builds the rows
 * from the player's current record. Requests go out through KwLogic and their outcome comes back
 * as bus messages, so no handler here changes bricks or coins itself. _missingBricks, worked out
 * while drawing, feeds both the purchase question and the purchase request.
 */
#include "city/KwBuildingUpgradePopup.h"

#include <cstdio>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxText.h"
#include "city/KwBuildingFrame.h"
#include "city/KwMainUI.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"
#include "store/KwShop.h"

const engine::Color3B KwBuildingUpgradePopup::BLACK(0, 0, 0);
const engine::Color3B KwBuildingUpgradePopup::RED(255, 0, 0);
// Tints the upgrade button and its image while coins or bricks are short; the button still takes
// taps.
const engine::Color3B KwBuildingUpgradePopup::DIMMED(166, 166, 166);

namespace {

// The level a building upgrades to, or null at the top or without a building.
const KwBuilding* nextLevelOf(const KwBuilding* current)
{
    // Every level is a building record of its own: upgradedBuilding holds the id of the record
    // that follows, and the lookup goes through the static tables, not the player's data.
    return current ? kwFindRecord(KwStaticInfo::shared()->buildings(), current->upgradedBuilding) : nullptr;
}

std::string format(const char* pattern, unsigned value)
{
    // The pattern must hold exactly one %u. Text longer than 63 bytes would be cut, not overrun
    // the buffer.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void addAt(engine::Node* parent, engine::Node* child, float x, float y, int tag = -1)
{
    // The anchor is the middle of the left edge, so x is where a text begins and labels of
    // different heights share one line.
    child->setAnchorPoint(engine::Point(0, 0.5f));
    child->setPosition(x, y);
    parent->addChild(child, 1, tag);
}

} // namespace

KwBuildingUpgradePopup* KwBuildingUpgradePopup::createWithBaseIndex(unsigned index)
{
    KwBuildingUpgradePopup* popup = new KwBuildingUpgradePopup();
    // A popup that fails here was never entered, so _hearsUpgradeStart is still false and the
    // destructor leaves the bus alone.
    if (!popup->initWithBaseIndex(index)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwBuildingUpgradePopup::initWithBaseIndex(unsigned index)
{
    _baseIndex = index;
    // The base init comes first: the tile below and the buttons of _drawInfo take their touch
    // priority from this popup.
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    _attributes = KwPlayer::shared()->getBuildingAttributes(index);
    _brick = kwItemRecord(BRICK_ITEM_ID);
    const KwBuilding* current = _attributes ? _attributes->building : nullptr;
    const KwBuilding* next = nextLevelOf(current);
    // A building at its top level ends here as well as an empty slot, so a popup that was created
    // had a next level to show.
    if (!next) {
        engine::log("upgrade popup: slot %u has no next level to show", index);
        return false;
    }
    // The sheet named for the next level is taken up before the frame that draws that building is
    // made.
    if (const char* sheet = KwBuilding::getBuildingResourceName(next->id)) use(sheet);
    _nextFrame = KwBuildingFrame::buildingFrameWithID(next->id, getTouchPriority(), 0);
    // A missing tile does not fail the popup; the rows are still drawn without it.
    if (_nextFrame) {
        _nextFrame->setAnchorPoint(engine::Point(0, 0));
        _nextFrame->setPosition(80, 80);
        addChild(_nextFrame, 3);
    }
    return true;
}

KwBuildingUpgradePopup::~KwBuildingUpgradePopup()
{
    // Matches the single registration made on the first entry. Without it the bus would keep a
    // pointer to a deleted popup.
    if (_hearsUpgradeStart)
        KwMessageManager::shared()->unregisterObserver(MESSAGE_UPGRADE_BUILDING_START_SUCCESS, this,
                                                       KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onUpgradeStarted));
}

void KwBuildingUpgradePopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    // These three are registered on every entry and dropped in onExit, so they are heard only
    // while the popup is on stage.
    bus->registerObserver(MESSAGE_BUY_BRICK_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onBuyBrickSuccess));
    bus->registerObserver(MESSAGE_UPGRADE_FAIL_LACK_BRICKS, this,
                          KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onUpgradeFailLackBricks));
    bus->registerObserver(MESSAGE_UPGRADE_FAIL_PLAYER_LV_NOT_ENOUGH, this,
                          KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onUpgradeFailPlayerLvNotEnough));
    // Heard from the first entry until the popup goes: a popup the same answer put in front
    // takes this one off the stage, and it must still close itself.
    if (!_hearsUpgradeStart)
        bus->registerObserver(MESSAGE_UPGRADE_BUILDING_START_SUCCESS, this,
                              KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onUpgradeStarted));
    // Keeps a later entry from registering a second time, and tells the destructor that there is
    // something to unregister.
    _hearsUpgradeStart = true;
    _drawInfo();
}

// The upgrade-started message is left registered here on purpose; the destructor drops it.
void KwBuildingUpgradePopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_BUY_BRICK_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onBuyBrickSuccess));
    bus->unregisterObserver(MESSAGE_UPGRADE_FAIL_LACK_BRICKS, this,
                            KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onUpgradeFailLackBricks));
    bus->unregisterObserver(MESSAGE_UPGRADE_FAIL_PLAYER_LV_NOT_ENOUGH, this,
                            KW_MESSAGE_SELECTOR(KwBuildingUpgradePopup::_onUpgradeFailPlayerLvNotEnough));
    KwPopupWindow::onExit();
}

void KwBuildingUpgradePopup::_drawInfo()
{
    // The rows are rebuilt from nothing at each drawing. The upgrade button is a child of this
    // node, so its pointer has to be cleared along with it.
    if (_infoNode) {
        _infoNode->removeFromParentAndCleanup(true);
        _infoNode = nullptr;
        _upgradeButton = nullptr;
    }
    // The slot's record is read again: a snapshot may have replaced it.
    _attributes = KwPlayer::shared()->getBuildingAttributes(_baseIndex);
    const KwBuilding* current = _attributes ? _attributes->building : nullptr;
    const KwBuilding* next = nextLevelOf(current);
    if (!current || !next) return;
    const KwPlayer* player = KwPlayer::shared();
    _infoNode = engine::Node::create();
    _infoNode->setPosition(250, 10);
    addChild(_infoNode, 5);

    const char* captions[] = {"当前税收:", "下级税收:", "升级等级:", "升级时间:", "升级花费:", "消耗砖头:"};
    // Captions run down from y 220 in steps of 20 to y 120. The values below repeat these heights
    // by hand, so moving a row means changing both.
    for (int row = 0; row < 6; ++row)
        addAt(_infoNode, engine::LabelBMFont::create(captions[row], "Font/white_information.fnt"), 0,
              220 - 20 * row);
    // Returns the label so that a caller can measure it, as the brick count does.
    auto value = [this](const std::string& text, float x, float y, bool red, int tag) {
        engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", 12);
        label->setColor(red ? RED : BLACK);
        addAt(_infoNode, label, x, y, tag);
        return label;
    };
    value(current->getIncomeInfoText(), 80, 220, false, CURRENT_INCOME_TAG);
    value(next->getIncomeInfoText(), 80, 200, false, NEXT_INCOME_TAG);
    // Income and required level of the upgrade come from the next record, while time, cost and
    // bricks come from the current one, which holds the price of leaving it.
    value(format("Lv%u", next->unlockLevel), 80, 180, player->level < next->unlockLevel, LEVEL_TAG);
    value(format("%u分钟", current->upgradeTime), 80, 160, false, TIME_TAG);

    // The cost is held against the purse of its own currency.
    const bool gold = current->upgradeCostType == 2;
    // Type 2 is paid in gold, any other type in silver. Having exactly the cost is enough: 500
    // held against 500 is not short.
    const bool costShort = (gold ? player->gold : player->silver) < current->upgradeCost;
    addAt(_infoNode, engine::Sprite::createWithSpriteFrameName(gold ? "main_gold.png" : "main_silver_coin.png"), 60,
          140, COST_ICON_TAG);
    value(format("%u", current->upgradeCost), 90, 140, costShort, COST_TAG);

    const unsigned held = player->getItemCountInBag(BRICK_ITEM_ID);
    const unsigned needed = current->upgradeBrick;
    if (_brick)
        addAt(_infoNode, engine::Sprite::createWithSpriteFrameName((_brick->icon + ".png").c_str()), 60, 120,
              BRICK_ICON_TAG);
    engine::LabelTTF* heldLabel = value(format("%u", held), 82, 119, held < needed, BRICKS_HELD_TAG);
    // The needed count starts where the held count ends, so "3" and "/10" read as one text
    // although only the first can turn red.
    value(format("/%u", needed), 82 + heldLabel->getContentSize().width, 119, false, BRICKS_NEEDED_TAG);
    // The comparison comes before the subtraction because the values are unsigned: 3 held of 10
    // gives 7, while 12 held of 10 gives 0 instead of wrapping round to a huge number.
    _missingBricks = held < needed ? needed - held : 0;
    // The make-up button exists only while bricks are missing, so its tag finds nothing in the
    // info node otherwise.
    if (_missingBricks > 0) {
        VxButton* makeUp = VxButton::buttonWithSpriteFrameName(
            "JZ_btn_buqi.png", getTouchPriority(), this, KW_MENU_SELECTOR(KwBuildingUpgradePopup::_onBuyBrickDialog),
            1.2f);
        makeUp->setPosition(77, 95);
        _infoNode->addChild(makeUp, 2, MAKE_UP_TAG);
    }

    _upgradeButton = VxButton::buttonWithSpriteFrameName("main_btn_shengji2.png", getTouchPriority(), this,
                                                         KW_MENU_SELECTOR(KwBuildingUpgradePopup::_onUpgrade), 1.2f);
    // The info node stands at (250, 10): the button lands at (240, 80) of the popup.
    _upgradeButton->setPosition(-10, 70);
    // A player level that is too low does not dim the button; it shows only as the red level text.
    if (costShort || _missingBricks > 0) {
        _upgradeButton->setColor(DIMMED);
        if (_upgradeButton->getButtonImage()) _upgradeButton->getButtonImage()->setColor(DIMMED);
    }
    _infoNode->addChild(_upgradeButton, 2);
}

void KwBuildingUpgradePopup::_onUpgrade(engine::Object*)
{
    // The upgrade step of the tutorial goes on with the request.
    if (KwTutorialManager::shared()->isInTutorial()) KwTutorialManager::shared()->invokeNext();
    // Nothing is checked and the popup stays open. _onUpgradeStarted closes it on success; the two
    // fail handlers show a notice and leave it standing.
    KwLogic::shared()->cityUpgradeStart(_baseIndex);
}

unsigned KwBuildingUpgradePopup::brickUnitPrice()
{
    const KwMerchandise* offer = KwShop::shared()->getSinglePriceOfItem(BRICK_ITEM_ID);
    if (!offer) return 0;
    // A discount above 0 replaces the normal price: price 5 with discount 3 gives 3, price 5 with
    // discount 0 gives 5.
    const double price = offer->discountPrice > 0 ? offer->discountPrice : offer->price;
    // The fraction is cut off, so a price below 1 also comes out as 0, which _onBuyBrickDialog
    // treats as no offer.
    return price > 0 ? static_cast<unsigned>(price) : 0;
}

void KwBuildingUpgradePopup::_onBuyBrickDialog(engine::Object*)
{
    const unsigned price = brickUnitPrice();
    if (price == 0) {
        // Without a price the lord would be asked to pay an unknown sum.
        engine::log("upgrade popup: the shop has no single brick offer, no purchase asked");
        KwMainUI::shared()->showNotice(NO_BRICK_ON_SALE_NOTICE, true, false);
        return;
    }
    // "@1" is the gold the missing bricks cost, "@2" how many are missing.
    std::string text = KwStaticInfo::shared()->getTextByID(BUY_BRICKS_TEXT);
    // With 7 bricks missing at 3 gold each, "@1" becomes 21 and "@2" becomes 7.
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(_missingBricks * price)));
    VxStringReplace(text, "@2", VxStringFromInteger(static_cast<int>(_missingBricks)));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(text.c_str(), this,
                                                               KW_MENU_SELECTOR(KwBuildingUpgradePopup::_onBuyBrick),
                                                               this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwBuildingUpgradePopup::_onBuyBrick(engine::Object*)
{
    // Only the count is sent. The rows stay as they are until the success message makes _drawInfo
    // run again.
    KwLogic::shared()->cityUpgradeBuyBrickStart(_missingBricks);
}

// Drawing again also recounts the missing bricks, which removes the make-up button and restores
// the upgrade button's colour when nothing is short any more.
void KwBuildingUpgradePopup::_onBuyBrickSuccess(void*) { _drawInfo(); }

void KwBuildingUpgradePopup::_onUpgradeFailLackBricks(void*)
{
    KwMainUI::shared()->showNotice("主公，咱们的砖头不够升级这个建筑了！", true, false);
}

void KwBuildingUpgradePopup::_onUpgradeFailPlayerLvNotEnough(void*)
{
    const KwBuilding* current = _attributes ? _attributes->building : nullptr;
    const KwBuilding* next = nextLevelOf(current);
    std::string text = KwStaticInfo::shared()->getTextByID(10010826);
    // The level named is the one the next building record asks for, the same figure as in the
    // level row.
    VxStringReplace(text, "@1", VxStringFromInteger(next ? static_cast<int>(next->unlockLevel) : 0));
    KwMainUI::shared()->showNotice(text.c_str(), true, false);
}

void KwBuildingUpgradePopup::_onUpgradeStarted(void* object)
{
    // The message carries the base slot whose upgrade began; a popup for another slot ignores it.
    if (KwMessageIntFromObject(object) != _baseIndex) return;
    // This popup itself, not whatever stands in front of it.
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}
