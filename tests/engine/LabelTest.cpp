// Labels: system-font sizes from the text-metrics provider, wrapping and alignment in a box;
// bitmap-font metrics, kerning, missing glyphs, line width and alignment.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScreenRecorder.h"
#include "TempDir.h"

using namespace engine;

namespace {

class LabelTest : public kwtest::EngineTest {
protected:
    void TearDown() override
    {
        // The metrics provider is shared by the whole process, so one installed by a test has to
        // be dropped here, or the labels of the next test would be measured with it.
        TextMetrics::setShared(nullptr);
        kwtest::EngineTest::TearDown();
    }
};

// Used for both kinds of label. The bitmap-font cases put 0 in fontSize, since their test does not
// read it.
struct SizeCase {
    const char* text;
    float fontSize;
    Size expected;
};

} // namespace

TEST_F(LabelTest, SystemFontLabelsAreAsLargeAsTheirText)
{
    // A Latin letter or digit takes half the font size and a Chinese character all of it, and a
    // line is 1.25 times the size high. So "金币x2" at 12 is 12 + 12 + 6 + 6 = 36 wide and 15 high.
    // With a line break the widest line counts: four letters of 5 give 20, and two lines give 25.
    // An empty text has no width but keeps the height of one line.
    const SizeCase cases[] = {
        {"abc", 10, Size(15, 12.5f)},
        {"金币", 10, Size(20, 12.5f)},
        {"金币x2", 12, Size(36, 15)},
        {"a\nbbbb", 10, Size(20, 25)},
        {"", 10, Size(0, 12.5f)},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        LabelTTF* label = LabelTTF::create(c.text, "Arial", c.fontSize);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getContentSize(), TextMetrics::shared()->measure(c.text, "Arial", c.fontSize));
    }
    LabelTTF* label = LabelTTF::create("abc", "Arial", 10);
    // Changing the text or the font size measures the label again at once: six letters of 5 are 30
    // wide, and at size 20 they are 60 wide and 25 high.
    label->setString("abcdef");
    EXPECT_EQ(label->getContentSize(), Size(30, 12.5f));
    label->setFontSize(20);
    EXPECT_EQ(label->getContentSize(), Size(60, 25));
}

TEST_F(LabelTest, SystemFontLabelsTakeTheirSizesFromTheMetricsProvider)
{
    // Its numbers cannot come from the default provider: 3 for each byte of the text and a height
    // of 7 at any font size. "abcd" is then 12 by 7, which shows that the label asks the shared
    // provider and has no sizes of its own.
    struct Fixed : TextMetrics {
        float lineWidth(const std::string& text, const std::string&, float) const override { return 3.0f * text.size(); }
        float lineHeight(const std::string&, float) const override { return 7; }
    };
    TextMetrics::setShared(std::make_unique<Fixed>());
    EXPECT_EQ(LabelTTF::create("abcd", "Arial", 10)->getContentSize(), Size(12, 7));
}

