#include "core/creation/creation_fixture_support.h"

#include "core/queries/lookups.h"

namespace {

// A profile of nodes at chainages 0, 50 and 120 (ids 1, 2, 3), shown as the active one.
class LookupCounts : public CreationTest {
protected:
    void SetUp() override
    {
        CreationTest::SetUp();
        odcinek o = profile(1, "p");
        o.wezly = {node(1, "A", 0.0), node(2, "B", 50.0), node(3, "C", 120.0)};
        odcinki = {o};
        aktywny_profil = 0;
    }
    static kolizja crossing(uint16_t node_id, double node_odl, double distance)
    {
        kolizja k;
        k.wezel_id = node_id;
        k.pikieta_wezla = node_odl;
        k.odleglosc = distance;
        return k;
    }
    static oslonowa tube(uint16_t node_id, double node_odl, double distance, double length)
    {
        oslonowa t;
        t.wezel_id = node_id;
        t.pikieta_wezla = node_odl;
        t.odleglosc = distance;
        t.dlugosc = length;
        return t;
    }
};

TEST_F(LookupCounts, CrossingsCountInClosedSegments)
{
    odcinki[0].kolizje = {
        crossing(2, 50.0, 0.0),  // at inner node B: both segments meeting there
        crossing(1, 0.0, 10.0),  // inside segment A-B
        crossing(0, 0.0, 10.0),  // not placed: never counted
        crossing(2, 50.0, -60.0) // before the profile: no segment holds it
    };
    EXPECT_EQ(zlicz_kolizje_w_wezle(0), 2);
    EXPECT_EQ(zlicz_kolizje_w_wezle(1), 1);
    EXPECT_EQ(zlicz_kolizje_w_wezle(7), 0); // no such node
}

// The last node starts no segment. The count used to compare with the chainage of the node
// after the last one, reading past the end of the node array; it now counts the crossings
// at or beyond the last chainage, as the tube count does.
TEST_F(LookupCounts, CrossingsAtTheLastNodeAreThoseAtOrBeyondItsChainage)
{
    odcinki[0].kolizje = {crossing(3, 120.0, 0.0), crossing(3, 120.0, 15.0), crossing(2, 50.0, 60.0),
                          crossing(2, 50.0, 69.0)};
    EXPECT_EQ(zlicz_kolizje_w_wezle(2), 2);
    EXPECT_EQ(zlicz_kolizje_w_wezle(1), 3); // 110, 119 and 120, which closes the segment
    odcinki[0].wezly.resize(1);
    EXPECT_EQ(zlicz_kolizje_w_wezle(0), 4); // one node: everything from its chainage on
}

TEST_F(LookupCounts, TubesCountByTheirStartInHalfOpenSegments)
{
    struct Case {
        oslonowa t;
        std::array<uint16_t, 3> expected; // counts at nodes 0, 1, 2
    };
    const Case cases[] = {
        {tube(2, 50.0, 10.0, -30.0), {1, 0, 0}}, // starts at 30
        {tube(2, 50.0, 0.0, 10.0), {0, 1, 0}},   // starts exactly at B: B's segment only
        {tube(1, 0.0, -20.0, 5.0), {1, 0, 0}},   // starts before the profile
        {tube(3, 120.0, 0.0, 5.0), {0, 0, 1}},   // starts at the end
        {tube(3, 120.0, 10.0, -2.0), {0, 0, 1}}, // beyond the end
        {tube(0, 50.0, 0.0, 10.0), {0, 0, 0}},   // not placed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t.pikieta_wezla + c.t.odleglosc);
        odcinki[0].oslonowe = {c.t};
        for (uint16_t w = 0; w < 3; ++w)
            EXPECT_EQ(zlicz_oslonowe_w_wezle(w), c.expected[w]) << "node " << w;
    }
    EXPECT_EQ(zlicz_oslonowe_w_wezle(3), 0);
}

TEST_F(LookupCounts, CountsFollowTheActiveProfile)
{
    odcinki[0].kolizje = {crossing(1, 0.0, 5.0)};
    odcinki.push_back(profile(2, "q"));
    aktywny_profil = 1; // no nodes
    EXPECT_EQ(zlicz_kolizje_w_wezle(0), 0);
    EXPECT_EQ(zlicz_oslonowe_w_wezle(0), 0);
    aktywny_profil = 9; // not a profile
    EXPECT_EQ(zlicz_kolizje_w_wezle(0), 0);
}

// Polylines of `n` vertices with every value `v`.
std::vector<teren> line(std::size_t n, double v)
{
    std::vector<teren> l(n);
    for (teren &t : l)
        t.wart = {v, v};
    return l;
}

TEST_F(LookupCounts, DataOfTheOptionalBands)
{
    odcinek &o = odcinki[0];
    EXPECT_FALSE(czy_sa_dane(0, 0, "linia", odcinki));
    o.linia1 = line(3, 0.0);
    o.linia1[1].wart = {100.0, 100.0};
    EXPECT_FALSE(czy_sa_dane(0, 0, "linia", odcinki)); // values at one vertex, no stretch
    o.linia1[2].wart = {0.0, 101.0};
    EXPECT_FALSE(czy_sa_dane(0, 0, "linia", odcinki)); // one half empty
    o.linia1[2].wart = {101.0, 101.0};
    EXPECT_TRUE(czy_sa_dane(0, 0, "linia", odcinki));
    EXPECT_FALSE(czy_sa_dane(0, 0, "linia2", odcinki));
    EXPECT_FALSE(czy_sa_dane(0, 0, "Linia", odcinki)); // kinds compare exactly

    o.linia_terenu = line(3, 100.0);
    o.linia_terenu_proj = line(3, 100.0);
    EXPECT_FALSE(czy_sa_dane(0, 0, "teren_proj", odcinki)); // equal to the terrain everywhere
    o.linia_terenu_proj[0].wart.s2 = 99.0;
    EXPECT_TRUE(czy_sa_dane(0, 0, "teren_proj", odcinki));
    o.linia_terenu.resize(1); // no terrain vertex to compare with: undecided
    EXPECT_FALSE(czy_sa_dane(0, 0, "teren_proj", odcinki));

    EXPECT_FALSE(czy_sa_dane(0, 0, "kat", odcinki));
    o.wezly[1].kat = 12.5;
    EXPECT_TRUE(czy_sa_dane(0, 0, "kat", odcinki));
    EXPECT_FALSE(czy_sa_dane(0, 0, "skala", odcinki));
    o.wezly[2].scale = 500;
    EXPECT_TRUE(czy_sa_dane(0, 0, "skala", odcinki));
    EXPECT_FALSE(czy_sa_dane(0, 0, "inne", odcinki));

    o.wezly.resize(1); // a one-node profile has no band data
    for (const char *kind : {"linia", "teren_proj", "kat", "skala"})
        EXPECT_FALSE(czy_sa_dane(0, 0, kind, odcinki)) << kind;
    EXPECT_FALSE(czy_sa_dane(5, 0, "kat", odcinki));
}

} // namespace
