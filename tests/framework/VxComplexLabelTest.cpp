#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JavaCall.h"
#include "LabelTTF.h"
#include "TextMetrics.h"
#include "VxComplexLabel.h"
#include "VxText.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

// Answers the text-width questions of the label as the phone would: from the engine's text
// metrics (6 points per ASCII character at size 12, 7 at size 14).
class VxComplexLabelTest : public kwtest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        previous = JavaCall::setHandler([this](const JavaCallRequest& request, std::string& answer) {
            if (request.first != "MeasureStringWidth") return false;
            ++measurements;
            std::vector<std::string> fields = VxStringSplit(request.second, "###");
            float size = fields.size() > 2 ? std::stof(fields[2]) : 0;
            answer = std::to_string(static_cast<int>(TextMetrics::shared()->lineWidth(fields[0], fields[1], size)));
            return true;
        });
    }
    void TearDown() override
    {
        JavaCall::setHandler(previous);
        WidgetTest::TearDown();
    }
    struct Run {
        std::string text;
        Point at;
        Color3B colour;
        float size;
    };
    static std::vector<Run> runs(VxComplexLabel* label)
    {
        std::vector<Run> out;
        for (Node* child : label->getChildren()) {
            auto* run = static_cast<LabelTTF*>(child);
            out.push_back({run->getString(), run->getPosition(), run->getColor(), run->getFontSize()});
        }
        return out;
    }
    static std::vector<std::string> texts(VxComplexLabel* label)
    {
        std::vector<std::string> out;
        for (const Run& run : runs(label)) out.push_back(run.text);
        return out;
    }
    VxComplexLabel* make(const char* text, float width)
    {
        return VxComplexLabel::labelTTFWithText(text, "Arial", 12, width, colors::WHITE, "normal", 0, 2, nullptr);
    }

    JavaCall::Handler previous;
    int measurements = 0;
};

TEST_F(VxComplexLabelTest, GroupGivesItsRunColourAndSizeAndThePlainTextFollowsOnTheSameLine)
{
    VxComplexLabel* label = make("{5,RED,normal,14}apples", 200);
    std::vector<Run> r = runs(label);
    ASSERT_EQ(3u, r.size()); // the empty run before the group is a line of its own
    EXPECT_EQ("", r[0].text);
    EXPECT_EQ("5", r[1].text);
    EXPECT_EQ(Color3B(240, 0, 0), r[1].colour);
    EXPECT_FLOAT_EQ(14, r[1].size);
    EXPECT_EQ("apples", r[2].text);
    EXPECT_EQ(colors::WHITE, r[2].colour);
    EXPECT_FLOAT_EQ(12, r[2].size);
    // Two lines: 15 high (the empty run), then 17.5 (the 14-point run), 2 apart.
    EXPECT_EQ(Point(0, 17), r[0].at);
    EXPECT_EQ(Point(0, 0), r[1].at);
    EXPECT_EQ(Point(7, 0), r[2].at); // where "5" ends
    EXPECT_EQ(Size(200, 39), label->getContentSize());
    EXPECT_EQ(Point(0, 0), label->getChildren()[1]->getAnchorPoint());
}

TEST_F(VxComplexLabelTest, MarkupCornerCases)
{
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    } cases[] = {
        {"plain, with a comma", {"plain, with a comma"}},
        {"a{b,BLUE,normal,12},c", {"a", "b", ",c"}},
        {"a{b,BLUE,normal,12}{c,GREEN,normal,12}", {"a", "b", "c"}},
        {"a{unclosed,RED", {"a", "unclosed"}},
        {"x}y", {""}}, // a stray closing brace reads the plain text as a size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.runs, texts(make(c.text, 400))) << c.text;
    }
}

TEST_F(VxComplexLabelTest, UnknownColourIsBlackAndASizeThatIsNoNumberIsZero)
{
    std::vector<Run> r = runs(make("x{a,red,normal,big}", 200));
    ASSERT_EQ(2u, r.size());
    EXPECT_EQ(colors::BLACK, r[1].colour);
    EXPECT_FLOAT_EQ(0, r[1].size);
}

