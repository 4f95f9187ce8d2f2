// Snapshot readers of the player's cards and bags: the formation groups, the generals with
// their armed slots and camp lists, weapons and armour with their sorted lists, the item and
// chest bags, and the two entry readers the fight results use.
#include "logic/KwLogic.h"

#include <algorithm>
#include <vector>

#include "Log.h"
#include "VxData.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"

namespace {

// Better first: the greater star of the static equipment, then type id, then instance id.
struct EquipmentComparor {
    // Equipment without a static record counts as star 0 and so goes behind any with a star. A
    // star 5 piece of type 10 comes before a star 4 piece of type 99, because the type id is
    // compared only between equal stars.
    bool operator()(const KwEquipmentAttributes* a, const KwEquipmentAttributes* b) const
    {
        unsigned starA = a->equipment ? a->equipment->star : 0;
        unsigned starB = b->equipment ? b->equipment->star : 0;
        if (starA != starB) return starA > starB;
        if (a->typeID != b->typeID) return a->typeID > b->typeID;
        return a->id > b->id;
    }
};

// The list only borrows the records that the map owns. It must be rebuilt after records are
// deleted from the map, or it would keep pointers to freed equipment.
void rebuildSortedList(std::vector<KwEquipmentAttributes*>& list,
                       const std::map<unsigned, KwEquipmentAttributes*>& owned)
{
    list.clear();
    for (const auto& entry : owned) list.push_back(entry.second);
    std::stable_sort(list.begin(), list.end(), EquipmentComparor());
}

// An entry of the camp list must also carry armedIndex and skills, because that reader sets the
// armed slot and the skill ratios from them.
const std::initializer_list<const char*> kGeneralKeys = {
    "id", "typeID", "level", "exp", "extraAtk", "extraDef", "quality", "randomSkillTypeID",
    "weapon", "armor", "eatPillAmount", "armedIndex", "skills"};
// Fight entries need no armedIndex or skills: the fight reader leaves the slots and the skill
// ratios alone.
const std::initializer_list<const char*> kFightGeneralKeys = {
    "id", "typeID", "level", "exp", "quality", "extraAtk", "extraDef", "weapon", "armor",
    "eatPillAmount", "randomSkillTypeID"};
// Shared by the snapshot's equipment list and the fight results.
const std::initializer_list<const char*> kEquipmentKeys = {"id", "typeID", "level", "exp"};

} // namespace

// Hands each part to the player only when its key is present, with the groups read before the
// index that selects one of them.
void KwLogic::_syncFormation(const VxData& result)
{
    KwPlayer* player = KwPlayer::shared();
    if (const VxData* groups = result.objectForKey("battles")) player->getGroupData(groups);
    // Presence is tested first because a missing key would read as 0 and select group 0.
    if (result.objectForKey("battleIndex")) player->setUsingGroup(kwsnap::signedNumber(result, "battleIndex"));
    if (const VxData* open = result.objectForKey("battleUnlockInfo")) player->getGroupSwitch(open);
}

// Returns a record the caller owns, or null after a log line when the type is unknown. The entry's
// required keys must have been checked before, since a missing one would silently read as 0. Skill
// ratios are not read here; the camp reader adds them afterwards.
KwGeneralAttributes* KwLogic::_newGeneral(const VxData& entry, const char* key, std::size_t index)
{
    unsigned typeID = kwsnap::number(entry, "typeID");
    if (!kwFindRecord(KwStaticInfo::shared()->generals(), typeID)) {
        engine::log("snapshot \"%s\" entry %zu: general type %u is not in the general table, skipped", key, index,
                    typeID);
        return nullptr;
    }
    // Every argument is an unsigned number, so a swapped pair would still compile. Note that
    // quality comes before the two extra values here.
    return new KwGeneralAttributes(kwsnap::number(entry, "id"), typeID, kwsnap::number(entry, "level"),
                                   kwsnap::number(entry, "exp"), kwsnap::number(entry, "quality"),
                                   kwsnap::number(entry, "extraAtk"), kwsnap::number(entry, "extraDef"),
                                   kwsnap::number(entry, "weapon"), kwsnap::number(entry, "armor"),
                                   kwsnap::number(entry, "eatPillAmount"), kwsnap::number(entry, "randomSkillTypeID"));
}

