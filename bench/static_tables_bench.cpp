// Loading the static game tables against a bare read, parse and free of the same files.
//
// The program first writes a large, consistent table set (hundreds of generals, equipment and
// items, thousands of texts, about 3 MB) into a temporary directory, then measures:
//   BM_LoadAllTables    the store's full load (file reading, JSON, records; the store is
//                       freed after the timing, as the game never frees it)
//   BM_ParseWithCJSON   the baseline: each file read as the store reads it (the engine's file
//                       utility), parsed with cJSON and freed
//   BM_LoadOverParse    both alternating round by round; the medians, their ratio and the
//                       load's time are printed next to their targets
// The alternating rounds are timed in the thread's processor time (file reads included), which
// the other processes of a shared machine do not inflate.
// The log stays as the game has it: the store's lines, the random skill table among them,
// are built and written (to standard error, which the program points at /dev/null while it
// measures, so that the terminal's speed is not in the figures).
//
// With --tables_out=DIR it only writes the table set into DIR (which must exist) and exits, so
// the set can serve other measurements.
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "BenchReport.h"
#include "Engine.h"
#include "TempDir.h"
#include "data/KwStaticInfo.h"

namespace {

// --- the generator

// Sizes of the generated set.
constexpr unsigned kGeneralKinds = 180;  // each in three star forms
// Even rows become weapons and odd rows armour, so each list gets 180 ids. At least two rows are
// needed, because writeSkills takes remainders by the size of both lists.
constexpr unsigned kEquipments = 360;    // half weapons, half armour
// Other writers index the item list directly. The furthest forward is writePractice, which reads
// items[i + 1] up to index 200, so this must stay above kPractices.
constexpr unsigned kItems = 400;
// Chest i takes its contents from the front of the item list and its cost from the back. With 60
// chests and 400 items these are indexes 0 to 60 and 340 to 399, which do not meet.
constexpr unsigned kChests = 60;
constexpr unsigned kBuildingKinds = 40;  // ten levels each
// Sets the row count of the player, card and practice level tables together, and is also written
// to the config as character_max_level, so the four stay in step.
constexpr unsigned kPlayerLevels = 100;
constexpr unsigned kTutorialSteps = 300;
constexpr unsigned kDailyTasks = 200;
constexpr unsigned kPractices = 200;
// Each practice names two neighbouring chances, with a remainder by this count. It must be at
// least 2, or both would land on the same key.
constexpr unsigned kChances = 50;
// The second tower's ids start 1000 above the first's, so the ids stay distinct only up to 1000
// floors. Each floor also reads items[floor], which keeps this below kItems.
constexpr unsigned kTowerFloors = 100;  // per tower
constexpr unsigned kFillerTexts = 9000;

// Builds the tables as cJSON trees and writes one file per table. Rows do not hold their wording:
// they hold ids handed out by text(), which also collects the strings for the text table. The id
// lists that the writers return through reference parameters tie the tables together, so that a
// skill, for example, names weapons that exist.
class TableWriter {
public:
    // File names are appended to the directory as they are, so a directory that is not empty must
    // end with a slash.
    explicit TableWriter(std::string directory) : _dir(std::move(directory)) {}

    // Adds a text and returns its id.
    unsigned text(const std::string& chs)
    {
        // The id follows from the position in the list: the first text gets 10000001, the second
        // 10000002. Equal strings are not merged, so asking twice for the same wording gives two
        // ids and two rows.
        unsigned id = 10000000 + static_cast<unsigned>(_texts.size()) + 1;
        _texts.emplace_back(id, chs);
        return id;
    }

    // The order matters. Equipment comes before skills, skills before generals, and items before
    // the tables that award them, because the later writers index the lists the earlier ones fill.
    // The text table goes last, once every writer has added its strings.
    void writeAll()
    {
        // Each list is filled by one writer and only read by the ones after it. An index is a row
        // number, not an id: items[0] is 500001.
        std::vector<unsigned> weapons, armors, generals, items, skills;
        writeConfig();
        writeEquipment(weapons, armors);
        writeSkills(weapons, armors, skills);
        writeGenerals(skills, generals);
        writeRandomSkills();
        writeHunts();
        writeTutorial("_tutorial.json", "tutorials", 0);
        // The second tutorial has the same steps with some coordinates moved by 88. It adds no
        // texts of its own.
        writeTutorial("_tutorialForIphone5.json", "tutorialForIphone5s", 88);
        writeAvatars();
        writeLevels();
        writeUnlocks();
        writeItems(items);
        writeChests(items);
        writeBuildings();
        writeDailyTasks(generals, weapons, armors, items);
        writePractice(items);
        writeTips();
        writeSigns(items);
        writeTowers(items);
        writeInvites(items, generals);
        // No row refers to these texts, so their ids are dropped. They only give the text table
        // its bulk.
        for (unsigned i = 0; i < kFillerTexts; ++i) {
            text("主公，这是第" + std::to_string(i) + "条提示：升级建筑、招募武将、攀登通天塔都能让城池更加强大。");
        }
        // The text list is turned into JSON only here. A text added after this loop would have an
        // id but no row in the file.
        cJSON* list = cJSON_CreateArray();
        for (const auto& t : _texts) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", t.first);
            cJSON_AddStringToObject(e, "chs", t.second.c_str());
            cJSON_AddItemToArray(list, e);
        }
        write("_text.json", "texts", list);
    }

private:
    // Builds an object with the ids as decimal keys: {{500001, 3}} becomes {"500001": 3}. cJSON
    // does not check for repeated names, so an id given twice would appear twice. The caller must
    // attach the result to a tree, which then frees it.
    static cJSON* amounts(std::initializer_list<std::pair<unsigned, unsigned>> members)
    {
        cJSON* o = cJSON_CreateObject();
        for (const auto& m : members) cJSON_AddNumberToObject(o, std::to_string(m.first).c_str(), m.second);
        return o;
    }
    // An empty vector gives an empty array, not null. As with amounts(), the result belongs to the
    // tree it is attached to.
    static cJSON* numbers(const std::vector<unsigned>& values)
    {
        cJSON* a = cJSON_CreateArray();
        for (unsigned v : values) cJSON_AddItemToArray(a, cJSON_CreateNumber(v));
        return a;
    }

