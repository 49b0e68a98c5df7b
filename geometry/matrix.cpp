/*
 * Builds the basic transforms by changing parts of an identity matrix, multiplies them and applies
 * them to points. Points are row vectors, so the left factor of a product acts first.
 * combine_matrices relies on that order and keeps its product in one shared matrix.
 */
#include "geometry/matrix.h"

namespace {
Matrix shared_work_matrix = identity_matrix;
} // namespace

Matrix rotation_matrix_z(double c, double s)
{
    Matrix m = identity_matrix;
    m.val[0][0] = c;
    // With c = 0 and s = 1 the point (1, 0) goes to (0, -1), a clockwise quarter turn.
    m.val[0][1] = -s;
    m.val[1][0] = s;
    m.val[1][1] = c;
    return m;
}

Matrix scale_matrix(Point3D s)
{
    Matrix m = identity_matrix;
    m.val[0][0] = s.x;
    m.val[1][1] = s.y;
    m.val[2][2] = s.z;
    return m;
}

Matrix translation_matrix(Point3D t)
{
    Matrix m = identity_matrix;
    m.val[3][0] = t.x;
    m.val[3][1] = t.y;
    m.val[3][2] = t.z;
    return m;
}

Matrix axes_matrix(Point3D ax, Point3D ay, Point3D az)
{
    Matrix m = identity_matrix;
    const Point3D rows[3] = {ax, ay, az};
    for (int i = 0; i < 3; ++i) {
        m.val[i][0] = rows[i].x;
        m.val[i][1] = rows[i].y;
        m.val[i][2] = rows[i].z;
    }
    return m;
}

Matrix multiply_matrices(const Matrix &a, const Matrix &b)
{
    // Starts uninitialised; the loops set all 16 values.
    Matrix out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.val[i][k] * b.val[k][j];
            out.val[i][j] = sum;
        }
    }
    return out;
}

Point3D transform_point(const Matrix &m, Point3D p)
{
    Point3D r;
    r.x = p.x * m.val[0][0] + p.y * m.val[1][0] + p.z * m.val[2][0] + m.val[3][0];
    r.y = p.x * m.val[0][1] + p.y * m.val[1][1] + p.z * m.val[2][1] + m.val[3][1];
    r.z = p.x * m.val[0][2] + p.y * m.val[1][2] + p.z * m.val[2][2] + m.val[3][2];
    return r;
}

pMatrix combine_matrices(pMatrix own, pMatrix incoming)
{
    if (incoming == nullptr)
        return own;
    if (own == nullptr)
        return incoming;
    // The product is complete before it is assigned, so either argument may itself point to the
    // shared matrix.
    shared_work_matrix = multiply_matrices(*own, *incoming);
    return &shared_work_matrix;
}

MatrixBlock alloc_matrix() { return std::make_unique<Matrix>(); }

void free_matrix(MatrixBlock &m) { m.reset(); }
