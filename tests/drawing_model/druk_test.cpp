#include "drawing_model/druk.h"

#include "drawing_model/aci_palette.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/recording_canvas.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"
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

TEST(PageBounds, CountPagesAfterRoundingTheQuotientToSixDecimals)
{
    struct Case {
        double width;
        int columns;
    } cases[] = {{2.0000001, 2}, {2.001, 3}, {1.0, 1}, {0.3, 1}, {0.0, 1}, {-5.0, 1}, {1e9, max_grid_pages}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(int(page_bounds(0, c.width * 190.0, 190.0, {}).size()) - 1, c.columns);
    }
}

// A zero, negative or infinite page size used to give no columns at all (an infinite
// scale divided the drawing into zero pages); one page is the least a layout holds.
TEST(PageBounds, ABrokenPageSizeGivesOnePage)
{
    for (const double size : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const PageLayout layout = page_layout(Point3D{0, 0, 0}, Point3D{40000, 15000, 0}, Point2D{size, size}, {});
        EXPECT_EQ(layout.columns(), 1);
        EXPECT_EQ(layout.rows(), 1);
    }
}

// The pages of a printout were laid from the drawing's right edge, so the first page held
// a sliver of the drawing, and the page edges fell wherever the page size put them:
// through the band titles ("Existing grou|nd level"). Pages now start at the drawing's
// left edge and end before a text the edge would cut, unless that text starts in the
// first half of the page.
TEST(PageBounds, PagesStartAtTheLeftAndEndBeforeATextTheyWouldCut)
{
    const std::vector<double> plain = page_bounds(0, 250, 100, {});
    EXPECT_EQ(plain, (std::vector<double>{0, 100, 200, 250}));
    // A text over 90 .. 110 moves the first cut back to 90; then one over 185 .. 195
    // moves the second (90 + 100 = 190) back to 185.
    const std::vector<double> cut = page_bounds(0, 250, 100, {{185, 195}, {90, 110}});
    EXPECT_EQ(cut, (std::vector<double>{0, 90, 185, 250}));
    // A cut at 100 moved back to 95 falls into an earlier text: it goes back again.
    EXPECT_EQ(page_bounds(0, 150, 100, {{95, 105}, {80, 97}}), (std::vector<double>{0, 80, 150}));
    // A text that starts in the first half of the page is cut where the page ends.
    EXPECT_EQ(page_bounds(0, 150, 100, {{30, 120}}), (std::vector<double>{0, 100, 150}));
}

TEST(PageLayout, RowsRunFromTheTopAndPagesGiveTheirPartOfTheDrawing)
{
    const DrawingBox text{95, 105, 40, 60}; // crosses the first column's and row's cut
    const PageLayout layout = page_layout(Point3D{0, -100, 0}, Point3D{250, 100, 0}, Point2D{100, 150}, {text});
    EXPECT_EQ(layout.x, (std::vector<double>{0, 95, 195, 250}));
    EXPECT_EQ(layout.y, (std::vector<double>{100, -50, -100}));
    const DrawingBox page = layout.page(1, 1);
    EXPECT_EQ(page.xmin, 95);
    EXPECT_EQ(page.xmax, 195);
    EXPECT_EQ(page.ymax, -50);
    EXPECT_EQ(page.ymin, -100);
    EXPECT_TRUE(nothing_in(page, {DrawingBox{0, 10, 0, 10}}));
    EXPECT_FALSE(nothing_in(page, {DrawingBox{0, 100, -60, -55}}));
}