    // Takes ownership of the list: it is hung under a new root and freed with it, so a caller must
    // not touch it afterwards. Every table's key is its file name without the underscore and
    // extension, plus an "s", which is why _tips.json has "tipss".
    void write(const std::string& file, const char* key, cJSON* list)
    {
        cJSON* root = cJSON_CreateObject();
        cJSON_AddItemToObject(root, key, list);
        char* printed = cJSON_Print(root);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the printed buffer is freed.
        std::ofstream(_dir + file) << printed;
        // cJSON_Print allocates the text separately from the tree, so it has to be freed on its
        // own.
        cJSON_free(printed);
        cJSON_Delete(root);
    }

    void writeConfig()
    {
        cJSON* list = cJSON_CreateArray();
        // Appends one name and number pair. It captures the list by reference and takes only
        // numeric values, so a setting with an object as its value has to be built by hand.
        auto add = [&](const std::string& name, double value) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddStringToObject(e, "name", name.c_str());
            cJSON_AddNumberToObject(e, "value", value);
            cJSON_AddItemToArray(list, e);
        };
        add("building_slot_default", 4);
        add("character_max_level", kPlayerLevels);
        // The ids 997 and 998 come back as literal keys in the chest, sign and tower awards, so a
        // change here has to be made there too.
        add("common_jin", 997);
        add("common_yin", 998);
        add("energy_recover", 360);
        add("stamina_recover", 600);
        // The rate rises by 0.08 per star, from 0.53 for one star to 0.93 for six.
        for (unsigned star = 1; star <= 6; ++star) add("upgrade_decrease_rate_" + std::to_string(star), 0.45 + 0.08 * star);
        for (unsigned i = 0; i < 300; ++i) add("tuning_value_" + std::to_string(i), 10 * i + 1);
        // The one setting whose value is an object. Its key, 500001, is the first id writeItems
        // gives out.
        cJSON* prize = cJSON_CreateObject();
        cJSON_AddStringToObject(prize, "name", "invite_prize_item");
        cJSON_AddItemToObject(prize, "value", amounts({{500001, 3}}));
        cJSON_AddItemToArray(list, prize);
        write("_config.json", "configs", list);
    }

    // Appends the new ids to the two lists, weapons to one and armour to the other. Both lists are
    // expected to be empty on entry.
    void writeEquipment(std::vector<unsigned>& weapons, std::vector<unsigned>& armors)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < kEquipments; ++i) {
            bool weapon = i % 2 == 0;
            // The row number is added to both bases, so ids within a kind go up in steps of two:
            // 300000, 300002 for weapons and 310001, 310003 for armour. The ranges stay apart up
            // to 10000 rows.
            unsigned id = (weapon ? 300000 : 310000) + i;
            (weapon ? weapons : armors).push_back(id);
            // Stars cycle from 1 to 5 and drive the other numbers. Row 8 has star 4, so its
            // attribute is 20 + 60 + 1 = 81 and its levelUpAdd 3.5.
            unsigned star = i % 5 + 1;
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", id);
            cJSON_AddNumberToObject(e, "type", weapon ? 1 : 2);
            cJSON_AddNumberToObject(e, "attribute", 20 + 15 * star + i % 7);
            cJSON_AddNumberToObject(e, "levelUpAdd", 1.5 + 0.5 * star);
            cJSON_AddNumberToObject(e, "name", text((weapon ? "神兵" : "宝甲") + std::to_string(i)));
            cJSON_AddNumberToObject(e, "star", star);
            cJSON_AddNumberToObject(e, "tips", text("装备说明" + std::to_string(i)));
            cJSON_AddNumberToObject(e, "tips2", text("强化说明" + std::to_string(i)));
            cJSON_AddStringToObject(e, "figure", ("equip_" + std::to_string(id)).c_str());
            cJSON_AddNumberToObject(e, "exp", 20 * star);
            cJSON_AddItemToArray(list, e);
        }
        write("_equipment.json", "equipments", list);
    }

    // The last digit is the star form: kind 7 has 200071, 200072 and 200073. Skills are written
    // before generals, so both compute the ids here instead of passing a list. A form must stay
    // below 10 to keep ids distinct.
    static unsigned generalID(unsigned kind, unsigned form) { return 200000 + kind * 10 + form; }

    // Writes one skill per kind of general, then one per camp. Only the first group goes into the
    // skills list, where the index equals the kind; writeGenerals depends on that and computes the
    // camp skills' ids itself.
    void writeSkills(const std::vector<unsigned>& weapons, const std::vector<unsigned>& armors,
                     std::vector<unsigned>& skills)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned kind = 0; kind < kGeneralKinds; ++kind) {
            unsigned id = 400000 + kind;
            skills.push_back(id);
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", id);
            cJSON_AddNumberToObject(e, "type", 1);
            cJSON_AddNumberToObject(e, "name", text("技能" + std::to_string(kind)));
            cJSON_AddNumberToObject(e, "tips", text("技能说明：攻击提升@1，防御提升@2"));
            cJSON_AddNumberToObject(e, "attAdd", 0.1);
            cJSON_AddNumberToObject(e, "defAdd", 0.05);
            // Lists all three star forms, so the condition names the general's id before and after
            // each star upgrade.
            cJSON_AddItemToObject(e, "generalCondition",
                                  numbers({generalID(kind, 1), generalID(kind, 2), generalID(kind, 3)}));
            // The remainder keeps the index valid if there are fewer weapons than kinds. With 180
            // of each it is one to one: kind 5 gets weapon 300010 and armour 310011.
            cJSON_AddItemToObject(e, "weaponCondition", numbers({weapons[kind % weapons.size()]}));
            cJSON_AddItemToObject(e, "armorCondition", numbers({armors[kind % armors.size()]}));
            cJSON_AddItemToArray(list, e);
        }
        // The camps 1 to 4 must match the ones writeGenerals deals out with kind % 4 + 1, since
        // each general lists skill 410000 + camp.
        for (unsigned camp = 1; camp <= 4; ++camp) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 410000 + camp);
            cJSON_AddNumberToObject(e, "type", 2);
            cJSON_AddNumberToObject(e, "name", text("阵营技能" + std::to_string(camp)));
            cJSON_AddNumberToObject(e, "tips", text("同阵营武将攻击提升@1"));
            cJSON_AddItemToObject(e, "nationCondition", numbers({camp}));
            cJSON_AddNumberToObject(e, "attAdd", 0.05);
            cJSON_AddNumberToObject(e, "defAdd", 0.05);
            cJSON_AddItemToArray(list, e);
        }
        write("_skill.json", "skills", list);
    }

    // Appends the ids kind by kind with the three forms together, so generals[4] is kind 1, form
    // 2: 200012.
    void writeGenerals(const std::vector<unsigned>& skills, std::vector<unsigned>& generals)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned kind = 0; kind < kGeneralKinds; ++kind) {
            unsigned camp = kind % 4 + 1;
            for (unsigned form = 1; form <= 3; ++form) {
                unsigned id = generalID(kind, form);
                generals.push_back(id);
                // Each form is one star above the one before. The range is 1 to 5: kind 0 runs
                // from 1 to 3, kind 2 from 3 to 5.
                unsigned star = kind % 3 + form;
                cJSON* e = cJSON_CreateObject();
                cJSON_AddNumberToObject(e, "id", id);
                cJSON_AddItemToObject(e, "skills", numbers({skills[kind], 410000 + camp}));
                cJSON_AddNumberToObject(e, "masterSkill", skills[kind]);
                // The name is added anew for each form, so the three forms of a kind have equal
                // wording under different text ids. This makes the text table larger than one name
                // per kind would.
                cJSON_AddNumberToObject(e, "name", text("武将" + std::to_string(kind)));
                cJSON_AddNumberToObject(e, "nickname", text("名号" + std::to_string(kind)));
                cJSON_AddNumberToObject(e, "description", text("武将" + std::to_string(kind) + "的生平事迹。"));
                cJSON_AddNumberToObject(e, "camps", camp);
                cJSON_AddNumberToObject(e, "star", star);
                cJSON_AddStringToObject(e, "figure", ("general_" + std::to_string(id)).c_str());
                cJSON_AddNumberToObject(e, "attOrigin", 60 + 20 * star);
                cJSON_AddNumberToObject(e, "defOrigin", 50 + 15 * star);
                cJSON_AddNumberToObject(e, "attGrow", 2.5 + 0.5 * star);
                cJSON_AddNumberToObject(e, "defGrow", 2.0 + 0.4 * star);
                cJSON_AddNumberToObject(e, "exp", 50 * star);
                cJSON_AddStringToObject(e, "sound", ("voice_" + std::to_string(kind)).c_str());
                // The first form's id is the same on all three rows and ties them together as one
                // general.
                cJSON_AddNumberToObject(e, "originGeneral", generalID(kind, 1));
                // Links the forms into a chain that ends with 0: 200071 leads to 200072, that to
                // 200073, and the last to nothing. The two needs below are 0 on the last form as
                // well.
                cJSON_AddNumberToObject(e, "generalAfterUpgradeStar", form < 3 ? generalID(kind, form + 1) : 0);
                cJSON_AddNumberToObject(e, "UpgradeStarGeneralNeed", form < 3 ? star : 0);
                cJSON_AddNumberToObject(e, "UpgradeStarItemNeed", form < 3 ? star : 0);
                // The member names of the three steps, type and amount side by side, so that the
                // loop below can write the pairs by index.
                const char* steps[][2] = {{"FanToLiangTypeID", "FanToLiangAmount"},
                                          {"LiangToJingTypeID", "LiangToJingAmount"},
                                          {"JingToShengTypeID", "JingToShengAmount"}};
                for (unsigned s = 0; s < 3; ++s) {
                    // Counts down through the first three generated items: 500003, 500002, 500001.
                    // The amounts go up meanwhile; for a general of star 2 they are 20, 40 and 60.
                    cJSON_AddNumberToObject(e, steps[s][0], 500003 - s);
                    cJSON_AddNumberToObject(e, steps[s][1], 10 * (s + 1) * star);
                }
                cJSON_AddItemToArray(list, e);
            }
        }
        write("_general.json", "generals", list);
    }

    void writeRandomSkills()
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < 200; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 420000 + i);
            cJSON_AddNumberToObject(e, "name", text("随机技能" + std::to_string(i)));
            cJSON_AddNumberToObject(e, "tips", text("效果提升@1"));
            cJSON_AddNumberToObject(e, "effectType", 16 + i % 2);
            // Runs through twenty values from 0.05 to 0.24 and then starts over.
            cJSON_AddNumberToObject(e, "effectValue", 0.05 + 0.01 * (i % 20));
            // 37 and 200 share no factor, so the 200 rows get each order from 0 to 199 exactly
            // once, but not in row order: row 5 has 185 and row 6 has 22. Another row count needs
            // the same property to avoid repeats.
            cJSON_AddNumberToObject(e, "order", (i * 37) % 200);
            cJSON_AddNumberToObject(e, "type", i % 3 + 1);
            cJSON_AddItemToArray(list, e);
        }
        write("_randomSkill.json", "randomSkills", list);
    }

    void writeHunts()
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 1; i <= 5; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 600 + i);
            cJSON_AddStringToObject(e, "figure", ("LJ_trader_" + std::to_string(i)).c_str());
            cJSON_AddStringToObject(e, "unlockFigure", ("LJ_trader_lock_" + std::to_string(i)).c_str());
            // The price grows with the square of the number: 1000, 4000, 9000, 16000, 25000.
            cJSON_AddNumberToObject(e, "price", 1000 * i * i);
            cJSON_AddNumberToObject(e, "name", text("商人" + std::to_string(i)));
            cJSON_AddItemToArray(list, e);
        }
        write("_hunt.json", "hunts", list);
    }

    // The shift has two uses. It is added to some of the coordinates, and when it is not 0 it also
    // stops new texts from being made.
    void writeTutorial(const std::string& file, const char* key, unsigned shift)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned id = 1; id <= kTutorialSteps; ++id) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", id);
            cJSON_AddNumberToObject(e, "tutorialType", id % 3);
            // Every fifth step has the player as its avatar and avatarName 1; the others have
            // "junshi" and 0.
            cJSON_AddStringToObject(e, "avatar", id % 5 ? "junshi" : "player");
            cJSON_AddNumberToObject(e, "avatarName", id % 5 ? 0 : 1);
            cJSON_AddNumberToObject(e, "avatarPosition", id % 2);
            // With a shift, all steps share text 10000001. That is the first text of the run,
            // added by writeEquipment, so the equipment must be written before this.
            cJSON_AddNumberToObject(e, "text", shift ? 10000001 : text("引导第" + std::to_string(id) + "步"));
            // Each step points to the next id; the last, 300, points to 0.
            cJSON_AddNumberToObject(e, "next", id < kTutorialSteps ? id + 1 : 0);
            cJSON* rects = cJSON_CreateArray();
            // A list of rectangles with a single entry. The shift goes to its first and third
            // numbers: with 88 they become 188, 500, 388, 200.
            cJSON_AddItemToArray(rects, numbers({100 + shift, 500, 300 + shift, 200}));
            cJSON_AddItemToObject(e, "highlightRects", rects);
            cJSON_AddItemToObject(e, "touchPosition", numbers({200 + shift, 350}));
            cJSON_AddItemToObject(e, "fingerPosition", numbers({220 + shift, 370}));
            cJSON_AddNumberToObject(e, "fingerDirection", id % 4);
            cJSON_AddStringToObject(e, "recordName", ("step_" + std::to_string(id)).c_str());
            cJSON_AddNumberToObject(e, "maskStyle", 1);
            cJSON_AddNumberToObject(e, "nextConditionStyle", 1);
            cJSON_AddStringToObject(e, "specialEffect", "");
            cJSON_AddItemToArray(list, e);
        }
        write(file, key, list);
    }

    void writeAvatars()
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < 4; ++i) {
            cJSON* e = cJSON_CreateObject();
            // The avatar ids start at 0, unlike those of most other tables here, so 0 is a real id
            // in this one.
            cJSON_AddNumberToObject(e, "id", i);
            cJSON_AddStringToObject(e, "figure", ("general_avatar_" + std::to_string(i)).c_str());
            cJSON_AddItemToArray(list, e);
        }
        write("_gmavatar.json", "gmavatars", list);
    }

    // Fills three tables in one pass. Their rows hold neither an id nor a level, so the position
    // is what tells the level: the first row is level 1. The rows must be added in rising order
    // with no gaps.
    void writeLevels()
    {
        cJSON* levels = cJSON_CreateArray();
        cJSON* cards = cJSON_CreateArray();
        cJSON* practiceLevels = cJSON_CreateArray();
        for (unsigned lv = 1; lv <= kPlayerLevels; ++lv) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "exp", 100 * lv * lv);
            // Integer division makes this a staircase: 3 up to level 24, 4 from level 25, and 7 at
            // level 100.
            cJSON_AddNumberToObject(e, "generalColumn", 3 + lv / 25);
            cJSON_AddNumberToObject(e, "power", 30 + lv);
            cJSON_AddNumberToObject(e, "fight", 10 + lv / 5);
            cJSON_AddNumberToObject(e, "att", 10 * lv);
            cJSON_AddNumberToObject(e, "def", 8 * lv);
            // Set on the levels ending in 5: 5, 15 and so on up to 95.
            cJSON_AddNumberToObject(e, "unlockRuin", lv % 10 == 5 ? 1 : 0);
            cJSON_AddItemToArray(levels, e);
            cJSON* c = cJSON_CreateObject();
            cJSON_AddNumberToObject(c, "exp", 50 * lv * lv);
            cJSON_AddItemToArray(cards, c);
            cJSON* p = cJSON_CreateObject();
            cJSON_AddNumberToObject(p, "exp", 80 * lv * lv);
            cJSON_AddNumberToObject(p, "effect", 5 * lv);
            cJSON_AddItemToArray(practiceLevels, p);
        }
        write("_level.json", "levels", levels);
        write("_cardLevel.json", "cardLevels", cards);
        write("_practiceLevel.json", "practiceLevels", practiceLevels);
    }

    void writeUnlocks()
    {
        cJSON* list = cJSON_CreateArray();
        const char* systems[] = {"jianzhu", "liejiang", "tongtianta", "zhuansheng", "zhangong", "yaoqinghaoyou"};
        // The bound is written out and must equal the number of names in the array above.
        for (unsigned i = 0; i < 6; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddStringToObject(e, "system", systems[i]);
            cJSON_AddNumberToObject(e, "unlockSilver", 0);
            // The systems open four levels apart, at 3, 7, 11, 15, 19 and 23.
            cJSON_AddNumberToObject(e, "unlockLevel", 3 + 4 * i);
            cJSON_AddNumberToObject(e, "unlockTip", text(std::string(systems[i]) + "开启了"));
            cJSON_AddStringToObject(e, "unlockIcon", ("XTJS_icon_" + std::string(systems[i])).c_str());
            // Gives 1, 11, 21 up to 51, all within the step ids that writeTutorial writes.
            cJSON_AddNumberToObject(e, "tutorial", 1 + 10 * i);
            cJSON_AddItemToArray(list, e);
        }
        write("_unlock.json", "unlocks", list);
    }

    void writeItems(std::vector<unsigned>& items)
    {
        cJSON* list = cJSON_CreateArray();
        // The ids run without gaps, so items[i] is always 500001 + i. The other tables count on
        // the first of them by number, as with 500001 in the config.
        for (unsigned i = 0; i < kItems; ++i) items.push_back(500001 + i);
        for (unsigned i = 0; i < kItems; ++i) {
            unsigned id = items[i];
            // Rows 9, 19, 29 and so on are gifts holding the two items before them. The first gift
            // is row 9, so i - 2 never goes below 0, and rows ending in 7 or 8 are not gifts, so
            // no gift holds another.
            bool gift = i % 10 == 9;
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", id);
            cJSON_AddNumberToObject(e, "name", text("道具" + std::to_string(i)));
            cJSON_AddNumberToObject(e, "tips", text("道具" + std::to_string(i) + "的说明"));
            cJSON_AddStringToObject(e, "icon", ("item_" + std::to_string(id)).c_str());
            cJSON_AddNumberToObject(e, "star", i % 5 + 1);
            cJSON_AddNumberToObject(e, "stack", 99);
            cJSON_AddNumberToObject(e, "timeLimit", 0);
            // Ordinary items cycle through the types 0 to 7, so none of them gets the gifts' 17.
            cJSON_AddNumberToObject(e, "type", gift ? 17 : i % 8);
            cJSON_AddNumberToObject(e, "unlockedLevel", i % 30);
            // For row 9 the gift's attribute starts as {"500009": 2, "500008": 1}, and "s" and "g"
            // are then added beside the item ids. Keys in this object are therefore not all
            // numbers.
            cJSON* attribute = gift ? amounts({{items[i - 1], 2}, {items[i - 2], 1}}) : cJSON_CreateObject();
            if (gift) {
                cJSON_AddNumberToObject(attribute, "s", 500);
                cJSON_AddNumberToObject(attribute, "g", 10);
            } else {
                cJSON_AddNumberToObject(attribute, "value", 0.2);
            }
            cJSON_AddItemToObject(e, "attribute", attribute);
            // Only every third row has this member, which gives the table rows with and without
            // it. Row 0 gets "equipment" and row 3 "general".
            if (i % 3 == 0) cJSON_AddStringToObject(e, "openCondition", i % 2 ? "general" : "equipment");
            cJSON_AddItemToArray(list, e);
        }
        write("_item.json", "items", list);
    }

    void writeChests(const std::vector<unsigned>& items)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < kChests; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 900001 + i);
            cJSON_AddNumberToObject(e, "type", i % 3 + 1);
            cJSON_AddNumberToObject(e, "name", text("宝箱" + std::to_string(i)));
            cJSON_AddNumberToObject(e, "tips", text("开启宝箱可获得奖励"));
            cJSON_AddStringToObject(e, "figure", ("chest_" + std::to_string(i)).c_str());
            cJSON_AddNumberToObject(e, "unlockLevel", i % 40);
            cJSON_AddNumberToObject(e, "moneyCostType", i % 2 + 1);
            cJSON_AddNumberToObject(e, "moneyCostAmount", 100 * (i + 1));
            // Neighbouring chests share an item: chest 0 holds 500001 and 500002, chest 1 holds
            // 500002 and 500003. Each also holds 1000 of 998.
            cJSON_AddItemToObject(e, "valueAndAmount", amounts({{items[i], 2}, {998, 1000}, {items[i + 1], 1}}));
            // Counted from the end of the item list: chest 0 costs one of item 500400, chest 1 one
            // of 500399.
            cJSON_AddItemToObject(e, "costItem", amounts({{items[kItems - 1 - i], 1}}));
            cJSON_AddItemToArray(list, e);
        }
        write("_chest.json", "chests", list);
    }

    void writeBuildings()
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned kind = 1; kind <= kBuildingKinds; ++kind) {
            // Made outside the level loop, so the ten levels of a kind share one name id, while
            // each level gets its own tips text.
            unsigned nameID = text("建筑" + std::to_string(kind));
            for (unsigned lv = 1; lv <= 10; ++lv) {
                // Kind 3 at level 4 is 800304. The level takes the last two digits, so the ids
                // stay distinct as long as there are fewer than 100 levels.
                unsigned id = 800000 + kind * 100 + lv;
                cJSON* e = cJSON_CreateObject();
                cJSON_AddNumberToObject(e, "id", id);
                cJSON_AddNumberToObject(e, "type", 8000 + kind);
                cJSON_AddNumberToObject(e, "name", nameID);
                cJSON_AddNumberToObject(e, "buildingLevel", lv);
                cJSON_AddNumberToObject(e, "tips", text("建筑" + std::to_string(kind) + "第" + std::to_string(lv) + "级"));
                cJSON_AddStringToObject(e, "artResource", ("ZC_building_" + std::to_string(id)).c_str());
                cJSON_AddNumberToObject(e, "unlockLevel", lv * 5);
                cJSON_AddNumberToObject(e, "tag", kind % 2);
                cJSON_AddNumberToObject(e, "costType", 1);
                cJSON_AddNumberToObject(e, "upgradeCostType", 1);
                cJSON_AddNumberToObject(e, "buildCost", 1000 * kind);
                cJSON_AddNumberToObject(e, "upgradeCost", 2000 * lv);
                cJSON_AddNumberToObject(e, "upgradeTime", 600 * lv);
                // Works because the levels of a kind have consecutive ids: 800304 leads to 800305,
                // and level 10 ends the chain with 0.
                cJSON_AddNumberToObject(e, "upgradedBuilding", lv < 10 ? id + 1 : 0);
                cJSON_AddNumberToObject(e, "profitCD", 30 + kind);
                cJSON_AddNumberToObject(e, "profitSilver", 500 * lv);
                cJSON_AddNumberToObject(e, "profitExp", 5 * lv);
                cJSON_AddNumberToObject(e, "directBuildCost", 20 * lv);
                cJSON_AddNumberToObject(e, "upgradeBrick", 5 * lv);
                cJSON_AddItemToArray(list, e);
            }
        }
        write("_building.json", "buildings", list);
    }

    void writeDailyTasks(const std::vector<unsigned>& generals, const std::vector<unsigned>& weapons,
                         const std::vector<unsigned>& armors, const std::vector<unsigned>& items)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < kDailyTasks; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 700 + i);
            cJSON_AddNumberToObject(e, "type", i % 12 + 1);
            cJSON_AddNumberToObject(e, "task_target", text("目标：完成@1次"));
            cJSON_AddNumberToObject(e, "task_desc", text("完成任务@1次"));
            cJSON_AddNumberToObject(e, "task_name", text("任务" + std::to_string(i)));
            cJSON_AddNumberToObject(e, "count", i % 5 + 1);
            cJSON_AddNumberToObject(e, "star", i % 5 + 1);
            cJSON_AddNumberToObject(e, "silver", 500 * (i % 7));
            // Evaluated from left to right, as (i % 4) * 5, which gives 0, 5, 10 or 15.
            cJSON_AddNumberToObject(e, "gold", i % 4 * 5);
            cJSON_AddNumberToObject(e, "exp", 50 + i);
            cJSON_AddNumberToObject(e, "weight", 10);
            // A task without this award gets an empty object, so the member is present on every
            // row.
            cJSON_AddItemToObject(e, "generalAward", i % 4 == 0 ? amounts({{generals[i], 1}}) : cJSON_CreateObject());
            cJSON_AddItemToObject(e, "weaponAward", i % 4 == 1 ? amounts({{weapons[i], 1}}) : cJSON_CreateObject());
            cJSON_AddItemToObject(e, "armorAward", i % 4 == 2 ? amounts({{armors[i], 1}}) : cJSON_CreateObject());
            cJSON_AddItemToObject(e, "itemAward", i % 4 == 3 ? amounts({{items[i], 2}}) : cJSON_CreateObject());
            cJSON_AddItemToArray(list, e);
        }
        write("_dailytask.json", "dailytasks", list);
    }

    // Writes the chances first, then the practices that refer to them by id. Practices alternate
    // between attack on even rows and defence on odd ones, so rows i and i + 1 form a pair of the
    // same level for even i.
    void writePractice(const std::vector<unsigned>& items)
    {
        cJSON* chances = cJSON_CreateArray();
        for (unsigned i = 0; i < kChances; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 800 + i);
            cJSON_AddNumberToObject(e, "effectValue", 0.5 + 0.1 * (i % 15));
            cJSON_AddNumberToObject(e, "name", text("机缘" + std::to_string(i)));
            // Braced lists are evaluated from left to right, so the two texts get consecutive ids
            // in the order written.
            cJSON_AddItemToObject(e, "atkTips", numbers({text("攻击修炼" + std::to_string(i)), text("攻击顿悟")}));
            cJSON_AddItemToObject(e, "defTips", numbers({text("防御修炼" + std::to_string(i)), text("防御顿悟")}));
            cJSON_AddItemToArray(chances, e);
        }
        write("_chance.json", "chances", chances);
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < kPractices; ++i) {
            bool defence = i % 2 == 1;
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", 1 + i);
            cJSON_AddNumberToObject(e, "name", text("修炼" + std::to_string(i)));
            cJSON_AddStringToObject(e, "icon", ("XL_icon_" + std::to_string(i)).c_str());
            // The next level of the same kind is two rows on. Row 0 has id 1 and points to 3; row
            // 197 points to 200; the last two rows would point past the end and get 0.
            cJSON_AddNumberToObject(e, "nextLevel", i + 3 <= kPractices ? i + 3 : 0);
            // Integer division gives both rows of a pair the same level: rows 0 and 1 are level 1,
            // rows 198 and 199 level 100. The experience and silver below grow with it.
            cJSON_AddNumberToObject(e, "level", i / 2 + 1);
            cJSON_AddNumberToObject(e, "pveCost", 2 + i % 5);
            cJSON_AddNumberToObject(e, "type", defence ? 1 : 2);
            // The name of the member depends on the kind, so a row has either defExp or atkExp,
            // never both.
            cJSON_AddNumberToObject(e, defence ? "defExp" : "atkExp", 10 * (i / 2 + 1));
            cJSON_AddNumberToObject(e, "exp", 20 * (i / 2 + 1));
            cJSON_AddNumberToObject(e, "silver", 200 * (i / 2 + 1));
            // Besides the item, the award has an entry under the key "0" with amount 5, so a
            // reader of this table meets an id that is not in the item table.
            cJSON_AddItemToObject(e, "commonAward", amounts({{items[i], 1}, {0, 5}}));
            cJSON_AddItemToObject(e, "specialAward", amounts({{items[i + 1], 1}}));
            // Two neighbouring chances with 60 and 40, together 100. The remainder wraps at the
            // end: row 49 names 849 and 800.
            cJSON_AddItemToObject(e, "chance", amounts({{800 + i % kChances, 60}, {800 + (i + 1) % kChances, 40}}));
            cJSON_AddItemToArray(list, e);
        }
        write("_practice.json", "practices", list);
    }

    void writeTips()
    {
        cJSON* list = cJSON_CreateArray();
        const char* npcs[] = {"baixing_nan", "baixing_nv", "laoren_nan", "laoren_nv", "cock", "cat", "loading"};
        for (const char* npc : npcs) {
            std::vector<unsigned> tips;
            // Gives each speaker twenty texts, which the row then lists by id.
            for (unsigned i = 0; i < 20; ++i) tips.push_back(text(std::string(npc) + "说：" + std::to_string(i)));
            cJSON* e = cJSON_CreateObject();
            cJSON_AddStringToObject(e, "npc", npc);
            cJSON_AddItemToObject(e, "tips", numbers(tips));
            cJSON_AddItemToArray(list, e);
        }
        write("_tips.json", "tipss", list);
    }

    void writeSigns(const std::vector<unsigned>& items)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned day = 1; day <= 30; ++day) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "id", day);
            cJSON_AddNumberToObject(e, "title", text("第" + std::to_string(day) + "天"));
            cJSON_AddItemToObject(e, "signAwardOne", amounts({{998, 1000 * day}}));
            // The day starts at 1, so the first item of the list is skipped: day 1 awards 500002.
            cJSON_AddItemToObject(e, "signAwardTwo", amounts({{items[day], 1}}));
            // Days 7, 14, 21 and 28 have a third award. On the other days the member is left out,
            // not written empty as in the daily tasks.
            if (day % 7 == 0) cJSON_AddItemToObject(e, "signAwardThree", amounts({{997, 20}}));
            cJSON_AddItemToArray(list, e);
        }
        write("_sign.json", "signs", list);
    }

    // Writes each floor and its event in the same pass under the same id, which is what joins the
    // two files. The ids must be changed in both or in neither.
    void writeTowers(const std::vector<unsigned>& items)
    {
        cJSON* floors = cJSON_CreateArray();
        cJSON* events = cJSON_CreateArray();
        for (unsigned tower = 1; tower <= 2; ++tower) {
            for (unsigned floor = 1; floor <= kTowerFloors; ++floor) {
                // Floor 7 is 7 in the first tower and 1007 in the second.
                unsigned id = (tower - 1) * 1000 + floor;
                cJSON* e = cJSON_CreateObject();
                cJSON_AddNumberToObject(e, "id", id);
                cJSON_AddNumberToObject(e, "type", tower);
                cJSON_AddNumberToObject(e, "floor", floor);
                cJSON_AddNumberToObject(e, "extra", 0.01 * floor);
                // Ten floors share a figure: floors 1 to 10 have 1, floor 11 has 2 and floor 100
                // has 10.
                cJSON_AddNumberToObject(e, "figure", (floor - 1) / 10 + 1);
                cJSON_AddItemToArray(floors, e);
                cJSON* ev = cJSON_CreateObject();
                cJSON_AddNumberToObject(ev, "id", id);
                // Here each id leads to an object with an amount, not to a bare number, so
                // amounts() cannot build it. Floor 7 gives {"998": {"amount": 700}, "500008":
                // {"amount": 1}}.
                cJSON* award = cJSON_CreateObject();
                cJSON* silver = cJSON_CreateObject();
                cJSON_AddNumberToObject(silver, "amount", 100 * floor);
                cJSON_AddItemToObject(award, "998", silver);
                cJSON* item = cJSON_CreateObject();
                cJSON_AddNumberToObject(item, "amount", 1);
                cJSON_AddItemToObject(award, std::to_string(items[floor]).c_str(), item);
                cJSON_AddItemToObject(ev, "award", award);
                cJSON_AddItemToArray(events, ev);
            }
        }
        write("_tower.json", "towers", floors);
        write("_event.json", "events", events);
    }

    void writeInvites(const std::vector<unsigned>& items, const std::vector<unsigned>& generals)
    {
        cJSON* list = cJSON_CreateArray();
        for (unsigned i = 0; i < 20; ++i) {
            cJSON* e = cJSON_CreateObject();
            cJSON_AddNumberToObject(e, "inviteAmount", i + 1);
            cJSON_AddNumberToObject(e, "silverAward", 1000 * (i + 1));
            cJSON_AddNumberToObject(e, "goldAward", 5 * i);
            // Even rows award an item and odd rows a general. The award that does not apply is
            // written as an empty object.
            bool item = i % 2 == 0;
            cJSON_AddItemToObject(e, "itemAward", item ? amounts({{items[i], 1}}) : cJSON_CreateObject());
            cJSON_AddItemToObject(e, "generalAward", item ? cJSON_CreateObject() : amounts({{generals[i], 1}}));
            cJSON_AddItemToArray(list, e);
        }
        write("_invite.json", "invites", list);
    }

    // Used as a plain prefix for the file names.
    std::string _dir;
    // Kept in the order of the ids. The next id is computed from the size, so removing an entry
    // would make text() give out an id that is already in use.
    std::vector<std::pair<unsigned, std::string>> _texts;
};

