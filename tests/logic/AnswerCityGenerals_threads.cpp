// The answers of the city, general, equipment and item requests through the scripted game
// server, driven by the real senders: the exact bus sequence of every path (success, each
// mapped code, an unmapped code, an error without code, a failed status, a time-out), the
// analytics events and what the model holds afterwards.
#include <gtest/gtest.h>

#include <sstream>

#include "AnswerSupport.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwGiftPackInfo.h"
#include "data/KwMessageManager.h"
#include "data/KwResolveGeneralResult.h"
#include "data/KwStaticRecords.h"
#include "data/KwUpgradeGeneralResult.h"
#include "logic/KwAnswerPattern.h"

namespace {

using kwtest::AnswerCase;

// In this table too the position is what counts. Some requests are silent, and for those END must
// not appear at all.
const int END = MESSAGE_LOADING_END;
const int CHANGED = MESSAGE_PLAYER_ATTRIBUTES_CHANGED;

// Kept as a plain function so that err() has one place to queue a coded error.
void error(kwtest::GameServer& s, const char* method, int code) { s.queueError(method, code); }

// Defers the queueing until the row is run. The code is copied into the lambda; the method name is
// kept as a pointer and therefore has to be a literal or otherwise live as long as the table.
std::function<void(kwtest::GameServer&)> err(const char* method, int code)
{
    return [=](kwtest::GameServer& s) { error(s, method, code); };
}
// An error object without a code. OpenGroup shows why it is tested separately: an unmapped code
// still posts MESSAGE_UPDATE_CHEST after END, an error without a code posts END alone.
std::function<void(kwtest::GameServer&)> noCode(const char* method)
{
    return [=](kwtest::GameServer& s) { s.queueErrorWithoutCode(method); };
}
// Answers with HTTP status 500, which takes the sender down its network failure path and not its
// error code path.
std::function<void(kwtest::GameServer&)> failed(const char* method)
{
    return [=](kwtest::GameServer& s) { s.queueStatus(method, 500); };
}
// Past the one-second time-out the tests give the logic.
std::function<void(kwtest::GameServer&)> timedOut(const char* method)
{
    return [=](kwtest::GameServer& s) { s.queueDelay(method, 1600); };
}
// Gives a row its own answer instead of the default one, most often "{}" or a body with a single
// key, to see how the sender reads values that are absent.
std::function<void(kwtest::GameServer&)> result(const char* method, const char* json)
{
    return [=](kwtest::GameServer& s) { s.queueResult(method, json); };
}

// Checks the number a message carried, such as the plot, the building, the general or the card the
// screen is to redraw.
std::function<void(const kwtest::BusRecorder&)> intObject(int message, unsigned value)
{
    return [=](const kwtest::BusRecorder& b) { EXPECT_EQ(value, b.intObject(message)); };
}

// ---------------------------------------------------------------------------------------
// City.

class CityAnswerTest : public kwtest::AnswerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Runs a row of kCityCases at a time on a fresh fixture, so the silver and the buildings changed
// by one row do not reach the next.
TEST_P(CityAnswerTest, PostsItsSequence) { runCase(GetParam()); }

// Success orders differ on purpose: building posts CHANGED both before and after its message,
// while the upgrade ends the busy state first. An answer that lacks the building does not stop the
// sequence; it just puts the missing-text placeholder in the analytics event. Failures leave END
// alone, except for the silent requests, where even that is absent.
const AnswerCase kCityCases[] = {
    {"Build", "build", [](KwLogic* l) { l->cityBuildStart(800101, 5); }, nullptr,
     {CHANGED, MESSAGE_BUILD_BUILDING_SUCCESS, CHANGED, END}, {"event_building_build###茶馆"},
     [](const kwtest::BusRecorder& b) {
         // The message carries the plot, the second argument of cityBuildStart, and not the
         // building type 800101.
         EXPECT_EQ(5u, b.intObject(MESSAGE_BUILD_BUILDING_SUCCESS));
         // The silver of the answer has replaced the starting 1000000, which the row for a refused
         // build expects to find untouched.
         EXPECT_EQ(4100u, KwPlayer::shared()->silver);
     }},
    {"BuildOfABuildingTheAnswerLacksNamesItMissing", "build", [](KwLogic* l) { l->cityBuildStart(800101, 5); },
     result("build", "{}"), {CHANGED, MESSAGE_BUILD_BUILDING_SUCCESS, CHANGED, END},
     {"event_building_build###**文字缺失**"}},
    {"BuildError", "build", [](KwLogic* l) { l->cityBuildStart(800101, 5); }, err("build", -3), {END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(1000000u, KwPlayer::shared()->silver); }},
    {"BuildErrorWithoutCode", "build", [](KwLogic* l) { l->cityBuildStart(800101, 5); }, noCode("build"), {END}},
    {"BuildFailed", "build", [](KwLogic* l) { l->cityBuildStart(800101, 5); }, failed("build"), {END}},
    {"BuildTimedOut", "build", [](KwLogic* l) { l->cityBuildStart(800101, 5); }, timedOut("build"), {END}},
    {"ClearRuin", "cleanRuin", [](KwLogic* l) { l->cityClearRuinStart(4); }, nullptr,
     {CHANGED, MESSAGE_CLEAR_RUIN_SUCCESS, END}, {}, intObject(MESSAGE_CLEAR_RUIN_SUCCESS, 4)},
    {"Remove", "removeBuilding", [](KwLogic* l) { l->cityRemoveStart(3); }, nullptr,
     {CHANGED, MESSAGE_REMOVE_BUILDING_SUCCESS, END}, {}, intObject(MESSAGE_REMOVE_BUILDING_SUCCESS, 3)},
    {"UpgradeEndsTheBusyStateBeforeItsMessage", "upgradeBuilding", [](KwLogic* l) { l->cityUpgradeStart(3); }, nullptr,
     {END, MESSAGE_UPGRADE_BUILDING_START_SUCCESS, CHANGED}, {"event_building_upgrade"},
     intObject(MESSAGE_UPGRADE_BUILDING_START_SUCCESS, 3)},
    {"UpgradeUnmappedCode", "upgradeBuilding", [](KwLogic* l) { l->cityUpgradeStart(3); },
     err("upgradeBuilding", -10002), {END}},
    // Silent requests: their rows' busy end ends nothing.
    {"SpeedUpIsSilent", "quickUpgrade", [](KwLogic* l) { l->cityUpgradeSpeedUpStart(3); }, nullptr,
     {CHANGED, MESSAGE_UPGRADE_BUILDING_FINISH}, {}, intObject(MESSAGE_UPGRADE_BUILDING_FINISH, 3)},
    {"BricksAreSilent", "addBrick", [](KwLogic* l) { l->cityUpgradeBuyBrickStart(3); }, nullptr,
     {CHANGED, MESSAGE_BUY_BRICK_SUCCESS}},
    {"BricksFailedEndNothing", "addBrick", [](KwLogic* l) { l->cityUpgradeBuyBrickStart(3); }, failed("addBrick"), {}},
    {"IncomeIsKeptByTheBuilding", "getProfit", [](KwLogic* l) { l->cityGetIncomeStart(3); }, nullptr,
     {CHANGED, MESSAGE_GET_INCOME_SUCCESS, END}, {"event_building_getincome###茶馆"},
     [](const kwtest::BusRecorder& b) {
         // The income message names the building by its id; the amount is not in the message and
         // has to be read from the model, as the next check does.
         EXPECT_EQ(3u, b.intObject(MESSAGE_GET_INCOME_SUCCESS));
         // The 300 is stored on the building itself. The next row expects the same amount with the
         // type set to 999, so a type unknown to the tables costs the event its name but not the
         // income.
         EXPECT_EQ(300u, KwPlayer::shared()->getBuildingAttributes(3)->reserved);
     }},
    {"IncomeOfABuildingTheTablesLackNamesItMissing", "getProfit", [](KwLogic* l) { l->cityGetIncomeStart(3); },
     nullptr, {CHANGED, MESSAGE_GET_INCOME_SUCCESS, END}, {"event_building_getincome###**文字缺失**"},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(300u, KwPlayer::shared()->getBuildingAttributes(3)->reserved); },
     [](KwPlayer* p) { p->buildings[3]->typeID = 999; }},
    {"InstantIncomeLogsNoEvent", "getQuickProfit", [](KwLogic* l) { l->cityInstantGetIncomeStart(3); }, nullptr,
     {CHANGED, MESSAGE_GET_INCOME_SUCCESS, END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(120u, KwPlayer::shared()->getBuildingAttributes(3)->reserved); }},
};

