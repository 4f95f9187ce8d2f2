// The fight-result reader: the outcome of a raid, invasion, counter-attack, foe revenge or
// tower fight that the server decided, as a KwLootResult for the replay and the result
// screens, and what the fight revealed about both sides written into their player models.
#include "logic/KwLogic.h"

#include "Log.h"
#include "data/KwAward.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"

namespace {

// Returns a new object that the caller must take over. With withIdAndAmount false, the id is 0 and
// the amount 1 whatever the entry says; with true, an entry with "amount" 3 gives 3, and one
// without the key gives 1.
KwAward* newAward(const VxData& entry, bool withIdAndAmount)
{
    KwAward* award = new KwAward();
    award->cardType = kwsnap::number(entry, "type");
    award->id = withIdAndAmount ? kwsnap::signedNumber(entry, "id") : 0;
    award->typeID = kwsnap::number(entry, "typeID");
    // Looked up by typeID, so it has to come after that assignment. It records whether the card
    // was known at the moment the result was read.
    award->seen = KwPlayer::shared()->isHaveSeen(award->typeID);
    award->amount = withIdAndAmount && kwsnap::has(entry, "amount") ? kwsnap::signedNumber(entry, "amount") : 1;
    return award;
}

// Fight values of the generals that fought; an id the player lacks is skipped.
void applyFightValues(KwPlayer* player, const VxData* list, const char* key, bool takeRandomSkill)
{
    // Callers pass the looked-up list without testing it, so listSize has to yield 0 for a missing
    // one; the list is dereferenced only inside the loop.
    for (std::size_t i = 0; i < kwsnap::listSize(list); ++i) {
        const VxData* entry = list->objectAtIndex(i);
        if (!entry || !entry->isDict()) continue;
        unsigned id = kwsnap::number(*entry, "id");
        KwGeneralAttributes* general = player->getGeneralAttribute(id);
        if (!general) {
            engine::log("fight result \"%s\": general %u is not the player's, skipped", key, id);
            continue;
        }
        general->fightAtk = kwsnap::number(*entry, "att");
        general->fightDef = kwsnap::number(*entry, "def");
        // The presence of "rs" is what counts, not its value: an entry with "rs" 0 is still marked
        // as fired. An entry without it clears the mark left by the previous fight.
        general->randomSkillFired = kwsnap::has(*entry, "rs");
        // Only the call for the enemy's generals asks for this. For the player's own generals the
        // stored skill type is left alone.
        if (takeRandomSkill && general->randomSkillFired) general->randomSkillTypeID = kwsnap::number(*entry, "rs");
    }
}

} // namespace

