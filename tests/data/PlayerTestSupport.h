// Helpers of the player-model suites: a fresh player per test (freed at the end, so the leak
// checker sees anything it failed to free) and short ways to give it generals, equipment and
// buildings.
#pragma once

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"

namespace kwtest {

class PlayerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        KwStaticInfo::shared();
        player = KwPlayer::create();
    }
    void TearDown() override
    {
        delete player;
        KwPlayer::destroyShared();
        EngineTest::TearDown();
    }

    KwGeneralAttributes* addGeneral(unsigned id, unsigned typeID, unsigned level = 1, unsigned quality = 1)
    {
        KwGeneralAttributes* general = new KwGeneralAttributes(id, typeID, level, 0, quality, 0, 0, 0, 0, 0, 0);
        player->generals[id] = general;
        return general;
    }
    KwEquipmentAttributes* addWeapon(unsigned id, unsigned typeID, unsigned level = 1)
    {
        KwEquipmentAttributes* weapon = new KwEquipmentAttributes(id, typeID, level, 0);
        player->weapons[id] = weapon;
        return weapon;
    }
    KwEquipmentAttributes* addArmor(unsigned id, unsigned typeID, unsigned level = 1)
    {
        KwEquipmentAttributes* armor = new KwEquipmentAttributes(id, typeID, level, 0);
        player->armors[id] = armor;
        return armor;
    }
    KwBuildingAttributes* addBuilding(unsigned slot, unsigned typeID)
    {
        KwBuildingAttributes* building = new KwBuildingAttributes(typeID);
        player->buildings[slot] = building;
        return building;
    }

    KwPlayer* player = nullptr;
};

} // namespace kwtest