// Gives each row a test name from the generator; names must be unique within the table for gtest
// to accept them.
INSTANTIATE_TEST_SUITE_P(City, CityAnswerTest, ::testing::ValuesIn(kCityCases), kwtest::AnswerCaseName());

// ---------------------------------------------------------------------------------------
// Generals.

class GeneralAnswerTest : public kwtest::AnswerTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // After the base set-up, hangs inspectors on the messages whose objects carry more than a
    // number. The three upgrade messages post the same type and so share upgradeText.
    void SetUp() override
    {
        AnswerTest::SetUp();
        bus->inspect(MESSAGE_UPGRADE_QUALITY_SUCCESS, upgradeText);
        bus->inspect(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, upgradeText);
        bus->inspect(MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, upgradeText);
        // Decomposing posts another type and needs its own reader. The line is silver/feika value
        // followed by type:amount for each soul, so the default answer reads "1500/7 2:2 3:3".
        bus->inspect(MESSAGE_DIE_GENERAL_SUCCESS, [](void* object) {
            const KwResolveGeneralResult* r = static_cast<KwResolveGeneralResult*>(object);
            std::ostringstream text;
            text << r->silverCost << "/" << r->feikaValue;
            // Prints the pairs in the order the result holds them, so the expected text fixes that
            // order as well as the amounts.
            for (const auto& soul : r->souls) text << " " << soul.first << ":" << soul.second;
            return text.str();
        });
    }

    // Static, so it needs no fixture object and can be passed to the bus as a plain function.
    static std::string upgradeText(void* object)
    {
        const KwUpgradeGeneralResult* r = static_cast<KwUpgradeGeneralResult*>(object);
        std::ostringstream text;
        // The flags appear only when set, which makes their absence testable too: "11 skill
        // quality" has both, a plain "77" has neither.
        text << r->generalID << (r->hasRandomSkill ? " skill" : "") << (r->needsQualityUpgrade ? " quality" : "");
        // The copy of the general from before the upgrade may be null, as when the general is not
        // held, and the text then ends here. Otherwise it shows id and level, as in "77 before
        // 11@5": general 77 came out of what had been general 11 at level 5.
        if (r->generalBefore) text << " before " << r->generalBefore->id << "@" << r->generalBefore->level;
        return text.str();
    }
};

