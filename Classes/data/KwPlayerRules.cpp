// The player's counts, costs and limits: bag limits, building costs and income, tower resets,
// gift packs and chests, souls, recovery count-downs, experience of levels and fed cards, the
// formation groups and the armed slots they fill, and counts of generals and equipment.
// Tunable numbers are read from the configuration at the moment of the call.
#include "data/KwPlayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Log.h"
#include "VxData.h"
#include "data/KwDataTypes.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwTruncate.h"

// The result is unsigned, so a caller that subtracts from or with it must compare first to avoid
// wrapping below zero.
static unsigned config(const char* name)
{
    return KwStaticInfo::shared()->getConfig(name);
}

// True means there is room for at least one more piece. Weapons and armour share one limit: with a
// limit of 50, 30 weapons and 19 armours pass, while 30 and 20 do not. A refusal also posts a
// message, so this is more than a silent query.
bool KwPlayer::checkEquipmentBagLimit() const
{
    if (weapons.size() + armors.size() < config("equipment_bag_limit")) return true;
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_EXCEEDS_BAG_LIMIT, nullptr);
    return false;
}

bool KwPlayer::checkGeneralBagLimit() const
{
    if (generals.size() < config("general_bag_limit")) return true;
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT, nullptr);
    return false;
}

// The price doubles with each slot that is not a ruin and is 2000 at three of them: five give 2000
// * 2^2 = 8000, one gives 2000 * 2^-2 = 500. The count is a signed int so that the exponent can go
// negative.
unsigned KwPlayer::getClearRuinCost() const
{
    int standing = 0; // empty foundations and buildings; ruins do not count
    for (const auto& entry : buildings) {
        if (entry.second->typeID != 2) ++standing;
    }
    float cost = 2000.0f * std::pow(2.0f, static_cast<float>(standing - 3));
    return kwTruncateToUnsigned(cost);
}

// Leaves out empty foundations (type 1) as well as ruins (type 2), whereas getClearRuinCost leaves
// out only ruins.
unsigned KwPlayer::getBuildingCount() const
{
    unsigned count = 0;
    for (const auto& entry : buildings) {
        if (entry.second->typeID != 1 && entry.second->typeID != 2) ++count;
    }
    return count;
}

unsigned KwPlayer::getBuildingMaxBaseSlot() const
{
    const KwPlayerLevel* row = kwPlayerLevelRow(level);
    return row ? row->baseSlots : 0;
}

// Counts kinds, not buildings: two slots whose records share a type add one. A slot without a
// linked building record is skipped.
unsigned KwPlayer::getBuildingTypeCount() const
{
    std::set<unsigned> types;
    for (const auto& entry : buildings) {
        const KwBuildingAttributes* slot = entry.second;
        if (slot->typeID > 2 && slot->building) types.insert(slot->building->type);
    }
    return static_cast<unsigned>(types.size());
}

unsigned KwPlayer::getPerfectIncomePerDay() const
{
    unsigned sum = 0;
    for (const auto& entry : buildings) {
        const KwBuildingAttributes* slot = entry.second;
        // A building without an income period yields nothing rather than dividing by zero.
        if (slot->typeID <= 2 || !slot->building || slot->building->profitCD == 0) continue;
        // The integer division comes first and drops its remainder: a profit of 100 with a period
        // of 30 gives 3, and 3 * 1440 = 4320.
        sum += slot->building->profitSilver / slot->building->profitCD * 1440;
    }
    return sum;
}

// One unit for each started 600 seconds: 600 costs 1, 601 costs 2. With no time left, or no
// building on the slot, the cost is 0.
unsigned KwPlayer::getBuildingUpgradeSpeedUpCost(unsigned slot) const
{
    unsigned seconds = getUpgradeRemainSecs(slot);
    return seconds / 600 + (seconds % 600 != 0 ? 1 : 0);
}

// The price is flat; the slot passed in has no influence on it.
unsigned KwPlayer::getInstantIncomeCost(unsigned) const
{
    return config("haste_collect_building");
}

// Both tower reset methods read the counters of the shared player, not of the object they are
// called on. With a limit of 3, resets are free while the counter is 0 to 2 and need gold from 3
// on. An unknown tower type needs none.
bool KwPlayer::isNeedGoldToResetTower(unsigned towerType) const
{
    const KwPlayer* local = KwPlayer::shared();
    if (towerType == TOWER_TYPE_ATTACK) return config("attack_tower_limit") <= local->atkTowerRefreshTimes;
    if (towerType == TOWER_TYPE_DEFENCE) return config("defence_tower_limit") <= local->defTowerRefreshTimes;
    return false;
}

