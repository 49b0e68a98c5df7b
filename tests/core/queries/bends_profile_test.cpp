/*
 * Checks bend validity, arc geometry and the horizontal scale when they are looked up by profile
 * and node index in the global project. Each test starts from a reset project whose first profile
 * has three empty nodes, sets radii, lengths or scales on them and calls the query. Indices
 * outside the project are tested too: they give no bend, or a scale from the next level that
 * exists.
 */
#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/state/topcje_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ProfileBendsTest : public ::testing::Test {
protected:
    // The resize has to follow the reset, which would otherwise discard the three nodes.
    void SetUp() override
    {
        reset_project_state();
        reset_topcje_state();
        odcinki[0].wezly.resize(3);
    }
    void TearDown() override
    {
        reset_project_state();
        reset_topcje_state();
    }
    wezel &node(int i) { return odcinki[0].wezly[i]; }
};

TEST_F(ProfileBendsTest, ArcValidity)
{
    // A bend is valid when twice the absolute radius is strictly greater than the length: 2 * 15 =
    // 30 fails for 30, 2 * 15.01 = 30.02 passes. Type 'v' looks at rad, 'h' at rad_h, and 'a'
    // accepts either.
    const struct {
        double dlug, rad, rad_h;
        char typ;
        bool valid;
    } cases[] = {
        {30, 15, 0, 'v', false},     // the chord equals the diameter
        {30, 15.01, 0, 'v', true},
        {30, -15.01, 0, 'v', true},  // a crest bend
        {30, 0, 15.01, 'v', false},
        {30, 0, 15.01, 'h', true},
        {30, 0, 15.01, 'a', true},
        {30, 15, 15.01, 'a', true},
        {30, 15, 15, 'a', false},
        {30, 15.01, 0, 'x', false},
        {0, 15.01, 0, 'v', false},   // a segment of no length has no bend
        {-5, 15.01, 0, 'v', false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dlug << " " << c.rad << " " << c.rad_h << " " << c.typ);
        node(0).dlug = c.dlug;
        node(0).rad = c.rad;
        node(0).rad_h = c.rad_h;
        EXPECT_EQ(arc_is_valid(0, 0, c.typ, odcinki), c.valid);
    }
}

TEST_F(ProfileBendsTest, ArcValidityOutsideTheSegments)
{
    // A radius of 20 fits a length of 30, so each node would pass on its values and a false below
    // can come only from the index.
    for (wezel &w : odcinki[0].wezly) {
        w.dlug = 30;
        w.rad = 20;
    }
    EXPECT_TRUE(arc_is_valid(0, 1, 'v', odcinki));
    EXPECT_FALSE(arc_is_valid(0, 2, 'v', odcinki)); // the last node starts no segment
    EXPECT_FALSE(arc_is_valid(0, 3, 'v', odcinki));
    EXPECT_FALSE(arc_is_valid(1, 0, 'v', odcinki));
}

TEST_F(ProfileBendsTest, ArcParametersUseTheSegmentsRadius)
{
    // Half the chord is 5 and the radius 13, so the centre lies 12 from the chord (5-12-13
    // triangle), below it for a negative radius. The z result carries the signed arc length, here
    // about -10.26.
    node(0).rad = -13;
    const Point3D crest = parametry_luku(0, 0, 0, 10, 0, 0);
    EXPECT_NEAR(crest.x, 5, 1e-9);
    EXPECT_NEAR(crest.y, -12, 1e-9);
    const double arc = 13 * 2 * std::asin(5.0 / 13.0);
    EXPECT_NEAR(crest.z, -arc, 1e-9);

    node(0).rad_h = 13; // both set: the larger as signed numbers
    const Point3D sag = parametry_luku(0, 0, 0, 10, 0, 0);
    EXPECT_NEAR(sag.y, 12, 1e-9);
    EXPECT_NEAR(sag.z, arc, 1e-9);

    // A zero radius counts as not set, so -13 is used although 0 is the larger number.
    node(0).rad = 0;
    node(0).rad_h = -13;
    EXPECT_NEAR(parametry_luku(0, 0, 0, 10, 0, 0).y, -12, 1e-9);
}

TEST_F(ProfileBendsTest, ArcParametersOfBendsThatCannotExist)
{
    // In the third case the chord is the root of 10² + 8², about 12.81, longer than the diameter
    // 12, although the horizontal distance of 10 alone would fit.
    const struct {
        double rad, p2x, p2y;
    } cases[] = {
        {0, 10, 0},    // no radius
        {4, 10, 0},    // radius below half the chord
        {6, 10, 8},    // the height difference makes the chord too long
        {13, 0, 0},    // coincident ends
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rad << " " << c.p2x << " " << c.p2y);
        node(0).rad = c.rad;
        const Point3D p = parametry_luku(0, 0, 0, c.p2x, 0, c.p2y);
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(p.z, 0.0);
    }
    // The last case left a radius of 13 on node 0, which fits this chord of 10; the zeros come
    // from the index 4 alone.
    const Point3D none = parametry_luku(4, 0, 0, 10, 0, 0);
    EXPECT_EQ(none.z, 0.0);
}

TEST_F(ProfileBendsTest, ScaleFallsBackFromNodeToProfileToDrawing)
{
    topcje.sag_DrawingProperties.set_cell(1, 1, "500");
    // The first positive scale wins: node, then profile if pskala is on, then the drawing's text
    // with blanks trimmed, then 100. With -20, -3 and "500" the first two are passed over and 500
    // results.
    const struct {
        int32_t node_scale;
        uint8_t pskala;
        int32_t pskalax;
        const char *drawing;
        uint32_t expected;
    } cases[] = {
        {250, 1, 300, "500", 250},
        {0, 1, 300, "500", 300},
        {0, 0, 300, "500", 500},   // the profile's scale is off
        {0, 1, 0, "500", 500},
        {-20, 1, -3, "500", 500},  // negative scales are not scales
        {0, 0, 0, "1000", 1000},
        {0, 0, 0, " 750 ", 750},
        // An unusable drawing scale: 0 would make every drawing length a division by zero.
        {0, 0, 0, "", 100},
        {0, 0, 0, "abc", 100},
        {0, 0, 0, "0", 100},
        {0, 0, 0, "-200", 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.node_scale << " " << int(c.pskala) << " " << c.pskalax
                                        << " '" << c.drawing << "'");
        node(1).scale = c.node_scale;
        odcinki[0].pskala = c.pskala;
        odcinki[0].pskalax = c.pskalax;
        topcje.sag_DrawingProperties.set_cell(1, 1, c.drawing);
        EXPECT_EQ(skalaX(0, 1, odcinki), c.expected);
    }
}

TEST_F(ProfileBendsTest, ScaleOfSegmentsOutsideTheProject)
{
    topcje.sag_DrawingProperties.set_cell(1, 1, "200");
    odcinki[0].pskala = 1;
    odcinki[0].pskalax = 300;
    // Node 9 does not exist, so only the node's own scale is skipped and the profile's 300
    // applies; without profile 5 the drawing's 200 is left.
    EXPECT_EQ(skalaX(0, 9, odcinki), 300u);
    EXPECT_EQ(skalaX(5, 0, odcinki), 200u);
}

} // namespace
