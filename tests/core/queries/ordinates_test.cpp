#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double nan_chainage = std::numeric_limits<double>::quiet_NaN();

class OrdinatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_project_state();
        reset_option_globals();
    }
    void TearDown() override
    {
        reset_project_state();
        reset_option_globals();
    }

    // A profile with nodes at the given chainages; segment lengths follow from them.
    static void make_nodes(std::initializer_list<double> chainages)
    {
        auto &nodes = odcinki[0].wezly;
        nodes.clear();
        for (double odl : chainages) {
            wezel w;
            w.odl = odl;
            nodes.push_back(w);
        }
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
            nodes[i].dlug = nodes[i + 1].odl - nodes[i].odl;
    }
    static wezel &node(int i) { return odcinki[0].wezly[i]; }

    static teren vertex(double odl, double s1, double s2)
    {
        teren t;
        t.odl = odl;
        t.wart = {s1, s2};
        return t;
    }
};

TEST_F(OrdinatesTest, DiameterRulesAtTheProfileEnds)
{
    EXPECT_EQ(fi(0, 0, "s1", odcinki), 0.0); // no nodes
    make_nodes({0, 10, 20, 30});
    for (int i = 0; i < 4; ++i)
        node(i).fi = {100.0 + i, 200.0 + i};
    const struct {
        int32_t wez;
        const char *co;
        double expected;
    } cases[] = {
        {0, "s1", 100}, {1, "s2", 201}, {2, "s1", 102},
        {3, "s1", 102}, {3, "s2", 202}, // the last node: the last segment's diameter
        {9, "s1", 102}, {-1, "s1", 100}, {-1, "s2", 200}, {-70000, "s2", 200},
        {1, "max", 0},  {1, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.wez << " " << c.co);
        EXPECT_EQ(fi(0, c.wez, c.co, odcinki), c.expected);
    }
    make_nodes({5});
    node(0).fi = {160, 110};
    EXPECT_EQ(fi(0, 0, "s2", odcinki), 110);
    EXPECT_EQ(fi(0, 4, "s1", odcinki), 160);
    EXPECT_EQ(fi(3, 0, "s1", odcinki), 0.0); // no such profile
}

TEST_F(OrdinatesTest, ValueOfALineAtAChainage)
{
    const std::vector<teren> line{vertex(0, 100, 100), vertex(10, 120, 121), vertex(20, 110, 110)};
    const struct {
        double odl, expected;
    } cases[] = {
        {0, 100},       {5, 110},       {10, 120}, // a step at the vertex: the value before it
        {15, 115.5},    {20, 110},      {-0.01, no_ordinate},
        {20.01, no_ordinate}, {nan_chainage, no_ordinate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odl);
        EXPECT_NEAR(line_value_at(line, c.odl), c.expected, 1e-9);
    }
    EXPECT_NEAR(line_value_at(line, 10.0001), 121.0, 1e-3); // tends to the value after
    EXPECT_EQ(line_value_at({vertex(0, 1, 1)}, 0), no_ordinate);
    EXPECT_EQ(line_value_at({}, 0), no_ordinate);
    // Two vertices at one chainage: no division by their distance.
    const std::vector<teren> stacked{vertex(5, 1, 2), vertex(5, 3, 4)};
    EXPECT_EQ(line_value_at(stacked, 5), 2);
}

TEST_F(OrdinatesTest, TerrainQueriesReadTheirOwnLines)
{
    odcinki[0].linia_terenu = {vertex(0, 100, 100), vertex(10, 101, 101)};
    odcinki[0].linia_terenu_proj = {vertex(0, 200, 200), vertex(10, 202, 202)};
    EXPECT_NEAR(rzedna_terenu(5, 0, odcinki), 100.5, 1e-9);
    EXPECT_NEAR(rzedna_terenu_proj(5, 0, odcinki), 201, 1e-9);
    EXPECT_EQ(rzedna_terenu(5, 1, odcinki), no_ordinate);
    EXPECT_EQ(rzedna_terenu_proj(5, 1, odcinki), no_ordinate);
}

class InvertTest : public OrdinatesTest {
protected:
    void SetUp() override
    {
        OrdinatesTest::SetUp();
        make_nodes({0, 10, 30});
        node(0).dno = {100.0, 100.0};
        node(0).spad = 1.0; // falls 0.10 m over its 10 m
        node(1).dno = {99.9, 99.5};
        node(1).spad = 0.5;
        node(2).dno = {99.4, 99.4};
    }
};

