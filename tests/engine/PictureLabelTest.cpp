#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PictureRenderer.h"

using namespace engine;

namespace {

class PictureLabelTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Director::shared()->setContentScaleFactor(2.0f);
        Director::shared()->setRenderer(&pictures);
        scene = runScene();
    }

    void draw() { Director::shared()->stepFrame(0); }
    float scale() const { return Director::shared()->getContentScaleFactor(); }
    static bool ink(const Color4B& c) { return c.r > 30 || c.g > 30 || c.b > 30; }
    // Inked pixels inside the world rectangle, and outside it grown by a pixel (antialiasing).
    void countInk(const Rect& box, int& inside, int& outside) const
    {
        inside = outside = 0;
        float s = scale();
        for (int y = 0; y < pictures.height(); ++y)
            for (int x = 0; x < pictures.width(); ++x) {
                if (!ink(pictures.pixelAt(x, y))) continue;
                float wx = (x + 0.5f) / s, wy = (pictures.height() - y - 0.5f) / s;
                if (box.containsPoint(Point(wx, wy))) ++inside;
                else if (wx < box.getMinX() - 1 / s || wx > box.getMaxX() + 1 / s || wy < box.getMinY() - 1 / s ||
                         wy > box.getMaxY() + 1 / s)
                    ++outside;
            }
    }
    Color4B at(float x, float y) const
    {
        return pictures.pixelAt(int(x * scale()), int(pictures.height() - y * scale()));
    }

    PictureRenderer pictures;
    Scene* scene = nullptr;
};

struct TextCase {
    const char* name;
    const char* text;
    float fontSize;
    Size box;
    TextAlignment alignment;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class PictureTextTest : public PictureLabelTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PictureTextTest, GlyphsAreDrawnInsideTheLabelsTextBlock)
{
    ASSERT_TRUE(pictures.hasFont());
    const TextCase& c = GetParam();
    LabelTTF* label = LabelTTF::create(c.text, "Arial", c.fontSize, c.box, c.alignment, VerticalTextAlignment::CENTER);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(40, 40);
    scene->addChild(label);
    draw();
    Rect block = label->getTextRect();
    block.origin = block.origin + Point(40, 40);
    int inside = 0, outside = 0;
    countInk(block, inside, outside);
    // Glyphs cover a good share of the block (every line has some), and nothing spills out.
    EXPECT_GT(inside, int(block.size.width * block.size.height * scale() * scale() * 0.05f));
    EXPECT_EQ(0, outside);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PictureTextTest,
    ::testing::Values(TextCase{"Chinese", "三国英雄传", 24, Size(), TextAlignment::LEFT},
                      TextCase{"Ascii", "Gold 3,450 Wood 120", 20, Size(), TextAlignment::LEFT},
                      TextCase{"Mixed", "第12关 Boss", 20, Size(), TextAlignment::LEFT},
                      TextCase{"WideAsciiSqueezed", "WWWWMMMM", 20, Size(), TextAlignment::LEFT},
                      TextCase{"TwoLines", "城池\nLevel 3", 20, Size(), TextAlignment::CENTER},
                      TextCase{"WrappedInABox", "招募更多武将 and train them well", 14, Size(120, 80),
                               TextAlignment::RIGHT}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// How many separate runs of inked pixels a line of pixels crosses.
int runs(const std::vector<bool>& line)
{
    int count = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] && (i == 0 || !line[i - 1])) ++count;
    return count;
}

TEST_F(PictureLabelTest, ChineseCharactersAreTheirRealGlyphs)
{
    // Three strokes across, three strokes down: real glyphs, not boxes for missing ones.
    LabelTTF* across = LabelTTF::create("三", "Arial", 60);
    across->setPosition(100, 160);
    scene->addChild(across);
    LabelTTF* down = LabelTTF::create("川", "Arial", 60);
    down->setPosition(300, 160);
    scene->addChild(down);
    draw();
    std::vector<bool> column, row;
    for (float y = 130; y < 190; y += 0.5f) column.push_back(ink(at(100, y)));
    for (float x = 270; x < 330; x += 0.5f) row.push_back(ink(at(x, 160)));
    EXPECT_EQ(3, runs(column));
    EXPECT_EQ(3, runs(row));
}

TEST_F(PictureLabelTest, TextTakesTheLabelsColourAndOpacity)
{
    LabelTTF* label = LabelTTF::create("国国国", "Arial", 40);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    label->setPosition(200, 160);
    scene->addChild(label);
    draw();
    int strongest = 0;
    for (int y = 0; y < pictures.height(); ++y)
        for (int x = 0; x < pictures.width(); ++x) {
            Color4B c = pictures.pixelAt(x, y);
            EXPECT_EQ(0, c.g);
            EXPECT_EQ(0, c.b);
            strongest = std::max(strongest, int(c.r));
        }
    EXPECT_NEAR(128, strongest, 2);
}

