/*
 * Checks rounding to whole numbers in two modes, for double and long double. ScopedEuroRounding
 * picks the mode for its lifetime, true for upward and false for nearest with ties to even, and
 * round_in_mode follows it. Values a hair away from a whole number are snapped to it first, so
 * that binary noise is not rounded up.
 */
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
    // Up means towards plus infinity, so -1.2 gives -1 and not -2.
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
    // -0.0 equals 0.0 in a comparison, so the table above would pass either; only the sign bit
    // shows the difference.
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
        // Taking the opposite of the current mode makes the change visible whichever mode was set
        // before.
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
    // An offset of 1e-10 from 2 is taken as noise, one of 1e-5 as a real fraction.
    EXPECT_EQ(snap_to_integer(2.0000000001), 2.0);
    EXPECT_EQ(snap_to_integer(2.00001), 2.00001);
}

TEST(Rounding, ExtendedAmountsFollowTheModeAndSnapTheNoiseOfDoubleInputs)
{
    {
        ScopedEuroRounding nearest(false);
        EXPECT_EQ(round_in_mode(1234.5L), 1234.0L);
        EXPECT_EQ(round_in_mode(1235.5L), 1236.0L);
        EXPECT_EQ(round_in_mode(-2.5L), -2.0L);
    }
    ScopedEuroRounding upward(true);
    EXPECT_EQ(round_in_mode(1234.01L), 1235.0L);
    // 0.23 × 7500 in extended precision lies just above 1725: binary noise, not a fraction.
    EXPECT_EQ(round_in_mode(static_cast<long double>(23) / 100.0L * 7500.0L), 1725.0L);
    // The double nearest 1.1 is slightly above it. Where long double is wider, the product is
    // about 220000.00000000002, which would go up to 220001 without the snap.
    EXPECT_EQ(round_in_mode(1000.0L * 2.0L * static_cast<long double>(1.1) * 100.0L), 220000.0L);
    EXPECT_FALSE(std::signbit(round_in_mode(-0.3L)));
    EXPECT_TRUE(std::isnan(round_in_mode(static_cast<long double>(NAN))));
}
