// The roundings of money and their checked conversions into 32-bit fields.
#include "costs/cost_rounding.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CostRounding, R2TiesGoToEvenWhileTheOptionIsOffAndUpWhileItIsOn)
{
    // 12.345 × 100 and 12.355 × 100 are exactly 1234.5 and 1235.5 in extended precision.
    {
        platform::ScopedEuroRounding nearest(false);
        EXPECT_EQ(R2(12.345L), 12.34L);
        EXPECT_EQ(R2(12.355L), 12.36L);
        EXPECT_EQ(Round(-2.5L), -2.0L);
    }
    {
        platform::ScopedEuroRounding upward(true);
        EXPECT_EQ(R2(12.345L), 12.35L);
        EXPECT_EQ(R2(2200.0000000000002L), 2200.0L); // noise of a double factor is no fraction
    }
}

TEST(CostRounding, ConversionsRefuseWhatDoesNotFit)
{
    EXPECT_EQ(to_int32(2147483647.0L), 2147483647);
    EXPECT_EQ(to_int32(-2147483648.0L), -2147483648LL);
    EXPECT_FALSE(to_int32(2147483648.0L));
    EXPECT_FALSE(to_int32(-2147483649.0L));
    EXPECT_FALSE(to_int32(static_cast<long double>(NAN)));
    EXPECT_EQ(to_uint32(4294967295.0L), 4294967295u);
    EXPECT_FALSE(to_uint32(4294967296.0L));
    EXPECT_FALSE(to_uint32(-1.0L));
    EXPECT_FALSE(to_uint32(static_cast<long double>(INFINITY)));
}

} // namespace
