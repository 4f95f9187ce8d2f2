// The readers of the static tables other than configuration, texts and avatars: one entry of
// a table file becomes one record of the store.
#include <cstdint>

#include "Log.h"
#include <cjson/cJSON.h>
#include "data/KwStaticInfo.h"
#include "data/KwTableEntry.h"

using E = KwTableEntry;

namespace {

// The most general slots a player level can open; the game's levels open a handful.
const unsigned kMaxGeneralColumn = 100;

// Stores a record under its key unless the key is taken; a discarded record is freed.
template <typename K, typename T>
void keepFirst(std::map<K, T*>& table, const K& key, T* record)
{
    // A refused emplace leaves the table with its earlier record, and the new one is freed here.
    // Calling this hands over ownership, so a reader must take whatever it still needs from the
    // record, such as its id for a list, before the call.
    if (!table.emplace(key, record).second) delete record;
}

// Stores a record under its key, freeing the one it replaces.
template <typename K, typename T>
void keepLast(std::map<K, T*>& table, const K& key, T* record)
{
    // The emplace doubles as the lookup: when the key is taken it changes nothing and returns the
    // position of the existing entry, which the branch below reuses.
    auto inserted = table.emplace(key, record);
    if (!inserted.second) {
        // The old record must be freed before its pointer is overwritten, because the table holds
        // the pointer that owns it. A pointer to a record taken while its table is still being
        // read can therefore go stale when the key comes again.
        delete inserted.first->second;
        inserted.first->second = record;
    }
}

// Member keys of an object as type ids, in file order.
std::vector<unsigned> memberKeys(const cJSON* object)
{
    // The values are ignored and nothing is sorted or merged, so a key written twice in the object
    // appears twice in the result. The training reader uses this for its awards and chances.
    std::vector<unsigned> keys;
    E::forEachMember(object, [&](const std::string& key, const cJSON&) { keys.push_back(E::typeIDFromKey(key)); });
    return keys;
}

// An object of type id keys and amounts as a map (a repeated key keeps its first amount).
void readAmounts(const cJSON* object, std::map<unsigned, unsigned>& amounts)
{
    // Here each value is the amount itself, as in {"1001": 3}. Tower events nest the amount one
    // object deeper and so have their own loop.
    E::forEachMember(object, [&](const std::string& key, const cJSON& value) {
        amounts.emplace(E::typeIDFromKey(key), E::numberOf(&value));
    });
}

// A position [x, y] of the doubled art coordinates, halved.
engine::Point readPosition(const cJSON& entry, const char* key)
{
    const cJSON* list = E::member(entry, key);
    // A missing or malformed position gives a default point instead of dropping the whole record.
    if (!E::isArray(list)) return engine::Point();
    // The halving is done in floating point, so an odd coordinate keeps its half: [101, 40]
    // becomes (50.5, 20). Highlight rectangles round down instead.
    return engine::Point(E::realOf(E::at(list, 0)) * 0.5f, E::realOf(E::at(list, 1)) * 0.5f);
}

} // namespace

// Has to run before the generals are read, because _readGeneral looks up the equipment here to
// fill affectedGenerals.
void KwStaticInfo::_readEquipment(const cJSON& entry, unsigned)
{
    auto* equipment = new KwEquipment();
    equipment->id = E::number(entry, "id");
    // Only type 1 is a weapon. Any other number, and an entry with no type, becomes armour.
    equipment->kind = E::number(entry, "type") == 1 ? EQUIPMENT_TYPE_WEAPON : EQUIPMENT_TYPE_ARMOR;
    // The table uses the same two columns for both kinds, and the kind decides which pair of
    // fields they fill. A weapon with attribute 120 gets weaponAttack 120 and keeps armorDefence
    // 0, so code reading a record must look at the kind first.
    if (equipment->kind == EQUIPMENT_TYPE_WEAPON) {
        equipment->weaponAttack = E::number(entry, "attribute");
        equipment->weaponAttackGrowth = E::real(entry, "levelUpAdd");
    } else {
        equipment->armorDefence = E::number(entry, "attribute");
        equipment->armorDefenceGrowth = E::real(entry, "levelUpAdd");
    }
    equipment->name = E::number(entry, "name");
    equipment->star = E::number(entry, "star");
    equipment->tips = E::number(entry, "tips");
    equipment->tips2 = E::number(entry, "tips2");
    equipment->figure = E::text(entry, "figure");
    equipment->exp = E::number(entry, "exp");
    // The type lists take every entry's id, kept or not.
    (equipment->kind == EQUIPMENT_TYPE_WEAPON ? _weaponTypeIDs : _armorTypeIDs).push_back(equipment->id);
    // On a repeated id the first record stays, but its id is then in the type list twice. Code
    // walking that list meets the same record once per row.
    keepFirst(_equipments, equipment->id, equipment);
}

