// Scenario controls of a lord file: the check that refuses an unknown or wrong-kind control by
// its key, and what each control brings about on the sample server, run down as the lord plays.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "KwServerScenario.h"
#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;

// Gives the problem text for a lord, empty when the lord is accepted. Text that doesn't parse
// gives "unparsed", so a mistyped test case can't pass for an accepted lord.
std::string checked(const std::string& lordJson)
{
    VxData* lord = KwRpcCore::parseJson(lordJson);
    std::string problem = lord ? KwGameServer::lordProblem(*lord) : "unparsed";
    if (lord) lord->release();
    return problem;
}

// Works on the check alone, with no server running. A problem names its place by a dotted path,
// with an index for array elements: when the second of two awards lacks its typeID, the text is
// "scenario.chestAwards[1].typeID: missing".
TEST(ServerScenario, TheCheckNamesTheKeyOfAnUnknownOrWrongKindControl)
{
    struct Case {
        const char* lord;
        const char* problem; // "" for a lord that is taken
    };
    // Award amounts have two limits. For types 0, 1 and 2 it is 100, so 100 is taken and 101
    // refused. Types 3 and 998 may go beyond that: 101 and 5000 are taken, while 2000000000 breaks
    // the limit of 1000000. Where a count is expected, a negative, fractional or quoted number is
    // refused, and so is true.
    const Case cases[] = {
        {"{\"nickname\":\"甲\"}", ""},
        {"{\"scenario\":{}}", ""},
        {"{\"scenario\":{\"loseFights\":{\"tower\":2,\"revenge\":0,\"counterattack\":1,\"raid\":3,\"invasion\":1},"
         "\"remindDefUnlock\":1,\"chestAwards\":[{\"type\":3,\"typeID\":509001,\"amount\":2},{\"type\":997,\"typeID\":0}],"
         "\"singleBricks\":true,\"bagSpaceLeft\":{\"generals\":1,\"equipment\":0},"
         "\"rechargeActivity\":{\"state\":\"coming\",\"recharged\":300},\"pendingInvitation\":\"KW00042\"}}",
         ""},
        {"[1]", "no JSON object"},
        {"{\"scenario\":[]}", "scenario: must be an object"},
        {"{\"scenario\":{\"loseFight\":{}}}", "scenario.loseFight: no such control"},
        {"{\"scenario\":{\"loseFights\":{\"towr\":1}}}", "scenario.loseFights.towr: no such control"},
        {"{\"scenario\":{\"loseFights\":{\"tower\":-1}}}", "scenario.loseFights.tower: must be a whole number, 0 or more"},
        {"{\"scenario\":{\"loseFights\":{\"tower\":1.5}}}", "scenario.loseFights.tower: must be a whole number, 0 or more"},
        {"{\"scenario\":{\"loseFights\":{\"tower\":\"2\"}}}", "scenario.loseFights.tower: must be a whole number, 0 or more"},
        {"{\"scenario\":{\"loseFights\":3}}", "scenario.loseFights: must be an object"},
        {"{\"scenario\":{\"remindDefUnlock\":true}}", "scenario.remindDefUnlock: must be a whole number, 0 or more"},
        {"{\"scenario\":{\"singleBricks\":1}}", "scenario.singleBricks: must be true or false"},
        {"{\"scenario\":{\"chestAwards\":{}}}", "scenario.chestAwards: must be an array of objects"},
        {"{\"scenario\":{\"chestAwards\":[5]}}", "scenario.chestAwards[0]: must be an object"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":3,\"typeID\":1},{\"type\":3}]}}", "scenario.chestAwards[1].typeID: missing"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":3,\"typeID\":1,\"count\":2}]}}",
         "scenario.chestAwards[0].count: no such control"},
        {"{\"scenario\":{\"bagSpaceLeft\":{\"items\":1}}}", "scenario.bagSpaceLeft.items: no such control"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":5,\"typeID\":1}]}}",
         "scenario.chestAwards[0].type: must be one of 0 1 2 3 9 997 998"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":998,\"typeID\":0,\"amount\":5000}]}}", ""},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":998,\"typeID\":0,\"amount\":2000000000}]}}",
         "scenario.chestAwards[0].amount: must be a whole number, 0 or more and at most 1000000"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":3,\"typeID\":1},{\"type\":0,\"typeID\":1,\"amount\":101}]}}",
         "scenario.chestAwards[1].amount: must be at most 100 for a general, weapon or armour"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":1,\"typeID\":1,\"amount\":101}]}}",
         "scenario.chestAwards[0].amount: must be at most 100 for a general, weapon or armour"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":2,\"typeID\":1,\"amount\":101}]}}",
         "scenario.chestAwards[0].amount: must be at most 100 for a general, weapon or armour"},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":2,\"typeID\":1,\"amount\":100}]}}", ""},
        {"{\"scenario\":{\"chestAwards\":[{\"type\":3,\"typeID\":1,\"amount\":101}]}}", ""},
        // The state's own key of the controls is no way round the check.
        {"{\"_scenario\":{\"chestAwards\":[{\"type\":0,\"typeID\":200015,\"amount\":2000000000}]}}",
         "_scenario: no such key of a lord"},
        {"{\"_scenario\":{},\"scenario\":{}}", "_scenario: no such key of a lord"},
        {"{\"scenario\":{\"rechargeActivity\":{\"state\":\"over\"}}}",
         "scenario.rechargeActivity.state: must be one of \"active\" \"coming\" \"none\""},
        {"{\"scenario\":{\"pendingInvitation\":\"\"}}", "scenario.pendingInvitation: must be a text that is not empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.problem, checked(c.lord)) << c.lord;
}

