// The JSON reader fed the same texts as cJSON's parser (whose tree, mapped through fromJSON,
// is the other road into the value model): where cJSON reads a value the reader reads the same
// value, where cJSON refuses the text the reader refuses it. One deliberate exception: a \u
// escape without four hex digits, which cJSON reads as a zero character (cutting the text
// there), is refused by the reader. The texts are a table of the forms that matter (numbers
// of every shape, escapes, names holding a zero, nesting, text after the value) and texts
// generated from it by random edits. The same texts also go the third road, the read-only
// tree of the table loads (VxJsonTree), which must give cJSON's own tree item by item.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "VxJson.h"
#include "VxJsonTree.h"

namespace {

class VxJsonDifferentialTest : public kwtest::EngineTest {};

// Where two values differ, as a path and a reason; empty when they are the same.
std::string difference(const VxData* a, const VxData* b, const std::string& path = "$")
{
    if (!a || !b) return a == b ? "" : path + ": one is missing";
    if (a->kind != b->kind) return path + ": kind " + std::to_string(a->kind) + " against " + std::to_string(b->kind);
    switch (a->kind) {
    case VX_BOOL:
        return a->integer == b->integer ? "" : path + ": boolean";
    case VX_NUMBER:
        if (a->integer != b->integer) return path + ": integer form";
        if (std::memcmp(&a->number, &b->number, sizeof a->number) != 0) {
            char both[80];
            std::snprintf(both, sizeof both, ": %.17g against %.17g", a->number, b->number);
            return path + both;
        }
        return "";
    case VX_STRING:
        return std::strcmp(a->text, b->text) == 0 ? "" : path + ": text \"" + a->text + "\" against \"" + b->text + "\"";
    case VX_ARRAY: {
        if (a->count() != b->count()) return path + ": array length";
        for (std::size_t i = 0; i < a->count(); ++i) {
            std::string d = difference(a->objectAtIndex(i), b->objectAtIndex(i), path + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return "";
    }
    case VX_DICT: {
        std::vector<std::string> keys = a->allKeys();
        if (keys != b->allKeys()) return path + ": keys or their order";
        for (const std::string& key : keys) {
            std::string d = difference(a->objectForKey(key), b->objectForKey(key), path + "." + key);
            if (!d.empty()) return d;
        }
        return "";
    }
    default:
        return "";
    }
}

bool sameText(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

// Where the table tree's items differ from cJSON's, as a path and a reason; empty when the
// trees are the same: types, both number forms, texts, names, children in order, and the
// child list's links as cJSON makes them (each prev the one before, the first's the last).
std::string treeDifference(const cJSON* a, const cJSON* b, const std::string& path = "$")
{
    if (!a || !b) return a == b ? "" : path + ": one is missing";
    if (a->type != b->type) return path + ": type " + std::to_string(a->type) + " against " + std::to_string(b->type);
    if (a->valueint != b->valueint) return path + ": valueint";
    if (std::memcmp(&a->valuedouble, &b->valuedouble, sizeof a->valuedouble) != 0) return path + ": valuedouble";
    if (!sameText(a->valuestring, b->valuestring)) return path + ": text";
    if (!sameText(a->string, b->string)) return path + ": name";
    const cJSON* x = a->child;
    const cJSON* y = b->child;
    const cJSON* last = nullptr;
    for (int i = 0; x || y; ++i, last = x, x = x ? x->next : nullptr, y = y ? y->next : nullptr) {
        std::string at = path + "/" + std::to_string(i);
        if (!x || !y) return at + ": one list is longer";
        if (last && x->prev != last) return at + ": prev";
        std::string inner = treeDifference(x, y, at);
        if (!inner.empty()) return inner;
    }
    if (a->child && a->child->prev != last) return path + ": the first child's prev is not the last";
    return "";
}

// The roads on one text (up to a zero byte: the text may hold one of its own).
struct Roads {
    VxData* ours = nullptr;
    VxData* theirs = nullptr;
    bool treeRead = false;
    std::string treeAgainstCJson; // empty when the table tree and cJSON agree
    explicit Roads(const std::string& text)
    {
        ours = vx_json_load(text.c_str());
        VxJsonTree tree;
        treeRead = tree.parse(text.c_str(), std::strlen(text.c_str()));
        cJSON* parsed = cJSON_Parse(text.c_str());
        if (treeRead && parsed) {
            treeAgainstCJson = treeDifference(tree.root(), parsed);
        } else if (treeRead != (parsed != nullptr)) {
            treeAgainstCJson = treeRead ? "the tree reads what cJSON refuses" : "the tree refuses what cJSON reads";
        }
        if (parsed) {
            theirs = VxData::fromJSON(parsed);
            cJSON_Delete(parsed);
        }
    }
    ~Roads()
    {
        if (ours) ours->release();
        if (theirs) theirs->release();
    }
};

// A \u escape not followed by four hex digits, somewhere in the text.
bool hasBadUnicodeEscape(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '\\') continue;
        if (text[i + 1] != 'u') {
            ++i; // an escaped character: "\\u" is a backslash and a letter
            continue;
        }
        for (std::size_t k = i + 2; k < i + 6; ++k) {
            if (k >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[k]))) return true;
        }
    }
    return false;
}

