// The senders that act on the buildings of the player's own city: clear a ruin, remove,
// collect (normally or at once), buy bricks, finish an upgrade at once, upgrade and build.
// Each checks the player's money, bricks, level and counters first and posts the refusal
// instead of sending; the HUD answers the refusal (a purchase offer or a notice).
#include "Log.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "logic/KwSenderSupport.h"
#include "progression/KwTutorialManager.h"

namespace {

// The bag item an upgrade uses, and what one of them costs in gold.
const unsigned kBrickItemTypeID = 515001;
// The client uses this price only to decide whether to send; the addBrick request carries the
// amount and not the price.
const unsigned kBrickGoldPrice = 5;
// Cost types of the building table.
const unsigned kCostSilver = 1;
// A cost type that is neither silver nor gold matches no money test below, so such a building is
// sent without one.
const unsigned kCostGold = 2;

// The result may be null for an id that is not in the table, so callers test it before reading a
// field.
const KwBuilding* buildingRecord(unsigned id) { return kwFindRecord(KwStaticInfo::shared()->buildings(), id); }

} // namespace

// The cost comes from the player model and does not depend on the position. Silver equal to the
// cost is enough: with a cost of 500, 500 sends and 499 is refused.
void KwLogic::cityClearRuinStart(unsigned position)
{
    KwPlayer* player = KwPlayer::shared();
    unsigned cost = player->getClearRuinCost();
    engine::log("clear ruin need:%d", static_cast<int>(cost));
    if (player->silver < cost) {
        kwPostRefusal(MESSAGE_LACK_MONEY_SILVER);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["position"] = VxData(position);
    _sendRequest("cleanRuin", params, KW_LOGIC_HANDLER(KwLogic::cityClearRuinEnd), KW_REQUEST_BUSY);
}

// Removal has no local test and no confirmation; a screen that wants to ask the player must do so
// before calling.
void KwLogic::cityRemoveStart(unsigned position)
{
    KwRequestParams* params = _newParams();
    (*params)["position"] = VxData(position);
    _sendRequest("removeBuilding", params, KW_LOGIC_HANDLER(KwLogic::cityRemoveEnd), KW_REQUEST_BUSY);
}

// Does not look at the building's income timer, so a call made too early is still sent.
void KwLogic::cityGetIncomeStart(unsigned position)
{
    KwRequestParams* params = _newParams();
    (*params)["position"] = VxData(position);
    _sendRequest("getProfit", params, KW_LOGIC_HANDLER(KwLogic::cityGetIncomeEnd), KW_REQUEST_BUSY);
}

void KwLogic::cityInstantGetIncomeStart(unsigned position)
{
    KwPlayer* player = KwPlayer::shared();
    // The counter is tested before the gold, so a player with no uses left sees that refusal and
    // not a purchase offer that would not help. The counter is not lowered here.
    if (player->buildQuickTimes == 0) {
        kwPostRefusal(MESSAGE_GET_INCOME_INSTANT_TOO_MANY_TIMES);
        return;
    }
    if (player->gold < player->getInstantIncomeCost(position)) {
        kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["position"] = VxData(position);
    _sendRequest("getQuickProfit", params, KW_LOGIC_HANDLER(KwLogic::cityInstantGetIncomeEnd), KW_REQUEST_BUSY);
}

// With a 32-bit product, 858993460 bricks at 5 gold would come to 4294967300 and wrap to 4, which
// nearly any player could pay. Widening one factor before the multiplication keeps the true price.
// The request is silent, unlike most senders of this class.
void KwLogic::cityUpgradeBuyBrickStart(unsigned amount)
{
    // Compared in 64 bits: a huge amount must not wrap into an affordable price.
    if (static_cast<unsigned long long>(KwPlayer::shared()->gold) <
        static_cast<unsigned long long>(amount) * kBrickGoldPrice) {
        kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["amount"] = VxData(amount);
    _sendRequest("addBrick", params, KW_LOGIC_HANDLER(KwLogic::cityUpgradeBuyBrickEnd), KW_REQUEST_SILENT);
}

// The cost is asked for by position at the moment of the call, so it follows the building as the
// model holds it now. Gold equal to the cost is enough.
void KwLogic::cityUpgradeSpeedUpStart(unsigned position)
{
    KwPlayer* player = KwPlayer::shared();
    if (player->gold < player->getBuildingUpgradeSpeedUpCost(position)) {
        kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["position"] = VxData(position);
    _sendRequest("quickUpgrade", params, KW_LOGIC_HANDLER(KwLogic::cityUpgradeSpeedUpEnd), KW_REQUEST_SILENT);
}

// Two table records take part: the present building gives the brick count, cost and cost type, the
// next one gives the level the player needs. The first failing test posts its refusal and ends the
// call, so the order of the tests decides which notice is shown.
void KwLogic::cityUpgradeStart(unsigned position)
{
    KwPlayer* player = KwPlayer::shared();
    unsigned typeID = player->getBuildingId(position);
    const KwBuilding* current = buildingRecord(typeID);
    if (!current) {
        engine::log("upgrade: building %u on slot %u is not in the building table, nothing sent", typeID, position);
        return;
    }
    // An upgradedBuilding of 0 marks the last level. It must be caught before the lookup below, or
    // a finished building would be logged as a missing record instead of giving the player a
    // notice.
    if (current->upgradedBuilding == 0) {
        kwPostRefusal(MESSAGE_BUILDING_UPGRADE_REACH_MAX);
        return;
    }
    const KwBuilding* next = buildingRecord(current->upgradedBuilding);
    if (!next) {
        engine::log("upgrade: next level %u of building %u is not in the building table, nothing sent",
                    current->upgradedBuilding, typeID);
        return;
    }
    if (player->level < next->unlockLevel) {
        kwPostRefusal(MESSAGE_UPGRADE_FAIL_PLAYER_LV_NOT_ENOUGH);
        return;
    }
    // Tested in the tutorial as well, like the level above; a tutorial step that upgrades must
    // give the player the bricks first.
    if (player->getItemCountInBag(kBrickItemTypeID) < current->upgradeBrick) {
        kwPostRefusal(MESSAGE_UPGRADE_FAIL_LACK_BRICKS);
        return;
    }
    // The tutorial skips the money tests and the limit of one upgrade at a time, so a scripted
    // upgrade is not stopped by either.
    if (!KwTutorialManager::shared()->isInTutorial()) {
        if (current->upgradeCostType == kCostGold && player->gold < current->upgradeCost) {
            kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
            return;
        }
        if (current->upgradeCostType == kCostSilver && player->silver < current->upgradeCost) {
            kwPostRefusal(MESSAGE_LACK_MONEY_SILVER);
            return;
        }
        if (player->isHaveBuildingUpgrading()) {
            kwPostRefusal(MESSAGE_BUILDING_ALREADY_HAVE_ONE_IN_UPGRADING);
            return;
        }
    }
    KwRequestParams* params = _newParams();
    (*params)["position"] = VxData(position);
    _sendRequest("upgradeBuilding", params, KW_LOGIC_HANDLER(KwLogic::cityUpgradeEnd), KW_REQUEST_BUSY);
}

// The tutorial skips the level and money tests but not the table lookup, so an unknown type is
// never sent. The position is not checked for being free.
void KwLogic::cityBuildStart(unsigned buildingTypeID, unsigned position)
{
    const KwBuilding* building = buildingRecord(buildingTypeID);
    if (!building) {
        engine::log("build: building %u is not in the building table, nothing sent", buildingTypeID);
        return;
    }
    if (!KwTutorialManager::shared()->isInTutorial()) {
        KwPlayer* player = KwPlayer::shared();
        // For a building with unlock level 10, a player of level 9 is measured against
        // directBuildCost in gold, while one of level 10 is measured against buildCost in the
        // building's own currency. The request is the same in both cases and does not say which
        // price was used.
        if (player->level < building->unlockLevel) {
            // Before its unlock level a building is bought for gold, whatever its cost type.
            if (player->gold < building->directBuildCost) {
                kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
                return;
            }
        } else if (building->costType == kCostSilver && player->silver < building->buildCost) {
            kwPostRefusal(MESSAGE_LACK_MONEY_SILVER);
            return;
        } else if (building->costType == kCostGold && player->gold < building->buildCost) {
            kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
            return;
        }
    }
    KwRequestParams* params = _newParams();
    (*params)["buildingTypeID"] = VxData(buildingTypeID);
    (*params)["position"] = VxData(position);
    _sendRequest("build", params, KW_LOGIC_HANDLER(KwLogic::cityBuildEnd), KW_REQUEST_BUSY);
}
