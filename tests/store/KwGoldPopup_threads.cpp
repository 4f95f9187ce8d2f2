// The gold purchase popup and the recharge progress layer: the packages and what a tap sends,
// the first-recharge dressing, and the modal layer through the stages of a recharge.
#include <gtest/gtest.h>

#include <cctype>

#include "ScreenRecorder.h"
#include "StoreFixture.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "shell/KwDialog.h"
#include "shell/KwWindow.h"
#include "store/KwGoldPopup.h"
#include "store/KwRechargeLoadingLayer.h"
#include "store/KwRechargeSelectPopup.h"

namespace {

// Taps packages and channels in the store popups and checks what reaches the scripted server and
// the platform side. A test queues the server's answer first, taps, waits for the request to be
// answered, then reads the recorded request parameters and Java arguments. Recharge progress is
// played by posting messages to the shared message manager, which the popup and the progress layer
// react to. The layer is looked up among the children of the shared main UI, so the tests see it
// appear and go without holding it.
class GoldPopup : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The pictures get known sizes before any popup is built, because later numbers rest on
        // them: the 140 wide stage picture, for example, gives the 70 in the dots' position.
        for (const KwGoldPopup::Package& p : KwGoldPopup::PACKAGES) frame(p.picture, 100, 100);
        frame("CZ_tijiao01.png", 120, 20);
        frame("CZ_tijiao02.png", 140, 20);
        frame("YBDH_icon_song660yuanbao.png", 100, 100);
    }
    VxTouchableSpriteSimple* package(KwGoldPopup* popup, int index)
    {
        // Packages are found by tag, which equals the index in PACKAGES. A missing child or one of
        // another type gives null.
        return dynamic_cast<VxTouchableSpriteSimple*>(popup->getListNode()->getChildByTag(index));
    }
    // Whether the text holds the number standing alone (no digit right before or after it).
    static bool mentionsNumber(const std::string& text, unsigned number)
    {
        const std::string digits = std::to_string(number);
        for (std::size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
            // The cast matters because the texts hold UTF-8 Chinese: where char is signed those
            // bytes are negative, and isdigit is undefined for negative values other than EOF.
            const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
            const std::size_t end = at + digits.size();
            const bool after = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
            if (!before && !after) return true;
        }
        return false;
    }
    // Gives the first progress layer under the main UI, or null when none is up, so the same call
    // checks both that it appeared and that it left.
    KwRechargeLoadingLayer* layer() const
    {
        for (engine::Node* child : KwMainUI::shared()->getChildren())
            if (auto* l = dynamic_cast<KwRechargeLoadingLayer*>(child)) return l;
        return nullptr;
    }
};

TEST_F(GoldPopup, APackageSendsItsOrderWithTheOpenersTextAndTheBuildsChannel)
{
    // Queued before the tap, so the serial S-1 is ready when the order request goes out; the same
    // serial must turn up in the purchase below.
    server->queueResult("getCooOrderSerial", R"({"cooOrderSerial": "S-1"})");
    KwGoldPopup* popup = KwGoldPopup::createWithType(0, "商店里主动充值");
    ui()->pushPopupAtFront(popup);
    tap(package(popup, 5));
    ASSERT_TRUE(answered("getCooOrderSerial", 1));
    ASSERT_EQ(1u, server->calls("getCooOrderSerial").size());
    const std::string params = server->calls("getCooOrderSerial")[0].params;
    EXPECT_NE(std::string::npos, params.find("\"goldID\":\"24888元宝\""));
    EXPECT_NE(std::string::npos, params.find("\"goldPrice\":2000"));
    EXPECT_NE(std::string::npos, params.find("\"rechargeWay\":\"JT\""));
    // The analytics event carries the opener's text as its label.
    bool labelled = false;
    // Both texts have to stand in the same argument. An event without the label and a label in
    // some other event would not add up to a pass.
    for (const std::string& a : java->arguments("MobClickLog"))
        labelled = labelled || (a.find("event_recharge") != std::string::npos && a.find("商店里主动充值") != std::string::npos);
    EXPECT_TRUE(labelled);
    // The order goes to the platform with the package's fields.
    std::vector<std::string> purchase = java->arguments("PurchaseGoods");
    ASSERT_EQ(1u, purchase.size());
    EXPECT_NE(std::string::npos, purchase[0].find("24888元宝"));
    EXPECT_NE(std::string::npos, purchase[0].find("S-1"));
    EXPECT_NE(std::string::npos, purchase[0].find("2000"));
    EXPECT_NE(std::string::npos, purchase[0].find("JT"));
    // The popup stays open.
    EXPECT_EQ(popup, findPopup<KwGoldPopup>());
}

