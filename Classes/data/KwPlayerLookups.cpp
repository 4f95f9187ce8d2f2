// The read-only lookups of the player model: generals, equipment, the line-up, bags, towers,
// foes, reports, mail, notices and buildings.
#include "data/KwPlayer.h"

#include "Log.h"
#include "data/KwDataTypes.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwNotice.h"
#include "data/KwStaticInfo.h"

// A missing key yields the value-initialised mapped type: null for the maps of pointers, 0 for the
// counts. The search inserts nothing, so a lookup leaves the map as it was.
template <typename Map>
static typename Map::mapped_type findIn(const Map& map, unsigned key)
{
    auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

// Id 0 stands for an empty slot in armedGenerals, so it gives null without a search. Loops over
// the slots may therefore pass each entry straight in and test only the result.
KwGeneralAttributes* KwPlayer::getGeneralAttribute(unsigned id) const
{
    if (id == 0) return nullptr;
    return findIn(generals, id);
}

unsigned KwPlayer::getGeneralTypeID(unsigned id) const
{
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    return general ? general->typeID : 0;
}

// Takes the origin from the record linked to the owned general; without that record the answer is
// 0, the same as for a general that is not owned.
unsigned KwPlayer::getGeneralOriginTypeID(unsigned id) const
{
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    return general && general->general ? general->general->originGeneral : 0;
}

unsigned KwPlayer::getGeneralLevel(unsigned id) const
{
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    return general ? general->level : 0;
}

unsigned KwPlayer::getGeneralExp(unsigned id) const
{
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    return general ? general->exp : 0;
}

// Strict about the kind: anything other than weapon or armour gives null, while weaponOrArmor
// below treats it as armour. The two therefore answer differently for an unknown kind.
KwEquipmentAttributes* KwPlayer::getEquipmentAttribute(unsigned id, unsigned equipmentType) const
{
    if (equipmentType == EQUIPMENT_TYPE_WEAPON) return findIn(weapons, id);
    if (equipmentType == EQUIPMENT_TYPE_ARMOR) return findIn(armors, id);
    return nullptr;
}

// Weapons are searched first, so if one id stood in both maps the weapon would be returned.
KwEquipmentAttributes* KwPlayer::getEquipmentAttributeWithoutType(unsigned id) const
{
    if (KwEquipmentAttributes* weapon = findIn(weapons, id)) return weapon;
    return findIn(armors, id);
}

// Kind 1 reads the weapons; every other kind the armour.
static KwEquipmentAttributes* weaponOrArmor(const KwPlayer* player, unsigned id, unsigned equipmentType)
{
    return findIn(equipmentType == EQUIPMENT_TYPE_WEAPON ? player->weapons : player->armors, id);
}

unsigned KwPlayer::getEquipmentLevel(unsigned id, unsigned equipmentType) const
{
    const KwEquipmentAttributes* equipment = weaponOrArmor(this, id, equipmentType);
    return equipment ? equipment->level : 0;
}

unsigned KwPlayer::getEquipmentExp(unsigned id, unsigned equipmentType) const
{
    const KwEquipmentAttributes* equipment = weaponOrArmor(this, id, equipmentType);
    return equipment ? equipment->exp : 0;
}

// Unlike the level and experience getters, a miss here is logged as well as answered with 0.
unsigned KwPlayer::getEquipmentTypeID(unsigned id, unsigned equipmentType) const
{
    const KwEquipmentAttributes* equipment = weaponOrArmor(this, id, equipmentType);
    if (!equipment) {
        engine::log("KwPlayer: no equipment %u of kind %u", id, equipmentType);
        return 0;
    }
    return equipment->typeID;
}

bool KwPlayer::isEquipmentArmedByGeneral(const KwGeneralAttributes* general, unsigned id, unsigned equipmentType) const
{
    if (!general) return false;
    if (equipmentType == EQUIPMENT_TYPE_WEAPON) return general->weaponID == id;
    if (equipmentType == EQUIPMENT_TYPE_ARMOR) return general->armorID == id;
    return false;
}

// Only generals in the armed slots are asked. Equipment worn by an owned general outside the
// line-up counts as not armed.
bool KwPlayer::isEquipmentArmed(unsigned id, unsigned equipmentType) const
{
    for (unsigned slotGeneral : armedGenerals) {
        if (slotGeneral != 0 && isEquipmentArmedByGeneral(getGeneralAttribute(slotGeneral), id, equipmentType)) {
            return true;
        }
    }
    return false;
}

// With grouped set, the search covers the generals of the formation groups as gathered by
// getGroupData; otherwise it covers the current slots, where an empty slot is stored as 0.
bool KwPlayer::isGeneralArmed(unsigned id, bool grouped) const
{
    const std::vector<unsigned>& list = grouped ? groupedGenerals : armedGenerals;
    for (unsigned entry : list) {
        if (entry == id) return true;
    }
    return false;
}

bool KwPlayer::isGeneralArmedByTypeID(unsigned typeID) const
{
    for (unsigned slotGeneral : armedGenerals) {
        const KwGeneralAttributes* general = getGeneralAttribute(slotGeneral);
        if (general && general->typeID == typeID) return true;
    }
    return false;
}

// Two generals with different typeID but the same originGeneral both answer to that origin.
bool KwPlayer::isGeneralArmedByOriginTypeID(unsigned originTypeID) const
{
    for (unsigned slotGeneral : armedGenerals) {
        const KwGeneralAttributes* general = getGeneralAttribute(slotGeneral);
        if (general && general->general && general->general->originGeneral == originTypeID) return true;
    }
    return false;
}

// An id that is not found gives the slot count, since 0 is a real slot. With slots {7, 0, 9}, id 9
// gives 2 and id 5 gives 3, so compare the result with the size before indexing.
unsigned KwPlayer::getGeneralArmedPosition(unsigned id) const
{
    for (unsigned slot = 0; slot < armedGenerals.size(); ++slot) {
        if (armedGenerals[slot] == id) return slot;
    }
    return static_cast<unsigned>(armedGenerals.size());
}

// Null covers three cases alike: a slot beyond the line-up, an empty slot, and an id whose general
// is not owned.
KwGeneralAttributes* KwPlayer::getArmedGeneralAttributeBySlot(unsigned slot) const
{
    if (slot >= armedGenerals.size()) return nullptr;
    return getGeneralAttribute(armedGenerals[slot]);
}

unsigned KwPlayer::getArmedGeneralsCount() const
{
    unsigned count = 0;
    for (unsigned slotGeneral : armedGenerals) {
        if (slotGeneral != 0) ++count;
    }
    return count;
}

static bool generalStandsFor(const KwGeneralAttributes* general, unsigned typeID, bool byOrigin)
{
    if (!general) return false;
    if (!byOrigin) return general->typeID == typeID;
    return general->general && general->general->originGeneral == typeID;
}

// A matching general in the line-up wins over the rest, lowest slot first and whatever its
// quality. Only when none is armed are all owned generals compared, and then the highest quality
// decides.
unsigned KwPlayer::getGeneralIDByGeneralTypeID(unsigned typeID, bool byOrigin) const
{
    for (unsigned slotGeneral : armedGenerals) {
        if (slotGeneral != 0 && generalStandsFor(getGeneralAttribute(slotGeneral), typeID, byOrigin)) {
            return slotGeneral;
        }
    }
    const KwGeneralAttributes* kept = nullptr;
    for (const auto& entry : generals) {
        const KwGeneralAttributes* general = entry.second;
        if (!generalStandsFor(general, typeID, byOrigin)) continue;
        // The strict comparison keeps the earlier entry on a tie: with qualities 2, 4, 4 under ids
        // 11, 15, 20 the result is 15.
        if (!kept || general->quality > kept->quality) kept = general;
    }
    return kept ? kept->id : 0;
}

unsigned KwPlayer::getItemCountInBag(unsigned typeID) const
{
    return findIn(cardBag, typeID);
}

unsigned KwPlayer::getChestCount(unsigned typeID) const
{
    return findIn(chestBag, typeID);
}

unsigned KwPlayer::getAllChestCount() const
{
    unsigned sum = 0;
    for (const auto& entry : chestBag) sum += entry.second;
    return sum;
}

// The two towers keep separate maps, so a floor number means nothing without its tower type. An
// unknown type gives null.
const KwTowerEvent* KwPlayer::getPlayerTowerFloorEnvent(unsigned floor, unsigned towerType) const
{
    if (towerType == TOWER_TYPE_ATTACK) return findIn(atkTowerEvents, floor);
    if (towerType == TOWER_TYPE_DEFENCE) return findIn(defTowerEvents, floor);
    return nullptr;
}

KwEnemyFightInfo* KwPlayer::getEnemyFightInfo(unsigned enemyID) const
{
    return findIn(enemiesRevengeInfo, enemyID);
}

// The first record of a list with the id.
template <typename T>
static T* findById(const std::vector<T*>& list, unsigned id)
{
    for (T* record : list) {
        if (record && record->id == id) return record;
    }
    return nullptr;
}

KwPlayer* KwPlayer::getEnemyInEnemyList(unsigned id) const
{
    return findById(enemies, id);
}

KwPlayer* KwPlayer::getTaoFaEnemyByPlayerId(unsigned id) const
{
    return findById(taoFaEnemies, id);
}

KwMessage* KwPlayer::findMessageByID(unsigned id) const
{
    return findById(messages, id);
}

void KwPlayer::setMessagesNotNew()
{
    for (KwMessage* message : messages) message->isNew = false;
}

unsigned KwPlayer::getUnreadMessageCnt() const
{
    unsigned count = 0;
    for (const KwMessage* message : messages) {
        if (message->isNew) ++count;
    }
    return count;
}

// Sent mail is not counted: only the inbox is walked.
unsigned KwPlayer::getUnreadMailCnt() const
{
    unsigned count = 0;
    for (const KwMail* mail : inbox) {
        if (!mail->isRead) ++count;
    }
    return count;
}

KwMail* KwPlayer::getMailInfo(unsigned id) const
{
    if (KwMail* mail = findById(inbox, id)) return mail;
    return findById(outbox, id);
}

// Searches in the same order as getMailInfo, inbox before outbox, so both agree on which box an id
// belongs to. 0 means neither box has it.
unsigned KwPlayer::getMailBoxType(unsigned id) const
{
    if (findById(inbox, id)) return MAIL_BOX_INBOX;
    if (findById(outbox, id)) return MAIL_BOX_OUTBOX;
    return 0;
}

KwNotice* KwPlayer::getNoticeInfo(unsigned id) const
{
    return findById(notices, id);
}

// A slot missing from the map is logged on each call. The getters below that go through here
// inherit the log line, so asking them repeatedly about such a slot fills the log.
KwBuildingAttributes* KwPlayer::getBuildingAttributes(unsigned slot) const
{
    KwBuildingAttributes* building = findIn(buildings, slot);
    if (!building) engine::log("KwPlayer: no building on base slot %u", slot);
    return building;
}

unsigned KwPlayer::getBuildingId(unsigned slot) const
{
    const KwBuildingAttributes* building = getBuildingAttributes(slot);
    return building ? building->typeID : 0;
}

bool KwPlayer::isBuildingRobbed(unsigned slot) const
{
    const KwBuildingAttributes* building = getBuildingAttributes(slot);
    return building && building->robTimes != 0;
}

// Returns the stored seconds as they stand; nothing here counts them down. 0 means either that no
// upgrade time is left or that the slot has no record.
unsigned KwPlayer::getUpgradeRemainSecs(unsigned slot) const
{
    const KwBuildingAttributes* building = getBuildingAttributes(slot);
    return building ? building->upgradeSeconds : 0;
}

unsigned KwPlayer::getIncomeRemainSecs(unsigned slot) const
{
    const KwBuildingAttributes* building = getBuildingAttributes(slot);
    return building ? building->incomeSeconds : 0;
}

bool KwPlayer::isHaveBuildingUpgrading() const
{
    for (const auto& entry : buildings) {
        if (entry.second->upgradeSeconds != 0) return true;
    }
    return false;
}

bool KwPlayer::isHaveSeen(unsigned) const
{
    return true;
}