// Gives a price even while resets are still free, so ask isNeedGoldToResetTower first. With a
// limit of 3, a = 10 and b = 20, the reset after 3 earlier ones costs 20 and the one after 5 costs
// 2 * 10 + 20 = 40.
unsigned KwPlayer::getResetTowerGlodCost(unsigned towerType) const
{
    const KwPlayer* local = KwPlayer::shared();
    unsigned extra = 0;
    if (towerType == TOWER_TYPE_ATTACK || towerType == TOWER_TYPE_DEFENCE) {
        bool attack = towerType == TOWER_TYPE_ATTACK;
        unsigned done = attack ? local->atkTowerRefreshTimes : local->defTowerRefreshTimes;
        unsigned free = config(attack ? "attack_tower_limit" : "defence_tower_limit");
        // The comparison keeps the unsigned subtraction from wrapping to a huge number while free
        // resets remain.
        extra = done >= free ? done - free : 0;
    }
    unsigned a = config("tower_cost_calculate_a");
    unsigned b = config("tower_cost_calculate_b");
    engine::log("value01 = %d value02 = %d", static_cast<int>(a), static_cast<int>(b));
    return extra * a + b;
}

bool KwPlayer::isDefTowerUnlocked() const
{
    // 0 means no best floor is recorded yet; returning here avoids logging it as a missing table
    // row.
    if (atkBestFloor == 0) return false;
    KwStaticInfo* info = KwStaticInfo::shared();
    const KwTowerFloorMeta* best = kwFindRecord(info->towerFloors(), atkBestFloor);
    const KwTowerFloorMeta* needed = kwFindRecord(info->towerFloors(), config("defence_tower_unlock_ID"));
    if (!best || !needed) {
        engine::log("KwPlayer: tower floor %u or the defence unlock floor is not in the tower table", atkBestFloor);
        return false;
    }
    // The stored best floor and the configured value are both row ids, so the floor numbers of
    // their rows are compared rather than the ids themselves.
    return best->floor >= needed->floor;
}

// A player at level 1 is refused before the bag is looked at. Otherwise one gift pack whose unlock
// level is reached is enough, and bag entries without an item record are logged and skipped.
bool KwPlayer::isUnlockGiftPacks(unsigned playerLevel) const
{
    if (playerLevel == 1) return false;
    for (const auto& entry : cardBag) {
        const KwItem* item = kwItemRecord(entry.first);
        if (!item) {
            engine::log("KwPlayer: bag item %u is not in the item table", entry.first);
            continue;
        }
        if (item->itemType == ITEM_TYPE_GIFT_PACK && item->unlockedLevel <= playerLevel) return true;
    }
    return false;
}

// Returns the first gift pack met in the bag, without comparing its unlock level;
// isUnlockGiftPacks is the one that does that.
const KwItem* KwPlayer::getCurrentGiftPacksInfo() const
{
    for (const auto& entry : cardBag) {
        const KwItem* item = kwItemRecord(entry.first);
        if (item && item->itemType == ITEM_TYPE_GIFT_PACK) return item;
    }
    return nullptr;
}

// A chest type missing from the table counts as locked.
bool KwPlayer::isChestUnlock(unsigned chestType) const
{
    const KwChest* chest = kwFindRecord(KwStaticInfo::shared()->chests(), chestType);
    if (!chest) {
        engine::log("KwPlayer: chest type %u is not in the chest table", chestType);
        return false;
    }
    return level >= chest->unlockLevel;
}

unsigned KwPlayer::getSoulAmountWithSoulType(unsigned soulType) const
{
    switch (soulType) {
    case SOUL_TYPE_HIGH: return getItemCountInBag(ITEM_SOUL_HIGH);
    case SOUL_TYPE_MIDDLE: return getItemCountInBag(ITEM_SOUL_MIDDLE);
    case SOUL_TYPE_LOW: return getItemCountInBag(ITEM_SOUL_LOW);
    default: return getItemCountInBag(0);
    }
}

unsigned KwPlayer::getWakeCoinCount() const
{
    return getItemCountInBag(ITEM_WAKE_COIN);
}

// If the level has no row, the maximum falls back to the extra points alone.
unsigned KwPlayer::getMaxPVEPoints() const
{
    const KwPlayerLevel* row = kwPlayerLevelRow(level);
    return (row ? row->power : 0) + extraPVEPoint;
}

unsigned KwPlayer::getMaxPVPPoints() const
{
    const KwPlayerLevel* row = kwPlayerLevelRow(level);
    return (row ? row->fight : 0) + extraPVPPoint;
}

