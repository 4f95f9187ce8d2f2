// The answers of the battle field, reports, foes and towers, of mail, the shop, VIP,
// invitations and blessings, and of tasks, sign-in, training, statistics, exploit and missions,
// through the scripted game server and the real senders: exact bus sequences, analytics
// events, fight results and the model afterwards; lookups that miss; notices on the HUD.
#include <gtest/gtest.h>

#include <sstream>

#include "AnswerSupport.h"
#include "VxJson.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPracticeResult.h"
#include "data/KwStaticInfo.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwRequestParams.h"

namespace {

using kwtest::AnswerCase;

// Spelled short because it stands in most rows below: its place in a sequence pins whether the
// busy state ends before or after the result message, and that differs from request to request.
const int END = MESSAGE_LOADING_END;
// A payload-free marker in these tables: the rows check where it is posted, while the model values
// behind it are checked separately by each row's last checks.
const int CHANGED = MESSAGE_PLAYER_ATTRIBUTES_CHANGED;

// Builds the server script of a refusal row. The returned lambda copies the pointer and the code,
// not the characters, so the method name must outlive the table; the rows pass string literals,
// which do.
std::function<void(kwtest::GameServer&)> err(const char* method, int code)
{
    return [=](kwtest::GameServer& s) { s.queueError(method, code); };
}
// Scripts an error answer that carries no code at all. It is kept apart from err() with an
// unmapped number because senders may take a different branch when there is no code to look up.
std::function<void(kwtest::GameServer&)> noCode(const char* method)
{
    return [=](kwtest::GameServer& s) { s.queueErrorWithoutCode(method); };
}
// Makes the call fail at the HTTP level with status 500, so no game answer reaches the sender.
// Most rows that use it expect the busy state to end and nothing else.
std::function<void(kwtest::GameServer&)> failed(const char* method)
{
    return [=](kwtest::GameServer& s) { s.queueStatus(method, 500); };
}
// Holds the answer back for 1600 ms, longer than the one-second time-out the logic is given in the
// tests, so the sender gives up before the answer is there.
std::function<void(kwtest::GameServer&)> timedOut(const char* method)
{
    return [=](kwtest::GameServer& s) { s.queueDelay(method, 1600); };
}
// Replaces the scripted server's default answer with the given result body. As with the method
// name, only the pointer to the JSON is captured, so the text needs static storage, like the
// literals in the rows or kOneUnreadMail.
std::function<void(kwtest::GameServer&)> result(const char* method, const char* json)
{
    return [=](kwtest::GameServer& s) { s.queueResult(method, json); };
}
// Builds a check of the number a message carried. The value is unsigned like the ids and amounts
// it is compared with, so an expected negative number cannot be written here.
std::function<void(const kwtest::BusRecorder&)> intObject(int message, unsigned value)
{
    return [=](const kwtest::BusRecorder& b) { EXPECT_EQ(value, b.intObject(message)); };
}
// Builds a check of the text that an inspector made of a message's object. The text is taken while
// the message is being delivered, which matters because the object may be freed, or the model
// changed, by the time the check runs.
std::function<void(const kwtest::BusRecorder&)> inspected(int message, const char* text)
{
    return [=](const kwtest::BusRecorder& b) {
        int seen = 0;
        // Walks the whole recording instead of stopping at the first hit, so that a message posted
        // twice is noticed by the count as well as compared twice.
        for (const auto& entry : b.entries()) {
            if (entry.id == message) {
                ++seen;
                EXPECT_EQ(text, entry.text);
            }
        }
        // Without this count a message that was not posted would pass, since the loop would have
        // had nothing to compare.
        EXPECT_EQ(1, seen);
    };
}

// A fight result as the fight-result screen reads it.
std::string lootText(void* object)
{
    // The bus hands objects over untyped, so this cast holds only for messages that post a
    // KwLootResult. Register it for those and no others.
    const KwLootResult* loot = static_cast<KwLootResult*>(object);
    std::ostringstream text;
    // Fixed words and order make one comparable line: opponent 123, no loot times, a win and the
    // reminder flag give "vs 123 times 0 won remind". The opponent is read without a null test, so
    // a result must carry one; when the target is gone from the model the rows expect an opponent
    // with id 0.
    text << "vs " << loot->opponent->id << " times " << loot->lootTimes << (loot->won ? " won" : "")
         << (loot->remindDefenseUnlock ? " remind" : "");
    // Returned by value, so nothing in the recording points back into the result after its
    // delivery.
    return text.str();
}

// ---------------------------------------------------------------------------------------
// Battle field, reports, foes and towers.

class BattleAnswerTest : public kwtest::AnswerTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // The base is set up first, then the five fight messages get the same inspector. A new fight
    // message whose result a row wants to look at through inspected() has to be added to this
    // list.
    void SetUp() override
    {
        AnswerTest::SetUp();
        for (int id : {MESSAGE_TAOFA_SUCCESS, MESSAGE_INVADE_SUCCESS, MESSAGE_COUNTERATTACK_SUCCESS,
                       MESSAGE_FIGHT_ENEMY_SUCCESS, MESSAGE_FIGHT_TOWER_SUCCESS})
            bus->inspect(id, lootText);
    }
};

// One body serves the whole table: everything a case sends, scripts and expects stands in its row,
// so a new case needs a new row and no new test function.
TEST_P(BattleAnswerTest, PostsItsSequence) { runCase(GetParam()); }

// Prepares the model for a raid whose target has left the list by the time the answer is handled.
// Handed to the row by name as its last field.
void clearRaidTargets(KwPlayer* p)
{
    // The list holds plain pointers and the player owns what they point to, so the targets are
    // freed before the pointers go. Clearing alone would leak them.
    for (KwPlayer* target : p->taoFaEnemies) delete target;
    // Leaving the freed pointers in the list would let the lookup by id, or the player's own
    // clean-up, touch dead objects.
    p->taoFaEnemies.clear();
}