// The parameters share the members' names, so in id(id) the outer name is the member and the inner
// one the parameter. The fields of the other kinds, such as campCondition and effectValue, keep
// their zero defaults.
KwGeneralSkill::KwGeneralSkill(unsigned id, unsigned name, unsigned tips, float attackAddition,
                               float defenceAddition, const std::vector<unsigned>& generalCondition,
                               const std::vector<unsigned>& weaponCondition,
                               const std::vector<unsigned>& armorCondition)
    : id(id),
      kind(SKILL_KIND_CONDITION),
      generalCondition(generalCondition),
      weaponCondition(weaponCondition),
      armorCondition(armorCondition),
      name(name),
      tips(tips),
      attackAddition(attackAddition),
      defenceAddition(defenceAddition)
{
}

// In this table the "type" column is the skill's kind, and only kinds 1 and 2 are accepted. Random
// skills come through _readRandomSkill but land in the same _skills map, so an id is shared
// between both tables and the row read first holds it.
void KwStaticInfo::_readSkill(const cJSON& entry, unsigned)
{
    unsigned id = E::number(entry, "id");
    KwGeneralSkill* skill = nullptr;
    switch (E::number(entry, "type")) {
    case SKILL_KIND_CONDITION:
        skill = new KwGeneralSkill(id, E::number(entry, "name"), E::number(entry, "tips"), E::real(entry, "attAdd"),
                                   E::real(entry, "defAdd"), E::numbers(entry, "generalCondition"),
                                   E::numbers(entry, "weaponCondition"), E::numbers(entry, "armorCondition"));
        break;
    case SKILL_KIND_CAMP: {
        skill = new KwGeneralSkill();
        skill->id = id;
        skill->kind = SKILL_KIND_CAMP;
        skill->name = E::number(entry, "name");
        skill->tips = E::number(entry, "tips");
        std::vector<unsigned> nations = E::numbers(entry, "nationCondition");
        // A camp skill serves a single camp: of several nations listed only the first counts, so
        // [3, 1] gives 3. An empty list gives 0.
        skill->campCondition = nations.empty() ? 0 : nations.front();
        skill->attackAddition = E::real(entry, "attAdd");
        skill->defenceAddition = E::real(entry, "defAdd");
        break;
    }
    default:
        // A row of another kind is dropped before any record has been made, so there is nothing to
        // free.
        return;
    }
    keepFirst(_skills, id, skill);
}