// Seconds until the points reach the maximum: the points still missing after the one being
// recovered now, times the recovery period, plus what is left of the current one. 0 once full.
static unsigned countDownToFull(unsigned maximum, unsigned points, unsigned period, unsigned remainSec)
{
    // Points may exceed the maximum. This test also protects the unsigned subtraction below, which
    // needs at least one missing point. Example: maximum 10, points 7, period 300 and 120 seconds
    // left give (10 - 7 - 1) * 300 + 120 = 720.
    if (points >= maximum) return 0;
    return (maximum - points - 1) * period + remainSec;
}

unsigned KwPlayer::getPVEPointsCountDownToFull() const
{
    return countDownToFull(getMaxPVEPoints(), pvePoint, config("energy_recover"), pveRemainSec);
}

unsigned KwPlayer::getPVPPointsCountDownToFull() const
{
    return countDownToFull(getMaxPVPPoints(), pvpPoint, config("stamina_recover"), pvpRemainSec);
}

unsigned KwPlayer::getNextLevelExp() const
{
    // At the top level the goal shown is the level below's.
    unsigned row = level == config("character_max_level") ? level - 1 : level;
    const KwPlayerLevel* info = kwPlayerLevelRow(row);
    return info ? info->exp : 0;
}

// Adds one fed card to a running sum: its fixed experience plus keepRate percent of all it has
// gathered. With steps {100, 200}, level 3, 50 extra experience, rate 50, fixed 30 and sum 10, it
// gathered 350, keeps 175 and the new sum is 215.
unsigned KwPlayer::_addCardExperience(unsigned sum, unsigned cardLevel, unsigned cardExp, unsigned keepRate,
                                      unsigned staticExp)
{
    const std::vector<unsigned>& steps = KwStaticInfo::shared()->cardLevelExps();
    unsigned below = 0;
    // Written as i + 1 < cardLevel so that level 0 runs no step; cardLevel - 1 would wrap. Level 1
    // adds nothing either.
    for (unsigned i = 0; i + 1 < cardLevel; ++i) {
        if (i >= steps.size()) {
            engine::log("KwPlayer: card level %u is beyond the card level table", cardLevel);
            break;
        }
        below += steps[i];
    }
    // Multiplying before dividing loses less than one point; dividing first would lose up to 99
    // before the rate is applied.
    unsigned part = keepRate * (below + cardExp) / 100;
    // The addition is done in float, which holds whole numbers exactly only up to 16777216. Beyond
    // that the grouping of the terms can change the result, so keep the parentheses.
    return kwTruncateToUnsigned(static_cast<float>(sum) + (static_cast<float>(staticExp) + static_cast<float>(part)));
}

// The running sum goes through _addCardExperience for each id, so an id listed twice counts twice.
// Generals that are not owned are logged and add nothing.
unsigned KwPlayer::getGeneralCardsProvideExperience(const std::vector<unsigned>& ids) const
{
    unsigned sum = 0;
    for (unsigned id : ids) {
        const KwGeneralAttributes* general = getGeneralAttribute(id);
        if (!general || !general->general) {
            engine::log("KwPlayer: fed general %u is not owned", id);
            continue;
        }
        sum = _addCardExperience(sum, general->level, general->exp, general->general->getLevelUpExpKeepRate(),
                                 general->general->exp);
    }
    return sum;
}

// An equipment type that is neither weapon nor armour finds no card, so each id is logged and the
// result is 0.
unsigned KwPlayer::getEquipmentCardsProvideExperience(const std::vector<unsigned>& ids, unsigned equipmentType) const
{
    unsigned sum = 0;
    for (unsigned id : ids) {
        const KwEquipmentAttributes* equipment = getEquipmentAttribute(id, equipmentType);
        if (!equipment || !equipment->equipment) {
            engine::log("KwPlayer: fed equipment %u is not owned", id);
            continue;
        }
        sum = _addCardExperience(sum, equipment->level, equipment->exp,
                                 equipment->equipment->getLevelUpExpKeepRate(), equipment->equipment->exp);
    }
    return sum;
}

// The number of an element's member, 0 when absent.
static unsigned memberNumber(const VxData* element, const char* key)
{
    const VxData* member = element ? element->objectForKey(key) : nullptr;
    return member ? member->asUInt() : 0;
}

// The element count by the value model's size rule: an array's or a dictionary's count, a
// text's length; 0 for any other kind.
static std::size_t sizeByRule(const VxData* value)
{
    if (!value) return 0;
    if (value->isString()) return value->text ? std::char_traits<char>::length(value->text) : 0;
    return value->count();
}

