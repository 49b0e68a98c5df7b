#pragma once
#include "geometry/point2d.h"

#include <cmath>
#include <cstdint>
#include <optional>

// The two coordinates of a point in plan.
enum class PlanAxis : uint8_t { x, y };

// A node's point in plan. Each of its two coordinates is given or not; the node stands in
// plan only when both are (the point is whole), and lengths and angles are measured from a
// whole point alone. A node given one coordinate keeps it as it was given and stands
// nowhere until it is given the other.
// A coordinate given is a finite number other than 0: the project file and the node table
// write a coordinate not given as 0, so that a 0 read or typed gives none (`with`), and
// `number` gives 0 back for it. Everything else asks `whole`, `point` or the coordinates
// as optional values.
class PlanPoint {
public:
    constexpr PlanPoint() = default; // nothing given

    // The point of both numbers, each given as `with` takes it.
    static PlanPoint of(double x, double y) { return PlanPoint(Given{}, given(x), given(y)); }
    static PlanPoint of(Point2D p) { return of(p.x, p.y); }

    // Both coordinates given: the node stands in plan.
    bool whole() const { return x_ != 0.0 && y_ != 0.0; }
    // Neither given.
    bool none() const { return x_ == 0.0 && y_ == 0.0; }
    // The point, where it is whole.
    std::optional<Point2D> point() const
    {
        return whole() ? std::optional(Point2D{x_, y_}) : std::nullopt;
    }

    Point2D unchecked() const { return {x_, y_}; }
    std::optional<double> x() const { return coordinate(PlanAxis::x); }
    std::optional<double> y() const { return coordinate(PlanAxis::y); }
    std::optional<double> coordinate(PlanAxis a) const
    {
        const double v = a == PlanAxis::x ? x_ : y_;
        return v != 0.0 ? std::optional(v) : std::nullopt;
    }

    // This point with coordinate `a` given as `number` (0, or a number that is not finite:
    // not given), the other as it is.
    PlanPoint with(PlanAxis a, double number) const
    {
        return a == PlanAxis::x ? PlanPoint(Given{}, given(number), y_) : PlanPoint(Given{}, x_, given(number));
    }
    PlanPoint with(PlanAxis a, std::optional<double> coordinate) const { return with(a, coordinate.value_or(0.0)); }
    // Coordinate `a` as a number of the file or a cell: 0 where it is not given.
    double number(PlanAxis a) const { return a == PlanAxis::x ? x_ : y_; }

    // Each coordinate given moved by (dx, dy); one not given stays so.
    PlanPoint shifted(double dx, double dy) const
    {
        return PlanPoint(Given{}, x_ != 0.0 ? given(x_ + dx) : 0.0, y_ != 0.0 ? given(y_ + dy) : 0.0);
    }

    friend bool operator==(const PlanPoint &, const PlanPoint &) = default;

private:
    // The coordinates as they are held (neither a braced pair nor two numbers make a point
    // behind `of`'s back).
    struct Given {};
    constexpr PlanPoint(Given, double x, double y) : x_(x), y_(y) {}
    // A number as a coordinate: itself, or +0 (not given) for 0 and for what is no finite
    // number, so that two points are alike exactly when their bits are.
    static double given(double v) { return std::isfinite(v) && v != 0.0 ? v : 0.0; }

    double x_ = 0.0; // 0: not given
    double y_ = 0.0;
};
