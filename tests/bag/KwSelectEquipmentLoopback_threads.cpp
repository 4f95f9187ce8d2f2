// The equipment choice against the scripted game server on loopback: what its take-off button
// asks the server to take off.
#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "NodeSearch.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "bag/KwSelectEquipmentPopup.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

namespace {

// Opens the equipment choice for a general who wears one item while a spare lies in the bag, and
// checks which id the take-off request carries. The fixture connects the logic to the scripted
// server and shows the HUD; the test then fills the model, selects the spare's card, presses
// take-off and reads the parameters the server received. It runs once for weapons and once for
// armour.
class SelectEquipmentLoopback : public kwtest::LogicTest, public kwtest::NodeSearch {
protected:
    SelectEquipmentLoopback() : LogicTest({"existing_lord", "polls", "session", "answers"}) {}
    void SetUp() override
    {
        LogicTest::SetUp();
        KwUIManager::shared();
        logic->setServerAddr(server->address().c_str());
        logic->setInGame(true);
        showHud();
    }
    void TearDown() override
    {
        KwUIManager::purge();
        LogicTest::TearDown();
    }
    // The same object goes into the map by id and into the ordered list, so lookups and listings
    // agree on what is owned.
    void own(unsigned id, unsigned typeID)
    {
        auto* item = new KwEquipmentAttributes(id, typeID, 1, 0);
        const bool weapon = item->kind == EQUIPMENT_TYPE_WEAPON;
        (weapon ? KwPlayer::shared()->weapons : KwPlayer::shared()->armors)[id] = item;
        (weapon ? KwPlayer::shared()->weaponList : KwPlayer::shared()->armorList).push_back(item);
    }
};

TEST_F(SelectEquipmentLoopback, TakeOffSendsTheWornItemNotTheTouchedCard)
{
    // The second case uses ids 11 and 12 because items 1 and 2 of the first stay in the model.
    const struct {
        EQUIPMENT_TYPE kind;
        unsigned worn, spare; // instance ids
        unsigned typeID;
    } cases[] = {{EQUIPMENT_TYPE_WEAPON, 1, 2, 300101}, {EQUIPMENT_TYPE_ARMOR, 11, 12, 310301}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Forgets the calls of the previous case, so onlyParams finds just the one made in this
        // round.
        server->clearCalls();
        own(c.worn, c.typeID);
        own(c.spare, c.typeID);
        // A general outside the line-up: what it wears is listed too, beside the spare.
        const bool weapon = c.kind == EQUIPMENT_TYPE_WEAPON;
        // Frees the general of the previous case before it is replaced; in the first case the
        // lookup yields null, which delete accepts.
        delete KwPlayer::shared()->generals[7];
        KwPlayer::shared()->generals[7] =
            new KwGeneralAttributes(7, 200014, 10, 0, 1, 0, 0, weapon ? c.worn : 0, weapon ? 0 : c.worn, 0, 0);
        KwSelectEquipmentPopup* popup = KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(7, c.kind);
        KwUIManager::shared()->pushPopupAtBack(popup);
        step.frames(1);
        ASSERT_EQ(c.worn, popup->getWornEquipmentID());
        ASSERT_NE(nullptr, popup->getTakeOffButton());
        std::vector<VxTouchableSpriteSimple*> spare = all<VxTouchableSpriteSimple>(
            popup->getScrollLayer(), [&](VxTouchableSpriteSimple* area) { return area->getTag() == static_cast<int>(c.spare); });
        ASSERT_EQ(1u, spare.size()) << "the spare's card";
        popup->clickEquipmentCard(spare[0]);
        // Selected and worn item now differ, so the id in the request shows which of the two was
        // used.
        ASSERT_EQ(c.spare, popup->getSelectedEquipmentID());
        popup->clickXieXiaBtn(nullptr);
        ASSERT_TRUE(answered("awaitEquipment"));
        VxData* params = onlyParams("awaitEquipment");
        ASSERT_NE(nullptr, params);
        EXPECT_EQ(static_cast<int>(c.worn), params->objectForKey("equipmentID")->integer);
        KwUIManager::shared()->removeAllUI();
    }
}

} // namespace
