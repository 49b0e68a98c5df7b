// Trench quantities along a profile and the profile totals.
#include "core/earthwork/objetosc_test_support.h"

#include "core/earthwork/objetosc.h"
#include "core/records/rzedne_npm.h"
#include "core/records/sentinels.h"

#include <array>
#include <cmath>

namespace {
constexpr double volume_tolerance = 1e-4;

class TrenchTest : public EarthworkTest {
protected:
    // Two nodes 10 m apart: terrain 100, inverts 98.5, 200 mm pipe, trench widths given.
    static void two_node_profile(double top = 1.0, double bottom = 1.0)
    {
        set_nodes(0, {make_node(0.0, 100.0, 98.5, 200.0, top, bottom), make_node(10.0, 100.0, 98.5, 200.0, top, bottom)});
    }

    static void run()
    {
        prepare_lines(0);
        objetosc(0);
    }

    struct Expected {
        double wykopow, obsypki, podsypki, nasypow, darni, scian, wymiany, uzbrojenia;
    };

    static void expect_node(std::size_t node, const Expected &e)
    {
        EXPECT_NEAR(q(node, slot::objetosc_wykopow), e.wykopow, volume_tolerance);
        EXPECT_NEAR(q(node, slot::objetosc_obsypki), e.obsypki, volume_tolerance);
        EXPECT_NEAR(q(node, slot::objetosc_podsypki), e.podsypki, volume_tolerance);
        EXPECT_NEAR(q(node, slot::objetosc_nasypow), e.nasypow, volume_tolerance);
        EXPECT_NEAR(q(node, slot::powierzchnia_darni), e.darni, volume_tolerance);
        EXPECT_NEAR(q(node, slot::powierzchnia_scian), e.scian, volume_tolerance);
        EXPECT_NEAR(q(node, slot::objetosc_wymiany), e.wymiany, volume_tolerance);
        EXPECT_NEAR(q(node, slot::powierzchnia_uzbrojenia), e.uzbrojenia, volume_tolerance);
    }
};

TEST_F(TrenchTest, StraightTrenchBetweenTwoNodes)
{
    two_node_profile();
    run();
    const Expected e{16.0, 4.6858, 1.0, 0.0, 10.0, 32.0, 6.0, 2.0};
    expect_node(0, e);
    EXPECT_DOUBLE_EQ(q(0, slot::szerokosc_podsypki), 1.0);
    EXPECT_DOUBLE_EQ(q(0, slot::szerokosc_obsypki), 1.0);
    // The last node starts no segment.
    for (std::size_t s = 0; s < earthwork_slot_count; ++s)
        EXPECT_EQ(q(1, s), 0.0) << "slot " << s;
    // The totals are the nodes' sums.
    EXPECT_NEAR(total(slot::objetosc_wykopow), 16.0, volume_tolerance);
    EXPECT_NEAR(total(slot::objetosc_obsypki), 4.6858, volume_tolerance);
    EXPECT_NEAR(total(slot::objetosc_wymiany), 6.0, volume_tolerance);
    EXPECT_NEAR(total(slot::powierzchnia_uzbrojenia), 2.0, volume_tolerance);
    EXPECT_EQ(total(slot::dlugosc_drenazu), 0.0);
}

TEST_F(TrenchTest, SlopedWallsWidenTheLayers)
{
    // 2 m at the terrain, 1 m at the bottom: wall slope k = 0.5 / (1.5 + 0.1).
    two_node_profile(2.0, 1.0);
    run();
    EXPECT_NEAR(q(0, slot::szerokosc_podsypki), 1.03125, 1e-12);
    EXPECT_NEAR(q(0, slot::szerokosc_obsypki), 1.1875, 1e-12);
    expect_node(0, {24.0, 5.623341, 1.03125, 0.0, 20.0, 33.526109, 6.96875, 2.0});
}

TEST_F(TrenchTest, RecomputingStartsFromZero)
{
    two_node_profile();
    run();
    run();
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), 16.0, volume_tolerance);
    EXPECT_NEAR(total(slot::objetosc_wykopow), 16.0, volume_tolerance);
}