TEST_F(InvertTest, StraightSegments)
{
    const struct {
        double odl, x, y, z;
    } cases[] = {
        {0, 100.0, 0, 1.0},
        {5, 99.95, 0, 1.0},
        {10, 99.5, 1, 0.5},  // an inner node gives its outlet invert
        {20, 99.45, 1, 0.5},
        {30, no_ordinate, 2, 0.5}, // the last node is outside: the last segment's fall
        {45, no_ordinate, 2, 0.5},
        {-1, no_ordinate, 0, 1.0},
        {nan_chainage, no_ordinate, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odl);
        const Point3D p = rzedna_dna(c.odl, 0, odcinki, znak_spadku);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.z, c.z);
    }
}

TEST_F(InvertTest, RisingSlopesPositive)
{
    // With a positive slope meaning a rising pipe, a falling pipe has a negative slope
    // and still falls, and its fall still comes out positive.
    znak_spadku = -1;
    node(0).spad = -1.0;
    const Point3D p = rzedna_dna(5, 0, odcinki, znak_spadku);
    EXPECT_NEAR(p.x, 99.95, 1e-9);
    EXPECT_EQ(p.z, 1.0);
}

TEST_F(InvertTest, ProfilesWithoutSegments)
{
    const Point3D outside = rzedna_dna(5, 3, odcinki, znak_spadku);
    EXPECT_EQ(outside.x, no_ordinate);
    make_nodes({});
    EXPECT_EQ(rzedna_dna(0, 0, odcinki, znak_spadku).x, no_ordinate);
    make_nodes({10});
    node(0).spad = 3;
    const Point3D single = rzedna_dna(10, 0, odcinki, znak_spadku);
    EXPECT_EQ(single.x, no_ordinate);
    EXPECT_EQ(single.y, 0);
    EXPECT_EQ(single.z, 0);
}

class BendInvertTest : public OrdinatesTest {
protected:
    void SetUp() override
    {
        OrdinatesTest::SetUp();
        make_nodes({100, 110, 120});
        node(0).dno = {100.0, 100.0};
        node(1).dno = {100.0, 100.0};
    }
    // Puts the arc results of segment 0 as the recomputation does.
    static void place_arc()
    {
        const Point3D p = parametry_luku(0, 0, 0, node(0).dlug, 0, node(1).dno.s1 - node(0).dno.s2);
        node(0).luk_dx = p.x;
        node(0).luk_dy = p.y;
        node(0).dlug2 = p.z;
    }
};

TEST_F(BendInvertTest, PointsOfTheArc)
{
    const struct {
        double rad;
        double odl, x;
    } cases[] = {
        {13, 100, 100.0}, {13, 105, 99.0}, {13, 109.999999, 100.0},  // sag: centre 12 m above
        {-13, 100, 100.0}, {-13, 105, 101.0},                        // crest: centre below
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rad << " at " << c.odl);
        node(0).rad = c.rad;
        place_arc();
        const Point3D p = rzedna_dna(c.odl, 0, odcinki, znak_spadku);
        EXPECT_NEAR(p.x, c.x, 1e-5);
        EXPECT_EQ(p.y, 0);
    }
}

TEST_F(BendInvertTest, ArcOnASlopedChord)
{
    node(1).dno = {99.0, 99.0};
    node(0).rad = 20;
    place_arc();
    EXPECT_NEAR(rzedna_dna(100, 0, odcinki, znak_spadku).x, 100.0, 1e-9); // runs through both ends
    EXPECT_NEAR(rzedna_dna(109.999999999, 0, odcinki, znak_spadku).x, 99.0, 1e-4);
    const double mid = rzedna_dna(105, 0, odcinki, znak_spadku).x;
    EXPECT_LT(mid, 99.5); // a sag bend lies below its chord
}

TEST_F(BendInvertTest, BendsThatAreNotValid)
{
    // A radius that does not fit the segment.
    node(0).rad = 5;
    place_arc();
    EXPECT_EQ(rzedna_dna(105, 0, odcinki, znak_spadku).x, no_ordinate);
    // A radius that fits the length but not the chord with its height difference: the
    // recomputation could place no arc.
    node(0).rad = 5.5;
    node(1).dno = {95.0, 95.0};
    place_arc();
    EXPECT_EQ(node(0).dlug2, 0.0);
    EXPECT_EQ(rzedna_dna(105, 0, odcinki, znak_spadku).x, no_ordinate);
    // An arc not yet placed: read about a centre of (0, 0) it gave a point of a circle
    // around the node instead of an invert.
    node(0).rad = 13;
    node(0).luk_dx = node(0).luk_dy = node(0).dlug2 = 0;
    EXPECT_EQ(rzedna_dna(105, 0, odcinki, znak_spadku).x, no_ordinate);
}

