/*
 * Does component-wise arithmetic on Point3D by value, with nothing stored between calls. The
 * distances build on the difference and square-distance helpers here, and grid rounding goes
 * through a private half-to-even helper.
 */
#include "geometry/vector_ops.h"

#include <cmath>

namespace {
double round_half_even(double x)
{
    const double below = std::floor(x);
    const double rest = x - below;
    if (rest > 0.5)
        return below + 1.0;
    if (rest < 0.5)
        return below;
    // Only an exact half, or a NaN, gets here: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3,
    // which is odd, so it gives -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}
} // namespace

bool points_equal_3d(Point3D a, Point3D b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Point3D point_minus(Point3D a, Point3D b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Point3D point_plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Point3D scale_vector(Point3D v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

Point3D normalize_vector(Point3D v)
{
    double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Dividing by 1 keeps the zero vector at zero; 0/0 would give NaN.
    if (length == 0.0)
        length = 1.0;
    return {v.x / length, v.y / length, v.z / length};
}

Point3D cross_product(Point3D a, Point3D b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double distance_3d(Point3D a, Point3D b)
{
    const Point3D d = point_minus(a, b);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

double distance_2d(Point3D a, Point3D b) { return std::sqrt(square_distance_2d(a, b)); }

double square_distance_2d(Point3D a, Point3D b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Point3D round_point_to_grid(Point3D v, double c)
{
    // A zero c would end in a division by zero below.
    if (c == 0.0 || !std::isfinite(c))
        return v;
    return {round_half_even(v.x * c) / c, round_half_even(v.y * c) / c, round_half_even(v.z * c) / c};
}