// The three quality steps are entered even when the table gives no need for them, so a key found
// in qualityUpgradeNeeds does not prove that an upgrade exists. A step without columns is the pair
// {0, 0}.
KwGeneral::KwGeneral(unsigned id, unsigned name, unsigned nickname, unsigned description, unsigned camps,
                     unsigned star, const std::string& figure, const std::vector<unsigned>& skills,
                     unsigned masterSkill, unsigned attOrigin, unsigned defOrigin, float attGrow, float defGrow,
                     unsigned exp, const std::string& sound, unsigned originGeneral,
                     unsigned generalAfterUpgradeStar, unsigned upgradeStarGeneralNeed,
                     unsigned upgradeStarItemNeed, QualityNeed fanToLiang, QualityNeed liangToJing,
                     QualityNeed jingToSheng)
    : id(id),
      name(name),
      nickname(nickname),
      description(description),
      camps(camps),
      star(star),
      figure(figure),
      skills(skills),
      masterSkill(masterSkill),
      attOrigin(attOrigin),
      defOrigin(defOrigin),
      attGrow(attGrow),
      defGrow(defGrow),
      exp(exp),
      sound(sound),
      originGeneral(originGeneral),
      generalAfterUpgradeStar(generalAfterUpgradeStar),
      upgradeStarGeneralNeed(upgradeStarGeneralNeed),
      upgradeStarItemNeed(upgradeStarItemNeed),
      qualityUpgradeNeeds{{1, fanToLiang}, {2, liangToJing}, {3, jingToSheng}}
{
}

// Depends on the skills and the equipment being loaded already. A skill or equipment id that is
// not found is passed over without a message, so reading the tables in another order would leave
// affectedGenerals empty instead of failing.
void KwStaticInfo::_readGeneral(const cJSON& entry, unsigned)
{
    unsigned id = E::number(entry, "id");
    std::vector<unsigned> skills = E::numbers(entry, "skills");
    // Each equipment that a skill of this general names learns that it suits the general.
    for (unsigned skillID : skills) {
        auto skill = _skills.find(skillID);
        if (skill == _skills.end()) continue;
        // Walks the skill's two equipment lists through pointers to avoid copying them. The
        // general condition list is left out because it holds general ids, not equipment. Random
        // skills have both lists empty and add nothing.
        for (const auto* condition : {&skill->second->weaponCondition, &skill->second->armorCondition}) {
            for (unsigned equipmentID : *condition) {
                auto equipment = _equipments.find(equipmentID);
                // There is no check for repeats: if two skills of general 1001 name weapon 501,
                // that weapon lists 1001 twice. A later row that repeats a general's id also adds
                // its mentions, although its record is discarded below.
                if (equipment != _equipments.end()) equipment->second->affectedGenerals.push_back(id);
            }
        }
    }
    auto* general = new KwGeneral(
        id, E::number(entry, "name"), E::number(entry, "nickname"), E::number(entry, "description"),
        E::number(entry, "camps"), E::number(entry, "star"), E::text(entry, "figure"), skills,
        E::number(entry, "masterSkill"), E::number(entry, "attOrigin"), E::number(entry, "defOrigin"),
        E::real(entry, "attGrow"), E::real(entry, "defGrow"), E::number(entry, "exp"), E::text(entry, "sound"),
        E::number(entry, "originGeneral"), E::number(entry, "generalAfterUpgradeStar"),
        E::number(entry, "UpgradeStarGeneralNeed"), E::number(entry, "UpgradeStarItemNeed"),
        {E::number(entry, "FanToLiangTypeID"), E::number(entry, "FanToLiangAmount")},
        {E::number(entry, "LiangToJingTypeID"), E::number(entry, "LiangToJingAmount")},
        {E::number(entry, "JingToShengTypeID"), E::number(entry, "JingToShengAmount")});
    // Every row adds its id, so a repeated id is listed twice while _generals holds one record for
    // it.
    _generalTypeIDs.push_back(id);
    keepFirst(_generals, id, general);
}

// Here the "type" column is the random skill's own type and goes to randomSkillType; the kind is
// fixed by the code. In the fixed skill table the same column name gives the kind.
void KwStaticInfo::_readRandomSkill(const cJSON& entry, unsigned)
{
    auto* skill = new KwGeneralSkill();
    skill->id = E::number(entry, "id");
    skill->kind = SKILL_KIND_RANDOM;
    skill->name = E::number(entry, "name");
    skill->tips = E::number(entry, "tips");
    skill->effectType = E::number(entry, "effectType");
    skill->effectValue = E::real(entry, "effectValue");
    skill->order = E::number(entry, "order");
    skill->randomSkillType = E::number(entry, "type");
    // An id the skill table already uses keeps that skill but still joins the random list.
    _randomSkillIDs.push_back(skill->id);
    // The record may be freed by this call, which is why its id went into the random list first.
    keepFirst(_skills, skill->id, skill);
}

