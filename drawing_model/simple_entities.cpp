/*
 * Implements the simple drawing entities as a chain built on Point_: a heir calls its parent's
 * version and adds its own part, so the DXF groups come out parent first. Coordinates stay in the
 * entity's own system; drawing combines its matrix with the caller's and maps the points to device
 * pixels, while extents, distances and moves work on the stored values. Circles, arcs and ellipses
 * too small on the device shrink to a single pixel. Ellipses also take a setting from an ini file
 * when they are built.
 */
#include "drawing_model/simple_entities.h"

#include "drawing_model/dxf_text.h"
#include "drawing_model/extents.h"
#include "drawing_model/polyline_entities.h"
#include "geometry/angles.h"
#include "geometry/vector_ops.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>
#include <mutex>

namespace {
// Multiplied, not divided after the product: no angle a file can hold overflows.
constexpr double radians_per_degree = M_PI / 180.0;

// The key acad of [inne] in the program folder's trasomat.ini (default on), read again
// whenever the file changes.
bool ellipse_markers_wanted()
{
    // Drawings are read on the window's thread and on that of a drawing made for printing.
    static std::mutex lock;
    // Held over the comparison, the read and the return, since the statics below are shared by
    // both threads.
    const std::lock_guard held(lock);
    static QString cached_path;
    static QDateTime cached_time;
    static qint64 cached_size = -1;
    static bool cached_value = true;
    const QString path = platform::program_folder() + QStringLiteral("/trasomat.ini");
    const QFileInfo info(path);
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    // The cached path starts empty and path never is, so the first call reads the file. A missing
    // file counts as size -1 with a null time, so its appearing or vanishing is noticed as a
    // change too.
    if (path != cached_path || time != cached_time || size != cached_size) {
        cached_path = path;
        cached_time = time;
        cached_size = size;
        const auto value = platform::read_ini_file(path).document.value(QStringLiteral("inne"), QStringLiteral("acad"));
        bool ok = false;
        const int number = value ? value->trimmed().toInt(&ok) : 1;
        // Only a number equal to 0 turns the markers off: "0" gives false, "2" gives true, and a
        // missing key or a text that is no number gives true.
        cached_value = ok || !value ? number != 0 : true;
    }
    return cached_value;
}
} // namespace

// ---- Point_

Point_::Point_(Point3D OCSaxis, Point3D p, int col) : p1(p)
{
    setcolour_index(col);
    init_OCS_WCS_matrix(OCSaxis);
}

void Point_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    use_pen_colour(acanvas);
    draw_vertex_cross(acanvas, map_fn(p1, m));
}

void Point_::DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    draw_vertex_cross(acanvas, map_fn(p1, combine_matrices(OCS_WCS.get(), OCS)));
}

// Enough for circles, arcs and ellipses as well: a radius does not move, and the p2 of an ellipse
// is relative to its centre. Line_ overrides this because its p2 is a position of its own.
void Point_::translate(Point3D T) { p1 = point_plus(p1, T); }

void Point_::quantize_coords(double epsilon, int mask) { p1 = quantize_point(p1, epsilon, mask); }

void Point_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    DXF_Entity::write_to_DXF(file, layer);
    write_DXF_Point(file, 10, p1);
}

// class_name() is virtual, so the description of an heir starts with the heir's own name.
QString Point_::point_details() const { return class_name() + details_line_end + ocs_text() + details_line_end + point_to_text(p1); }

QString Point_::details() const { return point_details(); }

void Point_::max_min_extents(Point3D &emax, Point3D &emin) const
{
    extend_max(emax, p1);
    extend_min(emin, p1);
}

double Point_::closest_vertex_square_distance_2D(Point3D p) const { return square_distance_2d(p, p1); }

Point3D Point_::closest_vertex(Point3D) const { return p1; }

bool Point_::Move_point(Point3D p, Point3D newpoint)
{
    // p must match the stored vertex, as a point got from closest_vertex does; otherwise nothing
    // changes and the caller can try another entity.
    if (!points_equal_3d(p1, p))
        return false;
    p1 = newpoint;
    return true;
}

// ---- Line_

Line_::Line_(Point3D p_1, Point3D p_2, int col) : Point_(axis_z_unit, p_1, col), p2(p_2) {}

void Line_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    // Both ends are mapped before anything else is done, because m is shared and holds only until
    // the next combination.
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    const QPoint a = map_fn(p1, m);
    const QPoint b = map_fn(p2, m);
    use_pen_colour(acanvas);
    use_line_pen(acanvas);
    acanvas.line(a, b);
}

