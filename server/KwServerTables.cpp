/*
 * Turns a folder of JSON tables into maps and vectors of plain records, then answers lookups from
 * them. The load parses a file into a value tree, copies the wanted members into records and
 * releases the tree, so nothing parsed outlives it. Four tables are required and decide the
 * result, while the others are read when their file is present. Records with an id are kept in
 * maps, and level thresholds are kept by row position, so the order of those rows carries meaning.
 * Loading rewrites the shared containers, so it has to finish before other threads start looking
 * things up.
 */
#include "KwServerTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "KwRpcCore.h"
#include "Log.h"

// Declared ahead because load() reads the training chances and awards through it, while its
// definition stands further down.
static std::map<int, int> amountsOf(const VxData* entry, const char* key);

namespace {

// The record of an id in one of the tables' maps, or null.
template <typename Map>
const typename Map::mapped_type* recordOf(const Map& records, int id)
{
    // The pointer leads into the map's own node, so it stays valid until that table is cleared by
    // another load. Callers must not keep it across one.
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

// The value of a level (from 1) in a table kept by level, or 0 past its ends.
int ofLevel(const std::vector<int>& byLevel, int level)
{
    // Level 1 reads index 0. With three rows, level 3 gives the last one and levels 0 and 4 give
    // 0. The lower bound is tested first, so a level below 1 never becomes an index.
    return level >= 1 && level <= static_cast<int>(byLevel.size()) ? byLevel[level - 1] : 0;
}

// The parsed file, or null (and a log line).
VxData* readTable(const std::string& dir, const std::string& name)
{
    std::string path = dir + "/" + name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The stream still tells here whether the file opened, because reading through its buffer
    // leaves its own state alone. The parser is therefore not run on a file that could not be
    // opened.
    VxData* value = in ? KwRpcCore::parseJson(text.str()) : nullptr;
    // A file that parses but whose top level is not a dictionary is refused too, and its tree is
    // released here since the caller gets only null. A tree that is returned belongs to the
    // caller, who must release it.
    if (!value || !value->isDict()) {
        engine::log("server: cannot read the table %s", path.c_str());
        if (value) value->release();
        return nullptr;
    }
    return value;
}

int intOf(const VxData* record, const char* key)
{
    // A null record, a missing key and a value of another kind, such as text, all read as 0, so
    // callers cannot tell an absent number from a stored 0. Booleans count as numbers here, unlike
    // in numberOf.
    const VxData* value = record ? record->objectForKey(key) : nullptr;
    return value && (value->isNumber() || value->isBool()) ? value->integer : 0;
}

double numberOf(const VxData* record, const char* key)
{
    const VxData* value = record ? record->objectForKey(key) : nullptr;
    return value && value->isNumber() ? value->number : 0;
}

} // namespace

// The four required tables come first, because their outcome also decides whether the item and
// training tables are read at all. The general, equipment, chest, card level and mission tables
// are tried either way.
bool KwServerTables::load(const std::string& dir)
{
    _dir = dir;
    _buildings.clear();
    _configs.clear();
    _levelExp.clear();
    _avatars.clear();
    VxData* buildings = readTable(dir, "_building.json");
    VxData* configs = readTable(dir, "_config.json");
    VxData* levels = readTable(dir, "_level.json");
    VxData* avatars = readTable(dir, "_gmavatar.json");
    // All four reads have already run at this point, so several missing files are each logged in
    // one attempt. When one fails, none of the four is copied and their containers stay empty.
    bool ok = buildings && configs && levels && avatars;
    if (ok) {
        const VxData* list = buildings->objectForKey("buildings");
        // A table without its list passes as one with no rows. Only an unreadable file makes the
        // load fail.
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerBuilding b;
            b.id = intOf(r, "id");
            b.type = intOf(r, "type");
            b.buildingLevel = intOf(r, "buildingLevel");
            b.unlockLevel = intOf(r, "unlockLevel");
            b.costType = intOf(r, "costType");
            b.buildCost = intOf(r, "buildCost");
            b.upgradeCostType = intOf(r, "upgradeCostType");
            b.upgradeCost = intOf(r, "upgradeCost");
            b.upgradeTime = intOf(r, "upgradeTime");
            b.upgradedBuilding = intOf(r, "upgradedBuilding");
            b.profitCD = intOf(r, "profitCD");
            b.profitSilver = intOf(r, "profitSilver");
            b.profitExp = intOf(r, "profitExp");
            b.directBuildCost = intOf(r, "directBuildCost");
            b.upgradeBrick = intOf(r, "upgradeBrick");
            // A later row with the same id replaces the earlier one, and a row without an id is
            // stored under 0.
            _buildings[b.id] = b;
        }
        list = configs->objectForKey("configs");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            const VxData* name = r->objectForKey("name");
            const VxData* value = r->objectForKey("value");
            // An entry with a wrong kind of name or value is left out, not stored as 0, so that
            // config() answers with the caller's fallback for it.
            if (name && name->isString() && value && value->isNumber()) _configs[name->text] = value->integer;
        }
        list = levels->objectForKey("levels");
        // The row's position is its level, the first row being level 1. A row lacking "exp" still
        // adds a 0, which keeps the later levels in their places.
        for (std::size_t i = 0; list && i < list->count(); ++i) _levelExp.push_back(intOf(list->objectAtIndex(i), "exp"));
        list = avatars->objectForKey("gmavatars");
        for (std::size_t i = 0; list && i < list->count(); ++i) _avatars.push_back(intOf(list->objectAtIndex(i), "id"));
    }
    // The tables that were read must be released even when another one failed, hence the null
    // check for each.
    for (VxData* v : {buildings, configs, levels, avatars}) {
        if (v) v->release();
    }
    _loadGenerals(dir);
    _items.clear();
    // The file is probed first because readTable logs a missing one, and an absent optional table
    // is no error. A present but unreadable table is logged, leaves no items and does not change
    // the result.
    if (ok && std::ifstream(dir + "/_item.json")) {
        VxData* items = readTable(dir, "_item.json");
        const VxData* list = items ? items->objectForKey("items") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerItemRecord item;
            item.id = intOf(r, "id");
            item.type = intOf(r, "type");
            const VxData* attribute = r->objectForKey("attribute");
            const VxData* value = attribute && attribute->isDict() ? attribute->objectForKey("value") : nullptr;
            item.value = value && value->isNumber() ? value->number : 0;
            item.timeLimit = intOf(r, "timeLimit");
            if (attribute && attribute->isDict()) {
                item.silver = intOf(attribute, "s");
                item.gold = intOf(attribute, "g");
                // Both keys must be present, whatever their amounts, for the item to count as a
                // pack. {"s": 0, "g": 10, "7": 2} gives gold 10 and contents {7: 2}, while
                // {"value": 5} gives no contents.
                const bool pack = attribute->objectForKey("s") && attribute->objectForKey("g");
                for (const std::string& key : pack ? attribute->allKeys() : std::vector<std::string>()) {
                    // These keys are not type ids. Passed to atoi they would read as 0 and be
                    // added to the contents under that id.
                    if (key == "s" || key == "g" || key == "value") continue;
                    item.contents[std::atoi(key.c_str())] = intOf(attribute, key.c_str());
                }
            }
            const VxData* condition = r->objectForKey("openCondition");
            const std::string opens = condition && condition->isString() ? condition->asString() : "";
            item.openCondition = opens == "general" ? 0 : opens == "equipment" ? 1 : 999;
            _items[item.id] = item;
        }
        if (items) items->release();
    }
    _practices.clear();
    _practiceLevelExp.clear();
    // Steps and training levels are loaded together or not at all: with either file absent, both
    // stay empty.
    if (ok && std::ifstream(dir + "/_practice.json") && std::ifstream(dir + "/_practiceLevel.json")) {
        VxData* practices = readTable(dir, "_practice.json");
        const VxData* list = practices ? practices->objectForKey("practices") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerPractice p;
            p.id = intOf(r, "id");
            p.type = intOf(r, "type");
            p.pveCost = intOf(r, "pveCost");
            // The step's kind selects which column is its training experience, so the type has to
            // be read before this line.
            p.attributeExp = intOf(r, p.type == 1 ? "defExp" : "atkExp");
            p.exp = intOf(r, "exp");
            p.silver = intOf(r, "silver");
            p.nextLevel = intOf(r, "nextLevel");
            p.level = intOf(r, "level");
            const VxData* chances = r->objectForKey("chance");
            if (chances && chances->isDict() && chances->count()) {
                // Only the first key is taken, in the order allKeys() gives. The full list below
                // is ordered by id instead, so its first entry need not be this one.
                for (const std::string& key : chances->allKeys()) {
                    p.chance = std::atoi(key.c_str());
                    break;
                }
            }
            for (const auto& entry : amountsOf(r, "chance")) p.chances.push_back(entry);
            // Common awards go in before special ones, each group in ascending id. Common {5: 10,
            // 2: 30} with special {5: 1} gives (2, 30), (5, 10), (5, 1): an id in both groups
            // keeps two separate weights.
            for (const char* list : {"commonAward", "specialAward"})
                for (const auto& entry : amountsOf(r, list)) p.awards.push_back(entry);
            _practices[p.id] = p;
        }
        if (practices) practices->release();
        _chanceEffects.clear();
        if (VxData* chanceTable = std::ifstream(dir + "/_chance.json") ? readTable(dir, "_chance.json") : nullptr) {
            const VxData* rows = chanceTable->objectForKey("chances");
            for (std::size_t i = 0; rows && i < rows->count(); ++i) {
                const VxData* value = rows->objectAtIndex(i)->objectForKey("effectValue");
                // A row without a numeric effect is skipped, so that practiceChanceEffect()
                // answers 1 for it. A stored 0 would wipe out the training experience.
                if (value && value->isNumber()) _chanceEffects[intOf(rows->objectAtIndex(i), "id")] = value->number;
            }
            chanceTable->release();
        }
        VxData* levels = readTable(dir, "_practiceLevel.json");
        list = levels ? levels->objectForKey("practiceLevels") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i)
            _practiceLevelExp.push_back(intOf(list->objectAtIndex(i), "exp"));
        if (levels) levels->release();
    }
    _loadItemTables(dir);
    _missions.clear();
    if (VxData* missions = std::ifstream(dir + "/_mission.json") ? readTable(dir, "_mission.json") : nullptr) {
        const VxData* list = missions->objectForKey("missions");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerMission m;
            m.id = intOf(r, "id");
            m.chapterID = intOf(r, "chapterID");
            m.prizeExp = intOf(r, "prizeExp");
            m.prizeCoin = intOf(r, "prizeCoin");
            m.pveCost = intOf(r, "pveCost");
            _missions[m.id] = m;
        }
        missions->release();
    }
    // Only the four required tables count here. A broken optional table shows in the log and in
    // its lookups finding nothing.
    return ok;
}

