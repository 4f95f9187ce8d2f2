/*
 * Exercises the VxData value type and its JSON helpers through construction, lookup, assignment,
 * printing and parsing. Text goes in through vx_json_load or a file, becomes a tree of
 * reference-counted values, and comes back out through vx_json_dump, toString or a cJSON tree.
 * Values made with new or returned by a loader carry one reference, which the test gives back with
 * release, while children stay with their container. The last test covers the helpers that delete
 * the records held in vectors and maps.
 */
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxData.h"
#include "VxJson.h"

namespace {

class VxDataTest : public kwtest::EngineTest {};

// Loads text that must parse; the test owns the result.
VxData* load(const char* text)
{
    VxData* value = vx_json_load(text);
    // A non-fatal check is used because an ASSERT cannot leave a function that returns a value. A
    // failed load is therefore still returned as null, and a caller that goes on to dereference it
    // needs its own ASSERT first.
    EXPECT_NE(nullptr, value) << text;
    return value;
}

TEST_F(VxDataTest, ConstructorsSetKindAndBothNumberForms)
{
    VxData null;
    VxData seven(7);
    VxData yes(true);
    VxData no(false);
    // 4000000000 is above the largest int, 2147483647, so it is checked through asUInt and the
    // double rather than through the integer field.
    VxData big(4000000000u);
    VxData word("gold");
    VxData owned(std::string("silver"));
    EXPECT_EQ(VX_NULL, null.kind);
    EXPECT_EQ(nullptr, null.text);
    EXPECT_EQ(VX_NUMBER, seven.kind);
    EXPECT_EQ(7, seven.integer);
    EXPECT_EQ(7.0, seven.number);
    EXPECT_EQ(VX_BOOL, yes.kind);
    EXPECT_EQ(1, yes.integer);
    EXPECT_EQ(0, no.integer);
    EXPECT_EQ(4000000000u, big.asUInt());
    EXPECT_EQ(4000000000.0, big.number);
    EXPECT_EQ(VX_STRING, word.kind);
    EXPECT_STREQ("gold", word.text);
    EXPECT_STREQ("silver", owned.asString());
    VxDict dict;
    VxArray array;
    EXPECT_EQ(VX_DICT, dict.kind);
    EXPECT_NE(nullptr, dict.dictionary);
    EXPECT_EQ(nullptr, dict.array);
    EXPECT_EQ(VX_ARRAY, array.kind);
    EXPECT_NE(nullptr, array.array);
    EXPECT_EQ(VX_NULL, VxNull().kind);
    // Other integer types make numbers too.
    VxData count(std::size_t(12));
    // The value is 2^32 + 5. The double keeps all of it, 4294967301, while the integer keeps just
    // the low 32 bits, which are 5.
    VxData wide(4294967296LL + 5);
    EXPECT_EQ(VX_NUMBER, count.kind);
    EXPECT_EQ(12, count.integer);
    EXPECT_EQ(4294967301.0, wide.number);
    EXPECT_EQ(5, wide.integer);
}

TEST_F(VxDataTest, NonConstLookupAddsANullChildThatAssignmentFills)
{
    VxDict* params = new VxDict();
    (*params)["method"] = VxData("info");
    (*params)["id"] = VxData(1);
    (*params)["jsonrpc"] = VxData("2.0");
    (*params)["params"] = VxDict();
    (*params)["params"]["device_hash"] = VxData("abc");
    (*params)["missing"];
    // Keys print in the order they were first looked up. The bare lookup of "missing" above was
    // enough to create an entry, so it prints last as null.
    EXPECT_EQ("{\n\t\"method\":\t\"info\",\n\t\"id\":\t1,\n\t\"jsonrpc\":\t\"2.0\",\n"
              "\t\"params\":\t{\n\t\t\"device_hash\":\t\"abc\"\n\t},\n\t\"missing\":\tnull\n}",
              std::string(vx_json_dump(params)));
    // The looked-up child is the one the dictionary holds, with the dictionary's reference only.
    VxData& id = (*params)["id"];
    // A count of 1 means the lookup added no reference, so the caller must not release what it
    // gets from operator[].
    EXPECT_EQ(1u, id.retainCount());
    EXPECT_EQ(&id, params->objectForKey("id"));
    params->release();
}

TEST_F(VxDataTest, ConstLookupReturnsNullAndInsertsNothing)
{
    VxDict* dict = new VxDict();
    (*dict)["a"] = VxData(1);
    // The const reference selects the other overload of operator[], which returns a pointer
    // instead of a reference and so can report an absent key as nullptr.
    const VxData& view = *dict;
    EXPECT_EQ(nullptr, view["b"]);
    ASSERT_NE(nullptr, view["a"]);
    EXPECT_EQ(1, view["a"]->integer);
    EXPECT_EQ(1u, dict->count());
    VxData number(3);
    // A number has no entries at all, and the const lookup answers nullptr for it just as it does
    // for an absent key.
    const VxData& numberView = number;
    EXPECT_EQ(nullptr, numberView["a"]);
    dict->release();
}

TEST_F(VxDataTest, NonConstLookupOnANonDictionaryGivesADetachedNullAndLogs)
{
    // The capture has to exist before the lookup below, since that lookup is what writes the
    // message.
    kwtest::LogCapture log;
    VxArray* array = new VxArray();
    VxData& child = (*array)["key"];
    EXPECT_EQ(VX_NULL, child.kind);
    child = VxData(5); // lands in the detached value only
    EXPECT_EQ(0u, array->count());
    EXPECT_TRUE(log.contains("not a dictionary"));
    VxData text("x");
    // The lookup on a string also yields a null value, and it must leave the string's own text
    // untouched.
    EXPECT_EQ(VX_NULL, text["key"].kind);
    EXPECT_STREQ("x", text.text);
    array->release();
}

TEST_F(VxDataTest, DuplicateKeyReplacesTheEarlierEntryAndMovesToTheEnd)
{
    VxData* value = load("{\"a\":1,\"b\":2,\"a\":3}");
    // The second "a" removes the first entry and is appended after "b", so the order becomes b, a
    // and not a, b.
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), value->allKeys());
    EXPECT_EQ(3, value->objectForKey("a")->integer);
    EXPECT_EQ("{\n\t\"b\":\t2,\n\t\"a\":\t3\n}", std::string(vx_json_dump(value)));
    value->release();
}

