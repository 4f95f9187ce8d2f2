// Snapshot keys about other players: battle reports, mail, crusade targets, foes and revenge
// counters, and the enemy reader that makes the other players.
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "SyncTestSupport.h"
#include "data/KwBuff.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"

namespace kwtest {
namespace {

// Builds JSON snapshots as strings, feeds them through apply() to the fixture's player and
// compares the lists that player then holds. The builders give complete entries, and tests change
// one by appending keys or by editing the text. Id helpers reduce lists of pointers to ids, so one
// comparison covers both membership and order. The player keeps its state between apply() calls
// within a test, so the order of snapshots matters. The enemy rows go another way: they call
// logic->_loadEnemy directly, and the test deletes the player it returns.
std::string report(unsigned id, const std::string& extra = "")
{
    // The extra text comes after the built-in keys, so a key repeated there stands twice in the
    // object and the later value is expected to win: report(1, ", \"data\": [500]") must read 500,
    // not 1. It has to start with a comma.
    return "{\"id\": " + std::to_string(id) +
           ", \"type\": 2, \"playerID\": 600, \"avatar\": 1, \"nickname\": \"袁绍\", \"level\": 9, \"exploit\": 3,"
           " \"time\": 100, \"isRead\": 0, \"isProvoked\": 0, \"counterattackWins\": 0, \"textTypeID\": 0,"
           " \"text\": \"\", \"data\": [1, 2]" +
           extra + "}";
}

// The ids are fixed at 7 for the sender and 8 for the receiver, so a test can tell from
// otherPartyID which side was stored. As in report(), extra may repeat a key to override it.
std::string mail(unsigned id, const char* sender, const char* receiver, const std::string& extra = "")
{
    return "{\"id\": " + std::to_string(id) + ", \"type\": 1, \"senderID\": 7, \"senderName\": \"" + sender +
           "\", \"receiverID\": 8, \"receiverName\": \"" + receiver +
           "\", \"title\": \"t\", \"text\": \"x\", \"time\": 5, \"isRead\": 0, \"isReceiveAttachment\": 0,"
           " \"itemTypeIDs\": [], \"itemAmounts\": []" +
           extra + "}";
}

// Ids in list order, front first, so a comparison also fails when the sorting is wrong.
std::vector<unsigned> reportIds(const KwPlayer& p)
{
    std::vector<unsigned> out;
    for (const KwMessage* m : p.messages) out.push_back(m->id);
    return out;
}

std::vector<unsigned> mailIds(const std::vector<KwMail*>& box)
{
    std::vector<unsigned> out;
    for (const KwMail* m : box) out.push_back(m->id);
    return out;
}

std::vector<unsigned> playerIds(const std::vector<KwPlayer*>& players)
{
    std::vector<unsigned> out;
    for (const KwPlayer* p : players) out.push_back(p->id);
    return out;
}

// ---- battle reports ----

TEST_F(SyncTest, TwentyReportsKeepTheFifteenGreatestIdsGreatestFirst)
{
    // Ids 1 to 20, five more than the list keeps.
    std::vector<unsigned> order(20);
    std::iota(order.begin(), order.end(), 1u);
    // Shuffled so that arrival order cannot pass for sorted order. The fixed seed makes a failure
    // repeatable.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::string list;
    for (unsigned id : order) list += (list.empty() ? "" : ", ") + report(id);
    apply("{\"messages\": [" + list + "]}");
    // Of 20 reports the five smallest ids, 1 to 5, are dropped, which leaves 20 down to 6.
    EXPECT_EQ((std::vector<unsigned>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6}), reportIds(*player));
    // A later poll with older reports sorts them in and trims again.
    apply("{\"messages\": [" + report(25) + ", " + report(3) + "]}");
    // Held are 20 down to 6. Report 25 goes in front and pushes out 6, while 3 is too small to
    // stay, so the list runs 25, 20, 19 and on down to 7.
    EXPECT_EQ(15u, player->messages.size());
    EXPECT_EQ(25u, player->messages.front()->id);
    EXPECT_EQ(7u, player->messages.back()->id);
}

TEST_F(SyncTest, AReportAlreadyHeldTakesTheNewTextAndFlagsAndKeepsItsOpponentAndTime)
{
    applyFile("full.json");
    // Kept to prove later that the same object was updated in place, not replaced by a new one
    // with the same id.
    KwMessage* held = player->messages.at(0);
    KwPlayer* opponent = held->opponent;
    // Checked first, since the later check that isNew is false would prove nothing if it had
    // started out false.
    ASSERT_TRUE(held->isNew);
    // Same id 40, but the other values differ from the stored ones, so every field checked below
    // shows whether it was overwritten or kept.
    apply("{\"messages\": [{\"id\": 40, \"type\": 5, \"playerID\": 999, \"avatar\": 3, \"nickname\": \"别人\","
          " \"level\": 50, \"exploit\": 1, \"time\": 5000, \"isRead\": 1, \"isProvoked\": 1,"
          " \"counterattackWins\": 2, \"textTypeID\": 10020201, \"text\": \"再来\", \"data\": [1]}]}");
    ASSERT_EQ(1u, player->messages.size());
    // Must stop the test on failure: the lines below read through held, which would dangle if the
    // report had been replaced.
    ASSERT_EQ(held, player->messages.at(0));
    EXPECT_FALSE(held->isNew);
    EXPECT_TRUE(held->isProvoked);
    EXPECT_EQ(2u, held->counterattackWins);
    EXPECT_EQ(10020201u, held->textTypeID);
    EXPECT_EQ("再来", held->text);
    // The pointer shows that no new opponent was made, and the nickname that the old one was not
    // rewritten with the values sent.
    EXPECT_EQ(opponent, held->opponent);
    EXPECT_EQ("关羽", held->opponent->nickname);
    // From here on the stored values stay, although the snapshot sent time 5000, type 5, data [1]
    // and playerID 999.
    EXPECT_EQ(1000u, held->time);
    EXPECT_EQ(1, held->type);
    EXPECT_EQ(500, held->data1);
    EXPECT_EQ(20, held->data2);
    EXPECT_EQ(502u, held->playerID);
}

TEST_F(SyncTest, AReportReadsItsDataAndClampsANegativeTimeAndOneWithoutOpponentIsSkipped)
{
    LogCapture log;
    // The erased text includes the trailing comma and space, so the entry remains valid JSON
    // without its avatar.
    std::string noOpponent = report(3);
    noOpponent.erase(noOpponent.find("\"avatar\": 1, "), std::string("\"avatar\": 1, ").size());
    apply("{\"messages\": [" + report(1, ", \"data\": [500]") + ", " + report(2, ", \"time\": -5") + ", " +
          noOpponent + "]}");
    // The greatest id comes first, so index 0 is report 2 and index 1 is report 1 in the checks
    // below.
    ASSERT_EQ((std::vector<unsigned>{2, 1}), reportIds(*player));
    EXPECT_EQ(500, player->messages[1]->data1);
    // A data array of one number fills data1 and leaves data2 at 0.
    EXPECT_EQ(0, player->messages[1]->data2);
    // The time is unsigned, so -5 stored unclamped would wrap to a huge number.
    EXPECT_EQ(0u, player->messages[0]->time);
    // The message comes from reading the opponent, so it names playerID 600 and not the report's
    // id 3.
    EXPECT_TRUE(log.contains("enemy 600: no \"avatar\", skipped"));
}

TEST_F(SyncTest, AReportLackingAnyOfItsKeysIsLeftOutAndLogged)
{
    // The report's own keys. Avatar, nickname, level and exploit are left out because they
    // describe the opponent, whose absence is logged with a different message.
    for (const char* key : {"id", "type", "playerID", "counterattackWins", "time", "isRead", "isProvoked",
                            "textTypeID", "text", "data"}) {
        SCOPED_TRACE(key);
        // The player lives through the whole loop. Without this, report 6 of the previous round
        // would still be held and could hide a failure to add it now.
        VxFreeVector(&player->messages);
        std::string without = report(5);
        // The quotes and the colon make the search match a whole key: "id" is not found inside
        // "playerID", nor "text" inside "textTypeID".
        const std::string field = std::string("\"") + key + "\": ";
        std::size_t at = without.find(field);
        // Were the key not found, at + 1 would wrap to 0 and the edit would go to the front of the
        // entry.
        ASSERT_NE(std::string::npos, at);
        // The key is renamed, so that the rest of the entry stays as it was.
        without.replace(at + 1, 0, "no_");
        // Made anew for each key, so a message from an earlier round cannot satisfy the check
        // below.
        LogCapture log;
        apply("{\"messages\": [" + without + ", " + report(6) + "]}");
        // Report 6 follows the broken entry, so this also shows that one bad entry does not end
        // the reading of the list.
        EXPECT_EQ(std::vector<unsigned>{6}, reportIds(*player));
        EXPECT_TRUE(log.contains(std::string("snapshot \"messages\" entry 0: no \"") + key + "\", skipped"));
    }
}

TEST_F(SyncTest, AReportKeepsTheSignOfItsAmounts)
{
    // Unlike the time, a negative amount is not clamped to 0.
    apply("{\"messages\": [" + report(1, ", \"data\": [300, -5]") + "]}");
    ASSERT_EQ(1u, player->messages.size());
    EXPECT_EQ(300, player->messages[0]->data1);
    EXPECT_EQ(-5, player->messages[0]->data2);
}

// ---- mail ----

TEST_F(SyncTest, MailsGoToTheBoxOfTheirDirectionNewestArrivalFirst)
{
    // A mail's direction comes from comparing its names with the player's nickname, so the
    // nickname has to be known before the mails are read.
    apply("{\"nickname\": \"曹操\"}");
    // Mail 1 has the player as sender and mail 3 an empty sender, so both go to the outbox. Mails
    // 2 and 6 have the player as receiver and mail 4 an empty receiver, so they go to the inbox.
    // Mail 5 names two others and lands in neither.
    apply("{\"mails\": [" + mail(1, "曹操", "Bob") + ", " + mail(2, "Bob", "曹操") + ", " + mail(3, "", "Ann") + ", " +
          mail(4, "Ann", "") + ", " + mail(5, "Ann", "Bob") + ", " + mail(6, "Bob", "曹操") + "]}");
    EXPECT_EQ((std::vector<unsigned>{3, 1}), mailIds(player->outbox));
    EXPECT_EQ((std::vector<unsigned>{6, 4, 2}), mailIds(player->inbox));
    // The last outbox entry is mail 1, whose other party is the receiver, id 8. The last inbox
    // entry is mail 2, whose other party is the sender, id 7.
    EXPECT_EQ("Bob", player->outbox[1]->otherPartyName);
    EXPECT_EQ(8u, player->outbox[1]->otherPartyID);
    EXPECT_EQ("Bob", player->inbox[2]->otherPartyName);
    EXPECT_EQ(7u, player->inbox[2]->otherPartyID);
}

TEST_F(SyncTest, AMailArrivingAgainRefreshesItsFlagsAndAttachmentsWithoutMoving)
{
    // Nickname and mails share one snapshot here, and the mails still find their box.
    apply("{\"nickname\": \"曹操\", \"mails\": [" + mail(2, "Bob", "曹操") + ", " + mail(3, "Bob", "曹操") + "]}");
    // Mail 3 arrived later and stands in front, so index 1 is mail 2.
    KwMail* held = player->inbox[1];
    apply("{\"mails\": [" +
          mail(2, "Bob", "曹操",
               ", \"title\": \"changed\", \"isRead\": 1, \"isReceiveAttachment\": 1, \"itemTypeIDs\": [515001],"
               " \"itemAmounts\": [4]") +
          "]}");
    // A mail inserted afresh would come to the front and give 2, 3.
    EXPECT_EQ((std::vector<unsigned>{3, 2}), mailIds(player->inbox));
    ASSERT_EQ(held, player->inbox[1]);
    EXPECT_TRUE(held->isRead);
    EXPECT_TRUE(held->isReceiveAttachment);
    // The title stays as first received, although "changed" was sent, while the attachments go
    // from none to one.
    EXPECT_EQ("t", held->title);
    ASSERT_EQ(1u, held->attachments.size());
    EXPECT_EQ(4u, held->attachments[0]->amount);
}

TEST_F(SyncTest, AttachmentsComeInPairsAndGeneralsTakeTheirQualityInEitherBox)
{
    // Four type ids, three amounts and two qualities. Pairs end with the shorter of the first two
    // arrays, so 998 has no amount and is dropped. Qualities go by position: 3 belongs to 200015,
    // 9 falls on 515001, which is not a general, and 200014 at index 2 has none.
    const std::string items = ", \"itemTypeIDs\": [200015, 515001, 200014, 998], \"itemAmounts\": [1, 2, 1],"
                              " \"generalQualitys\": [3, 9]";
    apply("{\"nickname\": \"曹操\", \"mails\": [" + mail(1, "曹操", "Bob", items) + ", " +
          mail(2, "Bob", "曹操", items) + "]}");
    for (const KwMail* m : {player->outbox.at(0), player->inbox.at(0)}) {
        ASSERT_EQ(3u, m->attachments.size());
        EXPECT_EQ(0u, m->attachments[0]->cardType);
        EXPECT_EQ(3u, m->attachments[0]->generalQuality);
        // Not a general: no quality, whatever the array holds.
        EXPECT_EQ(3u, m->attachments[1]->cardType);
        EXPECT_EQ(0u, m->attachments[1]->generalQuality);
        // Beyond the quality array: no quality.
        EXPECT_EQ(0u, m->attachments[2]->generalQuality);
        EXPECT_EQ(200014u, m->attachments[2]->typeID);
    }
}

TEST_F(SyncTest, AMailReadsEveryKeyInWhateverOrderItsKeysComeAmongOthers)
{
    // The amounts come long before the type ids they pair with, the id comes near the end, and the
    // unknown keys "extra" and "later" must not disturb the reading.
    apply("{\"nickname\": \"曹操\", \"mails\": [{\"itemAmounts\": [3], \"isReceiveAttachment\": 1, \"isRead\": 1,"
          " \"extra\": 0, \"time\": -5, \"text\": \"信\", \"title\": \"题\", \"receiverName\": \"曹操\","
          " \"receiverID\": 8, \"senderName\": \"Bob\", \"senderID\": 7, \"type\": 4, \"id\": 9,"
          " \"itemTypeIDs\": [515001], \"later\": {}}]}");
    ASSERT_EQ(1u, player->inbox.size());
    const KwMail* m = player->inbox[0];
    EXPECT_EQ(9u, m->id);
    EXPECT_EQ(4u, m->type);
    EXPECT_EQ(7u, m->otherPartyID);
    EXPECT_EQ("Bob", m->otherPartyName);
    EXPECT_EQ("题", m->title);
    EXPECT_EQ("信", m->text);
    // Sent as -5, and clamped to 0 as for reports.
    EXPECT_EQ(0u, m->time);
    EXPECT_TRUE(m->isRead);
    EXPECT_TRUE(m->isReceiveAttachment);
    ASSERT_EQ(1u, m->attachments.size());
    EXPECT_EQ(515001u, m->attachments[0]->typeID);
    EXPECT_EQ(3u, m->attachments[0]->amount);
}

TEST_F(SyncTest, AMailsReadFlagAndItsAttachmentTakenFlagAreReadApartAlsoWhenItArrivesAgain)
{
    // The two flags always have opposite values, so reading one from the other's key would show at
    // once.
    const std::string readOnly = ", \"isRead\": 1, \"isReceiveAttachment\": 0";
    const std::string takenOnly = ", \"isRead\": 0, \"isReceiveAttachment\": 1";
    apply("{\"nickname\": \"曹操\", \"mails\": [" + mail(1, "Bob", "曹操", readOnly) + ", " +
          mail(2, "Bob", "曹操", takenOnly) + "]}");
    // The later mail is in front, so index 0 is mail 2 with takenOnly and index 1 is mail 1 with
    // readOnly.
    ASSERT_EQ((std::vector<unsigned>{2, 1}), mailIds(player->inbox));
    EXPECT_FALSE(player->inbox[0]->isRead);
    EXPECT_TRUE(player->inbox[0]->isReceiveAttachment);
    EXPECT_TRUE(player->inbox[1]->isRead);
    EXPECT_FALSE(player->inbox[1]->isReceiveAttachment);

    // Arriving again, each takes the other's flags.
    apply("{\"mails\": [" + mail(1, "Bob", "曹操", takenOnly) + ", " + mail(2, "Bob", "曹操", readOnly) + "]}");
    // Both mails were already held, so their places do not change and the indices below mean the
    // same mails as before.
    ASSERT_EQ((std::vector<unsigned>{2, 1}), mailIds(player->inbox));
    EXPECT_TRUE(player->inbox[0]->isRead);
    EXPECT_FALSE(player->inbox[0]->isReceiveAttachment);
    EXPECT_FALSE(player->inbox[1]->isRead);
    EXPECT_TRUE(player->inbox[1]->isReceiveAttachment);
}

TEST_F(SyncTest, AMailLackingAnyOfItsRequiredKeysIsLeftOutAndLogged)
{
    for (const char* key : {"id", "type", "senderID", "senderName", "receiverID", "receiverName", "title", "text",
                            "time", "isRead", "isReceiveAttachment"}) {
        SCOPED_TRACE(key);
        // Mail 6 of the previous round must go, or it would already be in the box before this
        // round adds it.
        VxFreeVector(&player->outbox);
        // The empty sender sends the mail to the outbox without a nickname being set for the
        // player.
        std::string without = mail(5, "", "Ann");
        const std::string field = std::string("\"") + key + "\": ";
        std::size_t at = without.find(field);
        ASSERT_NE(std::string::npos, at);
        // The key is renamed, so that the rest of the entry stays as it was.
        without.replace(at + 1, 0, "no_");
        LogCapture log;
        apply("{\"mails\": [" + without + ", " + mail(6, "", "Ann") + "]}");
        EXPECT_EQ(std::vector<unsigned>{6}, mailIds(player->outbox));
        // The broken entry must not slip into the other box either, for instance by a missing
        // receiverName being taken for an empty one.
        EXPECT_TRUE(player->inbox.empty());
        EXPECT_TRUE(log.contains(std::string("snapshot \"mails\" entry 0: no \"") + key + "\", skipped"));
    }
}

TEST_F(SyncTest, AMailLackingAKeyIsSkipped)
{
    LogCapture log;
    // This entry lacks far more than its type, but one message naming the first missing key is
    // expected.
    apply("{\"mails\": [{\"id\": 1, \"senderName\": \"\"}, " + mail(2, "", "Ann") + "]}");
    EXPECT_EQ((std::vector<unsigned>{2}), mailIds(player->outbox));
    EXPECT_TRUE(log.contains("snapshot \"mails\" entry 0: no \"type\", skipped"));
    // The first key missing in the list's order is the one named, whatever order the entry has.
    log.clear();
    // Both senderID and time are missing, and senderID is named because it is looked for first.
    // The second entry is a bare number, to show that the list is read on past the first.
    apply("{\"mails\": [{\"isReceiveAttachment\": 0, \"isRead\": 0, \"text\": \"\", \"title\": \"\", \"receiverName\": \"\","
          " \"receiverID\": 1, \"senderName\": \"\", \"type\": 1, \"id\": 3}, 7]}");
    EXPECT_TRUE(log.contains("snapshot \"mails\" entry 0: no \"senderID\", skipped"));
    EXPECT_TRUE(log.contains("snapshot \"mails\" entry 1: not a dictionary, skipped"));
    EXPECT_EQ((std::vector<unsigned>{2}), mailIds(player->outbox));
}

// ---- crusade targets, foes, revenge counters ----

TEST_F(SyncTest, CrusadeTargetsAreReplacedByTheNewList)
{
    // Fills the player first, so targets left over from before would show up in the comparison.
    applyFile("full.json");
    // The first target gives its id as playerID and the third as id; the second has neither and is
    // skipped.
    apply("{\"lootInfo\": [{\"playerID\": 7, \"avatar\": 0, \"nickname\": \"a\", \"level\": 3, \"exploit\": 0},"
          " {\"avatar\": 0}, {\"id\": 8, \"avatar\": 0, \"nickname\": \"b\", \"level\": 3, \"exploit\": 0}]}");
    EXPECT_EQ((std::vector<unsigned>{7, 8}), playerIds(player->taoFaEnemies));
    // An empty list is a real value here and clears the targets, unlike the empty array of revenge
    // counters below.
    apply("{\"lootInfo\": []}");
    EXPECT_TRUE(player->taoFaEnemies.empty());
}

TEST_F(SyncTest, FoesAreBarePlayersAndARemovalAfterTheListTakesOne)
{
    applyFile("full.json");
    // The list is applied first and gives 5 and 9, then the removal takes 5. The other way round,
    // 5 would still be there.
    apply("{\"enemies\": [5, 9], \"removeEnemyID\": 5}");
    EXPECT_EQ((std::vector<unsigned>{9}), playerIds(player->enemies));
    // Foes come as bare ids, so the remaining fields keep their defaults.
    EXPECT_EQ("", player->enemies[0]->nickname);
    EXPECT_EQ(0u, player->enemies[0]->level);
    // Removing an id that is not in the list changes nothing.
    apply("{\"removeEnemyID\": 77}");
    EXPECT_EQ((std::vector<unsigned>{9}), playerIds(player->enemies));
}

TEST_F(SyncTest, RevengeCountersComeAsAnArrayOrADictionaryAndKeepTheFoesNotNamed)
{
    applyFile("full.json");
    // Of the three, "x7" is not a number and "78" lacks goldTimes, so 77 alone is added to the 502
    // already held, which makes two.
    apply("{\"enemiesRevengeInfo\": [{\"77\": {\"winTimes\": 2, \"goldTimes\": 1}, \"x7\": {\"winTimes\": 1,"
          " \"goldTimes\": 1}, \"78\": {\"winTimes\": 1}}]}");
    ASSERT_EQ(2u, player->enemiesRevengeInfo.size());
    EXPECT_EQ(2u, player->enemiesRevengeInfo.at(77)->winTimes);
    EXPECT_EQ(1u, player->enemiesRevengeInfo.at(77)->goldTimes);
    KwEnemyFightInfo* held = player->enemiesRevengeInfo.at(502);
    // The same data without the array around it. The counters of 502 are updated in the object
    // already held.
    apply("{\"enemiesRevengeInfo\": {\"502\": {\"winTimes\": 4, \"goldTimes\": 3}}}");
    ASSERT_EQ(held, player->enemiesRevengeInfo.at(502));
    EXPECT_EQ(4u, held->winTimes);
    EXPECT_EQ(3u, held->goldTimes);
    apply("{\"enemiesRevengeInfo\": []}");
    EXPECT_EQ(2u, player->enemiesRevengeInfo.size());
}

// ---- the enemy reader ----

std::string enemyGeneral(unsigned id, int armedIndex, unsigned typeID = 200014)
{
    // The armedIndex asks for a slot, and the one skill, type 5 with attAdd 0.25, is there for a
    // row to look up in skillAttackRatios.
    return "{\"id\": " + std::to_string(id) + ", \"typeID\": " + std::to_string(typeID) +
           ", \"level\": 5, \"exp\": 0, \"extraAtk\": 0, \"extraDef\": 0, \"quality\": 1, \"randomSkillTypeID\": 0,"
           " \"weapon\": 0, \"armor\": 0, \"eatPillAmount\": 0, \"armedIndex\": " +
           std::to_string(armedIndex) + ", \"skills\": [{\"typeID\": 5, \"attAdd\": 0.25, \"defAdd\": 0}]}";
}

// One case of the enemy reader. The check also receives null when the dictionary is refused, so
// rows that expect a player must assert that first.
struct EnemyRow {
    const char* name;
    // The complete JSON object handed to the reader, braces included.
    std::string dictionary;
    // Returns void, which the ASSERT macros need. A failed one leaves just the check, and the test
    // body still goes on to delete the enemy.
    std::function<void(const KwPlayer*)> check;
};
// Found by the test library through the namespace. Without it, a failing row would be printed as
// raw bytes.
void PrintTo(const EnemyRow& c, std::ostream* os) { *os << c.name; }

// Joins the fixture, with its player and logic, to the row parameter.
class SyncEnemyTest : public SyncTest, public ::testing::WithParamInterface<EnemyRow> {};

TEST_P(SyncEnemyTest, MakesThePlayerOfTheDictionary)
{
    KwPlayer* enemy = logic->_loadEnemy(*json(GetParam().dictionary));
    GetParam().check(enemy);
    // An enemy must be a player of its own, never the fixture's. A null result passes here too.
    EXPECT_NE(player, enemy);
    // The caller owns the enemy. Deleting null does nothing, so rows with a refused dictionary
    // need no special case.
    delete enemy;
}

// The keys besides the id, without braces, so that a row can choose its id keys and append more.
// Level 20 gives five armed slots in the row that sends generals.
const std::string kBase = "\"avatar\": 2, \"nickname\": \"董卓\", \"level\": 20, \"exploit\": 33";

// The last argument turns the row's name into the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, SyncEnemyTest,
    ::testing::Values(
        EnemyRow{"PlayerIdBeforeId", "{\"playerID\": 12, \"id\": 99, " + kBase + "}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     // With both keys present playerID wins over id: 12, not 99.
                     EXPECT_EQ(12u, p->id);
                     EXPECT_EQ("董卓", p->nickname);
                     EXPECT_EQ(20u, p->level);
                     EXPECT_EQ(33u, p->exploit);
                     EXPECT_EQ(2u, p->avatar);
                     // No "generals": no armed slots at all.
                     EXPECT_TRUE(p->armedGenerals.empty());
                     EXPECT_EQ(0u, p->defeat);
                 }},
        EnemyRow{"OnlyId", "{\"id\": 99, " + kBase + ", \"defeat\": 1, \"att\": 700, \"atkLevel\": 4}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     EXPECT_EQ(99u, p->id);
                     EXPECT_EQ(1u, p->defeat);
                     EXPECT_EQ(700u, p->att);
                     EXPECT_EQ(4u, p->atkLevel);
                 }},
        EnemyRow{"NoIdAtAll", "{" + kBase + "}", [](const KwPlayer* p) { EXPECT_EQ(nullptr, p); }},
        EnemyRow{"NoNickname", "{\"id\": 1, \"avatar\": 2, \"level\": 20, \"exploit\": 33}",
                 [](const KwPlayer* p) { EXPECT_EQ(nullptr, p); }},
        EnemyRow{"ArmedSlotsOfItsLevel",
                 "{\"id\": 1, " + kBase + ", \"generals\": [" + enemyGeneral(4, 0) + ", " + enemyGeneral(5, 1) + ", " +
                     enemyGeneral(6, 4) + ", " + enemyGeneral(7, -1) + ", " + enemyGeneral(8, 9) + ", " +
                     enemyGeneral(9, 2, 999) + "]}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     // Generals 4, 5 and 6 take slots 0, 1 and 4, and an empty slot holds 0. Index
                     // -1 means unarmed, 9 lies beyond the five slots, and general 9, of type 999,
                     // is not taken, so slot 2 stays empty.
                     EXPECT_EQ((std::vector<unsigned>{4, 5, 0, 0, 6}), p->armedGenerals);
                     // Six were sent and only the one of type 999 is missing. Generals 7 and 8 are
                     // kept although they have no slot.
                     EXPECT_EQ(5u, p->generals.size());
                     EXPECT_FLOAT_EQ(0.25f, p->generals.at(4)->skillAttackRatios.at(5));
                     // An enemy's generals stay out of the camp lists (200014 is of camp 3).
                     EXPECT_TRUE(p->generalsByCamp.at(3).empty());
                 }},
        EnemyRow{"LevelBeyondTheTableHasNoSlots",
                 "{\"id\": 1, \"avatar\": 2, \"nickname\": \"x\", \"level\": 99, \"exploit\": 0, \"generals\": [" +
                     enemyGeneral(4, 0) + "]}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     EXPECT_TRUE(p->armedGenerals.empty());
                     // Without slots the general is still read; it is just not armed.
                     EXPECT_EQ(1u, p->generals.size());
                 }},
        EnemyRow{"EquipmentByKindAndBuildings",
                 "{\"id\": 1, " + kBase +
                     ", \"equipments\": [{\"id\": 1, \"typeID\": 300101, \"level\": 1, \"exp\": 0}, {\"id\": 2,"
                     " \"typeID\": 310101, \"level\": 1, \"exp\": 0}, {\"id\": 3, \"typeID\": 999, \"level\": 1,"
                     " \"exp\": 0}], \"buildings\": [{\"position\": 4, \"typeID\": 800101, \"nextProfitRemainTime\":"
                     " 9.9, \"upgradeRemainTime\": 0, \"robTimes\": 1, \"invadeValue\": 2}]}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     // Type 300101 goes to the weapons and 310101 to the armors, each keyed by the
                     // item's id, not its type id.
                     EXPECT_EQ(1u, p->weapons.count(1));
                     EXPECT_EQ(1u, p->armors.count(2));
                     // The sum of two shows that the item of type 999 went to neither map.
                     EXPECT_EQ(2u, p->weapons.size() + p->armors.size());
                     ASSERT_EQ(1u, p->buildings.count(4));
                     // The fraction is cut off, not rounded: 9.9 becomes 9.
                     EXPECT_EQ(9u, p->buildings.at(4)->incomeSeconds);
                     // The weapon is in the map but not in weaponList, just as an enemy's generals
                     // stay out of the camp lists.
                     EXPECT_TRUE(p->weaponList.empty());
                 }},
        EnemyRow{"ProtectionBuffButNotTheFreeInvasionOnes",
                 "{\"id\": 1, " + kBase +
                     ", \"protectExploitBuff\": {\"typeID\": 3, \"remainSec\": 9, \"effect\": 0.5},"
                     " \"zhuQueBuff\": {\"typeID\": 4, \"remainSec\": 1, \"effect\": 1}}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     ASSERT_NE(nullptr, p->protectExploitBuff);
                     EXPECT_EQ(3u, p->protectExploitBuff->typeID);
                     EXPECT_FLOAT_EQ(0.5f, p->protectExploitBuff->effect);
                     ASSERT_NE(nullptr, p->zhuQueBuff);
                     // A buff that was not sent stays null, so callers must test the pointer
                     // before using it.
                     EXPECT_EQ(nullptr, p->atkBuff);
                 }},
        EnemyRow{"OnlyAFreeInvasionBuff",
                 "{\"id\": 1, " + kBase + ", \"GoldfreeInvadeBuff\": {\"typeID\": 3, \"remainSec\": 9, \"effect\": 1}}",
                 [](const KwPlayer* p) {
                     ASSERT_NE(nullptr, p);
                     // The free invasion buff is not stored, and above all not mistaken for the
                     // protection buff.
                     EXPECT_EQ(nullptr, p->protectExploitBuff);
                 }}),
    [](const ::testing::TestParamInfo<EnemyRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kwtest
