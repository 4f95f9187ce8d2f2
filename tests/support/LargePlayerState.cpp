/*
 * Builds one JSON-RPC answer by hand in a string stream, section after section. Type ids are first
 * collected from the static tables; generals, equipment, buildings and mails then pick them by
 * index modulo list length, so they repeat once a list is used up. Other values come from loop
 * counters, with no clock or random number, so equal tables and sizes give equal text. The mails
 * come last and make up the bytes still lacking.
 */
#include "LargePlayerState.h"

#include <sstream>
#include <vector>

#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"

namespace kwtest {

namespace {

template <typename Map>
std::vector<unsigned> idsOf(const Map& table)
{
    std::vector<unsigned> ids;
    for (const auto& entry : table) ids.push_back(entry.first);
    // Callers take an index modulo the list's size, so an empty table yields the single id 0
    // rather than a division by zero.
    if (ids.empty()) ids.push_back(0);
    return ids;
}

// Appends one object without a separator; the caller writes the commas. The stats follow from the
// id alone: 1007 gives level 48, exp 259 and quality 3.
void general(std::ostringstream& out, unsigned id, unsigned typeID, int armedIndex)
{
    out << R"({"id":)" << id << R"(,"typeID":)" << typeID << R"(,"level":)" << (id % 60 + 1) << R"(,"exp":)"
        << (id * 37 % 1000) << R"(,"quality":)" << (id % 4) << R"(,"extraAtk":)" << (id % 13) << R"(,"extraDef":)"
        << (id % 11) << R"(,"weapon":0,"armor":0,"eatPillAmount":)" << (id % 3)
        << R"(,"randomSkillTypeID":0,"armedIndex":)" << armedIndex << R"(,"skills":[]})";
}

// Only seeds divisible by 5 have an upgrade running: seed 5 gives a profit time of 485 and an
// upgrade time of 65, seed 6 gives 582 and 0.
void building(std::ostringstream& out, unsigned position, unsigned typeID, unsigned seed)
{
    out << R"({"typeID":)" << typeID << R"(,"position":)" << position << R"(,"nextProfitRemainTime":)"
        << (seed * 97 % 3600) << R"(,"upgradeRemainTime":)" << (seed % 5 == 0 ? seed * 13 % 7200 : 0)
        << R"(,"robTimes":)" << (seed % 3) << R"(,"invadeValue":)" << (seed % 7) << "}";
}

} // namespace

std::string largePlayerStateAnswer(std::size_t targetBytes)
{
    KwStaticInfo* tables = KwStaticInfo::shared();
    std::vector<unsigned> generalTypes = idsOf(tables->generals());
    std::vector<unsigned> equipmentTypes = idsOf(tables->equipments());
    std::vector<unsigned> itemTypes = idsOf(tables->items());
    std::vector<unsigned> taskTypes = idsOf(tables->dailyTasks());
    std::vector<unsigned> buildingTypes;
    for (const auto& entry : tables->buildings()) {
        if (entry.first > 2) buildingTypes.push_back(entry.first);
    }
    // This list is a modulus too, so id 1 stands in when the table has no id above 2.
    if (buildingTypes.empty()) buildingTypes.push_back(1);

    std::ostringstream out;
    // Opens the answer object and its result, which stay open until the tail closes them.
    out << R"({"jsonrpc":"2.0","id":1,"result":{"id":10001,"avatar":2,"nickname":"曹操","gold":98765,)"
        << R"("silver":4567890,"pvpPoint":8,"pvePoint":20,"pveRemainSec":100,"pvpRemainSec":300,"extraPVPPoint":2,)"
        << R"("extraPVEPoint":5,"pvpTimes":1,"pveTimes":2,"exp":123456,"exploit":9000,"atkLevel":12,"atkExp":400,)"
        << R"("defLevel":11,"defExp":300,"taskRefreshRemainSec":3600,"signTimes":20,"signRemainSec":50000,)"
        << R"("isSigned":1,"huntCnt":300,"rechargeCnt":12,"exploitRankRefreshRemainSec":1800,)"
        << R"("exploitRankRefreshHour":21,"selfExploit":9000,"selfExploitRank":3,"buildQuickTimes":2,"taskTimes":1,)"
        << R"("clearEnemiesRevengeInfoRemainSec":40000,"level":55,)";

    // Generals: four armed, the rest in the camp.
    out << R"("generalCamp":{"generals":[)";
    for (unsigned i = 0; i < 400; ++i) {
        if (i) out << ",";
        // The first four get armed index 0 to 3, the rest -1.
        general(out, 1000 + i, generalTypes[i % generalTypes.size()], i < 4 ? static_cast<int>(i) : -1);
    }
    out << "]},";

    out << R"("equipmentColumn":{"equipments":[)";
    for (unsigned i = 0; i < 600; ++i) {
        if (i) out << ",";
        out << R"({"id":)" << (5000 + i) << R"(,"typeID":)" << equipmentTypes[i % equipmentTypes.size()]
            << R"(,"level":)" << (i % 30 + 1) << R"(,"exp":)" << (i * 7 % 500) << "}";
    }
    out << "]},";

    out << R"("cardBag":{"cards":[)";
    for (std::size_t i = 0; i < itemTypes.size(); ++i) {
        if (i) out << ",";
        // Each item id appears once, with an amount between 1 and 97; index 33 starts again at 1.
        out << R"({"typeID":)" << itemTypes[i] << R"(,"amount":)" << (i * 3 % 99 + 1) << "}";
    }
    out << "]},";

    out << R"("buildings":[)";
    for (unsigned position = 1; position <= 40; ++position) {
        if (position > 1) out << ",";
        building(out, position, buildingTypes[position % buildingTypes.size()], position);
    }
    out << "],";

    out << R"("dailytask":[)";
    for (std::size_t i = 0; i < taskTypes.size(); ++i) {
        if (i) out << ",";
        out << R"({"typeID":)" << taskTypes[i] << R"(,"currentCount":)" << (i % 3) << "}";
    }
    out << "],";

    // Battle reports, each with the opponent's city and line-up.
    out << R"("messages":[)";
    for (unsigned r = 0; r < 60; ++r) {
        if (r) out << ",";
        // The number lands inside the still open quote, so report 7 has the nickname "对手7".
        out << R"({"id":)" << (90000 + r) << R"(,"type":)" << (r % 9) << R"(,"playerID":)" << (20000 + r)
            << R"(,"nickname":"对手)" << r << R"(","level":)" << (r % 50 + 5) << R"(,"avatar":)" << (r % 4)
            << R"(,"counterattackWins":0,"time":)" << (1700000000 + r * 60) << R"(,"isRead":)" << (r % 2)
            << R"(,"isProvoked":0,"textTypeID":0,"text":"","data":[)" << (r * 100) << "," << (r * 3)
            << R"(],"generals":[)";
        for (unsigned g = 0; g < 10; ++g) {
            if (g) out << ",";
            // Ids step by ten per report, so report 2 uses 300020 to 300029 and no two reports
            // share one. Ten generals over g % 5 give each armed index from 0 to 4 twice.
            general(out, 300000 + r * 10 + g, generalTypes[(r + g) % generalTypes.size()], static_cast<int>(g % 5));
        }
        out << R"(],"buildings":[)";
        for (unsigned b = 1; b <= 8; ++b) {
            if (b > 1) out << ",";
            // Adding r changes the seed, so the same position differs from one report to the next.
            building(out, b, buildingTypes[(r + b) % buildingTypes.size()], r + b);
        }
        out << "]}";
    }
    out << "],";

    out << R"("broadcasts":[)";
    for (unsigned b = 0; b < 300; ++b) {
        if (b) out << ",";
        out << R"({"type":)" << (b % 6) << R"(,"cardTypeID":)" << generalTypes[b % generalTypes.size()]
            << R"(,"cardType":0,"nickname":"玩家)" << b << R"(","time":)" << (1700000000 + b)
            << R"(,"priority":)" << (b % 10) << R"(,"data":)" << b << R"(,"text":"恭喜获得名将"})";
    }
    out << R"(],"system":[{"id":1,"rate":600,"time":1700000000,"priority":100,"valid":1,"active":1,)"
        << R"("text":"欢迎来到三国"}],)";

    out << R"("notices":[)";
    for (unsigned n = 0; n < 50; ++n) {
        if (n) out << ",";
        out << R"({"id":)" << (n + 1) << R"(,"title":"公告)" << n << R"(","content":"今晚八点维护，预计一小时，)"
            << R"(请各位主公提前下线。","prior":)" << (n % 5) << R"(,"startTime":1700000000,"updatedTime":)"
            << (1700000000 + n) << R"(,"button1":"","clickType1":0,"clickJump1":0,"button2":"","clickType2":0,)"
            << R"("clickJump2":0})";
    }
    out << "],";

    // Mails fill up to the size asked for.
    out << R"("mails":[)";
    // Closes the mails array, the result and the answer, in that order.
    std::string tail = "]}}";
    // Counts bytes, not characters, and includes the tail that is not yet written. It stops after
    // the mail that reaches the target, so a target above the fixed sections is exceeded by no
    // more than that mail. Mail 0 is written whatever the target.
    for (unsigned m = 0; m == 0 || static_cast<std::size_t>(out.tellp()) + tail.size() < targetBytes; ++m) {
        if (m) out << ",";
        out << R"({"id":)" << (700000 + m) << R"(,"type":)" << (m % 3) << R"(,"senderID":)" << (30000 + m % 500)
            << R"(,"senderName":"孙权)" << (m % 500) << R"(","receiverID":10001,"receiverName":"曹操","title":"战书)"
            << m << R"(","text":"主公，我军已至城下，请速速出城一战！来者何人，报上名来。","time":)"
            << (1700000000 + m) << R"(,"isRead":)" << (m % 2) << R"(,"isReceiveAttachment":0,"itemTypeIDs":[)"
            << itemTypes[m % itemTypes.size()] << R"(],"itemAmounts":[)" << (m % 5 + 1) << "]}";
    }
    out << tail;
    return out.str();
}

} // namespace kwtest