TEST_F(LabelTest, ABoxWrapsTheTextAndAlignsIt)
{
    // A box height of 0 lets the label grow with its lines. At 5 per character "aaaa bbbb " fills
    // the width of 50 exactly, so a line may be as wide as the box, and the space at the break
    // stays on the line it ends. The label keeps the box's width and is two lines, 25, high.
    LabelTTF* words = LabelTTF::create("aaaa bbbb cccc", "Arial", 10, Size(50, 0), TextAlignment::LEFT);
    EXPECT_EQ(words->getLines(), (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
    EXPECT_EQ(words->getContentSize(), Size(50, 25));

    // Text without spaces may break between Chinese characters: two of 10 fill the width of 20, so
    // five need three lines of 12.5.
    LabelTTF* chinese = LabelTTF::create("金币金币金", "Arial", 10, Size(20, 0), TextAlignment::LEFT);
    EXPECT_EQ(chinese->getLines(), (std::vector<std::string>{"金币", "金币", "金"}));
    EXPECT_EQ(chinese->getContentSize(), Size(20, 37.5f));

    // The text "ab" is 10 by 12.5 in a box of 50 by 100, with y counted upwards from the bottom.
    // Centred it starts at (50 - 10) / 2 = 20 and (100 - 12.5) / 2 = 43.75; at the top its lower
    // edge is at 100 - 12.5 = 87.5.
    struct AlignCase {
        TextAlignment h;
        VerticalTextAlignment v;
        Rect text;
    } cases[] = {
        {TextAlignment::LEFT, VerticalTextAlignment::TOP, Rect(0, 87.5f, 10, 12.5f)},
        {TextAlignment::CENTER, VerticalTextAlignment::CENTER, Rect(20, 43.75f, 10, 12.5f)},
        {TextAlignment::RIGHT, VerticalTextAlignment::BOTTOM, Rect(40, 0, 10, 12.5f)},
    };
    for (const AlignCase& c : cases) {
        LabelTTF* boxed = LabelTTF::create("ab", "Arial", 10, Size(50, 100), c.h, c.v);
        EXPECT_EQ(boxed->getContentSize(), Size(50, 100));
        EXPECT_EQ(boxed->getTextRect(), c.text);
    }
}

TEST_F(LabelTest, BitmapFontMetricsComeFromTheGlyphs)
{
    // Widths add up from the advances: 10 for a digit, 12 for "A", 20 for "金", 5 for a space.
    // Kerning depends on the order of the pair, so "A1" is drawn together and "1A" is not. An
    // empty text has no height here, unlike a system-font label, which keeps one line.
    const SizeCase cases[] = {
        {"123", 0, Size(30, 20)},
        {"A1", 0, Size(20, 20)}, // 12 + 10, kerning -2
        {"1A", 0, Size(22, 20)},
        {"金1", 0, Size(30, 20)},
        {"1 2", 0, Size(25, 20)},
        {"1\n22", 0, Size(20, 40)},
        {"", 0, Size(0, 0)},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LabelBMFont::create(c.text, "fonts/digits.fnt")->getContentSize(), c.expected);
    }
    BMFontConfiguration* font = BMFontConfiguration::configurationFor("fonts/digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getAtlasName(), "fonts/digits.png");
    EXPECT_EQ(font->getLineHeight(), 20);
    EXPECT_EQ(font->glyphCount(), 13u);
    EXPECT_EQ(font->glyph('1')->rect, Rect(3, 0, 8, 16));

    // Font files are measured in pixels and labels in points, so a factor of 2 halves 30 by 20 to
    // 15 by 10. The cache is purged after the change so that the font is loaded again under the
    // new factor.
    Director::shared()->setContentScaleFactor(2);
    BMFontConfiguration::purgeCache();
    EXPECT_EQ(LabelBMFont::create("123", "fonts/digits.fnt")->getContentSize(), Size(15, 10));
}

// A character the font lacks stands in the system font at the size the font's name gives
// ("fonts/digits.fnt" names none: 20 pixels, 20 points at 1.0): it takes that font's room, and
// its line is as high as that font's line.
TEST_F(LabelTest, ACharacterTheFontLacksTakesTheSystemFontsRoomAndIsLoggedOnce)
{
    kwtest::LogCapture log;
    LabelBMFont* label = LabelBMFont::create("1x2", "fonts/digits.fnt");
    EXPECT_EQ(label->getContentSize(), Size(30, 25));
    // The line is split where the font changes: "1" from the bitmap font, "x" from the system
    // font, then "2". The middle run starts after the first digit's 10 and is half of 20 wide; its
    // line height of 20 * 1.25 = 25 exceeds the font's own 20 and sets the label's height.
    ASSERT_EQ(label->lineRuns(0).size(), 3u);
    EXPECT_EQ(label->lineRuns(0)[1].text, "x");
    EXPECT_FALSE(label->lineRuns(0)[1].held);
    EXPECT_EQ(label->lineRuns(0)[1].x, 10);
    EXPECT_EQ(label->lineRuns(0)[1].width, 10);
    label->setString("x1x");
    EXPECT_EQ(label->getContentSize(), Size(30, 25));
    label->setString("金币");
    EXPECT_EQ(label->getContentSize(), Size(40, 25));
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), Size(20, 20)) << "the font's own line when it holds every character";
    // "x" turned up three times in two texts, yet the font reports it once.
    EXPECT_EQ(log.count("font fonts/digits.fnt lacks U+0078"), 1u);
}

TEST_F(LabelTest, GlyphsAndKerningsWithCodesOutOfRangeAreSkipped)
{
    kwtest::TempDir dir;
    // Three glyphs have a negative, an oversized or no id, which leaves the one for code 49, the
    // digit "1". The kerning names -49: were its sign dropped, "11" would be 18 wide instead of
    // the 20 expected below.
    dir.write("damaged.fnt", "common lineHeight=20 base=16\n"
                             "page id=0 file=\"digits.png\"\n"
                             "char id=-1 x=0 y=0 width=8 height=16 xadvance=10\n"
                             "char id=99999999999 x=0 y=0 width=8 height=16 xadvance=10\n"
                             "char x=0 y=0 width=8 height=16 xadvance=10\n"
                             "char id=49 x=0 y=0 width=8 height=16 xadvance=10\n"
                             "kerning first=-49 second=49 amount=-2\n");
    kwtest::LogCapture log;
    BMFontConfiguration* font = BMFontConfiguration::configurationFor(dir.file("damaged.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyphCount(), 1u);
    EXPECT_EQ(log.count("has a glyph without a valid id"), 3u);
    EXPECT_EQ(log.count("has a kerning without valid codes"), 1u);
    EXPECT_EQ(LabelBMFont::create("11", dir.file("damaged.fnt"))->getContentSize(), Size(20, 20));
}

TEST_F(LabelTest, ABitmapFontLineWidthBreaksLinesAndAlignsThem)
{
    // "11 " takes 10 + 10 + 5 = 25, and adding "22" would make 45, more than the limit of 30, so
    // each number gets its own line.
    LabelBMFont* label = LabelBMFont::create("11 22 33", "fonts/digits.fnt", 30, TextAlignment::CENTER);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"11 ", "22 ", "33"}));
    // The label is as wide as its widest line, 25, and not as the limit of 30. Lines are aligned
    // within that: "33" is 20 wide and starts at (25 - 20) / 2 = 2.5 when centred and at 5 when
    // set to the right.
    EXPECT_EQ(label->getContentSize(), Size(25, 60));
    EXPECT_FLOAT_EQ(label->lineStartX(0), 0);
    EXPECT_FLOAT_EQ(label->lineStartX(2), 2.5f);
    label->setAlignment(TextAlignment::RIGHT);
    EXPECT_FLOAT_EQ(label->lineStartX(2), 5);
    // A width of 0 turns wrapping off, so the text returns to a single line of 25 + 25 + 20 = 70.
    label->setWidth(0);
    EXPECT_EQ(label->getLines().size(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(70, 20));
}

