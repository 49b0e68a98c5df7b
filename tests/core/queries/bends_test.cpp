#include "core/queries/bends.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
const double half_angle_5_13 = 2.0 * std::asin(5.0 / 13.0) * 180.0 / M_PI; // about 45.2397

void expect_point(Point3D actual, Point3D expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool finite(Point3D p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
} // namespace

TEST(KatSkalarny, SignedDeflection)
{
    const struct {
        Point2D p1, p2, p3;
        int8_t mnoz;
        double angle;
    } cases[] = {
        {{0, 0}, {10, 0}, {20, 10}, 1, -45},   // left turn is negative
        {{0, 0}, {10, 0}, {20, -10}, 1, 45},   // right turn is positive
        {{0, 0}, {10, 0}, {20, 0}, 1, 0},      // straight run
        {{0, 0}, {10, 0}, {10, 0}, 1, 0},      // p3 = p2
        {{0, 0}, {0, 0}, {10, 5}, 1, 0},       // p1 = p2
        {{0, 0}, {10, 0}, {10, 10}, -1, -90},  // back to p1 and on to p3; sign of the turn
        {{0, 0}, {10, 0}, {10, -10}, -1, 90},
        {{0, 0}, {10, 0}, {20, 10}, -1, -135}, // angle between the segments at p2
        {{0, 0}, {0, 10}, {-10, 20}, 1, -45},  // segments parallel to an axis
        {{0, 0}, {0, 10}, {0, 0}, 1, 180},     // doubling back
        {{5, 5}, {5, 5}, {5, 5}, -1, 0},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << "(" << t.p1.x << "," << t.p1.y << ") (" << t.p2.x << ","
                                        << t.p2.y << ") (" << t.p3.x << "," << t.p3.y << ") mnoz "
                                        << int(t.mnoz));
        EXPECT_NEAR(kat_skalarny(t.p1, t.p2, t.p3, t.mnoz), t.angle, 1e-9);
    }
}

TEST(KatSkalarny, ReversalWhoseCosinePassesMinusOne)
{
    // For these runs the computed cosine is -1.0000000000000002; taken as "outside [-1, 1]"
    // it gave 0 (a straight run) instead of 180 (the pipe or branch doubling back).
    EXPECT_NEAR(std::fabs(kat_skalarny({0, 0}, {37, 4.9}, {0, 0}, 1)), 180.0, 1e-9);
    EXPECT_NEAR(std::fabs(kat_skalarny({0, 0}, {0.1, 1}, {0.3, 3}, -1)), 180.0, 1e-9);
}

TEST(CircleCenter, SideFollowsSignOfRadius)
{
    expect_point(circle_center({0, 0, 0}, {10, 0, 0}, 13), {5, 12, 0});
    expect_point(circle_center({0, 0, 0}, {10, 0, 0}, -13), {5, -12, 0});
    // Left of the direction p1 -> p2 for r >= 0, whatever that direction.
    expect_point(circle_center({10, 0, 0}, {0, 0, 0}, 13), {5, -12, 0});
    expect_point(circle_center({0, 0, 0}, {0, 10, 0}, 13), {-12, 5, 0});
    // z of the input plays no part and the centre has z = 0.
    expect_point(circle_center({0, 0, 4}, {10, 0, -4}, 13), {5, 12, 0});
    // Chord exactly 2 |r|: the centre is the middle of the chord.
    expect_point(circle_center({0, 0, 0}, {10, 0, 0}, 5), {5, 0, 0});
}

TEST(CircleCenter, NoCircleGivesMiddleOfChord)
{
    // Coincident points used to divide by a zero chord, a radius below half the chord took
    // the square root of a negative number: both gave NaN centres.
    const struct {
        Point3D p1, p2;
        double r;
        Point3D centre;
    } cases[] = {
        {{3, 4, 0}, {3, 4, 0}, 10, {3, 4, 0}},
        {{0, 0, 0}, {10, 0, 0}, 4, {5, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, -4, {5, 0, 0}},
        {{0, 0, 0}, {10, 2, 0}, 0, {5, 1, 0}},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.r);
        const Point3D c = circle_center(t.p1, t.p2, t.r);
        ASSERT_TRUE(finite(c));
        expect_point(c, t.centre);
    }
}

TEST(KatSrodkowy, CentralAngle)
{
    const Point3D p1{0, 0, 0};
    const Point3D p2{10, 0, 0};
    EXPECT_NEAR(half_angle_5_13, 45.2397, 1e-4);
    EXPECT_NEAR(kat_srodkowy({5, 12, 0}, p1, p2), half_angle_5_13, 1e-9);
    EXPECT_NEAR(kat_srodkowy({5, -12, 0}, p1, p2), half_angle_5_13, 1e-9);
    EXPECT_NEAR(kat_srodkowy({5, 0, 0}, p1, p2), 180.0, 1e-9); // half circle
    EXPECT_EQ(kat_srodkowy({5, 1, 0}, {10, 0, 0}, {-10, 0, 0}), 0.0); // sine above 1
    EXPECT_EQ(kat_srodkowy(p1, p1, p2), 0.0);                         // centre on p1: no radius
    EXPECT_EQ(kat_srodkowy({1, 1, 0}, p1, p1), 0.0);                  // no chord
}