TEST_F(GoldPopup, EveryPackageSendsItsOwnIdAndPriceToTheServerAndThePlatform)
{
    // Written out here instead of being read from PACKAGES, so a wrong id or price in that table
    // fails the test.
    const struct {
        int tag;
        const char* goldID;
        unsigned price;
    } packages[] = {{0, "60元宝", 6},     {1, "320元宝", 30},   {2, "660元宝", 60},
                    {3, "2300元宝", 200}, {4, "7200元宝", 600}, {5, "24888元宝", 2000}};
    KwGoldPopup* popup = KwGoldPopup::createWithType(0, "商店里主动充值");
    ui()->pushPopupAtFront(popup);
    // Counts orders over the whole loop, as the server and Java records keep growing; the newest
    // entry is therefore read with back().
    std::size_t n = 0;
    for (const auto& p : packages) {
        SCOPED_TRACE(p.goldID);
        // A serial of its own for each package shows that the purchase carries the answer to this
        // order and not that of an earlier one.
        const std::string serial = "S-" + std::to_string(p.tag);
        server->queueResult("getCooOrderSerial", "{\"cooOrderSerial\": \"" + serial + "\"}");
        tap(package(popup, p.tag));
        ASSERT_TRUE(answered("getCooOrderSerial", ++n));
        const std::string params = server->calls("getCooOrderSerial").back().params;
        EXPECT_NE(std::string::npos, params.find("\"goldID\":\"" + std::string(p.goldID) + "\"")) << params;
        // The closing comma ends the number. Without it the search for a price of 6 would also be
        // satisfied by "goldPrice":60.
        EXPECT_NE(std::string::npos, params.find("\"goldPrice\":" + std::to_string(p.price) + ",")) << params;
        const std::vector<std::string> purchase = java->arguments("PurchaseGoods");
        ASSERT_EQ(n, purchase.size());
        EXPECT_NE(std::string::npos, purchase.back().find(p.goldID)) << purchase.back();
        EXPECT_NE(std::string::npos, purchase.back().find(serial)) << purchase.back();
        // The price reaches the platform's store as it was sent, not as part of another number.
        EXPECT_TRUE(mentionsNumber(purchase.back(), p.price)) << purchase.back();
        // The platform answers: the progress layer goes and the next package can be tapped.
        KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_FAIL, nullptr);
        step.frames(1);
    }
}

