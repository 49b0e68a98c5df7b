#include "drawing/model/druk.h"

#include "drawing/model/aci_palette.h"
#include "drawing/model/dxf_object.h"
#include "drawing/model/recording_canvas.h"
#include "drawing/model/simple_entities.h"
#include "gui_application_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// An A4 portrait page at 300 dpi whose printable area starts 50 px in: 4.23 mm margins.
PageParameters a4_page()
{
    return PageParameters{300, 300, 50, 50, 2480, 3508, 2380 / 300.0 * 25.4, 3408 / 300.0 * 25.4};
}
} // namespace

TEST(PageGrid, CountsPagesAfterRoundingTheQuotientToSixDecimals)
{
    struct Case {
        double width;
        int columns;
    } cases[] = {{2.0000001, 2}, {2.001, 3}, {1.0, 1}, {0.3, 1}, {0.0, 1}, {-5.0, 1}, {1e9, max_grid_pages}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(page_grid(c.width * 190.0, 10.0, Point2D{190.0, 270.0}).columns, c.columns);
    }
}

// A zero, negative or infinite page size used to give no columns at all (an infinite
// scale divided the drawing into zero pages); one page is the least a grid holds.
TEST(PageGrid, ABrokenPageSizeGivesOnePage)
{
    for (const double size : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const PageGrid grid = page_grid(40000, 15000, Point2D{size, size});
        EXPECT_EQ(grid.columns, 1);
        EXPECT_EQ(grid.rows, 1);
    }
}

TEST(PageArea, MarginsBelowTheDevicesAreRaisedToThem)
{
    const PageParameters page = a4_page();
    const margines device = ofsety(page);
    EXPECT_NEAR(device.lewy, 50 / 300.0 * 25.4, 1e-9);
    EXPECT_NEAR(device.prawy, 50 / 300.0 * 25.4, 1e-9);
    EXPECT_NEAR(device.dolny, 50 / 300.0 * 25.4, 1e-9);

    margines user{1, 10, 2, 15};
    const Point2D area = page_area(page, user);
    EXPECT_NEAR(user.lewy, device.lewy, 1e-9);
    EXPECT_EQ(user.prawy, 10);
    EXPECT_NEAR(user.gorny, device.gorny, 1e-9);
    EXPECT_EQ(user.dolny, 15);
    EXPECT_NEAR(area.x, 2480 / 300.0 * 25.4 - device.lewy - 10, 1e-9); // the sheet less the margins
    EXPECT_NEAR(area.y, 3508 / 300.0 * 25.4 - device.gorny - 15, 1e-9);
}

TEST(PrintMapping, BothAxesTakeTheSmallerScaleAndAFlatWindowScalesOne)
{
    const params p = set_print_parameters(0, 0, 1000, 500, PrintWindow{0, 100, 0, 100});
    EXPECT_EQ(p.xscale, 5);
    EXPECT_EQ(p.yscale, 5);
    EXPECT_EQ(p.xmid, 50);
    EXPECT_EQ(print_mapping.yscale, 5);

    const params flat = set_print_parameters(0, 0, 1000, 500, PrintWindow{10, 10, 0, 1000});
    EXPECT_EQ(flat.xscale, 0.5); // x takes 1, y 0.5: both the smaller
    const params flat_big = set_print_parameters(0, 0, 1000, 5000, PrintWindow{10, 10, 0, 1000});
    EXPECT_EQ(flat_big.xscale, 1);
    EXPECT_EQ(flat_big.yscale, 1);
}

TEST(PrintMapping, PointsRoundHalfToEvenAndStopAtTheIntegerRange)
{
    const Drukarka d(set_print_parameters(0, 0, 100, 100, PrintWindow{0, 100, 0, 100}));
    EXPECT_EQ(d.real_to_screen(Point3D{2.5, 97.5, 0}, nullptr), QPoint(2, 2));
    EXPECT_EQ(d.real_to_screen(Point3D{3.5, 96.5, 0}, nullptr), QPoint(4, 4));
    EXPECT_EQ(d.real_to_screen(Point3D{1e300, -1e300, 0}, nullptr), QPoint(INT_MAX, INT_MAX));
    EXPECT_EQ(d.real_to_screen(Point3D{-1e300, 1e300, 0}, nullptr), QPoint(INT_MIN, INT_MIN));
}

TEST(PageWindows, NeighbouringPagesMeetAndTheLastEndsAtTheExtents)
{
    PageWindowInput in;
    in.emin = Point3D{0, 0, 0};
    in.emax = Point3D{40000, 15000, 0};
    in.skala = 100;
    in.device = margines{4, 4, 4, 4};
    in.user = margines{10, 10, 5, 15};
    in.szerokosc_mm = 202;
    in.wysokosc_mm = 289;
    const PageGrid grid{3, 1};
    const PrintWindow last = grid_window(in, grid, 2, 0);
    // The inner area's right edge: the window's right less the user's extra right margin.
    EXPECT_NEAR(last.xmax - 100 * (10 - 4), 40000, 1e-6);
    EXPECT_NEAR(last.ymin + 100 * (15 - 4), 0, 1e-6);
    EXPECT_NEAR(last.xmax - last.xmin, 100 * 202, 1e-6);
    const PrintWindow middle = grid_window(in, grid, 1, 0);
    const double inner_width = 100 * (202 - (10 - 4) - (10 - 4));
    EXPECT_NEAR(last.xmax - middle.xmax, inner_width, 1e-6);
}

