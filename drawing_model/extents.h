#pragma once
#include "geometry/point3d.h"

// Running extents of a drawing: the caller seeds a maximum and a minimum (the drawing
// pipeline uses -1e10 and 1e15) and feeds every characteristic point through these.

// b when a > b or when either is NaN, else a.
double min_double(double a, double b);
// Axis by axis, e takes p's value unless e >= p; a NaN in e is replaced. A NaN component of
// p leaves that axis of e as it is, so one bad point cannot spoil the extents.
void extend_max(Point3D &e, Point3D p);
// Axis by axis, e takes p's value when e > p or e is NaN; a NaN component of p is skipped.
void extend_min(Point3D &e, Point3D p);