TEST_F(VxDataTest, NumbersKeepTheDoubleAndATruncatedInteger)
{
    // The integer is the double truncated towards zero and then reduced to its low 32 bits.
    // 2147483648 is 2^31, whose bit pattern reads as INT32_MIN, and 4294967297.7 truncates to 2^32
    // + 1, which leaves 1. The logText column is what toString gives: it follows the integer, so
    // 2.9 prints as 2.
    struct Case {
        const char* text;
        double number;
        int integer;
        const char* logText;
    } cases[] = {
        {"2.9", 2.9, 2, "2"},
        {"-2.9", -2.9, -2, "-2"},
        {"0", 0, 0, "0"},
        {"2147483647", 2147483647.0, 2147483647, "2147483647"},
        {"2147483648", 2147483648.0, INT32_MIN, "-2147483648"},
        {"4294967295", 4294967295.0, -1, "-1"},
        {"4294967296", 4294967296.0, 0, "0"},
        {"4294967297.7", 4294967297.7, 1, "1"},
        {"-2147483649", -2147483649.0, 2147483647, "2147483647"},
        {"1e300", 1e300, -1, "-1"},   // clamped to 2^63 - 1, whose low 32 bits are all ones
        {"-1e300", -1e300, 0, "0"},   // clamped to -2^63, whose low 32 bits are zero
    };
    for (const Case& c : cases) {
        VxData* value = load(c.text);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(VX_NUMBER, value->kind) << c.text;
        EXPECT_EQ(c.number, value->number) << c.text;
        EXPECT_EQ(c.integer, value->integer) << c.text;
        EXPECT_EQ(c.logText, value->toString()) << c.text;
        value->release();
    }
    // NaN has no integer value and is mapped to 0. The infinities end like the huge finite values
    // above: the negative one gives 0 and the positive one gives -1.
    EXPECT_EQ(0, VxData::integerFromDouble(std::nan("")));
    EXPECT_EQ(0, VxData::integerFromDouble(-INFINITY));
    EXPECT_EQ(-1, VxData::integerFromDouble(INFINITY));
}

