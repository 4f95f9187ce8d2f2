// The read operations over the static tables: records by id or name, picture and sound file
// names, texts with their placeholders filled, counts and random picks. None changes a table:
// a missing key answers null or 0 and leaves nothing behind, and the lookups whose key must
// exist answer null or 0 with a log line instead of reading outside a table.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Log.h"
#include "String.h"
#include "VxText.h"
#include "data/KwDataTypes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwTextFill.h"
#include "data/KwTruncate.h"

namespace {

// Levels start at 1 and rows at 0, so in a table of 50 rows level 1 reads rows[0] and level 50
// reads rows[49], while 0 and 51 are logged and give null. The zero test has to stand before the
// subtraction, since level is unsigned and 0 - 1 would wrap to a huge index.
template <typename T>
const T* levelRow(const std::vector<T*>& rows, unsigned level, const char* table)
{
    if (level == 0 || level > rows.size()) {
        engine::log("KwStaticInfo: level %u is outside the %s table (%zu rows)", level, table, rows.size());
        return nullptr;
    }
    return rows[level - 1];
}

// A frame text: the characters of an autoreleased engine string.
const char* frameText(const std::string& text)
{
    // The pointer lasts only as long as the autoreleased string object, so a caller that needs the
    // text beyond the current frame has to copy the characters.
    return engine::String::create(text)->getCString();
}

} // namespace

// For code that holds no store of its own. Going through shared() means the very first call can
// trigger the loading of all the tables.
const KwItem* kwItemRecord(unsigned typeID) { return kwFindRecord(KwStaticInfo::shared()->items(), typeID); }

const KwPlayerLevel* kwPlayerLevelRow(unsigned level)
{
    return levelRow(KwStaticInfo::shared()->playerLevels(), level, "player level");
}

const KwPracticeLevel* kwPracticeLevelRow(unsigned level)
{
    return levelRow(KwStaticInfo::shared()->practiceLevels(), level, "training level");
}

const KwSign* KwStaticInfo::getSignInfoBySignID(unsigned id) const
{
    return kwFindRecord(_signs, id);
}

const KwTutorialItem* KwStaticInfo::getTutorialByID(unsigned id) const
{
    return kwFindRecord(_tutorials, id);
}

// Walks the whole map, because the table is keyed by id and not by name. Where several steps share
// a name, the one with the lowest id wins. The comparison is exact, including case.
const KwTutorialItem* KwStaticInfo::getTutorialByName(const std::string& name) const
{
    for (const auto& entry : _tutorials) {
        if (entry.second->recordName == name) return entry.second;
    }
    return nullptr;
}

const KwUnlockItem* KwStaticInfo::getUnlockItemBySystem(const std::string& name) const
{
    return kwFindRecord(_unlocks, name);
}

const KwPractice* KwStaticInfo::getPracticeInfoByID(unsigned id) const
{
    return kwFindRecord(_practices, id);
}

const KwPracticeChance* KwStaticInfo::getPracticeChanceInfoByID(unsigned id) const
{
    return kwFindRecord(_practiceChances, id);
}

const KwMissionTask* KwStaticInfo::getMissionTaskByID(unsigned id) const
{
    return kwFindRecord(_missionTasks, id);
}

const KwPracticeLevel* KwStaticInfo::getPracticeLevelInfo(unsigned level) const
{
    return levelRow(_practiceLevels, level, "training level");
}

// A level outside the table gives 0 and the log line comes from the row lookup, so 0 can mean
// either a missing row or a row whose exp is 0.
unsigned KwStaticInfo::getPracticeNextLevelExpByLevel(unsigned level) const
{
    const KwPracticeLevel* row = getPracticeLevelInfo(level);
    return row ? row->exp : 0;
}

