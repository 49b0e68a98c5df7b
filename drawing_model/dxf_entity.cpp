/*
 * Gives drawing entities their shared behaviour: the object coordinate system, colour, the common
 * DXF head and pen selection, with free helpers for vertex crosses and rounding. The matrix built
 * from the extrusion axis doubles as a flag, because the DXF head and the description mention the
 * axis only while that matrix exists. Colour is held both as an index and as a packed RGB value,
 * and each setter derives the other form where a match exists. Operations that have no general
 * meaning here throw a DrawingError naming the class.
 */
#include "drawing_model/dxf_entity.h"

#include "drawing_model/aci_palette.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_text.h"
#include "geometry/vector_ops.h"
#include "platform/cad_palette.h"

#include <climits>
#include <cmath>

namespace {
struct NamedPenStyle {
    const char *line_type;
    PenStyle style;
};

// The line type names that select a pen style, for lines and arcs alike.
constexpr NamedPenStyle line_pen_styles[] = {
    {"CONTINUOUS", PenStyle::Solid}, {"DASH", PenStyle::Dash},
    {"DOT", PenStyle::Dot},          {"DASHDOT", PenStyle::DashDot},
    {"DASHDOTDOT", PenStyle::DashDotDot},
};
} // namespace

void DXF_Entity::init_OCS_WCS_matrix(Point3D OCSaxis)
{
    OCS_axis = OCSaxis;
    if (points_equal_3d(OCSaxis, axis_z_unit)) {
        OCS_WCS.reset();
        return;
    }
    const Point3D n = OCSaxis;
    // The cross product with a nearly parallel vector is almost zero and gives no reliable
    // direction, so an axis close to Z is crossed with Y instead. For (0, 0, -1) this yields ax =
    // (-1, 0, 0) and ay = (0, 1, 0).
    Point3D ax = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64) ? cross_product(axis_y_unit, n)
                                                                          : cross_product(axis_z_unit, n);
    ax = normalize_vector(ax);
    const Point3D ay = normalize_vector(cross_product(n, ax));
    OCS_WCS = alloc_matrix();
    *OCS_WCS = axes_matrix(ax, ay, n);
}

void DXF_Entity::update_block_links(Entity_List *)
{
    throw DrawingError(QStringLiteral("update_block_links called for ") + class_name());
}

void DXF_Entity::setcolour_index(int col)
{
    colinx = col;
    if (col >= first_cad_colour && col <= last_cad_colour)
        colour = aci_colour(col);
}

void DXF_Entity::setcolour(int col)
{
    colinx = 0;
    // The loop has no break, so the last match wins. A negative value skips the search and keeps
    // index 0.
    if (col >= 0)
        for (int i = first_cad_colour; i <= last_cad_colour; ++i)
            if (aci_colour(i) == col)
                colinx = i;
    colour = col;
}

void DXF_Entity::translate(Point3D) { throw DrawingError(QStringLiteral("translate called for ") + class_name()); }

void DXF_Entity::quantize_coords(double, int)
{
    throw DrawingError(QStringLiteral("quantize_coords called for ") + class_name());
}

QString DXF_Entity::proper_name() const
{
    const QString name = class_name();
    // The last character is dropped unchecked, so class_name must end in its underscore: "Line_"
    // gives "LINE".
    return name.left(name.size() - 1).toUpper();
}

void DXF_Entity::write_to_DXF(DxfSink &file, const QString &layer) const
{
    file.entity(*this);
    const QString name = proper_name();
    file.text(0, name);
    file.text(8, layer);
    if (pro_acad && name.compare(QLatin1String("ellipse"), Qt::CaseInsensitive) == 0) {
        file.text(100, QStringLiteral("AcDbEntity"));
        file.text(100, QStringLiteral("AcDbEllipse"));
    }
    if (colinx != 256)
        file.integer(62, colinx);
    if (OCS_WCS)
        write_DXF_Point(file, 210, OCS_axis);
}

QString DXF_Entity::ocs_text() const
{
    return OCS_WCS ? QStringLiteral("OCS Axis ") + point_to_text(OCS_axis) : QStringLiteral("WCS");
}

void DXF_Entity::use_pen_colour(Canvas &acanvas) const
{
    if (acanvas.pen_colour() != colour)
        acanvas.set_pen_colour(colour);
}

void DXF_Entity::use_line_pen(Canvas &acanvas) const
{
    // The match is case-sensitive, and a name outside the table leaves the canvas's current pen
    // style in place.
    for (const NamedPenStyle &s : line_pen_styles)
        if (line_type_my == QLatin1String(s.line_type)) {
            acanvas.set_pen_style(s.style);
            break;
        }
    if (tryb_grubosci_piora == 0)
        acanvas.set_pen_width(line_thickness_my < 1 ? 1 : line_thickness_my);
}

void draw_vertex_cross(Canvas &acanvas, QPoint at)
{
    acanvas.line(at + QPoint(-2, -2), at + QPoint(3, 3));
    acanvas.line(at + QPoint(-2, 2), at + QPoint(3, -3));
}

Point3D quantize_point(Point3D p, double epsilon, int mask)
{
    // All three coordinates are rounded, but only the masked ones are copied back: mask 3 leaves z
    // untouched.
    const Point3D q = round_point_to_grid(p, epsilon);
    if (mask & 1)
        p.x = q.x;
    if (mask & 2)
        p.y = q.y;
    if (mask & 4)
        p.z = q.z;
    return p;
}

int round_to_int(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // the default rounding mode: halves to even
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined; infinities end at the limits too.
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}
