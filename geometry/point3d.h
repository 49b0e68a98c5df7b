#pragma once

// A point or a vector in drawing units. Passed and returned by value everywhere.
struct Point3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline constexpr Point3D make_point3d(double x, double y, double z) { return Point3D{x, y, z}; }

inline constexpr Point3D origin_point{0.0, 0.0, 0.0};
inline constexpr Point3D axis_y_unit{0.0, 1.0, 0.0};
// The default extrusion direction: an entity with this axis gets no object-coordinate matrix.
inline constexpr Point3D axis_z_unit{0.0, 0.0, 1.0};