TEST_F(VxDataTest, EveryUnsigned32BitValueSurvivesARoundTrip)
{
    // The values sit on both sides of 2^31 and at the top of the 32-bit range, where a signed
    // integer can no longer hold the number and a round trip through it alone would change the
    // sign.
    const unsigned int values[] = {0u, 1u, 2147483647u, 2147483648u, 3000000000u, 4294967294u, 4294967295u};
    for (unsigned int n : values) {
        VxData source(n);
        // The tests never free the text that vx_json_dump returns, and each one parses, compares
        // or copies it before dumping again.
        VxData* back = load(vx_json_dump(&source));
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(n, back->asUInt());
        EXPECT_EQ(std::to_string(n), std::string(vx_json_dump(back)));
        back->release();
    }
}

TEST_F(VxDataTest, IntegralNumbersPrintWithoutAFraction)
{
    VxData seven(7);
    // The number is also held as the double 7.0, yet it must print without a decimal point so that
    // ids and counts stay integers in the JSON.
    EXPECT_STREQ("7", vx_json_dump(&seven));
    VxData fraction(2.5);
    EXPECT_STREQ("2.5", vx_json_dump(&fraction));
}

TEST_F(VxDataTest, MixedArrayReadsEachKindAndPrintsItsTextForm)
{
    VxData* value = load("[1,\"a\",null,true]");
    // The cast checks the concrete class and not just the kind field, because code may reach the
    // array through either.
    ASSERT_NE(nullptr, dynamic_cast<VxArray*>(value));
    ASSERT_EQ(4u, value->count());
    EXPECT_EQ(VX_NUMBER, value->objectAtIndex(0)->kind);
    EXPECT_EQ(VX_STRING, value->objectAtIndex(1)->kind);
    EXPECT_NE(nullptr, dynamic_cast<VxNull*>(value->objectAtIndex(2)));
    EXPECT_EQ(VX_BOOL, value->objectAtIndex(3)->kind);
    EXPECT_EQ(1, value->objectAtIndex(3)->integer);
    // Index 4 is one past the last element. Reading out of range gives nullptr and not a null
    // value.
    EXPECT_EQ(nullptr, value->objectAtIndex(4));
    // The text form is not JSON: strings lose their quotes, and both null and true become empty,
    // which leaves the two trailing commas. The dump below keeps the quotes and the words.
    EXPECT_EQ("[1,a,,]", value->toString());
    EXPECT_STREQ("[1, \"a\", null, true]", vx_json_dump(value));
    value->release();
}

TEST_F(VxDataTest, TextFormsOfEachKind)
{
    VxDict dict;
    VxArray array;
    // The object goes straight into the underlying array, so nothing checks that it is a VxData.
    // The text form has to cope with such an element and prints NULL for it.
    array.array->addObject(engine::String::create("not a value"));
    EXPECT_EQ("this is dict", dict.toString());
    EXPECT_EQ("[NULL]", array.toString());
    EXPECT_EQ("", VxData(true).toString());
    EXPECT_EQ("", VxData().toString());
    EXPECT_EQ("gold", VxData("gold").toString());
}

TEST_F(VxDataTest, EmptyObjectReadsAsAnEmptyDictionary)
{
    VxData* value = load("{}");
    ASSERT_NE(nullptr, dynamic_cast<VxDict*>(value));
    EXPECT_EQ(0u, value->count());
    // An empty object still gets a line break between its braces, so comparing a dump with "{}"
    // would fail.
    EXPECT_STREQ("{\n}", vx_json_dump(value));
    value->release();
}