// Null means the equipment type is unknown, whereas a known type that lists no generals gives a
// pointer to an empty vector. The pointer leads into the record itself and stays good as long as
// the store does.
const std::vector<unsigned>* KwStaticInfo::getAffectedGeneralTypeIDs(unsigned equipmentTypeID) const
{
    const KwEquipment* equipment = kwFindRecord(_equipments, equipmentTypeID);
    if (!equipment) {
        engine::log("KwStaticInfo: equipment %u is not in the equipment table", equipmentTypeID);
        return nullptr;
    }
    return &equipment->affectedGenerals;
}

// Follows the upgrade link backwards by scanning, as records only store the id they upgrade to. If
// two records name the same target, the one with the lower id is returned; null means that nothing
// upgrades to this id, which is normal for the first level of a building.
const KwBuilding* KwStaticInfo::getBuildingPreviousUpgradeInfo(unsigned id) const
{
    for (const auto& entry : _buildings) {
        if (entry.second->upgradedBuilding == id) return entry.second;
    }
    return nullptr;
}

// The index counts bases from 0, so index 1 asks for two slots. With baseSlots of 1, 1 and 2 in
// the first three rows, index 0 gives level 1 and index 1 gives level 3.
unsigned KwStaticInfo::getPlayerNeededLevelOfUnlockingBase(unsigned index) const
{
    for (unsigned row = 0; row < _playerLevels.size(); ++row) {
        if (_playerLevels[row]->baseSlots >= index + 1) return row + 1;
    }
    return 999;
}

// Compares the slot count of later levels with that of the given level. If level 3 and level 4
// have a generalColumn of 2 and level 5 has 3, the answer for level 3 is 5. A level outside the
// table gives 0.
unsigned KwStaticInfo::getPlayerUnlockGeneralSlotLevel(unsigned level) const
{
    const KwPlayerLevel* current = levelRow(_playerLevels, level, "player level");
    if (!current) return 0;
    unsigned maxLevel = getConfig("character_max_level");
    // Both limits matter: the configured maximum may be lower than the number of rows, and it may
    // also be higher, in which case the row count keeps the index inside the vector. Row next - 1
    // belongs to level next.
    for (unsigned next = level + 1; next <= maxLevel && next <= _playerLevels.size(); ++next) {
        if (_playerLevels[next - 1]->generalColumn > current->generalColumn) return next;
    }
    // Reached when no later level adds a slot. This is a configuration value and not a level found
    // in the table, and it is 0 if the name is absent.
    return getConfig("general_slot_max");
}

unsigned KwStaticInfo::getGeneralSoulTypeBySoulTypeID(unsigned soulTypeID) const
{
    if (soulTypeID == ITEM_SOUL_LOW) return SOUL_TYPE_LOW;
    if (soulTypeID == ITEM_SOUL_MIDDLE) return SOUL_TYPE_MIDDLE;
    return SOUL_TYPE_HIGH;
}

// The four references have the same type, so the compiler can't catch arguments passed in the
// wrong order; note that nation1 comes third. Generals whose camps value is outside 1 to 4 are
// left out, so the sum can be smaller than the general table.
unsigned KwStaticInfo::getGeneralTypeCountInNation(unsigned& nation2, unsigned& nation3, unsigned& nation1,
                                                   unsigned& nation4) const
{
    // Clears whatever the caller's variables held, as the loop only increments them.
    nation1 = nation2 = nation3 = nation4 = 0;
    for (const auto& entry : _generals) {
        switch (entry.second->camps) {
        case 1: ++nation1; break;
        case 2: ++nation2; break;
        case 3: ++nation3; break;
        case 4: ++nation4; break;
        default: break;
        }
    }
    return nation1 + nation2 + nation3 + nation4;
}

const std::vector<unsigned>* KwStaticInfo::getTipsByNpcType(unsigned npcType) const
{
    const char* name = nullptr;
    switch (npcType) {
    case NPC_TYPE_MALE_COMMONER: name = "baixing_nan"; break;
    case NPC_TYPE_FEMALE_COMMONER: name = "baixing_nv"; break;
    case NPC_TYPE_OLD_MAN: name = "laoren_nan"; break;
    case NPC_TYPE_OLD_WOMAN: name = "laoren_nv"; break;
    case NPC_TYPE_COCK: name = "cock"; break;
    case NPC_TYPE_CAT: name = "cat"; break;
    default: return nullptr;
    }
    // Uses find because operator[] would insert an empty list for a missing name, and a const
    // method can't call it. A walker that has an entry with no tips gives a pointer to an empty
    // vector, not null.
    auto found = _tips.find(name);
    return found == _tips.end() ? nullptr : &found->second;
}

