// What the store's screen tests share: the logic against the scripted game server on
// loopback, the HUD on the running scene, a fresh UI manager, picture frames with a size for
// the buttons the tests tap, and small finders over the node tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "LogicFixture.h"
#include "NodeSearch.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "TouchInjector.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"
#include "store/KwShop.h"

namespace kwtest {

class StoreTest : public LogicTest, public NodeSearch {
protected:
    StoreTest() : LogicTest({"existing_lord", "polls", "session", "lists"}) {}

    void SetUp() override
    {
        LogicTest::SetUp();
        KwShop::shared()->init();
        KwUIManager::shared();
        logic->setServerAddr(server->address().c_str());
        logic->setInGame(true);
        player()->deviceHash = userID;
        player()->nickname = "曹操";
        player()->level = 20;
        showHud();
    }
    void TearDown() override
    {
        KwUIManager::purge();
        // The HUD goes before the logic: it hands the marquee's line back to the logic.
        KwMainUI::destroyShared();
        KwShop::shared()->init();
        LogicTest::TearDown();
    }

public:
    KwPlayer* player() { return KwPlayer::shared(); }
    KwUIManager* ui() { return KwUIManager::shared(); }

    // A sprite frame of the given size under the name, for widgets the tests tap.
    static void frame(const char* name, float width, float height)
    {
        engine::SpriteFrameCache::shared()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(engine::Texture2D::createEmpty(name), engine::Rect(0, 0, width, height)),
            name);
    }

    // Puts an offer into the shop (the shop takes it over).
    static KwMerchandise* offer(unsigned id, unsigned itemID, int currency, double price, double discount = 0,
                                unsigned amount = 1, int tag = 0, int tab = 2, unsigned orderID = 0, bool hot = false)
    {
        KwMerchandise* m = new KwMerchandise();
        m->id = id;
        m->itemID = itemID;
        m->itemAmount = amount;
        m->orderID = orderID;
        m->tag = tag;
        m->tab = tab;
        m->currency = currency;
        m->price = price;
        m->discountPrice = discount;
        m->hotTab = hot;
        m->name = "货" + std::to_string(id);
        m->desc = "说明";
        KwShop::shared()->putMerchandise(m);
        KwShop::shared()->setLoaded(true);
        return m;
    }

    // Taps the middle of the node's box where it is drawn.
    void tap(engine::Node* node)
    {
        if (!node) {
            ADD_FAILURE() << "nothing to tap: the node looked for is missing";
            return;
        }
        const engine::Size& size = node->getContentSize();
        finger.tap(node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }

    TouchInjector finger;
};

} // namespace kwtest
