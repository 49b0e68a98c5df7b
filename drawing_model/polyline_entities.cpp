/*
 * Builds, draws, searches and writes the entities made of a vertex array: polylines, faces,
 * solids, and polygon and polyface meshes. Their constructors copy the caller's points through
 * take_points, and the other methods loop over numvertices, which must match that block. Drawing
 * maps the vertices into one shared device buffer and hands runs of it to the canvas. Extents and
 * searches read the coordinates as stored, without the OCS matrix that drawing applies. For
 * writing, the two meshes share write_mesh_head, and faces and solids share write_corners.
 */
#include "drawing_model/polyline_entities.h"

#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_text.h"
#include "drawing_model/extents.h"
#include "geometry/vector_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The device points of the entity being drawn; grown once, kept for the next draw.
std::vector<QPoint> &device_buffer(int count)
{
    // All entities here share this buffer, so the points from mapped_vertices hold only until the
    // next such call, and two threads must not draw at once. It may be longer than count, so
    // callers go by numvertices.
    static std::vector<QPoint> buffer;
    if (buffer.size() < std::size_t(count))
        buffer.resize(std::size_t(count));
    return buffer;
}
} // namespace

// ---- Polyline_

Polyline_::Polyline_(Point3D OCSaxis, int numpoints, const Point3D *points, int col, bool closed_)
{
    init_OCS_WCS_matrix(OCSaxis);
    numvertices = numpoints;
    // A caller that says closed keeps all its points. Otherwise an end point equal to the first
    // marks the outline as closed and is dropped, since the closing edge is implied: A, B, C, A
    // becomes a closed polyline of three vertices.
    if (closed_) {
        closed = true;
    } else if (numpoints >= 1 && points_equal_3d(points[0], points[numpoints - 1])) {
        closed = true;
        numvertices = numpoints - 1;
    }
    take_points(numvertices, points);
    setcolour_index(col);
}

void Polyline_::take_points(int count, const Point3D *points)
{
    // A negative count is treated as none. The block is then null, which the loops over
    // numvertices never touch.
    numvertices = std::max(0, count);
    polypoints = alloc_points(std::size_t(numvertices));
    std::copy(points, points + numvertices, polypoints.get());
}

const QPoint *Polyline_::mapped_vertices(const coord_convert &map_fn, pMatrix OCS) const
{
    // The entity's own matrix and the caller's are combined once, so each vertex needs only a
    // single mapping.
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    std::vector<QPoint> &buffer = device_buffer(numvertices);
    for (int i = 0; i < numvertices; ++i)
        buffer[std::size_t(i)] = map_fn(polypoints[i], m);
    return buffer.data();
}

void Polyline_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const QPoint *points = mapped_vertices(map_fn, OCS);
    use_pen_colour(acanvas);
    // The polygon call draws the edge from the last vertex back to the first, which is not stored
    // as a repeated point.
    if (closed)
        acanvas.polygon(points, numvertices);
    else
        acanvas.polyline(points, numvertices);
}

void Polyline_::DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const QPoint *points = mapped_vertices(map_fn, OCS);
    for (int i = 0; i < numvertices; ++i)
        draw_vertex_cross(acanvas, points[i]);
}

void Polyline_::translate(Point3D T)
{
    for (int i = 0; i < numvertices; ++i)
        polypoints[i] = point_plus(polypoints[i], T);
}

void Polyline_::quantize_coords(double epsilon, int mask)
{
    for (int i = 0; i < numvertices; ++i)
        polypoints[i] = quantize_point(polypoints[i], epsilon, mask);
}

void Polyline_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    DXF_Entity::write_to_DXF(file, layer);
    // In DXF, 8 marks a 3D polyline and 1 a closed one, so a closed polyline is written as 9. The
    // 32 on each vertex marks it as belonging to a 3D polyline.
    file.integer(70, closed ? 9 : 8);
    for (int i = 0; i < numvertices; ++i) {
        file.text(0, QStringLiteral("VERTEX"));
        file.integer(70, 32);
        write_DXF_Point(file, 10, polypoints[i]);
    }
    file.text(0, QStringLiteral("SEQEND"));
}

