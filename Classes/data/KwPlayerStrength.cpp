// The player's strength: total attack and total defence of the line-up, the lord's own values
// and the buffs, and the what-if totals the selection popups show. Per-general values are
// single-precision floats truncated toward zero; totals are sums of signed integers.
#include "data/KwPlayer.h"

#include <map>

#include "Log.h"
#include "data/KwDataTypes.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwTruncate.h"

namespace {

const unsigned kCampCount = 5; // camps 1 to 5; index 0 of a bonus table is always 0

// A skill without an entry counts as ratio 0 and so adds nothing to a sum. The lookup uses find
// because the map is const and a query must not leave an entry behind.
float ratioOf(const std::map<unsigned, float>& ratios, unsigned skillID)
{
    auto found = ratios.find(skillID);
    return found == ratios.end() ? 0.0f : found->second;
}

} // namespace

// Both outputs are overwritten, so they can't carry a running sum. A missing level row or training
// record adds nothing, and the remaining parts still count. Each part is cut to a whole number
// before it is added.
void KwPlayer::getAttackAndDefenseWithoutGenerals(int& atk, int& def) const
{
    atk = 0;
    def = 0;
    KwStaticInfo* info = KwStaticInfo::shared();
    if (const KwPlayerLevel* row = kwPlayerLevelRow(level)) {
        atk = static_cast<int>(row->att);
        def = static_cast<int>(row->def);
    }
    if (const KwPracticeLevel* training = info->getPracticeLevelInfo(atkLevel)) {
        atk = kwAddSaturated(atk, static_cast<int>(training->effect));
    }
    if (const KwPracticeLevel* training = info->getPracticeLevelInfo(defLevel)) {
        def = kwAddSaturated(def, static_cast<int>(training->effect));
    }
}

// Every entry of a condition must equal the type id of the equipment worn.
static bool equipmentMeetsCondition(const KwPlayer* player, unsigned equipmentID, unsigned equipmentType,
                                    const std::vector<unsigned>& condition)
{
    // An empty condition is met even by a general who wears nothing, while a non-empty one fails
    // on equipment id 0.
    if (condition.empty()) return true;
    if (equipmentID == 0) return false;
    const KwEquipmentAttributes* worn = player->getEquipmentAttribute(equipmentID, equipmentType);
    if (!worn) return false;
    for (unsigned typeID : condition) {
        if (worn->typeID != typeID) return false;
    }
    return true;
}

// The general, weapon and armour conditions must hold together, and an empty list counts as met.
// The worn ids are read from the record at the moment of the call, which is why the what-if
// methods change the record before they ask.
bool KwPlayer::isGeneralNormalSkillActive(const KwGeneralAttributes* general, unsigned skillID) const
{
    if (!general || skillID == 0) return false;
    const KwGeneralSkill* skill = kwFindRecord(KwStaticInfo::shared()->skills(), skillID);
    if (!skill || skill->kind != SKILL_KIND_CONDITION) return false;
    for (unsigned originTypeID : skill->generalCondition) {
        if (!isGeneralArmedByOriginTypeID(originTypeID)) return false;
    }
    if (!equipmentMeetsCondition(this, general->weaponID, EQUIPMENT_TYPE_WEAPON, skill->weaponCondition)) {
        return false;
    }
    return equipmentMeetsCondition(this, general->armorID, EQUIPMENT_TYPE_ARMOR, skill->armorCondition);
}

// On false both ratios are 0 but camp keeps the caller's value, so test the result before reading
// camp.
bool KwPlayer::isGeneralHasKingSkill(unsigned id, unsigned& camp, float& atkRatio, float& defRatio) const
{
    atkRatio = 0.0f;
    defRatio = 0.0f;
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    if (!general || !general->general || general->general->masterSkill == 0) return false;
    unsigned masterSkill = general->general->masterSkill;
    const KwGeneralSkill* skill = kwFindRecord(KwStaticInfo::shared()->skills(), masterSkill);
    // A skill id without a record gives camp 0. _buildCampBonus asks for camps 1 to 5 only, so
    // such a skill enters none of its bonuses.
    camp = skill ? skill->campCondition : 0;
    atkRatio = ratioOf(general->skillAttackRatios, masterSkill);
    defRatio = ratioOf(general->skillDefenseRatios, masterSkill);
    return true;
}