// The files the store reads (the wide-screen tutorial only on wide frames).
const char* const kLoadedFiles[] = {
    "_config.json", "_equipment.json", "_skill.json", "_general.json", "_randomSkill.json", "_hunt.json",
    "_tutorial.json", "_text.json", "_gmavatar.json", "_level.json", "_cardLevel.json", "_unlock.json",
    "_item.json", "_chest.json", "_building.json", "_dailytask.json", "_practice.json", "_chance.json",
    "_practiceLevel.json", "_tips.json", "_sign.json", "_tower.json", "_event.json", "_invite.json",
};

// The generated set, written once per run.
const std::string& tableDirectory()
{
    // Static, so the benchmarks of one run share the directory and it lasts until the program
    // exits.
    static kwtest::TempDir dir;
    // A plain flag without a lock, so the first call has to come from a single thread.
    static bool written = false;
    if (!written) {
        TableWriter(dir.path()).writeAll();
        written = true;
    }
    return dir.path();
}

// The store's load, timed; the store is freed afterwards, outside the time (the game keeps it
// for the life of the process).
double loadAllTables()
{
    auto* store = new KwStaticInfo();
    // Only the load is inside the timed call; creating the store is not. The path lookup is inside
    // it, so the tables must have been written by an earlier call to tableDirectory(), or their
    // writing would be counted too.
    double seconds = kwbench::cpuSecondsOf([&] { store->initWithDirectory(tableDirectory()); });
    delete store;
    // Frees what the load left in the autorelease pool, so that one round's objects do not pile up
    // into the next.
    engine::AutoreleasePool::shared()->drain();
    return seconds;
}