QString Polyline_::vertex_details(const QString &title) const
{
    QString out = title + details_line_end + ocs_text() + details_line_end + (closed ? QStringLiteral("Closed") : QStringLiteral("Open"));
    for (int i = 0; i < numvertices; ++i)
        out += details_line_end + point_to_text(polypoints[i]);
    return out;
}

QString Polyline_::details() const { return vertex_details(class_name()); }

void Polyline_::max_min_extents(Point3D &emax, Point3D &emin) const
{
    for (int i = 0; i < numvertices; ++i) {
        extend_max(emax, polypoints[i]);
        extend_min(emin, polypoints[i]);
    }
}

double Polyline_::closest_vertex_square_distance_2D(Point3D p) const
{
    double best = 1e10;
    for (int i = 0; i < numvertices; ++i)
        best = std::min(best, square_distance_2d(p, polypoints[i]));
    return best;
}

Point3D Polyline_::closest_vertex(Point3D p) const
{
    double best = 1e10;
    // When no vertex is nearer than 100000 units (1e10 squared), the caller gets its own point
    // back.
    Point3D found = p;
    for (int i = 0; i < numvertices; ++i) {
        const double d = square_distance_2d(p, polypoints[i]);
        if (d < best) {
            best = d;
            found = polypoints[i];
        }
    }
    return found;
}

bool Polyline_::is_point_inside_object2D(Point3D p) const
{
    if (!closed)
        return false;
    // Even-odd rule: each edge crossed by a ray from p towards greater x flips the answer. For the
    // square from (0, 0) to (4, 4) and p = (1, 1), the edge at x = 4 flips it and the one at x = 0
    // does not, so p is inside.
    bool inside = false;
    for (int i = 0, j = numvertices - 1; i < numvertices; j = i++) {
        const Point3D vi = polypoints[i];
        const Point3D vj = polypoints[j];
        // Each edge includes its lower end and excludes its upper one, so a ray through a vertex
        // does not count a passing outline twice. Horizontal edges fail both tests, which keeps
        // the division from meeting a zero height.
        if (((vi.y <= p.y && p.y < vj.y) || (vj.y <= p.y && p.y < vi.y)) &&
            p.x < vi.x + (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y))
            inside = !inside;
    }
    return inside;
}

bool Polyline_::Move_point(Point3D p, Point3D newpoint)
{
    // Only the first matching vertex moves; others at the same place stay.
    for (int i = 0; i < numvertices; ++i)
        if (points_equal_3d(polypoints[i], p)) {
            polypoints[i] = newpoint;
            return true;
        }
    return false;
}

Point3D Polyline_::triangle_centre() const
{
    // The three corners are read without a further check, so any other vertex count is refused by
    // an exception.
    if (numvertices != 3)
        throw DrawingError(QStringLiteral("Shouldn't call this for non triangular facets"));
    return scale_vector(point_plus(point_plus(polypoints[0], polypoints[1]), polypoints[2]), 1.0 / 3.0);
}

void Polyline_::set_attrib(int i, double v)
{
    // An index outside the fixed attribute array is ignored.
    if (i < 0 || i >= int(attribs.size()))
        return;
    attribs[std::size_t(i)] = v;
    // The count reaches up to the highest index set, so setting index 3 first makes it 4 and
    // brings indexes 0 to 2 into use as well.
    numattrs = std::max(numattrs, i + 1);
}

double Polyline_::get_attrib(int i) const { return i >= 0 && i < numattrs ? attribs[std::size_t(i)] : 0.0; }

void Polyline_::copy_attribs(Polyline_ &p) const
{
    // Only the attributes in use are copied; get_attrib answers 0 for the slots of p beyond the
    // new count.
    p.numattrs = numattrs;
    std::copy(attribs.begin(), attribs.begin() + numattrs, p.attribs.begin());
}

