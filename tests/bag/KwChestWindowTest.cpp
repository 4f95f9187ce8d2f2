// The chest window: its counts and key lines, when opening asks first, and its answers.
#include <gtest/gtest.h>

#include <string>

#include "BusRecorder.h"
#include "LabelBMFont.h"
#include "VxButton.h"
#include "ScreenTest.h"
#include "bag/KwChestWindow.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticRecords.h"

namespace {

// Opens the chest window on the real UI manager and checks its counts, its key lines and whether a
// tap sends a request or asks first. The window's children are found by tag: the chest ID for the
// open button, the chest ID times 10 for the count and the key ID times 100 for the key line.
// Server answers are posted by hand as messages. Chest records are shared static data, so tests
// change them through a helper that keeps the first state, which is written back once the windows
// are gone.
class ChestWindowTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
    }
    void TearDown() override
    {
        ui()->removeAllUI();
        // The saved values are copied into the existing records, so pointers to these records stay
        // valid.
        for (auto& saved : _saved) *const_cast<KwChest*>(KwStaticInfo::shared()->chests().at(saved.first)) = saved.second;
        ScreenTest::TearDown();
    }
    // Returns the live record for changing. Just the first call for an ID saves it, because a
    // later call would save values the test has already changed.
    KwChest* chest(unsigned id)
    {
        auto* record = const_cast<KwChest*>(KwStaticInfo::shared()->chests().at(id));
        if (!_saved.count(id)) _saved[id] = *record;
        return record;
    }
    KwChestWindow* open()
    {
        KwChestWindow* w = KwChestWindow::create();
        ui()->pushWindow(w);
        return w;
    }
    // Chest 601001 has its count under tag 6010010. A missing label gives "(none)", so it can't
    // pass for a count of "0".
    static std::string countOf(KwChestWindow* w, unsigned id)
    {
        auto* label = dynamic_cast<engine::LabelBMFont*>(w->getChildByTag(static_cast<int>(id * 10)));
        return label ? label->getString() : "(none)";
    }
    // Asks the window's own rule for the key, so the tests needn't repeat it. The result stays 0
    // if that rule sets no key.
    static unsigned keyOf(unsigned chestID)
    {
        unsigned key = 0, need = 0;
        KwChestWindow::keyOf(KwStaticInfo::shared()->chests().at(chestID), key, need);
        return key;
    }
    // The tag comes from the key and not from the chest; the result is null when the window has no
    // such line.
    static engine::Node* keyLine(KwChestWindow* w, unsigned chestID)
    {
        return w->getChildByTag(static_cast<int>(keyOf(chestID) * 100));
    }
    int sent() const { return requests.count(MESSAGE_LOADING_START); }
    static const char* text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

    kwtest::BusRecorder requests{MESSAGE_LOADING_START};
    std::map<unsigned, KwChest> _saved;
};

TEST_F(ChestWindowTest, WithoutChestsEveryCountIsZeroAndATapStillAsksTheServer)
{
    KwChestWindow* w = open();
    for (unsigned id : KwChestWindow::CHEST_LIST) EXPECT_EQ("0", countOf(w, id)) << id;
    engine::Node* button = nullptr;
    for (engine::Node* child : w->getChildren())
        if (child->getTag() == static_cast<int>(KwChestWindow::CHEST_LIST[0])) button = child;
    ASSERT_NE(nullptr, button);
    w->_onOpenChestClick(button);
    EXPECT_EQ(1, sent());
    // The window remembers the chest as soon as the request goes out, before any answer.
    EXPECT_EQ(KwChestWindow::CHEST_LIST[0], w->getChestAwaitingConfirmation());
    KwMainUI::shared()->cleanAllNotices(); // the request found no server here
    KwMessageManager::shared()->postMessage(MESSAGE_CHEST_NOT_EXISTS, KwMessageObjectFromInt(KwChestWindow::CHEST_LIST[0]));
    EXPECT_EQ(std::vector<std::string>{text(KwChestWindow::NO_CHEST_TEXT)}, hudNotices());
}

TEST_F(ChestWindowTest, TheKeyLineShowsTheKeysHeldOrTheMoneyTakenInstead)
{
    const unsigned id = 601001;
    const unsigned key = keyOf(id);
    ASSERT_NE(0u, key);
    // The line reads as a sentence: the key lacking, then what opening costs instead.
    const struct {
        // Types 1 and 2 name their money in the line, while for type 7 the placeholder "@3" is
        // expected to stay.
        unsigned costType;
        const char* line;
    } cases[] = {{1, "缺少青铜钥匙，开启需花费30银币"}, {2, "缺少青铜钥匙，开启需花费30元宝"}, {7, "缺少青铜钥匙，开启需花费30@3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costType);
        chest(id)->moneyCostType = c.costType;
        chest(id)->moneyCostAmount = 30;
        // Without the key the line has to name the price; the 5 keys further down switch it to the
        // count.
        player()->cardBag.erase(key);
        KwChestWindow* w = open();
        EXPECT_EQ(c.line, firstText(keyLine(w, id)));
        ui()->removeAllUI();
    }
    player()->cardBag[key] = 5;
    KwChestWindow* w = open();
    engine::Node* line = keyLine(w, id);
    ASSERT_NE(nullptr, line);
    std::string count;
    for (engine::Node* child : line->getChildren())
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) count = label->getString();
    EXPECT_EQ("x 5", count);
}