// The tables the bare side could not read or parse, by the latest parse.
int& unreadTables()
{
    // One counter shared by the parsing function and checkTables, which run at different times and
    // have no other link.
    static int count = 0;
    return count;
}

// Reads, parses and frees one file at a time, so no more than one tree is held at once. Its
// signature without arguments lets it be passed directly to the timing function.
void parseWithCJSON()
{
    int unread = 0;
    for (const char* file : kLoadedFiles) {
        std::string json;
        engine::FileUtils::shared()->getFileData(tableDirectory() + file, json);
        // Takes the length, so the text needs no closing zero. An empty text gives null and is
        // therefore counted as unread.
        cJSON* root = cJSON_ParseWithLength(json.data(), json.size());
        // Makes the compiler treat the tree as used, so the parse cannot be dropped as work
        // without effect.
        benchmark::DoNotOptimize(root);
        if (!root) ++unread;
        // cJSON_Delete accepts null, so a failed parse needs no branch of its own.
        cJSON_Delete(root);
    }
    // Replaces the count and does not add to it, so repeated passes over one missing file still
    // report one.
    unreadTables() = unread;
}

// Says so in the state when the table set is not there to measure.
void checkTables(benchmark::State& state)
{
    if (unreadTables() > 0) {
        state.SkipWithError((std::to_string(unreadTables()) + " of the generated tables could not be read").c_str());
    }
}