std::string digits(int count, char digit = '7') { return std::string(static_cast<std::size_t>(count), digit); }

// The forms that matter, each read by both roads.
std::vector<std::string> table()
{
    std::vector<std::string> texts = {
        // numbers as cJSON's scan and strtod take them
        "0", "-0", "01", "-01", "007", "[01]", "[-01]", "1.", "[1.]", "1.e5", "[1.e5]", "-.5", "[-.5]", ".5", "[.5]",
        "+1", "[+1]", "1e", "[1e]", "1e+", "[1e+]", "1E5", "1e-5", "2.5E+2", "1e400", "-1e400", "1e-400", "[1e400]",
        "5e-324", "0x10", "[0x10]", "-", "[-]", "--1", "1-2", "[1-2]", "1+2", "[1+2]", "1.5.3", "[1.5.3]",
        "1e5e5", "[1e5e5]", "2147483648", "-2147483649", "4294967296", "9007199254740993", "123456789012345678",
        "3.141592653589793", "0.1", "-2.9", "2.9", "1.7976931348623157e308", "[1.7976931348623157e309]",
        digits(62), digits(63), digits(64), digits(70), "[" + digits(63) + "]", "[" + digits(64) + "]",
        "[" + digits(70) + "]", "0." + digits(61), "[0." + digits(61) + "]", "[0." + digits(62) + "]",
        "-" + digits(62), "[-" + digits(62) + "]", "[-" + digits(63) + "]", "[1" + digits(70, '0') + "]",
        "Infinity", "-Infinity", "NaN", "[-Infinity]",
        // literals
        "true", "false", "null", "tru", "nul", "fals", "[true,false,null]", "[truex]", "nullx", "truex",
        // strings and escapes
        "\"\"", "\"a\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\u0041\\u00e9\\u4e2d\"", "\"\\ud83d\\ude00\"",
        "\"\\ud83d\"", "\"\\ud83dx\"", "\"\\ud83d\\u0041\"", "\"\\ude00\"", "\"\\q\"", "\"\\u12\"", "\"\\u\"",
        "\"open", "\"a\\\"", "\"tab\tand\x01raw\"", "\"a\\u0000b\"", "[\"a\\u0000b\", 1]", "\"\\uDBFF\\uDFFF\"",
        "\"\\\\u0041\"", "\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"",
        // names, a zero byte in one, duplicates
        "{\"\\u0000a\":0,\"\":0}", "{\"a\\u0000b\":1,\"a\":2}", "{\"a\":1,\"b\":2,\"a\":3}", "{\"\":1}",
        "{\"k\\n\\u00e9\":{\"k\\n\\u00e9\":[1]}}", "{\"a\":{\"b\\u0041\":1},\"c\\u0042\":2}",
        "{a:1}", "{\"a\" 1}", "{\"a\":}", "{\"a\":1,}", "{,}", "{\"a\":1 \"b\":2}", "{1:2}",
        // containers, space, text after the value
        "[]", "{}", "[[]]", "[1,]", "[,1]", "[1 2]", "[", "]", "{", "}", " [ 1 , 2 ] ", "\x01[1]\x02", "\t\r\n{}\n",
        "1 x", "{} x", "[] ]", "\"a\"b", "[1]]", "{}}", "\xEF\xBB\xBF{\"bom\":1}", "\xEF\xBB\xBF", " \xEF\xBB\xBF[]",
        "", " ", "\x7f",
    };
    std::string deep(1000, '[');
    texts.push_back(deep + std::string(1000, ']'));
    texts.push_back("[" + deep + std::string(1001, ']'));
    texts.push_back(std::string(500, '{'));
    std::string objects;
    for (int i = 0; i < 999; ++i) objects += "{\"k\":";
    objects += "1" + std::string(999, '}');
    texts.push_back(objects);
    texts.push_back("{\"k\":" + objects + "}");
    return texts;
}

