// The JSON reader and writer held against two other implementations on a corpus of documents:
// cJSON (the writer must print exactly what cJSON's formatted printer prints, and the reader
// must build what cJSON's parse mapped through fromJSON builds) and Python's json module (the
// values read must be the values Python reads, keys in their final order).
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxJson.h"

namespace {

class VxJsonCorpusTest : public kwtest::EngineTest {};

// A random document: nested objects and arrays, strings with escapes and non-ASCII text,
// numbers of every shape the server sends, flags and nulls.
class DocumentMaker {
public:
    // Numbers of at most 15 significant digits print the same in every printer that follows
    // cJSON's rule; longer ones expose where cJSON's check lets a rounded form through.
    DocumentMaker(unsigned seed, bool longNumbers) : _random(seed), _longNumbers(longNumbers) {}

    std::string document() { return _random() % 4 == 0 ? array(0) : object(0); }

private:
    unsigned pick(unsigned n) { return _random() % n; }

    std::string space() { return pick(3) == 0 ? std::string(" \n\t\r").substr(pick(4), 1 + pick(3)) : ""; }

    std::string value(int depth)
    {
        switch (depth > 4 ? 2 + pick(4) : pick(6)) {
        case 0: return object(depth + 1);
        case 1: return array(depth + 1);
        case 2: return string();
        case 3: return number();
        case 4: return pick(2) ? "true" : "false";
        default: return pick(2) ? "null" : number();
        }
    }

    std::string object(int depth)
    {
        std::string out = "{" + space();
        unsigned n = pick(7);
        for (unsigned i = 0; i < n; ++i) {
            if (i) out += "," + space();
            // Now and then a key comes twice.
            out += (i > 1 && pick(6) == 0 ? "\"k0\"" : string()) + space() + ":" + space() + value(depth);
        }
        return out + space() + "}";
    }

    std::string array(int depth)
    {
        std::string out = "[" + space();
        unsigned n = pick(6);
        for (unsigned i = 0; i < n; ++i) {
            if (i) out += "," + space();
            out += value(depth);
        }
        return out + space() + "]";
    }

    std::string string()
    {
        static const char* pieces[] = {
            "k0", "gold", "主公", "精力恢复满了~", "a b", "\\\"", "\\\\", "\\/", "\\b\\f\\n\\r\\t", "\\u0041",
            "\\u00e9", "\\u4e2d", "\\ud83d\\ude00", "\\u001f", "###", "%d%s", "é", "\xF0\x9F\x98\x80", "",
        };
        std::string out = "\"";
        unsigned n = 1 + pick(3);
        for (unsigned i = 0; i < n; ++i) out += pieces[pick(sizeof pieces / sizeof *pieces)];
        return out + "\"";
    }

    std::string number()
    {
        static const char* fixed[] = {
            "0", "-0", "1", "-1", "7", "2.9", "-2.9", "0.5", "1e3", "1E-3", "2.5e+2", "123456789",
            "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
            "1e20", "-1.5e-7", "3.141592653589793", "0.1", "100000000000000000000",
            "1e-300", "5e-324", "1.5e308",
        };
        static const char* longer[] = {"9007199254740993", "1.7976931348623157e308", "0.30000000000000004",
                                       "123456789012345678", "-4.9406564584124654e-324"};
        if (_longNumbers && pick(4) == 0) return longer[pick(sizeof longer / sizeof *longer)];
        if (pick(2)) return fixed[pick(sizeof fixed / sizeof *fixed)];
        char buffer[64];
        switch (pick(3)) {
        case 0: std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(_random())); break;
        case 1: std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(_random())); break;
        default: std::snprintf(buffer, sizeof buffer, "%.*g", 1 + static_cast<int>(pick(_longNumbers ? 17 : 15)),
                               (static_cast<double>(_random()) - 2e9) / (1 + pick(100000)));
        }
        return buffer;
    }

    std::mt19937 _random;
    bool _longNumbers;
};

std::vector<std::string> corpus(bool longNumbers)
{
    std::vector<std::string> docs = {
        "{}", "[]", "[[]]", "{\"a\":{}}", "\"text\"", "12", "true", "null", "[1,\"a\",null,true]",
        "\xEF\xBB\xBF{\"bom\":1}", "{\"a\":1,\"b\":2,\"a\":3}", "{\"\":\"empty key\"}", " \n [ 1 , 2 ] ",
    };
    DocumentMaker maker(20241230, longNumbers);
    for (int i = 0; i < 300; ++i) docs.push_back(maker.document());
    return docs;
}