void KwServerTables::_loadGenerals(const std::string& dir)
{
    _generals.clear();
    _randomSkills.clear();
    _hunts.clear();
    _firstGeneralType = 0;
    // Skill id to its (attack, defence) ratios.
    std::map<int, std::pair<double, double>> ratios;
    // The skills must be read before the generals, whose records copy the ratios out of this map.
    // The map itself is dropped when the method ends.
    if (VxData* skills = std::ifstream(dir + "/_skill.json") ? readTable(dir, "_skill.json") : nullptr) {
        const VxData* list = skills->objectForKey("skills");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            const int id = intOf(r, "id");
            // The first row of a repeated skill id wins, unlike in the record maps, where the last
            // one does.
            if (!ratios.count(id)) ratios[id] = {numberOf(r, "attAdd"), numberOf(r, "defAdd")};
        }
        skills->release();
    }
    if (VxData* generals = std::ifstream(dir + "/_general.json") ? readTable(dir, "_general.json") : nullptr) {
        const VxData* list = generals->objectForKey("generals");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerGeneral g;
            g.id = intOf(r, "id");
            g.star = intOf(r, "star");
            g.camp = intOf(r, "camps");
            g.exp = intOf(r, "exp");
            g.afterStarUpgrade = intOf(r, "generalAfterUpgradeStar");
            g.starGeneralNeed = intOf(r, "UpgradeStarGeneralNeed");
            g.starItemNeed = intOf(r, "UpgradeStarItemNeed");
            // The key is the quality the general has before the upgrade. Missing columns give (0,
            // 0), so the three entries exist for any general that was loaded.
            g.qualityNeeds[1] = {intOf(r, "FanToLiangTypeID"), intOf(r, "FanToLiangAmount")};
            g.qualityNeeds[2] = {intOf(r, "LiangToJingTypeID"), intOf(r, "LiangToJingAmount")};
            g.qualityNeeds[3] = {intOf(r, "JingToShengTypeID"), intOf(r, "JingToShengAmount")};
            std::vector<int> skillIDs;
            const VxData* listed = r->objectForKey("skills");
            for (std::size_t k = 0; listed && listed->isArray() && k < listed->count(); ++k)
                if (listed->objectAtIndex(k)->isNumber()) skillIDs.push_back(listed->objectAtIndex(k)->integer);
            const int lead = intOf(r, "masterSkill");
            // The lead skill is added only when the list lacks it, so it is not given twice.
            // Skills [3, 7] with lead 7 stay [3, 7], and with lead 9 become [3, 7, 9]. A missing
            // "masterSkill" is added as id 0, which the lookup below drops unless the skill table
            // has such a row.
            if (std::find(skillIDs.begin(), skillIDs.end(), lead) == skillIDs.end()) skillIDs.push_back(lead);
            for (int id : skillIDs) {
                auto skill = ratios.find(id);
                if (skill != ratios.end()) g.skills.push_back({id, skill->second.first, skill->second.second});
            }
            _generals[g.id] = g;
            // Zero means that none was found yet, so ids of 0 or less are passed over. Rows may
            // stand in any order.
            if (g.id > 0 && (_firstGeneralType == 0 || g.id < _firstGeneralType)) _firstGeneralType = g.id;
        }
        generals->release();
    }
    if (VxData* hunts = std::ifstream(dir + "/_hunt.json") ? readTable(dir, "_hunt.json") : nullptr) {
        // The star range comes from the trader's row, as the game reads it.
        static const int kLowest[] = {1, 1, 1, 2, 3};
        static const int kHighest[] = {1, 2, 3, 4, 5};
        const VxData* list = hunts->objectForKey("hunts");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            // Rows after the fifth share the last range: row index 2 gives stars 1 to 3, and index
            // 7 is held at 4 and gives 3 to 5. The range follows the position and not the id, so
            // reordering the table changes what a trader brings.
            const std::size_t row = std::min<std::size_t>(i, 4);
            KwServerHunt h;
            h.id = intOf(r, "id");
            h.price = intOf(r, "price");
            h.lowestStar = kLowest[row];
            h.highestStar = kHighest[row];
            _hunts[h.id] = h;
        }
        hunts->release();
    }
    if (VxData* skills = std::ifstream(dir + "/_randomSkill.json") ? readTable(dir, "_randomSkill.json") : nullptr) {
        const VxData* list = skills->objectForKey("randomSkills");
        for (std::size_t i = 0; list && i < list->count(); ++i) _randomSkills.push_back(intOf(list->objectAtIndex(i), "id"));
        skills->release();
    }
}