// The same check one level up, on files: a problem in the lord follows the file's path and a
// colon, while for an unreadable file the path ends the text.
TEST(ServerScenario, ALordFileThatCannotBeReadOrIsNoJsonIsNamed)
{
    kwtest::TempDir dir;
    const std::string broken = dir.path() + "broken-lord.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the check opens it. A named stream would stay open, perhaps with the text still in its
    // buffer.
    std::ofstream(broken) << "{\"scenario\":";
    EXPECT_EQ(broken + ": no JSON text", KwSampleServer::checkLordFile(broken));
    const std::string missing = dir.path() + "missing-lord.json";
    EXPECT_EQ("cannot read " + missing, KwSampleServer::checkLordFile(missing));
    const std::string wrong = dir.path() + "wrong-lord.json";
    std::ofstream(wrong) << "{\"scenario\":{\"loseFights\":{\"towr\":1}}}";
    EXPECT_EQ(wrong + ": scenario.loseFights.towr: no such control", KwSampleServer::checkLordFile(wrong));
    const std::string good = dir.path() + "good-lord.json";
    std::ofstream(good) << "{\"scenario\":{\"singleBricks\":true}}";
    EXPECT_EQ("", KwSampleServer::checkLordFile(good));
}

// Base of the scenario tests. seed() puts a lord with the given controls on the server, d1() and
// as() call methods for a lord, and held() and addFoeReport() read or change what the lord has.
// Tests that need several lords pass their own device names.
class ScenarioServer : public kwtest::SampleServerTest {
protected:
    // Seeds the device with the server's starting lord, made a veteran, and the scenario.
    void seed(const std::string& scenarioJson, const std::string& device = "d1")
    {
        // The callback changes the starting lord before it is seeded. Tests rely on these amounts:
        // with 1000 gold, an offer that costs 5 leaves 995.
        seedStartingLord(device, scenarioJson, [](VxData& lord) {
            kwSet(lord, "level", 20);
            kwSet(lord, "gold", 1000);
            kwSet(lord, "silver", 100000);
            kwSet(lord, "pvpPoint", 10);
        });
    }
    // The text in more is pasted in before the closing brace, so it must begin with a comma:
    // ,"chestID":601001 for d1 becomes {"device_hash":"d1","chestID":601001}.
    ServerAnswer as(const std::string& device, const std::string& method, const std::string& more = "",
                    const std::string& path = "/s1")
    {
        return call(method, "{\"device_hash\":\"" + device + "\"" + more + "}", path);
    }
    ServerAnswer d1(const std::string& method, const std::string& more = "", const std::string& path = "/s1")
    {
        return as("d1", method, more, path);
    }
    // The amount of the item in the lord's bag.
    int held(const std::string& device, int typeID)
    {
        // Asks the server afresh at each call, so that amounts can be compared before and after a
        // step. A failed answer, a missing bag and an item that isn't there all give 0.
        ServerAnswer info = as(device, "info");
        const VxData* bag = info.result() ? info.result()->objectForKey("cardBag") : nullptr;
        const VxData* cards = bag ? bag->objectForKey("cards") : nullptr;
        for (std::size_t i = 0; cards && i < cards->count(); ++i)
            if (kwIntOf(cards->objectAtIndex(i), "typeID") == typeID) return kwIntOf(cards->objectAtIndex(i), "amount");
        return 0;
    }
    // Gives d1 a report of the lord 600 and makes that lord a foe.
    void addFoeReport()
    {
        // Replaces the lord's whole message list with this one report. Its id 7 is the msgID that
        // the counterattack names, and playerID 600 is the foe of the revenge.
        edit("d1", [](VxData& state) {
            VxArray* reports = new VxArray();
            VxDict* report = new VxDict();
            kwSet(*report, "id", 7);
            kwSet(*report, "playerID", 600);
            kwSet(*report, "nickname", std::string("袁绍"));
            kwSet(*report, "level", 9);
            kwAppend(*reports, report);
            kwAdopt(state, "messages", reports);
        });
        // A failed assertion here ends just this helper; the test that called it goes on, marked
        // as failed.
        ASSERT_NE(nullptr, d1("addEnemy", ",\"enemyID\":600").result());
    }
};