TEST_F(GoldPopup, TheFirstRechargeDressingGoesOnceTheSnapshotCountsARecharge)
{
    // Has to be zero before the popup is created, since the title bar and badges are expected
    // right after creation.
    player()->rechargeCnt = 0;
    KwGoldPopup* popup = KwGoldPopup::createWithType(1, "其他各种元宝不足的提示");
    ui()->pushPopupAtFront(popup);
    ASSERT_NE(nullptr, popup->getTitleBar());
    EXPECT_EQ(popup, popup->getTitleBar()->getParent());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const char* badge = KwGoldPopup::PACKAGES[i].firstRechargeBadge;
        // Packages 0 and 1 have no badge, 2 to 5 have one.
        EXPECT_EQ(i >= 2, badge != nullptr);
        if (badge) {
            engine::Sprite* s = sprite(popup->getListNode(), badge);
            ASSERT_NE(nullptr, s);
            EXPECT_FLOAT_EQ(package(popup, i)->getPositionY() + 5, s->getPositionY());
        }
    }
    EXPECT_FLOAT_EQ(0, popup->getListNode()->getPositionY());
    EXPECT_FLOAT_EQ(180, package(popup, 0)->getPositionY());
    // Package 3 already stands in a lower row, 122 points under package 0.
    EXPECT_FLOAT_EQ(58, package(popup, 3)->getPositionY());

    player()->rechargeCnt = 1;
    player()->gold = 4321;
    // The changed fields are announced by this message. No frame is stepped before the checks, so
    // the popup has to redress itself while the message is being posted.
    KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, nullptr);
    EXPECT_EQ(nullptr, popup->getTitleBar());
    EXPECT_EQ(nullptr, sprite(popup, "YBDH_bar_biaoti_nor.png"));
    EXPECT_EQ(nullptr, sprite(popup->getListNode(), "YBDH_icon_song660yuanbao.png"));
    // With the title bar gone the list moves up by 30 points, from 0.
    EXPECT_FLOAT_EQ(30, popup->getListNode()->getPositionY());
    EXPECT_NE(nullptr, ttfLabel(popup->getBarNode(), "4321"));
    // Six children means the packages alone: the four badges, which were children of the same
    // node, are gone.
    EXPECT_EQ(6u, popup->getListNode()->getChildrenCount());
}

TEST_F(GoldPopup, TheLayerShowsOneStageAtATimeAndLeavesOnSuccessOrFailure)
{
    // Both endings run through the same stages. The second round also shows that a new layer can
    // come up after the first one has left.
    for (int end : {MESSAGE_RECHARGE_SUCCESS, MESSAGE_RECHARGE_FAIL}) {
        SCOPED_TRACE(end);
        KwMainUI::shared()->showRechargeLoadingLayer();
        KwRechargeLoadingLayer* up = layer();
        ASSERT_NE(nullptr, up);
        KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_FETCH_ORDER, nullptr);
        KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_MAKE_PAYMENT, nullptr);
        // The second stage message must replace the first picture, not add to it, while the three
        // dots are there once and not once per stage.
        EXPECT_EQ(0u, sprites(up, "CZ_tijiao01.png").size());
        EXPECT_EQ(1u, sprites(up, "CZ_tijiao02.png").size());
        EXPECT_EQ(3u, sprites(up, "CZ_tijiao04.png").size());
        engine::Node* dots = up->getDots();
        // 15 points right of the picture's right edge, 3 below its centre.
        EXPECT_FLOAT_EQ(up->getStagePicture()->getPositionX() + 70 + 15, dots->getPositionX());
        EXPECT_FLOAT_EQ(157, dots->getPositionY());
        KwMessageManager::shared()->postMessage(end, nullptr);
        // The layer leaves during the post itself. The test keeps no reference to it, so up is not
        // used from here on.
        EXPECT_EQ(nullptr, layer());
    }
}

TEST_F(GoldPopup, TheDotsLightOneAfterAnotherAndFadeTogetherEveryCycle)
{
    KwMainUI::shared()->showRechargeLoadingLayer();
    KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_FETCH_ORDER, nullptr);
    std::vector<engine::Sprite*> dots = sprites(layer(), "CZ_tijiao04.png");
    ASSERT_EQ(3u, dots.size());
    // Reads the live sprites at each call, so one lambda serves every sample. The vector's order
    // is the order in which the dots light.
    auto opacities = [&] {
        std::vector<int> out;
        for (engine::Sprite* d : dots) out.push_back(d->getOpacity());
        return out;
    };
    EXPECT_EQ((std::vector<int>{0, 0, 0}), opacities());
    // The steps add up: the samples fall at 0.2, 0.6, 1.1, 2.3 and 2.75 seconds after the stage
    // began.
    step.seconds(0.2f);
    EXPECT_EQ(255, opacities()[0]);
    EXPECT_EQ(0, opacities()[1]);
    step.seconds(0.4f); // 0.6 s
    EXPECT_EQ(255, opacities()[1]);
    EXPECT_EQ(0, opacities()[2]);
    step.seconds(0.5f); // 1.1 s
    EXPECT_EQ((std::vector<int>{255, 255, 255}), opacities());
    step.seconds(1.2f); // 2.3 s: all faded out
    EXPECT_EQ((std::vector<int>{0, 0, 0}), opacities());
    step.seconds(0.45f); // 2.75 s: the next cycle lit the first dot again
    // If the animation ran once and stopped, the first dot would still be at 0 here.
    EXPECT_EQ(255, opacities()[0]);
    EXPECT_EQ(0, opacities()[1]);
}