void KwStaticInfo::_readHunt(const cJSON& entry, unsigned position)
{
    // The star range comes from the trader's row in the table, not from the file.
    static const unsigned kLowest[] = {1, 1, 1, 2, 3};
    // The two arrays are read by the same index: row 3, the fourth trader, gives stars 2 to 4. The
    // row count is taken from kLowest alone, so a new trader needs an entry in both arrays.
    static const unsigned kHighest[] = {1, 2, 3, 4, 5};
    const unsigned rows = sizeof(kLowest) / sizeof(kLowest[0]);
    unsigned row = position;
    // A trader beyond the fifth row borrows the last range, 3 to 5, and is logged. Without this
    // clamp the index would run past the arrays. The range follows the row's place in the file, so
    // reordering rows changes the stars the traders give.
    if (row >= rows) {
        row = rows - 1;
        engine::log("KwStaticInfo: trader at row %u has no star range of its own, given %u~%u", position,
                    kLowest[row], kHighest[row]);
    }
    auto* hunt = new KwGeneralHunt();
    hunt->id = E::number(entry, "id");
    hunt->figure = E::text(entry, "figure");
    hunt->unlockFigure = E::text(entry, "unlockFigure");
    hunt->price = E::number(entry, "price");
    hunt->name = E::number(entry, "name");
    hunt->lowestStar = kLowest[row];
    hunt->highestStar = kHighest[row];
    keepFirst(_generalHunts, hunt->id, hunt);
}

void KwStaticInfo::_readTutorial(const cJSON& entry, unsigned)
{
    auto* step = new KwTutorialItem();
    step->id = E::number(entry, "id");
    step->tutorialType = E::number(entry, "tutorialType");
    step->avatar = E::text(entry, "avatar");
    step->avatarName = E::number(entry, "avatarName");
    step->avatarPosition = E::number(entry, "avatarPosition");
    step->text = E::number(entry, "text");
    step->next = E::number(entry, "next");
    const cJSON* rects = E::member(entry, "highlightRects");
    if (E::isArray(rects)) {
        for (const cJSON* rect = rects->child; rect; rect = rect->next) {
            // A broken rectangle is skipped on its own; the others and the step itself are kept.
            if (!E::isArray(rect)) continue;
            // [left, top, right, bottom] with y growing upwards, each halved (rounded down)
            // before the differences are taken.
            std::int64_t half[4];
            // The halves are held as signed 64-bit numbers so that a right edge left of the left
            // edge, or a top below the bottom, gives a negative size instead of wrapping round to
            // a huge unsigned one.
            for (std::size_t k = 0; k < 4; ++k) half[k] = E::numberOf(E::at(rect, k)) / 2;
            // The arguments are left, bottom, width and height. For [101, 300, 400, 100] the
            // halves are 50, 150, 200 and 50, which gives (50, 50, 150, 100). Halving the full
            // width of 299 instead would give 149, a pixel off the halved edges.
            step->highlightRects.emplace_back(static_cast<float>(half[0]), static_cast<float>(half[3]),
                                              static_cast<float>(half[2] - half[0]),
                                              static_cast<float>(half[1] - half[3]));
        }
    }
    step->touchPosition = readPosition(entry, "touchPosition");
    step->fingerPosition = readPosition(entry, "fingerPosition");
    step->fingerDirection = E::number(entry, "fingerDirection");
    step->recordName = E::text(entry, "recordName");
    step->maskStyle = E::number(entry, "maskStyle");
    step->nextConditionStyle = E::number(entry, "nextConditionStyle");
    step->specialEffect = E::text(entry, "specialEffect");
    // A step whose id comes again replaces the earlier one, unlike most of the tables keyed by id,
    // where the first row wins.
    keepLast(_tutorials, step->id, step);
}

