// What the tests of the general window, the recruiting window and the camp share: owned
// generals put straight into the local player, and searches of the drawn node tree by frame
// name and by label text.
#pragma once

#include <string>
#include <vector>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "ScreenTest.h"
#include "Sprite.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticRecords.h"

namespace kwtest {

// Every node under root (root included) that passes the test, depth first in child order.
template <typename T, typename Test>
void collectNodes(engine::Node* root, Test test, std::vector<T*>& out)
{
    if (!root) return;
    if (T* node = dynamic_cast<T*>(root)) {
        if (test(node)) out.push_back(node);
    }
    for (engine::Node* child : root->getChildren()) collectNodes<T>(child, test, out);
}

inline std::vector<engine::Sprite*> spritesOf(engine::Node* root, const std::string& frame)
{
    std::vector<engine::Sprite*> out;
    collectNodes<engine::Sprite>(root, [&](engine::Sprite* s) { return s->getFrameName() == frame; }, out);
    return out;
}

inline std::size_t countFrame(engine::Node* root, const std::string& frame) { return spritesOf(root, frame).size(); }

// The first system-font or bitmap label under root whose text is the text; null when none.
inline engine::Node* labelWithText(engine::Node* root, const std::string& text)
{
    std::vector<engine::LabelTTF*> ttf;
    collectNodes<engine::LabelTTF>(root, [&](engine::LabelTTF* l) { return l->getString() == text; }, ttf);
    if (!ttf.empty()) return ttf.front();
    std::vector<engine::LabelBMFont*> bm;
    collectNodes<engine::LabelBMFont>(root, [&](engine::LabelBMFont* l) { return l->getString() == text; }, bm);
    return bm.empty() ? nullptr : bm.front();
}

class GeneralsScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Windows and popups are shown on the HUD.
        hud();
    }
    // Puts an owned general of the type into the local player.
    KwGeneralAttributes* addGeneral(unsigned id, unsigned typeID, unsigned level = 1, unsigned quality = 1,
                                    unsigned randomSkill = 0)
    {
        auto* general = new KwGeneralAttributes(id, typeID, level, 0, quality, 0, 0, 0, 0, 0, randomSkill);
        delete player()->generals[id];
        player()->generals[id] = general;
        return general;
    }
    // Puts the general into the armed slot (and into the formation group in use).
    void arm(unsigned slot, unsigned id)
    {
        if (player()->armedGenerals.size() <= slot) player()->armedGenerals.resize(slot + 1, 0);
        player()->armedGenerals[slot] = id;
        player()->groupedGenerals.push_back(id);
    }
    // The first general type of the table with the star (and the camp when not 0).
    unsigned typeWithStar(unsigned star, unsigned camp = 0) const
    {
        for (const auto& entry : KwStaticInfo::shared()->generals()) {
            if (entry.second->star == star && (camp == 0 || entry.second->camps == camp)) return entry.first;
        }
        return 0;
    }
    // Runs the frames that bring a pushed screen onto the stage.
    void settle() { step.frames(2); }
};

} // namespace kwtest
