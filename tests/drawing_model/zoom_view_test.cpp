/*
 * Checks the arithmetic of Zoom_view, which maps drawing units to screen pixels through a window
 * of real coordinates and a scale. Tests that need a normal start take a fitted view, move it by
 * zoom, pan, recentring or a rectangle, and compare the window, centre and scale with values
 * worked out by hand. They also pin which moves store a view in previous_params and my_params,
 * because Zoom_Prev and My_Prev return to those.
 */
#include "drawing_model/zoom_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QSize area(440, 240);

// Margins of 20 px leave 400 x 200 px for 100 x 50 units, so the scale is 4 px/unit. The whole 440
// x 240 px area then shows 110 x 60 units around (50, 25), the window many tests below start from.
Zoom_view fitted()
{
    Zoom_view v;
    v.set_parameters(0, 100, 0, 50, 20, 20, area);
    return v;
}

void expect_window(const params &p, double xmin, double xmax, double ymin, double ymax)
{
    EXPECT_NEAR(p.xmin, xmin, 1e-9);
    EXPECT_NEAR(p.xmax, xmax, 1e-9);
    EXPECT_NEAR(p.ymin, ymin, 1e-9);
    EXPECT_NEAR(p.ymax, ymax, 1e-9);
}

TEST(ZoomView, FitKeepsProportionsAndCoversTheWholeArea)
{
    const Zoom_view v = fitted();
    EXPECT_DOUBLE_EQ(v.current_params.xscale, 4.0);
    EXPECT_DOUBLE_EQ(v.current_params.yscale, 4.0);
    expect_window(v.current_params, -5, 105, -5, 55);
    EXPECT_EQ(v.original_params, v.current_params);
    EXPECT_FALSE(v.previous_params.is_set());
    EXPECT_FALSE(v.my_params.is_set());
    // The corners of the extents land inside the margins.
    EXPECT_EQ(*v.real_to_screen({0, 50, 0}, nullptr), QPoint(20, 20));
    // Screen y grows downwards while real y grows upwards, so the lowest real y lands at the
    // largest pixel y.
    EXPECT_EQ(*v.real_to_screen({100, 0, 0}, nullptr), QPoint(420, 220));
}

// The zero height contributes a scale of 1 to the minimum: min(400/1000, 1) = 0.4, but min(400/10,
// 1) = 1.
TEST(ZoomView, ZeroSpanCountsAsScaleOne)
{
    Zoom_view v;
    v.set_parameters(0, 1000, 7, 7, 20, 20, area); // a flat drawing: never above 1 px/unit
    EXPECT_DOUBLE_EQ(v.current_params.xscale, 0.4);
    v.set_parameters(0, 10, 7, 7, 20, 20, area);
    EXPECT_DOUBLE_EQ(v.current_params.xscale, 1.0);
    EXPECT_NEAR(v.current_params.ymid, 7.0, 1e-12);
}

TEST(ZoomView, AreaSmallerThanItsMarginsGivesNoMirroredView)
{
    Zoom_view v;
    // Margins of 40 px in a 30 px area leave -10 px; a scale taken from that would be negative and
    // swap xmin with xmax.
    v.set_parameters(0, 100, 0, 50, 20, 20, QSize(30, 30));
    EXPECT_GT(v.current_params.xscale, 0.0);
    EXPECT_LT(v.current_params.xmin, v.current_params.xmax);
}

TEST(ZoomView, ScreenToRealInvertsTheMapping)
{
    const Zoom_view v = fitted();
    const Point2D p = v.screen_to_real(QPointF(20, 20));
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 50.0, 1e-12);
}

TEST(ZoomView, PixelsRoundHalfToEven)
{
    Zoom_view v;
    v.set_parameters(0, 400, 0, 200, 20, 20, area); // scale 1, xmin -20
    // The offsets from xmin are 0.5 and 1.5 px. Rounding half up would give 1 and 2; half to even
    // gives 0 and 2.
    EXPECT_EQ(v.real_to_screen({-19.5, 0, 0}, nullptr)->x(), 0);
    EXPECT_EQ(v.real_to_screen({-18.5, 0, 0}, nullptr)->x(), 2);
}

TEST(ZoomView, PointsBeyondThePixelRangeAreReportedNotWrapped)
{
    Zoom_view v = fitted();
    // At 4 px/unit this is 4e12 px, far above the int limit of 2147483647.
    EXPECT_FALSE(v.real_to_screen({1e12, 0, 0}, nullptr).has_value());
    EXPECT_FALSE(v.real_to_screen({0, -1e12, 0}, nullptr).has_value());
    EXPECT_FALSE(v.real_to_screen({NAN, 0, 0}, nullptr).has_value());
    EXPECT_TRUE(v.real_to_screen({5e8, 0, 0}, nullptr).has_value()); // 2e9 px still fits
}

TEST(ZoomView, ObjectMatrixCarriesThePointFirst)
{
    const Zoom_view v = fitted();
    const Matrix shift = translation_matrix({10, 0, 0});
    // The matrix moves the point by 10 units before the view scales it: 20 + 10 * 4 = 60 px.
    EXPECT_EQ(*v.real_to_screen({0, 50, 0}, &shift), QPoint(60, 20));
}

