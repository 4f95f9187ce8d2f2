// The server list: reading "servers.json", the default server, the plates of the list and the
// server popup's layout and choice.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BusRecorder.h"
#include "EngineFixture.h"
#include "LabelTTF.h"
#include "ScriptedJavaSide.h"
#include "Sprite.h"
#include "UserDefault.h"
#include "VxPlatform.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "shell/KwSelectServerPopup.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Reads the whole file as it is. A file that cannot be opened gives an empty string, so a wrong
// path shows up as a list of the wrong size.
std::string fixtureText(const std::string& name)
{
    std::ifstream in(kwtest::fixturesDir() + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerListTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The server manager is shared by all tests, so it is emptied both here and in TearDown.
        KwServerManager::shared()->clearServers();
        // A fresh writable directory: nothing stored yet.
        engine::UserDefault::shared()->reload();
    }
    void TearDown() override
    {
        KwServerManager::shared()->clearServers();
        EngineTest::TearDown();
    }
    KwServerManager* servers() { return KwServerManager::shared(); }
    // Adds servers with ids from "1" to n, so index 2 holds id "3". Each item is handed to the
    // manager, and the test neither keeps nor frees it.
    void addServers(int n)
    {
        for (int i = 0; i < n; ++i) {
            KwServerItem* item = new KwServerItem();
            item->id = std::to_string(i + 1);
            item->name = "server " + item->id;
            item->address = "http://127.0.0.1:1/s" + item->id;
            servers()->addServer(item);
        }
    }
};

} // namespace

TEST_F(ServerListTest, ReadsEveryUsableServerInFileOrderWithItsStatusNumber)
{
    // The return value is the number of servers kept, not the number of elements in the file.
    ASSERT_EQ(7u, servers()->parseServerList(fixtureText("startup/servers.json").c_str()));
    struct Expected {
        const char* id;
        int status;
    };
    // The element that is no object and the one without id are skipped; the ftp address is
    // listed in maintenance; "closed" and a status that is no text read as normal.
    const Expected expected[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"5", 0}, {"7", 3}, {"8", 0}};
    const std::vector<KwServerItem*>& list = servers()->getServerList();
    ASSERT_EQ(7u, list.size());
    // Compares by position, so a kept server in the wrong place fails as well as a missing one.
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(expected[i].id, list[i]->id) << i;
        EXPECT_EQ(expected[i].status, list[i]->status) << list[i]->id;
    }
    EXPECT_EQ("三服 官渡", list[2]->name);
    EXPECT_EQ("https://127.0.0.1:1/s3", list[2]->address);
    // Parsing leaves the "###" in the message as it is; it is altered later, when the popup builds
    // its message box.
    EXPECT_EQ("四服正在维护###请稍后", list[3]->message);
}

TEST_F(ServerListTest, TextsThatAreNoListGiveAnEmptyList)
{
    const char* bodies[] = {"", "not json", "{}", R"({"servers":{}})", R"({"servers":"1"})", R"({"servers":[]})",
                            R"({"servers":[1,null,[]]})", "[]"};
    for (const char* body : bodies) {
        // Each body starts from two listed servers with one selected. An empty list and a null
        // selection afterwards therefore come from the parse, which must not leave a pointer to a
        // server that is gone.
        addServers(2);
        servers()->selectServer(servers()->getServerList()[0]);
        EXPECT_EQ(0u, servers()->parseServerList(body)) << body;
        EXPECT_TRUE(servers()->getServerList().empty()) << body;
        EXPECT_EQ(nullptr, servers()->getSelectedServer()) << body;
        EXPECT_EQ(nullptr, servers()->getDefaultSelectedServer()) << body;
    }
}

// A stored id counts only while a server with that id is listed: with servers 1 to 3, a stored "3"
// gives server 3 and a stored "9" falls back to server 1.
TEST_F(ServerListTest, DefaultIsTheStoredServerWhileListedElseTheFirst)
{
    addServers(3);
    struct Case {
        const char* stored; // null: nothing stored
        const char* expected;
    };
    // Nothing stored comes first.
    const Case cases[] = {{nullptr, "1"}, {"2", "2"}, {"3", "3"}, {"9", "1"}, {"", "1"}};
    for (const Case& c : cases) {
        // The stored value lasts from one row to the next, which is why the row without one has to
        // be first.
        if (c.stored) engine::UserDefault::shared()->setStringForKey("LAST_SELECTED_SERVER", c.stored);
        ASSERT_NE(nullptr, servers()->getDefaultSelectedServer());
        EXPECT_EQ(c.expected, servers()->getDefaultSelectedServer()->id) << (c.stored ? c.stored : "none");
    }
    // The platform login names the default server.
    EXPECT_EQ("1", VxPlatform::serverId());
}

