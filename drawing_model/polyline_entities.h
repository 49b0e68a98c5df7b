#pragma once
#include "drawing_model/dxf_entity.h"
#include "drawing_model/point_block.h"

#include <array>
#include <memory>

// The most vertices one polyline holds, and the most faces of one polyface mesh.
inline constexpr int max_polyline_vertices = 8192;
inline constexpr int max_polyface_faces = 4096;

// POLYLINE: an open or closed chain of vertices.
class Polyline_ : public DXF_Entity {
public:
    bool closed = false;
    int numvertices = 0;
    ppointlist polypoints; // numvertices points
    int numattrs = 0;      // attribute values in use, 0..16
    std::array<double, 16> attribs{};

    // numpoints >= 1 points. Not closed_ but first and last point equal: closed, and the
    // last point dropped.
    Polyline_(Point3D OCSaxis, int numpoints, const Point3D *points, int col, bool closed_);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void translate(Point3D T) override;
    void quantize_coords(double epsilon, int mask) override;
    int count_points() const override { return numvertices; }
    int count_lines() const override { return numvertices; }
    int count_polys_open() const override { return closed ? 0 : 1; }
    int count_polys_closed() const override { return closed ? 1 : 0; }
    QString class_name() const override { return QStringLiteral("Polyline_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    double closest_vertex_square_distance_2D(Point3D p) const override;
    Point3D closest_vertex(Point3D p) const override;
    bool is_point_inside_object2D(Point3D p) const override;
    bool Move_point(Point3D p, Point3D newpoint) override;

    // The mean of the three vertices of a triangle; raises a DrawingError for any other.
    Point3D triangle_centre() const;
    void set_attrib(int i, double v);
    double get_attrib(int i) const;
    void copy_attribs(Polyline_ &p) const;

protected:
    // For the meshes, which take their points without the closing rule.
    Polyline_() = default;
    void take_points(int count, const Point3D *points);
    // Every vertex mapped to the device with the combined matrix; count is numvertices.
    const QPoint *mapped_vertices(const coord_convert &map_fn, pMatrix OCS) const;
    // The head of a mesh and its vertex records: name, layer, 62, 66 = 1, 70, 71, 72, then
    // each vertex with the given flags.
    void write_mesh_head(DxfSink &file, const QString &layer, int flags, int count71, int count72,
                         int vertex_flags) const;
    // The description's lines: class name, coordinate system, closed or open, vertices.
    QString vertex_details(const QString &title) const;
};

// 3DFACE: three or four corners, always without an object coordinate system.
class Face3D_ : public Polyline_ {
public:
    Face3D_(int numpoints, const Point3D *points, int col, bool closed_);
    QString class_name() const override { return QStringLiteral("Face3D_"); }
    QString proper_name() const override { return QStringLiteral("3DFACE"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;

protected:
    // 0 name, 8 layer, 62 always, the corners as 10+k (a triangle repeats its third).
    void write_corners(DxfSink &file, const QString &layer) const;
};

// SOLID: a filled face with a thickness.
class Solid_ : public Face3D_ {
public:
    double thickness = 0.0;

    Solid_(Point3D OCSaxis, int numpoints, const Point3D *points, int col, double t);
    QString class_name() const override { return QStringLiteral("Solid_"); }
    QString proper_name() const override { return QStringLiteral("SOLID"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
};

// A POLYLINE polygon mesh: M rows of N vertices, stored row by row. It keeps every vertex
// it is given: the closing rule of plain polylines would lose a grid point.
class Polygon_mesh_ : public Polyline_ {
public:
    int M = 0;
    int N = 0;
    bool closeM = false;
    bool closeN = false;

    Polygon_mesh_(int numpoints, int Mc, int Nc, const Point3D *points, int closebits, int col);
    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Polygon_mesh_"); }
    QString proper_name() const override { return QStringLiteral("POLYLINE"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
};

// A face of a polyface mesh: four vertex numbers from 0; a negative one ends the face.
struct polyface {
    std::array<int, 4> nf{};
};

// A POLYLINE polyface mesh: vertices and faces over them.
class Polyface_mesh_ : public Polyline_ {
public:
    int numfaces = 0;
    std::unique_ptr<polyface[]> facelist;

    Polyface_mesh_(int numpoints, int nfaces, const Point3D *points, const polyface *faces, int col);
    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Polyface_mesh_"); }
    QString proper_name() const override { return QStringLiteral("POLYLINE"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
};

// The text of a SOLID's thickness: sign or blank, d.dddddddddddddd, E, exponent sign and
// four digits (" 1.50000000000000E+0000"), always with a point.
QString solid_thickness_text(double t);
