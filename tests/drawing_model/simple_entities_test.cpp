/*
 * Takes lines, points, circles, arcs and ellipses through writing, colouring, measuring, editing
 * and drawing, and compares each result with values worked out by hand. Written entities come back
 * as DXF group codes and values in turn, and drawn ones as the text of the calls a RecordingCanvas
 * received. Some results depend on state outside the entity, namely the program's settings file,
 * the pen mode and the pen left on the canvas, so the order of steps inside a test matters.
 */
#include "drawing_model/simple_entities.h"

#include "drawing_model/aci_palette.h"
#include "drawing_model/recording_canvas.h"
#include "drawing_model/drawing_model_support.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>

namespace {
class SimpleEntities : public testing::Test {
protected:
    // Runs after each test, also after a failed one. DrawingOnTheCanvas changes
    // tryb_grubosci_piora and does not put it back itself.
    void TearDown() override { reset_drawing_model_state(); }
};
} // namespace

TEST_F(SimpleEntities, EntitiesWriteTheirGroupsInDxfOrder)
{
    // Each case holds the complete output, so an extra, absent or misplaced group fails it. Colour
    // 256 writes no group 62 while 0 does, an extrusion other than +z goes before the centre, and
    // 0.1 + 0.2, which is not exactly 0.3 in a double, is written as 0.3.
    const struct {
        const char *what;
        std::unique_ptr<DXF_Entity> entity;
        QStringList expected;
    } cases[] = {
        {"a red line", std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{10, 5, 0}, 1),
         lines({"0", "LINE", "8", "K1", "62", "1", "10", "0", "20", "0", "30", "0", "11", "10", "21", "5", "31", "0"})},
        {"a line by layer has no 62", std::make_unique<Line_>(Point3D{1, 2, 3}, Point3D{4, 5, 6}, 256),
         lines({"0", "LINE", "8", "K1", "10", "1", "20", "2", "30", "3", "11", "4", "21", "5", "31", "6"})},
        {"a point by block writes 62 0", std::make_unique<Point_>(axis_z_unit, Point3D{0.1 + 0.2, 0, 0}, 0),
         lines({"0", "POINT", "8", "K1", "62", "0", "10", "0.3", "20", "0", "30", "0"})},
        {"a circle with the extrusion (0, 0, -1)",
         std::make_unique<Circle_>(Point3D{0, 0, -1}, Point3D{1, 2, 0}, 2.5, 3),
         lines({"0", "CIRCLE", "8", "K1", "62", "3", "210", "0", "220", "0", "230", "-1", "10", "1", "20", "2", "30",
                "0", "40", "2.5"})},
        {"an arc keeps its degrees", std::make_unique<Arc_>(axis_z_unit, Point3D{0, 0, 0}, 1, 30, 120, 256),
         lines({"0", "ARC", "8", "K1", "10", "0", "20", "0", "30", "0", "40", "1", "50", "30", "51", "120"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(*c.entity), c.expected);
    }
}

TEST_F(SimpleEntities, EllipseWritesSubclassMarkersUnlessTheProgramSettingsSayNo)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const QString folder = QDir::temp().filePath(QStringLiteral("trasomat_ellipse_%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    platform::ScopedFolderOverride program(platform::Folder::Program, folder);
    // Built while the folder has no settings file, so this shows the default: the markers are
    // written.
    const Ellipse_ with_markers(axis_z_unit, {1, 1, 0}, {2, 0, 0}, 0.5, 0, 6.28, 256);
    EXPECT_EQ(written(with_markers),
              lines({"0", "ELLIPSE", "8", "K1", "100", "AcDbEntity", "100", "AcDbEllipse", "10", "1", "20", "1", "30",
                     "0", "11", "2", "21", "0", "31", "0", "40", "0.5", "41", "0", "42", "6.28"}));
    QFile ini(folder + QStringLiteral("/trasomat.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[inne]\r\nacad=0\r\n");
    ini.close();
    // Must be built after the file is written and closed, since pro_acad is already set when the
    // constructor returns. Without markers the centre, group 10, follows the layer directly at
    // string 4.
    const Ellipse_ plain(axis_z_unit, {1, 1, 0}, {2, 0, 0}, 0.5, 0, 6.28, 256);
    EXPECT_FALSE(plain.pro_acad);
    EXPECT_EQ(written(plain).mid(4, 2), lines({"10", "1"}));
    QDir(folder).removeRecursively();
}

TEST_F(SimpleEntities, ColourIndicesAndDisplayColours)
{
    const Line_ seven({0, 0, 0}, {1, 1, 0}, 7);
    EXPECT_EQ(seven.colour, 1 + 256 + 65536); // (1, 1, 1) until the writer changes entry 7
    EXPECT_EQ(written(seven).mid(4, 2), lines({"62", "7"}));

    Line_ red({0, 0, 0}, {1, 1, 0}, 1);
    // Display colours are red + 256 * green + 65536 * blue, so 255 is pure red. Index 1 has that
    // colour too, but the search settles on the highest match.
    red.setcolour(255);
    EXPECT_EQ(red.colinx, 10); // the highest index of pure red
    EXPECT_EQ(red.colour, 255);
    red.setcolour(0x123456); // no index has it
    EXPECT_EQ(red.colinx, 0);

    Line_ by_layer({0, 0, 0}, {1, 1, 0}, 256);
    EXPECT_EQ(by_layer.colour, 0);
    // An index past 256 is accepted without failing and gives the display colour 0.
    by_layer.setcolour_index(300);
    EXPECT_EQ(by_layer.colour, 0);
}

TEST_F(SimpleEntities, ObjectCoordinateSystemFollowsTheArbitraryAxisRule)
{
    const Circle_ flat(axis_z_unit, {0, 0, 0}, 1, 1);
    // For the plain z axis no matrix is made, so code that uses OCS_WCS has to allow for a null
    // pointer.
    EXPECT_EQ(flat.OCS_WCS, nullptr);
    const Circle_ down({0, 0, -1}, {0, 0, 0}, 1, 1);
    ASSERT_NE(down.OCS_WCS, nullptr);
    // |N.x| and |N.y| below 1/64: Ax = (0, 1, 0) x N = (-1, 0, 0); Ay = N x Ax = (0, 1, 0).
    const Point3D p = transform_point(*down.OCS_WCS, {1, 2, 3});
    // The point is 1 * Ax + 2 * Ay + 3 * N = (-1, 0, 0) + (0, 2, 0) + (0, 0, -3).
    EXPECT_DOUBLE_EQ(p.x, -1);
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_DOUBLE_EQ(p.z, -3);
    // Here |N.x| is 1, not below 1/64, so the other branch of the rule applies and Ax comes from
    // the world's z axis.
    const Circle_ side({1, 0, 0}, {0, 0, 0}, 1, 1);
    // Ax = (0, 0, 1) x (1, 0, 0) = (0, 1, 0); Ay = (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    const Point3D q = transform_point(*side.OCS_WCS, {1, 2, 3});
    EXPECT_DOUBLE_EQ(q.x, 3);
    EXPECT_DOUBLE_EQ(q.y, 1);
    EXPECT_DOUBLE_EQ(q.z, 2);
}

TEST_F(SimpleEntities, ArcExtentsTakeEveryAxisTheArcPasses)
{
    // max_min_extents widens the box it is given, so each box starts inside out, with its maximum
    // far below its minimum, and the first point replaces both.
    const double big = 1e10;
    const struct {
        double from, to;
        double max_x, max_y, min_x, min_y;
    } cases[] = {
        // Radius 1 around (0, 0); the end points and the axis points passed.
        {10, 100, std::cos(10 * M_PI / 180), 1, std::cos(100 * M_PI / 180), std::sin(10 * M_PI / 180)},
        {300, 30, 1, std::sin(30 * M_PI / 180), std::cos(300 * M_PI / 180), std::sin(300 * M_PI / 180)},
        {200, 10, 1, std::sin(10 * M_PI / 180), std::cos(200 * M_PI / 180), -1},
        // Angles outside [0, 360) are the same arcs.
        {-160, 370, 1, std::sin(10 * M_PI / 180), std::cos(200 * M_PI / 180), -1},
        {-60, 390, 1, std::sin(30 * M_PI / 180), std::cos(300 * M_PI / 180), std::sin(300 * M_PI / 180)},
        {730, 820, std::cos(10 * M_PI / 180), 1, std::cos(100 * M_PI / 180), std::sin(10 * M_PI / 180)},
    };
    // For 200 to 10 the arc passes 270 and 360 degrees, so min y is -1 and max x is 1; its other
    // two limits come from the end points.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        const Arc_ arc(axis_z_unit, {0, 0, 0}, 1, c.from, c.to, 1);
        Point3D emax{-big, -big, -big};
        Point3D emin{big, big, big};
        arc.max_min_extents(emax, emin);
        EXPECT_NEAR(emax.x, c.max_x, 1e-12);
        EXPECT_NEAR(emax.y, c.max_y, 1e-12);
        EXPECT_NEAR(emin.x, c.min_x, 1e-12);
        EXPECT_NEAR(emin.y, c.min_y, 1e-12);
    }
    // Angles that are no numbers end too, with the end points alone.
    const Arc_ broken(axis_z_unit, {0, 0, 0}, 1, std::nan(""), 1e300, 1);
    // The test is that the call returns; no limit is compared. Taking 360 from 1e300 leaves the
    // same double, so reducing the angle by repeated subtraction would not end.
    Point3D emax{-big, -big, -big}, emin{big, big, big};
    broken.max_min_extents(emax, emin);
}

TEST_F(SimpleEntities, NearestVertexInsideTestAndEditing)
{
    Line_ line({0, 0, 0}, {10, 0, 0}, 1);
    EXPECT_TRUE(points_equal_3d(line.closest_vertex({5, 0, 0}), {10, 0, 0})); // ties go to p2
    EXPECT_TRUE(points_equal_3d(line.closest_vertex({4, 0, 0}), {0, 0, 0}));
    // Height is left out: to (0, 0) it is 4 * 4 + 3 * 3 = 25, whatever the 7.
    EXPECT_DOUBLE_EQ(line.closest_vertex_square_distance_2D({4, 3, 7}), 25);
    EXPECT_TRUE(line.Move_point({10, 0, 0}, {20, 0, 0}));
    // The end moved away in the call before, so no point is left at (10, 0, 0) and nothing is
    // moved.
    EXPECT_FALSE(line.Move_point({10, 0, 0}, {30, 0, 0}));
    line.translate({1, 1, 0});
    EXPECT_TRUE(points_equal_3d(line.p2, {21, 1, 0}));
    line.quantize_coords(10, 1);
    Line_ q({0.25, 0.75, 0.25}, {0.35, 0, 0}, 1);
    // The first argument is the steps per unit, the second a mask in which 1 is x and 4 is z. 0.25
    // * 10 = 2.5 goes down to 2, giving 0.2, while y keeps its 0.75.
    q.quantize_coords(10, 1 | 4);
    EXPECT_DOUBLE_EQ(q.p1.x, 0.2);
    EXPECT_DOUBLE_EQ(q.p1.y, 0.75);
    EXPECT_DOUBLE_EQ(q.p1.z, 0.2);

    const Circle_ circle(axis_z_unit, {0, 0, 0}, 5, 1);
    // The distance is exactly 5, so the rim counts as inside, and z is ignored.
    EXPECT_TRUE(circle.is_point_inside_object2D({3, 4, 9}));
    EXPECT_FALSE(circle.is_point_inside_object2D({3, 4.1, 0}));
    const Arc_ arc(axis_z_unit, {0, 0, 0}, 5, 0, 90, 1);
    EXPECT_FALSE(arc.is_point_inside_object2D({0, 0, 0}));
}

TEST_F(SimpleEntities, DescriptionsNameTheClassAndPoints)
{
    // The angles go in as degrees but are described in radians: 90 appears as 1.5707963267949.
    const Arc_ arc(axis_z_unit, {1, 2, 0}, 2, 0, 90, 1);
    EXPECT_EQ(arc.details(), QStringLiteral("Arc_\r\nWCS\r\n(1.00, 2.00, 0.00)\r\nRadius = 2\r\nAngle 1 = 0\r\n"
                                            "Angle 2 = 1.5707963267949"));
    const Point_ p({0, 0, -1}, {1, 2, 3}, 1);
    EXPECT_EQ(p.details(), QStringLiteral("Point_\r\nOCS Axis (0.00, 0.00, -1.00)\r\n(1.00, 2.00, 3.00)"));
}

TEST_F(SimpleEntities, DrawingOnTheCanvas)
{
    // x goes to 100 + 10 * x and y to 100 - 10 * y, so (1, 2) lands on 110,80.
    const ScaleMapping map(10, 100, 100);
    RecordingCanvas canvas;
    Line_ dashed({0, 0, 0}, {1, 2, 0}, 1);
    dashed.line_type_my = QStringLiteral("DASH");
    dashed.line_thickness_my = 3;
    dashed.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.calls, lines({"pen 255", "style 1", "width 3", "line 100,100 110,80"}));

    // Clearing drops the recorded text but not the pen, which is why the next line, of the same
    // colour, records no pen call.
    canvas.calls.clear();
    tryb_grubosci_piora = 1; // the caller's pen width stays
    Line_ other({0, 0, 0}, {1, 0, 0}, 1);
    other.line_type_my = QStringLiteral("HIDDEN");
    other.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.calls, lines({"line 100,100 110,100"})); // same colour, no style, no width

    canvas.calls.clear();
    Circle_ big(axis_z_unit, {0, 0, 0}, 1, 3);
    big.Draw(canvas, map, nullptr);
    // A radius of 0.05 is half a pixel at this scale, so a single pixel is set in place of an
    // ellipse.
    Circle_ tiny(axis_z_unit, {0, 0, 0}, 0.05, 3);
    tiny.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.calls, lines({"pen 65280", "ellipse 90,110 110,90", "pixel 100,101 65280"}));

    canvas.calls.clear();
    Arc_ quarter(axis_z_unit, {0, 0, 0}, 1, 0, 90, 3);
    quarter.Draw(canvas, map, nullptr);
    // The box corners come first, then the start at 0 degrees, 110,100, and the end at 90 degrees,
    // 100,90.
    EXPECT_EQ(canvas.of_kind(QStringLiteral("arc")), lines({"arc 90,110 110,90 110,100 100,90"}));

    canvas.calls.clear();
    Point_ point(axis_z_unit, {1, 1, 0}, 3);
    point.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.calls, lines({"line 108,88 113,93", "line 108,92 113,87"}));

    // Through a matrix handed down by an insertion: moved by (1, 0, 0).
    canvas.calls.clear();
    // The matrix acts in drawing units before the scale, so a move of 1 shifts the line by 10
    // pixels.
    const Matrix move = translation_matrix({1, 0, 0});
    Line_ moved({0, 0, 0}, {1, 0, 0}, 3);
    moved.Draw(canvas, map, &move);
    EXPECT_EQ(canvas.of_kind(QStringLiteral("line")), lines({"line 110,100 120,100"}));
}
