#pragma once
#include "geometry/point2d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The segments of some polylines (segment u of line p runs from point u to point u + 1) in
// a uniform grid of cells over their bounding boxes, so that the segments a given segment
// may touch are found without testing every one. A segment goes into every cell its box
// covers; a segment with a coordinate that is no finite number goes with every query, and
// a query by such a segment returns every segment.
class SegmentGrid {
public:
    struct Segment {
        uint32_t line;
        uint32_t index;
    };

    explicit SegmentGrid(const std::vector<std::vector<Point2D>> &lines);

    // Every segment whose box meets the box of the segment a-b (the boxes' edges
    // included), and maybe some more; a segment may come more than once.
    template <typename Found>
    void near(Point2D a, Point2D b, Found found) const
    {
        for (const Segment &s : everywhere_)
            found(s);
        const Cells c = cells_of(a, b);
        if (!c.finite) {
            for (const Segment &s : all_)
                found(s);
            return;
        }
        for (std::size_t y = c.y0; y <= c.y1; ++y)
            for (std::size_t x = c.x0; x <= c.x1; ++x) {
                const std::size_t cell = y * nx_ + x;
                for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k)
                    found(entries_[k]);
            }
    }

private:
    struct Cells {
        bool finite = false;
        std::size_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Cells cells_of(Point2D a, Point2D b) const;
    std::size_t column(double x) const;
    std::size_t row(double y) const;

    double x0_ = 0.0, y0_ = 0.0; // the grid's corner
    double cell_ = 1.0;          // the cells' side
    std::size_t nx_ = 1, ny_ = 1;
    std::vector<uint32_t> start_;   // the entries of cell c: start_[c] .. start_[c + 1]
    std::vector<Segment> entries_;
    std::vector<Segment> everywhere_; // segments with a coordinate that is no finite number
    std::vector<Segment> all_;
};
