// The grid of segments must offer every segment whose box meets the box of the segment
// asked about: the crossing searches test only what it offers.
#include "files/dxf_import/segment_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

namespace {

bool boxes_meet(Point2D a, Point2D b, Point2D c, Point2D d)
{
    return std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <= std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
           std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <= std::min(std::max(a.y, b.y), std::max(c.y, d.y));
}

bool finite(Point2D p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Lines of every kind that meets: long and short, level and upright, of no length, on a
// common point, and with coordinates that are no finite number.
std::vector<std::vector<Point2D>> random_lines(std::mt19937 &rng)
{
    std::uniform_real_distribution<double> at(-500.0, 500.0);
    std::uniform_int_distribution<int> kind(0, 19);
    std::vector<std::vector<Point2D>> lines(std::uniform_int_distribution<int>(1, 12)(rng));
    for (auto &line : lines) {
        const int points = std::uniform_int_distribution<int>(0, 30)(rng);
        Point2D p{at(rng), at(rng)};
        for (int i = 0; i < points; ++i) {
            switch (kind(rng)) {
            case 0: p.x += 0.0; break;                                 // a segment of no length
            case 1: p.x += 800.0; break;                               // level and long
            case 2: p.y = std::round(p.y); break;                       // onto a common level
            case 3: p.x = std::numeric_limits<double>::quiet_NaN(); break;
            case 4: p.y = std::numeric_limits<double>::infinity(); break;
            case 5: p = {at(rng), at(rng)}; break;
            default: p = {std::isfinite(p.x) ? p.x + at(rng) / 20 : 0.0, std::isfinite(p.y) ? p.y + at(rng) / 20 : 0.0};
            }
            line.push_back(p);
        }
    }
    return lines;
}

} // namespace

TEST(SegmentGrid, OffersEverySegmentWhoseBoxMeetsTheBoxAskedAbout)
{
    std::mt19937 rng(2026);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const auto lines = random_lines(rng);
        const SegmentGrid grid(lines);
        for (std::size_t q = 0; q < lines.size(); ++q)
            for (std::size_t s = 0; s + 1 < lines[q].size(); ++s) {
                const Point2D a = lines[q][s], b = lines[q][s + 1];
                std::set<std::pair<uint32_t, uint32_t>> offered;
                grid.near(a, b, [&](const SegmentGrid::Segment &g) { offered.insert({g.line, g.index}); });
                for (std::size_t p = 0; p < lines.size(); ++p)
                    for (std::size_t u = 0; u + 1 < lines[p].size(); ++u) {
                        const Point2D c = lines[p][u], d = lines[p][u + 1];
                        const bool must = !finite(a) || !finite(b) || !finite(c) || !finite(d) || boxes_meet(a, b, c, d);
                        if (must)
                            ASSERT_TRUE(offered.count({uint32_t(p), uint32_t(u)})) << q << ":" << s << " " << p << ":" << u;
                    }
            }
    }
}

TEST(SegmentGrid, NoSegmentsAndOnePoint)
{
    const SegmentGrid none({});
    int found = 0;
    none.near({0, 0}, {1, 1}, [&](const SegmentGrid::Segment &) { ++found; });
    EXPECT_EQ(found, 0);
    const SegmentGrid point({{{2, 2}, {2, 2}}});
    point.near({2, 2}, {2, 2}, [&](const SegmentGrid::Segment &) { ++found; });
    EXPECT_EQ(found, 1);
}
