// The enemy reader: another player (a crusade target, a foe, a visited city's lord, a report's
// opponent) made from the dictionary the server describes it with.
#include "logic/KwLogic.h"

#include "Log.h"
#include "VxData.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"

// Builds a separate player from the server's description of an opponent and hands it to the
// caller, who owns it. The required keys are checked before anything is allocated, so a refusal
// returns null with nothing to free. After the plain fields come generals, equipment, buildings
// and buffs; a bad general or equipment entry is skipped and the rest still loads. Level must be
// set before the generals, because it decides how many armed slots there are.
KwPlayer* KwLogic::_loadEnemy(const VxData& enemy)
{
    if (!enemy.isDict()) {
        engine::log("enemy: not a dictionary, skipped");
        return nullptr;
    }
    // The id may come under either name, and "playerID" wins when both are present. With neither,
    // the check below fails on "id" and logs the enemy as 0.
    const char* idKey = kwsnap::has(enemy, "playerID") ? "playerID" : "id";
    for (const char* key : {idKey, "avatar", "nickname", "level", "exploit"}) {
        if (!kwsnap::has(enemy, key)) {
            engine::log("enemy %u: no \"%s\", skipped", kwsnap::number(enemy, idKey), key);
            return nullptr;
        }
    }
    KwPlayer* player = KwPlayer::create();
    player->id = kwsnap::number(enemy, idKey);
    player->avatar = kwsnap::number(enemy, "avatar");
    player->nickname = kwsnap::text(enemy, "nickname");
    player->level = kwsnap::number(enemy, "level");
    player->exploit = kwsnap::number(enemy, "exploit");
    // From here on the fields are optional: a missing key leaves the value the new player was
    // created with.
    if (kwsnap::has(enemy, "atkLevel")) player->atkLevel = kwsnap::number(enemy, "atkLevel");
    if (kwsnap::has(enemy, "defLevel")) player->defLevel = kwsnap::number(enemy, "defLevel");
    if (kwsnap::has(enemy, "att")) player->att = kwsnap::number(enemy, "att");

    if (const VxData* generals = enemy.objectForKey("generals")) {
        // The table starts at index 0 and levels at 1, so level 12 reads levels[11]. The lower
        // bound also keeps level 0 from wrapping round in the unsigned subtraction.
        const auto& levels = KwStaticInfo::shared()->playerLevels();
        // A level the table lacks gives no armed slots.
        unsigned slots = player->level >= 1 && player->level <= levels.size() ? levels[player->level - 1]->generalColumn
                                                                               : 0;
        // Sized before the loop because _putArmedIndex works on this vector; 0 stands for a slot
        // without a general.
        player->armedGenerals.assign(slots, 0);
        for (std::size_t i = 0; i < kwsnap::listSize(generals); ++i) {
            const VxData* entry = generals->objectAtIndex(i);
            if (!kwsnap::entryHas(entry, "enemy generals", i,
                                  {"id", "typeID", "level", "exp", "extraAtk", "extraDef", "quality",
                                   "randomSkillTypeID", "weapon", "armor", "eatPillAmount", "armedIndex", "skills"})) {
                continue;
            }
            KwGeneralAttributes* general = _newGeneral(*entry, "enemy generals", i);
            // Tested before the map is touched, since indexing it would leave a null entry under
            // the id.
            if (!general) continue;
            _fillSkillRatios(general, *entry);
            KwGeneralAttributes*& held = player->generals[general->id];
            delete held; // an id named twice keeps the later entry
            held = general;
            // An armedIndex of -1 marks a general who is owned but not in the line-up.
            if (kwsnap::signedNumber(*entry, "armedIndex") != -1) _putArmedIndex(player->armedGenerals, general->id, *entry);
        }
    }
    if (const VxData* equipments = enemy.objectForKey("equipments")) {
        for (std::size_t i = 0; i < kwsnap::listSize(equipments); ++i) {
            const VxData* entry = equipments->objectAtIndex(i);
            if (!kwsnap::entryHas(entry, "enemy equipments", i, {"id", "typeID", "level", "exp"})) continue;
            unsigned typeID = kwsnap::number(*entry, "typeID");
            const KwEquipment* type = kwFindRecord(KwStaticInfo::shared()->equipments(), typeID);
            if (!type) {
                engine::log("snapshot \"enemy equipments\" entry %zu: equipment type %u is not in the equipment "
                            "table, skipped",
                            i, typeID);
                continue;
            }
            unsigned id = kwsnap::number(*entry, "id");
            // The static type decides between weapons and armour, not the entry. Ids replace each
            // other only within one of the two maps.
            auto& owned = type->kind == EQUIPMENT_TYPE_WEAPON ? player->weapons : player->armors;
            KwEquipmentAttributes*& held = owned[id];
            // A new id yields a null pointer here, which delete ignores; a repeated id frees the
            // earlier record before the later one takes its place.
            delete held;
            held = new KwEquipmentAttributes(id, typeID, kwsnap::number(*entry, "level"), kwsnap::number(*entry, "exp"));
        }
    }
    if (const VxData* buildings = enemy.objectForKey("buildings")) _syncBuildings(*buildings, player, "enemy buildings");
    // Passing false leaves the two free-invade keys unread, as they belong to the local player's
    // own snapshot.
    _syncBuffs(enemy, player, false);
    if (kwsnap::has(enemy, "defeat")) player->defeat = kwsnap::number(enemy, "defeat");
    return player;
}