const KwServerGeneral* KwServerTables::general(int id) const { return recordOf(_generals, id); }

const KwServerHunt* KwServerTables::hunt(int id) const { return recordOf(_hunts, id); }

const KwServerPractice* KwServerTables::practice(int id) const { return recordOf(_practices, id); }

const KwServerMission* KwServerTables::mission(int id) const { return recordOf(_missions, id); }

int KwServerTables::practiceLevelExp(int level) const { return ofLevel(_practiceLevelExp, level); }

double KwServerTables::practiceChanceEffect(int id) const
{
    auto it = _chanceEffects.find(id);
    return it == _chanceEffects.end() ? 1.0 : it->second;
}

// Reads a map of type id to amount of an entry ("costItem", "valueAndAmount").
static std::map<int, int> amountsOf(const VxData* entry, const char* key)
{
    std::map<int, int> amounts;
    const VxData* map = entry ? entry->objectForKey(key) : nullptr;
    // Keys are type ids written as text, and text that is not a number reads as 0. The result is
    // sorted by id whatever order the file had, and is empty when the member is missing or not a
    // dictionary.
    for (const std::string& id : map && map->isDict() ? map->allKeys() : std::vector<std::string>())
        amounts[std::atoi(id.c_str())] = intOf(map, id.c_str());
    return amounts;
}

