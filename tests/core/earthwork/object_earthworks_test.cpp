// Earthworks of the objects at the nodes: tanks, drainage beds, the sand filter and
// manhole pits, and the lookup of a node's object record.
#include "core/earthwork/objetosc_test_support.h"

#include "core/earthwork/object_earthworks.h"
#include "core/earthwork/objetosc.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/node_lookup.h"
#include "core/records/sentinels.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
constexpr double tolerance = 1e-5;
constexpr double pi = std::numbers::pi;

class ObjectEarthworkTest : public EarthworkTest {
protected:
    // n nodes 10 m apart: terrain 100, inverts 98.5, 200 mm pipes, 1 m trench; each
    // stretch alone gives 16 m³ of excavation and 6 m³ of exchanged soil.
    static odcinek &flat(std::size_t n, std::size_t p = 0)
    {
        std::vector<wezel> nodes;
        for (std::size_t i = 0; i < n; ++i)
            nodes.push_back(make_node(10.0 * double(i), 100.0, 98.5));
        return set_nodes(p, std::move(nodes));
    }

    static void run(uint16_t p = 0)
    {
        prepare_lines(p);
        objetosc(p);
    }

    // A tank record of node index i of profile p: W x G x H mm, inlet bottom 1.2 m, 2000 l.
    static void add_tank(std::size_t i, uint16_t length, std::size_t p = 0)
    {
        odcinek &o = odcinki[p];
        o.wezly[i].obiekt = QStringLiteral("osadnik");
        mat_osadnik t;
        t.dane_dodatkowe.nr = o.wezly[i].id;
        t.length = length;
        t.width = 1000;
        t.height = 1500;
        t.height_inlet_bottom = 1200;
        t.volume = 2000;
        o.osadniki.push_back(t);
    }

    static mat_studzienka &add_manhole(const QString &name, QChar kind = QChar('s'))
    {
        mat_studzienka s;
        s.dane_dodatkowe.nazwa_wezla = name;
        s.kind = kind;
        s.diameter = 1000;
        s.thickness = 1000; // 0.1 m
        s.rzedna_dna = 98.0;
        s.wysokosc_obliczona = 2000;
        s.do_objetosci = 1;
        biezacy_projekt.studzienki.push_back(s);
        return biezacy_projekt.studzienki.back();
    }
};

TEST_F(ObjectEarthworkTest, BoxTankInTheMiddle)
{
    flat(3);
    add_tank(1, 2000);
    run();
    // Pit 1.4 x 2.4 m, 2.8 m deep (1.5 m cover + 1.2 m to the inlet + 0.1 m bedding).
    EXPECT_NEAR(q(1, slot::objetosc_wykopow), 9.408, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_obsypki), 1.8 * 1.4 * 2.4 - 2.0, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_podsypki), 0.336, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_darni), 3.36, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_uzbrojenia), 2.0, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_scian), 20.52, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_wymiany), 9.408, tolerance);
    EXPECT_EQ(q(1, slot::objetosc_nasypow), 0.0);
    // The trench before the tank is an ordinary one; the tank's own segment has none.
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), 16.0, tolerance);
    EXPECT_NEAR(odcinki[0].objetosc_osadnikow, 2.0, tolerance);
    EXPECT_NEAR(odcinki[0].objetosc_wykopu_osadnikow, 9.408, tolerance);
    EXPECT_NEAR(total(slot::objetosc_wykopow), 16.0 + 9.408, tolerance);
}

TEST_F(ObjectEarthworkTest, CircularTankOfTheSameWidth)
{
    flat(3);
    add_tank(1, 0);
    run();
    // A pit of 1.4 m diameter; only a ring 0.2 m wide around the tank is surround.
    EXPECT_NEAR(q(1, slot::objetosc_wykopow), 4.310265, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_obsypki), 1.357168, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_podsypki), 0.153938, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_darni), 1.539380, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_uzbrojenia), 0.785398, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_scian), 12.315043, tolerance);
    EXPECT_NEAR(odcinki[0].objetosc_osadnikow, 2.0, tolerance);
}