// The same skill on several generals doesn't stack: its best ratio counts once, and different
// skills add up. With skill 7 at 0.10 and 0.15 and skill 9 at 0.05, the bonus is 0.15 + 0.05 =
// 0.20. Attack and defence are picked separately, so the two bests of one skill may come from
// different generals.
void KwPlayer::findKingSkillEffectByNation(unsigned camp, float& atkBonus, float& defBonus) const
{
    std::map<unsigned, float> bestAtk;
    std::map<unsigned, float> bestDef;
    for (unsigned slotGeneral : armedGenerals) {
        if (slotGeneral == 0) continue;
        unsigned skillCamp = 0;
        float atkRatio = 0.0f;
        float defRatio = 0.0f;
        if (!isGeneralHasKingSkill(slotGeneral, skillCamp, atkRatio, defRatio) || skillCamp != camp) continue;
        // No null check is needed here: isGeneralHasKingSkill returned true, which it does only
        // after finding both the attributes and their general record.
        unsigned masterSkill = getGeneralAttribute(slotGeneral)->general->masterSkill;
        auto atkFound = bestAtk.find(masterSkill);
        if (atkFound == bestAtk.end() || atkFound->second < atkRatio) bestAtk[masterSkill] = atkRatio;
        auto defFound = bestDef.find(masterSkill);
        if (defFound == bestDef.end() || defFound->second < defRatio) bestDef[masterSkill] = defRatio;
    }
    atkBonus = 0.0f;
    defBonus = 0.0f;
    for (const auto& entry : bestAtk) atkBonus += entry.second;
    for (const auto& entry : bestDef) defBonus += entry.second;
}

// Both arrays must have kCampCount + 1 entries, because they are indexed by the camp number
// itself. Each camp walks the line-up again, so a total builds the arrays once and passes them to
// every general.
void KwPlayer::_buildCampBonus(float* campAtk, float* campDef) const
{
    campAtk[0] = 0.0f;
    campDef[0] = 0.0f;
    for (unsigned camp = 1; camp <= kCampCount; ++camp) {
        findKingSkillEffectByNation(camp, campAtk[camp], campDef[camp]);
    }
}

// A random skill of the wearer with this effect type multiplies the equipment's value.
static float randomSkillRaise(const KwGeneralAttributes* general, unsigned effectType, float value)
{
    if (!general || general->randomSkillTypeID == 0) return value;
    const KwGeneralSkill* skill = kwFindRecord(KwStaticInfo::shared()->skills(), general->randomSkillTypeID);
    // The effect value is a fraction added to 1: with 0.25, a value of 200 becomes 250.
    if (skill && skill->effectType == effectType) return (skill->effectValue + 1.0f) * value;
    return value;
}

// An unknown weapon gives 0. Without a general the result is the plain value for the weapon's type
// and level.
unsigned KwPlayer::getWeaponAttack(unsigned weaponID, const KwGeneralAttributes* general) const
{
    const KwEquipmentAttributes* weapon = getEquipmentAttribute(weaponID, EQUIPMENT_TYPE_WEAPON);
    if (!weapon) return 0;
    float value = 0.0f;
    KwStaticInfo::shared()->getWeaponAttackByLevel(weapon->typeID, weapon->level, value);
    // The wearer's skill counts only if this very weapon is in the general's record. A what-if
    // that swaps the worn id therefore gets the raise for the new weapon too.
    if (general && general->weaponID == weaponID) value = randomSkillRaise(general, 16, value);
    return kwTruncateToUnsigned(value);
}

// Mirrors getWeaponAttack, with the armour table, the worn armour id and effect type 17 in place
// of 16.
unsigned KwPlayer::getArmorDefense(unsigned armorID, const KwGeneralAttributes* general) const
{
    const KwEquipmentAttributes* armor = getEquipmentAttribute(armorID, EQUIPMENT_TYPE_ARMOR);
    if (!armor) return 0;
    float value = 0.0f;
    KwStaticInfo::shared()->getArmorDefenseByLevel(armor->typeID, armor->level, value);
    if (general && general->armorID == armorID) value = randomSkillRaise(general, 17, value);
    return kwTruncateToUnsigned(value);
}

