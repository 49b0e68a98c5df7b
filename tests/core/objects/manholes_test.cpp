#include "qt_gtest_printers.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "global_state_support.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace {

const QChar rs(inlet_separator);

// A list text: each entry followed by U+001E.
QString list(std::initializer_list<const char *> entries)
{
    QString out;
    for (const char *e : entries)
        out += QString::fromLatin1(e) + rs;
    return out;
}

struct Catalogue {
    int16_t bottom2inlet = 0;
    int32_t ordinate = 0;
    uint16_t all = 0;
    int8_t extensions = 0;
    int16_t extension = 0;
    int16_t above_terrain = 0;
};

mat_studzienka manhole(const QString &name, const QString &inlets, const Catalogue &c)
{
    mat_studzienka m;
    m.dane_dodatkowe.nazwa_wezla = name;
    m.inlets = inlets;
    m.height_bottom2inlet = c.bottom2inlet;
    m.height_ordinate = c.ordinate;
    m.height_all = c.all;
    m.max_extension_count = c.extensions;
    m.extension_height = c.extension;
    m.height_above_terrain = c.above_terrain;
    return m;
}

class ManholesTest : public testing::Test {
protected:
    void SetUp() override { reset_global_state(); }
    void TearDown() override { reset_global_state(); }
    platform::ScopedScriptedUi ui;
};

class SampleManholesTest : public ManholesTest {
protected:
    void SetUp() override
    {
        ManholesTest::SetUp();
        ASSERT_TRUE(otworz(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs"));
        ASSERT_GE(odcinki.size(), 3u);
    }
};

} // namespace

// The sample project: profile 0 (idp 1) runs K1..K10 falling 0.9 %, profile 1 (idp 2)
// K2.1..K2.3 into K4, profile 2 (idp 3) K3.1..K3.3 into K7. Every angle `kat` is 0.
TEST_F(SampleManholesTest, InletsBottomsAnglesAndHeightsFollowTheProfiles)
{
    struct Case {
        const char *what;
        QString name;       // the manhole's node name ("" bound by key)
        QString inlets;
        Catalogue catalogue;
        int tab, wez;       // the node computed
        double bottom;
        QString inverts, diameters, keys, angles;
        int height, drop;
    };
    const Case cases[] = {
        // K4 (0|3: dno 108.85, fi 200; 1|3: dno 108.95, the last node, so the diameter of
        // its last segment, 200). Bottom min(108.85, 108.95) - 0.6 = 108.25. Both nodes
        // have the node index 3 of the computed node: 180 - kat = 180 each. Height
        // (110.98 - 108.25) * 1000 = 2730. The pipes lie 0.6 m above the bottom, more
        // than the 0.5 m drop threshold, and the segment before the node falls: a drop
        // pipe of the previous segment's diameter before the node, -200.
        {"K4 shared by two profiles", "K4", "", {600}, 0, 3, 108.25, list({"108.8500", "108.9500"}),
         list({"200.00", "200.00"}), rs + list({"1|4", "2|4"}), list({"0", "180", "180"}), 2730, -200},
        // K7 (0|6: dno 107.5, fi 250; 2|3: dno 107.6, fi of its last segment 200). Bottom
        // 107.5, no drop (0 m). Height (109.55 - 107.5) * 1000 = 2050, capped by 3 rings
        // of 150 on 1500: 1950.
        {"K7 capped by its rings", "K7", "", {0, 0, 1500, 3, 150}, 0, 6, 107.5, list({"107.5000", "107.6000"}),
         list({"250.00", "200.00"}), rs + list({"1|7", "3|4"}), list({"0", "180", "180"}), 1950, 0},
        // K1, the first node at plan point 0/0: its own angle 180. The fixed ordinate 109
        // m wins over the invert 110.2; height (112.4 - 109) * 1000 - 100 = 3300. The
        // first segment falls away from the node: no drop at a start node.
        {"K1 at a fixed ordinate", "K1", "", {0, 109000, 0, 0, 0, -100}, 0, 0, 109.0, list({"110.2000"}),
         list({"200.00"}), rs + list({"1|1"}), list({"0", "180"}), 3300, 0},
        // K10, unnamed and bound by its key 1|10: its invert with two decimals, 106.15 -
        // 0.4 = 105.75; the diameter of the last segment, 250; height (108.13 - 105.75) *
        // 1000 = 2380; 0.4 m is below the drop threshold.
        {"K10 unnamed at the profile's end", "", list({"1|10"}), {400}, 0, 9, 105.75, list({"106.15"}),
         list({"250.00"}), rs + list({"1|10"}), list({"0", "180"}), 2380, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        biezacy_projekt.studzienki = {manhole(c.name, c.inlets, c.catalogue)};
        if (c.name.isEmpty())
            odcinki[size_t(c.tab)].wezly[size_t(c.wez)].wez.clear();
        ASSERT_EQ(odswiez_studzienke(c.tab, c.wez, -1, true), 0);
        const mat_studzienka &m = biezacy_projekt.studzienki[0];
        EXPECT_NEAR(m.rzedna_dna, c.bottom, 1e-9);
        EXPECT_EQ(m.wloty_dna, c.inverts);
        EXPECT_EQ(m.wloty_srednice, c.diameters);
        EXPECT_EQ(m.wloty_wezly, c.keys);
        EXPECT_EQ(m.wloty_katy, c.angles);
        EXPECT_EQ(m.wysokosc_obliczona, c.height);
        EXPECT_EQ(m.kaskada, c.drop);
        EXPECT_NEAR(odcinki[size_t(c.tab)].wezly[size_t(c.wez)].dno_min, c.bottom, 1e-9);
    }
}

// An inlet invert is listed, and told apart from the outlet invert, to a number of
// decimals; a value in memory just above a half-way point (108.17500000000001, as a slope
// puts it) rounds up, the file's 108.175 reads back just below it and rounds down. The lists
// are made from the inverts as the file gives them back, so that the project opened lists
// the inlets as the project saved did: K4's inlet was listed apart from its outlet 108.17
// before the save and not after.
TEST_F(SampleManholesTest, AnInletAtAHalfWayInvertIsListedAsAfterAnOpening)
{
    const double half_way = 108.175; // as the file reads it
    for (const double invert : {std::nextafter(half_way, 200.0), half_way}) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << invert);
        odcinki[0].wezly[3].dno = {invert, 108.17};
        biezacy_projekt.studzienki = {manhole("K4", "", {})};
        ASSERT_EQ(odswiez_studzienke(0, 3, -1, true), 0);
        EXPECT_EQ(biezacy_projekt.studzienki[0].wloty_dna, list({"108.1700", "108.9500"}));

        // An unnamed node lists its outlet invert to two decimals.
        odcinki[0].wezly[9].wez.clear();
        odcinki[0].wezly[9].dno = {106.15, invert};
        biezacy_projekt.studzienki = {manhole("", list({"1|10"}), {})};
        ASSERT_EQ(odswiez_studzienke(0, 9, -1, true), 0);
        EXPECT_EQ(biezacy_projekt.studzienki[0].wloty_dna, list({"108.17", "106.15"}));
    }
}

