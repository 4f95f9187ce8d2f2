/*
 * Loads the game's static tables from JSON files into memory and answers lookups on them. The
 * first call to shared() creates the store and reads the tables in a fixed order, because some
 * readers use what earlier tables left behind. Each table passes through one loader, which hands
 * its entries one by one to a reader method. A missing or malformed table is logged and stays
 * empty, and loading goes on. The store owns its records and frees them in its destructor, so
 * pointers to them must not outlive it.
 */
#include "data/KwStaticInfo.h"

#include <algorithm>
#include <cmath>

#include "Log.h"
#include <cjson/cJSON.h>

#include <fstream>
#include <sstream>

#include "Director.h"
#include "FileUtils.h"
#include "VxData.h"
#include "VxJson.h"
#include "VxJsonTree.h"
#include "VxText.h"
#include "data/KwTableEntry.h"
#include "data/KwTruncate.h"

namespace {

const char* const kMetaDataDirectory = "MetaData/";
const char* const kMissingText = "**文字缺失**";

// For containers that own their records. Clearing afterwards leaves no dangling pointers behind; a
// container that only borrows records must be cleared without this.
template <typename T>
void freeRecords(std::vector<T*>& records)
{
    for (T* record : records) delete record;
    records.clear();
}

template <typename K, typename T>
void freeRecords(std::map<K, T*>& records)
{
    for (auto& entry : records) delete entry.second;
    records.clear();
}

} // namespace

KwStaticInfo* KwStaticInfo::_shared = nullptr;

KwStaticInfo* KwStaticInfo::shared()
{
    if (!_shared) {
        // The pointer is set before init() runs, so a call to shared() during loading gets this
        // same object instead of starting a second load.
        _shared = new KwStaticInfo();
        _shared->init();
    }
    return _shared;
}

KwStaticInfo::KwStaticInfo() = default;

KwStaticInfo::~KwStaticInfo()
{
    freeRecords(_equipments);
    freeRecords(_items);
    freeRecords(_chests);
    freeRecords(_generals);
    freeRecords(_skills);
    freeRecords(_dailyTasks);
    freeRecords(_playerLevels);
    freeRecords(_buildings);
    freeRecords(_generalHunts);
    freeRecords(_practices);
    freeRecords(_practiceLevels);
    freeRecords(_practiceChances);
    freeRecords(_missionTasks);
    freeRecords(_tutorials);
    freeRecords(_unlocks);
    freeRecords(_signs);
    // The floor maps of the two towers hold records of the id map.
    _attackTowerFloors.clear();
    _defenceTowerFloors.clear();
    freeRecords(_towerFloors);
    freeRecords(_towerEvents);
    freeRecords(_inviteInfos);
    delete _vipPrice;
    // Only the shared store resets the pointer, so destroying a separate instance leaves the
    // shared one in place. After the shared one is gone, the next shared() loads afresh.
    if (_shared == this) _shared = nullptr;
}

bool KwStaticInfo::init()
{
    return initWithDirectory(kMetaDataDirectory);
}