// The grid stopped at 255 columns, its last page reaching to the drawing's end: of a
// drawing 3,200 pages wide the printout showed 255 pages and nothing said that the rest
// was left out. Every page is now at most a page; the layout takes every part of the
// drawing, or as many pages as max_grid_pages from the top-left and says how many the
// whole would take.
TEST(PageLayout, EveryPartOfAWideDrawingIsOnSomePageOrTheLayoutSaysWhatIsLeftOut)
{
    const double page = 100;
    struct Case {
        double columns, rows; // the drawing, in pages
        int laid_columns, laid_rows;
    } cases[] = {
        {3200, 1, 3200, 1},          // the grown project's sheet: all of it
        {3200.5, 1, 3201, 1},        // a part of a page more
        {20000, 1, 20000, 1},        // as many pages as a layout takes
        {25000, 1, 20000, 1},        // more: the first 20,000 from the left
        {300, 100, 200, 100},        // every row, and the columns the pages reach
        {1, 30000, 1, 20000},        // a tall drawing: the rows from the top
        {1e9, 3, 6666, 3},           // a broken scale's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        const Point3D emin{-500, -200, 0};
        const Point3D emax{emin.x + c.columns * page, emin.y + c.rows * page, 0};
        const PageLayout layout = page_layout(emin, emax, Point2D{page, page}, {});
        ASSERT_EQ(layout.columns(), c.laid_columns);
        ASSERT_EQ(layout.rows(), c.laid_rows);
        EXPECT_LE((long long)layout.columns() * layout.rows(), max_grid_pages);
        // No page is more than a page: a part of the drawing past the last bound is on no page.
        for (int i = 0; i < layout.columns(); ++i)
            ASSERT_LE(layout.x[size_t(i) + 1] - layout.x[size_t(i)], page * (1 + 1e-9)) << "column " << i;
        for (int i = 0; i < layout.rows(); ++i)
            ASSERT_LE(layout.y[size_t(i)] - layout.y[size_t(i) + 1], page * (1 + 1e-9)) << "row " << i;
        // From the top-left corner.
        EXPECT_EQ(layout.x.front(), emin.x);
        EXPECT_EQ(layout.y.front(), emax.y);
        const bool whole = c.laid_columns == std::ceil(c.columns) && c.laid_rows == std::ceil(c.rows);
        EXPECT_EQ(layout.complete(), whole);
        if (whole) {
            EXPECT_EQ(layout.x.back(), emax.x);
            EXPECT_EQ(layout.y.back(), emin.y);
        } else {
            // What the whole would take, and where the pages end.
            EXPECT_EQ(layout.columns_of_whole(), (long long)std::ceil(c.columns));
            EXPECT_EQ(layout.rows_of_whole(), (long long)std::ceil(c.rows));
            EXPECT_EQ(layout.pages_of_whole(), (long long)std::ceil(c.columns) * (long long)std::ceil(c.rows));
            EXPECT_NEAR(layout.x.back(), emin.x + c.laid_columns * page, 1e-6 * page);
            EXPECT_NEAR(layout.y.back(), emax.y - c.laid_rows * page, 1e-6 * page);
            EXPECT_EQ(layout.whole.xmax, emax.x);
            EXPECT_EQ(layout.whole.ymin, emin.y);
        }
    }
}

