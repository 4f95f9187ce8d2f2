// The resource host, the server list, the account server and the payment host of the sample
// server, and its data agreeing with the game's tables.
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "KwResourceHost.h"
#include "KwServerValues.h"
#include "LogCapture.h"
#include "SampleServerFixture.h"
#include "VxMD5.h"

namespace {

using kwtest::SampleServerTest;
using kwtest::ServerAnswer;

// Reads the file in binary mode, so that its size and bytes can be compared exactly with a served
// body. A file that can't be opened gives an empty string and no error, so a caller that needs the
// file to exist has to look for some content.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using ServerHostsTest = SampleServerTest;

// Takes the server's own list as the guide: each name in resource.lst is fetched, and the bytes
// that come back must match the MD5 and size the list gives for them.
TEST_F(ServerHostsTest, TheResourceHostListsAndServesTheFilesOfItsFolder)
{
    ServerAnswer version = send("GET", "", "/static/resource.ver");
    EXPECT_EQ(version.status, 200);
    // Compares with as much of resource.ver as the body is long, so a body without the file's
    // trailing line break still agrees. An empty body would agree too; the next check excludes it,
    // since atoi gives 0 for it.
    EXPECT_EQ(version.body, fileText(std::string(KW_SERVER_DATA_DIR) + "/resource.ver").substr(0, version.body.size()));
    EXPECT_GT(std::atoi(version.body.c_str()), 0);

    ServerAnswer list = send("GET", "", "/static/resource.lst");
    ASSERT_NE(list.value, nullptr) << list.body;
    // With an empty list the loop below would pass without fetching a file.
    ASSERT_GT(list.value->count(), 0u);
    for (const std::string& name : list.value->allKeys()) {
        const VxData* entry = list.value->objectForKey(name);
        ServerAnswer file = send("GET", "", "/static/" + name);
        ASSERT_EQ(file.status, 200) << name;
        // A list entry is an array: element 0 holds the MD5 text of the file's bytes, element 1
        // their number.
        EXPECT_STREQ(entry->objectAtIndex(0)->asString(),
                     cpMD5(reinterpret_cast<const unsigned char*>(file.body.data()), file.body.size()).c_str());
        EXPECT_EQ(entry->objectAtIndex(1)->integer, static_cast<int>(file.body.size()));
    }
    EXPECT_EQ(send("GET", "", "/static/no/such/file").status, 404);
}

// Restarts the server on a folder made for the test, with a secret one level above it, then tries
// to reach that secret by link and by path. A refused request must give 404 and none of the
// secret's text.
TEST_F(ServerHostsTest, ResourceNamesThatLeaveTheServedFolderAreRefused)
{
    // A link inside the folder that leads out of it.
    std::string served = state.path() + "served";
    ASSERT_EQ(::mkdir(served.c_str(), 0755), 0);
    state.write("secret.txt", "not for clients");
    state.write("served/ok.txt", "fine");
    // The link's own name is plain, so a check of the name alone would let it through; where it
    // leads has to be looked at as well.
    ASSERT_EQ(::symlink((state.path() + "secret.txt").c_str(), (served + "/link.txt").c_str()), 0);
    server.stop();
    KwSampleServerOptions options;
    options.stateDir = state.path() + "state";
    options.resourceDir = served;
    ASSERT_TRUE(server.start(options));

    EXPECT_EQ(send("GET", "", "/static/ok.txt").body, "fine");
    ServerAnswer list = send("GET", "", "/static/resource.lst");
    ASSERT_NE(list.value, nullptr);
    EXPECT_EQ(list.value->allKeys(), std::vector<std::string>{"ok.txt"}) << "a link is not listed";
    kwtest::LogCapture log;
    // The forms tried are the link, a plain "..", the same in percent-encoding (%2e is a dot), a
    // climb that starts from a real file, a double slash that leaves an absolute path as the name,
    // and backslashes as separators.
    for (const char* path : {"/static/link.txt", "/static/../secret.txt", "/static/%2e%2e/secret.txt",
                             "/static/ok.txt/../../secret.txt", "/static//etc/passwd", "/static/a\\..\\secret.txt"}) {
        ServerAnswer answer = send("GET", "", path);
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_EQ(answer.body.find("not for clients"), std::string::npos) << path;
    }
    // A lower bound: at least three of the six refusals must be logged in these words, and the
    // rest may be refused for another reason.
    EXPECT_GE(log.count("leaves the served folder"), 3u);

    // The name check by itself, without a request. Subfolders are allowed; a "." or ".." part, a
    // leading slash, an empty part as in a//b, a backslash and the empty name are not.
    struct NameCase {
        const char* name;
        bool safe;
    } names[] = {{"a.png", true}, {"MetaData/_config.json", true}, {"..", false}, {"a/../b", false},
                 {"./a", false},  {"/a", false},                   {"a//b", false}, {"a\\b", false}, {"", false}};
    for (const NameCase& c : names) EXPECT_EQ(KwResourceHost::isSafeName(c.name), c.safe) << c.name;
}

TEST_F(ServerHostsTest, TheServerListPointsEveryServerAtThisProcessWithOneInMaintenance)
{
    ServerAnswer list = send("GET", "", "/static/servers.json");
    ASSERT_NE(list.value, nullptr) << list.body;
    const VxData* servers = list.value->objectForKey("servers");
    ASSERT_NE(servers, nullptr);
    ASSERT_GE(servers->count(), 2u);
    int maintained = 0;
    for (std::size_t i = 0; i < servers->count(); ++i) {
        const VxData* entry = servers->objectAtIndex(i);
        for (const char* key : {"id", "name", "address", "status", "message"}) {
            ASSERT_NE(entry->objectForKey(key), nullptr) << key;
            EXPECT_TRUE(entry->objectForKey(key)->isString()) << key;
        }
        std::string status = kwTextOf(entry, "status");
        EXPECT_TRUE(std::set<std::string>({"normal", "hot", "new", "maintain"}).count(status)) << status;
        // A server in maintenance must have a message to show; the others may leave theirs empty.
        if (status == "maintain") {
            ++maintained;
            EXPECT_FALSE(kwTextOf(entry, "message").empty());
        }
        std::string address = kwTextOf(entry, "address");
        EXPECT_EQ(address, server.gameAddress(kwTextOf(entry, "id")));
        // The address answers as a game server.
        std::string path = address.substr(server.url("").size());
        // Cutting the base URL off the address leaves the path that call() takes. No lord was made
        // for device x, so the no-player error shows that a game server handled the method. This
        // must hold for the entry in maintenance as well.
        EXPECT_EQ(call("info", "{\"device_hash\":\"x\"}", path).errorCode(), KW_GAME_NO_PLAYER) << address;
    }
    EXPECT_EQ(maintained, 1);
}

// The steps build on each other: the account registered first is later logged in, given a new
// password and looked up again after a restart.
TEST_F(ServerHostsTest, AccountsRegisterLogInChangeTheirPasswordAndCheckTheirToken)
{
    // An empty path posts to /account/ itself, which is where a token is checked.
    auto post = [this](const std::string& path, const std::string& body) { return send("POST", body, "/account/" + path); };
    auto code = [](const ServerAnswer& a) { return a.errorCode(); };

    ServerAnswer registered = post("register?mod=web", "{\"name\":\"liubei\",\"passwd\":\"pw-1\",\"email\":\"a@b\",\"confirm\":\"pw-1\",\"id\":\"u1\"}");
    ASSERT_EQ(code(registered), 0) << registered.body;
    EXPECT_FALSE(kwTextOf(registered.value, "token").empty());
    EXPECT_FALSE(kwTextOf(registered.value, "id").empty());

    // The refusals run while pw-1 is still the password. The refused password changes must leave
    // it in force, which the login after the loop shows.
    struct Case {
        const char* path;
        std::string body;
        int code;
    } refusals[] = {
        {"register?mod=web", "{\"name\":\"liubei\",\"passwd\":\"x\",\"confirm\":\"x\"}", KW_ACCOUNT_NAME_TAKEN},
        {"register?mod=web", "{\"name\":\"guanyu\",\"passwd\":\"x\",\"confirm\":\"y\"}", KW_ACCOUNT_CONFIRM_DIFFERS},
        {"register?mod=web", "{\"name\":\"\",\"passwd\":\"x\",\"confirm\":\"x\"}", KW_ACCOUNT_EMPTY},
        {"login", "{\"name\":\"liubei\",\"passwd\":\"wrong\"}", KW_ACCOUNT_WRONG_PASSWORD},
        {"login", "{\"name\":\"nobody\",\"passwd\":\"pw-1\"}", KW_ACCOUNT_NO_SUCH_ACCOUNT},
        {"login", "not json", KW_ACCOUNT_BAD_REQUEST},
        {"change_passwd", "{\"name\":\"liubei\",\"old\":\"wrong\",\"passwd\":\"n\",\"confirm\":\"n\"}", KW_ACCOUNT_WRONG_PASSWORD},
        {"change_passwd", "{\"name\":\"nobody\",\"old\":\"pw-1\",\"passwd\":\"n\",\"confirm\":\"n\"}", KW_ACCOUNT_NO_SUCH_ACCOUNT},
        {"", "{\"device_hash\":\"u1\",\"token\":\"made-up\"}", KW_ACCOUNT_UNKNOWN_TOKEN},
    };
    for (const Case& c : refusals) EXPECT_EQ(code(post(c.path, c.body)), c.code) << c.path << " " << c.body;

    ServerAnswer login = post("login", "{\"name\":\"liubei\",\"passwd\":\"pw-1\"}");
    ASSERT_EQ(code(login), 0) << login.body;
    std::string token = kwTextOf(login.value, "token");
    EXPECT_EQ(kwTextOf(login.value, "id"), kwTextOf(registered.value, "id"));
    EXPECT_EQ(kwIntOf(post("", "{\"device_hash\":\"u1\",\"token\":\"" + token + "\"}").value, "status"), 1);

    // The token was handed out before this change, so the next check can show that it ends with
    // the old password.
    ServerAnswer changed = post("change_passwd", "{\"name\":\"liubei\",\"old\":\"pw-1\",\"passwd\":\"pw-2\",\"confirm\":\"pw-2\"}");
    ASSERT_EQ(code(changed), 0) << changed.body;
    EXPECT_EQ(code(post("", "{\"device_hash\":\"u1\",\"token\":\"" + token + "\"}")), KW_ACCOUNT_UNKNOWN_TOKEN)
        << "the old password's tokens end";
    EXPECT_EQ(code(post("login", "{\"name\":\"liubei\",\"passwd\":\"pw-1\"}")), KW_ACCOUNT_WRONG_PASSWORD);
    EXPECT_EQ(code(post("login", "{\"name\":\"liubei\",\"passwd\":\"pw-2\"}")), 0);

    ServerAnswer uuid = send("GET", "", "/account/create_uuid");
    EXPECT_EQ(kwTextOf(uuid.value, "uuid").size(), 32u) << uuid.body;

    // The stored accounts hold no password, and survive a restart.
    std::string stored = fileText(state.path() + "state/accounts.json");
    // Finding the name first proves that the file was read. Without this, a missing file would
    // read as empty and the two password checks would pass on nothing.
    EXPECT_NE(stored.find("liubei"), std::string::npos);
    EXPECT_EQ(stored.find("pw-2"), std::string::npos);
    EXPECT_EQ(stored.find("pw-1"), std::string::npos);
    // The login after the restart needs the accounts to be loaded again from the state folder,
    // with the changed password.
    server.stop();
    ASSERT_TRUE(startServer());
    EXPECT_EQ(code(post("login", "{\"name\":\"liubei\",\"passwd\":\"pw-2\"}")), 0);
}

TEST_F(ServerHostsTest, NoPasswordOrTokenReachesTheLog)
{
    // The capture has to be in place before the first request, so that the lines of the
    // registration are covered too.
    kwtest::LogCapture log;
    ServerAnswer registered = send("POST", "{\"name\":\"zhaoyun\",\"passwd\":\"s3cret\",\"confirm\":\"s3cret\"}", "/account/register?mod=web");
    // The wrong password contains s3cret as well, so one search covers both the registered and the
    // refused password.
    send("POST", "{\"name\":\"zhaoyun\",\"passwd\":\"wrong-s3cret\"}", "/account/login");
    std::string token = kwTextOf(registered.value, "token");
    // An empty string is found in any line, so without a token the loop would report each line as
    // a leak.
    ASSERT_FALSE(token.empty());
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

// Follows the lord's gold: 360 after TEST-ORDER-1, unchanged by the refusals, then 660 once
// TEST-ORDER-2 adds 300.
TEST_F(ServerHostsTest, APaymentOfAKnownTestOrderIsCreditedOnceAndAnythingElseRefused)
{
    createLord("d1");
    // The path picks the payment channel and the method is the name called on it; the two can
    // differ, as with qelmora_pay and Zelt.
    auto verify = [this](const std::string& path, const std::string& method, const std::string& order, const std::string& serverId) {
        return call(method, "{\"device_hash\":\"d1\",\"userID\":\"u\",\"orderID\":\"" + order + "\",\"serverID\":\"" + serverId + "\"}",
                    "/pay/" + path);
    };
    ServerAnswer paid = verify("taiGeDa_pay", "taiGeDa_pay", "TEST-ORDER-1", "1");
    ASSERT_NE(paid.value, nullptr) << paid.body;
    // The default of -1 keeps a missing payStatus from passing as 0, which means paid.
    EXPECT_EQ(kwIntOf(paid.value, "payStatus", -1), 0) << paid.body;
    EXPECT_EQ(kwTextOf(paid.value, "trans_id"), "TEST-TRANS-1");
    EXPECT_EQ(kwIntOf(paid.value, "gold"), 360);
    EXPECT_EQ(call("basicInfo", "{\"device_hash\":\"d1\"}").resultInt("gold"), 360);

    // The order of the cases counts. TEST-ORDER-2 is refused for an unknown server and for a
    // server without the lord, then accepted on server 1, so a refusal must not use an order up.
    struct Case {
        const char* path;
        const char* method;
        const char* order;
        const char* serverId;
        int payStatus;
    } cases[] = {
        {"taiGeDa_pay", "taiGeDa_pay", "TEST-ORDER-1", "1", 1}, // paid before
        {"app01_pay", "app01_pay", "NO-SUCH-ORDER", "1", 1},
        {"qelmora_pay", "Zelt", "TEST-ORDER-2", "9", 1}, // no such server
        {"zhonghuadianxin_pay", "Hami", "TEST-ORDER-2", "2", 1}, // no lord there
        {"google_pay", "google_pay", "TEST-ORDER-2", "1", 0},
    };
    for (const Case& c : cases) {
        ServerAnswer answer = verify(c.path, c.method, c.order, c.serverId);
        EXPECT_EQ(kwIntOf(answer.value, "payStatus", -1), c.payStatus) << c.path << " " << answer.body;
    }
    EXPECT_EQ(call("basicInfo", "{\"device_hash\":\"d1\"}").resultInt("gold"), 660);
    // A channel path knows its own method only.
    EXPECT_EQ(call("Zelt", "{\"device_hash\":\"d1\"}", "/pay/app01_pay").errorCode(), KW_RPC_METHOD_NOT_FOUND);
}

// Every type id the server's data hands out exists in the game's tables, so the game can show it.
TEST(SampleServerData, AgreesWithTheGamesTables)
{
    // Reports a file that can't be parsed but still returns null, so the callers assert before
    // they use the value. The caller owns the value and releases it.
    auto load = [](const std::string& path) {
        VxData* value = KwRpcCore::parseJson(fileText(path));
        EXPECT_NE(value, nullptr) << path;
        return value;
    };
    std::set<int> items;
    std::set<int> generals;
    std::set<int> buildings;
    VxData* itemTable = load(std::string(KW_SERVER_TABLES_DIR) + "/_item.json");
    VxData* generalTable = load(std::string(KW_SERVER_TABLES_DIR) + "/_general.json");
    VxData* buildingTable = load(std::string(KW_SERVER_TABLES_DIR) + "/_building.json");
    ASSERT_TRUE(itemTable && generalTable && buildingTable);
    for (std::size_t i = 0; i < itemTable->objectForKey("items")->count(); ++i) items.insert(kwIntOf(itemTable->objectForKey("items")->objectAtIndex(i), "id"));
    for (std::size_t i = 0; i < generalTable->objectForKey("generals")->count(); ++i) generals.insert(kwIntOf(generalTable->objectForKey("generals")->objectAtIndex(i), "id"));
    for (std::size_t i = 0; i < buildingTable->objectForKey("buildings")->count(); ++i) buildings.insert(kwIntOf(buildingTable->objectForKey("buildings")->objectAtIndex(i), "id"));

    VxData* player = load(std::string(KW_SERVER_DATA_DIR) + "/player.json");
    ASSERT_NE(player, nullptr);
    const VxData* slots = player->objectForKey("buildings");
    int open = 0;
    for (std::size_t i = 0; i < slots->count(); ++i) {
        int type = kwIntOf(slots->objectAtIndex(i), "typeID");
        EXPECT_TRUE(type == KwServerTables::EMPTY_FOUNDATION || type == KwServerTables::RUIN || buildings.count(type)) << type;
        // An empty foundation counts as open just like a built slot; ruins are left out.
        if (type != KwServerTables::RUIN) ++open;
    }
    KwServerTables tables;
    ASSERT_TRUE(tables.load(KW_SERVER_TABLES_DIR));
    // A missing setting reads as -1, which no count can equal, so the check fails then too.
    EXPECT_EQ(open, tables.config("building_slot_default", -1));
    for (const std::string& key : player->objectForKey("cards")->allKeys()) EXPECT_TRUE(items.count(std::atoi(key.c_str()))) << key;
    const VxData* camp = player->objectForKey("generalCamp")->objectForKey("generals");
    for (std::size_t i = 0; i < camp->count(); ++i) EXPECT_TRUE(generals.count(kwIntOf(camp->objectAtIndex(i), "typeID")));
    const VxData* mails = player->objectForKey("mails");
    for (std::size_t i = 0; i < mails->count(); ++i) {
        // A mail may come without itemTypeIDs; the loop then runs zero times.
        const VxData* ids = mails->objectAtIndex(i)->objectForKey("itemTypeIDs");
        for (std::size_t k = 0; ids && k < ids->count(); ++k) EXPECT_TRUE(items.count(ids->objectAtIndex(k)->integer));
    }

    VxData* goods = load(std::string(KW_SERVER_DATA_DIR) + "/merchandises.json");
    ASSERT_NE(goods, nullptr);
    for (std::size_t i = 0; i < goods->count(); ++i) {
        const VxData* offer = goods->objectAtIndex(i);
        int id = kwIntOf(offer, "itemID");
        // Tab 1 sells cards (generals), tab 2 items.
        EXPECT_TRUE(kwIntOf(offer, "tab") == 1 ? generals.count(id) > 0 : items.count(id) > 0) << id;
    }
    // Just the parsed roots are released. The lists and entries used above are pointers into them,
    // so this has to stay last.
    for (VxData* v : {itemTable, generalTable, buildingTable, player, goods}) v->release();
}

} // namespace
