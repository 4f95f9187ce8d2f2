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

// The records of a static table by their "id".
std::map<int, const cJSON*> byId(const cJSON* table, const char* key)
{
    std::map<int, const cJSON*> out;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItemCaseSensitive(table, key))
        out[cJSON_GetObjectItemCaseSensitive(entry, "id")->valueint] = entry;
    return out;
}

// Every general of a lord file: an object with a "typeID" and a "skills" list.
void generalsIn(const cJSON* node, std::vector<const cJSON*>& out)
{
    if (cJSON_IsObject(node) && cJSON_GetObjectItemCaseSensitive(node, "typeID") &&
        cJSON_IsArray(cJSON_GetObjectItemCaseSensitive(node, "skills")))
        out.push_back(node);
    const cJSON* child = nullptr;
    cJSON_ArrayForEach(child, node) generalsIn(child, out);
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
        std::vector<const cJSON*> generals;
        generalsIn(file, generals);
        for (const cJSON* general : generals) {
            int kind = cJSON_GetObjectItemCaseSensitive(general, "typeID")->valueint;
            SCOPED_TRACE(lord + ", general of kind " + std::to_string(kind));
            ASSERT_TRUE(kinds.count(kind));
            std::vector<int> expected;
            const cJSON* id = nullptr;
            cJSON_ArrayForEach(id, cJSON_GetObjectItemCaseSensitive(kinds[kind], "skills")) expected.push_back(id->valueint);
            std::vector<int> given;
            const cJSON* skill = nullptr;
            cJSON_ArrayForEach(skill, cJSON_GetObjectItemCaseSensitive(general, "skills")) {
                int type = cJSON_GetObjectItemCaseSensitive(skill, "typeID")->valueint;
                given.push_back(type);
                ASSERT_TRUE(skills.count(type)) << type;
                for (const char* ratio : {"attAdd", "defAdd"}) {
                    const cJSON* value = cJSON_GetObjectItemCaseSensitive(skill, ratio);
                    ASSERT_TRUE(cJSON_IsNumber(value)) << type << " " << ratio;
                    EXPECT_DOUBLE_EQ(cJSON_GetObjectItemCaseSensitive(skills[type], ratio)->valuedouble, value->valuedouble)
                        << type << " " << ratio;
                }
            }
            EXPECT_EQ(expected, given);
        }
        cJSON_Delete(file);
    }
    cJSON_Delete(generalTable);
    cJSON_Delete(skillTable);
}
