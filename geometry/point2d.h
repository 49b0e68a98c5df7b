#pragma once

// A point of the plane, in drawing units (or plan metres where a caller says so).
struct Point2D {
    double x = 0.0;
    double y = 0.0;
};