std::string printedByCJson(const VxData* value)
{
    cJSON* item = value->toJSON();
    char* printed = cJSON_Print(item);
    std::string out = printed;
    cJSON_free(printed);
    cJSON_Delete(item);
    return out;
}

TEST_F(VxJsonCorpusTest, ReaderAndWriterAgreeWithCJsonByteForByte)
{
    for (const std::string& text : corpus(false)) {
        VxData* ours = vx_json_load(text.c_str());
        ASSERT_NE(nullptr, ours) << text;
        cJSON* parsed = cJSON_Parse(text.c_str());
        ASSERT_NE(nullptr, parsed) << text;
        VxData* theirs = VxData::fromJSON(parsed);
        cJSON_Delete(parsed);
        std::string dumped = vx_json_dump(ours);
        EXPECT_EQ(std::string(vx_json_dump(theirs)), dumped) << text;
        EXPECT_EQ(printedByCJson(ours), dumped) << text;
        // A dumped text reads back to the same value.
        VxData* again = vx_json_load(dumped.c_str());
        ASSERT_NE(nullptr, again) << dumped;
        EXPECT_EQ(dumped, std::string(vx_json_dump(again)));
        again->release();
        theirs->release();
        ours->release();
        engine::AutoreleasePool::shared()->drain();
    }
}

// A cut dump is the whole dump's beginning: the first `limit` bytes, less the bytes of a
// character the limit splits, appended after what the text held before.
TEST_F(VxJsonCorpusTest, ACutDumpIsTheBeginningOfTheWholeDumpEndingAtACharacter)
{
    std::size_t cutsInACharacter = 0;
    for (const std::string& text : corpus(false)) {
        VxData* value = vx_json_load(text.c_str());
        ASSERT_NE(nullptr, value) << text;
        const std::string whole = vx_json_dump(value);
        for (std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(9), whole.size() / 3, whole.size() / 2,
                                  whole.size() - 1, whole.size(), whole.size() + 5}) {
            std::size_t end = std::min(limit, whole.size());
            while (end > 0 && end < whole.size() && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80) --end;
            if (end < std::min(limit, whole.size())) ++cutsInACharacter;
            std::string out = "line:";
            vx_json_dump_append(out, value, limit);
            EXPECT_EQ("line:" + whole.substr(0, end), out) << text << " cut at " << limit;
        }
        value->release();
        engine::AutoreleasePool::shared()->drain();
    }
    // The corpus's non-ASCII texts put some limits inside a character.
    EXPECT_GT(cutsInACharacter, 0u);
}

TEST_F(VxJsonCorpusTest, ALoggedValueIsCutToTheLogLimitAndAMutedLogWritesNothing)
{
    std::string big = "[";
    for (int i = 0; i < 4000; ++i) big += std::string(i ? "," : "") + "\"\u66f9\u64cd\"";
    big += "]";
    VxData* value = vx_json_load(big.c_str());
    ASSERT_NE(nullptr, value);
    std::string whole = vx_json_dump(value);
    ASSERT_GT(whole.size(), VX_JSON_LOG_BYTES);
    kwtest::LogCapture log;
    vx_json_log("answer:%s", value);
    vx_json_log("nothing:%s", nullptr);
    engine::setLogMuted(true);
    vx_json_log("muted:%s", value);
    engine::setLogMuted(false);
    ASSERT_EQ(2u, log.lines().size());
    const std::string line = log.lines()[0];
    ASSERT_LE(line.size(), 7 + VX_JSON_LOG_BYTES);
    EXPECT_GT(line.size(), 7 + VX_JSON_LOG_BYTES - 4);
    EXPECT_EQ("answer:" + whole.substr(0, line.size() - 7), line);
    // It ends on a whole character: what follows in the whole text starts one.
    EXPECT_NE(0x80, static_cast<unsigned char>(whole[line.size() - 7]) & 0xC0);
    EXPECT_EQ("nothing:null", log.lines()[1]);
    value->release();
}

TEST_F(VxJsonCorpusTest, EveryDoubleReadsBackAfterADump)
{
    // Fifteen digits would come back rounded for these, so the dump writes seventeen.
    VxData* value = vx_json_load("[1.7976931348623157e308, -1.7976931348623157e308, 9007199254740994, "
                                 "0.30000000000000004]");
    ASSERT_NE(nullptr, value);
    VxData* again = vx_json_load(vx_json_dump(value));
    ASSERT_NE(nullptr, again);
    for (std::size_t i = 0; i < value->count(); ++i) {
        EXPECT_EQ(value->objectAtIndex(i)->number, again->objectAtIndex(i)->number) << i;
    }
    EXPECT_STREQ("[1.7976931348623157e+308, -1.7976931348623157e+308, 9007199254740994, 0.30000000000000004]",
                 vx_json_dump(value));
    again->release();
    value->release();
}

