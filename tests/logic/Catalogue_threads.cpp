// The request catalogue against the scripted game server: each sender's exact body, endpoint
// and busy message, and the refusals that send nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "ScreenRecorder.h"
#include "VxTime.h"
#include "Engine.h"
#include "city/KwMainUI.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"

namespace {

const char* kHash = "u-test-42";
// Fixture buildings: the first level of a silver building and its next level.
const unsigned kFarm1 = 800101;
const unsigned kFarmTop = 800105;
const unsigned kBrick = 515001;

// A rich player: everything affordable, a level-10 city with a farm on slot 3.
void richPlayer(KwPlayer* p)
{
    p->deviceHash = kHash;
    p->silver = 1000000;
    p->gold = 100000;
    p->level = 30;
    p->pvpPoint = 10;
    p->pvePoint = 100;
    p->buildQuickTimes = 3;
    p->cardBag[kBrick] = 100;
    p->buildings[3] = new KwBuildingAttributes(kFarm1);
}

void addGeneral(KwPlayer* p, unsigned id, unsigned typeID, unsigned level)
{
    p->generals[id] = new KwGeneralAttributes(id, typeID, level, 0, 1, 0, 0, 0, 0, 0, 0);
}

class CatalogueTest : public kwtest::LogicTest {
protected:
    void SetUp() override
    {
        LogicTest::SetUp();
        player = KwPlayer::shared();
        richPlayer(player);
        logic->setServerAddr(server->address().c_str());
    }

    // The sender's request as the server saw it, answered with an empty result.
    void expectSent(const char* method, const std::string& path, const std::string& params, int busy)
    {
        ASSERT_TRUE(answered(method)) << method << " was not sent";
        std::vector<kwtest::GameCall> calls = server->calls();
        ASSERT_EQ(1u, calls.size()) << method;
        EXPECT_EQ(method, calls[0].method);
        EXPECT_EQ(path, calls[0].path.substr(calls[0].path.rfind("/game") + 5)) << method;
        EXPECT_EQ(params, calls[0].params) << method;
        std::vector<int> ids = bus->ids();
        if (busy) {
            ASSERT_FALSE(ids.empty()) << method;
            EXPECT_EQ(busy, ids.front()) << method;
            EXPECT_EQ(1, bus->count(MESSAGE_LOADING_END)) << method;
        } else {
            // A silent request shows no overlay and ends none.
            EXPECT_EQ(0, bus->count(MESSAGE_LOADING_START)) << method;
            EXPECT_EQ(0, bus->count(MESSAGE_LOADING_END)) << method;
        }
    }