// The text, in the given store, of a random entry of a list of text ids; null (and a log line)
// for an empty list.
static const char* randomTextOf(const KwStaticInfo* store, const std::vector<unsigned>& ids, const char* what)
{
    // Must come before the draw, since the modulo below would divide by zero for an empty list.
    if (ids.empty()) {
        engine::log("KwStaticInfo: no %s to draw from", what);
        return nullptr;
    }
    // lrand48 never returns a negative number, so the cast keeps its value and the remainder is a
    // valid index.
    return store->getTextByID(ids[static_cast<std::size_t>(lrand48()) % ids.size()]);
}

const char* KwStaticInfo::getRandomLoadingTip() const
{
    auto found = _tips.find("loading");
    // A missing "loading" entry is handed on as an empty list, so it ends in the same log line and
    // null result as an entry without tips.
    if (found == _tips.end()) return randomTextOf(this, std::vector<unsigned>(), "loading tips");
    return randomTextOf(this, found->second, "loading tips");
}

// Two different ids of the ten that start at first.
static void twoDifferentTextIDs(unsigned firstID, unsigned& first, unsigned& second)
{
    // Draws without putting back, so the two ids differ without any retry. Starting at 10020201, a
    // first index of 3 gives 10020204; the second draw is then made from the other nine, where
    // index 3 is 10020205.
    std::vector<unsigned> ids;
    for (unsigned i = 0; i < 10; ++i) ids.push_back(firstID + i);
    std::size_t at = static_cast<std::size_t>(lrand48()) % ids.size();
    first = ids[at];
    // Has to happen before the second draw, which takes its modulo from the shortened list.
    ids.erase(ids.begin() + static_cast<long>(at));
    second = ids[static_cast<std::size_t>(lrand48()) % ids.size()];
}

void KwStaticInfo::getProvokeTextID(unsigned& first, unsigned& second) const
{
    twoDifferentTextIDs(10020201, first, second);
}

void KwStaticInfo::getFlauntTextID(unsigned& first, unsigned& second) const
{
    twoDifferentTextIDs(10020101, first, second);
}

// Growth counts from level 1, which has the plain origin values. With attOrigin 100 and attGrow
// 2.5, level 5 gives 100 + 4 * 2.5 = 110. Both outputs are set to 0 first, so an unknown type
// never leaves the caller with old numbers. The level has no upper limit here.
void KwStaticInfo::getGeneralBaseAttackAndDefenseByLevel(unsigned typeID, unsigned level, float& attack,
                                                         float& defence) const
{
    attack = 0.0f;
    defence = 0.0f;
    const KwGeneral* general = kwFindRecord(_generals, typeID);
    if (!general) {
        engine::log("KwStaticInfo: general %u is not in the general table", typeID);
        return;
    }
    // Level 0 is treated like level 1; without the test the unsigned subtraction would wrap and
    // give an enormous value.
    float steps = level > 0 ? static_cast<float>(level - 1) : 0.0f;
    attack = static_cast<float>(general->attOrigin) + steps * general->attGrow;
    defence = static_cast<float>(general->defOrigin) + steps * general->defGrow;
}

void KwStaticInfo::getWeaponAttackByLevel(unsigned typeID, unsigned level, float& attack) const
{
    attack = 0.0f;
    const KwEquipment* weapon = kwFindRecord(_equipments, typeID);
    if (!weapon) {
        engine::log("KwStaticInfo: weapon %u is not in the equipment table", typeID);
        return;
    }
    // Same rule as for generals: levels 0 and 1 give the base attack, and each further level adds
    // one weaponAttackGrowth.
    float steps = level > 0 ? static_cast<float>(level - 1) : 0.0f;
    attack = static_cast<float>(weapon->weaponAttack) + steps * weapon->weaponAttackGrowth;
}