// Each kind of fight runs until its first win. Revenge is then fought once more, so of four
// revenges two are lost and two won, and lootTimes must be 2.
TEST_F(ScenarioServer, TheNextFightsOfAKindAreLostThenTheyAreWonAgain)
{
    // Revenge gets two losses where the others get one, which shows that the kinds are counted
    // apart and that a number above 1 is counted down.
    seed("{\"loseFights\":{\"tower\":1,\"revenge\":2,\"counterattack\":1,\"raid\":1}}");
    addFoeReport();
    // The loot case attacks 90010, a target of the day's list, so the list is asked for first.
    ASSERT_NE(nullptr, d1("getEnemy").result());
    struct Case {
        const char* method;
        const char* params;
        const char* path;
        int lost; // fights lost before the first win
    };
    // The controls act on methods with other names: revenge on freeRevenge, counterattack on
    // freeCounterattack, raid on loot and tower on fightInTower.
    const Case cases[] = {
        {"freeRevenge", ",\"enemyID\":600", "/s1", 2},
        {"freeCounterattack", ",\"msgID\":7", "/s1/pvp", 1},
        // The first target of the day's list is the weakest: won unless the scenario says otherwise.
        {"loot", ",\"enemyID\":90010", "/s1/pvp", 1},
        {"fightInTower", ",\"towerType\":1,\"isNeedSpecialDeal\":false", "/s1/pvp", 1},
    };
    for (const Case& c : cases) {
        // Runs one fight more than are to be lost: with lost = 2, fights 0 and 1 are lost and
        // fight 2 is won.
        for (int fight = 0; fight <= c.lost; ++fight) {
            ServerAnswer answer = d1(c.method, c.params, c.path);
            ASSERT_NE(nullptr, answer.result()) << c.method << ": " << answer.body;
            const bool won = fight == c.lost;
            EXPECT_EQ(won ? 1 : 0, answer.resultInt("lootResult")) << c.method << " fight " << fight;
            if (!won) {
                EXPECT_EQ(0, answer.resultInt("lootMoney")) << c.method;
            }
            if (!won && std::string(c.method) == "fightInTower") {
                // A lost tower fight ends the run: the tower must be reset before the next one.
                EXPECT_EQ(1, answer.resultInt("isResetAtkTower"));
                EXPECT_EQ(1, answer.resultInt("atkCurrentFloor"));
                ASSERT_NE(nullptr, d1("resetTower", ",\"towerType\":1").result());
            }
            // A forced loss must agree with its own numbers: the attack reported for the lord is
            // below the target's defence, though this target would normally be beaten.
            if (!won && std::string(c.method) == "loot") {
                EXPECT_LT(answer.resultInt("selfAtt"), answer.resultInt("enemyDef"));
            }
        }
    }
    // The lost revenges counted no win on the foe.
    EXPECT_EQ(2, d1("freeRevenge", ",\"enemyID\":600").resultInt("lootTimes"));
}