TEST_F(ObjectEarthworkTest, TankAtTheLastNodeAddsToTheNodeBefore)
{
    flat(2);
    add_tank(1, 2000);
    run();
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), 16.0 + 9.408, tolerance);
    EXPECT_EQ(q(1, slot::objetosc_wykopow), 0.0);
    // Only the pit counts as exchanged soil besides the trench's own pipe zone; counting
    // the node's whole excavation counted the trench a second time. And the tanks' own
    // excavation was read from the last node, which holds none, so it came out 0.
    EXPECT_NEAR(q(0, slot::objetosc_wymiany), 6.0 + 9.408, tolerance);
    EXPECT_NEAR(odcinki[0].objetosc_wykopu_osadnikow, 9.408, tolerance);
}

TEST_F(ObjectEarthworkTest, BuiltInModelNamedByTheObjectText)
{
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("SL-SG 500");
    run();
    // 770 x 1700 mm, inlet bottom 490 mm, 500 l: pit depth 1.5 + 0.49 + 0.1.
    EXPECT_NEAR(q(1, slot::objetosc_wykopow), 2.09 * 1.17 * 2.1, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_uzbrojenia), 0.77 * 1.7, tolerance);
    EXPECT_NEAR(odcinki[0].objetosc_osadnikow, 0.5, tolerance);
}

TEST_F(ObjectEarthworkTest, TankWithoutARecordAddsNothing)
{
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("osadnik");
    odcinki[0].wezly[2].obiekt = QStringLiteral("EPURBLOC 9999");
    run();
    for (std::size_t s = 0; s < earthwork_slot_count; ++s) {
        if (s != slot::szerokosc_podsypki && s != slot::szerokosc_obsypki) {
            EXPECT_EQ(q(1, s), 0.0) << "slot " << s;
        }
    }
    EXPECT_EQ(odcinki[0].objetosc_osadnikow, 0.0);
    EXPECT_NEAR(total(slot::objetosc_wykopow), 16.0, tolerance);
}

TEST_F(ObjectEarthworkTest, OneNodeTankCountsOnlyItsVolume)
{
    flat(1);
    add_tank(0, 2000);
    run();
    EXPECT_NEAR(odcinki[0].objetosc_osadnikow, 2.0, tolerance);
    EXPECT_EQ(odcinki[0].objetosc_wykopu_osadnikow, 0.0);
    EXPECT_EQ(q(0, slot::objetosc_wykopow), 0.0);
}