TEST(TextBoxes, ALineOfTextTurnsAboutItsAlignmentPoint)
{
    const Text_ left({0, 0, 1}, {10, 20, 0}, {10, 20, 0}, QStringLiteral("abcd"), 10, 0.7, 7, 0, 0);
    const DrawingBox a = text_box(left);
    EXPECT_NEAR(a.xmin, 10, 1e-9);
    EXPECT_NEAR(a.xmax, 10 + 44, 1e-9);
    EXPECT_NEAR(a.ymin, 20 - 5, 1e-9);
    EXPECT_NEAR(a.ymax, 20 + 17, 1e-9);
    const Text_ upright({0, 0, 1}, {0, 0, 0}, {0, 0, 0}, QStringLiteral("abcd"), 10, 0.7, 7, 1, 90);
    const DrawingBox b = text_box(upright);
    EXPECT_NEAR(b.ymin, -22, 1e-9);
    EXPECT_NEAR(b.ymax, 22, 1e-9);
    EXPECT_NEAR(b.xmin, -17, 1e-9);
    EXPECT_NEAR(b.xmax, 5, 1e-9);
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

TEST(PageWindows, EachPageShowsItsPartFromTheTopLeftOfItsArea)
{
    PageWindowInput in;
    in.emin = Point3D{0, 0, 0};
    in.emax = Point3D{40000, 15000, 0};
    in.skala = 100;
    in.device = margines{4, 4, 4, 4};
    in.user = margines{10, 10, 5, 15};
    in.szerokosc_mm = 202;
    in.wysokosc_mm = 289;
    const PageLayout layout = page_layout(in.emin, in.emax, Point2D{100 * 190, 100 * 275}, {});
    ASSERT_EQ(layout.columns(), 3);
    const PrintWindow first = layout_window(in, layout, 0, 0);
    // The inner area's left edge: the window's left plus the user's extra left margin.
    EXPECT_NEAR(first.xmin + 100 * (10 - 4), 0, 1e-6);
    EXPECT_NEAR(first.ymax - 100 * (5 - 4), 15000, 1e-6);
    EXPECT_NEAR(first.xmax - first.xmin, 100 * 202, 1e-6);
    EXPECT_NEAR(first.ymax - first.ymin, 100 * 289, 1e-6);
    const PrintWindow second = layout_window(in, layout, 1, 0);
    EXPECT_NEAR(second.xmin - first.xmin, 100 * 190, 1e-6);
    EXPECT_NEAR(window_scale(second, in.szerokosc_mm, in.wysokosc_mm), 100, 1e-9);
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

// "Dopasuj do strony" enlarged a drawing that the page held at its own scale: its texts
// and scales came out larger than the sheet states. Such a drawing keeps its scale (one
// paper mm is its nominal units) about its centre or from the top-left corner of the
// page's area; a larger one is still made smaller to fit.
TEST(PageWindows, FittingKeepsTheDrawingsOwnScaleWhenThePageHoldsIt)
{
    PageWindowInput in;
    in.emin = Point3D{0, 0, 0};
    in.emax = Point3D{20000, 10000, 0};
    in.skala = 20000.0 / 400;
    in.user = margines{10, 10, 5, 15};
    in.szerokosc_mm = 420;
    in.wysokosc_mm = 297;
    in.area = Point2D{400, 277};
    in.nominal = 100;
    ASSERT_TRUE(fits_at_own_scale(in));
    const PrintWindow centred = fitted_window(in, true);
    EXPECT_NEAR(window_scale(centred, in.szerokosc_mm, in.wysokosc_mm), 100, 1e-9);
    EXPECT_NEAR(centred.xmin + 100 * 10 + 100 * 400 / 2, 10000, 1e-6); // the area's centre on the drawing's
    const PrintWindow top_left = fitted_window(in, false);
    EXPECT_NEAR(top_left.xmin + 100 * 10, 0, 1e-6);
    EXPECT_NEAR(top_left.ymax - 100 * 5, 10000, 1e-6);

    in.emax = Point3D{60000, 10000, 0}; // 600 mm at its own scale: wider than the page
    in.skala = 60000.0 / 400;
    EXPECT_FALSE(fits_at_own_scale(in));
    EXPECT_GT(window_scale(fitted_window(in, true), in.szerokosc_mm, in.wysokosc_mm), 100);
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
// drawing with a thousand times too many pages. They follow the pages of the layout.
TEST(PageContours, FollowThePagesOfTheLayout)
{
    DXF_Object drawing(QStringLiteral("d"));
    const PageLayout layout = page_layout(Point3D{0, 0, 0}, Point3D{40, 15, 0}, Point2D{19, 27.7}, {});
    ASSERT_EQ(layout.columns(), 3);
    ASSERT_EQ(layout.rows(), 1);
    add_page_contours(drawing, layout);
    const DXF_Layer *layer = drawing.layer(QStringLiteral("0"));
    ASSERT_NE(layer, nullptr);
    const auto &lines = layer->entity_lists.front()->entities;
    ASSERT_EQ(lines.size(), 4u + 2u);
    const auto &second = static_cast<const Line_ &>(*lines[1]);
    EXPECT_NEAR(second.p1.x, 19, 1e-9);
    EXPECT_NEAR(second.p1.y, 15, 1e-9);
    EXPECT_NEAR(second.p2.y, 0, 1e-9);
    const auto &top = static_cast<const Line_ &>(*lines[4]);
    EXPECT_NEAR(top.p1.y, 15, 1e-9);
    EXPECT_NEAR(top.p2.x, 40, 1e-9);
    EXPECT_EQ(top.colinx, 9);
}

// A page's pixel geometry stays whole numbers whatever it is given: the negative area of a
// drawing without extent, margins or an area no printer has, a resolution of nothing.
TEST(PrintPageDrawing, GeometryOfAnyInputStaysInRange)
{
    struct Case {
        const char *what;
        margines user;
        Point2D area;
        double mm_per_pixel;
    };
    const Case cases[] = {
        {"a drawing without extent", margines{10, 5, 10, 5}, Point2D{-1.00001e13, -1.00001e13}, 0.846667},
        {"margins beyond any sheet", margines{1e22, 1e22, 1e22, 1e22}, Point2D{80, 80}, 1},
        {"an area beyond any sheet", margines{10, 10, 10, 10}, Point2D{1e30, 1e30}, 0.1},
        {"no resolution", margines{10, 10, 10, 10}, Point2D{80, 80}, 0},
        {"not a number", margines{10, 10, 10, 10}, Point2D{std::nan(""), std::nan("")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PrintPage page = page_pixels(c.user, margines{0, 0, 0, 0}, c.area, c.mm_per_pixel, c.mm_per_pixel);
        EXPECT_GE(page.gran.width(), 0);
        EXPECT_GE(page.gran.height(), 0);
        // The right and bottom edges, and the canvas, are representable.
        EXPECT_LE(std::abs(qint64(page.gran.left()) + page.gran.width()), qint64(1) << 26);
        EXPECT_LE(std::abs(qint64(page.gran.top()) + page.gran.height()), qint64(1) << 26);
        EXPECT_LE(std::abs(qint64(page.size.width())), qint64(1) << 26);
    }
    const PrintPage empty =
        page_pixels(margines{10, 10, 10, 10}, margines{0, 0, 0, 0}, Point2D{-1e13, -1e13}, 1, 1);
    EXPECT_EQ(empty.gran, QRect(10, 10, 0, 0));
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
