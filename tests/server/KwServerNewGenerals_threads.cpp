// The skills of the generals the sample server makes: whichever way a general comes to be (a new
// lord's first general, a hunt, the tutorial's card, a chest, an item, the shop, a filled bag,
// a raid target) and when a star upgrade turns it into another kind, it carries the skills of
// its kind in the general table, each with the attack and defence ratios of the skill table, as
// {"typeID", "attAdd", "defAdd"}. The expected skills are read from the table files here.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;

struct Skill {
    int id;
    double attAdd;
    double defAdd;
};

VxData* tableFile(const std::string& name)
{
    return KwRpcCore::parseJson(kwtest::fileText(std::string(KW_SERVER_TABLES_DIR) + "/" + name));
}

// The skills a general of the kind has by the tables: its "skills" list, then its lead skill
// when the list lacks it, each with the ratios of its skill record.
std::vector<Skill> kindSkills(int kind)
{
    VxData* generals = tableFile("_general.json");
    VxData* skills = tableFile("_skill.json");
    std::map<int, Skill> records;
    const VxData* list = skills ? skills->objectForKey("skills") : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        const VxData* r = list->objectAtIndex(i);
        records[kwIntOf(r, "id")] = {kwIntOf(r, "id"), kwNumberOf(r, "attAdd"), kwNumberOf(r, "defAdd")};
    }
    std::vector<int> ids;
    list = generals ? generals->objectForKey("generals") : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        const VxData* g = list->objectAtIndex(i);
        if (kwIntOf(g, "id") != kind) continue;
        const VxData* own = g->objectForKey("skills");
        for (std::size_t k = 0; own && k < own->count(); ++k) ids.push_back(own->objectAtIndex(k)->integer);
        if (std::find(ids.begin(), ids.end(), kwIntOf(g, "masterSkill")) == ids.end()) ids.push_back(kwIntOf(g, "masterSkill"));
    }
    std::vector<Skill> out;
    for (int id : ids)
        if (records.count(id)) out.push_back(records[id]);
    if (generals) generals->release();
    if (skills) skills->release();
    return out;
}

// The first item of the item table that yields a general.
int generalYieldingItem()
{
    VxData* items = tableFile("_item.json");
    const VxData* list = items ? items->objectForKey("items") : nullptr;
    int found = 0;
    for (std::size_t i = 0; list && i < list->count() && !found; ++i)
        if (kwTextOf(list->objectAtIndex(i), "openCondition") == "general") found = kwIntOf(list->objectAtIndex(i), "id");
    if (items) items->release();
    return found;
}

class NewGeneralsTest : public kwtest::SampleServerTest {
public:
    // The cases below speak to the server through these.
    using SampleServerTest::call;
    using SampleServerTest::createLord;
    using SampleServerTest::edit;
    ServerAnswer as(const std::string& device, const std::string& method, const std::string& more = "",
                    const std::string& path = "/s1")
    {
        return call(method, "{\"device_hash\":\"" + device + "\"" + more + "}", path);
    }
    // Seeds the device with the server's starting lord, rich, and the scenario.
    void seed(const std::string& device, const std::string& scenarioJson)
    {
        seedStartingLord(device, scenarioJson, [](VxData& lord) { kwSet(lord, "silver", 100000); });
    }
    // Gives the lord exactly these generals (id, kind), each holding the skills given in JSON,
    // and the bag items.
    void holding(const std::string& device, const std::vector<std::pair<int, int>>& generals, const std::string& skillsJson,
                 const std::map<int, int>& cards)
    {
        edit(device, [&](VxData& state) {
            VxArray* list = new VxArray();
            for (const auto& g : generals) {
                VxDict* entry = new VxDict();
                kwSet(*entry, "id", g.first);
                kwSet(*entry, "typeID", g.second);
                kwSet(*entry, "level", 1);
                kwSet(*entry, "quality", 1);
                kwSet(*entry, "armedIndex", -1);
                kwAdopt(*entry, "skills", KwRpcCore::parseJson(skillsJson));
                kwAppend(*list, entry);
            }
            kwAdopt(*kwMadeChild(state, "generalCamp", VX_DICT), "generals", list);
            for (const auto& card : cards) kwSet(*kwMadeChild(state, "cards", VX_DICT), std::to_string(card.first).c_str(), card.second);
        });
    }
};

// The element of the list at the path: the first, or the last with index -1.
const VxData* generalAt(const ServerAnswer& answer, std::initializer_list<const char*> path, int index = 0)
{
    const VxData* list = answer.at(path);
    if (!list || !list->isArray() || list->count() == 0) return nullptr;
    return list->objectAtIndex(index < 0 ? list->count() - 1 : static_cast<std::size_t>(index));
}

struct Made {
    const char* how;
    // Brings the general about for the device; the general as the answer (kept in the holder)
    // gives it.
    std::function<const VxData*(NewGeneralsTest&, const std::string& device, ServerAnswer& answer)> make;
};

