// The clock of day phases that the start-up scene's sky and the city's follow: where each
// phase begins, the seconds left to its end, and the stars the night gains every second.
#include <gtest/gtest.h>

#include "shell/KwFarsight.h"

namespace {

TEST(Farsight, PhasesStartAtSixNineEighteenAndTwentyOneAndTheNightGainsItsStars)
{
    const struct {
        unsigned second;
        unsigned phase, left, stars;
    } cases[] = {
        {0, 3, 21600, 7},
        {5 * 3600 + 59 * 60 + 59, 3, 1, 5},
        {6 * 3600, 0, 10800, 0},
        {9 * 3600, 1, 32400, 0},
        {18 * 3600, 2, 10800, 0},
        {20 * 3600, 2, 3600, 3},
        {20 * 3600 + 59 * 60 + 59, 2, 1, 4},
        {21 * 3600, 3, 32400, 8},
        {86399, 3, 21601, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        unsigned phase = 9, left = 9;
        KwFarsight::phaseOfSecond(c.second, &phase, &left);
        EXPECT_EQ(c.phase, phase);
        EXPECT_EQ(c.left, left);
        EXPECT_EQ(c.stars, KwFarsight::starCount(phase, left));
    }
}

TEST(Farsight, StarsOnlyAfterDarkAndNoneForANightfallLongerThanItCanBe)
{
    const struct {
        unsigned phase, left, stars;
    } cases[] = {{2, 0, 5}, {2, 10801, 0}, {3, 54000, 10}, {3, 0, 5}, {0, 100, 0}, {1, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.stars, KwFarsight::starCount(c.phase, c.left)) << c.phase << "/" << c.left;
}

} // namespace