// A drainage run from a distribution to a closing manhole: 110 mm drains 1 m deep in a
// 0.6 m trench, 16 m beds, 1.5 m spacing, 0.7 m of sand and gravel.
TEST_F(ObjectEarthworkTest, DrainageBeds)
{
    struct Case {
        const char *name;
        int lines;
        bool end_bar;
        uint8_t beds;
        const char *vent;
        double wykopow, darni, scian, dlugosc, wymiany;
    };
    const std::array<Case, 3> cases{{
        {"three lines", 3, false, 1, "", 46.23, 30.6, 158.64, 48.0, 20.16},
        {"one line, two beds: no cross trenches", 1, true, 2, "0", 14.31, 9.0, 50.88, 32.0, 13.44},
        {"end bar and ventilation", 3, true, 1, "2,5", 47.917, 30.6, 164.68, 51.0, 21.42},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set_nodes(0, {make_node(0.0, 100.0, 99.0, 110.0, 0.6, 0.6), make_node(20.0, 100.0, 99.0, 110.0, 0.6, 0.6)});
        odcinki[0].wezly[0].obiekt = QStringLiteral("SL-RR");
        odcinki[0].wezly[1].obiekt = QStringLiteral("sl-rbou");
        Form1.tb_DrainageTrenchAmount = c.lines;
        Form1.cb_DrainageEndBar = c.end_bar;
        Form1.e_VentLength = QString::fromUtf8(c.vent);
        ilosc_zloz = c.beds;
        run();
        EXPECT_NEAR(q(0, slot::objetosc_wykopow), c.wykopow, tolerance);
        EXPECT_NEAR(q(0, slot::powierzchnia_darni), c.darni, tolerance);
        EXPECT_NEAR(q(0, slot::powierzchnia_uzbrojenia), c.darni, tolerance);
        EXPECT_NEAR(q(0, slot::powierzchnia_scian), c.scian, tolerance);
        EXPECT_NEAR(q(0, slot::dlugosc_drenazu), c.dlugosc, tolerance);
        EXPECT_NEAR(q(0, slot::objetosc_wymiany), c.wymiany, tolerance);
        EXPECT_NEAR(total(slot::dlugosc_drenazu), c.dlugosc, tolerance);
        EXPECT_EQ(Form1.e_VentLength, QString::fromUtf8(c.vent)); // the computation only reads the field
    }

    // An empty ventilation field counts 0 m: exactly the quantities of "0".
    Form1.e_VentLength = QStringLiteral("0");
    run();
    const auto with_zero = odcinki[0].objetosci;
    const auto node_with_zero = odcinki[0].wezly[0].objetosci_odcinka;
    Form1.e_VentLength.clear();
    run();
    EXPECT_EQ(odcinki[0].objetosci, with_zero);
    EXPECT_EQ(odcinki[0].wezly[0].objetosci_odcinka, node_with_zero);
    EXPECT_TRUE(Form1.e_VentLength.isEmpty());
}

TEST_F(ObjectEarthworkTest, SandFilterBeforeACollectingManhole)
{
    flat(2);
    odcinki[0].wezly[1].obiekt = QStringLiteral("sl-rcolv");
    run();
    // 3 x 16 m filter, 1.5 m + 1 m deep, besides the ordinary trench.
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), 16.0 + 2.5 * 48.0, tolerance);
    EXPECT_NEAR(q(0, slot::powierzchnia_darni), 10.0 + 48.0, tolerance);
    EXPECT_NEAR(q(0, slot::powierzchnia_uzbrojenia), 2.0 + 48.0, tolerance);
    EXPECT_NEAR(q(0, slot::powierzchnia_scian), 32.0 + 2.5 * 19.0 * 2.0, tolerance);
}

TEST_F(ObjectEarthworkTest, ChamberNarrowerThanTheTrenchAddsOnlyTheWallExcess)
{
    struct Case {
        const char *name;
        const char *kom;
        double extra_wall;
    };
    const std::array<Case, 3> cases{{
        {"default size, bottom at the invert", "", 0.0},
        {"bottom ordinate below the inverts", "rewizja @0.3/97.5", 0.0},
        // 0.8 m pit; the walls are measured from 99.0 but the pit goes down to 98.5.
        {"bottom ordinate above the inverts", "rewizja @0.3/99.0", 0.5 * pi * 0.8},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        flat(3);
        odcinki[0].wezly[1].obiekt = QStringLiteral("rewizyjna");
        odcinki[0].wezly[1].kom = QString::fromUtf8(c.kom);
        run();
        EXPECT_NEAR(q(1, slot::powierzchnia_scian), 32.0 + c.extra_wall, tolerance);
        EXPECT_NEAR(q(1, slot::objetosc_wykopow), 16.0, tolerance);
    }
}

TEST_F(ObjectEarthworkTest, ManholeWiderThanTheTrench)
{
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[1].wez = QStringLiteral("S1");
    add_manhole(QStringLiteral("S1"));
    run();
    // A 1.6 m pit (1 m manhole, 0.1 m walls, 0.2 m working space), 2 m high, in a 1 m trench.
    EXPECT_NEAR(q(1, slot::objetosc_wykopow), 16.0 + 1.096097, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_podsypki), 1.0 + 0.052195, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_obsypki), 4.685841 + 1.003145, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_darni), 10.0 + 0.521951, tolerance);
    EXPECT_NEAR(q(1, slot::powierzchnia_scian), 32.0 + 0.736256, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_wymiany), 6.0 + 3.329100, tolerance);
    // Half the manhole's footprint on each side, less the pipes inside it.
    EXPECT_NEAR(q(1, slot::powierzchnia_uzbrojenia), 2.0 + 0.445487, tolerance);
    EXPECT_NEAR(q(0, slot::powierzchnia_uzbrojenia), 2.0 + 0.445487, tolerance);
    EXPECT_EQ(biezacy_projekt.studzienki[0].do_objetosci, 0);
}