// Writes the ratios on top of those already there and clears nothing, so a caller that reuses a
// record must empty both maps first. If a skill id comes twice, the later entry wins.
void KwLogic::_fillSkillRatios(KwGeneralAttributes* general, const VxData& entry)
{
    const VxData* skills = entry.objectForKey("skills");
    for (std::size_t i = 0; i < kwsnap::listSize(skills); ++i) {
        const VxData* skill = skills->objectAtIndex(i);
        if (!kwsnap::entryHas(skill, "skills", i, {"typeID", "attAdd", "defAdd"})) continue;
        unsigned skillID = kwsnap::number(*skill, "typeID");
        general->skillAttackRatios[skillID] = static_cast<float>(kwsnap::real(*skill, "attAdd"));
        general->skillDefenseRatios[skillID] = static_cast<float>(kwsnap::real(*skill, "defAdd"));
    }
}

// Applies one general's slot number: -1 takes the general out, a valid index puts it in, and any
// other number is ignored, so the slot vector never grows.
void KwLogic::_putArmedIndex(std::vector<unsigned>& slots, unsigned generalID, const VxData& entry)
{
    int index = kwsnap::signedNumber(entry, "armedIndex");
    if (index == -1) {
        // Clears every slot that holds the general: with slots 7, 9, 7 and general 7 the result is
        // 0, 9, 0. The zero must be unsigned, because std::replace takes the old and new value as
        // one type.
        std::replace(slots.begin(), slots.end(), generalID, 0u);
    } else if (index >= 0 && static_cast<std::size_t>(index) < slots.size()) {
        slots[index] = generalID;
    }
}

// Applies removals first, then updates and additions, and last rebuilds the camp lists from the
// map. An id that is both removed and listed therefore ends up owned, with a new record. Generals
// named in neither list keep their values.
void KwLogic::_syncGeneralCamp(const VxData& camp)
{
    KwPlayer* player = KwPlayer::shared();
    if (const VxData* removed = camp.objectForKey("generalsRemoved")) {
        for (std::size_t i = 0; i < kwsnap::listSize(removed); ++i) {
            unsigned id = kwsnap::number(removed->objectAtIndex(i));
            auto owned = player->generals.find(id);
            if (owned != player->generals.end()) {
                // The camp lists may still hold this pointer until they are cleared below, so
                // their rebuild must stay in the same call as the removal.
                delete owned->second;
                player->generals.erase(owned);
            }
            // Runs even when the general was not owned, so that no armed slot goes on naming a
            // removed id.
            std::replace(player->armedGenerals.begin(), player->armedGenerals.end(), id, 0u);
        }
    }
    // The slots are refreshed from the formation group only when this key is present; a camp with
    // nothing but removals relies on the zeroing above.
    if (const VxData* generals = camp.objectForKey("generals")) {
        for (std::size_t i = 0; i < kwsnap::listSize(generals); ++i) {
            const VxData* entry = generals->objectAtIndex(i);
            if (!kwsnap::entryHas(entry, "generals", i, kGeneralKeys)) continue;
            unsigned id = kwsnap::number(*entry, "id");
            unsigned typeID = kwsnap::number(*entry, "typeID");
            const KwGeneral* type = kwFindRecord(KwStaticInfo::shared()->generals(), typeID);
            // Checked before the record is touched, so an entry with an unknown type leaves a held
            // general exactly as it was.
            if (!type) {
                engine::log("snapshot \"generals\" entry %zu: general type %u is not in the general table, skipped", i,
                            typeID);
                continue;
            }
            // Looked up in the map itself: the lookup by id answers null for id 0.
            auto owned = player->generals.find(id);
            KwGeneralAttributes* general = owned == player->generals.end() ? nullptr : owned->second;
            if (general) {
                // The same record, so that pointers held elsewhere stay valid.
                general->id = id;
                general->typeID = typeID;
                general->general = type;
                general->level = kwsnap::number(*entry, "level");
                general->exp = kwsnap::number(*entry, "exp");
                general->extraAtk = kwsnap::number(*entry, "extraAtk");
                general->extraDef = kwsnap::number(*entry, "extraDef");
                general->quality = kwsnap::number(*entry, "quality");
                // The entry's skill list is taken as complete: without clearing, a skill no longer
                // listed would keep its old ratios on the reused record.
                general->skillAttackRatios.clear();
                general->skillDefenseRatios.clear();
                general->randomSkillTypeID = kwsnap::number(*entry, "randomSkillTypeID");
                general->weaponID = kwsnap::number(*entry, "weapon");
                general->armorID = kwsnap::number(*entry, "armor");
                general->eatPillAmount = kwsnap::number(*entry, "eatPillAmount");
            } else {
                // Cannot be null here, because the type was found in the same table above; the
                // lines after this use the pointer without a check.
                general = _newGeneral(*entry, "generals", i);
                player->generals[id] = general;
            }
            _fillSkillRatios(general, *entry);
            _putArmedIndex(player->armedGenerals, id, *entry);
        }
        // The formation group in use decides the slots in the end.
        player->refreshGeneralArmored();
    }
    // Empties the lists but keeps the camps' keys. The loop below fills only camps already in the
    // map, so clearing the map itself would leave every list missing.
    for (auto& campList : player->generalsByCamp) campList.second.clear();
    for (const auto& owned : player->generals) {
        const KwGeneral* type = owned.second->general;
        // A general without a static record, or with a camp that has no list, is still owned but
        // appears in no camp list.
        auto campList = type ? player->generalsByCamp.find(type->camps) : player->generalsByCamp.end();
        if (campList != player->generalsByCamp.end()) campList->second.push_back(owned.second);
    }
    // Sorted after all generals are in; those that compare equal keep the order of the owning map.
    for (auto& campList : player->generalsByCamp) {
        std::stable_sort(campList.second.begin(), campList.second.end(), GeneralComparor());
    }
}