TEST(PageWindows, FittingKeepsThePageShapeAroundTheDrawing)
{
    PageWindowInput in;
    in.emin = Point3D{0, 0, 0};
    in.emax = Point3D{400, 100, 0};
    in.skala = 0; // margins add nothing
    in.area = Point2D{200, 100};
    const PrintWindow centred = fitted_window(in, true);
    EXPECT_NEAR(centred.ymax - centred.ymin, 200, 1e-9);
    EXPECT_NEAR(centred.ymin, -50, 1e-9);
    const PrintWindow top_left = fitted_window(in, false);
    EXPECT_NEAR(top_left.ymax, 200, 1e-9);
    EXPECT_NEAR(top_left.ymin, 0, 1e-9);
}

// Pages under 100 rows had no strip at all (the strip height divided by zero); every row
// of a page of any height is sent once.
TEST(RasterStrips, EveryRowOnceInAtLeastOneStrip)
{
    for (const int height : {1, 50, 99, 100, 199, 250, 1001, 3408}) {
        SCOPED_TRACE(height);
        const auto strips = raster_strips(height);
        ASSERT_FALSE(strips.empty());
        int next = 0;
        for (const auto &[from, rows] : strips) {
            EXPECT_EQ(from, next);
            EXPECT_GT(rows, 0);
            next = from + rows;
        }
        EXPECT_EQ(next, height);
        EXPECT_LE(strips.size(), size_t(std::max(1, height / 100) + 1));
    }
    EXPECT_TRUE(raster_strips(0).empty());
}

// The contours were counted from the page size times 10^k but spaced by the nominal
// 100 / 10^k units per mm, so for a drawing in metres they covered a thousandth of the
// drawing with a thousand times too many pages. They now follow the page grid.
TEST(PageContours, FollowThePageGridInAnyUnit)
{
    for (const int k : {0, 3}) {
        SCOPED_TRACE(k);
        DXF_Object drawing(QStringLiteral("d"));
        drawing.emin = Point3D{0, 0, 0};
        drawing.emax = Point3D{40.0 / std::pow(10, k) * 1000, 15.0 / std::pow(10, k) * 1000, 0};
        const Point2D page{19.0 / std::pow(10, k) * 1000, 27.7 / std::pow(10, k) * 1000};
        const PageGrid grid = page_grid(drawing.emax.x, drawing.emax.y, page);
        ASSERT_EQ(grid.columns, 3);
        ASSERT_EQ(grid.rows, 1);
        add_page_contours(drawing, drawing.emin, drawing.emax, page, grid, k);
        const DXF_Layer *layer = drawing.layer(QStringLiteral("0"));
        ASSERT_NE(layer, nullptr);
        const auto &lines = layer->entity_lists.front()->entities;
        ASSERT_EQ(lines.size(), 4u + 2u);
        const double x0 = drawing.emax.x + contour_margin(k);
        const auto &leftmost = static_cast<const Line_ &>(*lines[3]);
        EXPECT_NEAR(leftmost.p1.x, x0 - 3 * page.x, 1e-9);
        const auto &top = static_cast<const Line_ &>(*lines[5]);
        EXPECT_NEAR(top.p1.y, page.y, 1e-9);
        EXPECT_EQ(top.colinx, 9);
    }
}

TEST(PrintPageDrawing, BordersAndClippedEntities)
{
    ensure_gui_application();
    DXF_Object drawing(QStringLiteral("d"));
    drawing.create_or_find_layer(QStringLiteral("A"))
        ->add_entity_to_layer(std::make_unique<Line_>(Point3D{-1000, 50, 0}, Point3D{1000, 50, 0}, 1));
    std::vector<Entity_List *> lists{drawing.layer(QStringLiteral("A"))->entity_lists.front().get()};

    const PrintPage geometry = page_pixels(margines{10, 10, 10, 10}, margines{0, 0, 0, 0}, Point2D{80, 80}, 1, 1);
    EXPECT_EQ(geometry.gran, QRect(10, 10, 80, 80));
    EXPECT_EQ(geometry.size, QSize(100, 100));
    for (const int borders : {0, 1, 2}) {
        SCOPED_TRACE(borders);
        PrintPage page = geometry;
        page.device = QSize(100, 100);
        page.borders = borders;
        page.arm = 3;
        page.pen_width = 1;
        page.window = PrintWindow{0, 100, 0, 100};
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            draw_print_page(painter, page, lists);
        }
        EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));      // the line, inside the frame
        EXPECT_EQ(image.pixel(5, 50), qRgb(255, 255, 255));    // clipped outside it
        EXPECT_EQ(image.pixel(10, 10) == qRgb(0, 0, 0), borders != 2); // cross or frame corner
        EXPECT_EQ(image.pixel(50, 10) == qRgb(0, 0, 0), borders == 1); // only the frame's side
    }
    EXPECT_EQ(tryb_grubosci_piora, 0);
}