TEST_F(VxComplexLabelTest, PlaceholdersAreFilledInOrderAndStopAtTheFirstMissingOne)
{
    VxComplexLabel* ten = VxComplexLabel::labelTTFWithText("@10|@2", "Arial", 12, 200, colors::WHITE, "normal", 0, 2,
                                                           "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", nullptr);
    EXPECT_EQ(std::vector<std::string>{"a0|b"}, texts(ten));
    VxComplexLabel* gap = VxComplexLabel::labelTTFWithText("@1 and @3", "Arial", 12, 200, colors::WHITE, "normal", 0,
                                                           2, "x", "y", "z", nullptr);
    EXPECT_EQ(std::vector<std::string>{"x and @3"}, texts(gap));
}

TEST_F(VxComplexLabelTest, LineFeedInAGroupStartsTheNextLineWithTheGroupsAttributes)
{
    std::vector<Run> r = runs(make("{ab\ncd,GREEN,normal,12}", 200));
    ASSERT_EQ(3u, r.size());
    EXPECT_EQ("ab", r[1].text);
    EXPECT_EQ("cd", r[2].text);
    EXPECT_EQ(Color3B(0, 255, 0), r[2].colour);
    EXPECT_FLOAT_EQ(0, r[2].at.x);
    EXPECT_FLOAT_EQ(r[1].at.y - 17, r[2].at.y);
}

TEST_F(VxComplexLabelTest, LongRunWrapsIntoLinesThatOverrunByAtMostOneCharacter)
{
    VxComplexLabel* label = make("abcdefghijklmnopqrstuvwxyz", 63);
    std::vector<Run> r = runs(label);
    ASSERT_EQ(3u, r.size());
    EXPECT_EQ("abcdefghijk", r[0].text); // 66 points: the character that reaches 63 stays
    EXPECT_EQ("lmnopqrstuv", r[1].text);
    EXPECT_EQ("wxyz", r[2].text);
    for (const Run& run : r) EXPECT_FLOAT_EQ(0, run.at.x);
    EXPECT_EQ(Point(0, 34), r[0].at); // the first line on top
    EXPECT_EQ(Point(0, 0), r[2].at);
    EXPECT_EQ(Size(63, 51), label->getContentSize());
}

TEST_F(VxComplexLabelTest, RunAfterAnOverrunLineMovesWholeToTheNextLine)
{
    std::vector<Run> r = runs(make("abcdefghijk{xyz,RED,normal,12}", 63));
    ASSERT_EQ(3u, r.size());
    EXPECT_EQ("abcdefghijk", r[0].text);
    EXPECT_EQ("", r[1].text); // left empty at the end of the full line
    EXPECT_FLOAT_EQ(66, r[1].at.x);
    EXPECT_EQ("xyz", r[2].text);
    EXPECT_FLOAT_EQ(0, r[2].at.x);
    EXPECT_EQ(Color3B(240, 0, 0), r[2].colour);
    EXPECT_LT(r[2].at.y, r[0].at.y);
}

TEST_F(VxComplexLabelTest, MultiByteCharactersAreNeverCut)
{
    // Each Chinese character is 12 points wide at size 12.
    std::vector<std::string> lines = texts(make("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B", 20));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("\xE4\xB8\x80\xE4\xBA\x8C", lines[0]);
    EXPECT_EQ("\xE4\xB8\x89\xE5\x9B\x9B", lines[1]);
}

TEST_F(VxComplexLabelTest, EmptyTextGivesAnEmptyLabelOfTheWidth)
{
    VxComplexLabel* label = make("", 120);
    EXPECT_EQ(Size(120, 0), label->getContentSize());
    EXPECT_EQ(0u, label->getChildrenCount());
}

TEST_F(VxComplexLabelTest, WidthOfZeroOrLessLaysTheTextOutOnOneUnwrappedLine)
{
    for (float width : {0.0f, -5.0f}) {
        VxComplexLabel* label = make("hello {world,RED,normal,12}", width);
        std::vector<Run> r = runs(label);
        ASSERT_EQ(2u, r.size()) << width;
        EXPECT_EQ(Point(0, 0), r[0].at);
        EXPECT_EQ(Point(36, 0), r[1].at);
        EXPECT_EQ(Size(66, 17), label->getContentSize());
    }
}

TEST_F(VxComplexLabelTest, LabelIsPlacedByItsCentre)
{
    VxComplexLabel* label = make("abc", 100);
    EXPECT_FALSE(label->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(Point(0.5f, 0.5f), label->getAnchorPoint());
}

} // namespace