void BM_LoadAllTables(benchmark::State& state)
{
    // Called for its effect: the table set is written now, before anything is timed.
    tableDirectory();
    // An untimed pass that sets the unread count, since the store's load does not touch it.
    // Without it checkTables would see whatever an earlier benchmark left, or 0.
    parseWithCJSON();
    // When this marks the state as failed, the loop below runs no iterations.
    checkTables(state);
    for (auto _ : state) {
        double seconds = loadAllTables();
        // Hands the library the processor seconds of the load alone. With manual timing this is
        // needed in each iteration, and it leaves the freeing of the store out of the figure.
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LoadAllTables)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ParseWithCJSON(benchmark::State& state)
{
    tableDirectory();
    for (auto _ : state) parseWithCJSON();
    // Checked after the loop, because the count is set by the passes inside it.
    checkTables(state);
}
BENCHMARK(BM_ParseWithCJSON)->Unit(benchmark::kMillisecond);

void BM_LoadOverParse(benchmark::State& state)
{
    tableDirectory();
    std::vector<double> load, parse;
    int round = 0;
    for (auto _ : state) {
        // Swaps which side goes first, so that neither always runs on what the other has just left
        // in the caches. Of 41 rounds, 21 start with the load and 20 with the parse.
        if (round++ % 2) {
            parse.push_back(kwbench::cpuSecondsOf(parseWithCJSON));
            load.push_back(loadAllTables());
        } else {
            load.push_back(loadAllTables());
            parse.push_back(kwbench::cpuSecondsOf(parseWithCJSON));
        }
    }
    std::size_t bytes = 0;
    for (const char* file : kLoadedFiles) {
        // Opened at its end, so the position is the size of the file and nothing has to be read.
        std::ifstream in(tableDirectory() + file, std::ios::binary | std::ios::ate);
        bytes += static_cast<std::size_t>(in.tellg());
    }
    // Each side's median is taken over its own rounds before dividing, so the ratio is one of
    // medians, not a median of ratios.
    double loadSeconds = kwbench::median(load), parseSeconds = kwbench::median(parse);
    state.counters["ratio"] = loadSeconds / parseSeconds;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    kwbench::figure("table set", static_cast<double>(bytes) / 1e6, "MB");
    kwbench::figure("bare read, parse and free", parseSeconds * 1e3, "ms");
    kwbench::target("load of every table", loadSeconds * 1e3, 20, "ms");
    kwbench::target("load / bare read, parse and free", loadSeconds / parseSeconds, 1.1, "x");
    checkTables(state);
}
// The count is fixed, so the library does not choose it from the elapsed time. The time it prints
// for this benchmark covers both sides and the freeing of the store; the figures to read are the
// counters and those given to kwbench.
BENCHMARK(BM_LoadOverParse)->Iterations(41)->Unit(benchmark::kMillisecond);

} // namespace