TEST_F(ScenarioServer, ALostNormalInvasionIsRefusedByTheVictimsBuffWhileAForcedOneGoesThrough)
{
    seed("{\"loseFights\":{\"invasion\":1}}");
    // The one loss shows as error -80015, not as an answer with invadeResult 0.
    EXPECT_EQ(-80015, d1("normalInvade", ",\"victimID\":90010").errorCode());
    ServerAnswer forced = d1("uesItemToInvade", ",\"victimID\":90010");
    ASSERT_NE(nullptr, forced.result()) << forced.body;
    EXPECT_EQ(1, forced.resultInt("invadeResult"));
    // The call that was refused at first now succeeds on the same victim, so the single loss has
    // been used up.
    ServerAnswer normal = d1("normalInvade", ",\"victimID\":90010");
    ASSERT_NE(nullptr, normal.result()) << normal.body;
    EXPECT_EQ(1, normal.resultInt("invadeResult"));
    EXPECT_EQ(800, normal.resultInt("invadeSilver"));
    // A normal invasion costs no gold.
    EXPECT_EQ(forced.resultInt("gold"), d1("basicInfo").resultInt("gold"));
}

TEST_F(ScenarioServer, TheDefenceTowerReminderComesWithTheNextTowerFightsOnly)
{
    seed("{\"remindDefUnlock\":1}");
    // Both fights send the same parameters, so the change from 1 to -1 comes from the single
    // reminder being spent.
    const char* fight = ",\"towerType\":1,\"isNeedSpecialDeal\":false";
    EXPECT_EQ(1, d1("fightInTower", fight, "/s1/pvp").resultInt("needRemindDefUnlock"));
    EXPECT_EQ(-1, d1("fightInTower", fight, "/s1/pvp").resultInt("needRemindDefUnlock"));
}

TEST_F(ScenarioServer, ChestsHandOutTheScenariosAwardsInTurnThenNone)
{
    // Awards are handed out in the order of this list. The second gives no amount, which must
    // count as 1.
    seed("{\"chestAwards\":[{\"type\":3,\"typeID\":509002,\"amount\":4},{\"type\":0,\"typeID\":200014}]}");
    // One chest more than there are awards, so that the third opening shows what happens once the
    // list is used up.
    edit("d1", [](VxData& state) { kwSet(*kwMadeChild(state, "chests", VX_DICT), "601001", 3); });
    // The starting lord may already hold this item, so the gain of 4 is measured against the
    // amount from before.
    const int before = held("d1", 509002);
    ServerAnswer first = d1("useChest", ",\"chestID\":601001");
    ASSERT_NE(nullptr, first.result()) << first.body;
    const VxData* award = first.at({"award"});
    EXPECT_EQ(3, kwIntOf(award, "type"));
    EXPECT_EQ(509002, kwIntOf(award, "typeID"));
    EXPECT_EQ(4, kwIntOf(award, "amount"));
    ServerAnswer second = d1("useChest", ",\"chestID\":601001");
    EXPECT_EQ(200014, kwIntOf(second.at({"award"}), "typeID"));
    EXPECT_EQ(1, kwIntOf(second.at({"award"}), "amount"));
    ServerAnswer third = d1("useChest", ",\"chestID\":601001");
    ASSERT_NE(nullptr, third.result()) << third.body;
    EXPECT_EQ(nullptr, third.at({"award"}));
    // The awards are the lord's: the items in the bag, the general in the camp.
    EXPECT_EQ(before + 4, held("d1", 509002));
    ServerAnswer info = d1("info");
    const VxData* generals = info.at({"generalCamp", "generals"});
    // The new general is expected at the end of the camp's list. An empty list has to be ruled out
    // first, because count() - 1 would wrap round to a huge index.
    ASSERT_TRUE(generals && generals->count() > 0) << info.body;
    EXPECT_EQ(200014, kwIntOf(generals->objectAtIndex(generals->count() - 1), "typeID"));
}

TEST_F(ScenarioServer, SingleBricksAreOfferedAndSoldOnlyToALordWhoseScenarioAsks)
{
    seed("{\"singleBricks\":true}");
    createLord("d2");
    // Gives null both when offer 1001 is missing and when the answer has no result. Where null is
    // expected, the result therefore has to be asserted first, as is done for d2.
    auto offerOf = [](const ServerAnswer& goods) -> const VxData* {
        for (std::size_t i = 0; goods.result() && i < goods.result()->count(); ++i)
            if (kwIntOf(goods.result()->objectAtIndex(i), "id") == 1001) return goods.result()->objectAtIndex(i);
        return nullptr;
    };
    ServerAnswer goods = d1("getMerchandises");
    const VxData* offer = offerOf(goods);
    ASSERT_NE(nullptr, offer) << goods.body;
    EXPECT_EQ(515001, kwIntOf(offer, "itemID"));
    EXPECT_EQ(1, kwIntOf(offer, "itemAmount"));
    ServerAnswer bought = d1("buyMerchandise", ",\"merchandiseID\":1001");
    ASSERT_NE(nullptr, bought.result()) << bought.body;
    EXPECT_EQ(995, bought.resultInt("gold"));

    ServerAnswer otherGoods = call("getMerchandises", "{\"device_hash\":\"d2\"}");
    ASSERT_NE(nullptr, otherGoods.result());
    EXPECT_EQ(nullptr, offerOf(otherGoods));
    // Leaving the offer out of the list isn't enough: a lord without the control who names its id
    // outright must be refused as well.
    EXPECT_EQ(-10001, call("buyMerchandise", "{\"device_hash\":\"d2\",\"merchandiseID\":1001}").errorCode());
}