// Rows must come in level order, because a record's place in _playerLevels is its level minus one
// and each row continues the slot count of the row before. The first row starts from a
// configuration number, so the configuration has to be loaded before this table.
void KwStaticInfo::_readPlayerLevel(const cJSON& entry, unsigned)
{
    // The building slots are a running count: each level that opens a ruin adds one slot.
    unsigned slots = _playerLevels.empty() ? getConfig("building_slot_default") : _playerLevels.back()->baseSlots;
    // With a default of 3 and unlockRuin values 0, 1, 0, 1 the four levels get 3, 4, 4 and 5
    // slots. A value other than 1 adds nothing.
    if (E::number(entry, "unlockRuin") == 1) ++slots;
    auto* level = new KwPlayerLevel();
    level->exp = E::number(entry, "exp");
    level->power = E::number(entry, "power");
    level->fight = E::number(entry, "fight");
    level->generalColumn = E::number(entry, "generalColumn");
    // The armed slot list and the camp's slot strip are made with this many entries: a broken
    // row must not make billions of them.
    if (level->generalColumn > kMaxGeneralColumn) {
        // The record is not in the list yet, so the size plus one is the number of the level being
        // read.
        engine::log("KwStaticInfo: player level %zu opens %u general slots, kept to %u", _playerLevels.size() + 1,
                    level->generalColumn, kMaxGeneralColumn);
        level->generalColumn = kMaxGeneralColumn;
    }
    // Stored on the record so that the next row can carry the count on from it.
    level->baseSlots = slots;
    level->att = E::number(entry, "att");
    level->def = E::number(entry, "def");
    _playerLevels.push_back(level);
}

void KwStaticInfo::_readCardLevel(const cJSON& entry, unsigned)
{
    // Nothing but the row order tells the level: the first row lands at index 0. A row left out of
    // the file would shift the experience of the levels after it.
    _cardLevelExps.push_back(E::number(entry, "exp"));
}

void KwStaticInfo::_readUnlock(const cJSON& entry, unsigned)
{
    auto* unlock = new KwUnlockItem();
    unlock->system = E::text(entry, "system");
    unlock->unlockSilver = E::number(entry, "unlockSilver");
    unlock->unlockLevel = E::number(entry, "unlockLevel");
    unlock->unlockTip = E::number(entry, "unlockTip");
    unlock->unlockIcon = E::text(entry, "unlockIcon");
    unlock->tutorial = E::number(entry, "tutorial");
    // This table is keyed by the system's name, not by a number, and a later row for the same
    // system replaces the earlier one.
    keepLast(_unlocks, unlock->system, unlock);
}

void KwStaticInfo::_readItem(const cJSON& entry, unsigned)
{
    auto* item = new KwItem();
    item->id = E::number(entry, "id");
    item->name = E::number(entry, "name");
    item->tips = E::number(entry, "tips");
    item->icon = E::text(entry, "icon");
    item->star = E::number(entry, "star");
    item->stack = E::number(entry, "stack");
    item->timeLimit = E::number(entry, "timeLimit");
    item->itemType = E::number(entry, "type");
    item->unlockedLevel = E::number(entry, "unlockedLevel");
    const cJSON* attribute = E::member(entry, "attribute");
    // An item whose "attribute" is missing or not an object keeps value, silver and gold at 0 and
    // has no contents.
    if (E::isObject(attribute)) {
        item->value = E::real(*attribute, "value");
        item->silver = E::number(*attribute, "s");
        item->gold = E::number(*attribute, "g");
        // A gift pack lists its contents before "s" and "g". Only members keyed by a type id
        // count, so a file that puts "s" and "g" elsewhere still reads right.
        if (E::count(attribute) > 2 && E::has(*attribute, "s") && E::has(*attribute, "g")) {
            // For {"1001": 2, "s": 500, "g": 10} there are three members, so the contents become
            // {1001: 2}, with silver 500 and gold 10 already read above.
            std::map<unsigned, unsigned> contents;
            E::forEachMember(attribute, [&](const std::string& key, const cJSON& value) {
                // The test must come before the conversion, since "s", "g" and "value" are no type
                // ids and would otherwise enter the contents as goods.
                if (E::isDecimal(key)) contents.emplace(E::typeIDFromKey(key), E::numberOf(&value));
            });
            // Setting the optional marks that the attribute listed more than "s" and "g"; it does
            // not promise that the map has entries.
            item->contents = std::move(contents);
        }
    }
    const std::string openCondition = E::text(entry, "openCondition");
    item->openCondition = openCondition == "general" ? 0 : openCondition == "equipment" ? 1 : 999;
    keepFirst(_items, item->id, item);
}

