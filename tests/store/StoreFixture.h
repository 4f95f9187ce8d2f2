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

class StoreTest : public LogicTest {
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

    template <typename T>
    T* findPopup() const
    {
        for (const engine::Array* list : {KwUIManager::shared()->getPopups(), KwUIManager::shared()->getWaitingPopups()})
            for (engine::Object* object : *list)
                if (T* popup = dynamic_cast<T*>(object)) return popup;
        return nullptr;
    }
    template <typename T>
    T* findWindow() const
    {
        for (engine::Object* object : *KwUIManager::shared()->getWindows())
            if (T* window = dynamic_cast<T*>(object)) return window;
        return nullptr;
    }

    // Every node under root (root included) of class T that the test accepts.
    template <typename T>
    static std::vector<T*> all(engine::Node* root, const std::function<bool(T*)>& accept = nullptr)
    {
        std::vector<T*> found;
        if (!root) return found;
        if (T* node = dynamic_cast<T*>(root))
            if (!accept || accept(node)) found.push_back(node);
        for (engine::Node* child : root->getChildren()) {
            std::vector<T*> more = all<T>(child, accept);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
    static std::vector<engine::Sprite*> sprites(engine::Node* root, const std::string& frameName)
    {
        return all<engine::Sprite>(root, [&](engine::Sprite* s) { return s->getFrameName() == frameName; });
    }
    static engine::Sprite* sprite(engine::Node* root, const std::string& frameName)
    {
        std::vector<engine::Sprite*> found = sprites(root, frameName);
        return found.empty() ? nullptr : found.front();
    }
    static std::vector<std::string> texts(engine::Node* root)
    {
        std::vector<std::string> found;
        for (engine::LabelBMFont* label : all<engine::LabelBMFont>(root)) found.push_back(label->getString());
        for (engine::LabelTTF* label : all<engine::LabelTTF>(root)) found.push_back(label->getString());
        return found;
    }
    static engine::LabelBMFont* bmLabel(engine::Node* root, const std::string& text)
    {
        std::vector<engine::LabelBMFont*> found =
            all<engine::LabelBMFont>(root, [&](engine::LabelBMFont* l) { return l->getString() == text; });
        return found.empty() ? nullptr : found.front();
    }
    static engine::LabelTTF* ttfLabel(engine::Node* root, const std::string& text)
    {
        std::vector<engine::LabelTTF*> found =
            all<engine::LabelTTF>(root, [&](engine::LabelTTF* l) { return l->getString() == text; });
        return found.empty() ? nullptr : found.front();
    }
    // Whether any text under root contains the piece.
    static bool showsText(engine::Node* root, const std::string& piece)
    {
        for (const std::string& text : texts(root))
            if (text.find(piece) != std::string::npos) return true;
        return false;
    }

    // Taps the middle of the node's box where it is drawn.
    void tap(engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        finger.tap(node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }

    TouchInjector finger;
};

} // namespace kwtest