TEST_F(NewGeneralsTest, EveryGeneralTheServerMakesCarriesTheSkillsOfItsKindWithTheTablesRatios)
{
    const char* const oldSkills = R"([{"typeID":990101,"attAdd":0.1,"defAdd":0.05}])";
    const Made cases[] = {
        {"the first general of a new lord",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             answer = t.call("init", "{\"device_hash\":\"" + device + "\",\"nickname\":\"" + device + "\",\"avatar\":1}");
             return generalAt(answer, {"generalCamp", "generals"});
         }},
        {"a hunt",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.createLord(device, device);
             answer = t.as(device, "huntGeneral", ",\"traderID\":900010");
             return generalAt(answer, {"generalCamp", "generals"});
         }},
        {"the tutorial's card",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.createLord(device, device);
             answer = t.as(device, "provideCardForTutorial", ",\"tutorialID\":1");
             return generalAt(answer, {"generalCamp", "generals"});
         }},
        {"a chest's award",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.seed(device, R"({"chestAwards":[{"type":0,"typeID":200023}]})");
             t.edit(device, [](VxData& state) { kwSet(*kwMadeChild(state, "chests", VX_DICT), "601001", 1); });
             answer = t.as(device, "useChest", ",\"chestID\":601001");
             return generalAt(answer, {"generalCamp", "generals"});
         }},
        {"an item that yields a general",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             const int item = generalYieldingItem();
             EXPECT_NE(0, item);
             t.createLord(device, device);
             t.edit(device, [&](VxData& state) { kwSet(*kwMadeChild(state, "cards", VX_DICT), std::to_string(item).c_str(), 1); });
             answer = t.as(device, "useItem", ",\"itemTypeID\":" + std::to_string(item));
             return generalAt(answer, {"generalCamp", "generals"});
         }},
        {"the shop's general",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.createLord(device, device);
             t.edit(device, [](VxData& state) { kwSet(state, "gold", 1000); });
             answer = t.as(device, "buyMerchandise", ",\"merchandiseID\":4");
             return generalAt(answer, {"generalCamp", "generals"}, -1);
         }},
        {"a bag the scenario fills",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.seed(device, R"({"bagSpaceLeft":{"generals":48}})");
             answer = t.as(device, "info");
             return generalAt(answer, {"generalCamp", "generals"}, -1);
         }},
        {"a raid target",
         [](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.createLord(device, device);
             answer = t.as(device, "getEnemy");
             const VxData* target = generalAt(answer, {"lootInfo"});
             const VxData* generals = target ? target->objectForKey("generals") : nullptr;
             return generals && generals->count() ? generals->objectAtIndex(0) : nullptr;
         }},
        // 190101 turns into 190105, a kind without skills: the old kind's skills go.
        {"a star upgrade by pill",
         [oldSkills](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.createLord(device, device);
             t.holding(device, {{1, 190101}}, oldSkills, {{521001, 1}});
             answer = t.as(device, "upgradeStarByItem", ",\"generalID\":1,\"isInTutorial\":false");
             return generalAt(answer, {"generalCamp", "generals"});
         }},
        {"a star upgrade by sacrifice",
         [oldSkills](NewGeneralsTest& t, const std::string& device, ServerAnswer& answer) {
             t.createLord(device, device);
             t.holding(device, {{1, 190101}, {2, 190106}}, oldSkills, {});
             answer = t.as(device, "upgradeStarByGeneral", ",\"generalID\":1,\"costGeneralIDs\":[2]");
             return generalAt(answer, {"generalCamp", "generals"});
         }},
    };
    int n = 0;
    for (const Made& c : cases) {
        SCOPED_TRACE(c.how);
        ServerAnswer answer;
        const VxData* general = c.make(*this, "made-" + std::to_string(++n), answer);
        EXPECT_NE(nullptr, general) << answer.body;
        if (!general) continue;
        const int kind = kwIntOf(general, "typeID");
        const std::vector<Skill> expected = kindSkills(kind);
        // Only the upgrades' new kind has no skills.
        if (kind != 190105) {
            EXPECT_FALSE(expected.empty()) << "kind " << kind;
        }
        const VxData* skills = general->objectForKey("skills");
        EXPECT_TRUE(skills && skills->isArray() && skills->count() == expected.size())
            << "kind " << kind << ", " << expected.size() << " skills expected: " << answer.body;
        if (!skills || !skills->isArray() || skills->count() != expected.size()) continue;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const VxData* skill = skills->objectAtIndex(i);
            EXPECT_EQ(expected[i].id, kwIntOf(skill, "typeID")) << i;
            for (const char* ratio : {"attAdd", "defAdd"}) {
                const VxData* value = skill->objectForKey(ratio);
                ASSERT_TRUE(value && value->isNumber()) << expected[i].id << " " << ratio;
                EXPECT_DOUBLE_EQ(ratio[0] == 'a' ? expected[i].attAdd : expected[i].defAdd, value->number)
                    << expected[i].id << " " << ratio;
            }
        }
    }
}

} // namespace