// Ratios raise the general's base and extra values but not the equipment, which is added
// afterwards. With base 100, extra 20, skills 0.25 and camp bonus 0.25, attack is 120 * 1.5 = 180,
// and a weapon of 30 makes it 210. An unknown general leaves the four outputs at 0.
void KwPlayer::getArmedGeneralTotalAttackAndDefense(unsigned id, int& atk, int& def, float& atkRatio,
                                                    float& defRatio, const float* campAtk,
                                                    const float* campDef) const
{
    atk = 0;
    def = 0;
    atkRatio = 0.0f;
    defRatio = 0.0f;
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    if (!general || !general->general) return;
    const KwGeneral* type = general->general;
    float baseAtk = 0.0f;
    float baseDef = 0.0f;
    KwStaticInfo::shared()->getGeneralBaseAttackAndDefenseByLevel(general->typeID, general->level, baseAtk, baseDef);

    float skillAtk = 0.0f;
    float skillDef = 0.0f;
    for (unsigned skillID : type->skills) {
        if (skillID == 0 || !isGeneralNormalSkillActive(general, skillID)) continue;
        skillAtk += ratioOf(general->skillAttackRatios, skillID);
        skillDef += ratioOf(general->skillDefenseRatios, skillID);
    }
    unsigned camp = type->camps;
    // A camp outside 1 to 5 gets no bonus; the range test also keeps the index inside the arrays.
    float bonusAtk = camp >= 1 && camp <= kCampCount ? campAtk[camp] : 0.0f;
    float bonusDef = camp >= 1 && camp <= kCampCount ? campDef[camp] : 0.0f;
    atkRatio = skillAtk + bonusAtk;
    defRatio = skillDef + bonusDef;

    float attack = (static_cast<float>(general->extraAtk) + baseAtk) * (1.0f + atkRatio);
    float defense = (static_cast<float>(general->extraDef) + baseDef) * (1.0f + defRatio);
    // The weapon's value is already a whole number here, so its fraction is lost before the sum
    // and the sum is truncated once more.
    if (general->weaponID != 0) attack += static_cast<float>(getWeaponAttack(general->weaponID, general));
    if (general->armorID != 0) defense += static_cast<float>(getArmorDefense(general->armorID, general));
    atk = kwTruncateToInt(attack);
    def = kwTruncateToInt(defense);
}

// For a query about one general: it builds the camp arrays itself. A loop over several generals
// should build them once and call the longer overload.
void KwPlayer::getArmedGeneralTotalAttackAndDefense(unsigned id, int& atk, int& def, float& atkRatio,
                                                    float& defRatio) const
{
    float campAtk[kCampCount + 1];
    float campDef[kCampCount + 1];
    _buildCampBonus(campAtk, campDef);
    getArmedGeneralTotalAttackAndDefense(id, atk, def, atkRatio, defRatio, campAtk, campDef);
}

// Counts only base and extra values: no skills, no camp bonus and no equipment, even if the record
// names a weapon or armour.
void KwPlayer::getNotArmedGeneralTotalAttackAndDefense(unsigned id, int& atk, int& def) const
{
    atk = 0;
    def = 0;
    const KwGeneralAttributes* general = getGeneralAttribute(id);
    if (!general) return;
    float baseAtk = 0.0f;
    float baseDef = 0.0f;
    KwStaticInfo::shared()->getGeneralBaseAttackAndDefenseByLevel(general->typeID, general->level, baseAtk, baseDef);
    atk = kwTruncateToInt(static_cast<float>(general->extraAtk) + baseAtk);
    def = kwTruncateToInt(static_cast<float>(general->extraDef) + baseDef);
}

// The sums are added to whatever atk and def hold on entry, so the caller must set both to 0 for a
// plain total. A slot of 0 is empty and is skipped; an id listed twice counts twice.
void KwPlayer::getTotalAttackAndDefenseIgnoreBuff(int& atk, int& def, const std::vector<unsigned>& slots) const
{
    // The camp bonus always comes from the line-up, also for another slot list.
    float campAtk[kCampCount + 1];
    float campDef[kCampCount + 1];
    _buildCampBonus(campAtk, campDef);
    for (unsigned slotGeneral : slots) {
        if (slotGeneral == 0) continue;
        int generalAtk = 0;
        int generalDef = 0;
        float atkRatio = 0.0f;
        float defRatio = 0.0f;
        getArmedGeneralTotalAttackAndDefense(slotGeneral, generalAtk, generalDef, atkRatio, defRatio, campAtk, campDef);
        atk = kwAddSaturated(atk, generalAtk);
        def = kwAddSaturated(def, generalDef);
    }
    // The lord's values need variables of their own, since getAttackAndDefenseWithoutGenerals
    // resets its outputs and would wipe the generals' sum.
    int lordAtk = 0;
    int lordDef = 0;
    getAttackAndDefenseWithoutGenerals(lordAtk, lordDef);
    atk = kwAddSaturated(atk, lordAtk);
    def = kwAddSaturated(def, lordDef);
}

void KwPlayer::getTotalAttackAndDefenseIgnoreBuff(int& atk, int& def) const
{
    getTotalAttackAndDefenseIgnoreBuff(atk, def, armedGenerals);
}

// Raises a total by the value of an active buff's item.
static int withBuff(int total, const KwBuff* buff)
{
    if (!buff || !buff->isActive()) return total;
    const KwItem* item = kwItemRecord(buff->typeID);
    if (!item) return total;
    // The raise is worked out from the total and truncated before it is added: a total of 1000
    // with an item value of 0.25 becomes 1250. Only the raise goes through single precision; the
    // total itself stays an exact integer.
    return kwAddSaturated(total, kwTruncateToInt(static_cast<float>(total) * item->value));
}

