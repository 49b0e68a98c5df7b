#pragma once
#include "drawing_model/dxf_entity.h"

#include <memory>

// POINT: p1 is the point, and for the heirs the start point, centre or insertion point.
class Point_ : public DXF_Entity {
public:
    Point3D p1;

    Point_(Point3D OCSaxis, Point3D p, int col);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void translate(Point3D T) override;
    void quantize_coords(double epsilon, int mask) override;
    QString class_name() const override { return QStringLiteral("Point_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    double closest_vertex_square_distance_2D(Point3D p) const override;
    Point3D closest_vertex(Point3D p) const override;
    bool Move_point(Point3D p, Point3D newpoint) override;

protected:
    // The class name, the coordinate system and p1: the start of every heir's description.
    QString point_details() const;
};

// LINE from p1 to p2; never has an object coordinate system.
class Line_ : public Point_ {
public:
    Point3D p2;

    Line_(Point3D p_1, Point3D p_2, int col);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void translate(Point3D T) override;
    void quantize_coords(double epsilon, int mask) override;
    int count_points() const override { return 2; }
    int count_lines() const override { return 1; }
    QString class_name() const override { return QStringLiteral("Line_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    double closest_vertex_square_distance_2D(Point3D p) const override;
    Point3D closest_vertex(Point3D p) const override;
    bool Move_point(Point3D p, Point3D newpoint) override;
};

class Polyline_;

// CIRCLE around p1.
class Circle_ : public Point_ {
public:
    double radius = 0.0;

    Circle_(Point3D OCSaxis, Point3D p_1, double radius_, int col);
    // The circle fitted to a polyline's vertices (at least one): their mean as the centre,
    // the mean distance from it as the radius.
    static std::unique_ptr<Circle_> create_from_polyline(const Polyline_ &ent1);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Circle_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    bool is_point_inside_object2D(Point3D p) const override;

protected:
    // The corners of the box p1 -/+ (r, r, r) on the device, and whether it is at least
    // two pixels wide and high (device y grows downwards).
    bool device_box(const coord_convert &map_fn, pMatrix m, QPoint &a, QPoint &b) const;
};

// ARC: angles in radians, counter-clockwise from the x axis of the object system.
class Arc_ : public Circle_ {
public:
    double angle1 = 0.0;
    double angle2 = 0.0;

    // sa and ea in degrees.
    Arc_(Point3D OCSaxis, Point3D p_1, double radius_, double sa, double ea, int col);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Arc_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    // The end points and every axis direction the arc passes, whatever the angles.
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    bool is_point_inside_object2D(Point3D) const override { return false; }
};

// ELLIPSE: centre p1, end of the major axis p2 relative to the centre.
class Ellipse_ : public Point_ {
public:
    double a_start = 0.0;
    double a_end = 0.0;
    double min_to_maj_ = 0.0;
    Point3D p2;

    // Writes the subclass markers unless the key acad of section [inne] of the program
    // folder's trasomat.ini is off.
    Ellipse_(Point3D OCSaxis, Point3D p_center, Point3D p_end_maj, double min_to_maj, double angle_start,
             double angle_end, int col);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Ellipse_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override { return QString(); }
};
