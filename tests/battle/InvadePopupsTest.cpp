// The invasion popups: the forced invasion paid by an item at once or by gold after a question
// that outlives the popup, its close message; the invasion result's two layouts and its brag
// button.
#include <gtest/gtest.h>

#include "FoeFixture.h"
#include "battle/KwInvadeForcePopup.h"
#include "battle/KwInvadeResultPopup.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "store/KwFlauntPopup.h"

namespace {

class InvadePopups : public kwtest::FightsTest {
protected:
    // The base set-up runs first, since the player and the configuration changed below belong to
    // it.
    void SetUp() override
    {
        FightsTest::SetUp();
        frames({"btn_qiangxingsougua.png", "btn_suanle_nor.png", "btn_yes_02.png", "btn_no_02.png"});
        frames({"main_bg_dialog.png"}, 300, 180);
        setConfig("invade_cost_gold", 30);
        // The invasion is aimed at the player whose city is being visited, so 777 is the victim
        // expected in the requests. The earlier visited player is deleted before its pointer is
        // replaced.
        KwPlayer* visited = KwPlayer::create();
        visited->id = 777;
        delete player()->cityPlayer;
        player()->cityPlayer = visited;
    }
    KwInvadeForcePopup* openForce()
    {
        KwInvadeForcePopup* popup = KwInvadeForcePopup::popup();
        ui()->pushPopupAtFront(popup);
        return popup;
    }
    // Each figure reaches the popup through a hand-made result, which is not deleted here. The
    // report number is not checked on this popup but on the brag popup opened from it.
    KwInvadeResultPopup* openResult(unsigned silver, unsigned exploit, unsigned report)
    {
        KwLootResult* result = new KwLootResult(nullptr);
        result->won = true;
        result->silver = silver;
        result->exploit = exploit;
        result->reportID = report;
        KwInvadeResultPopup* popup = KwInvadeResultPopup::popupWithResult(result);
        ui()->pushPopupAtFront(popup);
        return popup;
    }
};

TEST_F(InvadePopups, OneItemInvadesAtOnceWithoutAQuestion)
{
    // One item is enough to pay, and it must be in the bag before the popup opens because the
    // popup shows the count.
    player()->cardBag[KwInvadeForcePopup::FORCE_ITEM] = 1;
    KwInvadeForcePopup* popup = openForce();
    EXPECT_NE(nullptr, bmLabel(popup, "1"));
    tap(layerShowing(popup, "btn_qiangxingsougua.png"));
    EXPECT_EQ(nullptr, headDialog());
    EXPECT_EQ(nullptr, findPopup<KwInvadeForcePopup>());
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "uesItemToInvade"));
    EXPECT_EQ(777, onlyParams("uesItemToInvade")->objectForKey("victimID")->integer);
}

TEST_F(InvadePopups, WithoutItemsTheGoldQuestionOutlivesThePopupAndStillSends)
{
    // The bag is left without the item, so the popup shows 0 and the tap leads to the gold
    // question.
    KwInvadeForcePopup* popup = openForce();
    EXPECT_NE(nullptr, bmLabel(popup, "0"));
    tap(layerShowing(popup, "btn_qiangxingsougua.png"));
    EXPECT_EQ(nullptr, findPopup<KwInvadeForcePopup>());
    // The 30 is the price configured in the set-up.
    EXPECT_EQ("强制入侵需要花费30元宝，确定吗？", dialogText());
    // Frames pass with the popup closed: only the question keeps it.
    seconds(0.5f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("uesItemToInvade"));
    yes();
    // Paying by gold uses the same request as paying by item; what differs is that it waits for
    // the yes.
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "uesItemToInvade"));
    EXPECT_EQ(777, onlyParams("uesItemToInvade")->objectForKey("victimID")->integer);
}

TEST_F(InvadePopups, TheCloseMessageAndNeverMindCloseTheForcePopup)
{
    openForce();
    KwMessageManager::shared()->postMessage(MESSAGE_INVADE_FORCE_CLOSE, nullptr);
    // No frame passes between the message and this check, so the popup must close while the
    // message is being delivered.
    EXPECT_EQ(nullptr, findPopup<KwInvadeForcePopup>());
    tap(layerShowing(openForce(), "btn_suanle_nor.png"));
    EXPECT_EQ(nullptr, findPopup<KwInvadeForcePopup>());
    ASSERT_TRUE(settle());
    // Covers both ways of closing: neither the message nor the button may start an invasion.
    EXPECT_EQ(0u, server->count("uesItemToInvade"));
}

TEST_F(InvadePopups, TheResultShowsTheExploitOnlyOnceItsSystemIsOpen)
{
    struct Case {
        unsigned level;
        float silverX;
        bool exploit;
    };
    // At level 10 the silver stands alone with its coin at 220. At level 20 the coin moves to 185
    // and the exploit appears too. The amount is placed 10 to the right of the coin, at 230 or
    // 195.
    for (const Case& c : {Case{10, 220, false}, Case{20, 185, true}}) {
        // The layout depends on the level, so it is set before the popup is built.
        player()->level = c.level;
        KwInvadeResultPopup* popup = openResult(800, 6, 44);
        engine::Sprite* coin = sprite(popup, "main_silver_coin.png");
        ASSERT_NE(nullptr, coin) << c.level;
        EXPECT_FLOAT_EQ(c.silverX, coin->getPositionX()) << c.level;
        engine::LabelBMFont* silver = bmLabel(popup, "+800");
        ASSERT_NE(nullptr, silver) << c.level;
        EXPECT_FLOAT_EQ(c.silverX + 10, silver->getPositionX()) << c.level;
        EXPECT_EQ(c.exploit, sprite(popup, "main_icon_zhangong.png") != nullptr) << c.level;
        EXPECT_EQ(c.exploit, bmLabel(popup, "6") != nullptr) << c.level;
        // Closing the popup keeps the next level's popup from being stacked on this one.
        ui()->popPopup();
    }
}

TEST_F(InvadePopups, BraggingReplacesTheResultByTheBragPopupOfItsReport)
{
    KwInvadeResultPopup* popup = openResult(800, 6, 44);
    ASSERT_EQ(1u, ui()->getPopups()->count());
    tap(layerShowing(popup, "YWYW_btn_yaowuyangwei.png"));
    EXPECT_EQ(nullptr, findPopup<KwInvadeResultPopup>());
    KwFlauntPopup* brag = findPopup<KwFlauntPopup>();
    ASSERT_NE(nullptr, brag);
    // 44 is the report number given to the result, so it has travelled through the result popup to
    // the brag popup.
    EXPECT_EQ(44u, brag->getMsgID());
}

} // namespace