// A row holds its name, the server method, the sender, the server script, the expected messages in
// exact order, the analytics events, a check and a change to the model. A null script leaves the
// server's default answer in place; trailing fields may be left out. Codes are mapped per request:
// -10006 gives MESSAGE_LACK_MONEY_GOLD for the gold fights but MESSAGE_LACK_MONEY_GOLD_SERVER for
// resetTower. Among the refusals with a message, the raid's lack of stamina is the one posted
// before END.
const AnswerCase kBattleCases[] = {
    {"EnemyList", "getEnemy", [](KwLogic* l) { l->battleFieldGetEnemiesStart(); }, nullptr,
     {END, MESSAGE_REFRESH_ENEMY_SUCCESS}},
    {"EnemyListFailed", "getEnemy", [](KwLogic* l) { l->battleFieldGetEnemiesStart(); }, failed("getEnemy"), {END}},
    {"RefreshTakesTheConfiguredCountdown", "refreshEnemy", [](KwLogic* l) { l->battleFieldRefreshEnemiesStart(); },
     nullptr, {END, MESSAGE_REFRESH_ENEMY_SUCCESS}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(600u, KwPlayer::shared()->refreshEnemyRemainSec); }},
    {"RefreshTakesTheAnswersCountdown", "refreshEnemy", [](KwLogic* l) { l->battleFieldRefreshEnemiesStart(); },
     result("refreshEnemy", R"({"enemy_refresh_CD":90})"), {END, MESSAGE_REFRESH_ENEMY_SUCCESS}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(90u, KwPlayer::shared()->refreshEnemyRemainSec); }},
    {"PickBox", "pickBox", [](KwLogic* l) { l->battleFieldClearStart(); }, nullptr,
     {END, MESSAGE_AWARD_RECEIVED, MESSAGE_PICK_BOX_SUCCESS}, {"event_taofa_clearfield"}},
    {"PickBoxRefused", "pickBox", [](KwLogic* l) { l->battleFieldClearStart(); }, err("pickBox", -50006),
     {END, MESSAGE_PICK_BOX_FAIL}},
    {"RaidGivesTheTargetAndTheVisitedCityTheLootTimes", "loot", [](KwLogic* l) { l->battleFieldTaoFaStart(8, false); },
     nullptr, {END, CHANGED, MESSAGE_TAOFA_SUCCESS}, {"event_taofa"},
     [](const kwtest::BusRecorder& b) {
         // inspected() returns a check, which is called on the spot with the same recording so
         // that the row can go on to look at the model.
         inspected(MESSAGE_TAOFA_SUCCESS, "vs 8 times 2")(b);
         // The raided player is the first one in the list of the test's model; at() throws instead
         // of reading past the end should that list be empty.
         KwPlayer* target = KwPlayer::shared()->taoFaEnemies.at(0);
         EXPECT_EQ(12u, target->level);
         EXPECT_EQ(4u, target->defLevel);
         // The loot times of the answer are stored as the target's defeats: the result above reads
         // "times 2", so 2 is expected here.
         EXPECT_EQ(2u, target->defeat);
         // The visited city is a separate record of the same raid, so the number has to be written
         // there too, or the city on screen would disagree with the list.
         EXPECT_EQ(2u, KwPlayer::shared()->cityPlayer->defeat);
     }},
    {"RaidOfATargetGoneFightsAStandIn", "loot", [](KwLogic* l) { l->battleFieldTaoFaStart(8, false); }, nullptr,
     {END, CHANGED, MESSAGE_TAOFA_SUCCESS}, {"event_taofa"},
     [](const kwtest::BusRecorder& b) {
         // The fight result is still posted with the answer's loot times, but with an opponent of
         // id 0, because id 8 can no longer be found in the emptied list.
         inspected(MESSAGE_TAOFA_SUCCESS, "vs 0 times 2")(b);
         EXPECT_EQ(0u, KwPlayer::shared()->cityPlayer->defeat) << "no target, nothing written";
     },
     clearRaidTargets},
    {"RaidLacksStaminaBeforeTheBusyEnd", "loot", [](KwLogic* l) { l->battleFieldTaoFaStart(8, false); },
     err("loot", -10003), {MESSAGE_LACK_PVP_POINT, END}},
    {"RaidUnmappedCode", "loot", [](KwLogic* l) { l->battleFieldTaoFaStart(8, false); }, err("loot", -9), {END}},
    {"RaidTimedOut", "loot", [](KwLogic* l) { l->battleFieldTaoFaStart(8, false); }, timedOut("loot"), {END}},
    {"Invade", "normalInvade", [](KwLogic* l) { l->battleFieldInvadeStart(8); }, nullptr,
     {CHANGED, MESSAGE_INVADE_SUCCESS, END}, {"event_taofa_sougua"}, inspected(MESSAGE_INVADE_SUCCESS, "vs 8 times 0 won")},
    {"InvadeByForce", "uesItemToInvade", [](KwLogic* l) { l->battleFieldInvadeForceStart(8); }, nullptr,
     {CHANGED, MESSAGE_INVADE_SUCCESS, END}, {"event_taofa_sougua"}},
    {"InvadeRejected", "normalInvade", [](KwLogic* l) { l->battleFieldInvadeStart(8); }, err("normalInvade", -80016),
     {END, MESSAGE_INVADE_REJECTED}},
    {"InvadeAgainstABuff", "normalInvade", [](KwLogic* l) { l->battleFieldInvadeStart(8); },
     err("normalInvade", -80015), {END, MESSAGE_INVADE_ENEMY_USE_BUFF}},
    {"InvadeOtherCodeFails", "normalInvade", [](KwLogic* l) { l->battleFieldInvadeStart(8); },
     err("normalInvade", -4), {END, MESSAGE_INVADE_FAILED}},
    {"CounterAttackCountsTheWinsOnTheReport", "freeCounterattack", [](KwLogic* l) { l->messageCounterAttackStart(7); },
     nullptr, {MESSAGE_COUNTERATTACK_SUCCESS, END}, {"event_message_counterattack"},
     [](const kwtest::BusRecorder& b) {
         // The 3 wins arrive in the result as its loot times, and the same number is then expected
         // on report 7.
         inspected(MESSAGE_COUNTERATTACK_SUCCESS, "vs 8 times 3 won")(b);
         // Looked up again through the player, so the checks read the stored report and not the
         // posted result.
         KwMessage* report = KwPlayer::shared()->findMessageByID(7);
         EXPECT_EQ(3u, report->counterattackWins);
         // The opponent held by the report is expected to have been brought up to date as well,
         // not just the opponent inside the fight result.
         EXPECT_EQ(15u, report->opponent->level);
     }},
    {"GoldCounterAttackAnswersAsTheFreeOne", "GoldCounterattack",
     [](KwLogic* l) { l->messageGoldCounterAttackStart(7); }, nullptr, {MESSAGE_COUNTERATTACK_SUCCESS, END},
     {"event_message_counterattack"}},
    {"CounterAttackOfATrimmedReport", "freeCounterattack", [](KwLogic* l) { l->messageCounterAttackStart(7); },
     nullptr, {MESSAGE_COUNTERATTACK_SUCCESS, END}, {"event_message_counterattack"},
     inspected(MESSAGE_COUNTERATTACK_SUCCESS, "vs 0 times 3 won"),
     [](KwPlayer* p) {
         // Empties the reports before the answer is handled. The win count then has no report to
         // go to, and the result falls back to opponent 0 while keeping its 3 wins.
         for (KwMessage* m : p->messages) delete m;
         // Clearing after the deletes keeps findMessageByID from walking over freed reports.
         p->messages.clear();
     }},
    {"CounterAttackLacksStamina", "freeCounterattack", [](KwLogic* l) { l->messageCounterAttackStart(7); },
     err("freeCounterattack", -10003), {END, MESSAGE_LACK_PVP_POINT}},
    {"GoldCounterAttackLacksGold", "GoldCounterattack", [](KwLogic* l) { l->messageGoldCounterAttackStart(7); },
     err("GoldCounterattack", -10006), {END, MESSAGE_LACK_MONEY_GOLD}},
    {"Revenge", "freeRevenge", [](KwLogic* l) { l->fightEnemyStart(8); }, nullptr,
     {END, CHANGED, MESSAGE_FIGHT_ENEMY_SUCCESS}, {"event_fight_enemy"},
     inspected(MESSAGE_FIGHT_ENEMY_SUCCESS, "vs 8 times 0 won")},
    {"RevengeOnAFoeRemoved", "freeRevenge", [](KwLogic* l) { l->fightEnemyStart(8); }, nullptr,
     {END, CHANGED, MESSAGE_FIGHT_ENEMY_SUCCESS}, {"event_fight_enemy"},
     inspected(MESSAGE_FIGHT_ENEMY_SUCCESS, "vs 0 times 0 won"),
     [](KwPlayer* p) {
         // The same preparation for the list of foes: foe 8 is gone, so the revenge is still won
         // but is reported against opponent 0.
         for (KwPlayer* foe : p->enemies) delete foe;
         // The pointers must go with the foes they pointed to, since the model is still searched
         // and later torn down.
         p->enemies.clear();
     }},
    {"RevengeLimit", "freeRevenge", [](KwLogic* l) { l->fightEnemyStart(8); }, err("freeRevenge", -50011),
     {END, MESSAGE_REVENGE_LIMIT}},
    {"GoldRevengeLogsAfterTheResult", "goldRevenge", [](KwLogic* l) { l->fightEnemyByGoldStart(8); }, nullptr,
     {END, CHANGED, MESSAGE_FIGHT_ENEMY_SUCCESS}, {"event_gold_fight_enemy"}},
    {"GoldRevengeLacksGold", "goldRevenge", [](KwLogic* l) { l->fightEnemyByGoldStart(8); }, err("goldRevenge", -10006),
     {END, MESSAGE_LACK_MONEY_GOLD}},
    {"AddFoe", "addEnemy", [](KwLogic* l) { l->addEnemyStart(8); }, nullptr, {END, MESSAGE_ADD_ENEMY_SUCCESS},
     {"event_add_enemy"}},
    {"RemoveFoe", "deleteEnemy", [](KwLogic* l) { l->removeEnemyStart(8); }, nullptr,
     {END, MESSAGE_REMOVE_ENEMY_SUCCESS}},
    {"TowerEvents", "getTowerEventInfo", [](KwLogic* l) { l->getTowerEventStart(2); }, nullptr,
     {END, MESSAGE_GET_TOWER_EVENT_SUCCESS}, {"event_get_tower_event"}, intObject(MESSAGE_GET_TOWER_EVENT_SUCCESS, 2)},
    {"TowerEventsError", "getTowerEventInfo", [](KwLogic* l) { l->getTowerEventStart(2); },
     noCode("getTowerEventInfo"), {END}},
    {"TowerEnemies", "getTowerEnemyInfo", [](KwLogic* l) { l->getTowerEnemyStart(1); }, nullptr,
     {END, MESSAGE_GET_TOWER_ENEMY_SUCCESS}, {"event_get_tower_enemy"}},
    {"AttackTowerFight", "fightInTower", [](KwLogic* l) { l->fightTowerStart(1, false); }, nullptr,
     {END, MESSAGE_FIGHT_TOWER_SUCCESS}, {"event_fight_tower"}, inspected(MESSAGE_FIGHT_TOWER_SUCCESS, "vs 123 times 0 won remind")},
    {"TowerFightFailed", "fightInTower", [](KwLogic* l) { l->fightTowerStart(2, false); }, failed("fightInTower"),
     {END}},
    {"ResetTower", "resetTower", [](KwLogic* l) { l->resetTowerStart(1); }, nullptr, {END, MESSAGE_RESET_TOWER_SUCCESS},
     {"event_reset_tower"}, intObject(MESSAGE_RESET_TOWER_SUCCESS, 1)},
    {"ResetTowerLacksGold", "resetTower", [](KwLogic* l) { l->resetTowerStart(1); }, err("resetTower", -10006),
     {END, MESSAGE_LACK_MONEY_GOLD_SERVER}},
};

