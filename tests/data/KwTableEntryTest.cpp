// The table reader works on the parsed JSON tree for speed; what it answers must be what the
// game would read through the framework's value model from the same text.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxJson.h"
#include "data/KwStaticInfo.h"
#include "data/KwTableEntry.h"

namespace {

// Both readings of one JSON text.
struct BothReadings {
    explicit BothReadings(const std::string& text)
        : tree(cJSON_Parse(text.c_str())), value(vx_json_load(text.c_str()))
    {
    }
    ~BothReadings()
    {
        cJSON_Delete(tree);
        if (value) value->release();
    }
    cJSON* tree;
    VxData* value;
};

struct MemberCase {
    const char* name;
    const char* entry;  // an object with (or without) the member "v"
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class TableEntryAgainstValueModel : public kwtest::EngineTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(TableEntryAgainstValueModel, MemberReadsAsTheValueModelReadsIt)
{
    BothReadings read(GetParam().entry);
    ASSERT_TRUE(read.tree);
    ASSERT_TRUE(read.value);
    const VxData* v = read.value->objectForKey("v");
    // The value model's readers: the integer field for a number member, the double narrowed
    // to float for a float member, the characters of a text member; nothing there reads 0.
    unsigned number = v ? v->asUInt() : 0u;
    float real = v ? static_cast<float>(v->number) : 0.0f;
    std::string text = v && v->isString() ? v->text : "";
    EXPECT_EQ(number, KwTableEntry::number(*read.tree, "v"));
    EXPECT_EQ(real, KwTableEntry::real(*read.tree, "v"));
    EXPECT_EQ(text, KwTableEntry::text(*read.tree, "v"));
    // The same while the loader reads the entry through its index.
    KwTableEntry::Reading reading(*read.tree);
    EXPECT_EQ(number, KwTableEntry::number(*read.tree, "v"));
    EXPECT_EQ(real, KwTableEntry::real(*read.tree, "v"));
    EXPECT_EQ(text, KwTableEntry::text(*read.tree, "v"));
}

const MemberCase kMemberCases[] = {
    {"AboveTwoToThe31", R"({"v": 2147483648})"},
    {"TwoToThe32", R"({"v": 4294967296})"},
    {"AboveTwoToThe32", R"({"v": 4294967301.75})"},
    {"TenBillion", R"({"v": 1e10})"},
    {"MinusOne", R"({"v": -1})"},
    {"NegativeFraction", R"({"v": -2.5})"},
    {"Fraction", R"({"v": 7.9})"},
    {"SmallFraction", R"({"v": 0.015})"},
    {"HugeNumber", R"({"v": 1e300})"},
    {"HugeNegativeNumber", R"({"v": -1e300})"},
    {"BeyondTheDoubleRange", R"({"v": 1e400})"},
    {"True", R"({"v": true})"},
    {"False", R"({"v": false})"},
    {"NumberWrittenAsText", R"({"v": "12"})"},
    {"Text", R"({"v": "甲"})"},
    {"Null", R"({"v": null})"},
    {"Array", R"({"v": [1]})"},
    {"Object", R"({"v": {"a": 1}})"},
    {"Missing", R"({"w": 3})"},
    {"RepeatedNameTakesTheLastValue", R"({"v": 1, "w": 0, "v": 4294967297})"},
    {"RepeatedNameOfAnotherKind", R"({"v": "a", "v": true})"},
    {"FileWithAByteOrderMark", "\xEF\xBB\xBF{\"v\": 3}"},
};

INSTANTIATE_TEST_SUITE_P(Values, TableEntryAgainstValueModel, ::testing::ValuesIn(kMemberCases),
                         [](const ::testing::TestParamInfo<MemberCase>& info) { return info.param.name; });

class TableEntryMembers : public kwtest::EngineTest {};

TEST_F(TableEntryMembers, TypeIdObjectMembersComeInTheValueModelsKeyOrder)
{
    BothReadings read(R"({"3": 1, "1": 2, "3": 4, "2": 5, "1": 6})");
    std::vector<std::string> keys;
    std::vector<unsigned> amounts;
    KwTableEntry::forEachMember(read.tree, [&](const std::string& key, const cJSON& value) {
        keys.push_back(key);
        amounts.push_back(KwTableEntry::numberOf(&value));
    });
    EXPECT_EQ(read.value->allKeys(), keys);
    std::vector<unsigned> expected;
    for (const std::string& key : keys) expected.push_back(read.value->objectForKey(key)->asUInt());
    EXPECT_EQ(expected, amounts);
    EXPECT_EQ(read.value->count(), KwTableEntry::count(read.tree));
}

// Long objects (a broken or hostile table) must read the same, and in linear time: comparing
// every member's name with all later ones took minutes for a few tens of thousands.
TEST_F(TableEntryMembers, LongObjectsWithRepeatedNamesReadAsTheValueModelReadsThem)
{
    for (unsigned members : {40u, 60000u}) {
        SCOPED_TRACE(members);
        // Keys 0 .. members/2 - 1, each written twice: once in the first half, again later.
        std::string text = "{";
        for (unsigned i = 0; i < members; ++i) {
            unsigned key = i < members / 2 ? i : (i * 7) % (members / 2);
            text += (i ? "," : "") + std::string("\"") + std::to_string(key) + "\": " + std::to_string(i);
        }
        text += "}";
        BothReadings read(text);
        ASSERT_TRUE(read.tree);
        std::vector<std::string> keys;
        std::vector<unsigned> amounts;
        KwTableEntry::forEachMember(read.tree, [&](const std::string& key, const cJSON& value) {
            keys.push_back(key);
            amounts.push_back(KwTableEntry::numberOf(&value));
        });
        ASSERT_EQ(read.value->allKeys(), keys);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_EQ(read.value->objectForKey(keys[i])->asUInt(), amounts[i]) << keys[i];
        }
        EXPECT_EQ(read.value->count(), KwTableEntry::count(read.tree));
        unsigned typeID = 0, amount = 0;
        ASSERT_TRUE(KwTableEntry::firstMember(read.tree, typeID, amount));
        EXPECT_EQ(read.value->allKeys().front(), std::to_string(typeID));
        EXPECT_EQ(read.value->objectForKey(read.value->allKeys().front())->asUInt(), amount);
    }
}

TEST_F(TableEntryMembers, TheIndexOfAnEntryFindsWhatAWalkOverItFinds)
{
    // Entries of a few to many members, names repeated (the last counts) and alike in their
    // first bytes, looked up with names that are there and names that are not; and an entry
    // other than the indexed one (a nested object) still read by walking it.
    for (unsigned members : {3u, 15u, 16u, 17u, 200u}) {
        SCOPED_TRACE(members);
        std::string text = "{";
        for (unsigned i = 0; i < members; ++i) {
            unsigned key = i % 3 == 2 ? i / 2 : i;
            text += (i ? "," : "") + std::string("\"k") + std::to_string(key) + "\": " + std::to_string(i);
        }
        text += ", \"nested\": {\"k0\": 77, \"k1\": 78}}";
        BothReadings read(text);
        ASSERT_TRUE(read.tree);
        std::vector<std::string> names = {"", "k", "nested", "missing", "k" + std::to_string(members)};
        for (unsigned i = 0; i < members; ++i) names.push_back("k" + std::to_string(i));
        std::vector<const cJSON*> walked;
        for (const std::string& name : names) walked.push_back(KwTableEntry::member(*read.tree, name.c_str()));
        const cJSON* nested = KwTableEntry::member(*read.tree, "nested");
        ASSERT_TRUE(nested);
        KwTableEntry::Reading reading(*read.tree);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(walked[i], KwTableEntry::member(*read.tree, names[i].c_str())) << names[i];
        }
        EXPECT_EQ(78u, KwTableEntry::number(*nested, "k1"));
        EXPECT_EQ(0u, KwTableEntry::number(*nested, "k2"));
    }
}

TEST_F(TableEntryMembers, AMutedLogGetsNoLinesAndTheTablesLoadAlike)
{
    // The random skill table is written to the log as one long line; with the log muted
    // nothing is written (nor built), and the store holds the same records.
    std::vector<unsigned> skills, mutedSkills;
    {
        kwtest::LogCapture log;
        KwStaticInfo store;
        store.init();
        EXPECT_EQ(1u, log.count("generalRandomSkillsMetaData::"));
        skills = store.randomSkillIDs();
    }
    {
        kwtest::LogCapture log;
        engine::setLogMuted(true);
        KwStaticInfo store;
        store.init();
        engine::log("a line of %s", "nobody's");
        engine::setLogMuted(false);
        EXPECT_TRUE(log.lines().empty());
        mutedSkills = store.randomSkillIDs();
    }
    EXPECT_FALSE(skills.empty());
    EXPECT_EQ(skills, mutedSkills);
}

} // namespace