TEST_F(BendInvertTest, BothRadiiSetUseTheRadiusThatPlacedTheArc)
{
    node(0).rad = 6;
    node(0).rad_h = 13;
    place_arc();
    // The arc of radius 13 runs through both segment ends, so the query gives the ends'
    // inverts, not a point of a circle of radius 6 about that centre.
    EXPECT_NEAR(rzedna_dna(100, 0, odcinki, znak_spadku).x, 100.0, 1e-9);
    EXPECT_NEAR(rzedna_dna(105, 0, odcinki, znak_spadku).x, 99.0, 1e-9);
    EXPECT_TRUE(std::isfinite(rzedna_dna(109.9, 0, odcinki, znak_spadku).x));
}

// The walk answers what the single queries answer: along the profile, at vertices and
// nodes, beyond the ends, after a step back, at two nodes of one chainage, and over nodes
// whose chainages fall back (where the first segment that holds a chainage is not the one
// after the last match).
TEST_F(OrdinatesTest, AWalkAnswersAsTheSingleQueries)
{
    for (int shape : {0, 1, 2}) {
        SCOPED_TRACE(shape);
        if (shape == 1)
            make_nodes({0, 10, 20, 5, 30});
        else if (shape == 2)
            make_nodes({0, 10, 10, 25, 30});
        else
            make_nodes({0, 10, 20, 25, 30});
        for (int i = 0; i < 5; ++i) {
            node(i).dno = {100.0 - i, 99.5 - i};
            node(i).spad = 0.5 + i;
        }
        odcinki[0].linia_terenu = {vertex(0, 101, 101), vertex(10, 102, 102.5), vertex(10, 103, 103),
                                   vertex(20, 104, 104), vertex(30, 100, 100)};
        odcinki[0].linia_terenu_proj = {vertex(0, 105, 105), vertex(30, 106, 107)};
        OrdinateWalk walk(0);
        for (double odl : {-1.0, 0.0, 4.0, 5.0, 10.0, 12.5, 20.0, 7.0, 22.0, 25.0, 29.9, 30.0, 31.0}) {
            SCOPED_TRACE(odl);
            EXPECT_EQ(walk.terrain(odl), rzedna_terenu(odl, 0, odcinki));
            EXPECT_EQ(walk.design_terrain(odl), rzedna_terenu_proj(odl, 0, odcinki));
            const Point3D a = walk.invert(odl);
            const Point3D b = rzedna_dna(odl, 0, odcinki, znak_spadku);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.z, b.z);
        }
    }
    OrdinateWalk none(7);
    EXPECT_EQ(none.terrain(1.0), no_ordinate);
    EXPECT_EQ(none.invert(1.0).x, no_ordinate);
}

// The lookup answers each point query as the single query does, which scans from the first
// node (vertex) for the first segment that holds the chainage: over generated profiles
// whose chainages rise, stand still (nodes and vertices of one chainage), fall back
// somewhere or hold a chainage that is no number, asked at every node and vertex, between
// them, beyond the ends and at no number. Equal as bits: the same segment, the same sum.
TEST_F(OrdinatesTest, ALookupAnswersAsTheSingleQueries)
{
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    unsigned seed = 12345;
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int shape = 0; shape < 60; ++shape) {
        SCOPED_TRACE(shape);
        const std::size_t n = 1 + next(9);
        std::vector<double> chainages;
        double odl = double(next(3)) - 1.0;
        for (std::size_t i = 0; i < n; ++i) {
            chainages.push_back(odl);
            odl += next(3) == 0 ? 0.0 : 0.5 + next(8);
        }
        if (shape % 4 == 1 && n > 2)
            chainages[1 + next(unsigned(n - 2))] -= 6.0; // falls back
        if (shape % 8 == 3)
            chainages[next(unsigned(n))] = nan_chainage;
        odcinki[0].wezly.clear();
        for (std::size_t i = 0; i < n; ++i) {
            wezel w;
            w.odl = chainages[i];
            w.dno = {100.0 - double(i), 99.5 - double(i)};
            w.spad = 0.25 * double(i + 1);
            w.linia_a = 1.0 + 0.5 * double(i);
            w.linia_b = 3.0 * double(i);
            w.rad = shape % 5 == 2 && i == 0 ? 40.0 : 0.0;
            odcinki[0].wezly.push_back(w);
        }
        if (wezel &w = odcinki[0].wezly[0]; w.rad != 0.0 && n > 1) { // an arc on the first segment
            w.dlug = chainages[1] - chainages[0];
            const Point3D arc = parametry_luku(0, 0, 0, w.dlug, 0, odcinki[0].wezly[1].dno.s1 - w.dno.s2);
            w.luk_dx = arc.x;
            w.luk_dy = arc.y;
            w.dlug2 = arc.z;
        }
        odcinki[0].linia_terenu.clear();
        for (std::size_t i = 0; i < n; ++i)
            odcinki[0].linia_terenu.push_back(vertex(chainages[i], 110.0 + double(i), 110.5 + double(i)));
        odcinki[0].linia_terenu_proj = {vertex(chainages.front(), 105, 105), vertex(chainages.back(), 106, 107)};
        const PointLookup lookup(0, odcinki);
        std::vector<double> asked{nan_chainage, -100.0, 100.0};
        for (double c : chainages)
            for (double d : {-0.25, 0.0, 0.25})
                asked.push_back(c + d);
        for (double x : asked) {
            SCOPED_TRACE(x);
            EXPECT_TRUE(same(lookup.godl(x), godl_bs(x, 0, odcinki)));
            EXPECT_EQ(lookup.node_at(x), is_node(x, 0, odcinki));
            EXPECT_TRUE(same(lookup.terrain(x), rzedna_terenu(x, 0, odcinki)));
            EXPECT_TRUE(same(lookup.design_terrain(x), rzedna_terenu_proj(x, 0, odcinki)));
            for (int8_t sign : {int8_t(1), int8_t(-1)}) {
                const Point3D a = lookup.invert(x, sign);
                const Point3D b = rzedna_dna(x, 0, odcinki, sign);
                EXPECT_TRUE(same(a.x, b.x) && a.y == b.y && a.z == b.z);
            }
        }
    }
    const PointLookup none(7, odcinki);
    EXPECT_EQ(none.invert(1.0, 1).x, no_ordinate);
    EXPECT_EQ(none.godl(1.0), no_ordinate);
    EXPECT_EQ(none.node_at(1.0), no_node);
    EXPECT_EQ(none.terrain(1.0), no_ordinate);
}

