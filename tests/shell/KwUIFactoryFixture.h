// The base of the UI factory's suites: the fixture tables, a fresh local player per test (the
// builders read KwPlayer::shared()), sprite frames of chosen sizes, and short ways to read a
// built card's tree: the frame names of its pictures, its children by tag and its label texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIFactory.h"

namespace kwtest {

class UIFactoryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        KwStaticInfo::shared();
        KwPlayer::destroyShared();
        player = KwPlayer::shared();
    }
    void TearDown() override
    {
        KwPlayer::destroyShared();
        EngineTest::TearDown();
    }

    KwGeneralAttributes* addGeneral(unsigned id, unsigned typeID, unsigned level = 1, unsigned quality = 0,
                                    unsigned exp = 0)
    {
        auto* general = new KwGeneralAttributes(id, typeID, level, exp, quality, 0, 0, 0, 0, 0, 0);
        player->generals[id] = general;
        return general;
    }
    KwEquipmentAttributes* addWeapon(unsigned id, unsigned typeID, unsigned level = 1, unsigned exp = 0)
    {
        auto* weapon = new KwEquipmentAttributes(id, typeID, level, exp);
        player->weapons[id] = weapon;
        return weapon;
    }
    KwEquipmentAttributes* addArmor(unsigned id, unsigned typeID, unsigned level = 1, unsigned exp = 0)
    {
        auto* armor = new KwEquipmentAttributes(id, typeID, level, exp);
        player->armors[id] = armor;
        return armor;
    }

    // Caches a frame of the given untrimmed size; a trimmed one keeps rect inside it at offset.
    static void addFrame(const std::string& name, float width, float height)
    {
        addFrame(name, engine::Rect(0, 0, width, height), engine::Point(), engine::Size(width, height));
    }
    static void addFrame(const std::string& name, const engine::Rect& rect, const engine::Point& offset,
                         const engine::Size& original)
    {
        engine::Texture2D* texture = engine::Texture2D::createEmpty("sheet.png");
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, rect, false, offset, original);
        engine::SpriteFrameCache::shared()->addSpriteFrame(frame, name);
    }

    static std::string frameOf(const engine::Node* node)
    {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite ? sprite->getFrameName() : std::string();
    }
    // The frame names of the node's pictures, in child order (children without one are left out).
    static std::vector<std::string> frames(const engine::Node* node)
    {
        std::vector<std::string> names;
        for (engine::Node* child : node->getChildren()) {
            std::string name = frameOf(child);
            if (!name.empty()) names.push_back(name);
        }
        return names;
    }
    static int countFrame(const engine::Node* node, const std::string& name)
    {
        int n = 0;
        for (const std::string& each : frames(node)) n += each == name ? 1 : 0;
        return n;
    }
    static engine::Node* childWithFrame(const engine::Node* node, const std::string& name)
    {
        for (engine::Node* child : node->getChildren()) {
            if (frameOf(child) == name) return child;
        }
        return nullptr;
    }
    static std::vector<engine::Node*> tagged(const engine::Node* node, int tag)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : node->getChildren()) {
            if (child->getTag() == tag) found.push_back(child);
        }
        return found;
    }
    // The text of a label of either kind; empty for other nodes.
    static std::string textOf(const engine::Node* node)
    {
        if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node)) return label->getString();
        if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) return label->getString();
        return std::string();
    }
    static std::vector<std::string> texts(const engine::Node* node)
    {
        std::vector<std::string> found;
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<engine::LabelBMFont*>(child) || dynamic_cast<engine::LabelTTF*>(child)) {
                found.push_back(textOf(child));
            }
        }
        return found;
    }
    static engine::Node* labelWithText(const engine::Node* node, const std::string& text)
    {
        for (engine::Node* child : node->getChildren()) {
            if ((dynamic_cast<engine::LabelBMFont*>(child) || dynamic_cast<engine::LabelTTF*>(child)) &&
                textOf(child) == text) {
                return child;
            }
        }
        return nullptr;
    }

    KwPlayer* player = nullptr;
};

} // namespace kwtest
