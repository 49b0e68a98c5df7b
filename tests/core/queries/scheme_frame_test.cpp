#include "core/model/odcinek.h"
#include "core/queries/scheme_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SchemeFrame, TensOfMillionsAreTheLeadingDigits)
{
    const struct {
        double value;
        int64_t expected;
    } cases[] = {{9999999.0, 0},       {-10000000.0, 0}, {12345678.0, 1}, {-23456789.0, -2}, {5612345678.4, 561},
                 {std::nan(""), 0},    {INFINITY, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tens_of_millions(c.value), c.expected);
    }
}

// The first node of the first profile gives the frame, each axis apart; a first profile
// without nodes gives none, whatever the others hold.
TEST(SchemeFrame, TheFirstNodeOfTheFirstProfileGivesIt)
{
    std::vector<odcinek> profiles(2);
    profiles[1].wezly.resize(1);
    profiles[1].wezly[0].wspl = PlanPoint::of(6540870.98e3, 5760153.23e3);
    EXPECT_FALSE(scheme_frame_of(profiles).reduced());
    EXPECT_FALSE(scheme_frame_of({}).reduced());

    profiles[0].wezly.resize(2);
    profiles[0].wezly[0].wspl = PlanPoint::of(15123456.789, 5432109.5);
    profiles[0].wezly[1].wspl = PlanPoint().with(PlanAxis::x, 99999999.0);
    const SchemeFrame frame = scheme_frame_of(profiles);
    EXPECT_EQ(frame.hx, 1);
    EXPECT_EQ(frame.hy, 0);
    EXPECT_TRUE(frame.reduced());
    EXPECT_EQ(frame.origin().x, 1e7);
    EXPECT_EQ(frame.origin().y, 0.0);

    // a survey point read from a drawing in millimetres
    profiles[0].wezly[0].wspl = PlanPoint::of(6540792030.0, -5760012619.0);
    EXPECT_EQ(scheme_frame_of(profiles).origin().x, 6.54e9);
    EXPECT_EQ(scheme_frame_of(profiles).origin().y, -5.76e9);
}

} // namespace
