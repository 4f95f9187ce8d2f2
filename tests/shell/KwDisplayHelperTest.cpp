/*
 * Checks how KwDisplayHelper turns positions made for a 480-wide design into those of the current
 * one, and how it recognises the tall screen. The position tests set the director's design size
 * first and then init a helper of their own. The last test uses the shared helper and changes only
 * the frame size.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "shell/KwDisplayHelper.h"

namespace {

class DisplayHelper : public kwtest::EngineTest {};

TEST_F(DisplayHelper, WideDesignMovesPositionsAwayFromTheCentreLine)
{
    engine::Director::shared()->setDesignResolutionSize(568, 320, engine::ResolutionPolicy::EXACT_FIT);
    KwDisplayHelper wide;
    wide.init();
    EXPECT_FLOAT_EQ(568.0f / 480, wide.getRatio());
    EXPECT_FLOAT_EQ(284.0f, wide.convertPositionX(240, 240));  // the centre stays the centre
    EXPECT_FLOAT_EQ(54.0f, wide.convertPositionX(10, 240));    // and the left edge keeps its distance
    EXPECT_FLOAT_EQ(183.0f, wide.convertPositionX(139, 240));  // 240 x 568/480 - 240 + 139
    EXPECT_FLOAT_EQ(568.0f * 0.5f + 3, wide.makePositionX(0.5f, 3));
    // Distances are scaled by the ratio, not shifted like positions.
    EXPECT_FLOAT_EQ(568.0f / 480 * 100, wide.makeDIstance(100));
}

TEST_F(DisplayHelper, DesignSizeOfTheGameLeavesPositionsAlone)
{
    engine::Director::shared()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    KwDisplayHelper helper;
    helper.init();
    EXPECT_FLOAT_EQ(123.0f, helper.convertPositionX(123, 240));
    EXPECT_FLOAT_EQ(139.0f, helper.convertPositionX(139, 240));
    EXPECT_FLOAT_EQ(100.0f, helper.makeDIstance(100));
}

TEST_F(DisplayHelper, OnlyAFrameOfExactly1136PixelsIsTheTallScreen)
{
    const struct {
        float width;
        bool tall;
    } cases[] = {{1136, true}, {960, false}, {1135, false}, {1137, false}, {1280, false}};
    for (const auto& c : cases) {
        // No init follows, so the answer has to come from the current frame size.
        engine::Director::shared()->setFrameSize(engine::Size(c.width, 640));
        EXPECT_EQ(c.tall, KwDisplayHelper::shared()->isIphone5()) << c.width;
    }
}

} // namespace
