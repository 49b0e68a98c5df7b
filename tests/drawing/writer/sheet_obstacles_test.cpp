// What a profile shows, as the node descriptions ask it: the lowest point of anything
// over a span of the sheet, above the table.
#include "drawing/writer/sheet_obstacles.h"

#include "drawing_model/block_entities.h"
#include "drawing_model/polyline_entities.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Point3D up{0, 0, 1};

TEST(SheetObstacles, TheLowestPointOfLinesBoxesAndTextsOverASpan)
{
    SheetObstacles kept;
    kept.clear(10.0);
    kept.add(Line_({0, 50, 0}, {100, 30, 0}, 7));     // a falling pipe
    kept.add(Line_({200, 0, 0}, {200, 80, 0}, 7));    // an upright wall
    kept.add(Circle_(up, {300, 40, 0}, 5, 7));        // a crossing
    const Point3D square[] = {{400, 20, 0}, {410, 20, 0}, {410, 60, 0}, {400, 60, 0}};
    kept.add(Polyline_(up, 4, square, 7, true));      // a manhole
    kept.add(Text_(up, {500, 70, 0}, {500, 70, 0}, "abcd", 10, 1.0, 7, 0, 90)); // upright, 24 long
    kept.add(Line_({600, -5, 0}, {700, -5, 0}, 7));   // the table, below
    const struct {
        double x0, x1, expected;
    } cases[] = {
        {10, 20, 46},      // the pipe at the span's lower end
        {-50, 0, INFINITY}, // touching the pipe's end only
        {150, 250, 5},     // the wall from the table up: it stands on the floor
        {150, 200, INFINITY}, // the wall at the span's edge does not show
        {290, 296, 35},    // the crossing's box
        {405, 420, 20},    // the polyline's bottom edge
        {495, 499, 70},    // the text stands left of its insertion point
        {501, 520, INFINITY},
        {600, 700, INFINITY}, // under the floor
        {0, 1000, 5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(kept.lowest_above(c.x0, c.x1, 5.0), c.expected) << c.x0 << " " << c.x1;

    kept.clear(10.0);
    EXPECT_EQ(kept.lowest_above(0, 1000, 5.0), INFINITY) << "cleared";
}

// A value typed far out of range puts a piece beyond any sheet: it is kept or left out
// without the strips' numbers overflowing, and a span as wide is answered from every
// piece, not strip by strip.
TEST(SheetObstacles, PiecesAndSpansFarOutOfRange)
{
    SheetObstacles kept;
    kept.clear(10.0);
    kept.add(Line_({1e21, 40, 0}, {1e21, 60, 0}, 7));       // beyond any sheet, upright
    kept.add(Line_({-1e21, 30, 0}, {1e21, 30, 0}, 7));      // across everything: kept in none
    kept.add(Line_({0, 50, 0}, {100, 50, 0}, 7));
    EXPECT_DOUBLE_EQ(kept.lowest_above(10, 20, 5.0), 50);
    EXPECT_DOUBLE_EQ(kept.lowest_above(1e21 - 1e6, 1e21 + 1e6, 5.0), 40);
    EXPECT_DOUBLE_EQ(kept.lowest_above(-1e22, 1e22, 5.0), 40);
    EXPECT_DOUBLE_EQ(kept.lowest_above(0, 1e12, 5.0), 50);
}

} // namespace