TEST_F(PictureLabelTest, BitmapFontDrawsItsGlyphPicturesTinted)
{
    Director::shared()->setContentScaleFactor(1.0f);
    LabelBMFont* label = LabelBMFont::create("10", "pictures/pixel_digits.fnt");
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(100, 100);
    label->setColor(Color3B(0, 120, 255));
    scene->addChild(label);
    draw();
    ASSERT_EQ(Size(24, 18), label->getContentSize());
    const Color4B tint(0, 120, 255, 255), none(0, 0, 0, 255);
    // "1": its top row lights the middle dot only; its bottom row the three middle ones.
    EXPECT_EQ(tint, at(105, 115));
    EXPECT_EQ(none, at(101, 115));
    EXPECT_EQ(none, at(109, 115));
    EXPECT_EQ(tint, at(103, 103));
    EXPECT_EQ(tint, at(107, 103));
    EXPECT_EQ(none, at(101, 103));
    // "0" follows at its advance: its top row lights the three middle dots.
    EXPECT_EQ(none, at(113, 115));
    EXPECT_EQ(tint, at(115, 115));
    EXPECT_EQ(tint, at(119, 115));
    EXPECT_EQ(none, at(121, 115));
    // The top two points of the line are the glyphs' offset: empty.
    EXPECT_EQ(none, at(105, 117));
}

TEST_F(PictureLabelTest, BitmapFontWithoutItsPagePictureShowsItsTextInTheSystemFont)
{
    LabelBMFont* label = LabelBMFont::create("4096", "pictures/no_page.fnt");
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(100, 100);
    label->setScale(2);
    scene->addChild(label);
    draw();
    Size size = label->getContentSize();
    int inside = 0, outside = 0;
    countInk(Rect(100, 100, size.width * 2, size.height * 2), inside, outside);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(0, outside);
}

// A program that only draws pictures may have a font without its page picture stand in as a
// missing one: its texts take the size the font's name gives ("no_page": none, 20 pixels, 10
// points at 2.0), whatever glyphs the file holds; by default the glyphs' measure stays.
TEST_F(PictureLabelTest, AFontWithoutItsPagePictureMayStandInAsAMissingOne)
{
    LabelBMFont* kept = LabelBMFont::create("4096", "pictures/no_page.fnt");
    EXPECT_FALSE(kept->isMissingFont());
    EXPECT_EQ(Size(24, 9), kept->getContentSize());
    LabelBMFont::setPagelessFontsStandIn(true);
    LabelBMFont* standIn = LabelBMFont::create("4096", "pictures/no_page.fnt");
    LabelBMFont* paged = LabelBMFont::create("10", "pictures/pixel_digits.fnt");
    LabelBMFont::setPagelessFontsStandIn(false);
    EXPECT_TRUE(standIn->isMissingFont());
    EXPECT_EQ(Size(20, 12.5f), standIn->getContentSize());
    EXPECT_FALSE(paged->isMissingFont()) << "a font with its page picture keeps its glyphs";
    standIn->setAnchorPoint(Point(0, 0));
    standIn->setPosition(100, 100);
    scene->addChild(standIn);
    draw();
    int inside = 0, outside = 0;
    countInk(Rect(100, 100, 20, 12.5f), inside, outside);
    EXPECT_GT(inside, 60);
    EXPECT_EQ(0, outside);
}

// Characters a bitmap font lacks are drawn in the system font in the room the label gave
// them (the font's name gives no size: 20 pixels, 20 points at 1.0), beside the glyphs the
// font holds, whether or not its page picture is there; a label none of whose characters the
// font holds is drawn all the same.
TEST_F(PictureLabelTest, CharactersABitmapFontLacksAreDrawnInTheSystemFontInTheirRoom)
{
    Director::shared()->setContentScaleFactor(1.0f);
    struct Case {
        const char* font;
        const char* text;
        Rect lacking; // where the lacking characters' room lies, in points
        Rect held;    // where the font's own glyphs lie (empty: none)
    } cases[] = {
        {"pictures/pixel_digits.fnt", "1金币", Rect(112, 100, 40, 25), Rect(100, 107, 12, 18)},
        {"pictures/pixel_digits.fnt", "金币", Rect(100, 100, 40, 25), Rect()},
        {"pictures/no_page.fnt", "金4", Rect(100, 100, 20, 25), Rect(120, 107, 12, 18)},
    };
    for (const Case& c : cases) {
        scene->removeAllChildrenWithCleanup();
        LabelBMFont* label = LabelBMFont::create(c.text, c.font);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(100, 100);
        scene->addChild(label);
        draw();
        Rect box = label->boundingBox();
        EXPECT_EQ(Rect(100, 100, c.lacking.size.width + c.held.size.width, 25), box) << c.text;
        int inside = 0, outside = 0;
        countInk(c.lacking, inside, outside);
        EXPECT_GT(inside, 120) << c.text << ": the lacking characters";
        if (c.held.size.width > 0) {
            countInk(c.held, inside, outside);
            EXPECT_GT(inside, 10) << c.text << ": the font's own glyphs";
        }
        countInk(box, inside, outside);
        EXPECT_EQ(0, outside) << c.text;
    }
}