void Line_::DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    const QPoint a = map_fn(p1, m);
    const QPoint b = map_fn(p2, m);
    draw_vertex_cross(acanvas, a);
    draw_vertex_cross(acanvas, b);
}

void Line_::translate(Point3D T)
{
    p1 = point_plus(p1, T);
    p2 = point_plus(p2, T);
}

void Line_::quantize_coords(double epsilon, int mask)
{
    p1 = quantize_point(p1, epsilon, mask);
    p2 = quantize_point(p2, epsilon, mask);
}

void Line_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    Point_::write_to_DXF(file, layer);
    write_DXF_Point(file, 11, p2);
}

QString Line_::details() const { return point_details() + details_line_end + point_to_text(p2); }

void Line_::max_min_extents(Point3D &emax, Point3D &emin) const
{
    Point_::max_min_extents(emax, emin);
    extend_max(emax, p2);
    extend_min(emin, p2);
}

double Line_::closest_vertex_square_distance_2D(Point3D p) const
{
    return std::min(square_distance_2d(p, p1), square_distance_2d(p, p2));
}

Point3D Line_::closest_vertex(Point3D p) const
{
    // On a tie p2 is returned, for instance when the ends differ only in z, which this distance
    // ignores.
    return square_distance_2d(p, p1) < square_distance_2d(p, p2) ? p1 : p2;
}

bool Line_::Move_point(Point3D p, Point3D newpoint)
{
    // The start is tried first and a hit ends the call, so when both ends lie on p one call moves
    // p1 alone and the line is stretched, not shifted.
    if (Point_::Move_point(p, newpoint))
        return true;
    if (!points_equal_3d(p2, p))
        return false;
    p2 = newpoint;
    return true;
}

// ---- Circle_

Circle_::Circle_(Point3D OCSaxis, Point3D p_1, double radius_, int col) : Point_(OCSaxis, p_1, col), radius(radius_) {}

// The vertices are averaged in the polyline's own system, hence its axis is handed on to the
// circle. The corners (0,0), (2,0), (2,2), (0,2) give the centre (1,1) and a radius of about
// 1.414. With no vertices the divisions are skipped and the result is a circle of radius 0 at the
// origin.
std::unique_ptr<Circle_> Circle_::create_from_polyline(const Polyline_ &ent1)
{
    const int n = ent1.numvertices;
    Point3D centre = origin_point;
    for (int i = 0; i < n; ++i)
        centre = point_plus(centre, ent1.polypoints[i]);
    if (n > 0)
        centre = scale_vector(centre, 1.0 / n);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += distance_3d(ent1.polypoints[i], centre);
    return std::make_unique<Circle_>(ent1.OCS_axis, centre, n > 0 ? sum / n : 0.0, ent1.colinx);
}

// a and b are filled whatever the result, since the callers put their single pixel at a. With a =
// (10,20) and b = (12,18) the box is big enough; with b = (11,19) it is not, as 10 + 1 < 11 fails.
bool Circle_::device_box(const coord_convert &map_fn, pMatrix m, QPoint &a, QPoint &b) const
{
    const Point3D r{radius, radius, radius};
    a = map_fn(point_minus(p1, r), m);
    b = map_fn(point_plus(p1, r), m);
    return a.x() + 1 < b.x() && b.y() + 1 < a.y();
}

void Circle_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    QPoint a, b;
    const bool big_enough = device_box(map_fn, m, a, b);
    use_pen_colour(acanvas);
    if (big_enough)
        acanvas.ellipse(a, b);
    else
        acanvas.set_pixel(a, colour);
}

void Circle_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    Point_::write_to_DXF(file, layer);
    file.real(40, radius);
}

QString Circle_::details() const
{
    return point_details() + details_line_end + QStringLiteral("Radius = ") + float_to_dxf(radius);
}

void Circle_::max_min_extents(Point3D &emax, Point3D &emin) const
{
    extend_max(emax, point_plus(p1, {radius, radius, 0}));
    extend_min(emin, point_minus(p1, {radius, radius, 0}));
}

// A point exactly on the rim counts as inside.
bool Circle_::is_point_inside_object2D(Point3D p) const { return !(distance_2d(p, p1) > radius); }

// ---- Arc_

Arc_::Arc_(Point3D OCSaxis, Point3D p_1, double radius_, double sa, double ea, int col)
    : Circle_(OCSaxis, p_1, radius_, col), angle1(sa * radians_per_degree), angle2(ea * radians_per_degree)
{
}