void KwStaticInfo::getArmorDefenseByLevel(unsigned typeID, unsigned level, float& defence) const
{
    defence = 0.0f;
    const KwEquipment* armor = kwFindRecord(_equipments, typeID);
    if (!armor) {
        engine::log("KwStaticInfo: armour %u is not in the equipment table", typeID);
        return;
    }
    // Levels 0 and 1 both give the base defence, so armorDefenceGrowth is first added at level 2.
    float steps = level > 0 ? static_cast<float>(level - 1) : 0.0f;
    defence = static_cast<float>(armor->armorDefence) + steps * armor->armorDefenceGrowth;
}

// "2%-N%" of a ratio, the range a skill of kinds 1 and 2 shows.
static std::string rangeText(float ratio)
{
    char buffer[32];
    // The lower bound is fixed text and only the upper one comes from the ratio: 0.25 gives
    // "2%-25%". Each doubled percent sign prints one.
    std::snprintf(buffer, sizeof buffer, "2%%-%u%%", kwTruncateToUnsigned(ratio * 100.0f));
    return buffer;
}

const char* KwStaticInfo::getSkillTypeInfoText(unsigned skillID) const
{
    const KwGeneralSkill* skill = kwFindRecord(_skills, skillID);
    if (!skill) {
        engine::log("KwStaticInfo: skill %u is not in the skill table", skillID);
        return nullptr;
    }
    // Works on a copy, since the replacements below edit the string and the text table must stay
    // unchanged.
    std::string text = getTextByID(skill->tips);
    engine::log("infoText=%s", text.c_str());
    std::string first;
    std::string second;
    // Condition and camp skills fill "@1" with the attack range and "@2" with the defence range,
    // while random skills fill only "@1", with a single percentage. Whatever stays empty here
    // makes its placeholder vanish from the text.
    if (skill->kind == SKILL_KIND_CONDITION || skill->kind == SKILL_KIND_CAMP) {
        first = rangeText(skill->attackAddition);
        second = rangeText(skill->defenceAddition);
    } else if (skill->kind == SKILL_KIND_RANDOM) {
        first = kwPercentText(skill->effectValue);
    }
    VxStringReplace(text, "@1", first);
    VxStringReplace(text, "@2", second);
    return frameText(text);
}

// The first match wins, so the order of the tests decides the kind of an id that occurs in more
// than one place. The two currency ids come from the configuration and are tested before the
// tables.
unsigned KwStaticInfo::getCardTypeByTypeID(unsigned typeID) const
{
    engine::log("%s,%d", __FILE__, __LINE__);
    if (typeID == getConfig("common_jin")) return CARD_TYPE_GOLD;
    if (typeID == getConfig("common_yin")) return CARD_TYPE_SILVER;
    if (_generals.count(typeID)) return CARD_TYPE_GENERAL;
    if (const KwEquipment* equipment = kwFindRecord(_equipments, typeID)) {
        // Weapons and armour share one table, and every kind other than EQUIPMENT_TYPE_WEAPON
        // counts as armour.
        return equipment->kind == EQUIPMENT_TYPE_WEAPON ? CARD_TYPE_WEAPON : CARD_TYPE_ARMOR;
    }
    if (_items.count(typeID)) return CARD_TYPE_ITEM;
    if (_chests.count(typeID)) return CARD_TYPE_CHEST;
    // Unknown type ids read as the general kind, as the server expects.
    engine::log("%s,%d", __FILE__, __LINE__);
    return CARD_TYPE_GENERAL;
}