TEST_F(ObjectEarthworkTest, ManholeAtTheFirstNodeTakesItsWholeFootprint)
{
    flat(3);
    odcinki[0].wezly[0].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[0].wez = QStringLiteral("S1");
    add_manhole(QStringLiteral("S1"));
    run();
    EXPECT_NEAR(q(0, slot::objetosc_wykopow), 16.0 + 2.659199, tolerance);
    EXPECT_NEAR(q(0, slot::powierzchnia_uzbrojenia), 2.0 + 1.010973, tolerance);
    EXPECT_NEAR(q(0, slot::objetosc_obsypki), 4.685841 + 1.381218, tolerance);
}

TEST_F(ObjectEarthworkTest, SharedManholeCountsItsHeightOnce)
{
    flat(3, 0);
    flat(3, 1);
    for (std::size_t p : {0u, 1u}) {
        odcinki[p].wezly[1].obiekt = QStringLiteral("sump");
        odcinki[p].wezly[1].wez = QStringLiteral("S1");
    }
    add_manhole(QStringLiteral("S1"));
    EarthworkObjectLookup lookup(odcinki, biezacy_projekt);
    for (uint16_t p : {0, 1}) {
        prepare_lines(p);
        objetosc(p, lookup);
    }
    EXPECT_NEAR(q(1, slot::objetosc_wykopow, 0), 16.0 + 1.096097, tolerance);
    // The second occurrence: height 0, so only the bedding under the pit is dug.
    EXPECT_NEAR(q(1, slot::objetosc_wykopow, 1), 16.0 + 0.052195, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_obsypki, 1), 4.685841, tolerance);
    EXPECT_NEAR(q(1, slot::objetosc_wymiany, 1), 6.0 - 0.692139, tolerance);
}

TEST_F(ObjectEarthworkTest, ManholeBottomNotComputedIsMeasuredFromTheInverts)
{
    // The manhole list was not refreshed: its bottom still reads 5 000 000. Measured from
    // there, the walls of the pit came out 25 million m² large.
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[1].wez = QStringLiteral("S1");
    add_manhole(QStringLiteral("S1")).rzedna_dna = manhole_bottom_not_computed;
    run();
    // Walls from the inverts (1.5 m) and the 0.5 m the computed height reaches below them.
    EXPECT_NEAR(q(1, slot::powierzchnia_scian), 32.0 + 0.736256 * 1.5 / 2.0 + 0.5 * pi * 1.6, tolerance);
}

TEST_F(ObjectEarthworkTest, SumpWithoutEntryAddsNothing)
{
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[1].wez = QStringLiteral("S1");
    add_manhole(QStringLiteral("S2"));
    run();
    EXPECT_NEAR(q(1, slot::objetosc_wykopow), 16.0, tolerance);
    EXPECT_EQ(biezacy_projekt.studzienki[0].do_objetosci, 1);
}

TEST(KatWycinkaKola, ArccosineOfTheLimitedRatio)
{
    EXPECT_NEAR(kat_wycinka_kola(0.5, 1.0), 60.0, 1e-12);
    EXPECT_EQ(kat_wycinka_kola(2.0, 1.0), 0.0);
    EXPECT_NEAR(kat_wycinka_kola(0.0, 1.0), 90.0, 1e-12);
    EXPECT_EQ(kat_wycinka_kola(1.0, 0.0), 0.0);
}

class ObjectLookupTest : public ObjectEarthworkTest {};