TEST_F(VxJsonCorpusTest, InvalidTextIsRefusedLikeCJsonRefusesIt)
{
    const char* invalid[] = {
        "",        "   ",        "{",          "[1,",        "[1,]",       "{\"a\":1,}",   "{\"a\" 1}",
        "{a:1}",   "[01x",       "-",          "+1",         ".5",
        "tru",     "nul",        "\"open",     "\"bad\\q\"", "\"\\u12\"",  "\"\\udc00\"",  "\"\\ud800x\"",
        "[\"a\"\"b\"]", "{\"a\":}", "]",        "NaN",        "Infinity",   "{\"a\":1 \"b\":2}",
    };
    for (const char* text : invalid) {
        cJSON* parsed = cJSON_Parse(text);
        EXPECT_EQ(nullptr, parsed) << "cJSON accepts " << text;
        cJSON_Delete(parsed);
        EXPECT_EQ(nullptr, vx_json_load(text)) << text;
    }
    // Numbers that cJSON's number scan leaves unfinished ("1e" reads 1 and leaves the "e"):
    // inside an array that is a fault. ("[1.]" and "[01]" are numbers to cJSON: see the
    // differential test.)
    for (const char* text : {"[1e]", "[1e+]"}) EXPECT_EQ(nullptr, vx_json_load(text)) << text;
}

TEST_F(VxJsonCorpusTest, NestingBeyondAThousandLevelsIsRefused)
{
    std::string deep(1000, '[');
    deep += std::string(1000, ']');
    VxData* value = vx_json_load(deep.c_str());
    EXPECT_NE(nullptr, value);
    if (value) value->release();
    std::string deeper = "[" + deep + "]";
    EXPECT_EQ(nullptr, vx_json_load(deeper.c_str()));
    std::string hostile(200000, '[');
    EXPECT_EQ(nullptr, vx_json_load(hostile.c_str()));
}

TEST_F(VxJsonCorpusTest, ValuesReadAreThoseThatPythonReads)
{
    if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // Each line of the input file is one document as JSON text (escaped by our own writer's
    // rules would prove nothing, so the documents go in as hexadecimal); each line of the output
    // is the document as our reader saw it, dumped by our writer.
    std::string inputs, ours;
    for (const std::string& text : corpus(true)) {
        VxData* value = vx_json_load(text.c_str());
        ASSERT_NE(nullptr, value);
        std::string hex;
        for (unsigned char c : text) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            hex += two;
        }
        std::string dumped = vx_json_dump(value);
        std::string dumpedHex;
        for (unsigned char c : dumped) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            dumpedHex += two;
        }
        inputs += hex + "\n";
        ours += dumpedHex + "\n";
        value->release();
    }
    writable.write("inputs.txt", inputs);
    writable.write("ours.txt", ours);
    writable.write("compare.py", R"PY(
import json, sys

def moving_pairs(pairs):
    # A later duplicate key replaces the earlier entry and moves to the end.
    out = {}
    for key, value in pairs:
        out.pop(key, None)
        out[key] = value
    return out

def canonical(value):
    # Numbers as doubles (ours keeps doubles), keys in their order.
    if isinstance(value, bool) or value is None or isinstance(value, str):
        return value
    if isinstance(value, (int, float)):
        return ('number', float(value))
    if isinstance(value, list):
        return [canonical(v) for v in value]
    return [('key', k, canonical(v)) for k, v in value.items()]

def load(data):
    text = data.decode('utf-8')
    if text.startswith('\ufeff'):
        text = text[1:]
    return json.loads(text, object_pairs_hook=moving_pairs)

bad = 0
with open(sys.argv[1]) as inputs, open(sys.argv[2]) as ours:
    for number, (a, b) in enumerate(zip(inputs, ours)):
        source = bytes.fromhex(a.strip())
        theirs = canonical(load(source))
        mine = canonical(load(bytes.fromhex(b.strip())))
        if theirs != mine:
            bad += 1
            print('document %d differs: %r' % (number, source[:200]))
print('compared')
sys.exit(1 if bad else 0)
)PY");
    std::string command = "python3 " + writable.file("compare.py") + " " + writable.file("inputs.txt") + " " +
                          writable.file("ours.txt") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(0, status) << output;
    EXPECT_NE(std::string::npos, output.find("compared")) << output;
}

} // namespace
