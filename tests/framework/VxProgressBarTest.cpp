/*
 * Checks the geometry, label text and timing of the progress bar, and the two number labels that
 * go with it, one counting up or down and one showing a clock text. bar() builds a bar with known
 * sizes and keeps its fill and head, so a test can read the crop and the head's position after
 * setProgress() or progressTo(). A direct change shows in the sprites at once, while an animated
 * one needs stepped frames, 30 of them to a second. What reaches the screen is read from the draw
 * records of a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LabelBMFont.h"
#include "ParticleSystem.h"
#include "Sprite.h"
#include "VxCountUpLabel.h"
#include "VxProgressBar.h"
#include "VxTimer.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

const char* kFont = "Font/white_24.fnt";

class VxProgressBarTest : public kwtest::SheetWidgetTest {
protected:
    // A bar of 200 x 20 at the origin: a fill 100 long centred in it (from x 50 to 150).
    VxProgressBar* bar(int style, int maximum, Node* particles = nullptr)
    {
        // fill and head belong to the bar built last; another call of bar() replaces both
        // pointers.
        fill = Sprite::createWithSpriteFrameName("bar_fill.png");
        head = Sprite::createWithSpriteFrameName("bar_head.png");
        VxProgressBar* b = VxProgressBar::progressBarWithBgAndSize(
            Size(200, 20), Sprite::createWithSpriteFrameName("bar_bg.png"), fill, head, style, kFont, maximum,
            particles);
        scene->addChild(b);
        return b;
    }
    std::string label(VxProgressBar* b) const { return b->getLabel() ? b->getLabel()->getString() : "<none>"; }

    Sprite* fill = nullptr;
    Sprite* head = nullptr;
};

TEST_F(VxProgressBarTest, HalfwayShowsTheLeftHalfOfTheFillWithTheHeadAtItsMiddle)
{
    VxProgressBar* b = bar(VX_PROGRESS_BAR_STYLE_VALUE, 100);
    b->setProgress(50);
    EXPECT_EQ("50/100", label(b));
    EXPECT_FLOAT_EQ(50, fill->getTextureRect().size.width);
    // Only the texture rectangle is cropped. The content size stays at the full 100, so the
    // visible part keeps its left edge instead of moving towards the centre.
    EXPECT_EQ(Size(100, 10), fill->getContentSize());
    EXPECT_EQ(Point(100, 10), head->getPosition());
    step.frames(1);
    const DrawRecord* drawnFill = drawn.findByFrame("bar_fill.png");
    ASSERT_NE(nullptr, drawnFill);
    // The centred fill starts at (200 - 100) / 2 = 50 and (20 - 10) / 2 = 5, and half of its width
    // is 50.
    EXPECT_EQ(Rect(50, 5, 50, 10), drawnFill->bounds());
    EXPECT_EQ(Rect(94, 4, 6, 12), drawn.findByFrame("bar_head.png")->bounds());
}

TEST_F(VxProgressBarTest, LabelStyles)
{
    struct Case {
        int style;
        int maximum;
        int value;
        // Percentages are cut, not rounded: 2 of 3 gives 66. The time style shows what is left, so
        // 3541 of 3600 leaves 59 seconds, and the hours appear only when there are some.
        const char* text;
    } cases[] = {
        {VX_PROGRESS_BAR_STYLE_VALUE, 100, 50, "50/100"}, {VX_PROGRESS_BAR_STYLE_PERCENT, 100, 50, "50%"},
        {VX_PROGRESS_BAR_STYLE_PERCENT, 3, 2, "66%"},      {VX_PROGRESS_BAR_STYLE_TIME, 3600, 0, "01:00:00"},
        {VX_PROGRESS_BAR_STYLE_TIME, 3600, 3541, "00:59"}, {VX_PROGRESS_BAR_STYLE_NONE, 100, 50, "<none>"},
        {7, 100, 50, ""},
    };
    for (const Case& c : cases) {
        VxProgressBar* b = bar(c.style, c.maximum);
        b->setProgress(c.value);
        EXPECT_EQ(c.text, label(b)) << "style " << c.style << " value " << c.value;
    }
}

TEST_F(VxProgressBarTest, AtZeroTheHeadStartsAtTheFillsStartAndNoFillShows)
{
    VxProgressBar* b = bar(VX_PROGRESS_BAR_STYLE_VALUE, 100);
    EXPECT_EQ(0, b->getProgress());
    EXPECT_EQ(Point(56, 10), head->getPosition()); // its left edge at 50
    step.frames(1);
    // A fill of zero width leaves no draw record at all, while the background is still drawn.
    EXPECT_EQ(nullptr, drawn.findByFrame("bar_fill.png"));
    EXPECT_NE(nullptr, drawn.findByFrame("bar_bg.png"));
}

TEST_F(VxProgressBarTest, AFillDrawnLargerByItsOriginScaleIsCroppedAndRiddenAtItsDrawnSize)
{
    // The fill picture is 100 x 10 and drawn twice as large: it spans the whole bar.
    Sprite* bigFill = Sprite::createWithSpriteFrameName("bar_fill.png");
    // With this scale the crop and the head use different units: at 50 of 100 the crop is 50 of
    // the picture's 100, but the head moves 100 of the drawn 200.
    bigFill->setOriginScale(2);
    head = Sprite::createWithSpriteFrameName("bar_head.png");
    VxProgressBar* b = VxProgressBar::progressBarWithBgAndSize(
        Size(200, 20), Sprite::createWithSpriteFrameName("bar_bg.png"), bigFill, head, VX_PROGRESS_BAR_STYLE_NONE,
        "", 100, nullptr);
    scene->addChild(b);
    EXPECT_EQ(Point(12, 10), head->getPosition()); // at 0 its left edge rests on the fill's start
    b->setProgress(50);
    EXPECT_FLOAT_EQ(50, bigFill->getTextureRect().size.width); // half the picture
    EXPECT_EQ(Size(200, 20), bigFill->getContentSize());
    EXPECT_EQ(Point(100, 10), head->getPosition());
    step.frames(1);
    EXPECT_EQ(Rect(0, 0, 100, 20), drawn.findByFrame("bar_fill.png")->bounds());
    EXPECT_EQ(Rect(94, 4, 6, 12), drawn.findByFrame("bar_head.png")->bounds());
}

TEST_F(VxProgressBarTest, ValuesAreClampedAndAZeroMaximumTakesAHundred)
{
    VxProgressBar* b = bar(VX_PROGRESS_BAR_STYLE_VALUE, 0);
    EXPECT_EQ(100, b->getProgressMax());
    b->setProgress(150);
    EXPECT_EQ(100, b->getProgress());
    EXPECT_EQ("100/100", label(b));
    b->setProgress(-5);
    EXPECT_EQ(0, b->getProgress());
    EXPECT_FLOAT_EQ(0, fill->getTextureRect().size.width);
    b->setProgress(80);
    // A maximum below the current value pulls the value down with it, from 80 to 40.
    b->setProgressMax(40);
    EXPECT_EQ("40/40", label(b));
    b->setProgressMax(0);
    // Zero falls back to 100 here too, but the value stays at 40 because it still fits.
    EXPECT_EQ(100, b->getProgressMax());
    EXPECT_EQ("40/100", label(b));
}

TEST_F(VxProgressBarTest, ProgressToPassesThroughWholeValuesAndShowsTheEffectOnlyTheFirstTime)
{
    ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(10);
    RetainGuard keepSparks(sparks); // to look at it after the bar let it go
    VxProgressBar* b = bar(VX_PROGRESS_BAR_STYLE_VALUE, 100, sparks);
    b->setProgress(20);
    // The effect is handed over with the bar but joins it only when progressTo() starts.
    EXPECT_EQ(nullptr, sparks->getParent());
    b->progressTo(80, 1.0f);
    EXPECT_EQ(b, sparks->getParent());
    std::vector<int> seen;
    // 29 frames stop just short of the full second. The value rises by 60 in 30 frames, about 2 a
    // frame, so the first sample is already above 20 and the last still below 80.
    for (int i = 0; i < 29; ++i) {
        step.frames(1);
        seen.push_back(b->getProgress());
    }
    // Equal neighbours are allowed, since whole values can repeat from one frame to the next.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_LT(seen.back(), 80);
    EXPECT_GT(seen.front(), 20);
    EXPECT_EQ(head->getPosition(), sparks->getPosition()); // the effect rides the head
    step.frames(1); // one second
    EXPECT_EQ(80, b->getProgress());
    EXPECT_EQ(nullptr, sparks->getParent());
    EXPECT_EQ(nullptr, b->getParticles());
    // The one reference left is the guard's, so the bar has released the effect.
    EXPECT_EQ(1u, sparks->retainCount());
    b->progressTo(10, 0.5f); // downwards, without the effect
    step.seconds(0.25f);
    EXPECT_LT(b->getProgress(), 80);
    EXPECT_GT(b->getProgress(), 10);
    step.seconds(0.3f);
    EXPECT_EQ(10, b->getProgress());
}

TEST_F(VxProgressBarTest, MissingPartsStandInEmpty)
{
    VxProgressBar* b = VxProgressBar::progressBarWithBgAndSize(Size(100, 10), nullptr, nullptr, nullptr,
                                                               VX_PROGRESS_BAR_STYLE_VALUE, "", 10, nullptr);
    scene->addChild(b);
    // Animates with neither fill, head nor effect, so each step has to cope with the parts that
    // were not given.
    b->progressTo(5, 0.1f);
    step.seconds(0.2f);
    EXPECT_EQ("5/10", label(b));
}

TEST_F(VxProgressBarTest, CountUpLabelCountsOverItsDurationAndEndsExactly)
{
    VxCountUpLabel* counter = VxCountUpLabel::labelWithNumberAndFont(0, 1000, kFont, 2);
    scene->addChild(counter);
    EXPECT_EQ("0", counter->getLabel()->getString());
    EXPECT_EQ(Point(0.5f, 0.5f), counter->getLabel()->getAnchorPoint());
    step.seconds(1);
    // 1000 over 60 frames is about 17 a frame, so a tolerance of 20 allows for one frame more or
    // less.
    EXPECT_NEAR(500, std::stoi(counter->getLabel()->getString()), 20);
    // Slightly more than the remaining second, so that rounding in the frame times cannot leave
    // the count one step short.
    step.seconds(1.05f);
    EXPECT_EQ("1000", counter->getLabel()->getString());
}

TEST_F(VxProgressBarTest, CountUpLabelCountsDownWithoutWrappingAndShowsLargeNumbersWhole)
{
    // The numbers are unsigned, so 0 - 1000 would wrap to a huge value if the difference were
    // taken directly.
    VxCountUpLabel* down = VxCountUpLabel::labelWithNumberAndFont(1000, 0, kFont, 2);
    // Both numbers exceed the range of a signed 32-bit integer, and a float near four billion has
    // steps of 256, in which the 10 counted here would be lost.
    VxCountUpLabel* large = VxCountUpLabel::labelWithNumberAndFont(4000000000u, 4000000010u, kFont, 1);
    scene->addChild(down);
    scene->addChild(large);
    step.seconds(1);
    EXPECT_NEAR(500, std::stoi(down->getLabel()->getString()), 20);
    step.seconds(1.05f);
    EXPECT_EQ("0", down->getLabel()->getString());
    EXPECT_EQ("4000000010", large->getLabel()->getString());
}

TEST_F(VxProgressBarTest, CountUpLabelOfNoDurationShowsItsEndAtOnce)
{
    // With no duration and no elapsed time, a plain elapsed / duration would be 0 / 0.
    VxCountUpLabel* counter = VxCountUpLabel::labelWithNumberAndFont(5, 9, kFont, 0);
    scene->addChild(counter);
    Director::shared()->stepFrame(0); // a frame that takes no time, as after a pause
    EXPECT_EQ("9", counter->getLabel()->getString());
}

TEST_F(VxProgressBarTest, TimerShowsSecondsAsAClockText)
{
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    VxTimer* timer = VxTimer::timerWithValue(3725, kFont);
    EXPECT_EQ("01:02:05", timer->getString());
    timer->setTime(59);
    EXPECT_EQ("00:59", timer->getString());
    scene->addChild(timer);
    step.seconds(2); // it does not count by itself
    EXPECT_EQ("00:59", timer->getString());
}

} // namespace