// Design terrain at both ends of a 10 m stretch over existing terrain 100.
TEST_F(TrenchTest, EmbankmentFromDesignTerrain)
{
    struct Case {
        const char *name;
        double p0, p1;
        double nasypow; // (2 dodatek + Bm + hf nachylenie) Af with dodatek 0, Bm 1, nachylenie 1
    };
    const std::array<Case, 5> cases{{
        {"equal to the terrain", 100.0, 100.0, 0.0},
        {"1 m above: Af 10, hf 1", 101.0, 101.0, (1.0 + 1.0) * 10.0},
        {"crossing at 5 m: Af 2.5, hf 0.5", 101.0, 99.0, (1.0 + 0.5) * 2.5},
        {"crossing the other way: the fill is the second part", 99.0, 101.0, (1.0 + 0.5) * 2.5},
        {"0.5 m below: a cut", 99.5, 99.5, 0.0},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        two_node_profile();
        odcinki[0].wezly[0].terp_ef = {c.p0, c.p0};
        odcinki[0].wezly[1].terp_ef = {c.p1, c.p1};
        run();
        EXPECT_NEAR(q(0, slot::objetosc_nasypow), c.nasypow, 1e-9);
        EXPECT_NEAR(total(slot::objetosc_nasypow), c.nasypow, 1e-9);
    }
}

TEST_F(TrenchTest, EmbankmentWidensWithSideSlopeAndAddition)
{
    opcja_nachylenie_skarpy = 1.5;
    opcja_dodatek_do_szer_skarpy = 0.25;
    two_node_profile();
    odcinki[0].wezly[0].terp_ef = {101.0, 101.0};
    odcinki[0].wezly[1].terp_ef = {101.0, 101.0};
    run();
    EXPECT_NEAR(q(0, slot::objetosc_nasypow), (2 * 0.25 + 1.0 + 1.0 * 1.5) * 10.0, 1e-9);
}

TEST_F(TrenchTest, ExtraOrdinateSplitsTheStretchIntoTheFirstNode)
{
    two_node_profile();
    add_ordinate(0, rzedne_npm::existing_terrain, 5.0, 101.0);
    run();
    // Depths 1.5, 2.5, 1.5: both halves have a mean depth of 2 m.
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), (2.0 + 0.1) * 10.0, 1e-9);
    EXPECT_NEAR(q(0, slot::powierzchnia_darni), 10.0, 1e-9);
    EXPECT_EQ(q(1, slot::objetosc_wykopow), 0.0);
}

TEST_F(TrenchTest, ExtraDesignOrdinateTakesTheExistingTerrainAtItsPlace)
{
    two_node_profile();
    odcinki[0].wezly[0].terp_ef = {100.0, 100.0};
    odcinki[0].wezly[1].terp_ef = {100.0, 100.0};
    add_ordinate(0, rzedne_npm::design_terrain, 5.0, 101.0);
    run();
    // Two 5 m stretches, each rising from 0 to 1 m of fill: Af 2.5 at hf 0.5 twice.
    EXPECT_NEAR(q(0, slot::objetosc_nasypow), 2 * (1.0 + 0.5) * 2.5, 1e-9);
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), 16.0, 1e-9);
}

TEST_F(TrenchTest, ShallowCoverMakesANegativeSurroundLeftOutOfTheTotal)
{
    // 2 cm of cover over a 200 mm pipe: the pipe takes more room than the surround zone.
    set_nodes(0, {make_node(0.0, 100.0, 99.98), make_node(10.0, 100.0, 99.98), make_node(20.0, 100.0, 98.5)});
    run();
    EXPECT_LT(q(0, slot::objetosc_obsypki), 0.0);
    EXPECT_GT(q(1, slot::objetosc_obsypki), 0.0);
    EXPECT_NEAR(total(slot::objetosc_obsypki), q(1, slot::objetosc_obsypki), 1e-12);
}

TEST_F(TrenchTest, TerrainBeyondTheEndsOfTheDesignLineMakesNoEmbankment)
{
    // The existing-terrain ordinate 5 m past the last node lies outside the design line,
    // whose ordinate there reads as "no ordinate" (11111). Taken as a design terrain it
    // made an embankment 11 km high over the stretch beyond the last node.
    two_node_profile();
    odcinki[0].wezly[0].terp_ef = {100.5, 100.5};
    odcinki[0].wezly[1].terp_ef = {100.5, 100.5};
    add_ordinate(0, rzedne_npm::existing_terrain, 15.0, 100.0);
    run();
    EXPECT_NEAR(q(0, slot::objetosc_nasypow), (1.0 + 0.5) * 5.0, 1e-9);
    EXPECT_EQ(q(1, slot::objetosc_nasypow), 0.0);
    // The stretch beyond the last node belongs to it (no invert there: depth 0 at its end).
    EXPECT_NEAR(q(1, slot::objetosc_wykopow), (0.75 + 0.1) * 5.0, 1e-9);
}

TEST_F(TrenchTest, OneNodeProfileHasNoTrench)
{
    set_nodes(0, {make_node(0.0, 100.0, 98.5)});
    odcinki[0].wezly[0].objetosci_odcinka.fill(7.0);
    odcinki[0].objetosci.fill(7.0);
    run();
    for (std::size_t s = 0; s < earthwork_slot_count; ++s) {
        EXPECT_EQ(q(0, s), 0.0) << "slot " << s;
        EXPECT_EQ(total(s), 0.0) << "slot " << s;
    }
}

TEST_F(TrenchTest, ProfileIndexOutsideTheProjectDoesNothing)
{
    two_node_profile();
    run();
    objetosc(7);
    EXPECT_NEAR(total(slot::objetosc_wykopow), 16.0, volume_tolerance);
}
} // namespace
