#pragma once
#include "geometry/point3d.h"

#include <memory>

// A 4x4 transform, row-major: val[row][column]. A point is a row vector (x, y, z, 1)
// multiplied from the left, p' = p * M: rows 0, 1 and 2 hold the images of the x, y and z
// axes, row 3 the translation. The fourth column is always (0, 0, 0, 1) and never read.
// A product A x B therefore applies A first, then B.
struct Matrix {
    double val[4][4];
};

// A matrix handed to a drawing routine; nullptr means no transform (identity).
using pMatrix = const Matrix *;

inline constexpr Matrix identity_matrix{{{1.0, 0.0, 0.0, 0.0},
                                         {0.0, 1.0, 0.0, 0.0},
                                         {0.0, 0.0, 1.0, 0.0},
                                         {0.0, 0.0, 0.0, 1.0}}};

// Identity with val[0][0] = c, val[0][1] = -s, val[1][0] = s, val[1][1] = c. With c = cos t,
// s = sin t it turns points clockwise by t; pass sin(-t) for a counter-clockwise turn.
Matrix rotation_matrix_z(double c, double s);
Matrix scale_matrix(Point3D s);
Matrix translation_matrix(Point3D t);
// Rows 0, 1 and 2 become ax, ay and az; no translation.
Matrix axes_matrix(Point3D ax, Point3D ay, Point3D az);
Matrix multiply_matrices(const Matrix &a, const Matrix &b);
Point3D transform_point(const Matrix &m, Point3D p);

// The matrix to draw an entity with: its own transform first, then the one handed down by
// the caller (a block insertion). With either one null the other is returned as it is (the
// same pointer, no copy). With both present the product is written into one work matrix
// shared by every call and a pointer to it is returned: use the result at once, never keep
// it, and compute into a matrix of your own where several children need it. Not reentrant.
pMatrix combine_matrices(pMatrix own, pMatrix incoming);

// An entity's own matrix: allocated on demand, released by its owner.
using MatrixBlock = std::unique_ptr<Matrix>;
// A new matrix (all zeros; callers fill it from one of the constructors above).
MatrixBlock alloc_matrix();
// Releases the matrix and clears the reference.
void free_matrix(MatrixBlock &m);