// Returns a new result that the caller owns. On the way it also changes two models: the shared
// player's generals get their fight values, and the opponent gets equipment, generals and armed
// order, except in an invasion.
KwLootResult* KwLogic::_loadLootResult(const VxData& result, FIGHT_TYPE type, KwPlayer* opponent)
{
    bool tower = type == FIGHT_TYPE_ATTACK_TOWER || type == FIGHT_TYPE_DEFENCE_TOWER;
    // The fight is written into the caller's opponent; the result keeps a player of its own.
    KwPlayer* fought = opponent;
    KwPlayer* placeholder = nullptr;
    if (!fought) {
        engine::log("fight result: no opponent, an empty one stands in");
        // Remembered under a second name because the end of the method must know whether the
        // opponent was made here: one made here is handed to the result, not copied.
        fought = placeholder = KwPlayer::create();
    }
    // Created without an opponent. That is attached last, after everything the fight revealed has
    // been written into it, so a copy taken then includes those values.
    KwLootResult* loot = new KwLootResult(nullptr);
    loot->opponentID = fought->id;

    switch (type) {
    case FIGHT_TYPE_RAID:
    case FIGHT_TYPE_COUNTERATTACK:
        // Only raids and counter-attacks report this count. The remaining values are shared with
        // revenge, hence the fall through.
        loot->lootTimes = kwsnap::number(result, "lootTimes");
        // fall through
    case FIGHT_TYPE_REVENGE:
        loot->won = kwsnap::flag(result, "lootResult");
        loot->silver = kwsnap::number(result, "lootMoney");
        loot->exp = kwsnap::number(result, "lootExp");
        loot->exploit = kwsnap::number(result, "lootExploit");
        break;
    case FIGHT_TYPE_INVADE:
        // An invasion result has no win flag to read, so it is set outright. It also uses keys of
        // its own, "invadeSilver" and "invadeExploit", and takes no part in the large block below.
        loot->won = true;
        loot->silver = kwsnap::number(result, "invadeSilver");
        loot->exp = 0;
        loot->reportID = kwsnap::number(result, "msgID");
        loot->exploit = kwsnap::number(result, "invadeExploit");
        break;
    case FIGHT_TYPE_ATTACK_TOWER:
    case FIGHT_TYPE_DEFENCE_TOWER:
        loot->won = kwsnap::flag(result, "lootResult");
        // A tower opponent gets its identity from the answer, so level, name and avatar are filled
        // in here. The name arrives as a text id and is resolved through the text table.
        fought->level = kwsnap::number(result, "enemyLevel");
        // The text table answers "**文字缺失**" for an id it lacks.
        fought->nickname = KwStaticInfo::shared()->getTextByID(kwsnap::number(result, "enemyName"));
        fought->avatar = kwsnap::number(result, "enemyPlayerAvatar");
        loot->totalAttack = kwsnap::number(result, "TotalAtt");
        loot->totalDefense = kwsnap::number(result, "TotalDef");
        loot->lordValue = kwsnap::number(result, "enemyZhugongValue");
        loot->floorID = kwsnap::number(result, "fightFloorID");
        // These three are read only when present, so that a missing key keeps the value the result
        // was constructed with. An unconditional read would overwrite it with 0.
        if (kwsnap::has(result, "lootMoney")) loot->silver = kwsnap::number(result, "lootMoney");
        if (kwsnap::has(result, "atkPlayerBuff")) loot->attackerBuff = kwsnap::number(result, "atkPlayerBuff");
        if (kwsnap::has(result, "defPlayerBuff")) loot->defenderBuff = kwsnap::number(result, "defPlayerBuff");
        break;
    }

    // For an invasion nothing below is read: no awards, no fight values and no enemy equipment,
    // and the opponent's armed list is left as it was.
    if (type != FIGHT_TYPE_INVADE) {
        // Tower fights are kept out because their totals and buffs were already read above under
        // other keys, such as "TotalAtt" for "selfAtt". Reading these keys as well would replace
        // them.
        if (!tower) {
            loot->pointCost = kwsnap::number(result, "pointCost");
            loot->totalAttack = kwsnap::number(result, "selfAtt");
            loot->totalDefense = kwsnap::number(result, "enemyDef");
            loot->attackerBuff = kwsnap::number(result, "selfAtkBuff");
            loot->defenderBuff = kwsnap::number(result, "enemyDefBuff");
        }
        if (kwsnap::has(result, "selfQinglongBuff")) loot->qingLongBuff = kwsnap::number(result, "selfQinglongBuff");
        if (kwsnap::has(result, "selfZhuQueBuff")) loot->zhuQueBuff = kwsnap::number(result, "selfZhuQueBuff");

        if (const VxData* award = result.objectForKey("award")) {
            // A missing "id" or "typeID" reads 0 here; the amount is always 1.
            if (award->isDict()) {
                loot->award = newAward(*award, false);
                // newAward was told to leave the id out, which also fixes the amount, so the id is
                // filled in separately.
                loot->award->id = kwsnap::signedNumber(*award, "id");
            }
        }
        const VxData* awards = result.objectForKey("awards");
        for (std::size_t i = 0; i < kwsnap::listSize(awards); ++i) {
            const VxData* entry = awards->objectAtIndex(i);
            if (entry && entry->isDict()) loot->awards.push_back(newAward(*entry, true));
        }
        // These go into the same vector, behind the awards. With one award and two other cards,
        // index 0 is the award and 1 and 2 are the others; the others have id 0 and amount 1.
        const VxData* others = result.objectForKey("otherCards");
        for (std::size_t i = 0; i < kwsnap::listSize(others); ++i) {
            const VxData* entry = others->objectAtIndex(i);
            if (entry && entry->isDict()) loot->awards.push_back(newAward(*entry, false));
        }

        applyFightValues(KwPlayer::shared(), result.objectForKey("selfGeneral"), "selfGeneral", false);

        const VxData* equipments = result.objectForKey("enemyArmedEquipments");
        for (std::size_t i = 0; i < kwsnap::listSize(equipments); ++i) {
            const VxData* entry = equipments->objectAtIndex(i);
            if (!entry || !entry->isDict()) continue;
            unsigned typeID = kwsnap::number(*entry, "typeID");
            // The entry does not say whether it is a weapon or an armor; the static table does. A
            // type the table lacks cannot be sorted into either collection and is skipped.
            const KwEquipment* equipment = kwFindRecord(KwStaticInfo::shared()->equipments(), typeID);
            if (!equipment) {
                engine::log("fight result: equipment type %u is not in the equipment table, skipped", typeID);
                continue;
            }
            // Everything that is not a weapon is treated as armor, so a third equipment kind would
            // need a branch of its own.
            if (equipment->kind == EQUIPMENT_TYPE_WEAPON) _updateEquipment(fought->weapons, *entry, EQUIPMENT_TYPE_WEAPON);
            else _updateEquipment(fought->armors, *entry, EQUIPMENT_TYPE_ARMOR);
        }

        // The armed list follows the server's order, whatever it held before.
        fought->armedGenerals.clear();
        const VxData* armed = result.objectForKey("enemyArmedGenerals");
        for (std::size_t i = 0; i < kwsnap::listSize(armed); ++i) {
            const VxData* entry = armed->objectAtIndex(i);
            if (!entry || !entry->isDict()) continue;
            _updateGeneral(fought->generals, *entry);
            unsigned id = kwsnap::number(*entry, "id");
            // Checked after _updateGeneral, so an id is listed only if its general really is in
            // the opponent's model. Code that walks the armed list can then find each of them.
            if (fought->generals.count(id)) fought->armedGenerals.push_back(id);
        }

        // Has to follow the loop above: a general first seen in this fight is added there, and
        // before that its fight values would be skipped as unknown.
        applyFightValues(fought, result.objectForKey("enemyGeneral"), "enemyGeneral", true);
    }

    // The result's own opponent: a tower opponent (made for this fight) or the placeholder is
    // taken over; any other opponent stays the caller's and the result keeps a copy.
    KwPlayer* own = placeholder ? placeholder : tower ? fought : fought->copyForFightResult();
    // Whatever the constructor put there is freed before the pointer is replaced; deleting a null
    // pointer does nothing.
    delete loot->opponent;
    loot->opponent = own;
    return loot;
}