// The names are literals, so unlike the frame texts they can be kept for good. Ids above 3 get the
// picture of avatar 1; the entering frames follow the same rule.
const char* KwStaticInfo::getAvatarImgNameByAvatarID(unsigned avatarID)
{
    switch (avatarID) {
    case 0: return "kw_idle_10100_05.png";
    case 1: return "kw_idle_10200_05.png";
    case 2: return "kw_idle_10400_05.png";
    case 3: return "kw_idle_10500_05.png";
    default: return "kw_idle_10200_05.png";
    }
}

const char* KwStaticInfo::getIntoAvatarImgNameByAvatarID(unsigned avatarID)
{
    switch (avatarID) {
    case 0: return "kw_into_10100_01.png";
    case 1: return "kw_into_10200_01.png";
    case 2: return "kw_into_10400_01.png";
    case 3: return "kw_into_10500_01.png";
    default: return "kw_into_10200_01.png";
    }
}

// An unknown id gives null without a log line, so callers have to test the result.
const char* KwStaticInfo::getBigAvatarImgNameByAvatarID(unsigned avatarID) const
{
    auto found = _avatarFigures.find(avatarID);
    if (found == _avatarFigures.end()) return nullptr;
    return frameText(found->second + ".png");
}

const char* KwStaticInfo::getItemAvatarImgName(unsigned typeID) const
{
    const KwItem* item = kwFindRecord(_items, typeID);
    if (!item) {
        engine::log("KwStaticInfo: item %u is not in the item table", typeID);
        return nullptr;
    }
    return frameText(item->icon + ".png");
}

const char* KwStaticInfo::getGeneralAvatarImgName(unsigned typeID) const
{
    const KwGeneral* general = kwFindRecord(_generals, typeID);
    if (!general) {
        engine::log("KwStaticInfo: general %u is not in the general table", typeID);
        return nullptr;
    }
    return frameText(general->figure + ".png");
}

const char* KwStaticInfo::getEquipmentAvatarImgName(unsigned typeID) const
{
    const KwEquipment* equipment = kwFindRecord(_equipments, typeID);
    if (!equipment) {
        engine::log("KwStaticInfo: equipment %u is not in the equipment table", typeID);
        return nullptr;
    }
    return frameText(equipment->figure + ".png");
}

const char* KwStaticInfo::getGeneralSoundName(const char* name)
{
    char buffer[256];
    // A null name gives "Music/.mp3". The buffer has room for a name of 245 characters; snprintf
    // cuts anything longer, which loses the extension too.
    std::snprintf(buffer, sizeof buffer, "Music/%s.mp3", name ? name : "");
    return frameText(buffer);
}

// ---- methods of the static records ----

const char* KwBuilding::getBuildingResourceName(unsigned id)
{
    // The order is the building number, starting at 01, so a sheet can't be moved without changing
    // which building uses it.
    static const char* const sheets[] = {
        "TP/BUILDING_TEAHOUSE.plist", "TP/BUILDING_BUTCHER.plist",  "TP/BUILDING_RICESHOP.plist",
        "TP/BUILDING_HOTPOT.plist",   "TP/BUILDING_PAINTING.plist", "TP/BUILDING_ROASTDUCK.plist",
        "TP/BUILDING_SILKSHOP.plist", "TP/BUILDING_JEWELSTORE.plist", "TP/BUILDING_INN.plist",
        "TP/BUILDING_HOUSE.plist",
    };
    // Ids 8BBBLL: building BB (01 to 10), level LL (01 to 10).
    if (id < 800000 || id > 801010) return nullptr;
    unsigned building = (id - 800000) / 100;
    unsigned levelOfIt = id % 100;
    // The range test above still lets through ids with gaps, such as 800011 (building 0), 800100
    // (level 0) and 800111 (level 11); this line turns them away and keeps the index within the
    // ten sheets.
    if (building < 1 || building > 10 || levelOfIt < 1 || levelOfIt > 10) return nullptr;
    return sheets[building - 1];
}

// Null when upgradedBuilding is not the id of a building in the table.
const KwBuilding* KwBuilding::getNextLevelBuilding() const
{
    return kwFindRecord(KwStaticInfo::shared()->buildings(), upgradedBuilding);
}

