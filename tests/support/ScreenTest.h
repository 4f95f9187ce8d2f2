// What the tests of the city and of every screen share: a running scene, a fresh UI manager,
// local player, logic and HUD for each test, the HUD on the scene as the city holds it, and
// small helpers to find the screens that were opened and to tap a node where it is drawn.
#pragma once

#include <functional>
#include <functional>
#include <string>
#include <vector>
#include <vector>

#include "EngineFixture.h"
#include "NodeSearch.h"
#include "TouchInjector.h"
#include "LabelTTF.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "VxSound.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwDialog.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"
#include "shell/KwWindow.h"

namespace kwtest {

class ScreenTest : public EngineTest, public NodeSearch {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::AudioEngine::shared()->reset();
        VxSound::purge();
        KwMainUI::destroyShared();
        KwUIManager::purge();
        KwPlayer::destroyShared();
        KwUIManager::shared();
        scene = runScene();
        KwLogic::shared()->setInGame(true);
        player()->nickname = "曹操";
        player()->level = 10;
    }
    void TearDown() override
    {
        for (auto& entry : _savedConfigs) _configs()[entry.first] = entry.second;
        _savedConfigs.clear();
        for (unsigned id : _addedItems) {
            delete _items()[id];
            _items().erase(id);
        }
        _addedItems.clear();
        KwTutorialManager::shared()->invokeTutorial(0u);
        KwMainUI::destroyShared();
        KwUIManager::purge();
        KwLogic::destroyShared();
        KwPlayer::destroyShared();
        engine::AudioEngine::shared()->reset();
        EngineTest::TearDown();
    }

public:
    KwPlayer* player() { return KwPlayer::shared(); }
    KwUIManager* ui() { return KwUIManager::shared(); }
    // The HUD on the scene, as a city holds it (its observers are registered).
    KwMainUI* hud()
    {
        KwMainUI* hud = KwMainUI::shared();
        if (!hud->getParent()) scene->addChild(hud, 1024);
        return hud;
    }

    // A configuration number for this test only.
    void setConfig(const std::string& name, unsigned value)
    {
        if (!_savedConfigs.count(name)) _savedConfigs[name] = KwStaticInfo::shared()->getConfig(name);
        _configs()[name] = value;
    }

    // A sprite frame of the given size under the name, so that what shows it has that size.
    static void addFrame(const char* name, float width, float height)
    {
        engine::Texture2D* texture = engine::Texture2D::createEmpty(name);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0, 0, width, height), false, engine::Point(), engine::Size(width, height));
        engine::SpriteFrameCache::shared()->addSpriteFrame(frame, name);
    }

    // An item record of the given item type for this test only (an id the table lacks).
    KwItem* addItem(unsigned id, unsigned itemType)
    {
        KwItem* item = new KwItem();
        item->id = id;
        item->itemType = itemType;
        _items()[id] = item;
        _addedItems.push_back(id);
        return item;
    }

    void postOnBus(int id, void* object = nullptr) { KwMessageManager::shared()->postMessage(id, object); }
    // The texts of the HUD's advisor notices now shown.
    std::vector<std::string> notices()
    {
        std::vector<std::string> texts;
        for (engine::Node* child : KwMainUI::shared()->getChildren())
            if (auto* notice = dynamic_cast<KwNoticeLayer*>(child))
                if (child->getTag() == KwMainUI::NOTICE_TAG) texts.push_back(notice->getText());
        return texts;
    }
    KwDialog* frontDialog()
    {
        const engine::Array* dialogs = ui()->getDialogs();
        return dialogs->count() ? static_cast<KwDialog*>(dialogs->objectAtIndex(0)) : nullptr;
    }
    // The text of a dialog of the game: its first system-font label.
    static std::string dialogText(KwDialog* dialog)
    {
        std::function<std::string(engine::Node*)> find = [&](engine::Node* node) -> std::string {
            for (engine::Node* child : node->getChildren()) {
                if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
                std::string inner = find(child);
                if (!inner.empty()) return inner;
            }
            return "";
        };
        return dialog ? find(dialog) : "";
    }
    // The text of a system-font or bitmap-font label; empty for any other node.
    static std::string labelText(engine::Node* node)
    {
        if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node)) return bm->getString();
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) return ttf->getString();
        return "";
    }

    std::size_t listedUI() const
    {
        KwUIManager* ui = KwUIManager::shared();
        return ui->getPopups()->count() + ui->getWaitingPopups()->count() + ui->getWindows()->count() +
               ui->getDialogs()->count();
    }

    // Sprite frames of the given size under these names, so that the widgets built from them
    // have a box to tap and a swapped frame a name to read.
    static void addFrames(std::initializer_list<const char*> names, float width = 40, float height = 40)
    {
        for (const char* name : names)
            engine::SpriteFrameCache::shared()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(engine::Texture2D::createEmpty(name),
                                                       engine::Rect(0, 0, width, height)),
                name);
    }
    // The texts of the floating notices on the HUD, oldest first.
    std::vector<std::string> hudNotices() const
    {
        std::vector<std::string> texts;
        if (!KwMainUI::hasShared()) return texts;
        for (engine::Node* child : KwMainUI::shared()->getChildren())
            if (auto* notice = dynamic_cast<KwNoticeLayer*>(child))
                if (child->getTag() == KwMainUI::NOTICE_TAG) texts.push_back(notice->getText());
        return texts;
    }
    // The dialog shown now (the head of the queue), or null.
    KwDialog* headDialog() const
    {
        const engine::Array* dialogs = KwUIManager::shared()->getDialogs();
        return dialogs->count() ? static_cast<KwDialog*>(dialogs->objectAtIndex(0)) : nullptr;
    }
    // The first system-font text under the node, depth first ("" when none).
    static std::string firstText(engine::Node* node)
    {
        if (!node) return "";
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
            std::string inner = firstText(child);
            if (!inner.empty()) return inner;
        }
        return "";
    }

    // Taps the middle of the node's box where it is drawn.
    void tap(engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        engine::Point local(size.width / 2, size.height / 2);
        finger.tap(node->convertToWorldSpace(local));
    }

protected:
    engine::Scene* scene = nullptr;
    TouchInjector finger;

private:
    static std::map<std::string, unsigned>& _configs()
    {
        return const_cast<std::map<std::string, unsigned>&>(KwStaticInfo::shared()->configs());
    }
    static std::map<unsigned, KwItem*>& _items()
    {
        return const_cast<std::map<unsigned, KwItem*>&>(KwStaticInfo::shared()->items());
    }
    std::map<std::string, unsigned> _savedConfigs;
    std::vector<unsigned> _addedItems;
};

} // namespace kwtest