// Turns each row into a test of its own, named by the generator. gtest demands that these names be
// unique within the suite and made of letters, digits and underscores, so a new row's name must
// keep to that.
INSTANTIATE_TEST_SUITE_P(Battle, BattleAnswerTest, ::testing::ValuesIn(kBattleCases), kwtest::AnswerCaseName());

// Sends one request of each kind without waiting in between, since what matters is the address
// each call is made to and not its answer. The refresh goes to this address along with the fights.
TEST_F(BattleAnswerTest, TheFiveFightMethodsGoToThePvpAddress)
{
    logic->battleFieldRefreshEnemiesStart();
    logic->battleFieldTaoFaStart(8, false);
    logic->messageCounterAttackStart(7);
    logic->messageGoldCounterAttackStart(7);
    logic->fightTowerStart(2, false);
    // The wait has to be asserted: with fewer calls recorded, the loop below would pass on those
    // that did arrive and say nothing of the rest.
    ASSERT_TRUE(framesUntil([&] { return server->calls().size() == 5; }));
    // The order of arrival does not matter here, so each call is checked alone and its method is
    // printed to tell which one went astray.
    for (const kwtest::GameCall& call : server->calls()) EXPECT_EQ("/game/pvp", call.path) << call.method;
    // So far the calls have merely been seen at the server. This gives their answers time to be
    // handled before the fixture is taken down.
    ASSERT_TRUE(settle(6000));
}