// Writes the entity head and its vertices but no end: the caller adds its face records, if it has
// any, and must then write SEQEND.
void Polyline_::write_mesh_head(DxfSink &file, const QString &layer, int flags, int count71, int count72,
                                int vertex_flags) const
{
    file.entity(*this);
    file.text(0, proper_name());
    file.text(8, layer);
    file.integer(62, colinx);
    // Group 66 with 1 tells the reader of the file that VERTEX records follow.
    file.integer(66, 1);
    file.integer(70, flags);
    file.integer(71, count71);
    file.integer(72, count72);
    for (int i = 0; i < numvertices; ++i) {
        file.text(0, QStringLiteral("VERTEX"));
        file.integer(70, vertex_flags);
        write_DXF_Point(file, 10, polypoints[i]);
    }
}

// ---- Face3D_ and Solid_

Face3D_::Face3D_(int numpoints, const Point3D *points, int col, bool closed_)
    : Polyline_(axis_z_unit, numpoints, points, col, closed_)
{
}

void Face3D_::write_corners(DxfSink &file, const QString &layer) const
{
    file.entity(*this);
    file.text(0, proper_name());
    file.text(8, layer);
    file.integer(62, colinx);
    // The corner number is added to the group code, so the corners start at codes 10, 11, 12 and
    // 13.
    for (int k = 0; k < numvertices; ++k)
        write_DXF_Point(file, 10 + k, polypoints[k]);
    // The DXF record has four corners; a triangle is written by repeating its third one as the
    // fourth.
    if (numvertices == 3)
        write_DXF_Point(file, 13, polypoints[2]);
}

void Face3D_::write_to_DXF(DxfSink &file, const QString &layer) const { write_corners(file, layer); }

Solid_::Solid_(Point3D OCSaxis, int numpoints, const Point3D *points, int col, double t)
    : Face3D_(numpoints, points, col, true), thickness(t)
{
    // The Face3D_ constructor has set up the matrix for the unit z axis; it is replaced here by
    // the one for the solid's own axis.
    init_OCS_WCS_matrix(OCSaxis);
}

void Solid_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    write_corners(file, layer);
    file.text(39, solid_thickness_text(thickness));
}

QString Solid_::details() const
{
    return Polyline_::details() + details_line_end + QStringLiteral("Thickness\t") + float_to_dxf(thickness);
}

QString solid_thickness_text(double t)
{
    if (!std::isfinite(t))
        t = 0.0;
    // The number is formatted without its sign, which is put in front later, as a space when not
    // negative, so both cases have equal width. 1.5 gives " 1.50000000000000E+0000" and -0.00025
    // gives "-2.50000000000000E-0004".
    QString digits = QString::number(std::fabs(t), 'e', 14); // "1.50000000000000e+00"
    const qsizetype e = digits.indexOf(QChar('e'));
    const int exponent = digits.mid(e + 1).toInt();
    const QString mantissa = digits.left(e);
    const QString sign = t < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    return sign + mantissa + QStringLiteral("E") + (exponent < 0 ? QChar('-') : QChar('+')) +
           QString::number(std::abs(exponent)).rightJustified(4, QChar('0'));
}

// ---- Polygon_mesh_

Polygon_mesh_::Polygon_mesh_(int numpoints, int Mc, int Nc, const Point3D *points, int closebits, int col)
    : M(Mc), N(Nc), closeM(closebits & 1), closeN(closebits & 32)
{
    // The number of points is taken as given and may differ from M * N, so Draw checks each index
    // against numvertices.
    take_points(numpoints, points);
    setcolour_index(col);
}

