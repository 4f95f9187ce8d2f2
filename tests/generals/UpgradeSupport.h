// What the tests of the raising screens share: a screen fixture whose player is given generals
// (entered in the per-camp lists as the snapshot sync does), bag items and souls, sprite frames
// of a real size so that buttons can be tapped where they are drawn, and short ways to search
// a screen's tree for pictures, labels and buttons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "ScreenTest.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwStaticRecords.h"

namespace kwtest {

class RaisingTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        KwStaticInfo::shared();
        hud(); // the screens live on the HUD, on the stage

    }

public:
    // An owned general, also listed in its camp (in the model's order).
    KwGeneralAttributes* addGeneral(unsigned id, unsigned typeID, unsigned level = 1, unsigned quality = 1,
                                    unsigned randomSkill = 0)
    {
        auto* general = new KwGeneralAttributes(id, typeID, level, 0, quality, 0, 0, 0, 0, 0, randomSkill);
        player()->generals[id] = general;
        resortCamps();
        return general;
    }
    void resortCamps()
    {
        KwPlayer* p = player();
        for (auto& camp : p->generalsByCamp) camp.second.clear();
        for (auto& owned : p->generals) {
            if (owned.second->general) p->generalsByCamp[owned.second->general->camps].push_back(owned.second);
        }
        for (auto& camp : p->generalsByCamp) std::stable_sort(camp.second.begin(), camp.second.end(), GeneralComparor());
    }
    void setItem(unsigned typeID, unsigned count) { player()->cardBag[typeID] = count; }

    // A frame of that size for every name given, so that the widgets built from it have a size.
    static void addFrames(std::initializer_list<const char*> names, float width = 60, float height = 40)
    {
        for (const char* name : names) {
            engine::Texture2D* texture = engine::Texture2D::createEmpty("raising.png");
            engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
                texture, engine::Rect(0, 0, width, height), false, engine::Point(), engine::Size(width, height));
            engine::SpriteFrameCache::shared()->addSpriteFrame(frame, name);
        }
    }

    static std::string frameOf(const engine::Node* node)
    {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite ? sprite->getFrameName() : std::string();
    }
    static std::string textOf(const engine::Node* node)
    {
        if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node)) return label->getString();
        if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) return label->getString();
        return std::string();
    }
    // Every node under the root (the root excluded) that passes the test, depth first.
    static std::vector<engine::Node*> findAll(const engine::Node* root, const std::function<bool(engine::Node*)>& test)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : root->getChildren()) {
            if (test(child)) found.push_back(child);
            std::vector<engine::Node*> below = findAll(child, test);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
    static std::vector<engine::Node*> withFrame(const engine::Node* root, const std::string& frame)
    {
        return findAll(root, [&](engine::Node* n) { return frameOf(n) == frame; });
    }
    static engine::Node* firstWithFrame(const engine::Node* root, const std::string& frame)
    {
        std::vector<engine::Node*> found = withFrame(root, frame);
        return found.empty() ? nullptr : found.front();
    }
    static std::vector<engine::Node*> withText(const engine::Node* root, const std::string& text)
    {
        return findAll(root, [&](engine::Node* n) { return textOf(n) == text; });
    }
    static bool hasText(const engine::Node* root, const std::string& text) { return !withText(root, text).empty(); }
    // The tap target (button or touchable sprite) showing the frame; null when none.
    static VxTouchableSpriteSimple* target(const engine::Node* root, const std::string& frame)
    {
        for (engine::Node* node : withFrame(root, frame)) {
            if (auto* t = dynamic_cast<VxTouchableSpriteSimple*>(node->getParent())) return t;
        }
        return nullptr;
    }
    static std::string text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }
};

} // namespace kwtest