// The element at an index: of an array by position, of a dictionary by the position of its
// key among the keys (taken once by the caller, so that a long dictionary is not listed anew
// for every element).
static const VxData* elementAt(const VxData* value, const std::vector<std::string>& keys, std::size_t index)
{
    if (value->isArray()) return value->objectAtIndex(index);
    if (value->isDict()) return index < keys.size() ? value->objectForKey(keys[index]) : nullptr;
    return nullptr;
}

// Works in two passes: first the groups under the keys "0" to "3" are replaced, then
// groupedGenerals is rebuilt from all groups. A group whose key is absent keeps its members, so a
// partial update is possible.
void KwPlayer::getGroupData(const VxData* value)
{
    groupedGenerals.clear();
    // A value that is no dictionary changes no group; the grouped list is still made anew.
    for (int i = 0; value && value->isDict() && i < 4; ++i) {
        char key[12];
        std::snprintf(key, sizeof key, "%d", i);
        const VxData* group = value->objectForKey(key);
        if (!group) continue;
        // Frees the former members, so that the loop below replaces the group instead of adding to
        // it.
        clearGroupJiang(i);
        std::size_t count = sizeByRule(group);
        const std::vector<std::string> keys = group->allKeys();
        for (std::size_t n = 0; n < count; ++n) {
            const VxData* element = elementAt(group, keys, n);
            // An element that is not an object names no general: nothing to keep.
            if (!element || !element->isDict()) continue;
            _GroupJiangItem* item = new _GroupJiangItem();
            item->genID = memberNumber(element, "genID");
            item->weaponID = memberNumber(element, "weaponID");
            item->armorID = memberNumber(element, "armorID");
            item->armedIndex = memberNumber(element, "armedIndex");
            groups[i].push_back(item);
        }
    }
    std::set<unsigned> listed; // the same as groupedGenerals, for the look-up of a long list
    for (const GroupJiangList& group : groups) {
        for (const _GroupJiangItem* item : group) {
            // Only the first appearance is added, so the list follows group order without repeats:
            // groups {5, 8} and {8, 3} give 5, 8, 3.
            if (listed.insert(item->genID).second) groupedGenerals.push_back(item->genID);
        }
    }
}

// Null empties the switches. An element that cannot be fetched is stored as false instead of being
// skipped, so later switches keep their positions.
void KwPlayer::getGroupSwitch(const VxData* value)
{
    groupSwitch.clear();
    if (!value) return;
    std::size_t count = sizeByRule(value);
    const std::vector<std::string> keys = value->allKeys();
    for (std::size_t n = 0; n < count; ++n) {
        const VxData* element = elementAt(value, keys, n);
        groupSwitch.push_back(element && element->integer != 0);
    }
}

// Stores the index and announces the change but leaves armedGenerals alone; refreshGeneralArmored
// is what fills the slots from the chosen group. The range is checked there, not here.
void KwPlayer::setUsingGroup(int index)
{
    usingGroup = index;
    KwMessageManager::shared()->postMessage(MESSAGE_GROUP_JIANG_CHANGED, nullptr);
}

// Empties the group but keeps its list in place, so the other groups keep their indexes. An index
// out of range does nothing.
void KwPlayer::clearGroupJiang(int index)
{
    if (index < 0 || index >= static_cast<int>(groups.size())) return;
    VxFreeVector(&groups[index]);
}

// Rebuilds the line-up from the group in use. With 5 columns and members 12 at index 0 and 9 at
// index 2, the slots become {12, 0, 9, 0, 0}. An invalid group index leaves them all empty.
void KwPlayer::refreshGeneralArmored()
{
    armedGenerals.clear();
    const KwPlayerLevel* row = kwPlayerLevelRow(level);
    armedGenerals.assign(row ? row->generalColumn : 0, 0);
    if (usingGroup < 0 || usingGroup >= static_cast<int>(groups.size())) return;
    for (const _GroupJiangItem* item : groups[usingGroup]) {
        // A member placed beyond the columns of the current level is left out. If two members name
        // one slot, the later one takes it.
        if (item->armedIndex < armedGenerals.size()) armedGenerals[item->armedIndex] = item->genID;
    }
}

// Counts distinct type ids in the camp's list, so duplicates of a general add one. Camps outside 1
// to 5 give 0.
unsigned KwPlayer::getGeneralTypeCountByNation(unsigned camp) const
{
    auto found = generalsByCamp.find(camp);
    if (camp < 1 || camp > 5 || found == generalsByCamp.end()) return 0;
    std::set<unsigned> types;
    for (const KwGeneralAttributes* general : found->second) types.insert(general->typeID);
    return static_cast<unsigned>(types.size());
}

