// What the tests of the foes, battle-report, tower and invasion screens share: the logic
// against the scripted game server on loopback, the HUD on the running scene, a fresh UI
// manager, picture frames with a size for the buttons the tests tap, and finders over the
// node tree.
#pragma once

#include <functional>
#include <map>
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
#include "VxLayer.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "VxButton.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

namespace kwtest {

class FightsTest : public LogicTest, public NodeSearch {
protected:
    FightsTest() : LogicTest({"existing_lord", "polls", "session", "lists", "answers"}) {}

    void SetUp() override
    {
        LogicTest::SetUp();
        KwUIManager::shared();
        logic->setServerAddr(server->address().c_str());
        logic->setInGame(true);
        player()->deviceHash = userID;
        player()->nickname = "曹操";
        player()->level = 20;
        player()->pvpPoint = 50;
        showHud();
    }
    void TearDown() override
    {
        for (auto& entry : _savedConfigs) _configs()[entry.first] = entry.second;
        _savedConfigs.clear();
        KwUIManager::purge();
        // The HUD hands its marquee line back to the logic as it goes: before the logic does.
        KwMainUI::destroyShared();
        LogicTest::TearDown();
    }

public:
    KwPlayer* player() { return KwPlayer::shared(); }
    KwUIManager* ui() { return KwUIManager::shared(); }

    // A configuration number for this test only.
    void setConfig(const std::string& name, unsigned value)
    {
        if (!_savedConfigs.count(name)) _savedConfigs[name] = KwStaticInfo::shared()->getConfig(name);
        _configs()[name] = value;
    }

    // Sprite frames of the given size under the names, for widgets the tests tap.
    static void frames(std::initializer_list<const char*> names, float width = 40, float height = 30)
    {
        for (const char* name : names)
            engine::SpriteFrameCache::shared()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(engine::Texture2D::createEmpty(name),
                                                       engine::Rect(0, 0, width, height)),
                name);
    }

    // The popup listed at the index (0 the front), or null.
    engine::Object* popupAt(std::size_t index) const
    {
        const engine::Array* popups = KwUIManager::shared()->getPopups();
        return index < popups->count() ? popups->objectAtIndex(index) : nullptr;
    }
    KwDialog* headDialog() const
    {
        const engine::Array* dialogs = KwUIManager::shared()->getDialogs();
        return dialogs->count() ? static_cast<KwDialog*>(dialogs->objectAtIndex(0)) : nullptr;
    }
    // The text of the dialog shown now ("" when none).
    std::string dialogText() const
    {
        KwDialog* dialog = headDialog();
        if (!dialog) return "";
        std::vector<engine::LabelTTF*> labels = all<engine::LabelTTF>(dialog);
        return labels.empty() ? "" : labels.front()->getString();
    }

    // The buttons and tap areas under root whose own picture is the frame.
    static std::vector<VxLayer*> layersShowing(engine::Node* root, const std::string& frameName)
    {
        return all<VxLayer>(root, [&](VxLayer* layer) {
            for (engine::Node* child : layer->getChildren())
                if (auto* s = dynamic_cast<engine::Sprite*>(child))
                    if (s->getFrameName() == frameName) return true;
            return false;
        });
    }
    static VxLayer* layerShowing(engine::Node* root, const std::string& frameName)
    {
        std::vector<VxLayer*> found = layersShowing(root, frameName);
        return found.empty() ? nullptr : found.front();
    }
    // Taps the middle of the node's box where it is drawn.
    void tap(engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        finger.tap(node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }
    // Taps the dialog's first (yes) button.
    void yes()
    {
        KwDialog* dialog = headDialog();
        ASSERT_NE(nullptr, dialog);
        tap(dialog->getFirstButton());
    }

    TouchInjector finger;

private:
    static std::map<std::string, unsigned>& _configs()
    {
        return const_cast<std::map<std::string, unsigned>&>(KwStaticInfo::shared()->configs());
    }
    std::map<std::string, unsigned> _savedConfigs;
};

} // namespace kwtest