// A label whose bitmap font is missing shows its text in the system font: as high as the
// font's name says (24 pixels of the art, 12 points at 2.0), in the colour it names, inside the
// box the label laid it out in (so nothing placed after the label's width covers it), wrapped
// by the label's width.
TEST_F(PictureLabelTest, BitmapFontWithoutItsFileShowsItsTextAtTheNamedSizeAndColour)
{
    struct Case {
        const char* font;
        const char* text;
        float width;
        Point anchor;
        Rect box; // the label's box in points: "88" is 12 x 15 at 12 points
        bool yellow;
    } cases[] = {
        {"Font/yellow_24.fnt", "88", 0, Point(0.5f, 0.5f), Rect(94, 92.5f, 12, 15), true},
        {"Font/red_24.fnt", "88", 0, Point(0, 0.5f), Rect(100, 92.5f, 12, 15), false},
        {"Font/white_information.fnt", "88", 0, Point(1, 0), Rect(90, 100, 10, 12.5f), false},
        {"Font/yellow_24.fnt", "金币金币", 24, Point(0.5f, 0.5f), Rect(88, 85, 24, 30), true},
    };
    for (const Case& c : cases) {
        scene->removeAllChildrenWithCleanup();
        LabelBMFont* label = LabelBMFont::create(c.text, c.font, c.width);
        label->setAnchorPoint(c.anchor);
        label->setPosition(100, 100);
        ASSERT_EQ(c.box, label->boundingBox()) << c.font;
        scene->addChild(label);
        draw();
        int inside = 0, outside = 0;
        countInk(c.box, inside, outside);
        EXPECT_GT(inside, 60) << c.font;
        EXPECT_EQ(0, outside) << c.font;
        // The brightest pixel shows the font's colour.
        Color4B brightest(0, 0, 0, 0);
        for (int y = 0; y < pictures.height(); ++y)
            for (int x = 0; x < pictures.width(); ++x) {
                Color4B p = pictures.pixelAt(x, y);
                if (p.r + p.g + p.b > brightest.r + brightest.g + brightest.b) brightest = p;
            }
        if (c.yellow) {
            EXPECT_GT(brightest.r, 200) << c.font;
            EXPECT_LT(brightest.b, 120) << c.font;
        } else if (std::string(c.font).find("red") != std::string::npos) {
            EXPECT_GT(brightest.r, 200) << c.font;
            EXPECT_LT(brightest.g, 120) << c.font;
        } else {
            EXPECT_GT(brightest.b, 200) << c.font; // white
        }
    }
}

// Black text over the black of a picture without art keeps its colour but gains a light
// outline; lighter text, or black text on a light picture, is drawn as it is.
TEST_F(PictureLabelTest, DarkTextOnADarkPictureGetsALightOutline)
{
    struct Case {
        Color3B text;
        Color4B beneath;
        bool outlined;
    } cases[] = {
        {Color3B(0, 0, 0), Color4B(0, 0, 0, 0), true},
        {Color3B(20, 20, 30), Color4B(60, 50, 40, 255), true},
        {Color3B(200, 40, 40), Color4B(0, 0, 0, 0), false},
        {Color3B(0, 0, 0), Color4B(100, 100, 100, 255), false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildrenWithCleanup();
        if (c.beneath.a) scene->addChild(LayerColor::create(c.beneath));
        Color3B color = c.text;
        LabelTTF* label = LabelTTF::create("主公", "Arial", 16);
        label->setColor(color);
        label->setPosition(100, 100);
        scene->addChild(label);
        draw();
        int light = 0;
        for (int y = 0; y < pictures.height(); ++y)
            for (int x = 0; x < pictures.width(); ++x) {
                Color4B p = pictures.pixelAt(x, y);
                if (p.r > 150 && p.g > 150 && p.b > 150) ++light;
            }
        if (c.outlined) EXPECT_GT(light, 40) << int(color.r) << " on " << int(c.beneath.r);
        else EXPECT_EQ(0, light) << int(color.r) << " on " << int(c.beneath.r);
    }
}

} // namespace