TEST_F(ScenarioServer, TheBagsAreFilledUpToThePlacesToLeave)
{
    // The control gives the places to leave free, not the number to add: 50 - 1 = 49 generals and
    // 60 - 0 = 60 pieces of equipment.
    seed("{\"bagSpaceLeft\":{\"generals\":1,\"equipment\":0}}");
    ServerAnswer info = d1("info");
    ASSERT_NE(nullptr, info.result());
    // The fixture's limits: 50 generals, 60 pieces of equipment.
    EXPECT_EQ(49u, info.countAt({"generalCamp", "generals"}));
    EXPECT_EQ(60u, info.countAt({"equipmentColumn", "equipments"}));
    // No id twice.
    const VxData* generals = info.at({"generalCamp", "generals"});
    ASSERT_NE(nullptr, generals) << info.body;
    // A set keeps one of each id, so an id given twice would make it smaller than the list.
    std::set<int> ids;
    for (std::size_t i = 0; i < generals->count(); ++i) ids.insert(kwIntOf(generals->objectAtIndex(i), "id"));
    EXPECT_EQ(generals->count(), ids.size());
}

TEST_F(ScenarioServer, ABagTheScenarioDoesNotNameIsLeftAsTheLordHadIt)
{
    struct Case {
        const char* scenario;
        std::size_t generals;  // 0: as the starting lord has them
        std::size_t equipment; // 0: as the starting lord has them
    };
    // A lord with an empty scenario supplies the numbers for the bag a case doesn't name, so the
    // test holds whatever the starting lord owns.
    seed("{}", "plain");
    ServerAnswer plain = as("plain", "info");
    const VxData* plainGenerals = plain.at({"generalCamp", "generals"});
    const VxData* plainEquipment = plain.at({"equipmentColumn", "equipments"});
    const std::size_t startGenerals = plainGenerals ? plainGenerals->count() : 0;
    const std::size_t startEquipment = plainEquipment ? plainEquipment->count() : 0;
    // Leaving 2 of 50 places gives 48 generals, and leaving 3 of 60 gives 57 pieces of equipment.
    // The 0 beside each stands for the plain lord's number.
    const Case cases[] = {
        {"{\"bagSpaceLeft\":{\"generals\":2}}", 48, 0},
        {"{\"bagSpaceLeft\":{\"equipment\":3}}", 0, 57},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const std::string device = "b" + std::to_string(++n);
        seed(c.scenario, device);
        ServerAnswer info = as(device, "info");
        const VxData* generals = info.at({"generalCamp", "generals"});
        const VxData* equipment = info.at({"equipmentColumn", "equipments"});
        EXPECT_EQ(c.generals ? c.generals : startGenerals, generals ? generals->count() : 0) << info.body;
        EXPECT_EQ(c.equipment ? c.equipment : startEquipment, equipment ? equipment->count() : 0) << info.body;
    }
}

