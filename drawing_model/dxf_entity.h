#pragma once
#include "drawing_model/canvas.h"
#include "drawing_model/dxf_sink.h"
#include "geometry/matrix.h"
#include "geometry/point3d.h"

#include <QString>

class Entity_List;

// The base of every entity of the drawing model. An entity writes itself as DXF group
// pairs, draws itself on a canvas through the caller's coordinate mapping, and answers
// extents, nearest-vertex and inside queries for zooming and the preview's highlight.
class DXF_Entity {
public:
    QString line_type_my;      // line type of the entity's layer: selects the pen style
    int line_thickness_my = 0; // pen width in pixels of the entity's layer
    int colour = 0;            // red + 256 * green + 65536 * blue; 0 = not set
    int colinx = 0;            // colour index (group 62): 1..255, 256 by layer, 0 by block
    MatrixBlock OCS_WCS;       // object-to-world matrix; null for the extrusion (0, 0, 1)
    Point3D OCS_axis;          // the extrusion direction given to the constructor
    bool pro_acad = false;     // write the subclass markers of an ELLIPSE

    DXF_Entity() = default;
    DXF_Entity(const DXF_Entity &) = delete;
    DXF_Entity &operator=(const DXF_Entity &) = delete;
    virtual ~DXF_Entity() = default;

    // The arbitrary-axis rule: no matrix for (0, 0, 1), else rows Ax, Ay and the axis.
    virtual void init_OCS_WCS_matrix(Point3D OCSaxis);
    // Links inserts to the drawing's block list; only blocks and inserts have links.
    virtual void update_block_links(Entity_List *blist);
    virtual void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) = 0;
    virtual void DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) = 0;
    // Sets the index and, for 1..255, the display colour; other indices keep the colour.
    virtual void setcolour_index(int col);
    // Sets the display colour and the highest index of that colour (0 when none).
    virtual void setcolour(int col);
    virtual void translate(Point3D T);
    // Rounds the x, y or z (mask bits 1, 2, 4) of every point to a grid of 1/epsilon.
    virtual void quantize_coords(double epsilon, int mask);
    virtual int count_points() const { return 1; }
    virtual int count_lines() const { return 0; }
    virtual int count_polys_open() const { return 0; }
    virtual int count_polys_closed() const { return 0; }
    // The class name, which names the entity list the entity is filed in ("Line_").
    virtual QString class_name() const = 0;
    // The DXF entity name: the class name in upper case without its trailing underscore.
    virtual QString proper_name() const;
    void write_DXF_Point(DxfSink &file, int code, Point3D point) const { file.point(code, point); }
    // The common head: 0 name, 8 layer, the ellipse markers, 62 unless by layer, 210/220/230
    // when the entity has an object coordinate system.
    virtual void write_to_DXF(DxfSink &file, const QString &layer) const;
    virtual QString details() const = 0;
    virtual void max_min_extents(Point3D &emax, Point3D &emin) const = 0;
    virtual double closest_vertex_square_distance_2D(Point3D p) const = 0;
    virtual Point3D closest_vertex(Point3D p) const = 0;
    virtual bool is_point_inside_object2D(Point3D p) const { return false; }
    virtual bool Move_point(Point3D p, Point3D newpoint) { return false; }

protected:
    // The description's line of the coordinate system: "OCS Axis (...)" or "WCS".
    QString ocs_text() const;
    // Sets the pen colour to the entity's colour unless the canvas has it already.
    void use_pen_colour(Canvas &acanvas) const;
    // The pen style of the layer's line type and, in the pen-width mode 0, its width.
    void use_line_pen(Canvas &acanvas) const;
};

// The small cross drawn at a vertex: (x-2, y-2)-(x+3, y+3) and (x-2, y+2)-(x+3, y-3).
void draw_vertex_cross(Canvas &acanvas, QPoint at);
// Every coordinate of p selected by mask (1 x, 2 y, 4 z) rounded to the grid of 1/epsilon.
Point3D quantize_point(Point3D p, double epsilon, int mask);
// A double taken to the nearest integer, halves to even, kept inside the integer range
// (not a number gives 0): angles and flags read from foreign files may be anything.
int round_to_int(double value);