// Without its font file a label still takes the room its text is shown in: the system font's
// text at the size the font's name gives (24 pixels of the art: 12 points at a scale of 2; 20
// pixels when the name has none), wrapped by the label's width and aligned, so that what a
// screen places after the label's width does not land on the text.
TEST_F(LabelTest, ALabelWhoseFontIsMissingIsAsLargeAsItsTextInTheSystemFont)
{
    Director::shared()->setContentScaleFactor(2.0f);
    struct Case {
        const char* text;
        const char* font;
        float width;
        // At a scale of 2, "yellow_24" gives 12 points, so "88" is 6 + 6 = 12 wide and 15 high; a
        // name without a number gives 20 pixels, or 10 points.
        Size expected;
        std::vector<std::string> lines;
        // Within the widest line: "x2" is 10 wide under a line of 25 and starts at (25 - 10) / 2 =
        // 7.5.
        float lastLineStart; // centred
    } cases[] = {
        {"88", "Font/yellow_24.fnt", 0, Size(12, 15), {"88"}, 0},
        {"主公", "Font/white_information.fnt", 0, Size(20, 12.5f), {"主公"}, 0},
        {"金币 x2", "Font/red_20.fnt", 0, Size(35, 12.5f), {"金币 x2"}, 0},
        {"金币 x2", "Font/red_20.fnt", 25, Size(25, 25), {"金币 ", "x2"}, 7.5f},
        // Digits and the marks that stick to them stay whole between Chinese characters.
        {"提升10%，防", "Font/red_20.fnt", 30, Size(25, 37.5f), {"提升", "10%，", "防"}, 7.5f},
        {"", "Font/yellow_24.fnt", 0, Size(), {""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.text);
        LabelBMFont* label = LabelBMFont::create(c.text, c.font, c.width, TextAlignment::CENTER);
        EXPECT_TRUE(label->isMissingFont());
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getLines(), c.lines);
        // Subtracting 1 needs at least one line, which holds for the empty text too: it has one
        // empty line.
        EXPECT_FLOAT_EQ(label->lineStartX(c.lines.size() - 1), c.lastLineStart);
    }
    // A new text or width lays the label out again.
    LabelBMFont* label = LabelBMFont::create("88", "Font/yellow_24.fnt");
    label->setString("金币金币");
    EXPECT_EQ(label->getContentSize(), Size(48, 15));
    // Four characters of 12 made one line of 48; a width of 24 holds two of them, which makes two
    // lines of 15.
    label->setWidth(24);
    EXPECT_EQ(label->getContentSize(), Size(24, 30));
}

TEST_F(LabelTest, LabelsDrawTheirTextWithColourOpacityAndScale)
{
    Scene* scene = runScene();
    LabelBMFont* gold = LabelBMFont::create("123", "fonts/digits.fnt");
    gold->setAnchorPoint(Point(0, 0));
    gold->setPosition(10, 10);
    gold->setScale(0.5f);
    gold->setColor(Color3B(255, 255, 0));
    gold->setOpacity(100);
    scene->addChild(gold);
    LabelTTF* name = LabelTTF::create("名字", "Arial-BoldMT", 12);
    name->setPosition(100, 100);
    scene->addChild(name);

    kwtest::ScreenRecorder screen;
    const RecordingRenderer& drawn = screen.frame();
    const DrawRecord* g = drawn.findByText("123");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->textureName, "fonts/digits.png");
    // With its anchor at the corner the label starts at its position, and half scale turns 30 by
    // 20 into 15 by 10. The other label is not given an anchor and is centred on its position: 24
    // by 15 around (100, 100) starts at (88, 92.5).
    EXPECT_EQ(g->bounds(), Rect(10, 10, 15, 10));
    EXPECT_EQ(g->color, Color3B(255, 255, 0));
    EXPECT_EQ(g->opacity, 100);
    const DrawRecord* n = drawn.findByText("名字");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->textureName, "Arial-BoldMT");
    EXPECT_EQ(n->bounds(), Rect(88, 92.5f, 24, 15));
    // The search compares the whole text, so a part of "123" finds nothing.
    EXPECT_EQ(drawn.findByText("12"), nullptr);
}
