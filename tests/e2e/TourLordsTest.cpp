// The lords the tours start from: what their files give the game to show.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>
#include <dirent.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

cJSON* readJson(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return cJSON_Parse(text.str().c_str());
}

// The records of a static table by their "id" (a record without one is left out, and fails).
std::map<int, const cJSON*> byId(const cJSON* table, const char* key)
{
    std::map<int, const cJSON*> out;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItemCaseSensitive(table, key)) {
        const cJSON* id = cJSON_GetObjectItemCaseSensitive(entry, "id");
        EXPECT_TRUE(cJSON_IsNumber(id)) << key << ": a record without its id";
        if (cJSON_IsNumber(id)) out[id->valueint] = entry;
    }
    return out;
}

// A whole number of an object, or -1 (and a failure) when it has none.
int numberOf(const cJSON* object, const char* key)
{
    const cJSON* value = cJSON_GetObjectItemCaseSensitive(object, key);
    EXPECT_TRUE(cJSON_IsNumber(value)) << "no number \"" << key << "\"";
    return cJSON_IsNumber(value) ? value->valueint : -1;
}

} // namespace

// A general's window shows its skills with the ratios the lord's record gives them: every
// general of a tour's lord carries the skills of its kind with the ratios the skill table gives.
TEST(TourLords, GiveTheirGeneralsTheSkillRatiosOfTheirKind)
{
    cJSON* generalTable = readJson(std::string(KW_FIXTURES_DIR) + "/MetaData/_general.json");
    cJSON* skillTable = readJson(std::string(KW_FIXTURES_DIR) + "/MetaData/_skill.json");
    ASSERT_NE(nullptr, generalTable);
    ASSERT_NE(nullptr, skillTable);
    std::map<int, const cJSON*> kinds = byId(generalTable, "generals"), skills = byId(skillTable, "skills");
    std::vector<std::string> lords;
    if (DIR* dir = opendir(KW_TOURS_DIR)) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) lords.push_back(name);
        }
        closedir(dir);
    }
    ASSERT_FALSE(lords.empty());
    for (const std::string& lord : lords) {
        cJSON* file = readJson(std::string(KW_TOURS_DIR) + "/" + lord);
        ASSERT_NE(nullptr, file) << lord;
        // Every general of the lord's camp, whatever it holds.
        const cJSON* generals =
            cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(file, "generalCamp"), "generals");
        ASSERT_GT(cJSON_GetArraySize(generals), 0) << lord << ": no generals in its camp";
        const cJSON* general = nullptr;
        cJSON_ArrayForEach(general, generals) {
            int kind = numberOf(general, "typeID");
            SCOPED_TRACE(lord + ", general of kind " + std::to_string(kind));
            ASSERT_TRUE(kinds.count(kind));
            ASSERT_TRUE(cJSON_IsArray(cJSON_GetObjectItemCaseSensitive(general, "skills")));
            std::vector<int> expected;
            const cJSON* id = nullptr;
            cJSON_ArrayForEach(id, cJSON_GetObjectItemCaseSensitive(kinds[kind], "skills")) {
                ASSERT_TRUE(cJSON_IsNumber(id));
                expected.push_back(id->valueint);
            }
            std::vector<int> given;
            const cJSON* skill = nullptr;
            cJSON_ArrayForEach(skill, cJSON_GetObjectItemCaseSensitive(general, "skills")) {
                int type = numberOf(skill, "typeID");
                given.push_back(type);
                ASSERT_TRUE(skills.count(type)) << type;
                for (const char* ratio : {"attAdd", "defAdd"}) {
                    const cJSON* value = cJSON_GetObjectItemCaseSensitive(skill, ratio);
                    ASSERT_TRUE(cJSON_IsNumber(value)) << type << " " << ratio;
                    const cJSON* table = cJSON_GetObjectItemCaseSensitive(skills[type], ratio);
                    ASSERT_TRUE(cJSON_IsNumber(table)) << "the skill table's " << type << " " << ratio;
                    EXPECT_DOUBLE_EQ(table->valuedouble, value->valuedouble) << type << " " << ratio;
                }
            }
            EXPECT_EQ(expected, given);
        }
        cJSON_Delete(file);
    }
    cJSON_Delete(generalTable);
    cJSON_Delete(skillTable);
}