// The rows hold all that differs between the cases; this body just hands one over.
TEST_P(GeneralAnswerTest, PostsItsSequence) { runCase(GetParam()); }

// Compares the inspected text of each message with this id. It does not count them, so a row that
// uses it must also list the message in its expected sequence, which is what proves that it was
// posted.
std::function<void(const kwtest::BusRecorder&)> inspected(int message, const char* text)
{
    return [=](const kwtest::BusRecorder& b) {
        for (const auto& entry : b.entries()) {
            // Other messages are passed over, as their text has nothing to do with this check.
            if (entry.id == message) {
                EXPECT_EQ(text, entry.text);
            }
        }
    };
}

// The same code can mean different things here: -10002 is a lack of silver, while -10006 leads to
// MESSAGE_LACK_MONEY_GOLD_SERVER for the restore and MESSAGE_LACK_MONEY_GOLD for the hunt. A hunt
// that fails or times out posts a message of its own after END, with or without the gold flag.
// Changing groups posts its redraw even after an error answer, but not after a failed status.
const AnswerCase kGeneralCases[] = {
    {"Arm", "armGeneral", [](KwLogic* l) { l->generalShangZhenStart(11, 2); }, nullptr,
     {MESSAGE_GENERAL_SHANGZHEN_SUCCESS, END}, {"event_general_arm"}, intObject(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, 11)},
    {"Reinforce", "upgradeGeneral", [](KwLogic* l) { l->generalQiangHuaStart(11, {}); }, nullptr,
     {END, MESSAGE_GENERAL_QIANGHUA_SUCCESS, CHANGED}, {"event_general_upgrade"}},
    {"ReinforceRejected", "upgradeGeneral", [](KwLogic* l) { l->generalQiangHuaStart(11, {}); },
     err("upgradeGeneral", -30004), {END, MESSAGE_QIANGHUA_REJECTED}},
    {"ReinforceLacksSilver", "upgradeGeneral", [](KwLogic* l) { l->generalQiangHuaStart(11, {}); },
     err("upgradeGeneral", -10002), {END, MESSAGE_LACK_MONEY_SILVER}},
    {"RandomSkillRaisesTheTaskEventAfterItsMessages", "newRandomSkill",
     [](KwLogic* l) { l->generalRandomSkillResetStart(11); }, nullptr,
     {CHANGED, MESSAGE_RANDOM_SKILL_RESET_SUCCESS, MESSAGE_DAILY_TASK_COMPLETED, END},
     {"event_general_reset_randomskill", "event_task_finish###**文字缺失**"},
     intObject(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, 11)},
    {"Quality", "upgradeQuality", [](KwLogic* l) { l->upgradeGeneralQualityStart(11); }, nullptr,
     {END, MESSAGE_UPGRADE_QUALITY_SUCCESS}, {}, inspected(MESSAGE_UPGRADE_QUALITY_SUCCESS, "11 skill quality")},
    {"QualityLacksSoul", "upgradeQuality", [](KwLogic* l) { l->upgradeGeneralQualityStart(11); },
     err("upgradeQuality", -30016), {END, MESSAGE_UPGRADE_QUALITY_LACK_SOUL}},
    {"RestoreLacksGold", "upgradeQualityByGold",
     [](KwLogic* l) { l->restoreGeneralQualityStart(KwPlayer::shared()->getGeneralAttribute(11), 11); },
     err("upgradeQualityByGold", -10006), {END, MESSAGE_LACK_MONEY_GOLD_SERVER}},
    {"Restore", "upgradeQualityByGold",
     [](KwLogic* l) { l->restoreGeneralQualityStart(KwPlayer::shared()->getGeneralAttribute(11), 11); }, nullptr,
     {END, MESSAGE_RESTORE_QUALITY_SUCCESS}},
    {"StarByGeneralsKeepsTheGeneralAsItWas", "upgradeStarByGeneral",
     [](KwLogic* l) { l->upgradeGeneralStarUseGeneralStart(11, {13, 12}); }, nullptr,
     {END, MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS}, {},
     inspected(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, "77 before 11@5")},
    {"StarOfAGeneralNotHeldHasNoCopy", "upgradeStarByGeneral",
     [](KwLogic* l) { l->upgradeGeneralStarUseGeneralStart(11, {13, 12}); }, nullptr,
     {END, MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS}, {}, inspected(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, "77"),
     [](KwPlayer* p) {
         // Frees general 11 and then takes the entry out of the map. With the entry gone there is
         // nothing to copy, so the row expects "77" without a "before" part.
         delete p->generals[11];
         // Erasing the key matters as much as the delete: an entry left behind would still be
         // found by its id and would lead to freed memory.
         p->generals.erase(11);
     }},
    {"StarOfAnAnswerWithoutCampReadsZero", "upgradeStarByItem",
     [](KwLogic* l) { l->upgradeGeneralStarUsePillStart(11, false); }, result("upgradeStarByItem", "{}"),
     {END, MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS}, {}, inspected(MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, "0 before 11@5")},
    {"StarByPill", "upgradeStarByItem", [](KwLogic* l) { l->upgradeGeneralStarUsePillStart(11, false); }, nullptr,
     {END, MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS}, {}, inspected(MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, "78 before 11@5")},
    {"StarLacksPill", "upgradeStarByItem", [](KwLogic* l) { l->upgradeGeneralStarUsePillStart(11, false); },
     err("upgradeStarByItem", -170001), {END, MESSAGE_LACK_UPGRADE_STAR_PILL}},
    {"DecomposeKeepsTheFirstOfASoulType", "decomposeGeneral", [](KwLogic* l) { l->resolveGeneralStart({12, 13}); },
     nullptr, {END, MESSAGE_DIE_GENERAL_SUCCESS}, {}, inspected(MESSAGE_DIE_GENERAL_SUCCESS, "1500/7 2:2 3:3")},
    {"DecomposeLacksSilver", "decomposeGeneral", [](KwLogic* l) { l->resolveGeneralStart({12, 13}); },
     err("decomposeGeneral", -10002), {END, MESSAGE_LACK_MONEY_SILVER}},
    {"Hunt", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(900010, false); }, nullptr,
     {END, CHANGED, MESSAGE_GENERAL_HUNT_SUCCESS}, {"event_general_hunt###乡间集市"},
     intObject(MESSAGE_GENERAL_HUNT_SUCCESS, 79)},
    {"HuntOfRubbishGivesSilverOnly", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(900010, false); },
     result("huntGeneral", R"({"silverAdd":500})"), {END, CHANGED, MESSAGE_GENERAL_HUNT_RUBBISH_CARD},
     {"event_general_hunt###乡间集市"}, intObject(MESSAGE_GENERAL_HUNT_RUBBISH_CARD, 500)},
    {"HuntOfAnUnknownOption", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(2, false); },
     result("huntGeneral", "{}"), {END, CHANGED, MESSAGE_GENERAL_HUNT_SUCCESS}, {"event_general_hunt###**文字缺失**"},
     intObject(MESSAGE_GENERAL_HUNT_SUCCESS, 0)},
    {"HuntLacksSilver", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(900010, false); }, err("huntGeneral", -10002),
     {END, MESSAGE_LACK_MONEY_SILVER}},
    {"HuntLacksGold", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(900010, true); }, err("huntGeneral", -10006),
     {END, MESSAGE_LACK_MONEY_GOLD}},
    {"FailedHuntStopsTheAutomaticHunt", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(900010, true); },
     failed("huntGeneral"), {END, MESSAGE_AUTO_GENERAL_HUNT_NETWORK_FAILURE}},
    {"TimedOutHunt", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(900010, false); }, timedOut("huntGeneral"),
     {END, MESSAGE_AUTO_GENERAL_HUNT_NETWORK_FAILURE}},
    {"OpenGroup", "unlockBattleByGold", [](KwLogic* l) { l->openGroupJiangStart(2); }, nullptr,
     {MESSAGE_GROUP_JIANG_REFRESH, END}},
    {"OpenGroupLacksGold", "unlockBattleByGold", [](KwLogic* l) { l->openGroupJiangStart(2); },
     err("unlockBattleByGold", -10006), {END, MESSAGE_UPDATE_CHEST, MESSAGE_LACK_MONEY_GOLD}},
    {"OpenGroupUnmappedCode", "unlockBattleByGold", [](KwLogic* l) { l->openGroupJiangStart(2); },
     err("unlockBattleByGold", -7), {END, MESSAGE_UPDATE_CHEST}},
    {"OpenGroupErrorWithoutCode", "unlockBattleByGold", [](KwLogic* l) { l->openGroupJiangStart(2); },
     noCode("unlockBattleByGold"), {END}},
    {"ChangeGroup", "exchangeBattle", [](KwLogic* l) { l->requestChangeGroupStart(-1); }, nullptr,
     {END, MESSAGE_GROUP_JIANG_CHANGED}},
    {"ChangeGroupErrorStillRedraws", "exchangeBattle", [](KwLogic* l) { l->requestChangeGroupStart(-1); },
     err("exchangeBattle", -3), {END, MESSAGE_GROUP_JIANG_CHANGED}},
    {"ChangeGroupFailed", "exchangeBattle", [](KwLogic* l) { l->requestChangeGroupStart(-1); },
     failed("exchangeBattle"), {END}},
};

