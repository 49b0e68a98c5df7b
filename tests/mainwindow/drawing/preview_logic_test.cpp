#include "comma_locale_support.h"
#include "global_state_support.h"

#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "mainwindow/drawing/preview_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

class PreviewLogicTest : public ::testing::Test {
protected:
    void SetUp() override { reset_global_state(); }
};

TEST_F(PreviewLogicTest, CoordinatesShowThreeDecimalsOfEightDigits)
{
    EXPECT_EQ(coordinates_text({12.5, -3.25}), " x: 12.500\r y: -3.250");
    EXPECT_EQ(coordinates_text({12345.678912, 0}), " x: 12345.679\r y: 0.000");
    EXPECT_EQ(coordinates_text({1234567.891, 0}), " x: 1234567.900\r y: 0.000");
    platform::set_decimal_separator(',');
    const ScopedCommaLocale comma;
    EXPECT_EQ(coordinates_text({0.5, 2}), " x: 0,500\r y: 2,000");
    EXPECT_EQ(coordinates_text({12345.678912, 0}), " x: 12345,679\r y: 0,000");
}

TEST_F(PreviewLogicTest, ZoomStopsAtAThousandPixelsPerMillimetre)
{
    topcje.cb_jedn = 0; // mm
    // From 1 px/mm, 31 steps of 1.25 pass 1000 (1009.7): the 32nd is refused.
    double scale = 1.0;
    int steps = 0;
    while (zoom_in_allowed(scale)) {
        scale *= 1.25;
        ++steps;
    }
    EXPECT_EQ(steps, 31);
    topcje.cb_jedn = 3; // m: a drawing unit is 1000 mm
    EXPECT_TRUE(zoom_in_allowed(999999.0));
    EXPECT_FALSE(zoom_in_allowed(1e6));
    EXPECT_TRUE(zoom_out_allowed(0.0101));
    EXPECT_FALSE(zoom_out_allowed(0.01));
}

TEST_F(PreviewLogicTest, TensOfMillionsAreTheLeadingDigits)
{
    const struct {
        double value;
        int64_t expected;
    } cases[] = {{9999999.0, 0}, {-10000000.0, 0}, {12345678.0, 1}, {-23456789.0, -2}, {5612345678.4, 561}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tens_of_millions(c.value), c.expected);
    }
}

void place_first_node(double x, double y)
{
    odcinki.resize(2);
    odcinki[0].wezly.resize(2);
    odcinki[1].wezly.resize(1);
    odcinki[0].wezly[0].wspl = PlanPoint::of(x, y);
    odcinki[0].wezly[1].wspl = PlanPoint().with(PlanAxis::x, x + 12.345);
    odcinki[1].wezly[0].wspl = PlanPoint().with(PlanAxis::y, y - 0.001);
}

TEST_F(PreviewLogicTest, SchemeCoordinatesAreReducedWhileTheMakeRunsAndRestoredExactly)
{
    place_first_node(15123456.789, 5432109.5);
    const std::vector<odcinek> before = odcinki;
    {
        const SchemeCoordinateReduction reduction(true);
        EXPECT_TRUE(reduction.reduced());
        EXPECT_EQ(reduction.hx(), 1);
        EXPECT_EQ(reduction.hy(), 0);
        EXPECT_DOUBLE_EQ(*odcinki[0].wezly[0].wspl.x(), 5123456.789);
        EXPECT_DOUBLE_EQ(*odcinki[0].wezly[1].wspl.x(), 5123469.134);
        EXPECT_DOUBLE_EQ(*odcinki[1].wezly[0].wspl.y(), 5432109.499);
    }
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n) {
            EXPECT_EQ(odcinki[p].wezly[n].wspl.x(), before[p].wezly[n].wspl.x());
            EXPECT_EQ(odcinki[p].wezly[n].wspl.y(), before[p].wezly[n].wspl.y());
        }
}

TEST_F(PreviewLogicTest, EveryNodeTakesBackItsCoordinatesToTheLastBitFarFromTheFirstNode)
{
    // The first profile is a line read from a drawing in millimetres (6540792030 for a
    // survey X of 6540792.03); the reduction takes 654 tens of millions off every node, and
    // the shift there and back moved the survey points of the other profiles (6540792.03
    // came back as 6540792.02999973, 5760012.62 as 5760012.61999989).
    const struct {
        double x, y;
    } points[] = {{6540792.03, 5760012.62}, {6540814.23, 5760012.62}, {12.34, -0.07},
                  {0.0, 0.0},               {-1234567.891, 1e-9},     {6540792030.0, 5760012619.5}};
    odcinki.resize(3);
    odcinki[0].wezly.resize(2);
    odcinki[0].wezly[0].wspl = PlanPoint::of(6540792030.0, 5760012619.0);
    odcinki[0].wezly[1].wspl = PlanPoint::of(6540814230.0, 5760012619.0);
    for (std::size_t p = 1; p < 3; ++p)
        for (const auto &point : points) {
            wezel w;
            w.wspl = PlanPoint::of(p == 1 ? point.x : -point.y, p == 1 ? point.y : point.x);
            odcinki[p].wezly.push_back(w);
        }
    const std::vector<odcinek> before = odcinki;
    {
        const SchemeCoordinateReduction reduction(true);
        EXPECT_EQ(reduction.hx(), 654);
        EXPECT_EQ(reduction.hy(), 576);
        EXPECT_EQ(odcinki[0].wezly[0].wspl.x(), 792030.0);
        EXPECT_EQ(odcinki[0].wezly[0].wspl.y(), 12619.0);
        EXPECT_NEAR(*odcinki[1].wezly[0].wspl.x(), 6540792.03 - 6.54e9, 1e-5);
    }
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "profile " << p << ", node " << n);
            EXPECT_EQ(odcinki[p].wezly[n].wspl.x(), before[p].wezly[n].wspl.x());
            EXPECT_EQ(odcinki[p].wezly[n].wspl.y(), before[p].wezly[n].wspl.y());
        }
}

TEST_F(PreviewLogicTest, AFailedMakeLeavesNoCoordinateShifted)
{
    // The make used to be able to end between the reduction and its undoing, and the
    // shifted coordinates were then saved with the project.
    place_first_node(-23456789.25, 0);
    try {
        const SchemeCoordinateReduction reduction(true);
        EXPECT_EQ(reduction.hx(), -2);
        throw std::runtime_error("make failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(odcinki[0].wezly[0].wspl.x(), -23456789.25);
}

TEST_F(PreviewLogicTest, OnlyTheSchemeViewReducesCoordinates)
{
    place_first_node(15000000.0, 25000000.0);
    {
        const SchemeCoordinateReduction reduction(false);
        EXPECT_FALSE(reduction.reduced());
        EXPECT_EQ(odcinki[0].wezly[0].wspl.x(), 15000000.0);
    }
    odcinki[0].wezly.clear();
    const SchemeCoordinateReduction empty_first(true);
    EXPECT_FALSE(empty_first.reduced());
}

} // namespace