// Sends the same request three times with three different outcomes and then compares all the
// notices at once, so a notice that is missing, doubled or out of order fails the test.
TEST_F(BattleAnswerTest, TheFoeListNoticesAreShownOnTheHud)
{
    // The HUD has to be there before the first answer, as the notices are collected from it.
    showHud();
    logic->addEnemyStart(8);
    ASSERT_TRUE(answered("addEnemy"));
    // The error is queued before the sender runs, so that it is waiting when the call reaches the
    // server. The first call had nothing queued and got the default answer.
    server->queueError("addEnemy", -50009);
    logic->addEnemyStart(8);
    // The number counts all answers to this method since the test began. Waiting for 2 is needed
    // because the first answer would already satisfy a wait for 1.
    ASSERT_TRUE(answered("addEnemy", 2));
    server->queueError("addEnemy", -50010);
    logic->addEnemyStart(8);
    ASSERT_TRUE(answered("addEnemy", 3));
    // One notice per call in sending order: the success, then -50009 for a full list, then -50010
    // for a player who is already on it.
    EXPECT_EQ((std::vector<std::string>{"已加入冤家列表", "主公, 您的冤家列表已经满了!", "该玩家已经在冤家列表中"}),
              hudNotices());
}

// A fight-result screen that keeps the result owns it, and with it the opponent.
class LootKeeper : public engine::Object {
public:
    // Runs inside the delivery, which is the time when a posted record can be claimed.
    void onLoot(void* object)
    {
        // The pointer is kept only if the claim is granted. Storing it after a refused claim would
        // leave a pointer to a record that somebody else frees.
        if (KwAnswerPattern::takePostedRecord(object)) kept = static_cast<KwLootResult*>(object);
    }
    // Stays null until a claim succeeds, which lets the test tell a delivery that was missed from
    // one that was claimed.
    KwLootResult* kept = nullptr;
};

// Plays the tower fight twice, once with an observer that claims the result and once without, to
// cover both ways in which a posted record ends its life.
TEST_F(BattleAnswerTest, AKeptTowerResultOutlivesTheDeliveryAndAnUnkeptOneIsFreed)
{
    LootKeeper keeper;
    // Registered before the fight is sent, or the answer could be delivered with nobody there to
    // claim the result.
    KwMessageManager::shared()->registerObserver(MESSAGE_FIGHT_TOWER_SUCCESS, &keeper,
                                                 KW_MESSAGE_SELECTOR(LootKeeper::onLoot));
    logic->fightTowerStart(1, false);
    ASSERT_TRUE(answered("fightInTower"));
    // Must come before the second fight, which needs a result that nobody claims, and before the
    // keeper goes out of scope and leaves the message manager with a dead observer.
    KwMessageManager::shared()->unregisterObserver(MESSAGE_FIGHT_TOWER_SUCCESS, &keeper,
                                                   KW_MESSAGE_SELECTOR(LootKeeper::onLoot));
    ASSERT_NE(nullptr, keeper.kept);
    // Reads through the opponent after the delivery is over, which would touch freed memory if the
    // claim had not taken the result out of the sender's hands.
    EXPECT_EQ(123u, keeper.kept->opponent->id);
    // The claim made the keeper the owner, so the delete falls to the test.
    delete keeper.kept;
    // Nobody keeps this one: the leak checker sees it freed.
    logic->fightTowerStart(2, false);
    // The count of 2 waits for the answer to the second fight; the first one has already been
    // counted.
    ASSERT_TRUE(answered("fightInTower", 2));
}