// Expands the table into separately named tests, so one failing sequence does not hide the others.
INSTANTIATE_TEST_SUITE_P(Generals, GeneralAnswerTest, ::testing::ValuesIn(kGeneralCases), kwtest::AnswerCaseName());

// ---------------------------------------------------------------------------------------
// Equipment and items.

class ItemAnswerTest : public kwtest::AnswerTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // Only the gift pack message posts an object worth reading here, so a single inspector is
    // enough; the other rows check plain numbers.
    void SetUp() override
    {
        AnswerTest::SetUp();
        // Turns the gift into "id x count" during the delivery, because an unclaimed record does
        // not outlive it.
        bus->inspect(MESSAGE_USE_GIFT_PACKS_SUCCESS, [](void* object) {
            const KwGiftPackInfo* gift = static_cast<KwGiftPackInfo*>(object);
            // A gift without an item is written with id 0 and so gives a readable mismatch instead
            // of a crash. One pack of 530001 gives "530001x1".
            return std::to_string(gift->item ? gift->item->id : 0) + "x" + std::to_string(gift->count);
        });
    }
};

// Runs once for each row of kItemCases; rows that use an item put it in the card bag themselves
// through their last field.
TEST_P(ItemAnswerTest, PostsItsSequence) { runCase(GetParam()); }

