// The page layout of a printout files each box of the drawing to the pages it meets in one
// pass, and moves each cut back over the texts of its own piece only. Both give what the
// page-by-page look gives: the same pages marked, the same cuts, on random drawings with
// boxes that touch the page bounds, lie outside the layout, are turned inside out or
// hold no number; filed a part of the boxes at a time, the same.
#include "drawing_model/druk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The cuts as the layout made them cut by cut: going back over every text of the drawing
// until the cut crosses none.
std::vector<double> cuts_one_by_one(double from, double to, double step, const std::vector<std::pair<double, double>> &spans)
{
    std::vector<double> bounds{from};
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) {
        bounds.push_back(to);
        return bounds;
    }
    double a = from;
    while (std::nearbyint((to - a) / step * 1000000.0) / 1000000.0 > 1 && int(bounds.size()) < max_grid_pages) {
        double c = a + step;
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto &[lo, hi] : spans)
                if (lo < c && c < hi && lo >= a + step / 2) {
                    c = lo;
                    moved = true;
                }
        }
        bounds.push_back(c);
        a = c;
    }
    bounds.push_back(to);
    return bounds;
}

std::vector<bool> marks_page_by_page(const PageLayout &layout, const std::vector<DrawingBox> &boxes)
{
    std::vector<bool> marked;
    for (int c = 0; c < layout.columns(); ++c)
        for (int r = 0; r < layout.rows(); ++r)
            marked.push_back(!nothing_in(layout.page(c, r), boxes));
    return marked;
}

// A number on the grid of `unit` most of the time, so that boxes end on page bounds.
double coordinate(std::mt19937 &random, double lo, double hi, double unit)
{
    std::uniform_real_distribution<double> any(lo, hi);
    const double v = any(random);
    return random() % 3 == 0 ? std::round(v / unit) * unit : v;
}

// The marks of pages_with_something filed `each` boxes at a time, as the paper choice
// files a large drawing's boxes between the window's events.
std::vector<bool> marks_in_parts(const PageLayout &layout, const std::vector<DrawingBox> &boxes, std::size_t each)
{
    PageMarking marking(layout, boxes);
    std::size_t parts = 1;
    while (marking.take(each))
        ++parts;
    EXPECT_EQ(parts, std::max<std::size_t>(1, (boxes.size() + each - 1) / each));
    return marking.marked();
}

} // namespace

TEST(PageMarks, OnePassMarksThePagesThatTheLookAtEachPageMarks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(71042);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const double page = 10 + double(random() % 40);
        const double width = page * double(1 + random() % 12);
        const double height = page * double(1 + random() % 8);
        std::vector<DrawingBox> texts;
        for (int i = 0; i < int(random() % 20); ++i) {
            const double x = coordinate(random, 0, width, page);
            const double y = coordinate(random, 0, height, page);
            texts.push_back(DrawingBox{x, x + double(random() % 15), y, y + double(random() % 6)});
        }
        const PageLayout layout = page_layout(Point3D{0, 0, 0}, Point3D{width, height, 0}, Point2D{page, page}, texts);
        std::vector<DrawingBox> boxes;
        for (int i = 0; i < int(random() % 60); ++i) {
            double x0 = coordinate(random, -page, width + page, page);
            double x1 = coordinate(random, -page, width + page, page);
            double y0 = coordinate(random, -page, height + page, page);
            double y1 = coordinate(random, -page, height + page, page);
            if (random() % 4 != 0) { // most boxes the right way round, a few inside out
                if (x0 > x1)
                    std::swap(x0, x1);
                if (y0 > y1)
                    std::swap(y0, y1);
            }
            if (random() % 5 == 0) // a point or a line along a bound
                x1 = x0;
            boxes.push_back(DrawingBox{x0, x1, y0, y1});
        }
        boxes.push_back(DrawingBox{nan, 1, 1, 2});
        boxes.push_back(DrawingBox{-inf, inf, height / 2, height / 2});
        ASSERT_EQ(pages_with_something(layout, boxes), marks_page_by_page(layout, boxes));
        ASSERT_EQ(pages_with_something(layout, {}), marks_page_by_page(layout, {}));
        for (const std::size_t each : {std::size_t(1), std::size_t(7), boxes.size()})
            ASSERT_EQ(marks_in_parts(layout, boxes, each), marks_page_by_page(layout, boxes)) << "parts of " << each;
    }
    // A layout of no pages, and one whose bounds run the wrong way.
    for (const PageLayout &odd : {PageLayout{}, PageLayout{{0, 50, 20}, {10, 30, 0}}, PageLayout{{0, nan}, {5, 0}}}) {
        const std::vector<DrawingBox> boxes{{5, 6, 5, 6}, {25, 30, 1, 2}, {-5, 100, 20, 25}};
        EXPECT_EQ(pages_with_something(odd, boxes), marks_page_by_page(odd, boxes));
        EXPECT_EQ(marks_in_parts(odd, boxes, 2), marks_page_by_page(odd, boxes));
    }
}

TEST(PageMarks, CutsGoBackOverTheTextsAsTheyDidOneByOne)
{
    std::mt19937 random(20240601);
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        const double step = 5 + double(random() % 50);
        const double to = step * double(random() % 30) + double(random() % 7);
        std::vector<std::pair<double, double>> spans;
        for (int i = 0; i < int(random() % 80); ++i) {
            const double lo = coordinate(random, -step, to + step, step / 2);
            spans.emplace_back(lo, lo + double(random() % int(step)));
        }
        if (round % 10 == 0)
            spans.emplace_back(std::numeric_limits<double>::quiet_NaN(), to);
        ASSERT_EQ(page_bounds(0, to, step, spans), cuts_one_by_one(0, to, step, spans));
    }
}