void KwServerTables::_loadItemTables(const std::string& dir)
{
    _equipments.clear();
    _chests.clear();
    _cardLevelExp.clear();
    if (std::ifstream(dir + "/_equipment.json")) {
        VxData* table = readTable(dir, "_equipment.json");
        const VxData* list = table ? table->objectForKey("equipments") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerEquipmentRecord e;
            e.id = intOf(r, "id");
            // Any type other than 1, a missing one included, is filed as kind 2, so the record's
            // kind is always 1 or 2.
            e.kind = intOf(r, "type") == 1 ? 1 : 2;
            e.star = intOf(r, "star");
            e.exp = intOf(r, "exp");
            _equipments[e.id] = e;
        }
        if (table) table->release();
    }
    if (std::ifstream(dir + "/_chest.json")) {
        VxData* table = readTable(dir, "_chest.json");
        const VxData* list = table ? table->objectForKey("chests") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            KwServerChestRecord c;
            c.id = intOf(r, "id");
            c.unlockLevel = intOf(r, "unlockLevel");
            c.moneyCostType = intOf(r, "moneyCostType");
            c.moneyCostAmount = intOf(r, "moneyCostAmount");
            c.contents = amountsOf(r, "valueAndAmount");
            c.keys = amountsOf(r, "costItem");
            _chests[c.id] = c;
        }
        if (table) table->release();
    }
    if (std::ifstream(dir + "/_cardLevel.json")) {
        VxData* table = readTable(dir, "_cardLevel.json");
        const VxData* list = table ? table->objectForKey("cardLevels") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i) _cardLevelExp.push_back(intOf(list->objectAtIndex(i), "exp"));
        if (table) table->release();
    }
}