// Taking equipment off answers with the same message as putting it on. An item of another type
// posts the same sequence as a gift pack but for the last message. A refused chest posts
// MESSAGE_UPDATE_CHEST before the reason, unless the error has no code, and the locked and missing
// chest messages carry the requested id 901001, since the scripted error holds a code alone. Code
// -170001 means a missing chest here but a missing pill for a general's star.
const AnswerCase kItemCases[] = {
    {"ArmWeapon", "armEquipment", [](KwLogic* l) { l->equipmentShangZhenStart(21, 11); }, nullptr,
     {MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, END}, {"event_equipment_arm###武器"},
     intObject(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, 21)},
    {"TakeOffArmourAnswersAsTheArming", "awaitEquipment", [](KwLogic* l) { l->equipmentXieXiaStart(22); }, nullptr,
     {MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, END}, {"event_equipment_arm###防具"},
     intObject(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, 22)},
    {"ArmEquipmentNotHeld", "armEquipment", [](KwLogic* l) { l->equipmentShangZhenStart(99, 11); }, nullptr,
     {MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, END}, {"event_equipment_arm###**文字缺失**"}},
    {"ArmFailed", "armEquipment", [](KwLogic* l) { l->equipmentShangZhenStart(21, 11); }, failed("armEquipment"),
     {END}},
    {"ReinforceWeapon", "upgradeEquipment", [](KwLogic* l) { l->equipmentQiangHuaStart(21, 1, {}); }, nullptr,
     {END, MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, CHANGED}, {"event_equipment_upgrade###武器"}},
    {"ReinforceRejected", "upgradeEquipment", [](KwLogic* l) { l->equipmentQiangHuaStart(21, 1, {}); },
     err("upgradeEquipment", -30004), {END, MESSAGE_QIANGHUA_REJECTED}},
    {"ReinforceLacksSilver", "upgradeEquipment", [](KwLogic* l) { l->equipmentQiangHuaStart(21, 1, {}); },
     err("upgradeEquipment", -10002), {END, MESSAGE_LACK_MONEY_SILVER}},
    {"GiftPackAnnouncesItself", "useItem", [](KwLogic* l) { l->useItemStart(530001, 1); }, nullptr,
     {MESSAGE_AWARD_RECEIVED, END, MESSAGE_USE_ITEM_SUCCESS, CHANGED, MESSAGE_USE_GIFT_PACKS_SUCCESS}, {},
     inspected(MESSAGE_USE_GIFT_PACKS_SUCCESS, "530001x1"), [](KwPlayer* p) { p->cardBag[530001] = 1; }},
    {"ItemOfAnotherTypeIsNoGiftPack", "useItem", [](KwLogic* l) { l->useItemStart(522001, 1); }, nullptr,
     {MESSAGE_AWARD_RECEIVED, END, MESSAGE_USE_ITEM_SUCCESS, CHANGED}, {},
     nullptr, [](KwPlayer* p) { p->cardBag[522001] = 1; }},
    {"UseItemAwardWithoutTypeIdAnnouncesNoAward", "useItem", [](KwLogic* l) { l->useItemStart(522001, 1); },
     result("useItem", R"({"award":{"type":3}})"), {END, MESSAGE_USE_ITEM_SUCCESS, CHANGED}, {}, nullptr,
     [](KwPlayer* p) { p->cardBag[522001] = 1; }},
    {"UseItemLacksPveTimes", "useItem", [](KwLogic* l) { l->useItemStart(522001, 1); }, err("useItem", -10009),
     {END, MESSAGE_LACK_PVE_TIMES}, {}, nullptr, [](KwPlayer* p) { p->cardBag[522001] = 1; }},
    {"UseItemLacksPvpTimes", "useItem", [](KwLogic* l) { l->useItemStart(522001, 1); }, err("useItem", -10008),
     {END, MESSAGE_LACK_PVP_TIMES}, {}, nullptr, [](KwPlayer* p) { p->cardBag[522001] = 1; }},
    {"Drop", "dropItem", [](KwLogic* l) { l->dropItemStart(515001); }, nullptr, {END, MESSAGE_DROP_ITEM_SUCCESS}},
    {"Chest", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, nullptr,
     {MESSAGE_AWARD_RECEIVED, END, CHANGED, MESSAGE_UPDATE_CHEST}, {"event_use_chest###青铜宝箱"}},
    {"UnknownChestNamesItMissing", "useChest", [](KwLogic* l) { l->useChestStart(7); }, nullptr,
     {MESSAGE_AWARD_RECEIVED, END, CHANGED, MESSAGE_UPDATE_CHEST}, {"event_use_chest###**文字缺失**"}},
    {"LockedChestCarriesItsId", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, err("useChest", -20006),
     {END, MESSAGE_UPDATE_CHEST, MESSAGE_CHEST_IS_LOCKED}, {}, intObject(MESSAGE_CHEST_IS_LOCKED, 901001)},
    {"ChestGone", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, err("useChest", -170001),
     {END, MESSAGE_UPDATE_CHEST, MESSAGE_CHEST_NOT_EXISTS}, {}, intObject(MESSAGE_CHEST_NOT_EXISTS, 901001)},
    {"ChestLacksSilver", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, err("useChest", -10002),
     {END, MESSAGE_UPDATE_CHEST, MESSAGE_LACK_MONEY_SILVER}},
    {"ChestLacksGold", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, err("useChest", -10006),
     {END, MESSAGE_UPDATE_CHEST, MESSAGE_LACK_MONEY_GOLD}},
    {"ChestErrorWithoutCode", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, noCode("useChest"), {END}},
    {"ChestTimedOut", "useChest", [](KwLogic* l) { l->useChestStart(901001); }, timedOut("useChest"), {END}},
};