TEST_F(GoldPopup, WhileTheLayerIsUpNoTouchReachesAWindowPopupOrDialog)
{
    frame("btn_yes_02.png", 480, 320);
    frame("main_bg_dialog.png", 300, 180);
    int taps = 0;
    struct Counter : engine::Object {
        int* taps;
        void hit(engine::Object*) { ++*taps; }
    };
    Counter* counter = new Counter();
    // Points at the local variable, so the count can be read here however the dialog treats its
    // target.
    counter->taps = &taps;
    counter->autorelease();
    KwDialog* dialog = KwDialog::dialogWithText("?", "btn_yes_02.png", counter, KW_MENU_SELECTOR(Counter::hit), nullptr,
                                                nullptr, nullptr);
    ui()->pushDialog(dialog);
    // Comes up after the dialog, so the dialog is already waiting for touches when the layer has
    // to keep them away.
    KwMainUI::shared()->showRechargeLoadingLayer();
    finger.tap(engine::Point(240, 130));
    EXPECT_EQ(0, taps);
    EXPECT_EQ(1u, ui()->getDialogs()->count());
    KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_FAIL, nullptr);
    // The same point again, now without the layer. This tap proves that the point does lie on the
    // button; otherwise the zero above could simply be a miss.
    finger.tap(engine::Point(240, 130));
    EXPECT_EQ(1, taps);
}

TEST_F(GoldPopup, EachChannelStartsTheSameRechargeWithItsCode)
{
    frame("CZ_btn_caifutong.png", 60, 40);
    frame("CZ_btn_zhifubao.png", 60, 40);
    frame("CZ_btn_shenzhoufu.png", 60, 40);
    KwRechargeSelectPopup* popup = KwRechargeSelectPopup::popupWithRechargeGold("660元宝", 60, "从公告主动充值");
    ui()->pushPopupAtFront(popup);
    const char* frames[] = {"CZ_btn_caifutong.png", "CZ_btn_zhifubao.png", "CZ_btn_shenzhoufu.png"};
    const char* codes[] = {"tb_caifutong", "tb_zhifubao", "tb_shenzhoufu"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(codes[i]);
        // The order is refused each time, so no purchase follows, and the same popup stays open
        // for the next channel's tap.
        server->queueError("getCooOrderSerial", -1);
        // The sprite found is just the button's picture; its parent is what takes the tap.
        tap(sprite(popup, frames[i])->getParent());
        ASSERT_TRUE(answered("getCooOrderSerial", i + 1));
        // answered() takes a count and calls() an index, hence i + 1 above and i here.
        const std::string params = server->calls("getCooOrderSerial")[i].params;
        EXPECT_NE(std::string::npos, params.find(std::string("\"rechargeWay\":\"") + codes[i] + "\""));
        EXPECT_NE(std::string::npos, params.find("\"goldID\":\"660元宝\""));
        EXPECT_NE(std::string::npos, params.find("\"goldPrice\":60"));
    }
    EXPECT_EQ(popup, findPopup<KwRechargeSelectPopup>());
    popup->closePopup();
    EXPECT_EQ(nullptr, findPopup<KwRechargeSelectPopup>());
}

} // namespace