// Applies updates and additions first and removals after them, the reverse of the generals: an id
// both listed and removed is gone at the end. The two sorted lists are rebuilt on each call, even
// when nothing changed.
void KwLogic::_syncEquipmentColumn(const VxData& column)
{
    KwPlayer* player = KwPlayer::shared();
    const VxData* equipments = column.objectForKey("equipments");
    for (std::size_t i = 0; i < kwsnap::listSize(equipments); ++i) {
        const VxData* entry = equipments->objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "equipments", i, kEquipmentKeys)) continue;
        unsigned id = kwsnap::number(*entry, "id");
        unsigned typeID = kwsnap::number(*entry, "typeID");
        const KwEquipment* type = kwFindRecord(KwStaticInfo::shared()->equipments(), typeID);
        if (!type) {
            engine::log("snapshot \"equipments\" entry %zu: equipment type %u is not in the equipment table, skipped",
                        i, typeID);
            continue;
        }
        // Any kind but a weapon is kept with the armour, and looked up there again.
        auto& owned = type->kind == EQUIPMENT_TYPE_WEAPON ? player->weapons : player->armors;
        auto found = owned.find(id);
        if (found != owned.end()) {
            // The record is updated in place, so pointers to it stay valid; type id, static record
            // and kind change together.
            KwEquipmentAttributes* record = found->second;
            record->typeID = typeID;
            record->equipment = type;
            record->kind = type->kind;
            record->level = kwsnap::number(*entry, "level");
            record->exp = kwsnap::number(*entry, "exp");
        } else {
            owned[id] = new KwEquipmentAttributes(id, typeID, kwsnap::number(*entry, "level"),
                                                  kwsnap::number(*entry, "exp"));
        }
    }
    if (const VxData* removed = column.objectForKey("equipmentsRemoved")) {
        for (std::size_t i = 0; i < kwsnap::listSize(removed); ++i) {
            unsigned id = kwsnap::number(removed->objectAtIndex(i));
            // A removal carries only the id and not the kind, so the weapons are searched first
            // and then the armour. At most one record is freed per id, and an unknown id is
            // ignored.
            for (auto* owned : {&player->weapons, &player->armors}) {
                auto found = owned->find(id);
                if (found == owned->end()) continue;
                delete found->second;
                owned->erase(found);
                break;
            }
        }
    }
    // Must follow the removals, since the old lists may still point at records freed just above.
    rebuildSortedList(player->weaponList, player->weapons);
    rebuildSortedList(player->armorList, player->armors);
}