TEST(KatSrodkowy, HalfCircleSurvivesRounding)
{
    // The middle of a chord seen from its end: the sine is 1 up to rounding, and a sine
    // a hair above 1 gave 0 instead of a half circle.
    const Point3D p1{0.1, 0.7, 0};
    const Point3D p2{12.3, -4.9, 0};
    const Point3D middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0};
    EXPECT_NEAR(kat_srodkowy(middle, p1, p2), 180.0, 1e-6);
}

TEST(BendRadius, ChoiceBetweenVerticalAndHorizontal)
{
    const struct {
        double rad, rad_h, r;
    } cases[] = {
        {0, 0, 0}, {15, 0, 15}, {0, -20, -20}, {15, 30, 30}, {-15, -30, -15}, {-40, 10, 10},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << t.rad << " / " << t.rad_h);
        EXPECT_EQ(bend_radius(t.rad, t.rad_h), t.r);
    }
}

TEST(BendIsValid, RadiusAgainstSegmentLength)
{
    const struct {
        double dlug, rad, rad_h;
        char typ;
        bool valid;
    } cases[] = {
        {30, 15, 0, 'v', false},   {30, 15.01, 0, 'v', true},  {30, -15.01, 0, 'v', true},
        {30, 0, 0, 'v', false},    {30, 0, 20, 'v', false},    {30, 0, 20, 'h', true},
        {30, 0, -15, 'h', false},  {30, 20, 0, 'h', false},    {30, 10, 20, 'a', true},
        {30, 20, 10, 'a', true},   {30, 10, 10, 'a', false},   {0, 1, 0, 'v', true},
        {30, 20, 20, 'x', false},  {30, nan_value, 0, 'v', false},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << t.dlug << " " << t.rad << " " << t.rad_h << " " << t.typ);
        EXPECT_EQ(bend_is_valid(t.dlug, t.rad, t.rad_h, t.typ), t.valid);
    }
}

TEST(ParametryLuku, CentreAndSignedArcLength)
{
    const double arc = 13.0 * 2.0 * M_PI * half_angle_5_13 / 360.0;
    expect_point(parametry_luku_r(13, 0, 10, 0, 0), {5, 12, arc});
    expect_point(parametry_luku_r(-13, 0, 10, 0, 0), {5, -12, -arc});
    // A segment 40 m long falling 0.3 m on a crest of radius 500 m: the arc is a little
    // longer than the chord and the centre lies below the chord's middle.
    const Point3D crest = parametry_luku_r(-500, 0, 40, 0, -0.3);
    const double chord = std::hypot(40.0, 0.3);
    EXPECT_LT(crest.z, -chord);
    EXPECT_GT(crest.z, -chord * 1.001);
    EXPECT_NEAR(std::hypot(crest.x, crest.y), 500.0, 1e-9);
    EXPECT_NEAR(std::hypot(crest.x - 40.0, crest.y + 0.3), 500.0, 1e-9);
    EXPECT_LT(crest.y, -0.15);
}

TEST(ParametryLuku, ImpossibleBendGivesZeros)
{
    // With the height difference the chord (10.01 m) is longer than the diameter (10 m):
    // no circle passes through both ends. Such a bend used to get a NaN centre and length.
    const struct {
        double r, p2x, p2y;
    } cases[] = {
        {5, 9.9, 1.5}, {-5, 9.9, 1.5}, {0, 10, 0}, {13, 0, 0}, {nan_value, 10, 0},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << t.r << " to (" << t.p2x << "," << t.p2y << ")");
        const Point3D p = parametry_luku_r(t.r, 0, t.p2x, 0, t.p2y);
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(p.z, 0.0);
    }
}

TEST(ParametryLuku, HalfCircleIsStillABend)
{
    const Point3D p = parametry_luku_r(5, 0, 10, 0, 0);
    expect_point(p, {5, 0, 5 * M_PI});
}

TEST(ArcFitsChord, Limits)
{
    EXPECT_TRUE(arc_fits_chord(5, 10));
    EXPECT_TRUE(arc_fits_chord(-5, 10));
    EXPECT_TRUE(arc_fits_chord(5, 10 * (1 + 1e-14)));
    EXPECT_FALSE(arc_fits_chord(5, 10.001));
    EXPECT_FALSE(arc_fits_chord(5, 0));
    EXPECT_FALSE(arc_fits_chord(0, 1));
}