// Owned generals of a camp that pass a test.
template <typename Test>
static unsigned countInCamp(const std::map<unsigned, KwGeneralAttributes*>& generals, unsigned camp, Test test)
{
    unsigned count = 0;
    for (const auto& entry : generals) {
        const KwGeneralAttributes* general = entry.second;
        // The linked record is checked before the test runs, so the tests passed in may read it
        // without checking again.
        if (general->general && general->general->camps == camp && test(general)) ++count;
    }
    return count;
}

// Generals in the line-up are left out: this counts only those of the camp that are not armed.
unsigned KwPlayer::getGeneralCountByNational(unsigned camp) const
{
    return countInCamp(generals, camp,
                       [this](const KwGeneralAttributes* general) { return !isGeneralArmed(general->id, false); });
}

unsigned KwPlayer::getGeneralCountByNationForUpgradeQuality(unsigned camp) const
{
    unsigned needStar = config("card_qualityup_need");
    unsigned maxQuality = config("max_quality_level");
    return countInCamp(generals, camp, [&](const KwGeneralAttributes* general) {
        // Stars come from the linked record, quality from the owned general. One already at the
        // highest quality is not counted.
        return general->general->star >= needStar && general->quality < maxQuality;
    });
}

unsigned KwPlayer::getGeneralCountByNationForUpgradeStar(unsigned camp) const
{
    unsigned needStar = config("card_levelup_need");
    unsigned maxStar = config("max_star_number");
    return countInCamp(generals, camp, [&](const KwGeneralAttributes* general) {
        return general->general->star >= needStar && general->general->star < maxStar;
    });
}

// Looks at the armed slots only, not at all owned generals.
unsigned KwPlayer::getGeneralCountByQuality(unsigned quality) const
{
    unsigned count = 0;
    for (unsigned slotGeneral : armedGenerals) {
        const KwGeneralAttributes* general = getGeneralAttribute(slotGeneral);
        if (general && general->quality == quality) ++count;
    }
    return count;
}

static unsigned distinctTypes(const std::map<unsigned, KwEquipmentAttributes*>& equipment)
{
    std::set<unsigned> types;
    for (const auto& entry : equipment) types.insert(entry.second->typeID);
    return static_cast<unsigned>(types.size());
}

unsigned KwPlayer::getWeaponTypeCount() const
{
    return distinctTypes(weapons);
}

unsigned KwPlayer::getArmorTypeCount() const
{
    return distinctTypes(armors);
}

// The caller must delete the returned vector but not the generals in it, which still belong to the
// player. Sorting this separate list leaves the slot order of armedGenerals untouched.
std::vector<KwGeneralAttributes*>* KwPlayer::getArmedGeneralsOrderedByRare() const
{
    std::vector<KwGeneralAttributes*>* list = new std::vector<KwGeneralAttributes*>();
    for (unsigned slotGeneral : armedGenerals) {
        if (KwGeneralAttributes* general = getGeneralAttribute(slotGeneral)) list->push_back(general);
    }
    std::sort(list->begin(), list->end(), GeneralComparor());
    return list;
}

unsigned KwPlayer::getMissionChapterLevel(unsigned chapterID) const
{
    auto found = missionChapterLevels.find(chapterID);
    return found == missionChapterLevels.end() ? 0 : found->second;
}

// Targets missing from a list shorter than five count as beaten: three targets with one beaten
// give 1 + 2 = 3. An empty list gives 0, not 5.
unsigned KwPlayer::getTaoFaCompleteCnt() const
{
    if (taoFaEnemies.empty()) return 0;
    unsigned beaten = 0;
    for (const KwPlayer* target : taoFaEnemies) {
        if (target->defeat != 0) ++beaten;
    }
    if (taoFaEnemies.size() < 5) beaten += 5 - static_cast<unsigned>(taoFaEnemies.size());
    return beaten;
}

// Starting best at 1 rules out hunts whose highest star is 0, and >= lets a later hunt win a tie:
// stars 3, 4, 4 choose the third. 0 means no hunt qualified.
unsigned KwPlayer::getUnlockMaxHighStarGeneralHuntID() const
{
    unsigned best = 1;
    unsigned answer = 0;
    for (unsigned huntID : huntIDs) {
        const KwGeneralHunt* hunt = kwFindRecord(KwStaticInfo::shared()->generalHunts(), huntID);
        if (!hunt) {
            engine::log("KwPlayer: hunt %u is not in the hunt table", huntID);
            continue;
        }
        if (hunt->highestStar >= best) {
            best = hunt->highestStar;
            answer = huntID;
        }
    }
    return answer;
}
