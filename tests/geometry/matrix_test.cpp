/*
 * Checks the matrix helpers against numbers worked by hand: the constructors entry by entry, then
 * transforms, products and the combining of optional matrices through the points they produce.
 * Points are row vectors, so a product applies its left factor first, and the expected values of
 * the later tests rest on that order. The last test covers the allocation and release of point and
 * matrix blocks.
 */
#include "drawing_model/point_block.h"
#include "geometry/matrix.h"
#include "geometry/vector_ops.h"
#include "point_expect_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
// The tolerance is absolute. A mismatch does not stop the loop, so one failure lists all the
// differing entries.
void expect_matrix(const Matrix &actual, const Matrix &expected)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.val[i][j], expected.val[i][j], 1e-12) << "at " << i << "," << j;
}
} // namespace

TEST(Matrix, ConstructorsPlaceTheirEntries)
{
    // 0.6 and 0.8 serve as cosine and sine (0.36 + 0.64 = 1) and are passed as literals, so the
    // entries can be compared exactly.
    const Matrix r = rotation_matrix_z(0.6, 0.8);
    EXPECT_EQ(r.val[0][0], 0.6);
    EXPECT_EQ(r.val[0][1], -0.8);
    EXPECT_EQ(r.val[1][0], 0.8);
    EXPECT_EQ(r.val[1][1], 0.6);
    EXPECT_EQ(r.val[2][2], 1.0);
    EXPECT_EQ(r.val[3][3], 1.0);

    // The three vectors become rows 0 to 2, so val[1][2] is the z of the second one.
    const Matrix a = axes_matrix({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    EXPECT_EQ(a.val[1][2], 6.0);
    EXPECT_EQ(a.val[2][0], 7.0);
    EXPECT_EQ(a.val[3][0], 0.0);
    EXPECT_EQ(a.val[3][3], 1.0);
    EXPECT_EQ(a.val[0][3], 0.0);
}

TEST(Matrix, TransformsAsRowVector)
{
    // Rows are the images of the axes, row 3 the translation.
    const Matrix axes = axes_matrix({0, 1, 0}, {-1, 0, 0}, {0, 0, 2});
    expect_point(transform_point(axes, {1, 0, 0}), {0, 1, 0});
    // 2·(0, 1, 0) + 3·(-1, 0, 0) + 4·(0, 0, 2) = (-3, 2, 8).
    expect_point(transform_point(axes, {2, 3, 4}), {-3, 2, 8});
    expect_point(transform_point(translation_matrix({10, 20, 30}), {1, 2, 3}), {11, 22, 33});
    expect_point(transform_point(scale_matrix({2, -1, 0.5}), {1, 2, 4}), {2, -2, 2});
    // (cos t, sin t) turns clockwise; the insertion code passes the negated angle.
    const double t = std::numbers::pi / 2;
    expect_point(transform_point(rotation_matrix_z(std::cos(t), std::sin(t)), {1, 0, 0}), {0, -1, 0});
    expect_point(transform_point(rotation_matrix_z(std::cos(-t), std::sin(-t)), {1, 0, 0}), {0, 1, 0});
}

TEST(Matrix, ProductAppliesLeftFactorFirst)
{
    // Scale by 2, then move by (10, 0, 0): (1, 1, 1) -> (2, 2, 2) -> (12, 2, 2).
    const Matrix scale = scale_matrix({2, 2, 2});
    const Matrix move = translation_matrix({10, 0, 0});
    expect_point(transform_point(multiply_matrices(scale, move), {1, 1, 1}), {12, 2, 2});
    // Moved first, the translation is scaled too: (1, 1, 1) -> (11, 1, 1) -> (22, 2, 2).
    expect_point(transform_point(multiply_matrices(move, scale), {1, 1, 1}), {22, 2, 2});
    expect_matrix(multiply_matrices(identity_matrix, move), move);

    // A chain equals applying the factors one after another.
    const Matrix rotate = rotation_matrix_z(std::cos(0.3), std::sin(0.3));
    const Point3D p{1.5, -2, 0.25};
    const Point3D step = transform_point(move, transform_point(scale, transform_point(rotate, p)));
    expect_point(transform_point(multiply_matrices(multiply_matrices(rotate, scale), move), p), step);
}

TEST(Matrix, CombineReturnsOperandsWithoutCopy)
{
    const Matrix own = scale_matrix({2, 2, 2});
    // Addresses are compared, not entries: with one operand null the result is the other operand
    // itself, so it lives only as long as that operand does.
    EXPECT_EQ(combine_matrices(nullptr, nullptr), nullptr);
    EXPECT_EQ(combine_matrices(&own, nullptr), &own);
    EXPECT_EQ(combine_matrices(nullptr, &own), &own);
}

TEST(Matrix, CombineAppliesOwnThenIncomingInSharedMatrix)
{
    const Matrix own = scale_matrix({2, 2, 2});
    const Matrix insertion = translation_matrix({10, 0, 0});
    const pMatrix first = combine_matrices(&own, &insertion);
    // The product has to be read here, before the next call overwrites the matrix that first
    // points to.
    expect_point(transform_point(*first, {1, 1, 1}), {12, 2, 2});
    // The next call reuses the same work matrix.
    const pMatrix second = combine_matrices(&insertion, &own);
    EXPECT_EQ(first, second);
    expect_point(transform_point(*second, {1, 1, 1}), {22, 2, 2});
}

TEST(Storage, BlocksAreReleasedAndCleared)
{
    ppointlist points = alloc_points(3);
    ASSERT_NE(points, nullptr);
    points[2] = make_point3d(1, 2, 3);
    // Element 0 was never written, so this shows that the block starts cleared.
    EXPECT_TRUE(points_equal_3d(points[0], origin_point));
    free_points(points);
    EXPECT_EQ(points, nullptr);
    // A count of zero gives null, so a null result does not by itself mean that memory ran out.
    EXPECT_EQ(alloc_points(0), nullptr);

    MatrixBlock m = alloc_matrix();
    ASSERT_NE(m, nullptr);
    *m = identity_matrix;
    free_matrix(m);
    EXPECT_EQ(m, nullptr);
}