TEST_F(ObjectLookupTest, ManholeByNodeNameThenByInlet)
{
    flat(3);
    odcinki[0].wezly[0].obiekt = QStringLiteral("Sump");
    odcinki[0].wezly[0].wez = QStringLiteral("A");
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[1].wez = QStringLiteral("B");
    add_manhole(QStringLiteral("X"));
    add_manhole(QStringLiteral("A"));
    add_manhole(QStringLiteral("A"));
    add_manhole(QString()).inlets = QStringLiteral("1|2") + QChar(0x1E);
    EarthworkObjectLookup lookup(odcinki, biezacy_projekt);
    EXPECT_EQ(lookup.record_of(0, 0), 1);
    // Node B (profile id 1, node id 2) is listed by the last entry, which counts as named B
    // from then on; the lookup reads only, so the entry itself keeps its empty name.
    EXPECT_EQ(lookup.record_of(0, 1), 3);
    EXPECT_TRUE(biezacy_projekt.studzienki[3].dane_dodatkowe.nazwa_wezla.isEmpty());
    odcinki[0].wezly[2].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[2].wez = QStringLiteral("B");
    EXPECT_EQ(lookup.record_of(0, 2), 3);
    EXPECT_EQ(odcinki[0].wezly[0].obiekt_idx, -1);

    // znajdz_obiekt finds the same records node by node and writes the name and the index.
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), 1);
    EXPECT_EQ(odcinki[0].wezly[0].obiekt_idx, 1);
    EXPECT_EQ(znajdz_obiekt(0, 1, odcinki, biezacy_projekt), 3);
    EXPECT_EQ(biezacy_projekt.studzienki[3].dane_dodatkowe.nazwa_wezla, QStringLiteral("B"));
    EXPECT_EQ(znajdz_obiekt(0, 2, odcinki, biezacy_projekt), 3);
}

TEST_F(ObjectLookupTest, InletKeyMatchesWholeItemsOnly)
{
    // "1|2" is part of "11|2" and of "1|23"; matched as a part of the text, node 2 of
    // profile 1 was given the manhole of node 2 of profile 11.
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    const QChar sep(0x1E);
    add_manhole(QString()).inlets = QStringLiteral("11|2") + sep + QStringLiteral("1|23") + sep;
    add_manhole(QString()).inlets = QStringLiteral("3|4") + sep + QStringLiteral("1|2") + sep;
    EXPECT_EQ(znajdz_obiekt(0, 1, odcinki, biezacy_projekt), 1);
    EXPECT_TRUE(biezacy_projekt.studzienki[1].dane_dodatkowe.nazwa_wezla.isEmpty()); // the node has no name
}

TEST_F(ObjectLookupTest, TankRecordByNodeId)
{
    flat(3);
    odcinki[0].wezly[1].obiekt = QStringLiteral("osadnik");
    for (uint16_t nr : {5, 2, 2}) {
        mat_osadnik t;
        t.dane_dodatkowe.nr = nr;
        odcinki[0].osadniki.push_back(t);
    }
    EXPECT_EQ(znajdz_obiekt(0, 1, odcinki, biezacy_projekt), 1);
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), -1);
    EXPECT_EQ(odcinki[0].wezly[0].obiekt_idx, -1);
    EXPECT_EQ(znajdz_obiekt(0, 9, odcinki, biezacy_projekt), -1);
    EXPECT_EQ(znajdz_obiekt(4, 0, odcinki, biezacy_projekt), -1);
}

TEST_F(ObjectLookupTest, DrainageRunFromDistributionToClosingManhole)
{
    struct Case {
        const char *here;
        QChar here_kind;
        const char *next;
        QChar next_kind;
        bool drainage;
    };
    const std::array<Case, 6> cases{{
        {"sl-rr", '0', "sl-rbou", '0', true},
        {"sump", 'r', "sump", 'z', true},
        {"sump", 'r', "SL-RCOLV", '0', true},
        {"sump", 's', "sl-rbou", '0', false},
        {"sl-rr", '0', "sump", 's', false},
        {"rewizyjna", 'r', "sl-rbou", '0', false},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.here) + " -> " + c.next);
        reset_project_state();
        flat(2);
        odcinki[0].wezly[0].obiekt = QString::fromUtf8(c.here);
        odcinki[0].wezly[0].wez = QStringLiteral("H");
        odcinki[0].wezly[1].obiekt = QString::fromUtf8(c.next);
        odcinki[0].wezly[1].wez = QStringLiteral("N");
        add_manhole(QStringLiteral("H"), c.here_kind);
        add_manhole(QStringLiteral("N"), c.next_kind);
        EXPECT_EQ(czy_jest_drenaz(0, 0, odcinki, biezacy_projekt), c.drainage);
        EXPECT_FALSE(czy_jest_drenaz(0, 1, odcinki, biezacy_projekt)); // the last node starts no segment
    }
}
} // namespace