// ---------------------------------------------------------------------------------------
// Mail, shop, VIP, invitations and blessings.

class MailAnswerTest : public kwtest::AnswerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Runs once for each row of kMailCases and takes the script, the sequence and the checks from
// there.
TEST_P(MailAnswerTest, PostsItsSequence) { runCase(GetParam()); }

// Two adjacent raw strings that the compiler joins into one JSON object, so the break between them
// must not fall where a comma or a brace is lost. It holds a single unread mail with id 31 and no
// attachments, and the row that uses it expects getMailInfo(31) to find that mail.
const char* kOneUnreadMail = R"({"mails":[{"id":31,"type":1,"senderID":8,"senderName":"S","receiverID":0,)"
                             R"("receiverName":"","title":"t","text":"x","time":5,"isRead":0,)"
                             R"("isReceiveAttachment":0,"itemTypeIDs":[],"itemAmounts":[]}]})";

// An empty sequence is an expectation too: a failed readMail must post nothing, not even END. Code
// -120006 is a refusal that is reported as a mail sent. A number that is absent or unreadable is
// posted as 0, as with a purchase without cards or an addValue of "lots". The mail answer without
// new mails must leave the silver at 1000000.
const AnswerCase kMailCases[] = {
    {"SendMailWithoutNewMails", "sendNormalMail", [](KwLogic* l) { l->sendMailStart("lord", "hi", "text"); }, nullptr,
     {MESSAGE_SEND_MAIL_SUCCEED, END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(1000000u, KwPlayer::shared()->silver) << "no snapshot"; }},
    {"SendMailWithNewMailsAppliesThem", "sendNormalMail", [](KwLogic* l) { l->sendMailStart("lord", "hi", "text"); },
     result("sendNormalMail", kOneUnreadMail), {MESSAGE_MAILS_RECEIVED, MESSAGE_SEND_MAIL_SUCCEED, END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_NE(nullptr, KwPlayer::shared()->getMailInfo(31)); }},
    {"SendMailThatTheServerCallsSent", "sendNormalMail", [](KwLogic* l) { l->sendMailStart("lord", "hi", "text"); },
     err("sendNormalMail", -120006), {END, MESSAGE_SEND_MAIL_SUCCEED}},
    {"SendMailToNobody", "sendNormalMail", [](KwLogic* l) { l->sendMailStart("lord", "hi", "text"); },
     err("sendNormalMail", -120004), {END, MESSAGE_SEND_MAIL_FAIL_RECEIVER_NOT_FOUND}},
    {"ReadMailIsSilent", "readMail", [](KwLogic* l) { l->readMailStart(12); }, nullptr, {MESSAGE_READ_MAIL_SUCCEED}},
    {"ReadMailFailureIsIgnored", "readMail", [](KwLogic* l) { l->readMailStart(12); }, failed("readMail"), {}},
    {"Attachments", "getItems", [](KwLogic* l) { l->fetchAttachmentStart(12); }, nullptr,
     {MESSAGE_FETCH_ATTACHMENT_SUCCEED, END}, {"event_mail_fetchattachments"}},
    {"ProvokeMarksTheReport", "provoke", [](KwLogic* l) { l->messageProvokeStart(7, 3, "come"); }, nullptr,
     {MESSAGE_PROVOKE_SUCCESS, END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_TRUE(KwPlayer::shared()->findMessageByID(7)->isProvoked); }},
    {"ProvokeOfATrimmedReport", "provoke", [](KwLogic* l) { l->messageProvokeStart(9, 3, "come"); }, nullptr,
     {MESSAGE_PROVOKE_SUCCESS, END}},
    {"BuyCarriesTheFirstCard", "buyMerchandise", [](KwLogic* l) { l->buyMerchandiseStart(4); }, nullptr,
     {END, MESSAGE_BUY_MERCHANDISE_SUCCESS, CHANGED}, {}, intObject(MESSAGE_BUY_MERCHANDISE_SUCCESS, 515001)},
    {"BuyWithoutCardsReadsZero", "buyMerchandise", [](KwLogic* l) { l->buyMerchandiseStart(4); },
     result("buyMerchandise", "{}"), {END, MESSAGE_BUY_MERCHANDISE_SUCCESS, CHANGED}, {},
     intObject(MESSAGE_BUY_MERCHANDISE_SUCCESS, 0)},
    {"BuyLacksSilver", "buyMerchandise", [](KwLogic* l) { l->buyMerchandiseStart(4); }, err("buyMerchandise", -10002),
     {END, MESSAGE_SHOP_LACK_SILVER}},
    {"BuyLacksGold", "buyMerchandise", [](KwLogic* l) { l->buyMerchandiseStart(4); }, err("buyMerchandise", -10006),
     {END, MESSAGE_LACK_MONEY_GOLD_SERVER}},
    {"BuyOnlyOnce", "buyMerchandise", [](KwLogic* l) { l->buyMerchandiseStart(4); }, err("buyMerchandise", -150002),
     {END, MESSAGE_SHOP_ONLY_ONCE_CHANCE}},
    {"BuyFailedEndsTheBusyStateOnce", "buyMerchandise", [](KwLogic* l) { l->buyMerchandiseStart(4); },
     failed("buyMerchandise"), {END}},
    {"VipGold", "getVIPRewardGold", [](KwLogic* l) { l->getVIPRewardGoldStart(); }, nullptr,
     {MESSAGE_VIP_GOLD_REWARD_RECEIVED, END}, {}, intObject(MESSAGE_VIP_GOLD_REWARD_RECEIVED, 50)},
    {"VipGoldWithoutValueReadsZero", "getVIPRewardGold", [](KwLogic* l) { l->getVIPRewardGoldStart(); },
     result("getVIPRewardGold", R"({"addValue":"lots"})"), {MESSAGE_VIP_GOLD_REWARD_RECEIVED, END}, {},
     intObject(MESSAGE_VIP_GOLD_REWARD_RECEIVED, 0)},
    {"VipGoldNotVip", "getVIPRewardGold", [](KwLogic* l) { l->getVIPRewardGoldStart(); },
     err("getVIPRewardGold", -240000), {END, MESSAGE_VIP_GOLD_REWARD_NOT_VIP}},
    {"VipGoldTaken", "getVIPRewardGold", [](KwLogic* l) { l->getVIPRewardGoldStart(); },
     err("getVIPRewardGold", -240001), {END, MESSAGE_VIP_GOLD_REWARD_ALREADY_RECEIVED}},
    {"InviteInfo", "getInviteInfo", [](KwLogic* l) { l->getInviteInfoStart(); }, nullptr,
     {END, MESSAGE_GET_INVITE_INFO_SUCCESS}},
    {"InviteCodeIsKept", "useInvitationCode", [](KwLogic* l) { l->verifyInviteCodeStart("ab1"); }, nullptr,
     {MESSAGE_AWARD_RECEIVED, END, MESSAGE_VERIFY_INVITE_CODE_SUCCESS}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ("ab1", KwPlayer::shared()->usedInvitationCode); }},
    {"InviteCodeRefused", "useInvitationCode", [](KwLogic* l) { l->verifyInviteCodeStart("ab1"); },
     err("useInvitationCode", -190001), {END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ("", KwPlayer::shared()->usedInvitationCode); }},
    {"BlessingsOpenTheGodAnimals", "getBeatificBuffInfo", [](KwLogic* l) { l->requestBuffStart(); }, nullptr,
     {MESSAGE_OPEN_GOD_ANIMAL, END}},
    {"BlessingsWithoutListOpenNothing", "getBeatificBuffInfo", [](KwLogic* l) { l->requestBuffStart(); },
     result("getBeatificBuffInfo", "{}"), {END}},
    {"BlessingsFailed", "getBeatificBuffInfo", [](KwLogic* l) { l->requestBuffStart(); },
     failed("getBeatificBuffInfo"), {END}},
    {"UseBlessingEndsTheBusyStateFirst", "useBeatificBuff", [](KwLogic* l) { l->useAnimalBuffStart(3); }, nullptr,
     {END, MESSAGE_USE_ANIMAL_BUFF_SUCCESS}},
    {"UseBlessingRefused", "useBeatificBuff", [](KwLogic* l) { l->useAnimalBuffStart(3); },
     err("useBeatificBuff", -200000), {END}},
    {"UseBlessingTimedOut", "useBeatificBuff", [](KwLogic* l) { l->useAnimalBuffStart(3); },
     timedOut("useBeatificBuff"), {END}},
};