void Polygon_mesh_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const QPoint *points = mapped_vertices(map_fn, OCS);
    use_pen_colour(acanvas);
    // A mesh that lost its last vertex to the closing rule draws the rows and columns it
    // still has whole.
    const auto have = [&](long long index) { return index >= 0 && index < numvertices; };
    for (int i = 0; i < M; ++i) {
        // Vertices are stored row by row, N to a row. The wider type keeps the product from
        // overflowing for large M and N.
        const long long first = (long long)i * N;
        if (N <= 0 || !have(first + N - 1))
            break;
        if (closeN)
            acanvas.polygon(points + first, N);
        else
            acanvas.polyline(points + first, N);
    }
    std::vector<QPoint> column;
    for (int j = 0; j < N; ++j) {
        column.clear();
        // A column stops at its first missing vertex. With M = 3, N = 4 and 11 vertices, rows 0
        // and 1 are drawn, columns 0 to 2 have three points, and column 3 has two.
        for (int i = 0; i < M && have((long long)i * N + j); ++i)
            column.push_back(points[(long long)i * N + j]);
        // The column is drawn as an open polyline, so closing it takes a repeated first point.
        if (closeM && !column.empty())
            column.push_back(column.front());
        if (!column.empty())
            acanvas.polyline(column.data(), int(column.size()));
    }
}

void Polygon_mesh_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    // The flag 16 marks a polygon mesh, and the closing bits are the same 1 and 32 the constructor
    // takes: closed both ways gives 49. The 64 marks each mesh vertex.
    write_mesh_head(file, layer, 16 + (closeM ? 1 : 0) + (closeN ? 32 : 0), M, N, 64);
    file.text(0, QStringLiteral("SEQEND"));
}

QString Polygon_mesh_::details() const
{
    return QStringLiteral("Polyline_ (polygon mesh)\r\n") + ocs_text() + details_line_end + QStringLiteral("Vertices\t") +
           QString::number(numvertices) + details_line_end + QStringLiteral("M\t") + QString::number(M) + details_line_end +
           QStringLiteral("N\t") + QString::number(N) + details_line_end + QStringLiteral("Closed M\t") + bool_to_text(closeM) +
           details_line_end + QStringLiteral("Closed N\t") + bool_to_text(closeN);
}

// ---- Polyface_mesh_

Polyface_mesh_::Polyface_mesh_(int numpoints, int nfaces, const Point3D *points, const polyface *faces, int col)
{
    take_points(numpoints, points);
    numfaces = std::max(0, nfaces);
    facelist = std::make_unique<polyface[]>(std::size_t(numfaces));
    // The faces are copied, so the caller keeps its own array.
    std::copy(faces, faces + numfaces, facelist.get());
    setcolour_index(col);
}

void Polyface_mesh_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const QPoint *points = mapped_vertices(map_fn, OCS);
    use_pen_colour(acanvas);
    QPoint corners[4];
    for (int f = 0; f < numfaces; ++f) {
        int n = 0;
        // A corner past the vertices ends the face like a missing one.
        for (int k = 0; k < 4; ++k) {
            // Face corners are zero-based indexes into the vertices, and a negative one means no
            // corner: 0, 1, 2, -1 is drawn as a triangle.
            const int v = facelist[f].nf[std::size_t(k)];
            if (v < 0 || v >= numvertices)
                break;
            corners[n++] = points[v];
        }
        acanvas.polygon(corners, n);
    }
}

void Polyface_mesh_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    // The flag 64 marks a polyface mesh, for which groups 71 and 72 hold the vertex and face
    // counts. Its vertices carry 128 + 64 = 192, while the face records below carry 128 alone.
    write_mesh_head(file, layer, 64, numvertices, numfaces, 192);
    for (int f = 0; f < numfaces; ++f) {
        file.text(0, QStringLiteral("VERTEX"));
        file.integer(70, 128);
        // DXF counts vertices from 1 and uses 0 for no corner, so the shift by one also fits the
        // missing corner: 0, 1, 2, -1 is written as 1, 2, 3, 0. Widening before the addition
        // avoids integer overflow.
        for (int k = 0; k < 4; ++k)
            file.integer(71 + k, (long long)facelist[f].nf[std::size_t(k)] + 1);
    }
    file.text(0, QStringLiteral("SEQEND"));
}

QString Polyface_mesh_::details() const
{
    return QStringLiteral("Polyline_ (polyface mesh)\r\n") + ocs_text() + details_line_end + QStringLiteral("Vertices\t") +
           QString::number(numvertices) + details_line_end + QStringLiteral("Faces\t") + QString::number(numfaces);
}
