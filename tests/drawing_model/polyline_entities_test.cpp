/*
 * Builds polylines, faces, solids and meshes from small point arrays and compares what they write,
 * measure and draw with results worked out by hand. The written form is a flat list of DXF group
 * codes and values in turn, so offsets given to mid() count strings, two to a group. Drawing goes
 * to a RecordingCanvas, which keeps its calls as text until they are cleared.
 */
#include "drawing_model/polyline_entities.h"

#include "drawing_model/drawing_error.h"
#include "drawing_model/drawing_model_support.h"
#include "drawing_model/recording_canvas.h"

#include <gtest/gtest.h>

namespace {
const Point3D square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
} // namespace

TEST(PolylineEntities, ClosingRuleOfPolylines)
{
    // The last point repeats the first, so the polyline is closed though the flag says false, and
    // the repeat is dropped: 4 points in, 3 vertices kept. Group 70 is then 9, 8 for a 3D polyline
    // plus 1 for closed.
    const Point3D ring[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const Polyline_ closed_ring(axis_z_unit, 4, ring, 256, false);
    EXPECT_TRUE(closed_ring.closed);
    EXPECT_EQ(closed_ring.numvertices, 3);
    EXPECT_EQ(written(closed_ring),
              lines({"0", "POLYLINE", "8", "K1", "70", "9", "0", "VERTEX", "70", "32", "10", "0", "20", "0", "30", "0",
                     "0", "VERTEX", "70", "32", "10", "1", "20", "0", "30", "0", "0", "VERTEX", "70", "32", "10", "1",
                     "20", "1", "30", "0", "0", "SEQEND"}));
    // A single point is its own first and last, so the same rule closes the polyline and leaves no
    // vertices.
    const Point3D one[] = {{5, 5, 0}};
    const Polyline_ single(axis_z_unit, 1, one, 1, false);
    EXPECT_TRUE(single.closed);
    EXPECT_EQ(single.numvertices, 0);
    const Polyline_ open(axis_z_unit, 4, square, 1, false);
    EXPECT_FALSE(open.closed);
    EXPECT_EQ(written(open).mid(6, 2), lines({"70", "8"}));
    EXPECT_EQ(open.count_polys_open(), 1);
    EXPECT_EQ(open.count_lines(), 4);
}

TEST(PolylineEntities, FacesSolidsAndMeshesWriteTheirOwnForms)
{
    // A 3DFACE has four corners, so with three points the third is written again as the fourth:
    // groups 13, 23, 33 repeat 12, 22, 32.
    const Point3D tri[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Face3D_ face(3, tri, 256, true);
    EXPECT_EQ(written(face), lines({"0",  "3DFACE", "8",  "K1",  "62", "256", "10", "0",  "20", "0",  "30", "0",
                                    "11", "1",      "21", "0",  "31", "0",   "12", "0",  "22", "1",  "32", "0",
                                    "13", "0",      "23", "1",  "33", "0"}));

    const Solid_ solid(axis_z_unit, 4, square, 2, -2.5);
    const QStringList s = written(solid);
    EXPECT_EQ(s.mid(0, 6), lines({"0", "SOLID", "8", "K1", "62", "2"}));
    EXPECT_EQ(s.mid(s.size() - 2), lines({"39", "-2.50000000000000E+0000"}));
    // A positive or zero thickness has a space where the minus would stand; the exponent has four
    // digits.
    EXPECT_EQ(solid_thickness_text(1.5), QStringLiteral(" 1.50000000000000E+0000"));
    EXPECT_EQ(solid_thickness_text(0), QStringLiteral(" 0.00000000000000E+0000"));
    EXPECT_EQ(solid_thickness_text(-1234.5e-10), QStringLiteral("-1.23450000000000E-0007"));

    const Point3D grid[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    // Flag 1 closes the mesh in M and 32 in N; the writer adds 16 for a polygon mesh: 1 + 32 + 16
    // = 49.
    const Polygon_mesh_ both(4, 2, 2, grid, 1 | 32, 5);
    EXPECT_EQ(both.numvertices, 4); // a mesh keeps a last vertex equal to its first
    EXPECT_EQ(written(both).mid(0, 14),
              lines({"0", "POLYLINE", "8", "K1", "62", "5", "66", "1", "70", "49", "71", "2", "72", "2"}));
    const Polygon_mesh_ neither(4, 2, 2, grid, 0, 5);
    EXPECT_EQ(written(neither).mid(8, 2), lines({"70", "16"}));

    // Corners count from 0 here and from 1 in the file, so 0, 1, 2 become 1, 2, 3, and the unused
    // -1 becomes 0.
    const polyface faces[] = {{{0, 1, 2, -1}}};
    const Polyface_mesh_ mesh(3, 1, tri, faces, 7);
    const QStringList m = written(mesh);
    EXPECT_EQ(m.mid(0, 14), lines({"0", "POLYLINE", "8", "K1", "62", "7", "66", "1", "70", "64", "71", "3", "72", "1"}));
    EXPECT_EQ(m.mid(m.size() - 14),
              lines({"0", "VERTEX", "70", "128", "71", "1", "72", "2", "73", "3", "74", "0", "0", "SEQEND"}));
    EXPECT_EQ(m.mid(14, 4), lines({"0", "VERTEX", "70", "192"}));
}

TEST(PolylineEntities, InsideTestNearestVertexAndCentre)
{
    const Polyline_ closed(axis_z_unit, 4, square, 1, true);
    EXPECT_TRUE(closed.is_point_inside_object2D({5, 5, 0}));
    EXPECT_FALSE(closed.is_point_inside_object2D({15, 5, 0}));
    const Polyline_ open(axis_z_unit, 4, square, 1, false);
    EXPECT_FALSE(open.is_point_inside_object2D({5, 5, 0}));
    EXPECT_TRUE(points_equal_3d(closed.closest_vertex({9, 8, 0}), {10, 10, 0}));
    EXPECT_TRUE(points_equal_3d(closed.closest_vertex({5, 5, 0}), {0, 0, 0})); // the earliest on ties
    EXPECT_DOUBLE_EQ(closed.closest_vertex_square_distance_2D({9, 8, 0}), 5);
    EXPECT_THROW(closed.triangle_centre(), DrawingError);
    const Point3D tri[] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    const Point3D c = Polyline_(axis_z_unit, 3, tri, 1, true).triangle_centre();
    EXPECT_DOUBLE_EQ(c.x, 1);
    EXPECT_DOUBLE_EQ(c.y, 1);
    // The radius reaches from the centre to a corner: sqrt(5 * 5 + 5 * 5).
    const auto circle = Circle_::create_from_polyline(closed);
    EXPECT_DOUBLE_EQ(circle->p1.x, 5);
    EXPECT_DOUBLE_EQ(circle->radius, std::sqrt(50.0));
}

TEST(PolylineEntities, DrawingOnTheCanvas)
{
    const ScaleMapping map(1, 0, 100);
    RecordingCanvas canvas;
    Polyline_ closed(axis_z_unit, 4, square, 1, true);
    closed.Draw(canvas, map, nullptr);
    Polyline_ open(axis_z_unit, 3, square, 1, false);
    open.Draw(canvas, map, nullptr);
    const Point3D tri[] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    // The -1 ends the first face after three corners. The 7 is no vertex of this mesh and ends the
    // second after one, leaving just 0,100.
    const polyface faces[] = {{{0, 1, 2, -1}}, {{0, 7, 1, 2}}};
    Polyface_mesh_ mesh(3, 2, tri, faces, 1);
    mesh.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.calls, lines({"pen 255", "polygon 0,100 10,100 10,90 0,90", "polyline 0,100 10,100 10,90",
                                   "polygon 0,100 3,100 0,97", "polygon 0,100"}));

    canvas.calls.clear();
    const Point3D grid[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // The rows are drawn first, then the columns. Flag 1 closes the columns alone, so each of them
    // returns to its first point.
    Polygon_mesh_ net(4, 2, 2, grid, 1, 1);
    net.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.of_kind(QStringLiteral("polyline")),
              lines({"polyline 0,100 1,100", "polyline 0,99 1,99", "polyline 0,100 0,99 0,100",
                     "polyline 1,100 1,99 1,100"}));
}