TEST_F(OrdinatesTest, DrawingPositions)
{
    EXPECT_EQ(godl_bs(0, 0, odcinki), no_ordinate);
    make_nodes({0, 10, 30});
    node(0).linia_a = 2;
    node(0).linia_b = 0;
    node(1).linia_a = 1;
    node(1).linia_b = 20;
    node(2).linia_a = 0.5;
    node(2).linia_b = 40;
    const struct {
        double odl, expected;
    } cases[] = {
        {0, 0}, {5, 10}, {10, 20}, {20, 30}, {30, 40}, {40, 45}, {-2, -4},
        {nan_chainage, no_ordinate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odl);
        EXPECT_EQ(godl_bs(c.odl, 0, odcinki), c.expected);
    }
    make_nodes({7});
    node(0).linia_a = 3;
    node(0).linia_b = 1;
    EXPECT_EQ(godl_bs(7, 0, odcinki), 1);
    EXPECT_EQ(godl_bs(9, 0, odcinki), 7);
    EXPECT_EQ(godl_bs(7, 2, odcinki), no_ordinate);
}

TEST_F(OrdinatesTest, NodeAtAChainage)
{
    EXPECT_EQ(is_node(0, 0, odcinki), no_node);
    make_nodes({0, 10, 10, 30});
    const struct {
        double odl;
        uint16_t expected;
    } cases[] = {
        {0, 0}, {10, 1}, {30, 3}, {5, no_node}, {-1, no_node}, {31, no_node}, {nan_chainage, no_node},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odl);
        EXPECT_EQ(is_node(c.odl, 0, odcinki), c.expected);
    }
    EXPECT_EQ(is_node(0, 1, odcinki), no_node);
}

TEST_F(OrdinatesTest, ProtectiveTubeAtAChainage)
{
    EXPECT_EQ(tubes::oslonowa(0, 0), 0.0);
    auto tube = [](double node_odl, double distance, double length, double diameter) {
        oslonowa t;
        t.pikieta_wezla = node_odl;
        t.odleglosc = distance;
        t.dlugosc = length;
        t.srednica = diameter;
        return t;
    };
    odcinki[0].oslonowe = {tube(10, 2, 10, 150), tube(10, 5, 4, 200), tube(40, 0, -6, 300)};
    const struct {
        double odl, expected;
    } cases[] = {
        {11.9, 0}, {12, 150}, {14.9, 150}, {15, 200}, {19, 200}, {19.5, 150}, {22, 150},
        {22.1, 0}, {33.9, 0}, {34, 300}, {40, 300}, {40.1, 0}, {nan_chainage, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odl);
        EXPECT_EQ(tubes::oslonowa(c.odl, 0), c.expected);
    }
    EXPECT_EQ(tubes::oslonowa(15, 4), 0.0);
}

} // namespace