TEST_F(VxJsonDifferentialTest, EveryFormOfTheTableReadsAsCJsonReadsIt)
{
    for (const std::string& text : table()) {
        SCOPED_TRACE(text.substr(0, 80));
        Roads roads(text);
        EXPECT_EQ(roads.theirs != nullptr, roads.ours != nullptr)
            << (roads.theirs ? "cJSON reads it, the reader refuses it" : "cJSON refuses it, the reader reads it");
        EXPECT_EQ("", difference(roads.ours, roads.theirs));
        EXPECT_EQ("", roads.treeAgainstCJson);
    }
}

TEST_F(VxJsonDifferentialTest, SettledFormsReadTheValuesCJsonGivesThem)
{
    // The few where a strict JSON reader and cJSON part: cJSON's reading holds.
    struct Case {
        const char* text;
        double number; // of the value, or of the array's first element
    };
    const Case cases[] = {{"01", 1}, {"[01]", 1}, {"[-01]", -1}, {"1.", 1}, {"[1.]", 1}, {"[-.5]", -0.5}, {"1e", 1}};
    for (const Case& c : cases) {
        VxData* value = vx_json_load(c.text);
        ASSERT_NE(nullptr, value) << c.text;
        const VxData* number = value->isArray() ? value->objectAtIndex(0) : value;
        EXPECT_EQ(c.number, number->number) << c.text;
        value->release();
    }
    // A name holding a zero byte is cut there, so these two are one member, and a dump and a
    // reload keep it so.
    VxData* value = vx_json_load("{\"\\u0000a\":0,\"\":1}");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(std::vector<std::string>{""}, value->allKeys());
    EXPECT_EQ(1, value->objectForKey("")->integer);
    VxData* again = vx_json_load(vx_json_dump(value));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ("", difference(value, again));
    again->release();
    value->release();
}

TEST_F(VxJsonDifferentialTest, ABadUnicodeEscapeIsRefusedWhereCJsonReadsAZeroCharacter)
{
    // cJSON reads each of these, its string cut at the zero the escape became; the reader
    // refuses the text rather than keep a value cut short.
    const char* texts[] = {"\"a\\uzzzzb\"", "[\"\\u12G4\", 1]", "{\"k\\u00zz\":1}", "{\"k\":\"\\u-123\"}", "\"\\u 123\""};
    for (const char* text : texts) {
        Roads roads(text);
        ASSERT_TRUE(hasBadUnicodeEscape(text)) << text;
        EXPECT_NE(nullptr, roads.theirs) << "cJSON reads " << text;
        EXPECT_EQ(nullptr, roads.ours) << text;
        EXPECT_FALSE(roads.treeRead) << text;
    }
}