TEST_F(VxDataTest, LoadRejectsWhatIsNotJsonAndIgnoresTrailingText)
{
    // A null pointer is accepted as input and reported like any other unreadable text, by a null
    // result.
    EXPECT_EQ(nullptr, vx_json_load(nullptr));
    EXPECT_EQ(nullptr, vx_json_load(""));
    EXPECT_EQ(nullptr, vx_json_load("{"));
    EXPECT_EQ(nullptr, vx_json_load("{\"a\":}"));
    EXPECT_EQ(nullptr, vx_json_load("nonsense"));
    // Reading stops after the first complete value, so whatever follows it is ignored even when it
    // would not parse.
    VxData* value = load("{\"a\":1} trailing {text");
    EXPECT_EQ(1, value->objectForKey("a")->integer);
    value->release();
    value = load("[1] ]");
    EXPECT_EQ(1u, value->count());
    value->release();
    // The array has no terminating zero, so the length is the only limit on the read. Passing 3
    // covers "[2]" and leaves the x outside.
    const char bytes[] = {'[', '2', ']', 'x'};
    value = vx_json_load(bytes, 3);
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->objectAtIndex(0)->integer);
    value->release();
}

TEST_F(VxDataTest, AsStringOnANonStringLogsAndGivesNull)
{
    kwtest::LogCapture log;
    VxData number(12);
    EXPECT_EQ(nullptr, number.asString());
    // Both messages are matched by their exact wording, so changing the logged text means changing
    // it here as well.
    EXPECT_TRUE(log.contains("this is VxData.asString():1"));
    EXPECT_TRUE(log.contains("this is VxData.asSring() value=12"));
}

TEST_F(VxDataTest, AssigningAStringGivesAnOwnCopy)
{
    VxData target(5);
    VxData source("gold");
    target = source;
    EXPECT_EQ(VX_STRING, target.kind);
    // The pointers must differ: each value owns its text. Turning the source into "bold" below
    // therefore leaves the target at "gold".
    EXPECT_NE(source.text, target.text);
    source.text[0] = 'b';
    EXPECT_STREQ("gold", target.text);
    // Self-assignment must not free the text before copying it, or the value would read its own
    // released memory.
    target = target;
    EXPECT_STREQ("gold", target.text);
    // Changing kind from string to number has to drop the old text as well, so no stale pointer is
    // left behind.
    target = VxData(3);
    EXPECT_EQ(nullptr, target.text);
    EXPECT_EQ(3, target.integer);
}

TEST_F(VxDataTest, AssigningAContainerSharesTheChildren)
{
    VxData* source = load("{\"list\":[1,2],\"k\":\"v\"}");
    VxData copy;
    copy = (*source)["list"];
    ASSERT_EQ(VX_ARRAY, copy.kind);
    // The copy gets an array object of its own, but the elements inside are the same objects.
    // Adding to one array does not touch the other, while changing an element shows in both.
    EXPECT_NE(source->objectForKey("list")->array, copy.array);
    EXPECT_EQ(source->objectForKey("list")->objectAtIndex(0), copy.objectAtIndex(0));
    *copy.objectAtIndex(0) = VxData(9);
    EXPECT_EQ(9, source->objectForKey("list")->objectAtIndex(0)->integer);

    // Dictionaries follow the same rule as arrays, and the copy also keeps the key order.
    VxData dictCopy;
    dictCopy = *source;
    EXPECT_EQ((std::vector<std::string>{"list", "k"}), dictCopy.allKeys());
    EXPECT_EQ(source->objectForKey("k"), dictCopy.objectForKey("k"));
    source->release();
    // The copy keeps the children alive on its own.
    EXPECT_STREQ("v", dictCopy.objectForKey("k")->text);
}

TEST_F(VxDataTest, AssigningAChildOverItsOwnContainerKeepsTheChild)
{
    // The inner dictionary belongs to the value it is about to replace. The assignment must take
    // hold of the new children before it lets the old ones go, otherwise "x" would be destroyed
    // with "inner" halfway through.
    VxData* value = load("{\"inner\":{\"x\":1}}");
    *value = *value->objectForKey("inner");
    EXPECT_EQ((std::vector<std::string>{"x"}), value->allKeys());
    EXPECT_EQ(1, value->objectForKey("x")->integer);
    value->release();
}