void Arc_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    QPoint a, b;
    const bool big_enough = device_box(map_fn, m, a, b);
    const QPoint s = map_fn(point_plus(p1, {radius * std::cos(angle1), radius * std::sin(angle1), radius}), m);
    const QPoint e = map_fn(point_plus(p1, {radius * std::cos(angle2), radius * std::sin(angle2), radius}), m);
    use_pen_colour(acanvas);
    use_line_pen(acanvas);
    if (big_enough)
        acanvas.arc(a, b, s, e);
    else
        acanvas.set_pixel(a, colour);
}

void Arc_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    Circle_::write_to_DXF(file, layer);
    // The angles are held in radians and go back to degrees here, undoing the constructor;
    // details() shows the radians.
    file.real(50, angle1 * degrees_per_radian);
    file.real(51, angle2 * degrees_per_radian);
}

QString Arc_::details() const
{
    return Circle_::details() + details_line_end + QStringLiteral("Angle 1 = ") + float_to_dxf(angle1) + details_line_end +
           QStringLiteral("Angle 2 = ") + float_to_dxf(angle2);
}

namespace {
// An angle in degrees brought into [0, 360) and truncated to whole degrees; angles that are
// not finite give nothing to step over.
bool whole_degrees(double radians, int &degrees)
{
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below. The finite test has to come
    // before the cast, as converting NaN or infinity to int is undefined.
    double d = std::fmod(radians * degrees_per_radian, 360.0);
    if (!std::isfinite(d))
        return false;
    if (d < 0)
        d += 360.0;
    degrees = int(d); // truncation; 0..360 (a tiny negative angle can round up to 360)
    if (degrees >= 360)
        degrees -= 360;
    return true;
}
} // namespace

void Arc_::max_min_extents(Point3D &emax, Point3D &emin) const
{
    // Widens the extents by the point of the circle at angle a. Circle_'s version is not called,
    // because it would take in the full circle.
    const auto feed = [&](double a) {
        const Point3D p{p1.x + radius * std::cos(a), p1.y + radius * std::sin(a), 0.0};
        extend_max(emax, p);
        extend_min(emin, p);
    };
    feed(angle1);
    feed(angle2);
    int d1 = 0, d2 = 0;
    if (!whole_degrees(angle1, d1) || !whole_degrees(angle2, d2))
        return;
    // q is the first multiple of 90 after the start, qe the end rounded up to one, and the loop
    // stops before qe. From 30 to 200 degrees q is 90 and qe 270, so 90 and 180 are fed. From 300
    // to 45, q wraps from 360 to 0 and qe is 90, so 0 is fed.
    int q = 90 * ((d1 + 90) / 90);
    int qe = 90 * ((d2 + 89) / 90);
    if (q == 360)
        q = 0;
    if (qe == 360)
        qe = 0;
    while (q != qe) { // q and qe are multiples of 90 in [0, 360): at most four steps
        feed(q / degrees_per_radian);
        q += 90;
        if (q == 360)
            q = 0;
    }
}

// ---- Ellipse_

Ellipse_::Ellipse_(Point3D OCSaxis, Point3D p_center, Point3D p_end_maj, double min_to_maj, double angle_start,
                   double angle_end, int col)
    : Point_(OCSaxis, p_center, col), a_start(angle_start), a_end(angle_end), min_to_maj_(min_to_maj),
      p2(p_end_maj)
{
    // Read once per ellipse, so a later change to the ini file does not reach ellipses already
    // built.
    pro_acad = ellipse_markers_wanted();
}

void Ellipse_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    const double a = p2.x;
    const Point3D half{a, a * min_to_maj_, a};
    const QPoint ca = map_fn(point_minus(p1, half), m);
    const QPoint cb = map_fn(point_plus(p1, half), m);
    use_pen_colour(acanvas);
    // The same size test as in device_box, repeated because that one takes a single radius for
    // both directions.
    if (ca.x() + 1 < cb.x() && cb.y() + 1 < ca.y())
        acanvas.ellipse(ca, cb);
    else
        acanvas.set_pixel(ca, colour);
}

void Ellipse_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    Point_::write_to_DXF(file, layer);
    // p2 is written as held, relative to the centre, and the two angles go out without the
    // conversion to degrees that arcs need.
    write_DXF_Point(file, 11, p2);
    file.real(40, min_to_maj_);
    file.real(41, a_start);
    file.real(42, a_end);
}