// The table is walked by ValuesIn, so rows added to the array become tests without any change
// here.
INSTANTIATE_TEST_SUITE_P(Mail, MailAnswerTest, ::testing::ValuesIn(kMailCases), kwtest::AnswerCaseName());

// Settles which level of the answer is posted to the god animals: the outer object that still has
// its "result" key, and not the content of that key.
TEST_F(MailAnswerTest, TheGodAnimalsGetTheWholeAnswer)
{
    // The object is examined during the delivery, while it is certain to exist, and reduced to a
    // word that can be compared later.
    bus->inspect(MESSAGE_OPEN_GOD_ANIMAL, [](void* object) {
        const VxData* answer = static_cast<VxData*>(object);
        // A null object is caught before it is asked for a key and shows up as "other", so a
        // message without an answer fails the comparison and does not crash the test.
        return std::string(answer && answer->objectForKey("result") ? "answer" : "other");
    });
    logic->requestBuffStart();
    ASSERT_TRUE(answered("getBeatificBuffInfo"));
    // Makes sure there is exactly one entry for the loop below to compare; with none it would pass
    // without testing anything.
    ASSERT_EQ(1, bus->count(MESSAGE_OPEN_GOD_ANIMAL));
    for (const auto& entry : bus->entries()) {
        if (entry.id == MESSAGE_OPEN_GOD_ANIMAL) {
            EXPECT_EQ("answer", entry.text);
        }
    }
}

// Goes through the refusals of two requests in one session and compares the notices they leave on
// the HUD as one list.
TEST_F(MailAnswerTest, RefusedCodesAndBlessingsAreNoticedOnTheHud)
{
    showHud();
    // The order of the rows decides the order of the expected notices. There are six refusals and
    // five notices, so the two lists must not be read as pairs by position.
    const struct {
        const char* method;
        int code;
    } refusals[] = {{"useInvitationCode", -190006}, {"useInvitationCode", -190004}, {"useBeatificBuff", -200000},
                    {"useBeatificBuff", -200002},   {"useBeatificBuff", -200001},   {"useBeatificBuff", -200003}};
    // The wait counts answers per method, so each method needs a counter of its own. A shared one
    // would wait for a third blessing answer when just the first had been asked for.
    std::size_t invites = 0, blessings = 0;
    for (const auto& r : refusals) {
        // Queued ahead of the matching send, so each call meets the code of its own row.
        server->queueError(r.method, r.code);
        // Converted to std::string so that the characters are compared; == on two char pointers
        // would compare addresses.
        if (std::string(r.method) == "useInvitationCode") {
            logic->verifyInviteCodeStart("ab1");
            // Incremented before use: the first invitation waits for answer 1, the second for
            // answer 2.
            ASSERT_TRUE(answered(r.method, ++invites));
        } else {
            logic->useAnimalBuffStart(3);
            ASSERT_TRUE(answered(r.method, ++blessings));
        }
    }
    // Four of the texts are taken from the static tables by id, so rewording them there does not
    // break the test. The last one is compared literally.
    std::vector<std::string> expected = {KwStaticInfo::shared()->getTextByID(10018107),
                                         KwStaticInfo::shared()->getTextByID(10019107),
                                         KwStaticInfo::shared()->getTextByID(10019106),
                                         KwStaticInfo::shared()->getTextByID(10019105), "主公达到18级开启神兽祝福"};
    EXPECT_EQ(expected, hudNotices());
}