TEST_F(ScenarioServer, AChestGivesNoAwardTheCheckWouldRefuseEvenWhenTheStateHoldsOne)
{
    // The state's controls, changed by hand after the lord came: awards the check refuses.
    const char* const awards[] = {
        R"({"type":0,"typeID":200015,"amount":5000})",
        R"({"type":2,"typeID":300101,"amount":101})",
        R"({"type":5,"typeID":1,"amount":1})",
        R"({"type":3,"typeID":509002,"amount":2000000000})",
        R"({"type":3,"amount":1})",
    };
    // Seeding these awards directly would fail at the lord check, so the lord comes with an empty
    // scenario and the awards are written into the state afterwards.
    seed("{}");
    edit("d1", [](VxData& state) { kwSet(*kwMadeChild(state, "chests", VX_DICT), "601001", 9); });
    for (const char* award : awards) {
        SCOPED_TRACE(award);
        // Sets the _scenario value anew, so that each round's controls hold just the award under
        // test.
        edit("d1", [&](VxData& state) {
            kwAdopt(state, "_scenario", KwRpcCore::parseJson(std::string("{\"chestAwards\":[") + award + "]}"));
        });
        ServerAnswer before = d1("info");
        // A refused award must not turn into an error: the chest opens, gives nothing, and the
        // lord's generals and equipment keep their numbers.
        ServerAnswer opened = d1("useChest", ",\"chestID\":601001");
        ASSERT_NE(nullptr, opened.result()) << opened.body;
        EXPECT_EQ(nullptr, opened.at({"award"}));
        ServerAnswer after = d1("info");
        // The element type is written out because nested braces alone give the range loop no type
        // to deduce.
        for (std::initializer_list<const char*> list : {std::initializer_list<const char*>{"generalCamp", "generals"},
                                                        std::initializer_list<const char*>{"equipmentColumn", "equipments"}}) {
            const VxData* had = before.at(list);
            const VxData* has = after.at(list);
            EXPECT_EQ(had ? had->count() : 0, has ? has->count() : 0);
        }
    }
}

TEST_F(ScenarioServer, TheRechargeActivityIsActiveComingOrAbsentAsTheScenarioSays)
{
    struct Case {
        const char* scenario;
        bool exists;
        int isActive;
        int awardCode; // of collecting tier 2 (300 recharged)
    };
    // A state left out counts as active, as the first case shows. Tier 2 asks for 300 recharged,
    // so an active lord without that amount gets -10001. A coming activity gives -190003 even with
    // 300 recharged, and an absent one gives the same code.
    const Case cases[] = {
        {"{\"rechargeActivity\":{\"recharged\":300}}", true, 1, 0},
        {"{\"rechargeActivity\":{\"state\":\"active\"}}", true, 1, -10001},
        {"{\"rechargeActivity\":{\"state\":\"coming\",\"recharged\":300}}", true, 0, -190003},
        {"{\"rechargeActivity\":{\"state\":\"none\"}}", false, -1, -190003},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string device = "r" + std::to_string(++n);
        seed(c.scenario, device);
        ServerAnswer info = as(device, "getRechargeActivityAwardInfo");
        ASSERT_NE(nullptr, info.result()) << c.scenario << ": " << info.body;
        // The key appears in the answer when there is no activity and is left out when there is
        // one, hence the negation.
        EXPECT_EQ(!c.exists, info.at({"isExistRechargeActivity"}) != nullptr) << c.scenario;
        EXPECT_EQ(c.isActive, info.resultInt("isActive")) << c.scenario;
        EXPECT_EQ(c.awardCode, as(device, "getRechargeActivityAward", ",\"awardID\":2,\"activityID\":1").errorCode())
            << c.scenario;
    }
}

TEST_F(ScenarioServer, APendingInvitationCodeIsTakenOnce)
{
    seed("{\"pendingInvitation\":\"KW00042\"}");
    // A wrong code must not use up the pending one, which is taken right after. Trying the right
    // code again gets an error of its own, -190007, not the -190005 given here.
    EXPECT_EQ(-190005, d1("useInvitationCode", ",\"invitationCode\":\"KW00043\"").errorCode());
    ServerAnswer used = d1("useInvitationCode", ",\"invitationCode\":\"KW00042\"");
    ASSERT_NE(nullptr, used.result()) << used.body;
    EXPECT_NE(nullptr, used.at({"cardBag"}));
    EXPECT_EQ(-190007, d1("useInvitationCode", ",\"invitationCode\":\"KW00042\"").errorCode());
}

TEST_F(ScenarioServer, TheScenarioIsNoPartOfAnyAnswerAndABadOneSeedsNoLord)
{
    seed("{\"remindDefUnlock\":2}");
    ServerAnswer info = d1("info");
    ASSERT_NE(nullptr, info.result());
    // Searches the raw text of the answer, so the state's own key _scenario would be found too, at
    // any depth.
    EXPECT_EQ(std::string::npos, info.body.find("scenario"));
    // A count below 0 fails the lord check, so seedLord gives false, and the info call then finds
    // no lord for d3.
    EXPECT_FALSE(server.gameServer("1")->seedLord("d3", "{\"scenario\":{\"remindDefUnlock\":-1}}"));
    EXPECT_EQ(-20001, call("info", "{\"device_hash\":\"d3\"}").errorCode());
}

} // namespace