void KwStaticInfo::_readChest(const cJSON& entry, unsigned)
{
    auto* chest = new KwChest();
    chest->id = E::number(entry, "id");
    chest->type = E::number(entry, "type");
    chest->name = E::number(entry, "name");
    chest->tips = E::number(entry, "tips");
    chest->figure = E::text(entry, "figure");
    chest->unlockLevel = E::number(entry, "unlockLevel");
    chest->moneyCostType = E::number(entry, "moneyCostType");
    chest->moneyCostAmount = E::number(entry, "moneyCostAmount");
    // The contents and the cost share the same form, an object of type ids and amounts, but go to
    // separate maps: what the chest can give and what opening it uses up.
    readAmounts(E::member(entry, "valueAndAmount"), chest->contents);
    readAmounts(E::member(entry, "costItem"), chest->keyItems);
    keepFirst(_chests, chest->id, chest);
}

void KwStaticInfo::_readBuilding(const cJSON& entry, unsigned)
{
    auto* building = new KwBuilding();
    building->id = E::number(entry, "id");
    building->type = E::number(entry, "type");
    building->name = E::number(entry, "name");
    building->buildingLevel = E::number(entry, "buildingLevel");
    building->tips = E::number(entry, "tips");
    building->artResource = E::text(entry, "artResource");
    building->unlockLevel = E::number(entry, "unlockLevel");
    // Any number other than 0 counts as true.
    building->tag = E::number(entry, "tag") != 0;
    building->costType = E::number(entry, "costType");
    building->upgradeCostType = E::number(entry, "upgradeCostType");
    building->buildCost = E::number(entry, "buildCost");
    building->upgradeCost = E::number(entry, "upgradeCost");
    building->upgradeTime = E::number(entry, "upgradeTime");
    building->upgradedBuilding = E::number(entry, "upgradedBuilding");
    building->profitCD = E::number(entry, "profitCD");
    building->profitSilver = E::number(entry, "profitSilver");
    building->profitExp = E::number(entry, "profitExp");
    building->directBuildCost = E::number(entry, "directBuildCost");
    building->upgradeBrick = E::number(entry, "upgradeBrick");
    keepFirst(_buildings, building->id, building);
}

// Must run after the building table is read. If it ran first, _readBuilding would keep these bare
// records and discard the table's own rows with ids 1 and 2.
void KwStaticInfo::_addBuiltInBuildings()
{
    // Every base slot shows one of these when it holds no building of the table.
    const std::pair<unsigned, const char*> builtIn[] = {{2, "ZC_building_pofangzi_01"}, {1, "ZC_building_diji_01"}};
    for (const auto& entry : builtIn) {
        // A row of the table wins over the built-in record of the same id.
        if (_buildings.count(entry.first)) continue;
        // Only the id and the picture are set. Everything else stays 0, including
        // upgradedBuilding, so the record has no next level.
        auto* building = new KwBuilding();
        building->id = entry.first;
        building->artResource = entry.second;
        _buildings.emplace(entry.first, building);
    }
}