    KwPlayer* player = nullptr;
};

struct SendCase {
    const char* name;
    std::function<void(KwPlayer*)> setup;
    std::function<void(KwLogic*)> send;
    const char* method;
    const char* path; // after the game address: "" or "/pvp"
    const char* params;
    int busy; // the busy message posted first, 0 for a silent request
};
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class CatalogueSendTest : public CatalogueTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(CatalogueSendTest, SendsItsExactBodyToItsEndpoint)
{
    const SendCase& c = GetParam();
    if (c.setup) c.setup(player);
    server->answerResult(c.method, "{}");
    c.send(logic);
    expectSent(c.method, c.path, c.params, c.busy);
}

#define H "{\"device_hash\":\"u-test-42\""
const SendCase kSendCases[] = {
    // City.
    {"ClearRuin", nullptr, [](KwLogic* l) { l->cityClearRuinStart(4); }, "cleanRuin", "", H ",\"position\":4}", 101},
    {"Remove", nullptr, [](KwLogic* l) { l->cityRemoveStart(3); }, "removeBuilding", "", H ",\"position\":3}", 101},
    {"Income", nullptr, [](KwLogic* l) { l->cityGetIncomeStart(3); }, "getProfit", "", H ",\"position\":3}", 101},
    {"InstantIncome", nullptr, [](KwLogic* l) { l->cityInstantGetIncomeStart(3); }, "getQuickProfit", "",
     H ",\"position\":3}", 101},
    {"BricksWithExactGold", [](KwPlayer* p) { p->gold = 15; }, [](KwLogic* l) { l->cityUpgradeBuyBrickStart(3); },
     "addBrick", "", H ",\"amount\":3}", 0},
    {"SpeedUp", nullptr, [](KwLogic* l) { l->cityUpgradeSpeedUpStart(3); }, "quickUpgrade", "", H ",\"position\":3}",
     0},
    {"UpgradeWithExactSilver", [](KwPlayer* p) { p->silver = 2000; }, [](KwLogic* l) { l->cityUpgradeStart(3); },
     "upgradeBuilding", "", H ",\"position\":3}", 101},
    {"BuildForSilver", nullptr, [](KwLogic* l) { l->cityBuildStart(kFarm1, 5); }, "build", "",
     H ",\"buildingTypeID\":800101,\"position\":5}", 101},
    {"BuildBeforeItsLevelForGold",
     [](KwPlayer* p) {
         p->level = 1;
         p->silver = 0;
         p->gold = 20;
     },
     [](KwLogic* l) { l->cityBuildStart(800201, 5); }, "build", "", H ",\"buildingTypeID\":800201,\"position\":5}",
     101},
    // Generals, equipment and items.
    {"ArmGeneral", nullptr, [](KwLogic* l) { l->generalShangZhenStart(11, 2); }, "armGeneral", "",
     H ",\"generalID\":11,\"index\":2}", 101},
    {"ArmEquipment", nullptr, [](KwLogic* l) { l->equipmentShangZhenStart(21, 11); }, "armEquipment", "",
     H ",\"equipmentID\":21,\"generalID\":11}", 101},
    {"TakeOff", nullptr, [](KwLogic* l) { l->equipmentXieXiaStart(21); }, "awaitEquipment", "",
     H ",\"equipmentID\":21}", 101},
    {"UseItemSendsNoAmount", nullptr, [](KwLogic* l) { l->useItemStart(kBrick, 5); }, "useItem", "",
     H ",\"itemTypeID\":515001}", 101},
    {"DropItem", nullptr, [](KwLogic* l) { l->dropItemStart(kBrick); }, "dropItem", "", H ",\"itemTypeID\":515001}",
     101},
    {"UseChest", nullptr, [](KwLogic* l) { l->useChestStart(7); }, "useChest", "", H ",\"chestID\":7}", 101},
    {"Hunt", nullptr, [](KwLogic* l) { l->generalHuntStart(2, false); }, "huntGeneral", "", H ",\"traderID\":2}",
     101},
    {"AutoHuntShowsItsOwnBusyMessage", nullptr, [](KwLogic* l) { l->generalHuntStart(2, true); }, "huntGeneral", "",
     H ",\"traderID\":2}", 103},
    {"ChangeGroup", nullptr, [](KwLogic* l) { l->requestChangeGroupStart(-1); }, "exchangeBattle", "",
     H ",\"upBattleIndex\":-1}", 101},
    {"OpenGroup", nullptr, [](KwLogic* l) { l->openGroupJiangStart(2); }, "unlockBattleByGold", "",
     H ",\"battleIndex\":2}", 101},
    {"Quality", nullptr, [](KwLogic* l) { l->upgradeGeneralQualityStart(11); }, "upgradeQuality", "",
     H ",\"generalID\":11}", 101},
    {"StarByPill", nullptr, [](KwLogic* l) { l->upgradeGeneralStarUsePillStart(11, true); }, "upgradeStarByItem", "",
     H ",\"generalID\":11,\"isInTutorial\":true}", 101},
    {"StarByGenerals", nullptr, [](KwLogic* l) { l->upgradeGeneralStarUseGeneralStart(11, {13, 12}); },
     "upgradeStarByGeneral", "", H ",\"generalID\":11,\"costGeneralIDs\":[13,12]}", 101},
    {"Decompose", nullptr, [](KwLogic* l) { l->resolveGeneralStart({12, 13}); }, "decomposeGeneral", "",
     H ",\"costGeneralIDs\":[12,13]}", 101},
    {"ReinforceGeneralWithNoFodderIsFree",
     [](KwPlayer* p) {
         addGeneral(p, 11, 200023, 5);
         p->silver = 0;
     },
     [](KwLogic* l) { l->generalQiangHuaStart(11, {}); }, "upgradeGeneral", "", H ",\"generalID\":11,\"costGeneralIDs\":[]}",
     101},
    {"RandomSkillWithATalismanAndNoGold",
     [](KwPlayer* p) {
         p->gold = 0;
         p->cardBag[514001] = 1;
     },
     [](KwLogic* l) { l->generalRandomSkillResetStart(11); }, "newRandomSkill", "", H ",\"generalID\":11}", 101},
    // Battle, foes and towers.
    {"EnemyListFirstCall", nullptr, [](KwLogic* l) { l->battleFieldGetEnemiesStart(); }, "getEnemy", "", H "}", 101},
    {"RefreshEnemiesOnPvp", nullptr, [](KwLogic* l) { l->battleFieldRefreshEnemiesStart(); }, "refreshEnemy", "/pvp",
     H "}", 101},
    {"PickBox", nullptr, [](KwLogic* l) { l->battleFieldClearStart(); }, "pickBox", "", H "}", 101},
    {"VisitFromMail", nullptr, [](KwLogic* l) { l->battleFieldRefreshCityInformationStart(8, 4); },
     "refreshEnemyBuilding", "", H ",\"enemyID\":8,\"fromui\":4}", 101},
    {"Invade", nullptr, [](KwLogic* l) { l->battleFieldInvadeStart(8); }, "normalInvade", "", H ",\"victimID\":8}",
     101},
    {"InvadeByForce", nullptr, [](KwLogic* l) { l->battleFieldInvadeForceStart(8); }, "uesItemToInvade", "",
     H ",\"victimID\":8}", 101},
    {"RaidWithExactStamina", [](KwPlayer* p) { p->pvpPoint = 1; },
     [](KwLogic* l) { l->battleFieldTaoFaStart(8, true); }, "loot", "/pvp",
     H ",\"enemyID\":8,\"isFightBackFromMessage\":true}", 101},
    {"Flaunt", nullptr, [](KwLogic* l) { l->battleFieldFlauntStart(8, 7, 3, "ha"); }, "flaunt", "",
     H ",\"victimID\":8,\"msgID\":7,\"textTypeID\":3,\"content\":\"ha\"}", 101},
    {"ProvokeKeyOrder", nullptr, [](KwLogic* l) { l->messageProvokeStart(7, 3, "come"); }, "provoke", "",
     H ",\"msgID\":7,\"text\":\"come\",\"textTypeID\":3}", 101},
    {"CounterAttackWithExactStamina", [](KwPlayer* p) { p->pvpPoint = 1; },
     [](KwLogic* l) { l->messageCounterAttackStart(7); }, "freeCounterattack", "/pvp", H ",\"msgID\":7}", 101},
    {"GoldCounterAttack", [](KwPlayer* p) { p->pvpPoint = 0; }, [](KwLogic* l) { l->messageGoldCounterAttackStart(7); },
     "GoldCounterattack", "/pvp", H ",\"msgID\":7}", 101},
    {"ReadAllReports", nullptr, [](KwLogic* l) { l->messageReadAllMessagesStart(); }, "readAllMessages", "", H "}", 101},
    {"AddFoe", nullptr, [](KwLogic* l) { l->addEnemyStart(8); }, "addEnemy", "", H ",\"enemyID\":8}", 101},
    {"FoeList", nullptr, [](KwLogic* l) { l->getEnemyListStart(); }, "getEnemyList", "", H "}", 101},
    {"Revenge", nullptr, [](KwLogic* l) { l->fightEnemyStart(8); }, "freeRevenge", "", H ",\"enemyID\":8}", 101},
    {"GoldRevenge", nullptr, [](KwLogic* l) { l->fightEnemyByGoldStart(8); }, "goldRevenge", "", H ",\"enemyID\":8}",
     101},
    {"RemoveFoe", nullptr, [](KwLogic* l) { l->removeEnemyStart(8); }, "deleteEnemy", "", H ",\"enemyID\":8}", 101},
    {"TowerEvents", nullptr, [](KwLogic* l) { l->getTowerEventStart(1); }, "getTowerEventInfo", "",
     H ",\"towerType\":1}", 101},
    {"TowerEnemies", nullptr, [](KwLogic* l) { l->getTowerEnemyStart(2); }, "getTowerEnemyInfo", "",
     H ",\"towerType\":2}", 101},
    {"TowerFightOnPvp", nullptr, [](KwLogic* l) { l->fightTowerStart(2, true); }, "fightInTower", "/pvp",
     H ",\"towerType\":2,\"isNeedSpecialDeal\":true}", 101},
    {"ResetTower", nullptr, [](KwLogic* l) { l->resetTowerStart(1); }, "resetTower", "", H ",\"towerType\":1}", 101},
    {"BlessingInfo", nullptr, [](KwLogic* l) { l->requestBuffStart(); }, "getBeatificBuffInfo", "", H "}", 101},
    {"UseBlessing", nullptr, [](KwLogic* l) { l->useAnimalBuffStart(3); }, "useBeatificBuff", "", H ",\"buffTypeID\":3}",
     101},
    // Mail, store and progress.
    {"ReadMailIsSilent", nullptr, [](KwLogic* l) { l->readMailStart(12); }, "readMail", "", H ",\"mailID\":12}", 0},
    {"SendMail", nullptr, [](KwLogic* l) { l->sendMailStart("lord", "hi", "text"); }, "sendNormalMail", "",
     H ",\"receiverName\":\"lord\",\"title\":\"hi\",\"text\":\"text\"}", 101},
    {"DeleteMail", nullptr, [](KwLogic* l) { l->removeMailStart(12); }, "deleteMail", "", H ",\"mailID\":12}", 101},
    {"Attachments", nullptr, [](KwLogic* l) { l->fetchAttachmentStart(12); }, "getItems", "",
     H ",\"mailID\":12,\"itemTypeID\":0}", 101},
    {"Goods", nullptr, [](KwLogic* l) { l->getMerchandisesStart(); }, "getMerchandises", "", H "}", 101},
    {"Buy", nullptr, [](KwLogic* l) { l->buyMerchandiseStart(4); }, "buyMerchandise", "", H ",\"merchandiseID\":4}",
     101},
    {"Tasks", nullptr, [](KwLogic* l) { l->getDailyTaskStart(); }, "getTask", "", H "}", 101},
    {"FreeRefresh", [](KwPlayer* p) { p->taskTimes = 4; }, [](KwLogic* l) { l->refreshDailyTaskStart(); },
     "refreshTask", "", H "}", 101},
    {"PaidRefreshWithExactGold", [](KwPlayer* p) { p->gold = 5; }, [](KwLogic* l) { l->refreshDailyTaskByGoldStart(); },
     "refreshTaskByGold", "", H "}", 101},
    {"CompleteAtOnce", nullptr, [](KwLogic* l) { l->imdCompleteTask(9); }, "imdCompleteTask", "", H ",\"taskID\":9}",
     101},
    {"PracticeWithExactEnergy", [](KwPlayer* p) { p->pvePoint = 3; }, [](KwLogic* l) { l->practiceStart(1); },
     "doPractice", "", H ",\"practiceID\":1}", 101},
    // Mission 7 costs 4 energy and 2 more per level of its chapter (2).
    {"MissionWithExactEnergyAtItsChapterLevel",
     [](KwPlayer* p) {
         p->missionChapterLevels[2] = 3;
         p->pvePoint = 10;
     },
     [](KwLogic* l) { l->doMissionTaskStart(7); }, "executeMission", "", H ",\"missionTypeID\":7}", 101},
    {"SignInfo", nullptr, [](KwLogic* l) { l->getSignInInfoStart(); }, "signInfo", "", H "}", 101},
    {"SignIn", nullptr, [](KwLogic* l) { l->signInStart(); }, "signIn", "", H "}", 101},
    {"Exploit", nullptr, [](KwLogic* l) { l->refreshExploitInfoStart(); }, "exploitInfo", "", H "}", 101},
    {"GeneralCollection", nullptr, [](KwLogic* l) { l->fetchGeneralCollectionStart(); }, "getGeneralCollection", "",
     H "}", 0},
    {"EquipmentCollection", nullptr, [](KwLogic* l) { l->fetchEquipmentCollectionStart(); }, "getEquipmentCollection",
     "", H "}", 0},
    {"BuildingCollection", nullptr, [](KwLogic* l) { l->fetchBuildingCollectionStart(); }, "getBuildingCollection",
     "", H "}", 0},
    {"Statistics", nullptr, [](KwLogic* l) { l->fetchStatisticsStart(); }, "statistics", "", H "}", 101},
    {"RechargeInfo", nullptr, [](KwLogic* l) { l->getRechargeAwardInfoStart(); }, "getRechargeActivityAwardInfo", "",
     H "}", 101},
    {"RechargeAward", nullptr, [](KwLogic* l) { l->getRechargeAwardStart(2, 9); }, "getRechargeActivityAward", "",
     H ",\"awardID\":2,\"activityID\":9}", 101},
    {"VipInfo", nullptr, [](KwLogic* l) { l->getVIPStaticInfoStart(); }, "getVIPStaticInfo", "", H "}", 101},
    {"VipGold", nullptr, [](KwLogic* l) { l->getVIPRewardGoldStart(); }, "getVIPRewardGold", "", H "}", 101},
    {"InviteInfo", nullptr, [](KwLogic* l) { l->getInviteInfoStart(); }, "getInviteInfo", "", H "}", 101},
    {"InviteCodeUntrimmed", nullptr, [](KwLogic* l) { l->verifyInviteCodeStart(" ab1 "); }, "useInvitationCode", "",
     H ",\"invitationCode\":\" ab1 \"}", 101},
    {"Activities", nullptr, [](KwLogic* l) { l->getActivityInfosStart(); }, "getActivityInfos", "", H "}", 101},
    {"ActivityCode", nullptr, [](KwLogic* l) { l->authenticateActivityStart(5); }, "authenticateActivity", "",
     H ",\"typeID\":5}", 101},
};
#undef H

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueSendTest, ::testing::ValuesIn(kSendCases),
                         [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::function<void(KwPlayer*)> setup;
    std::function<void(KwLogic*)> send;
    std::vector<int> posted; // every message posted, in order
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CatalogueRefusalTest : public CatalogueTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CatalogueRefusalTest, PostsTheRefusalAndSendsNothing)
{
    const RefusalCase& c = GetParam();
    if (c.setup) c.setup(player);
    c.send(logic);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server->calls().empty()) << server->calls().front().method;
    EXPECT_EQ(c.posted, bus->ids());
}