TEST_F(VxDataTest, CJsonMappingCoversEveryKind)
{
    // The number added to "a" is created with new and then released once through the array,
    // because addObject takes a reference of its own and the creator's would otherwise leak.
    VxDict* dict = new VxDict();
    (*dict)["b"] = VxData(false);
    (*dict)["n"] = VxData(1.5);
    (*dict)["s"] = VxData("t");
    (*dict)["a"] = VxArray();
    (*dict)["a"].addObject(new VxData(1));
    (*dict)["a"].objectAtIndex(0)->release();
    (*dict)["d"] = VxDict();
    (*dict)["z"];
    // The caller owns the returned cJSON tree and frees it with cJSON_Delete.
    cJSON* item = dict->toJSON();
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(item, "b")));
    EXPECT_EQ(1.5, cJSON_GetObjectItem(item, "n")->valuedouble);
    EXPECT_STREQ("t", cJSON_GetObjectItem(item, "s")->valuestring);
    EXPECT_EQ(1, cJSON_GetArraySize(cJSON_GetObjectItem(item, "a")));
    EXPECT_TRUE(cJSON_IsObject(cJSON_GetObjectItem(item, "d")));
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(item, "z")));
    VxData* back = VxData::fromJSON(item);
    // The tree is deleted before the rebuilt value is compared, which proves that fromJSON copies
    // strings and does not point into the tree.
    cJSON_Delete(item);
    EXPECT_EQ(dict->allKeys(), back->allKeys());
    // Each dump is copied into a std::string so that the contents are compared and not the
    // addresses.
    EXPECT_EQ(std::string(vx_json_dump(dict)), std::string(vx_json_dump(back)));
    back->release();
    dict->release();
    // A missing item gives a value of kind null, not a null pointer, so the caller has an object
    // to release here too.
    VxData* none = VxData::fromJSON(nullptr);
    EXPECT_EQ(VX_NULL, none->kind);
    none->release();
}

TEST_F(VxDataTest, LoadFromFileFindsTheFileThroughTheSearchPathsOrByItsName)
{
    writable.write("table.json", "{\"id\": 4}");
    engine::FileUtils::shared()->addSearchPath(writable.path(), true);
    VxData* value = vx_json_load_from_file("table.json");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(4, value->objectForKey("id")->integer);
    value->release();
    // With no search paths left, the next load can succeed only because it is given the full path.
    engine::FileUtils::shared()->setSearchPaths({});
    value = vx_json_load_from_file(writable.file("table.json"));
    ASSERT_NE(nullptr, value);
    value->release();
    writable.write("bad.json", "{oops");
    // Text that does not parse and a file that does not exist both give nullptr, so a caller
    // cannot tell them apart from the result.
    EXPECT_EQ(nullptr, vx_json_load_from_file(writable.file("bad.json")));
    EXPECT_EQ(nullptr, vx_json_load_from_file("no-such-file.json"));
}

// Counts its own destruction in an int owned by the test, so that int must outlive every record.
struct Record {
    explicit Record(int* deaths) : deaths(deaths) {}
    ~Record() { ++*deaths; }
    int* deaths;
};

TEST_F(VxDataTest, FreeHelpersDestroyEveryRecordAndSkipNull)
{
    int deaths = 0;
    std::vector<Record*> list = {new Record(&deaths), nullptr, new Record(&deaths)};
    // The overload taking the container deletes the records and empties it, so no dangling pointer
    // stays behind. The null entry is skipped, which makes 2 deaths for 3 elements.
    VxFreeVector(&list);
    EXPECT_EQ(2, deaths);
    EXPECT_TRUE(list.empty());
    list = {new Record(&deaths), new Record(&deaths)};
    // The iterator overload cannot resize the container. The two pointers stay in the list and now
    // dangle, so the list has to be cleared before anything reads them.
    VxFreeVector(list.begin(), list.end());
    EXPECT_EQ(4, deaths);
    EXPECT_EQ(2u, list.size());
    list.clear();
    std::map<unsigned int, Record*> map = {{1, new Record(&deaths)}, {2, nullptr}};
    VxFreeMap(&map);
    EXPECT_EQ(5, deaths);
    EXPECT_TRUE(map.empty());
    map = {{1, new Record(&deaths)}};
    // The map still holds one entry whose pointer is dead. Destroying the map is harmless because
    // raw pointers have no destructor.
    VxFreeMap(map.begin(), map.end());
    EXPECT_EQ(6, deaths);
    EXPECT_EQ(1u, map.size());
}

} // namespace