// The directory must end with a slash, since file names are simply appended to it. The result is
// true even when tables were missing, so it doesn't tell whether the data is complete.
bool KwStaticInfo::initWithDirectory(const std::string& directory)
{
    engine::log("KwStaticInfo::init()");
    VxJsonTree tree;
    // The order matters: the player levels read a configuration value, the generals link
    // their skills to the equipment, the random skill sort reads the skill map.
    _loadTable(tree, directory + "_config.json", "configs", &KwStaticInfo::_readConfig);
    _loadTable(tree, directory + "_equipment.json", "equipments", &KwStaticInfo::_readEquipment);
    _loadTable(tree, directory + "_skill.json", "skills", &KwStaticInfo::_readSkill);
    _loadTable(tree, directory + "_general.json", "generals", &KwStaticInfo::_readGeneral);
    _loadTable(tree, directory + "_randomSkill.json", "randomSkills", &KwStaticInfo::_readRandomSkill);
    _sortRandomSkills();
    _loadTable(tree, directory + "_hunt.json", "hunts", &KwStaticInfo::_readHunt);
    // 1136-pixel-wide frames have a tutorial of their own (the same test as the wide-screen helper's).
    if (engine::Director::shared()->getFrameSize().width == 1136.0f) {
        _loadTable(tree, directory + "_tutorialForIphone5.json", "tutorialForIphone5s", &KwStaticInfo::_readTutorial);
    } else {
        _loadTable(tree, directory + "_tutorial.json", "tutorials", &KwStaticInfo::_readTutorial);
    }
    _loadTable(tree, directory + "_text.json", "texts", &KwStaticInfo::_readText);
    _loadTable(tree, directory + "_gmavatar.json", "gmavatars", &KwStaticInfo::_readAvatar);
    _addBuiltInAvatars();
    _loadTable(tree, directory + "_level.json", "levels", &KwStaticInfo::_readPlayerLevel);
    _loadTable(tree, directory + "_cardLevel.json", "cardLevels", &KwStaticInfo::_readCardLevel);
    _loadTable(tree, directory + "_unlock.json", "unlocks", &KwStaticInfo::_readUnlock);
    _loadTable(tree, directory + "_item.json", "items", &KwStaticInfo::_readItem);
    _loadTable(tree, directory + "_chest.json", "chests", &KwStaticInfo::_readChest);
    _loadTable(tree, directory + "_building.json", "buildings", &KwStaticInfo::_readBuilding);
    _addBuiltInBuildings();
    _loadTable(tree, directory + "_dailytask.json", "dailytasks", &KwStaticInfo::_readDailyTask);
    _loadTable(tree, directory + "_practice.json", "practices", &KwStaticInfo::_readPractice);
    _loadTable(tree, directory + "_chance.json", "chances", &KwStaticInfo::_readPracticeChance);
    _loadTable(tree, directory + "_practiceLevel.json", "practiceLevels", &KwStaticInfo::_readPracticeLevel);
    _loadTable(tree, directory + "_tips.json", "tipss", &KwStaticInfo::_readTips);
    _loadTable(tree, directory + "_sign.json", "signs", &KwStaticInfo::_readSign);
    _loadTable(tree, directory + "_tower.json", "towers", &KwStaticInfo::_readTowerFloor);
    _loadTable(tree, directory + "_event.json", "events", &KwStaticInfo::_readTowerEvent);
    _loadTable(tree, directory + "_invite.json", "invites", &KwStaticInfo::_readInvite);
    _loadTable(tree, directory + "_mission.json", "missions", &KwStaticInfo::_readMissionTask);
    return true;
}