TEST_F(SampleManholesTest, AManholeOfAProfileLeftOutOfTheDrawingHasNoInletFromIt)
{
    odcinki[1].rysuj = 0;
    biezacy_projekt.studzienki = {manhole("K4", "", {})};
    odswiez_studzienke(0, 3, -1, true);
    EXPECT_EQ(biezacy_projekt.studzienki[0].wloty_dna, list({"108.8500"}));
    topcje.cb_MarkInletsFromDeactivatedProfiles = true;
    odswiez_studzienke(0, 3, -1, true);
    EXPECT_EQ(biezacy_projekt.studzienki[0].wloty_dna, list({"108.8500", "108.9500"}));
}

TEST_F(SampleManholesTest, GivenAnIndexTheManholeFindsItsFirstListedNode)
{
    // The keys list 3|2 (K3.2) before 1|4: profiles are searched in order, so K4 of
    // profile 0 is the node.
    biezacy_projekt.studzienki = {manhole("", list({"3|2", "1|4"}), {})};
    EXPECT_EQ(odswiez_studzienke(-1, -1, 0, false), 0);
    EXPECT_EQ(biezacy_projekt.studzienki[0].wloty_wezly, rs + list({"1|4", "2|4"}));
    // "1|4" is no key of "11|4": the whole key is compared.
    biezacy_projekt.studzienki = {manhole("", list({"11|4"}), {})};
    EXPECT_EQ(odswiez_studzienke(-1, -1, 0, false), 0);
    EXPECT_EQ(biezacy_projekt.studzienki[0].rzedna_dna, manhole_bottom_not_computed);
    EXPECT_EQ(odswiez_studzienke(-1, -1, 5, false), -1); // outside the list
}

TEST_F(ManholesTest, NodesNamedAlikeGiveTheLowestBottomWhateverTheirOrder)
{
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        odcinki.assign(2, odcinek{});
        for (int i = 0; i < 2; ++i) {
            odcinki[size_t(i)].idp = uint16_t(i + 1);
            odcinki[size_t(i)].wezly.resize(2);
            odcinki[size_t(i)].wezly[0].id = 1;
            odcinki[size_t(i)].wezly[0].wez = "S";
            odcinki[size_t(i)].wezly[0].obiekt = "sump";
        }
        odcinki[swapped ? 1 : 0].wezly[0].dno = {100.5, 100.5};
        odcinki[swapped ? 0 : 1].wezly[0].dno = {100.3, 100.2};
        biezacy_projekt.studzienki = {manhole("S", "", {500})};
        odswiez_studzienke(0, 0, -1, true);
        EXPECT_NEAR(biezacy_projekt.studzienki[0].rzedna_dna, 99.7, 1e-9);
        // The node whose two values differ lists its first one as a second entry, and its
        // key twice.
        const mat_studzienka &m = biezacy_projekt.studzienki[0];
        EXPECT_EQ(m.wloty_wezly.count(QStringLiteral("2|1")), swapped ? 1 : 2);
    }
}