// ---------------------------------------------------------------------------------------
// Tasks, sign-in, training, statistics, exploit and missions.

class ProgressAnswerTest : public kwtest::AnswerTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // Prepares a known state of training and two inspectors, one for the training result and one
    // for what the model holds when the sign-in message goes out.
    void SetUp() override
    {
        AnswerTest::SetUp();
        // The four numbers all differ, so a result that mixed up defence with attack, or
        // experience with level, would show in the text. Defence starts at 7@2 and attack at 9@3.
        KwPlayer::shared()->defExp = 7;
        KwPlayer::shared()->defLevel = 2;
        KwPlayer::shared()->atkExp = 9;
        KwPlayer::shared()->atkLevel = 3;
        // Writes the result as kind, experience@level before and after, award flag and type, then
        // the extra experience and silver. The default answer gives "def 7@2->20@3 award 1:515001
        // extra 5/60".
        bus->inspect(MESSAGE_PRACTICE_SUCCESS, [](void* object) {
            const KwPracticeResult* r = static_cast<KwPracticeResult*>(object);
            std::ostringstream text;
            // The bool award flag is printed as 0 or 1, which is why an answer without an award
            // reads "award 0:0".
            text << (r->isDefense ? "def " : "atk ") << r->expBefore << "@" << r->levelBefore << "->" << r->expAfter
                 << "@" << r->levelAfter << " award " << r->hasAward << ":" << r->awardTypeID << " extra "
                 << r->extraExp << "/" << r->extraSilver;
            return text.str();
        });
        // What the sign-in screen sees of the model when it is told.
        bus->inspect(MESSAGE_SIGN_IN_SUCCESS, [](void*) {
            // Reads the player and not the posted object, at the moment of the message. That
            // catches the order of two steps which the final state of the model could not show.
            return std::to_string(KwPlayer::shared()->silver) + (KwPlayer::shared()->isSigned ? " signed" : "");
        });
    }
};

// Runs once for each row of kProgressCases, on the training values set above.
TEST_P(ProgressAnswerTest, PostsItsSequence) { runCase(GetParam()); }

// Finished tasks come at different places: the instant completion posts
// MESSAGE_DAILY_TASK_COMPLETED before its own update, training posts it last. The kind of training
// depends on the model, since practiceInfo[0] = 1 turns the same request into attack training.
// Statistics that lack their key leave the silver at 1000000 although the answer says 1, yet the
// success message is still posted.
const AnswerCase kProgressCases[] = {
    {"Tasks", "getTask", [](KwLogic* l) { l->getDailyTaskStart(); }, nullptr, {END, MESSAGE_DAILY_TASK_UPDATE}},
    {"TasksError", "getTask", [](KwLogic* l) { l->getDailyTaskStart(); }, err("getTask", -1), {END}},
    {"TasksFailed", "getTask", [](KwLogic* l) { l->getDailyTaskStart(); }, failed("getTask"), {END}},
    {"TaskRefresh", "refreshTask", [](KwLogic* l) { l->refreshDailyTaskStart(); }, nullptr,
     {END, MESSAGE_REFRESH_TASK_SUCCESS, CHANGED}, {"event_task_refresh"}, nullptr,
     [](KwPlayer* p) { p->taskTimes = 4; }},
    {"InstantCompletionAppliesTheSnapshotWithoutFinishedTasks", "imdCompleteTask",
     [](KwLogic* l) { l->imdCompleteTask(9); }, nullptr, {END, MESSAGE_DAILY_TASK_UPDATE, CHANGED},
     {"event_task_instant_finish"},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(9300u, KwPlayer::shared()->silver); }},
    {"InstantCompletionRaisesTheEventFirst", "imdCompleteTask", [](KwLogic* l) { l->imdCompleteTask(9); },
     result("imdCompleteTask", R"({"finishTaskTypeIDs":[901]})"),
     {END, MESSAGE_DAILY_TASK_COMPLETED, MESSAGE_DAILY_TASK_UPDATE, CHANGED},
     {"event_task_finish###**文字缺失**", "event_task_instant_finish"}},
    {"InstantCompletionError", "imdCompleteTask", [](KwLogic* l) { l->imdCompleteTask(9); },
     err("imdCompleteTask", -3), {END}},
    {"SignInTellsTheScreenBeforeTheSnapshot", "signIn", [](KwLogic* l) { l->signInStart(); }, nullptr,
     {END, MESSAGE_SIGN_IN_SUCCESS}, {"event_sign_in"},
     [](const kwtest::BusRecorder& b) {
         // During the message the player is already marked as signed but still has the old 1000000
         // silver.
         inspected(MESSAGE_SIGN_IN_SUCCESS, "1000000 signed")(b);
         // By the end the answer's silver is in the model. Together with the text above this
         // proves that the snapshot is applied after the message.
         EXPECT_EQ(9500u, KwPlayer::shared()->silver);
     }},
    {"SignInError", "signIn", [](KwLogic* l) { l->signInStart(); }, err("signIn", -2), {END}, {},
     [](const kwtest::BusRecorder&) { EXPECT_FALSE(KwPlayer::shared()->isSigned); }},
    {"SignInfo", "signInfo", [](KwLogic* l) { l->getSignInInfoStart(); }, nullptr,
     {END, MESSAGE_GET_SIGN_INFO_SUCCESS}},
    {"SignInfoError", "signInfo", [](KwLogic* l) { l->getSignInInfoStart(); }, noCode("signInfo"), {END}},
    {"DefenceTraining", "doPractice", [](KwLogic* l) { l->practiceStart(1); }, nullptr,
     {MESSAGE_PRACTICE_SUCCESS, END, CHANGED}, {"event_practice###习文"},
     inspected(MESSAGE_PRACTICE_SUCCESS, "def 7@2->20@3 award 1:515001 extra 5/60")},
    {"AttackTraining", "doPractice", [](KwLogic* l) { l->practiceStart(1); },
     result("doPractice", R"({"chance":3,"atkExp":50,"atkLevel":4,"defExp":1,"defLevel":1})"),
     {MESSAGE_PRACTICE_SUCCESS, END, CHANGED}, {"event_practice###练武"},
     inspected(MESSAGE_PRACTICE_SUCCESS, "atk 9@3->50@4 award 0:0 extra 0/0"),
     [](KwPlayer* p) { p->practiceInfo[0] = 1; }},
    {"TrainingRaisesTheTaskEventLast", "doPractice", [](KwLogic* l) { l->practiceStart(1); },
     result("doPractice", R"({"chance":3,"finishTaskTypeIDs":[901]})"),
     {MESSAGE_PRACTICE_SUCCESS, END, CHANGED, MESSAGE_DAILY_TASK_COMPLETED},
     {"event_practice###习文", "event_task_finish###**文字缺失**"}},
    {"TrainingLacksEnergy", "doPractice", [](KwLogic* l) { l->practiceStart(1); }, err("doPractice", -10004),
     {END, MESSAGE_PRACTICE_LACK_PVE_POINT}},
    {"Statistics", "statistics", [](KwLogic* l) { l->fetchStatisticsStart(); }, nullptr,
     {END, MESSAGE_STATISTICS_FETCH_SUCCEED}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(9700u, KwPlayer::shared()->silver); }},
    {"StatisticsWithoutTheirKeyApplyNothing", "statistics", [](KwLogic* l) { l->fetchStatisticsStart(); },
     result("statistics", R"({"silver":1})"), {END, MESSAGE_STATISTICS_FETCH_SUCCEED}, {},
     [](const kwtest::BusRecorder&) { EXPECT_EQ(1000000u, KwPlayer::shared()->silver); }},
    {"Exploit", "exploitInfo", [](KwLogic* l) { l->refreshExploitInfoStart(); }, nullptr,
     {END, MESSAGE_REFRESH_EXPLOIT_INFO_SUCCESS}},
    {"ExploitTimedOut", "exploitInfo", [](KwLogic* l) { l->refreshExploitInfoStart(); }, timedOut("exploitInfo"),
     {END}},
};

