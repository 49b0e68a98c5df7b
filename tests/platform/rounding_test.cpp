#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

using namespace platform;

TEST(Rounding, UpwardModeRoundsEveryFractionUpButNotBinaryNoise)
{
    ScopedEuroRounding upward(true);
    struct Case {
        double value, rounded;
    };
    const Case cases[] = {
        {1.2, 2.0},
        {-1.2, -1.0},
        {2.0, 2.0},
        {1.1 * 100.0, 110.0}, // 110.00000000000001: noise, not a fraction
        {0.7 * 100.0, 70.0},  // 70.00000000000001
        {212.1, 213.0},
        {123456789.1, 123456790.0}, // a real fraction of a large value survives the snap
        {-0.3, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(round_in_mode(c.value), c.rounded);
    }
    EXPECT_FALSE(std::signbit(round_in_mode(-0.3))); // +0, not -0
}

TEST(Rounding, NearestModeTiesToEven)
{
    ScopedEuroRounding nearest(false);
    struct Case {
        double value, rounded;
    };
    const Case cases[] = {
        {2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {-3.5, -4.0}, {212.5, 212.0},
        {2.4999, 2.0}, {2.5001, 3.0}, {-1.2, -1.0}, {0.5, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(round_in_mode(c.value), c.rounded);
    }
}

TEST(Rounding, ScopedModeRestoresAndLeavesTheFloatingPointEnvironmentAlone)
{
    const bool before = euro_rounding();
    {
        ScopedEuroRounding flip(!before);
        EXPECT_EQ(euro_rounding(), !before);
        round_in_mode(1.5);
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    }
    EXPECT_EQ(euro_rounding(), before);
}

TEST(Rounding, SnapKeepsNonFiniteAndFarValues)
{
    EXPECT_TRUE(std::isnan(round_in_mode(std::nan(""))));
    EXPECT_TRUE(std::isinf(snap_to_integer(HUGE_VAL)));
    EXPECT_EQ(snap_to_integer(2.0000000001), 2.0);
    EXPECT_EQ(snap_to_integer(2.00001), 2.00001);
}