const RefusalCase kRefusalCases[] = {
    {"ClearRuinOneSilverShort", [](KwPlayer* p) { p->silver = p->getClearRuinCost() - 1; },
     [](KwLogic* l) { l->cityClearRuinStart(4); }, {MESSAGE_LACK_MONEY_SILVER}},
    {"InstantIncomeCountBeforeGold",
     [](KwPlayer* p) {
         p->buildQuickTimes = 0;
         p->gold = 0;
     },
     [](KwLogic* l) { l->cityInstantGetIncomeStart(3); }, {MESSAGE_GET_INCOME_INSTANT_TOO_MANY_TIMES}},
    {"InstantIncomeWithoutGold", [](KwPlayer* p) { p->gold = 0; }, [](KwLogic* l) { l->cityInstantGetIncomeStart(3); },
     {MESSAGE_LACK_MONEY_GOLD}},
    {"BricksOneGoldShort", [](KwPlayer* p) { p->gold = 14; }, [](KwLogic* l) { l->cityUpgradeBuyBrickStart(3); },
     {MESSAGE_LACK_MONEY_GOLD}},
    {"BricksWhosePriceWouldWrap", [](KwPlayer* p) { p->gold = 100; },
     [](KwLogic* l) { l->cityUpgradeBuyBrickStart(0x80000000u); }, {MESSAGE_LACK_MONEY_GOLD}},
    {"SpeedUpWithoutGold",
     [](KwPlayer* p) {
         p->gold = 0;
         p->buildings[3]->upgradeSeconds = 600;
     }, [](KwLogic* l) { l->cityUpgradeSpeedUpStart(3); },
     {MESSAGE_LACK_MONEY_GOLD}},
    {"UpgradeAtTheTopEvenInTheTutorial",
     [](KwPlayer* p) {
         delete p->buildings[3];
         p->buildings[3] = new KwBuildingAttributes(kFarmTop);
         KwTutorialManager::shared()->invokeTutorial(1u);
     },
     [](KwLogic* l) { l->cityUpgradeStart(3); }, {MESSAGE_BUILDING_UPGRADE_REACH_MAX}},
    {"UpgradeOneLevelShort", [](KwPlayer* p) { p->level = 5; }, [](KwLogic* l) { l->cityUpgradeStart(3); },
     {MESSAGE_UPGRADE_FAIL_PLAYER_LV_NOT_ENOUGH}},
    {"UpgradeOneBrickShort", [](KwPlayer* p) { p->cardBag[kBrick] = 4; }, [](KwLogic* l) { l->cityUpgradeStart(3); },
     {MESSAGE_UPGRADE_FAIL_LACK_BRICKS}},
    {"UpgradeOneSilverShort", [](KwPlayer* p) { p->silver = 1999; }, [](KwLogic* l) { l->cityUpgradeStart(3); },
     {MESSAGE_LACK_MONEY_SILVER}},
    {"UpgradeWhileAnotherUpgrades",
     [](KwPlayer* p) {
         KwBuildingAttributes* other = new KwBuildingAttributes(800201);
         other->upgradeSeconds = 60;
         p->buildings[4] = other;
     },
     [](KwLogic* l) { l->cityUpgradeStart(3); }, {MESSAGE_BUILDING_ALREADY_HAVE_ONE_IN_UPGRADING}},
    {"UpgradeOfABuildingTheTableLacks",
     [](KwPlayer* p) {
         delete p->buildings[3];
         p->buildings[3] = new KwBuildingAttributes(999999);
     },
     [](KwLogic* l) { l->cityUpgradeStart(3); }, {}},
    {"BuildOneSilverShort", [](KwPlayer* p) { p->silver = 999; }, [](KwLogic* l) { l->cityBuildStart(kFarm1, 5); },
     {MESSAGE_LACK_MONEY_SILVER}},
    {"BuildBeforeItsLevelOneGoldShort",
     [](KwPlayer* p) {
         p->level = 1;
         p->gold = 19;
     },
     [](KwLogic* l) { l->cityBuildStart(800201, 5); }, {MESSAGE_LACK_MONEY_GOLD}},
    {"BuildOfATypeTheTableLacks", nullptr, [](KwLogic* l) { l->cityBuildStart(999999, 5); }, {}},
    {"UseItemWithAFullGeneralBag",
     [](KwPlayer* p) {
         for (unsigned id = 1; id <= 50; ++id) addGeneral(p, id, 200023, 1);
     },
     [](KwLogic* l) { l->useItemStart(503001, 1); }, {MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT}},
    {"UseItemTheTableLacks", nullptr, [](KwLogic* l) { l->useItemStart(42, 1); }, {}},
    {"ReinforceGeneralOneSilverShortAtTheTopLevel",
     [](KwPlayer* p) {
         addGeneral(p, 11, 200023, 60);
         addGeneral(p, 12, 200023, 1);
         p->silver = 0;
     },
     [](KwLogic* l) { l->generalQiangHuaStart(11, {12}); }, {MESSAGE_LACK_MONEY_SILVER}},
    {"ReinforceGeneralAtTheTopLevel", [](KwPlayer* p) { addGeneral(p, 11, 200023, 60); },
     [](KwLogic* l) { l->generalQiangHuaStart(11, {}); }, {MESSAGE_GENERAL_MAX_LEVEL}},
    {"ReinforceAGeneralNotOwned", nullptr, [](KwLogic* l) { l->generalQiangHuaStart(77, {}); }, {}},
    {"RandomSkillWithoutTalismanOrGold", [](KwPlayer* p) { p->gold = 19; },
     [](KwLogic* l) { l->generalRandomSkillResetStart(11); }, {MESSAGE_LACK_MONEY_GOLD}},
    {"RaidOneStaminaShortEndsTheBusyStateFirst", [](KwPlayer* p) { p->pvpPoint = 0; },
     [](KwLogic* l) { l->battleFieldTaoFaStart(8, false); }, {MESSAGE_LOADING_END, MESSAGE_LACK_PVP_POINT}},
    {"CounterAttackOneStaminaShort", [](KwPlayer* p) { p->pvpPoint = 0; },
     [](KwLogic* l) { l->messageCounterAttackStart(7); }, {MESSAGE_LACK_PVP_POINT}},
    {"RefreshesUsedUp", [](KwPlayer* p) { p->taskTimes = 5; }, [](KwLogic* l) { l->refreshDailyTaskStart(); },
     {MESSAGE_REFRESH_TASK_TOO_MANY_TIMES}},
    {"PaidRefreshesUsedUpBeforeGold",
     [](KwPlayer* p) {
         p->taskTimes = 5;
         p->gold = 0;
     },
     [](KwLogic* l) { l->refreshDailyTaskByGoldStart(); }, {MESSAGE_REFRESH_TASK_TOO_MANY_TIMES}},
    {"PaidRefreshOneGoldShort", [](KwPlayer* p) { p->gold = 4; }, [](KwLogic* l) { l->refreshDailyTaskByGoldStart(); },
     {MESSAGE_LACK_MONEY_GOLD}},
    {"PracticeOneEnergyShort", [](KwPlayer* p) { p->pvePoint = 2; }, [](KwLogic* l) { l->practiceStart(1); },
     {MESSAGE_PRACTICE_LACK_PVE_POINT}},
    {"PracticeTheTableLacks", nullptr, [](KwLogic* l) { l->practiceStart(4242); }, {}},
    {"MissionOneEnergyShortAtItsChapterLevel",
     [](KwPlayer* p) {
         p->missionChapterLevels[2] = 3;
         p->pvePoint = 9;
     },
     [](KwLogic* l) { l->doMissionTaskStart(7); }, {MESSAGE_LACK_PVE_POINT}},
    {"MissionTheTableLacks", nullptr, [](KwLogic* l) { l->doMissionTaskStart(1); }, {}},
    {"ExploitRankBelowItsUnlockLevel", [](KwPlayer* p) { p->level = 1; },
     [](KwLogic* l) { l->getExploitRankInfoStart(); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogueTest, DuringATutorialStepUpgradesSkipMoneyAndBusyChecksAndBuildsSkipAll)
{
    player->silver = 0;
    player->gold = 0;
    player->level = 1;
    KwBuildingAttributes* other = new KwBuildingAttributes(800201);
    other->upgradeSeconds = 60;
    player->buildings[4] = other;
    player->level = 6;
    KwTutorialManager::shared()->invokeTutorial(1u);
    server->answerResult("upgradeBuilding", "{}");
    server->answerResult("build", "{}");
    logic->cityUpgradeStart(3);
    ASSERT_TRUE(answered("upgradeBuilding"));
    logic->cityBuildStart(800301, 5);
    ASSERT_TRUE(answered("build"));
    EXPECT_EQ((std::vector<std::string>{"upgradeBuilding", "build"}), server->methods());
}

TEST_F(CatalogueTest, TheEnemyListIsAskedForOncePerHalfHour)
{
    server->answerResult("getEnemy", "{}");
    logic->battleFieldGetEnemiesStart();
    ASSERT_TRUE(answered("getEnemy"));
    bus->clear();
    logic->battleFieldGetEnemiesStart();
    ASSERT_TRUE(settle());
    EXPECT_EQ(1u, server->count("getEnemy"));
    EXPECT_EQ(std::vector<int>{MESSAGE_TUTORIAL_ENEMY_LIST_SHOWN}, bus->ids());
    // Half an hour later the list is asked for again.
    player->lastGetEnemyTime -= 1800;
    logic->battleFieldGetEnemiesStart();
    ASSERT_TRUE(answered("getEnemy", 2));
}

TEST_F(CatalogueTest, AFreshPlayersFirstEnemyListIsSentWhateverTheClockReads)
{
    // A clock close to the epoch: the difference to the never-set time is below the throttle.
    player->lastGetEnemyTime = VxGetCurrentTimeSec();
    server->answerResult("getEnemy", "{}");
    logic->battleFieldGetEnemiesStart();
    EXPECT_TRUE(answered("getEnemy"));
}

TEST_F(CatalogueTest, RestoringAQualitySendsEachSkillWithItsRatiosAndTheMasterSkillLast)
{
    const auto& generals = KwStaticInfo::shared()->generals();
    const KwGeneral* withMaster = nullptr;
    for (const auto& entry : generals)
        if (entry.second->masterSkill != 0 && !entry.second->skills.empty()) withMaster = entry.second;
    ASSERT_NE(nullptr, withMaster) << "the fixture tables need a general with a master skill";
    KwGeneralAttributes before(11, withMaster->id, 10, 0, 2, 0, 0, 0, 0, 0, 77);
    server->answerResult("upgradeQualityByGold", "{}");
    logic->restoreGeneralQualityStart(&before, 11);
    ASSERT_TRUE(answered("upgradeQualityByGold"));
    VxData* params = onlyParams("upgradeQualityByGold");
    ASSERT_NE(nullptr, params);
    EXPECT_EQ((std::vector<std::string>{"device_hash", "generalID", "originQuality", "originRandomSkill", "originSkills"}),
              params->allKeys());
    EXPECT_EQ(2, params->objectForKey("originQuality")->integer);
    EXPECT_EQ(77, params->objectForKey("originRandomSkill")->integer);
    const VxData* skills = params->objectForKey("originSkills");
    ASSERT_EQ(withMaster->skills.size() + 1, skills->count());
    const VxData* last = skills->objectAtIndex(skills->count() - 1);
    EXPECT_EQ(withMaster->masterSkill, last->objectForKey("typeID")->asUInt());
    EXPECT_EQ((std::vector<std::string>{"typeID", "attAdd", "defAdd"}), last->allKeys());
    // The player's credential never reaches the log.
    EXPECT_FALSE(logs->contains(kHash));
    EXPECT_TRUE(logs->contains("restore quality:"));
}

TEST_F(CatalogueTest, AnEmptyInvitationCodeShowsTheNoticeOnTheHudAndSendsNothing)
{
    engine::Director::shared()->getRunningScene()->addChild(KwMainUI::shared());
    logic->verifyInviteCodeStart(nullptr);
    logic->verifyInviteCodeStart("");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server->calls().empty());
    EXPECT_TRUE(bus->ids().empty());
    kwtest::ScreenRecorder screen;
    EXPECT_NE(nullptr, screen.frame().findByText(KwStaticInfo::shared()->getTextByID(10018108)));
    KwMainUI::destroyShared();
}

} // namespace
