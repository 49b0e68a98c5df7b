/*
 * Builds the whole grid in the constructor and then only answers cell look-ups. One pass over the
 * lines finds the bounding box and sets aside segments with a non-finite end; the cell side
 * follows from that box; two more passes count and then fill the cells. cells_of both places the
 * segments and serves the queries of near, so boxes that meet share a cell. The grid keeps
 * indices, not coordinates, so what it returns fits only the lines it was built from.
 */
#include "files/dxf_import/segment_grid.h"

#include <algorithm>
#include <cmath>

namespace {

bool finite(Point2D p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// About as many cells as segments, none smaller than the segments' mean extent, and no
// more than this many on a side.
constexpr double most_cells_per_side = 4096.0;

} // namespace

SegmentGrid::SegmentGrid(const std::vector<std::vector<Point2D>> &lines)
{
    double x1 = 0.0, y1 = 0.0, extent = 0.0;
    bool any = false;
    for (uint32_t p = 0; p < lines.size(); ++p)
        for (uint32_t u = 0; u + 1 < lines[p].size(); ++u) {
            const Point2D a = lines[p][u], b = lines[p][u + 1];
            all_.push_back({p, u});
            if (!finite(a) || !finite(b)) {
                everywhere_.push_back({p, u});
                continue;
            }
            const double lx = std::min(a.x, b.x), ly = std::min(a.y, b.y);
            const double hx = std::max(a.x, b.x), hy = std::max(a.y, b.y);
            x0_ = any ? std::min(x0_, lx) : lx;
            y0_ = any ? std::min(y0_, ly) : ly;
            x1 = any ? std::max(x1, hx) : hx;
            y1 = any ? std::max(y1, hy) : hy;
            extent += std::max(hx - lx, hy - ly);
            any = true;
        }
    const std::size_t placed = all_.size() - everywhere_.size();
    if (placed > 0) {
        const double width = x1 - x0_, height = y1 - y0_;
        // 100 segments in a 200 x 50 box give a side of 10, so 21 columns and 6 rows; with a mean
        // extent of 25 the cell grows to 25, so 9 columns and 3 rows.
        const double side = std::sqrt(std::max(width * height, 0.0) / double(placed));
        cell_ = std::max({side, extent / double(placed), width / most_cells_per_side, height / most_cells_per_side});
        // Segments that are all one point give 0 and end with a side of 1. The negated test also
        // catches NaN, which a plain cell_ <= 0.0 would let through.
        if (!(cell_ > 0.0) || !std::isfinite(cell_))
            cell_ = std::isfinite(std::max(width, height)) && std::max(width, height) > 0.0 ? std::max(width, height)
                                                                                           : 1.0;
        nx_ = std::size_t(std::clamp(std::floor(width / cell_) + 1.0, 1.0, most_cells_per_side));
        ny_ = std::size_t(std::clamp(std::floor(height / cell_) + 1.0, 1.0, most_cells_per_side));
    }
    // Counted first, then filled: each cell's entries lie together.
    start_.assign(nx_ * ny_ + 1, 0);
    const auto each_cell = [&](const Segment &s, auto &&visit) {
        const Cells c = cells_of(lines[s.line][s.index], lines[s.line][s.index + 1]);
        for (std::size_t y = c.y0; y <= c.y1; ++y)
            for (std::size_t x = c.x0; x <= c.x1; ++x)
                visit(y * nx_ + x);
    };
    std::vector<Segment> placed_segments;
    placed_segments.reserve(placed);
    for (const Segment &s : all_)
        if (finite(lines[s.line][s.index]) && finite(lines[s.line][s.index + 1]))
            placed_segments.push_back(s);
    // Counting one slot ahead lets the running sum below turn counts into starts: counts 2, 0, 3
    // become 0, 2, 2, 5.
    for (const Segment &s : placed_segments)
        each_cell(s, [&](std::size_t cell) { ++start_[cell + 1]; });
    for (std::size_t c = 0; c + 1 < start_.size(); ++c)
        start_[c + 1] += start_[c];
    entries_.resize(start_.back());
    // The write positions are a copy, since start_ must keep the cell bounds that near reads.
    std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
    for (const Segment &s : placed_segments)
        each_cell(s, [&](std::size_t cell) { entries_[next[cell]++] = s; });
}

std::size_t SegmentGrid::column(double x) const
{
    // The clamp comes before the cast, as converting a negative or too large double is undefined.
    // A query outside the grid lands in an edge cell.
    return std::size_t(std::clamp(std::floor((x - x0_) / cell_), 0.0, double(nx_ - 1)));
}

std::size_t SegmentGrid::row(double y) const
{
    return std::size_t(std::clamp(std::floor((y - y0_) / cell_), 0.0, double(ny_ - 1)));
}

SegmentGrid::Cells SegmentGrid::cells_of(Point2D a, Point2D b) const
{
    // The default Cells has finite = false, which makes near visit every segment.
    if (!finite(a) || !finite(b))
        return {};
    return {true, column(std::min(a.x, b.x)), row(std::min(a.y, b.y)), column(std::max(a.x, b.x)),
            row(std::max(a.y, b.y))};
}