TEST_F(VxJsonDifferentialTest, TheTableTreeReadsDocumentAfterDocumentFromTheBlocksItKeeps)
{
    // One tree serves every file of a load: a large document (many blocks), a fault, a small
    // one and the large one again must each read as cJSON reads it.
    std::string large = "{\"list\":[";
    for (int i = 0; i < 6000; ++i) {
        if (i) large += ",";
        large += "{\"id\":" + std::to_string(3000000000u + static_cast<unsigned>(i)) + ",\"ratio\":" +
                 std::to_string(i) + ".25,\"name\":\"\\u4e2d" + std::to_string(i) + "\",\"id\":" + std::to_string(i) +
                 ",\"flags\":[true,false,null]}";
    }
    large += "]}";
    const std::string texts[] = {large, "{\"a\":[1,2", "[1,{\"b\":\"x\"}]", large, "[]"};
    VxJsonTree tree;
    for (const std::string& text : texts) {
        cJSON* parsed = cJSON_ParseWithLength(text.data(), text.size());
        bool read = tree.parse(text.data(), text.size());
        EXPECT_EQ(parsed != nullptr, read) << text.substr(0, 40);
        EXPECT_EQ(read, tree.root() != nullptr);
        EXPECT_EQ("", treeDifference(tree.root(), parsed)) << text.substr(0, 40);
        cJSON_Delete(parsed);
    }
}

// Random edits of a text: characters put in, taken out or replaced by ones that matter to a
// JSON reader.
class Mutator {
public:
    explicit Mutator(unsigned seed) : _random(seed) {}

    std::string edit(std::string text)
    {
        static const char alphabet[] = "0123456789+-.eE\"\\u{}[],: \tnultrfasx\x01\xC3\xA9";
        unsigned edits = 1 + _random() % 3;
        for (unsigned i = 0; i < edits; ++i) {
            std::size_t at = text.empty() ? 0 : _random() % (text.size() + 1);
            char c = alphabet[_random() % (sizeof alphabet - 1)];
            switch (_random() % 3) {
            case 0: text.insert(at, 1, c); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            default: if (at < text.size()) text[at] = c; break;
            }
        }
        return text;
    }

private:
    std::mt19937 _random;
};

TEST_F(VxJsonDifferentialTest, GeneratedTextsReadAsCJsonReadsThemButForBadUnicodeEscapes)
{
    std::vector<std::string> seeds = table();
    seeds.insert(seeds.end(), {
        "{\"id\":3000000001,\"nickname\":\"\\u4e3b\\u516c\",\"level\":42,\"ratio\":{\"1\":0.25,\"2\":1.5e2},"
        "\"armed\":true,\"guild\":null,\"mails\":[{\"text\":\"a\\nb\\\"c\\\"\",\"read\":false}]}",
        "[1, -2.5, 3e10, \"x\\ty\", [null, {\"\":[]}], {\"a\\u0042\":-0}]",
    });
    Mutator mutator(20261230);
    int compared = 0, refusedBadEscapes = 0;
    for (int round = 0; round < 200; ++round) {
        for (const std::string& seed : seeds) {
            if (seed.size() > 200) continue; // the deep ones: their edits say nothing new
            std::string text = mutator.edit(seed);
            Roads roads(text);
            ++compared;
            if (!roads.ours && roads.theirs && hasBadUnicodeEscape(text)) {
                ++refusedBadEscapes;
                ASSERT_FALSE(roads.treeRead) << text;
                continue;
            }
            ASSERT_EQ(roads.theirs != nullptr, roads.ours != nullptr)
                << text << (roads.theirs ? ": cJSON reads it, the reader refuses it" : ": cJSON refuses it, the reader reads it");
            ASSERT_EQ("", difference(roads.ours, roads.theirs)) << text;
            ASSERT_EQ("", roads.treeAgainstCJson) << text;
        }
    }
    EXPECT_GT(compared, 20000);
    EXPECT_GT(refusedBadEscapes, 0) << "the generated texts should reach the one deliberate difference";
}

} // namespace