TEST_F(ChestWindowTest, OnlyAHeldChestShortOfKeysAndPaidInTheSecondMoneyAsksFirst)
{
    const unsigned id = 601002;
    const unsigned key = keyOf(id);
    // Each later row changes one condition of the first: no chest held, plenty of keys, or the
    // other money. Any one of them is enough to skip the question.
    const struct {
        unsigned chests, keys, costType;
        bool asks;
    } cases[] = {{1, 0, 2, true}, {0, 0, 2, false}, {1, 99, 2, false}, {1, 0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chests << " " << c.keys << " " << c.costType);
        chest(id)->moneyCostType = c.costType;
        player()->chestBag[id] = c.chests;
        player()->cardBag[key] = c.keys;
        KwChestWindow* w = open();
        requests.clear();
        engine::Node* button = nullptr;
        for (engine::Node* child : w->getChildren())
            if (child->getTag() == static_cast<int>(id)) button = child;
        w->_onOpenChestClick(button);
        if (c.asks) {
            KwDialog* dialog = headDialog();
            ASSERT_NE(nullptr, dialog);
            // The 20 comes from the chest's own record, as this test changes just the type of
            // money.
            EXPECT_EQ("开启白银宝箱需要花费20元宝，确定吗？", firstText(dialog));
            EXPECT_EQ(0, sent());
            dialog->closeDialog(dialog->getSecondButton());
            EXPECT_EQ(0, sent()) << "no";
            w->_onOpenChestClick(button);
            headDialog()->closeDialog(headDialog()->getFirstButton());
        } else {
            EXPECT_EQ(nullptr, headDialog());
        }
        // One request in either case: after a question it is the yes that sent it, as the no
        // before it sent nothing. Without a held chest the request still goes out and the answer
        // is left to the server.
        EXPECT_EQ(1, sent());
        ui()->removeAllUI();
    }
}

TEST_F(ChestWindowTest, ExactlyTheKeysNeededOpenAtOnceAndShowTheirCount)
{
    const unsigned id = 601002;
    const unsigned key = keyOf(id);
    // With three keys needed, 2 is one short and 3 is exactly enough, which pins the comparison at
    // the limit.
    chest(id)->keyItems = {{key, 3}};
    chest(id)->moneyCostType = 2;
    player()->chestBag[id] = 1;
    const struct {
        unsigned keys;
        bool asks;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        player()->cardBag[key] = c.keys;
        KwChestWindow* w = open();
        requests.clear();
        // Short of keys the line names the money taken instead; with enough, the keys held.
        engine::Node* line = keyLine(w, id);
        ASSERT_NE(nullptr, line);
        std::string count;
        for (engine::Node* child : line->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) count = label->getString();
        // The line shows either the count or the price text, never both, so the two checks are
        // opposites.
        EXPECT_EQ(c.asks ? "" : "x 3", count);
        EXPECT_EQ(c.asks, !firstText(line).empty());
        engine::Node* button = nullptr;
        for (engine::Node* child : w->getChildren())
            if (child->getTag() == static_cast<int>(id)) button = child;
        w->_onOpenChestClick(button);
        EXPECT_EQ(c.asks, headDialog() != nullptr);
        EXPECT_EQ(c.asks ? 0 : 1, sent());
        ui()->removeAllUI();
    }
}

TEST_F(ChestWindowTest, AnOpeningRedrawsTheCountsAndReplacesTheKeyLines)
{
    const unsigned id = 601003;
    player()->chestBag[id] = 2;
    KwChestWindow* w = open();
    EXPECT_EQ("2", countOf(w, id));
    // The number of children before the redraw; leftover old key lines would raise it.
    const std::size_t children = w->getChildrenCount();
    player()->chestBag[id] = 1;
    // The 9 keys also change what the key line has to show, so the redraw can't just leave it.
    player()->cardBag[keyOf(id)] = 9;
    KwMessageManager::shared()->postMessage(MESSAGE_UPDATE_CHEST, nullptr);
    EXPECT_EQ("1", countOf(w, id));
    EXPECT_EQ(children, w->getChildrenCount()) << "one node per key line";
    int lines = 0;
    for (engine::Node* child : w->getChildren()) lines += child->getTag() == static_cast<int>(keyOf(id) * 100) ? 1 : 0;
    EXPECT_EQ(1, lines);
}

TEST_F(ChestWindowTest, ALockedChestNamesItsUnlockLevel)
{
    open();
    // Changed after the window was opened: the message carries just the chest ID, so the level has
    // to be read from the record when it arrives.
    chest(601002)->unlockLevel = 33;
    KwMessageManager::shared()->postMessage(MESSAGE_CHEST_IS_LOCKED, KwMessageObjectFromInt(601002));
    std::string expected = text(KwChestWindow::LOCKED_TEXT);
    std::size_t at = expected.find("@1");
    if (at != std::string::npos) expected.replace(at, 2, "33");
    EXPECT_EQ(std::vector<std::string>{expected}, hudNotices());
}

} // namespace