TEST(ZoomView, ZoomInAndOutReturnsToTheSameWindow)
{
    Zoom_view v = fitted();
    const params start = v.current_params;
    // The factor multiplies the window and divides the scale: 110 * 1.25 = 137.5 units wide, 4 /
    // 1.25 = 3.2 px/unit. 0.8 is its inverse, so the second call restores the fit.
    ASSERT_TRUE(v.Zoom(1.25));
    EXPECT_DOUBLE_EQ(v.current_params.xscale, 3.2);
    expect_window(v.current_params, 50 - 68.75, 50 + 68.75, 25 - 37.5, 25 + 37.5);
    EXPECT_EQ(v.previous_params, start);
    EXPECT_EQ(v.my_params, v.current_params);
    ASSERT_TRUE(v.Zoom(0.8));
    expect_window(v.current_params, -5, 105, -5, 55);
    EXPECT_NEAR(v.current_params.xscale, 4.0, 1e-12);
}

TEST(ZoomView, NothingMovesBeforeTheFirstFit)
{
    Zoom_view v;
    EXPECT_FALSE(v.Zoom(1.25));
    EXPECT_FALSE(v.ReCentre(QPointF(10, 10)));
    EXPECT_FALSE(v.pan(QPointF(10, 10), 1));
    EXPECT_FALSE(v.Zoom_Prev());
    EXPECT_FALSE(v.My_Prev());
    EXPECT_FALSE(v.current_params.is_set());
}

TEST(ZoomView, PreviousViewShowsTheSameViewOnASecondCall)
{
    Zoom_view v = fitted();
    const params start = v.current_params;
    v.Zoom(0.8);
    ASSERT_TRUE(v.Zoom_Prev());
    EXPECT_EQ(v.current_params, start);
    // Going back is no toggle: the zoomed view is not stored for a return, and my_params follows
    // to the restored view.
    ASSERT_TRUE(v.Zoom_Prev());
    EXPECT_EQ(v.current_params, start);
    EXPECT_EQ(v.my_params, start);
}

TEST(ZoomView, RememberedViewOutlivesAFit)
{
    Zoom_view v = fitted();
    EXPECT_FALSE(v.My_Prev());
    v.Zoom(0.8);
    const params zoomed = v.current_params;
    // A new fit replaces the current window but must leave my_params alone, or the user's view
    // would be lost on each rebuild.
    v.set_parameters(0, 300, 0, 10, 20, 20, area); // the drawing made anew
    ASSERT_TRUE(v.My_Prev());
    EXPECT_EQ(v.current_params, zoomed);
}

TEST(ZoomView, ReCentreKeepsTheWindowSize)
{
    Zoom_view v = fitted();
    ASSERT_TRUE(v.ReCentre(QPointF(20, 20))); // the pixel of (0, 50)
    expect_window(v.current_params, -55, 55, 20, 80);
    EXPECT_DOUBLE_EQ(v.current_params.xmid, 0.0);
    EXPECT_DOUBLE_EQ(v.current_params.ymid, 50.0);
    EXPECT_EQ(v.previous_params, v.original_params);
}

TEST(ZoomView, PanMovesTheWindowAndTheCentreByTheScaleFraction)
{
    Zoom_view v = fitted();
    const params start = v.current_params;
    // The reference centre's own pixel changes nothing.
    ASSERT_TRUE(v.pan(QPointF(220, 120), 1));
    EXPECT_EQ(v.current_params, start);
    // 40 px left of the centre is 10 units: the window moves 10 units right, the centre
    // 10 * 4 px/unit / 1 mm.
    ASSERT_TRUE(v.pan(QPointF(180, 120), 1));
    expect_window(v.current_params, 5, 115, -5, 55);
    // After a pan xmid is no longer the middle of the window, which here is 60.
    EXPECT_DOUBLE_EQ(v.current_params.xmid, 50 + 40);
    EXPECT_EQ(v.previous_params, params{}); // pan leaves the previous view alone
    EXPECT_EQ(v.my_params, v.current_params);
}

TEST(ZoomView, RectangleFitsIntoASquareOfTheSmallerSide)
{
    Zoom_view v = fitted();
    v.zoom_to_rect(10, 30, 10, 20, area); // D = 240: min(240/20, 240/10) = 12
    EXPECT_DOUBLE_EQ(v.current_params.xscale, 12.0);
    EXPECT_DOUBLE_EQ(v.current_params.xmid, 20.0);
    EXPECT_DOUBLE_EQ(v.current_params.ymid, 15.0);
    // The square only sets the scale; the window still covers the whole area, 440/12 by 240/12
    // units.
    expect_window(v.current_params, 20 - 220.0 / 12, 20 + 220.0 / 12, 15 - 10, 15 + 10);
    EXPECT_EQ(v.previous_params, v.original_params);
    EXPECT_EQ(v.my_params, v.current_params);
}

} // namespace
