#pragma once
#include "geometry/point3d.h"

#include <gtest/gtest.h>

// Each coordinate of `actual` within `tolerance` of `expected`.
inline void expect_point(Point3D actual, Point3D expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
