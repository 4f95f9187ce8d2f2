/*
 * Checks the text helpers, largely with tables of inputs and expected results: formatting,
 * replacing, splitting, UTF-8 byte classes, version order and cutting to a size. Sizes and counts
 * are in bytes, yet cuts must fall between whole characters. The width tests add a scripted Java
 * side, which is given its answers before the function under test asks for a width.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedJavaSide.h"
#include "VxText.h"

namespace {

class VxTextTest : public kwtest::EngineTest {};

TEST_F(VxTextTest, FormatFillsArgumentsAndGrowsPastItsFirstBuffer)
{
    EXPECT_EQ("", VxFormat("%s", "") );
    EXPECT_EQ("MetaData/_config.json", VxFormat("%s_config.json", "MetaData/"));
    std::string longText(5000, 'x');
    EXPECT_EQ(longText + "-7", VxFormat("%s-%d", longText.c_str(), 7));
}

TEST_F(VxTextTest, FormatThatCannotBeEncodedGivesTheFormatItself)
{
    // A wide character outside the C locale's range makes vsnprintf fail with an encoding error.
    std::setlocale(LC_ALL, "C");
    const wchar_t wide[] = {0x4E2D, 0};
    EXPECT_EQ("name:%ls", VxFormat("name:%ls", wide));
}

TEST_F(VxTextTest, StringFromFormatFillsNumberedPlaceholders)
{
    // Numbers are filled from @1 upwards, all places of one number before the next is looked for.
    // In "@1 @10" the first pass gives "1 10"; @2 is then absent and the scan ends, so the tenth
    // argument goes unused.
    struct Case {
        const char* text;
        std::vector<const char*> args;
        const char* expected;
    } cases[] = {
        {"@1 and @3", {"x", "y", "z"}, "x and @3"},       // "@2" is absent, so the scan stops
        {"@2 @1", {"x", "y"}, "y x"},
        {"@1@1", {"a"}, "aa"},
        {"@1 @2", {"only"}, "only @2"},                     // arguments run out
        {"no placeholders", {"x"}, "no placeholders"},
        {"@1 @10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "1 10"},  // "@10" loses its "@1" first
        {"@1 @11", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "a a1"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> a = c.args;
        // Unused places become null, which marks where the arguments end; a full row of eleven
        // still has the closing null of the call.
        a.resize(11, nullptr);
        const char* out = VxStringFromFormat(c.text, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                             a[10], static_cast<const char*>(nullptr));
        EXPECT_STREQ(c.expected, out) << c.text;
    }
}

TEST_F(VxTextTest, ReplaceSkipsWhatItHasInserted)
{
    // The search goes on behind the inserted text: replacing a with aa and looking again inside
    // the insertion would not end. Matches do not overlap, so aaaa holds two of aa. An empty
    // search text changes nothing and returns false.
    struct Case {
        std::string text, search, replacement, expected;
        bool replaced;
    } cases[] = {
        {"aXa", "a", "aa", "aaXaa", true},
        {"aXa", "q", "z", "aXa", false},
        {"gold:@1", "@1", "", "gold:", true},
        {"aaaa", "aa", "b", "bb", true},
        {"abc", "", "z", "abc", false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(c.replaced, VxStringReplace(text, c.search, c.replacement)) << c.text;
        EXPECT_EQ(c.expected, text) << c.text;
    }
}

TEST_F(VxTextTest, SplitKeepsEmptyPieces)
{
    // Each separator found adds one piece, so a trailing comma leaves an empty last piece and an
    // empty text is one empty piece. An empty separator keeps the text whole.
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"G1###150###shop", "###", {"G1", "150", "shop"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pieces, VxStringSplit(c.text, c.separator)) << c.text;
}

TEST_F(VxTextTest, FrameTextsLiveUntilThePoolDrains)
{
    const char* joined = VxStringByAppending("gold", "60");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int.
    const char* number = VxStringFromInteger(-2147483647 - 1);
    EXPECT_STREQ("gold60", joined);
    EXPECT_STREQ("-2147483648", number);
    EXPECT_EQ(2u, engine::AutoreleasePool::shared()->size());
    std::string longText(1000, 'y');
    EXPECT_EQ(longText + "z", VxStringByAppending(longText.c_str(), "z"));
    EXPECT_STREQ("a", VxStringByAppending("a", nullptr));
}

TEST_F(VxTextTest, ColoursByExactUpperCaseName)
{
    struct Case {
        const char* name;
        engine::Color3B color;
    } cases[] = {
        {"RED", {240, 0, 0}},       {"BLUE", {0, 216, 216}}, {"ORANGE", {240, 170, 0}}, {"YELLOW", {255, 255, 0}},
        {"GREEN", {0, 255, 0}},     {"red", {0, 0, 0}},      {"", {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.color == VxColorFromName(c.name)) << c.name;
}

TEST_F(VxTextTest, ByteClassesOfUtf8AndAscii)
{
    // A sequence of 0 means that the byte starts no character. 0xF8 and 0xFC count as a Chinese
    // start and still give 0, so a loop that advances by VxUTFStringBytes has to handle 0 itself.
    struct Case {
        unsigned char byte;
        int sequence;
        bool chineseStart;
        bool ascii;
    } cases[] = {
        {0x00, 1, false, true},  {0x41, 1, false, true},  {0x7F, 1, false, true}, {0x80, 0, false, true},
        {0x81, 0, false, false}, {0xBF, 0, false, false}, {0xC0, 2, true, false}, {0xDF, 2, true, false},
        {0xE0, 3, true, false},  {0xEF, 3, true, false},  {0xF0, 4, true, false}, {0xF7, 4, true, false},
        {0xF8, 0, true, false},  {0xFC, 0, true, false},  {0xFD, 0, false, false}, {0xFF, 0, false, false},
    };
    for (const Case& c : cases) {
        char text[2] = {static_cast<char>(c.byte), 0};
        EXPECT_EQ(c.sequence, VxUTFStringBytes(text)) << int(c.byte);
        EXPECT_EQ(c.chineseStart, VxIsStartOfChinese(c.byte)) << int(c.byte);
        EXPECT_EQ(c.ascii, VxIsAscii(c.byte)) << int(c.byte);
    }
    EXPECT_TRUE(VxIsAsciiNumber('0'));
    EXPECT_TRUE(VxIsAsciiNumber('9'));
    EXPECT_FALSE(VxIsAsciiNumber('a'));
    EXPECT_FALSE(VxIsAsciiNumber('/'));
}

TEST_F(VxTextTest, VersionCompareWeighsMajorMinorAndPatch)
{
    // The result is a weighted difference, not just a sign: major x 1000000 + minor x 1000 + patch
    // makes 1002010 of 1.2.10 and 1003000 of 1.3, hence -990. Absent or non-numeric parts count as
    // 0.
    struct Case {
        const char* first;
        const char* second;
        int expected;
    } cases[] = {
        {"1.2.10", "1.3", -990}, {"1.3", "1.2.10", 990}, {"2.0.0", "2", 0},
        {"1.0.1", "1.0.0", 1},   {"x.y", "0.0.0", 0},    {"", "1", -1000000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, VxVersionCompare(c.first, c.second)) << c.first << " " << c.second;
}

TEST_F(VxTextTest, HexAndLowerCase)
{
    const unsigned char bytes[] = {0x0A, 0xFF};
    EXPECT_EQ("0AFF", cpHexString(bytes, 2));
    EXPECT_EQ("0aff", cpGetLower(cpHexString(bytes, 2)));
    // The bytes of Ä lie outside A to Z and must stay as they are, while the B behind it is
    // lowered.
    std::string text = "Gold-60 ÄB";
    cpToLower(text);
    EXPECT_EQ("gold-60 Äb", text);
    EXPECT_EQ("", cpHexString(bytes, 0));
}

TEST_F(VxTextTest, CutUtf8KeepsWholeCharacters)
{
    const std::string chinese = "主公"; // two characters of three bytes
    // max counts bytes. With 5, the second character would lose its last byte, so the cut moves
    // back to 3; with 2, not even the first fits.
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    } cases[] = {
        {"abc", 5, "abc"}, {"abc", 2, "ab"}, {chinese, 6, chinese}, {chinese, 5, "主"}, {chinese, 3, "主"},
        {chinese, 2, ""},  {"a" + chinese, 4, "a主"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, VxCutUtf8(c.text, c.max)) << c.text << " " << c.max;
}

// Widths come from the Java side: this one answers 10 pixels per byte of the measured text.
class FittingTest : public VxTextTest {
protected:
    // Answers are keyed by text, font and size. Prefixes that end inside a character get one too,
    // so a cut in the wrong place shows as a wrong count and not as an absent answer.
    void answerWidths(const std::string& text)
    {
        for (std::size_t n = 0; n <= text.size(); ++n) {
            java.answer("MeasureStringWidth", text.substr(0, n) + "###Arial###12", std::to_string(10 * n));
        }
    }
    kwtest::ScriptedJavaSide java;
};

TEST_F(FittingTest, CountsWholeCharactersUpToTheOneThatReachesTheWidth)
{
    const std::string text = "ab主c"; // 1 + 1 + 3 + 1 bytes
    answerWidths(text);
    // count is in bytes, and width belongs to the counted text. For 21, ab measures 20 and falls
    // short, so the next character adds its three bytes: 5 bytes and 50 pixels.
    struct Case {
        float maxWidth;
        std::size_t count;
        float width;
    } cases[] = {
        {0, 0, 0},     // nothing measured
        {5, 1, 10},    // the first character already passes the width and is counted
        {20, 2, 20},   // reaching the width exactly stops the count
        {21, 5, 50},   // the three-byte character comes whole
        {1000, 6, 60}, // everything fits
    };
    for (const Case& c : cases) {
        float width = -1;
        EXPECT_EQ(c.count, VxCountStringCanDisplayInWidth(text, "Arial", 12, c.maxWidth, width)) << c.maxWidth;
        EXPECT_EQ(c.width, width) << c.maxWidth;
    }
    float width = -1;
    EXPECT_EQ(0u, VxCountStringCanDisplayInWidth("", "Arial", 12, 100, width));
    EXPECT_EQ(0, width);
}

TEST_F(FittingTest, ATruncatedSequenceAtTheEndIsNeverReadPast)
{
    // 0xE4 announces three bytes but two are left, so the step must end with the text: 4 bytes, 40
    // pixels.
    const std::string text = std::string("ab") + '\xE4' + '\xB8'; // a three-byte lead with one byte left
    answerWidths(text);
    float width = 0;
    EXPECT_EQ(text.size(), VxCountStringCanDisplayInWidth(text, "Arial", 12, 1000, width));
    EXPECT_EQ(40, width);
    std::vector<std::string> measured = java.arguments("MeasureStringWidth");
    ASSERT_FALSE(measured.empty());
    EXPECT_EQ(text + "###Arial###12", measured.back());
    // A stray continuation byte counts as one byte.
    const std::string stray = std::string("\x80") + "a";
    // 0x80 has sequence length 0, and a step of 0 would not get past it. Taken as one byte, it
    // makes 2 with the a.
    answerWidths(stray);
    EXPECT_EQ(2u, VxCountStringCanDisplayInWidth(stray, "Arial", 12, 1000, width));
}

} // namespace