const KwServerEquipmentRecord* KwServerTables::equipment(int id) const { return recordOf(_equipments, id); }

const KwServerChestRecord* KwServerTables::chest(int id) const { return recordOf(_chests, id); }

int KwServerTables::cardLevelExp(int level) const { return ofLevel(_cardLevelExp, level); }

const KwServerBuilding* KwServerTables::building(int id) const { return recordOf(_buildings, id); }

int KwServerTables::config(const std::string& name, int fallback) const
{
    auto it = _configs.find(name);
    // The fallback stands in only for a name that is absent. A stored 0 is returned as 0.
    return it == _configs.end() ? fallback : it->second;
}

int KwServerTables::levelExp(int level) const
{
    // The bounds are checked before the conversion to an unsigned index. With 50 rows, level 50
    // reads the last one and level 51 gives 0.
    if (level < 1 || level > static_cast<int>(_levelExp.size())) return 0;
    return _levelExp[static_cast<std::size_t>(level - 1)];
}

const KwServerItemRecord* KwServerTables::item(int id) const { return recordOf(_items, id); }

bool KwServerTables::isAvatar(int id) const
{
    return std::find(_avatars.begin(), _avatars.end(), id) != _avatars.end();
}

int KwServerTables::clearRuinCost(int slotsNotRuins)
{
    // Single precision, as the game computes the same price before it asks.
    float cost = 2000.0f * std::pow(2.0f, static_cast<float>(slotsNotRuins - 3));
    return static_cast<int>(cost);
}

int KwServerTables::speedUpCost(int secondsLeft)
{
    if (secondsLeft <= 0) return 0;
    // Adding 599 before the whole division rounds up: 1 second gives 600 / 600 = 1, 600 seconds
    // give 1199 / 600 = 1, and 601 seconds give 1200 / 600 = 2. Zero or negative time has already
    // returned 0 above.
    return (secondsLeft + 599) / 600;
}