TEST_F(ServerListTest, SavingStoresTheChosenServerOnly)
{
    addServers(3);
    engine::UserDefault::shared()->setStringForKey("LAST_SELECTED_SERVER", "2");
    servers()->saveLastSelectedServer(); // nothing chosen: unchanged
    EXPECT_EQ("2", engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
    // Index 2 is the server with id "3", which differs from the stored "2", so the save is
    // visible.
    servers()->selectServer(servers()->getServerList()[2]);
    servers()->saveLastSelectedServer();
    EXPECT_EQ("3", engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
}

// Statuses 0 to 3 each have a flag picture. Values outside that range, tried with 4 and -1, give
// no flag and must not fail.
TEST_F(ServerListTest, PlatesShowTheNameAndTheFlagOfTheStatus)
{
    struct Case {
        int status;
        const char* flag; // null: no flag
    };
    const Case cases[] = {{0, "FWQ_icon_chang.png"}, {1, "FWQ_icon_bao.png"}, {2, "FWQ_icon_xin.png"},
                          {3, "FWQ_icon_ting.png"}, {4, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        KwServerItem item;
        item.name = "一服";
        item.status = c.status;
        engine::Sprite* flag = KwUIFactory::makeServerStatusFlag(&item);
        EXPECT_EQ(c.flag != nullptr, flag != nullptr) << c.status;
        // EXPECT does not stop the test, so the pointer is checked again before it is used.
        if (c.flag && flag) {
            EXPECT_EQ(c.flag, flag->getFrameName());
        }
        engine::Sprite* plate = KwUIFactory::makeServerItem(&item);
        EXPECT_EQ("FWQ_btn_name.png", plate->getFrameName());
        // The name is child 0 and the flag, when there is one, child 1. The count is checked with
        // ASSERT because the lines below index into the children.
        ASSERT_EQ(c.flag ? 2u : 1u, plate->getChildrenCount()) << c.status;
        engine::LabelTTF* name = dynamic_cast<engine::LabelTTF*>(plate->getChildren()[0]);
        ASSERT_NE(nullptr, name);
        EXPECT_EQ("一服", name->getString());
        EXPECT_EQ(engine::Point(65, 20), name->getPosition());
        if (c.flag) {
            EXPECT_EQ(engine::Point(15, 28), plate->getChildren()[1]->getPosition());
        }
    }
}

TEST_F(ServerListTest, PopupListsFiveServersInTwoColumnsFromTheTop)
{
    addServers(5);
    KwSelectServerPopup* popup = KwSelectServerPopup::popup();
    ASSERT_NE(nullptr, popup);
    VxScrollLayer* scroll = popup->getScrollLayer();
    ASSERT_NE(nullptr, scroll);
    // Five servers in two columns need three rows, and at 50 a row that makes the height of 150.
    EXPECT_EQ(engine::Size(360, 150), scroll->_internalNode->getContentSize());
    // y grows upwards, so the first row has the largest value. Server i sits at x 80 or 280 and at
    // y 130 - 50 * (i / 2): for i = 4 that is 80 and 30.
    const engine::Point rows[] = {{80, 130}, {280, 130}, {80, 80}, {280, 80}, {80, 30}};
    ASSERT_EQ(5u, scroll->_internalNode->getChildrenCount());
    for (int i = 0; i < 5; ++i) {
        engine::Node* row = scroll->_internalNode->getChildren()[i];
        EXPECT_EQ(rows[i], row->getPosition()) << i;
        // Each row carries a pointer to its server, which ties a chosen row to its item, so the
        // items must outlive the popup's rows.
        EXPECT_EQ(servers()->getServerList()[i], row->getUserData()) << i;
    }
}

TEST_F(ServerListTest, ChoosingAServerSelectsItRedrawsAndCloses)
{
    kwtest::ScriptedJavaSide java;
    kwtest::BusRecorder bus;
    addServers(3);
    servers()->getServerList()[1]->status = SERVER_STATUS_MAINTAIN;
    servers()->getServerList()[1]->name = "二服";
    servers()->getServerList()[1]->message = "维护###中";
    // A plain parent is enough to see whether the popup closes, since closing takes it off its
    // parent.
    engine::Node* parent = engine::Node::create();
    KwSelectServerPopup* popup = KwSelectServerPopup::popup();
    parent->addChild(popup);
    engine::Node* maintained = popup->getScrollLayer()->_internalNode->getChildren()[1];
    // Calls the handler directly with the row, in place of a touch.
    popup->_onSelectServer(maintained);
    // A server in maintenance answers with its message; a "###" inside cannot shift the fields.
    EXPECT_EQ(std::vector<std::string>{"二服###维护##中"}, java.arguments("VxMessageBox"));
    // Refusing a server in maintenance changes nothing: no selection, no message on the bus, and
    // the popup stays open.
    EXPECT_EQ(nullptr, servers()->getSelectedServer());
    EXPECT_TRUE(bus.ids().empty());
    EXPECT_EQ(parent, popup->getParent());

    // Closing removes the popup from its parent, which may hold the last reference. This one keeps
    // it readable for the getParent check and is released at the end.
    popup->retain();
    popup->_onSelectServer(popup->getScrollLayer()->_internalNode->getChildren()[2]);
    EXPECT_EQ(servers()->getServerList()[2], servers()->getSelectedServer());
    // Exactly one message is expected, so a list redrawn twice for one choice would fail.
    EXPECT_EQ(std::vector<int>{MESSAGE_UPDATE_SERVER_LIST}, bus.ids());
    EXPECT_EQ(nullptr, popup->getParent());
    popup->release();
}