TEST_F(ManholesTest, CatalogueRulesApplyAtEveryComputationTheInletsOnlyWhenReset)
{
    odcinki.assign(1, odcinek{});
    odcinki[0].idp = 1;
    odcinki[0].wezly.resize(3);
    for (int i = 0; i < 3; ++i) {
        wezel &w = odcinki[0].wezly[size_t(i)];
        w.id = uint16_t(i + 1);
        w.wez = QStringLiteral("S%1").arg(i);
        w.obiekt = "sump";
        w.dno = {100.0, 100.0};
        w.terp_ef = {102.4, 102.6};
        w.fi = {200, 200};
    }
    mat_studzienka m = manhole("S1", "", {0, 0, 2000});
    m.anchor2ground = 1;
    m.fittings = "z;wod;z;";
    biezacy_projekt.studzienki = {m};
    odswiez_studzienke(0, 1, -1, false);
    const mat_studzienka &r = biezacy_projekt.studzienki[0];
    EXPECT_NEAR(r.rzedna_dna, 100.6, 1e-9); // the higher design terrain 102.6 - 2 m
    EXPECT_EQ(r.wysokosc_obliczona, 2000);
    EXPECT_EQ(r.liczba_armatury, 3);
    const QString inverts = r.wloty_dna, keys = r.wloty_wezly, angles = r.wloty_katy;

    // A second computation keeps the lists though the profile changed, but the rules
    // apply again: -1 extension rings make the height exactly `height_all`.
    odcinki[0].wezly[1].dno = {99.0, 99.0};
    biezacy_projekt.studzienki[0].anchor2ground = 0;
    biezacy_projekt.studzienki[0].height_ordinate = 95250;
    biezacy_projekt.studzienki[0].max_extension_count = -1;
    odswiez_studzienke(0, 1, -1, false);
    EXPECT_EQ(r.wloty_dna, inverts);
    EXPECT_EQ(r.wloty_wezly, keys);
    EXPECT_EQ(r.wloty_katy, angles);
    EXPECT_NEAR(r.rzedna_dna, 95.25, 1e-9);
    EXPECT_EQ(r.wysokosc_obliczona, 2000);
    EXPECT_NEAR(odcinki[0].wezly[1].dno_min, 95.25, 1e-9); // only ever lowered

    zeruj_studzienke(0);
    EXPECT_EQ(r.rzedna_dna, manhole_bottom_not_computed);
    EXPECT_TRUE(r.wloty_dna.isEmpty());
    EXPECT_EQ(r.do_objetosci, 1);
    odlacz_studzienke(0);
    EXPECT_TRUE(r.dane_dodatkowe.nazwa_wezla.isEmpty());
    zeruj_studzienke(3); // outside the list: ignored
    odlacz_studzienke(-2);
}

TEST_F(ManholesTest, AOneNodeProfileReadsNoSlopeBeforeItsNode)
{
    // The drop test of the last node reads the slope of the segment before it; a profile
    // of one node has none, which used to be read from before the node array.
    odcinki.assign(1, odcinek{});
    odcinki[0].idp = 1;
    odcinki[0].wezly.resize(1);
    wezel &w = odcinki[0].wezly[0];
    w.id = 1;
    w.wez = "S";
    w.obiekt = "sump";
    w.dno = {100.0, 100.0};
    w.spad = -1.0;
    w.fi = {300, 300};
    mat_studzienka m = manhole("S", "", {1000});
    m.drop = 1;
    biezacy_projekt.studzienki = {m};
    EXPECT_EQ(odswiez_studzienke(0, 0, -1, true), 0);
    EXPECT_EQ(biezacy_projekt.studzienki[0].kaskada, 0);
}

TEST_F(SampleManholesTest, DeletingAManholeAsksWithTheNumberOfItsNodes)
{
    // Listed by the key of K4 in profile 0; K4 of profile 1 feeds it too.
    biezacy_projekt.studzienki = {manhole("K4", list({"1|4"}), {}), manhole("nowhere", "", {})};
    ui.fake.answers = {platform::Answer::No};
    EXPECT_FALSE(usun_studzienke(-1, -1, false, 0));
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    EXPECT_TRUE(ui.fake.texts("ask").first().endsWith(": 2"));
    EXPECT_EQ(biezacy_projekt.studzienki.size(), 2u);
    // Confirmed without a question; a manhole no node uses goes without one too.
    EXPECT_TRUE(usun_studzienke(-1, -1, true, 0));
    EXPECT_TRUE(usun_studzienke(-1, -1, false, 0));
    EXPECT_TRUE(biezacy_projekt.studzienki.empty());
    EXPECT_EQ(ui.fake.texts("ask").size(), 1);
    EXPECT_FALSE(usun_studzienke(-1, -1, true, 0));
}