// Rows appended to kItemCases are picked up here by themselves; their names have to differ from
// those already there.
INSTANTIATE_TEST_SUITE_P(Items, ItemAnswerTest, ::testing::ValuesIn(kItemCases), kwtest::AnswerCaseName());

// A gift pack's screen takes the record over; a second claim is refused and nothing leaks.
class GiftKeeper : public engine::Object {
public:
    // Claims the same record twice within one delivery, as two screens listening to the same
    // message would.
    void onGift(void* object)
    {
        // The first claim is expected to succeed and makes the keeper the owner.
        if (KwAnswerPattern::takePostedRecord(object)) kept = static_cast<KwGiftPackInfo*>(object);
        // Asked again while the delivery is still running, so a refusal here comes from the first
        // claim and not from the delivery being over.
        secondClaim = KwAnswerPattern::takePostedRecord(object);
    }
    KwGiftPackInfo* kept = nullptr;
    // Starts as true, the failing value, so the test cannot pass if the callback was not called.
    bool secondClaim = true;
};

// Follows one gift pack through its claim, the refused second claim and the time after the
// delivery.
TEST_F(ItemAnswerTest, AnObserverThatTakesTheGiftPackOwnsItAndNoneElseCan)
{
    // Puts one pack in the bag, as the table's gift pack row does, so that there is something to
    // use.
    KwPlayer::shared()->cardBag[530001] = 1;
    GiftKeeper keeper;
    // Has to be in place before the item is used, because the record can be claimed only while it
    // is being delivered.
    KwMessageManager::shared()->registerObserver(MESSAGE_USE_GIFT_PACKS_SUCCESS, &keeper,
                                                 KW_MESSAGE_SELECTOR(GiftKeeper::onGift));
    logic->useItemStart(530001, 1);
    ASSERT_TRUE(answered("useItem"));
    // The keeper lives on this function's stack, so it is taken off the message before it goes
    // away. The same selector must be given as at registration.
    KwMessageManager::shared()->unregisterObserver(MESSAGE_USE_GIFT_PACKS_SUCCESS, &keeper,
                                                   KW_MESSAGE_SELECTOR(GiftKeeper::onGift));
    // Asserted and not just expected, because the checks below read through this pointer.
    ASSERT_NE(nullptr, keeper.kept);
    EXPECT_FALSE(keeper.secondClaim);
    // Reading the item after the delivery shows that the claimed record is still intact.
    EXPECT_EQ(530001u, keeper.kept->item->id);
    // The pointer is still valid, but its delivery has ended. Ownership is handed out during the
    // delivery alone, so a late claim must be refused.
    EXPECT_FALSE(KwAnswerPattern::takePostedRecord(keeper.kept)) << "a record no longer delivered cannot be claimed";
    // The keeper's claim moved the duty to free the record here; without this delete it would
    // leak.
    delete keeper.kept;
}

} // namespace
