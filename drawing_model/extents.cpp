/*
 * Widens a running maximum and minimum one axis at a time.
 */
#include "drawing_model/extents.h"

#include <cmath>

namespace {
void raise_to(double &e, double p)
{
    // The test is negated because every comparison with NaN is false: a NaN in e then counts as
    // not yet raised and is replaced.
    if (!std::isnan(p) && !(e >= p))
        e = p;
}

void lower_to(double &e, double p)
{
    if (!std::isnan(p) && (e > p || std::isnan(e)))
        e = p;
}
} // namespace

double min_double(double a, double b)
{
    if (a > b || std::isnan(a) || std::isnan(b))
        return b;
    return a;
}

void extend_max(Point3D &e, Point3D p)
{
    raise_to(e.x, p.x);
    raise_to(e.y, p.y);
    raise_to(e.z, p.z);
}

void extend_min(Point3D &e, Point3D p)
{
    lower_to(e.x, p.x);
    lower_to(e.y, p.y);
    lower_to(e.z, p.z);
}