// Looks for --tables_out first, since that mode measures nothing. Otherwise it runs the benchmarks
// with standard error turned away, puts it back, and returns the report's result as the exit code.
int main(int argc, char** argv)
{
    // Runs before the benchmark library sees the arguments, which would otherwise reject this
    // option as unknown. The first match ends the program.
    for (int i = 1; i < argc; ++i) {
        const char* option = "--tables_out=";
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0) {
            std::string dir = argv[i] + std::strlen(option);
            // Adds the slash the writer needs: "out" becomes "out/". An empty value stays empty,
            // so the files go to the current directory and not to the root.
            if (!dir.empty() && dir.back() != '/') dir += '/';
            TableWriter(dir).writeAll();
            std::printf("table set written to %s\n", dir.c_str());
            return 0;
        }
    }
    // Takes the library's own options out of argv. Whatever is left over is unknown, and the next
    // line ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::fflush(stderr);
    // Keeps a second descriptor for the real standard error; without it there would be no way back
    // after the switch.
    int savedError = dup(2);
    int nothing = open("/dev/null", O_WRONLY);
    // Works on the descriptor, not on the C stream, so it also covers output that reaches
    // descriptor 2 by other ways than stdio.
    dup2(nothing, 2);
    kwbench::runBenchmarks();
    // Flushed before switching back, so that log text still in the buffer goes to /dev/null and
    // not to the terminal.
    std::fflush(stderr);
    dup2(savedError, 2);
    close(nothing);
    close(savedError);
    // Runs after standard error is restored, so anything it writes there can be seen.
    return kwbench::report();
}
