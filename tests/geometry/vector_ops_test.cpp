/*
 * Checks vector arithmetic, rounding to a grid and running extents on small worked points, with
 * most weight on the edge cases: NaN, the zero vector and halves. The extents are built by folding
 * points one at a time into a maximum and a minimum that are changed in place, each coordinate on
 * its own.
 */
#include "drawing_model/extents.h"
#include "geometry/vector_ops.h"
#include "point_expect_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(VectorOps, ExactEqualityWithoutTolerance)
{
    EXPECT_TRUE(points_equal_3d(make_point3d(0, 0, 1), axis_z_unit));
    EXPECT_FALSE(points_equal_3d(make_point3d(0, 0, 1), make_point3d(0, 0, 1.0000000001)));
    const Point3D with_nan = make_point3d(nan_value, 0, 0);
    // NaN is unequal to itself, so a point holding one does not even equal its own copy.
    EXPECT_FALSE(points_equal_3d(with_nan, with_nan));
}

TEST(VectorOps, Arithmetic)
{
    const Point3D a = make_point3d(1, 2, 3);
    const Point3D b = make_point3d(4, -5, 6);
    expect_point(point_plus(a, b), {5, -3, 9});
    expect_point(point_minus(a, b), {-3, 7, -3});
    expect_point(scale_vector(a, -2), {-2, -4, -6});
    // x cross y = z, and the product is perpendicular to both factors.
    expect_point(cross_product({1, 0, 0}, axis_y_unit), axis_z_unit);
    // The product is (27, 6, -13): with a it gives 27 + 12 - 39 = 0, with b 108 - 30 - 78 = 0.
    const Point3D c = cross_product(a, b);
    EXPECT_NEAR(c.x * a.x + c.y * a.y + c.z * a.z, 0.0, 1e-12);
    EXPECT_NEAR(c.x * b.x + c.y * b.y + c.z * b.z, 0.0, 1e-12);
}

TEST(VectorOps, NormalizeKeepsZeroVectorZero)
{
    expect_point(normalize_vector({3, 0, 4}), {0.6, 0, 0.8});
    // Dividing by the zero length would give NaN coordinates.
    const Point3D zero = normalize_vector(origin_point);
    EXPECT_TRUE(points_equal_3d(zero, origin_point));
}

TEST(VectorOps, DistancesIgnoreZOnlyIn2d)
{
    const Point3D a = make_point3d(1, 1, 10);
    const Point3D b = make_point3d(4, 5, -2);
    // The differences are 3, 4 and 12: length 5 in the plane, 13 with z.
    EXPECT_DOUBLE_EQ(distance_2d(a, b), 5.0);
    EXPECT_DOUBLE_EQ(square_distance_2d(a, b), 25.0);
    EXPECT_DOUBLE_EQ(distance_3d(a, b), 13.0);
}

TEST(VectorOps, RoundToGridSendsHalvesToEvenNeighbour)
{
    // c is the number of grid steps per unit: 7 on c = 0.5 is 3.5 steps, which goes to the even 4
    // and back to 8.
    const struct {
        double in, c, out;
    } cases[] = {
        {0.25, 10, 0.2}, {0.75, 10, 0.8}, {0.45, 10, 0.4},
        {-0.25, 10, -0.2}, {2.5, 1, 2}, {3.5, 1, 4}, {-2.5, 1, -2}, {1.26, 10, 1.3}, {7, 0.5, 8},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << t.in << " on grid 1/" << t.c);
        EXPECT_DOUBLE_EQ(round_point_to_grid({t.in, 0, 0}, t.c).x, t.out);
    }
    expect_point(round_point_to_grid({0.25, 0.75, -1.04}, 10), {0.2, 0.8, -1.0});
}

TEST(VectorOps, RoundToGridWithoutGridKeepsPoint)
{
    // A zero grid factor would divide 0 by 0 and give NaN coordinates.
    const Point3D p = make_point3d(1.234, -5, 0.5);
    // The comparison is exact, so the point must come back unchanged, not merely close.
    EXPECT_TRUE(points_equal_3d(round_point_to_grid(p, 0), p));
    EXPECT_TRUE(points_equal_3d(round_point_to_grid(p, nan_value), p));
}

TEST(Extents, MinDoublePrefersSecondOnNaN)
{
    EXPECT_EQ(min_double(1, 2), 1);
    EXPECT_EQ(min_double(3, 2), 2);
    // A comparison with NaN is false, and the second argument is then the result, even when it is
    // the NaN. The order of the arguments therefore matters.
    EXPECT_EQ(min_double(nan_value, 2), 2);
    EXPECT_TRUE(std::isnan(min_double(1, nan_value)));
}

TEST(Extents, RunningMaximumAndMinimum)
{
    // The maximum starts far below the data and the minimum far above, so the first point replaces
    // both.
    Point3D max = make_point3d(-1e10, -1e10, -1e10);
    Point3D min = make_point3d(1e15, 1e15, 1e15);
    for (const Point3D p : {Point3D{3, -2, 0}, Point3D{-1, 4, 0}, Point3D{2, 1, -7}}) {
        extend_max(max, p);
        extend_min(min, p);
    }
    // The corners mix points: 3 comes from the first and 4 from the second, so a corner need not
    // be a point of the drawing.
    expect_point(max, {3, 4, 0});
    expect_point(min, {-1, -2, -7});

    Point3D first = make_point3d(-1e10, -1e10, -1e10);
    extend_max(first, {3, -2, 0});
    expect_point(first, {3, -2, 0});
}

TEST(Extents, NaNInRunningValueIsReplaced)
{
    Point3D max = make_point3d(nan_value, 1, 1);
    Point3D min = make_point3d(nan_value, 1, 1);
    // Only x is NaN and takes the 5; y and z are compared with 1 as usual.
    extend_max(max, {5, 0, 2});
    extend_min(min, {5, 0, 2});
    expect_point(max, {5, 1, 2});
    expect_point(min, {5, 0, 1});
}

TEST(Extents, NaNPointLeavesExtentsIntact)
{
    // Fed a point with a NaN coordinate, the extents used to take the NaN, and a drawing
    // whose last point was bad had no usable extents at all.
    Point3D max = make_point3d(3, 3, 3);
    Point3D min = make_point3d(-3, -3, -3);
    // The valid y still counts: a bad coordinate does not discard the whole point.
    extend_max(max, {nan_value, 10, nan_value});
    extend_min(min, {nan_value, -10, nan_value});
    expect_point(max, {3, 10, 3});
    expect_point(min, {-3, -10, -3});
}