void KwStaticInfo::_readDailyTask(const cJSON& entry, unsigned)
{
    auto* task = new KwDailyTask();
    task->id = E::number(entry, "id");
    task->type = E::number(entry, "type");
    task->taskTarget = E::number(entry, "task_target");
    task->taskDesc = E::number(entry, "task_desc");
    task->taskName = E::number(entry, "task_name");
    task->count = E::number(entry, "count");
    task->star = E::number(entry, "star");
    task->silver = E::number(entry, "silver");
    task->gold = E::number(entry, "gold");
    task->exp = E::number(entry, "exp");
    task->weight = E::number(entry, "weight");
    // Each kind of award has room for one type id and one amount, so only the first member of each
    // object is taken and further members are ignored.
    E::firstMember(E::member(entry, "generalAward"), task->generalAwardTypeID, task->generalAwardAmount);
    E::firstMember(E::member(entry, "weaponAward"), task->weaponAwardTypeID, task->weaponAwardAmount);
    E::firstMember(E::member(entry, "armorAward"), task->armorAwardTypeID, task->armorAwardAmount);
    E::firstMember(E::member(entry, "itemAward"), task->itemAwardTypeID, task->itemAwardAmount);
    keepFirst(_dailyTasks, task->id, task);
}

void KwStaticInfo::_readPractice(const cJSON& entry, unsigned)
{
    auto* practice = new KwPractice();
    practice->id = E::number(entry, "id");
    practice->name = E::number(entry, "name");
    practice->icon = E::text(entry, "icon");
    practice->nextLevel = E::number(entry, "nextLevel");
    practice->level = E::number(entry, "level");
    practice->pveCost = E::number(entry, "pveCost");
    // Type 1 means defence here and anything else attack. The choice also picks the column for
    // attributeExp below: a defence step reads "defExp" and leaves "atkExp" unread.
    bool defence = E::number(entry, "type") == 1;
    practice->practiceType = defence ? PRACTICE_TYPE_DEFENCE : PRACTICE_TYPE_ATTACK;
    practice->attributeExp = E::number(entry, defence ? "defExp" : "atkExp");
    practice->exp = E::number(entry, "exp");
    practice->silver = E::number(entry, "silver");
    // Only the member keys count; a key of 0 stands for no award.
    for (unsigned id : memberKeys(E::member(entry, "commonAward"))) {
        if (id != 0) practice->commonAwards.push_back(id);
    }
    // Added after the loop so that 1 is the last entry and the list is not empty even without
    // table awards: keys 0 and 1001 give [1001, 1], and no keys give [1].
    practice->commonAwards.push_back(1);
    for (unsigned id : memberKeys(E::member(entry, "specialAward"))) {
        if (id != 0) practice->specialAwards.push_back(id);
    }
    // Unlike the awards, the chances keep every key, including 0. They are ids of the records made
    // by _readPracticeChance and are not checked against them here.
    practice->chances = memberKeys(E::member(entry, "chance"));
    keepLast(_practices, practice->id, practice);
}

void KwStaticInfo::_readPracticeChance(const cJSON& entry, unsigned)
{
    auto* chance = new KwPracticeChance();
    chance->id = E::number(entry, "id");
    chance->effectValue = E::real(entry, "effectValue");
    chance->name = E::number(entry, "name");
    chance->attackTips = E::numbers(entry, "atkTips");
    chance->defenceTips = E::numbers(entry, "defTips");
    keepLast(_practiceChances, chance->id, chance);
}

void KwStaticInfo::_readPracticeLevel(const cJSON& entry, unsigned)
{
    auto* level = new KwPracticeLevel();
    level->exp = E::number(entry, "exp");
    level->effect = E::number(entry, "effect");
    // The level is the row's place in the file, as with player levels, so the rows must be in
    // order and none may be left out.
    _practiceLevels.push_back(level);
}

void KwStaticInfo::_readTips(const cJSON& entry, unsigned)
{
    std::string name;
    // Without a usable name there is no key to store the tips under, so the row is dropped.
    if (!E::name(entry, "npc", name)) return;
    // The assignment replaces an earlier list for the same name. The map holds the lists
    // themselves and no record pointers, so nothing has to be freed.
    _tips[name] = E::numbers(entry, "tips");
}