void KwPlayer::getTotalAttackAndDefense(int& atk, int& def, const std::vector<unsigned>& slots) const
{
    // Buffs come last, so they raise the lord's own values along with the generals' sum. Applying
    // one earlier would leave part of the total unraised.
    getTotalAttackAndDefenseIgnoreBuff(atk, def, slots);
    atk = withBuff(atk, atkBuff);
    def = withBuff(def, defBuff);
}

void KwPlayer::getTotalAttackAndDefense(int& atk, int& def) const
{
    getTotalAttackAndDefense(atk, def, armedGenerals);
}

// Puts the other equipment into the general's record, takes the full total and puts the old id
// back. The total looks generals up by id, so the change has to be made in the model itself. An
// unknown general gives the present total.
void KwPlayer::getAffectedAttackAndDefenseByChangingEquipment(unsigned equipmentType, unsigned generalID,
                                                              unsigned equipmentID, int& atk, int& def)
{
    KwGeneralAttributes* general = getGeneralAttribute(generalID);
    if (!general) {
        getTotalAttackAndDefense(atk, def);
        return;
    }
    // A reference to the field, so the two assignments below change the record. Any type other
    // than weapon is treated as armour.
    unsigned& worn = equipmentType == EQUIPMENT_TYPE_WEAPON ? general->weaponID : general->armorID;
    unsigned previous = worn;
    worn = equipmentID;
    getTotalAttackAndDefense(atk, def);
    // Must be reached on every path after the swap, so don't add a return in between.
    worn = previous;
}

// Needs a slot inside the line-up and a non-null candidate; both callers check this first. Pair
// each call with _restoreCandidate, passing back the three saved values.
void KwPlayer::_placeCandidate(unsigned slot, KwGeneralAttributes* candidate, unsigned& previousOccupant,
                               unsigned& savedWeapon, unsigned& savedArmor)
{
    previousOccupant = armedGenerals[slot];
    savedWeapon = candidate->weaponID;
    savedArmor = candidate->armorID;
    // The candidate is judged with the equipment of the general it replaces. If the slot's
    // occupant has no record, it keeps its own. The occupant's record isn't changed, so for a
    // while both records name the same equipment.
    if (const KwGeneralAttributes* occupant = getGeneralAttribute(previousOccupant)) {
        candidate->weaponID = occupant->weaponID;
        candidate->armorID = occupant->armorID;
    }
    armedGenerals[slot] = candidate->id;
}

// The candidate gets its own weapon and armour back (not 0): the what-if must leave the model
// as it found it.
void KwPlayer::_restoreCandidate(unsigned slot, KwGeneralAttributes* candidate, unsigned previousOccupant,
                                 unsigned savedWeapon, unsigned savedArmor)
{
    candidate->weaponID = savedWeapon;
    candidate->armorID = savedArmor;
    armedGenerals[slot] = previousOccupant;
}

// On a bad slot or an unknown general, atk and def stay as they were.
void KwPlayer::getAffectedAttackAndDefenseByChangingGeneral(unsigned slot, unsigned generalID, int& atk, int& def)
{
    KwGeneralAttributes* candidate = getGeneralAttribute(generalID);
    if (slot >= armedGenerals.size() || !candidate) {
        engine::log("KwPlayer: no what-if for general %u in slot %u", generalID, slot);
        return;
    }
    unsigned previousOccupant = 0;
    unsigned savedWeapon = 0;
    unsigned savedArmor = 0;
    _placeCandidate(slot, candidate, previousOccupant, savedWeapon, savedArmor);
    getTotalAttackAndDefense(atk, def);
    _restoreCandidate(slot, candidate, previousOccupant, savedWeapon, savedArmor);
}

// The caller owns the returned set and must delete it. Null means the question could not be asked,
// while an empty set means that no skill would be active.
std::set<unsigned>* KwPlayer::getActivatedGeneralNormalSkillsWhenArmed(unsigned generalID, unsigned slot)
{
    KwGeneralAttributes* candidate = getGeneralAttribute(generalID);
    if (slot >= armedGenerals.size() || !candidate) {
        engine::log("KwPlayer: no what-if for general %u in slot %u", generalID, slot);
        return nullptr;
    }
    unsigned previousOccupant = 0;
    unsigned savedWeapon = 0;
    unsigned savedArmor = 0;
    _placeCandidate(slot, candidate, previousOccupant, savedWeapon, savedArmor);
    std::set<unsigned>* active = new std::set<unsigned>();
    if (const KwGeneral* type = candidate->general) {
        // The skills must be tested between placing and restoring, while the candidate holds the
        // slot and the occupant's equipment.
        for (unsigned skillID : type->skills) {
            if (isGeneralNormalSkillActive(candidate, skillID)) active->insert(skillID);
        }
    }
    _restoreCandidate(slot, candidate, previousOccupant, savedWeapon, savedArmor);
    return active;
}