// Serves any bag kept as amounts by type id, with the keys given by the caller. An amount replaces
// the held one and is not added: holding 3 of a type and reading 2 leaves 2. An amount of 0 stays
// as an entry; only the removed list erases a type, and it runs last, so it wins over an entry in
// the same bag.
void KwLogic::_syncBag(const VxData& bag, const char* listKey, const char* removedKey,
                       std::map<unsigned, unsigned>& held)
{
    const VxData* list = bag.objectForKey(listKey);
    for (std::size_t i = 0; i < kwsnap::listSize(list); ++i) {
        const VxData* entry = list->objectAtIndex(i);
        if (!kwsnap::entryHas(entry, listKey, i, {"typeID", "amount"})) continue;
        held[kwsnap::number(*entry, "typeID")] = kwsnap::number(*entry, "amount");
    }
    const VxData* removed = bag.objectForKey(removedKey);
    for (std::size_t i = 0; i < kwsnap::listSize(removed); ++i) held.erase(kwsnap::number(removed->objectAtIndex(i)));
}

// Updates or adds a single general in the map the caller passes. A held general keeps its type,
// random skill and skill ratios; only the values assigned below change. The index 0 in the log
// lines is a fixed filler, as the entry comes without a list position.
void KwLogic::_updateGeneral(std::map<unsigned, KwGeneralAttributes*>& generals, const VxData& entry)
{
    if (!kwsnap::entryHas(&entry, "fight generals", 0, kFightGeneralKeys)) return;
    unsigned id = kwsnap::number(entry, "id");
    auto found = generals.find(id);
    if (found == generals.end()) {
        // Stored only when a record was made, so an unknown type never leaves a null pointer in
        // the map.
        if (KwGeneralAttributes* general = _newGeneral(entry, "fight generals", 0)) generals[id] = general;
        return;
    }
    KwGeneralAttributes* general = found->second;
    general->level = kwsnap::number(entry, "level");
    general->exp = kwsnap::number(entry, "exp");
    general->quality = kwsnap::number(entry, "quality");
    general->extraAtk = kwsnap::number(entry, "extraAtk");
    general->extraDef = kwsnap::number(entry, "extraDef");
    general->armorID = kwsnap::number(entry, "armor");
    general->weaponID = kwsnap::number(entry, "weapon");
    general->eatPillAmount = kwsnap::number(entry, "eatPillAmount");
}

// Updates or adds one piece in the caller's map, which is also where the caller decides between
// weapons and armour. The kind argument is used only for a new record.
void KwLogic::_updateEquipment(std::map<unsigned, KwEquipmentAttributes*>& equipments, const VxData& entry,
                               unsigned kind)
{
    if (!kwsnap::entryHas(&entry, "fight equipments", 0, kEquipmentKeys)) return;
    unsigned id = kwsnap::number(entry, "id");
    unsigned typeID = kwsnap::number(entry, "typeID");
    auto found = equipments.find(id);
    const KwEquipment* type = kwFindRecord(KwStaticInfo::shared()->equipments(), typeID);
    // An unknown type is accepted only when the held record already has it. If id 7 is held with
    // type 30, an entry with type 30 still updates it even without a table record, while an
    // unknown type 31 is logged and changes nothing.
    if (!type && (found == equipments.end() || found->second->typeID != typeID)) {
        engine::log("fight equipment %u: equipment type %u is not in the equipment table, skipped", id, typeID);
        return;
    }
    if (found == equipments.end()) {
        KwEquipmentAttributes* record =
            new KwEquipmentAttributes(id, typeID, kwsnap::number(entry, "level"), kwsnap::number(entry, "exp"));
        // Set from the argument, so that the record's kind agrees with the map the caller chose.
        record->kind = kind;
        equipments[id] = record;
        return;
    }
    KwEquipmentAttributes* record = found->second;
    // Must be compared before the type id is overwritten below, or a change of type would go
    // unnoticed and the old static record would stay.
    if (record->typeID != typeID) {
        // Another type: its static record and kind follow it.
        record->equipment = type;
        // The static record cannot be null here: an unknown type that differs from the held one
        // has already returned above.
        record->kind = type->kind;
    }
    record->id = id;
    record->typeID = typeID;
    record->level = kwsnap::number(entry, "level");
}