void KwStaticInfo::_readSign(const cJSON& entry, unsigned)
{
    auto* sign = new KwSign();
    sign->id = E::number(entry, "id");
    sign->title = E::number(entry, "title");
    for (const char* key : {"signAwardOne", "signAwardTwo", "signAwardThree"}) {
        KwSignAward award;
        // An award that is absent leaves no gap: if "signAwardTwo" is empty, the third award moves
        // to index 1. The position in the list therefore does not tell which column an award came
        // from.
        if (E::firstMember(E::member(entry, key), award.typeID, award.amount)) sign->awards.push_back(award);
    }
    keepLast(_signs, sign->id, sign);
}

void KwStaticInfo::_readTowerFloor(const cJSON& entry, unsigned)
{
    auto* floor = new KwTowerFloorMeta();
    floor->id = E::number(entry, "id");
    floor->tower = E::number(entry, "type");
    floor->floor = E::number(entry, "floor");
    floor->extra = E::real(entry, "extra");
    floor->figure = E::number(entry, "figure");
    // Done by hand instead of with keepFirst, because the code below has to know whether the
    // record survived before it puts the pointer into a floor map.
    if (!_towerFloors.emplace(floor->id, floor).second) {
        // The floor maps only hold records that the id map owns.
        delete floor;
        // Going on would put the freed record into a floor map.
        return;
    }
    // If two records claim the same floor of a tower, the first stays in the floor map and the
    // second can be reached by id only. It must not be deleted here, as the id map already owns
    // it.
    if (floor->tower == TOWER_TYPE_ATTACK) _attackTowerFloors.emplace(floor->floor, floor);
    // A record whose tower is neither of the two types is in the id map alone.
    if (floor->tower == TOWER_TYPE_DEFENCE) _defenceTowerFloors.emplace(floor->floor, floor);
}

void KwStaticInfo::_readTowerEvent(const cJSON& entry, unsigned)
{
    auto* event = new KwTowerEvent();
    event->id = E::number(entry, "id");
    // Each award's value is an object with an "amount" member, as in {"1001": {"amount": 2}}, so
    // readAmounts, which takes the value itself as the number, does not fit. A repeated key keeps
    // its first amount.
    E::forEachMember(E::member(entry, "award"), [&](const std::string& key, const cJSON& value) {
        event->awards.emplace(E::typeIDFromKey(key), E::number(value, "amount"));
    });
    keepFirst(_towerEvents, event->id, event);
}

void KwStaticInfo::_readInvite(const cJSON& entry, unsigned)
{
    auto* invite = new KwInviteInfo();
    invite->inviteAmount = E::number(entry, "inviteAmount");
    invite->silverAward = E::number(entry, "silverAward");
    invite->goldAward = E::number(entry, "goldAward");
    // A milestone gives an item or a general, never both; the item wins.
    if (!E::firstMember(E::member(entry, "itemAward"), invite->itemAwardTypeID, invite->itemAwardAmount)) {
        E::firstMember(E::member(entry, "generalAward"), invite->generalAwardTypeID, invite->generalAwardAmount);
    }
    // Milestones have no key: they are kept in file order, and two rows with the same inviteAmount
    // both stay.
    _inviteInfos.push_back(invite);
}

// The record holds base numbers only. The getters of KwMissionTask add the factor times the
// player's level in chapterID on each call: a base of 100, a factor of 5 and chapter level 3 give
// 115. The fields must not be overwritten with grown values, or the growth would be counted twice.
void KwStaticInfo::_readMissionTask(const cJSON& entry, unsigned)
{
    auto* task = new KwMissionTask();
    task->id = E::number(entry, "id");
    task->chapterID = E::number(entry, "chapterID");
    task->prizeExp = E::number(entry, "prizeExp");
    task->prizeCoin = E::number(entry, "prizeCoin");
    task->pveCost = E::number(entry, "pveCost");
    keepFirst(_missionTasks, task->id, task);
}
