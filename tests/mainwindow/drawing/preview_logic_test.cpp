/*
 * Checks the coordinate text and the zoom limits of the drawing preview, both of which depend on
 * global settings the tests change.
 */
#include "comma_locale_support.h"
#include "global_state_support.h"

#include "core/state/topcje_state.h"
#include "mainwindow/drawing/preview_logic.h"

#include <gtest/gtest.h>


namespace {

class PreviewLogicTest : public ::testing::Test {
protected:
    // The zoom test leaves topcje.cb_jedn at 3, so each test starts from a reset state.
    void SetUp() override { reset_global_state(); }
};

TEST_F(PreviewLogicTest, CoordinatesShowThreeDecimalsOfEightDigits)
{
    EXPECT_EQ(coordinates_text({12.5, -3.25}), " x: 12.500\r y: -3.250");
    EXPECT_EQ(coordinates_text({12345.678912, 0}), " x: 12345.679\r y: 0.000");
    // Eight significant digits leave 1234567.9; the last two decimals are only zeros filling up to
    // three.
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
    // 1000 px/mm times 1000 mm gives a limit of 1e6 per unit, itself already refused.
    EXPECT_TRUE(zoom_in_allowed(999999.0));
    EXPECT_FALSE(zoom_in_allowed(1e6));
    EXPECT_TRUE(zoom_out_allowed(0.0101));
    EXPECT_FALSE(zoom_out_allowed(0.01));
}

} // namespace