const char* KwBuilding::getIncomeInfoText() const
{
    char silverText[32];
    // From 10000 on, silver is shown in units of ten thousand: 20000 becomes "2", 15000 becomes
    // "1.5" and 12500 becomes "1.25". The second decimal is used only when the amount is not a
    // whole number of thousands.
    if (profitSilver > 9999) {
        if (profitSilver % 10000 == 0) {
            std::snprintf(silverText, sizeof silverText, "%u", profitSilver / 10000);
        } else {
            std::snprintf(silverText, sizeof silverText, profitSilver % 1000 != 0 ? "%.2f" : "%.1f",
                          static_cast<double>(static_cast<float>(profitSilver) / 10000.0f));
        }
    } else {
        std::snprintf(silverText, sizeof silverText, "%u", profitSilver);
    }
    char periodText[32];
    unsigned textID = 0;
    // From 60 on, the period is shown in hours: 120 becomes "2" and 90 becomes 1 + 30 / 60 =
    // "1.5". Shorter periods are printed as they are, so 45 stays "45".
    if (profitCD > 59) {
        if (profitCD % 60 != 0) {
            float hours = static_cast<float>(profitCD / 60) + static_cast<float>(profitCD % 60) / 60.0f;
            std::snprintf(periodText, sizeof periodText, "%.1f", static_cast<double>(hours));
        } else {
            std::snprintf(periodText, sizeof periodText, "%u", profitCD / 60);
        }
        // Four texts cover the pairings of small or large silver with short or long periods. The
        // limits have to match those used for formatting the numbers above, or a number would
        // appear with the wrong unit.
        textID = profitSilver > 9999 ? 10010831 : 10010830;
    } else {
        std::snprintf(periodText, sizeof periodText, "%u", profitCD);
        textID = profitSilver >= 10000 ? 10010829 : 10010807;
    }
    std::string text = KwStaticInfo::shared()->getTextByID(textID);
    engine::log("text = %s", text.c_str());
    engine::log("incomeValueStr = %s", silverText);
    engine::log("durationValueStr = %s", periodText);
    VxStringReplace(text, "@1", silverText);
    VxStringReplace(text, "@2", periodText);
    engine::log("text01 = %s", text.c_str());
    return frameText(text);
}

const char* KwPracticeChance::getChanceInfoByPracticeType(unsigned practiceType) const
{
    // Any type other than PRACTICE_TYPE_ATTACK draws from the defence tips. An empty list gives
    // null.
    const std::vector<unsigned>& tips = practiceType == PRACTICE_TYPE_ATTACK ? attackTips : defenceTips;
    return randomTextOf(KwStaticInfo::shared(), tips, "training chance tips");
}

const char* KwTutorialItem::getMaskImgName() const
{
    // Styles 1 and 3 share a picture. Other styles give an empty string, not null, so callers test
    // for emptiness.
    switch (maskStyle) {
    case 1:
    case 3: return "main_mask.png";
    case 2: return "main_mask2.png";
    default: return "";
    }
}

float KwTutorialItem::getAvatarScale() const
{
    return 1.0f;
}

const char* KwTutorialItem::getAvatarName() const
{
    // 0 and 1 are special values, for no name and for the local player's nickname; any other
    // number is a text id.
    if (avatarName == 0) return "";
    if (avatarName == 1) return frameText(KwPlayer::shared()->nickname);
    return KwStaticInfo::shared()->getTextByID(avatarName);
}

const char* KwTutorialItem::getAvatarImgName() const
{
    // The field is a string: "0" stands for no picture and "player" for the big figure of the
    // local player's avatar, which can itself be null. Anything else becomes part of a file name,
    // so "5" gives "YD_5.png".
    if (avatar == "0") return nullptr;
    if (avatar == "player") return KwStaticInfo::shared()->getBigAvatarImgNameByAvatarID(KwPlayer::shared()->avatar);
    return frameText("YD_" + avatar + ".png");
}
