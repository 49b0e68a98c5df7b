#include "drawing/writer/sheet_obstacles.h"

#include "drawing_model/block_entities.h"
#include "drawing_model/polyline_entities.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {
// A piece longer than this many strips is kept in none: a frame around the whole sheet
// would fill the index, and nothing of a profile's own runs that far.
constexpr int64_t most_strips = 100000;
} // namespace

void SheetObstacles::clear(double strip)
{
    pieces_.clear();
    strips_.clear();
    strip_ = strip > 0.0 && std::isfinite(strip) ? strip : 1.0;
}

int64_t SheetObstacles::strip_of(double x) const
{
    // A place beyond any sheet (a value typed far out of range) lies in the farthest strip
    // on its side: the strip's number stays a whole number of the index.
    constexpr double farthest = 1e15;
    return int64_t(std::clamp(std::floor(x / strip_), -farthest, farthest));
}

void SheetObstacles::keep(const Piece &p)
{
    if (!std::isfinite(p.x0) || !std::isfinite(p.x1) || !std::isfinite(p.y0) || !std::isfinite(p.y1))
        return;
    const int64_t a = strip_of(std::min(p.x0, p.x1));
    const int64_t b = strip_of(std::max(p.x0, p.x1));
    if (b - a > most_strips)
        return;
    const auto index = uint32_t(pieces_.size());
    pieces_.push_back(p);
    for (int64_t s = a; s <= b; ++s)
        strips_[s].push_back(index);
}

void SheetObstacles::line(double ax, double ay, double bx, double by) { keep({ax, ay, bx, by, true}); }

void SheetObstacles::box(double ax, double ay, double bx, double by)
{
    keep({std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), false});
}

void SheetObstacles::add(const DXF_Entity &e)
{
    if (const auto *t = dynamic_cast<const Text_ *>(&e)) {
        if (t->textstr.trimmed().isEmpty())
            return;
        const double along = 0.6 * t->h * (t->szer > 0.0 ? t->szer : 1.0) * double(t->textstr.size());
        const double a = t->obr * M_PI / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        // The corners of the text's box, from its insertion point along and across it; a
        // text aligned on its centre or its end reaches back from there.
        const double start = t->hor_align == 1 ? -along / 2.0 : t->hor_align == 2 ? -along : 0.0;
        const double xs[] = {start, start + along};
        const double ys[] = {0.0, t->h};
        const Point3D o = t->hor_align == 0 ? t->p1 : t->align_pt;
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (double u : xs)
            for (double v : ys) {
                const double x = o.x + u * c - v * s;
                const double y = o.y + u * s + v * c;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        box(x0, y0, x1, y1);
    } else if (const auto *l = dynamic_cast<const Line_ *>(&e)) {
        line(l->p1.x, l->p1.y, l->p2.x, l->p2.y);
    } else if (const auto *c = dynamic_cast<const Circle_ *>(&e)) {
        box(c->p1.x - c->radius, c->p1.y - c->radius, c->p1.x + c->radius, c->p1.y + c->radius);
    } else if (const auto *i = dynamic_cast<const Insert_ *>(&e)) {
        const double r = std::max(std::abs(i->scale.x), std::abs(i->scale.y));
        box(i->p1.x - r, i->p1.y - r, i->p1.x + r, i->p1.y + r);
    } else if (const auto *pl = dynamic_cast<const Polyline_ *>(&e)) {
        const int n = pl->numvertices;
        for (int k = 0; k + 1 < n; ++k)
            line(pl->polypoints[k].x, pl->polypoints[k].y, pl->polypoints[k + 1].x, pl->polypoints[k + 1].y);
        if (pl->closed && n > 2)
            line(pl->polypoints[n - 1].x, pl->polypoints[n - 1].y, pl->polypoints[0].x, pl->polypoints[0].y);
        if (n == 1)
            box(pl->polypoints[0].x, pl->polypoints[0].y, pl->polypoints[0].x, pl->polypoints[0].y);
    } else {
        Point3D hi{-INFINITY, -INFINITY, -INFINITY};
        Point3D lo{INFINITY, INFINITY, INFINITY};
        e.max_min_extents(hi, lo);
        box(lo.x, lo.y, hi.x, hi.y);
    }
}

double SheetObstacles::lowest_above(double x0, double x1, double from) const
{
    double lowest = std::numeric_limits<double>::infinity();
    if (!(x0 < x1))
        return lowest;
    const auto consider = [&](const Piece &p) {
        double low = 0.0, high = 0.0;
        if (p.line) {
            const double a = std::min(p.x0, p.x1), b = std::max(p.x0, p.x1);
            if (a == b) { // upright: shows only strictly inside the span
                if (!(a > x0 && a < x1))
                    return;
                low = std::min(p.y0, p.y1);
                high = std::max(p.y0, p.y1);
            } else {
                const double c0 = std::max(a, x0), c1 = std::min(b, x1);
                if (!(c0 < c1))
                    return;
                const auto y_at = [&p](double x) { return p.y0 + (p.y1 - p.y0) * (x - p.x0) / (p.x1 - p.x0); };
                low = std::min(y_at(c0), y_at(c1));
                high = std::max(y_at(c0), y_at(c1));
            }
        } else {
            if (!(p.x1 > x0 && p.x0 < x1) && !(p.x0 == p.x1 && p.x0 > x0 && p.x0 < x1))
                return;
            low = p.y0;
            high = p.y1;
        }
        if (high <= from)
            return;
        lowest = std::min(lowest, std::max(low, from));
    };
    const int64_t first = strip_of(x0), last = strip_of(x1);
    // A span over more strips than a piece may be kept in looks at every piece once.
    if (last - first > most_strips) {
        for (const Piece &p : pieces_)
            consider(p);
        return lowest;
    }
    std::unordered_set<uint32_t> seen;
    for (int64_t s = first; s <= last; ++s) {
        const auto it = strips_.find(s);
        if (it == strips_.end())
            continue;
        for (uint32_t index : it->second)
            if (seen.insert(index).second)
                consider(pieces_[index]);
    }
    return lowest;
}