namespace {

// The whole file, found through the engine's file utility or else under the name itself.
bool readTableFile(const std::string& path, std::string& data)
{
    // An empty result counts as not found here, so the plain path is tried as well.
    if (engine::FileUtils::shared()->getFileData(path, data) && !data.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    data = text.str();
    return true;
}

} // namespace

// Fills one table by calling the reader for each object in the list under topKey. It has no
// result: a failure shows only in the log and as a table without entries.
void KwStaticInfo::_loadTable(VxJsonTree& tree, const std::string& path, const char* topKey, EntryReader reader)
{
    std::string data;
    const cJSON* root = readTableFile(path, data) && tree.parse(data.data(), data.size()) ? tree.root() : nullptr;
    if (!root) {
        engine::log("KwStaticInfo: table %s is missing or not JSON, loaded empty", path.c_str());
        return;
    }
    const cJSON* list = KwTableEntry::member(*root, topKey);
    if (!KwTableEntry::isArray(list)) {
        engine::log("KwStaticInfo: table %s has no list under \"%s\", loaded empty", path.c_str(), topKey);
    } else {
        if (reader == &KwStaticInfo::_readRandomSkill && !engine::isLogMuted()) {
            // The whole table as one line: built only for a log that is written.
            VxData* value = VxData::fromJSON(root);
            vx_json_log("generalRandomSkillsMetaData::%s", value);
            value->release();
        }
        unsigned position = 0;
        // The position advances for skipped entries too, so it is the index in the file: if entry
        // 1 is not an object, the next one is still entry 2.
        for (const cJSON* entry = list->child; entry; entry = entry->next, ++position) {
            if (!KwTableEntry::isObject(entry)) {
                engine::log("KwStaticInfo: entry %u of %s is not an object, skipped", position, path.c_str());
                continue;
            }
            KwTableEntry::Reading reading(*entry);
            (this->*reader)(*entry, position);
        }
    }
}

// Takes ownership of the price and frees the one held before; null just clears it. Passing the
// price already held does nothing, as it would otherwise be deleted and then kept.
void KwStaticInfo::setVIPPrice(KwVIPPrice* price)
{
    if (price == _vipPrice) return;
    delete _vipPrice;
    _vipPrice = price;
}

// An unknown name gives 0, which can't be told apart from a stored 0.
unsigned KwStaticInfo::getConfig(const std::string& name) const
{
    auto it = _configs.find(name);
    return it == _configs.end() ? 0 : it->second;
}

// Doesn't return null: an unknown id gives the placeholder text. Otherwise the pointer leads into
// the stored string and is valid only while that entry stays unchanged.
const char* KwStaticInfo::getTextByID(unsigned id) const
{
    auto it = _texts.find(id);
    return it == _texts.end() ? kMissingText : it->second.c_str();
}

std::string KwStaticInfo::getTextNamingLord(unsigned id, const std::string& nickname) const
{
    // Works on a copy, so the stored text keeps its @1 mark for the next nickname.
    std::string text = getTextByID(id);
    VxStringReplace(text, "@1", nickname);
    return text;
}

// Three kinds of entry are told apart by name: rates stored as percentages, the invite prize that
// fills two keys, and plain numbers. Entries without a usable name or value are dropped, and
// getConfig then answers 0 for them.
void KwStaticInfo::_readConfig(const cJSON& entry, unsigned)
{
    std::string key;
    if (!KwTableEntry::name(entry, "name", key)) return;
    const cJSON* value = KwTableEntry::member(entry, "value");

    static const std::string kDecreaseRate = "upgrade_decrease_rate";
    // Compares only the start of the key, so any name beginning with this prefix is read as a
    // rate. A shorter key doesn't match.
    if (key.compare(0, kDecreaseRate.size(), kDecreaseRate) == 0) {
        if (!cJSON_IsNumber(value)) return;
        // A fraction stored as a whole percentage, taken through single precision first:
        // 0.015 becomes 1, 0.07 becomes 7.
        double percent = std::floor(static_cast<double>(static_cast<float>(value->valuedouble)) * 100.0 + 0.5);
        // Out of range the percentage saturates, as the device's conversion does.
        _configs.emplace(key, kwTruncateToUnsigned(percent));
        return;
    }
    if (key == "invite_prize_item") {
        unsigned typeID = 0;
        unsigned amount = 0;
        // The first member holds both the type id and the amount. If it can't be read, neither key
        // is stored, so the two are present or absent together.
        if (!KwTableEntry::firstMember(value, typeID, amount)) return;
        _configs.emplace("invite_prize_item", typeID);
        _configs.emplace("invite_prize_item_amount", amount);
        return;
    }
    // emplace keeps the first value when a name occurs twice.
    if (cJSON_IsNumber(value)) _configs.emplace(key, KwTableEntry::numberOf(value));
}

void KwStaticInfo::_readText(const cJSON& entry, unsigned)
{
    // Unlike the configuration values, a repeated id replaces the earlier text.
    _texts[KwTableEntry::number(entry, "id")] = KwTableEntry::text(entry, "chs");
}

void KwStaticInfo::_readAvatar(const cJSON& entry, unsigned)
{
    _avatarFigures.emplace(KwTableEntry::number(entry, "id"), KwTableEntry::text(entry, "figure"));
}

// Must run after the avatar table is read: emplace leaves ids already present alone, so these
// figures only fill in for ids 0 to 3 that the table didn't supply.
void KwStaticInfo::_addBuiltInAvatars()
{
    _avatarKindNames = {{0, "wu_male"}, {1, "wen_male"}, {2, "wu_female"}, {3, "wen_female"}};
    _avatarFigures.emplace(2, "general_nvwu");
    _avatarFigures.emplace(3, "general_nvwen");
    _avatarFigures.emplace(0, "general_nanwu");
    _avatarFigures.emplace(1, "general_nanwen");
}

// Puts the higher order first. An id without a skill record counts as order 0 instead of failing,
// so it sorts behind those with a positive order.
bool ComparorForGeneralRandomSkill::operator()(unsigned a, unsigned b) const
{
    const auto& skills = _store->skills();
    auto first = skills.find(a);
    auto second = skills.find(b);
    unsigned orderA = first == skills.end() ? 0 : first->second->order;
    unsigned orderB = second == skills.end() ? 0 : second->second->order;
    return orderB < orderA;
}

void KwStaticInfo::_sortRandomSkills()
{
    // The stable sort keeps the file's sequence among equal orders: skills A, B and C with orders
    // 3, 7 and 3 become B, A, C.
    std::stable_sort(_randomSkillIDs.begin(), _randomSkillIDs.end(), ComparorForGeneralRandomSkill(this));
}
