#pragma once
#include "geometry/point3d.h"

// Vector arithmetic on Point3D. No tolerances anywhere: callers that need one add it.

// Exact comparison of all three components; a NaN component makes the points unequal.
bool points_equal_3d(Point3D a, Point3D b);
Point3D point_minus(Point3D a, Point3D b);
Point3D point_plus(Point3D a, Point3D b);
Point3D scale_vector(Point3D v, double factor);
// v over its length; the zero vector stays zero.
Point3D normalize_vector(Point3D v);
Point3D cross_product(Point3D a, Point3D b);
double distance_3d(Point3D a, Point3D b);
// Distances in the x, y plane; z is ignored. The square form serves nearest-vertex searches.
double distance_2d(Point3D a, Point3D b);
double square_distance_2d(Point3D a, Point3D b);
// Each component rounded to a grid of 1/c: round(component * c) / c, exact halves going to
// the even neighbour whatever the floating-point rounding mode. A zero or non-finite c has no
// grid: the point comes back unchanged.
Point3D round_point_to_grid(Point3D v, double c);