// The case names appear after the suite's name in the test list, so a single row can be run with a
// gtest filter.
INSTANTIATE_TEST_SUITE_P(Progress, ProgressAnswerTest, ::testing::ValuesIn(kProgressCases), kwtest::AnswerCaseName());

// No mission table ships, so no mission is ever sent; its answer is handed in directly.
TEST_F(ProgressAnswerTest, AMissionAnswerPostsItsChaptersAndItsAward)
{
    // Each answer is paired with its complete sequence. An empty missionInfo drops the award and
    // both chapter messages but still reports the task as done. An error without a code is
    // reported as the same lack of points as -10001. None of the sequences holds END.
    const struct {
        const char* answer;
        std::vector<int> posted;
    } cases[] = {
        {R"({"result":{"award":{"type":3,"typeID":515001},"missionInfo":{"newChapterID":4,"levelUpChapterID":2}}})",
         {MESSAGE_AWARD_RECEIVED, CHANGED, MESSAGE_MISSION_TASK_DONE, MESSAGE_MISSION_NEW_CHAPTER,
          MESSAGE_MISSION_CHAPTER_LEVEL_UP}},
        {R"({"result":{"missionInfo":{}}})", {CHANGED, MESSAGE_MISSION_TASK_DONE}},
        {R"({"error":{"code":-10001}})", {MESSAGE_LACK_PVE_POINT}},
        {R"({"error":{}})", {MESSAGE_LACK_PVE_POINT}},
    };
    for (const auto& c : cases) {
        // Drops the messages of the previous answer, as the sequence is compared from its first
        // entry.
        bus->clear();
        // Parsed here because no server takes part; the test holds the answer and has to release
        // it.
        VxData* answer = vx_json_load(c.answer);
        ASSERT_NE(nullptr, answer);
        KwRequestParams* request = new KwRequestParams();
        // Calls the handler the way a successful network call would, with the error cases also
        // passed as success: the refusal is in the answer's content and not in the status.
        logic->doMissiontaskEnd(VX_NETWORK_SUCCESS, answer, request);
        // Both objects are reference counted and were created here, so the test gives up its own
        // references once the handler is done.
        request->release();
        answer->release();
        // Compares the whole list, so an additional message fails as much as a missing one. The
        // answer is printed because all cases share this line.
        EXPECT_EQ(c.posted, bus->ids()) << c.answer;
    }
    // A last answer checks the number inside a message, which the comparison of ids above leaves
    // open.
    bus->clear();
    VxData* answer = vx_json_load(R"({"result":{"missionInfo":{"newChapterID":4}}})");
    KwRequestParams* request = new KwRequestParams();
    logic->doMissiontaskEnd(VX_NETWORK_SUCCESS, answer, request);
    // The new chapter's message has to carry the id from newChapterID, here 4.
    EXPECT_EQ(4u, bus->intObject(MESSAGE_MISSION_NEW_CHAPTER));
    request->release();
    answer->release();
}

} // namespace
