#include "core/profile_ops/profile_ops_support.h"

#include "core/objects/node_lookup.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"

namespace {

class ReverseTest : public ProfileOpsTest {};

TEST_F(ReverseTest, NodesRunBackwardsWithTheirSegmentsTurned)
{
    // A, B, C at 0, 10 and 30 m with slopes 1 % and 2 %; the length is kept.
    set_profile(0, "p", 1, {node(1, "A", 10.0, 1.0), node(2, "B", 20.0, 2.0), node(3, "C")});
    odwroc_kolejnosc(0);

    const auto &w = odcinki[0].wezly;
    EXPECT_EQ(names(0), "C B A");
    const double lengths[] = {20.0, 10.0};
    const double slopes[] = {-2.0, -1.0};
    const double chainages[] = {0.0, 20.0, 30.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(w[i].odl, chainages[i]);
        if (i < 2) {
            EXPECT_DOUBLE_EQ(w[i].dlug, lengths[i]);
            EXPECT_DOUBLE_EQ(w[i].spad, slopes[i]);
        }
    }
    EXPECT_EQ(odcinki[0].pl2r_wart, 0);
    EXPECT_FALSE(Form1.rb_FlowDirectionLR);
    EXPECT_TRUE(Form1.rb_FlowDirectionRL);
}

TEST_F(ReverseTest, InvertsChangeSidesWhereverTheNodeStands)
{
    // Invert kept: every node falls by 0.5 m across itself.
    odcinek &o = set_profile(0, "p", 1, {node(1, "A", 10.0), node(2, "B", 10.0), node(3, "C")});
    o.stala = 0;
    Form1.rg_ManuallyValue = 0;
    for (std::size_t i = 0; i < 3; ++i)
        o.wezly[i].dno = {101.0 - i, 100.5 - i};
    odwroc_kolejnosc(0);

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const wezel &w = odcinki[0].wezly[2 - i];
        EXPECT_DOUBLE_EQ(w.dno.s1, 100.5 - i);
        EXPECT_DOUBLE_EQ(w.dno.s2, 101.0 - i);
    }
}

TEST_F(ReverseTest, AnnotationsKeepTheirPlaceAndTurnTheirDistances)
{
    odcinek &o = set_profile(0, "p", 1, {node(1, "A", 10.0), node(2, "B", 10.0), node(3, "C")});
    o.kolizje.push_back(crossing(2, 3.0));
    oslonowa tube;
    tube.wezel_id = 2;
    tube.odleglosc = 2.0;
    tube.dlugosc = 4.0;
    o.oslonowe.push_back(tube);
    teren_opis stretch;
    stretch.wezel_id = 1;
    stretch.odleglosc = 1.0;
    stretch.dlugosc = 5.0;
    o.opisy_terenu.push_back(stretch);
    granica_opis boundary;
    boundary.wezel_id = 2;
    boundary.odleglosc = -1.5;
    boundary.opis_lewy = "dz. 12";
    boundary.opis_prawy = "dz. 13";
    boundary.kat = 75.0;
    o.granice.push_back(boundary);
    rzedne_npm ordinate;
    ordinate.wezel_id = 1;
    ordinate.odleglosc = 4.0;
    ordinate.rzedna1 = 101.2;
    ordinate.rzedna2 = 101.7;
    o.rzedne.push_back(ordinate);
    przekroj section;
    section.wezel_id = 3;
    section.odleglosc = -2.5;
    o.przekroje.push_back(section);

    odwroc_kolejnosc(0);

    const odcinek &r = odcinki[0];
    EXPECT_DOUBLE_EQ(r.kolizje[0].odleglosc, -3.0);
    EXPECT_EQ(r.kolizje[0].wezel_id, 2);
    EXPECT_DOUBLE_EQ(r.oslonowe[0].odleglosc, -6.0);
    EXPECT_DOUBLE_EQ(r.oslonowe[0].dlugosc, 4.0);
    EXPECT_DOUBLE_EQ(r.opisy_terenu[0].odleglosc, -6.0);
    EXPECT_DOUBLE_EQ(r.granice[0].odleglosc, 1.5);
    EXPECT_EQ(r.granice[0].opis_lewy, "dz. 13");
    EXPECT_EQ(r.granice[0].opis_prawy, "dz. 12");
    EXPECT_DOUBLE_EQ(r.granice[0].kat, 75.0);
    EXPECT_DOUBLE_EQ(r.rzedne[0].odleglosc, -4.0);
    EXPECT_DOUBLE_EQ(r.rzedne[0].rzedna1, 101.7);
    EXPECT_DOUBLE_EQ(r.rzedne[0].rzedna2, 101.2);
    EXPECT_DOUBLE_EQ(r.przekroje[0].odleglosc, 2.5);
    // The cached node chainages follow the mirrored chainages.
    EXPECT_DOUBLE_EQ(r.kolizje[0].pikieta_wezla, 10.0);
    EXPECT_DOUBLE_EQ(r.rzedne[0].pikieta_wezla, 20.0);
    EXPECT_TRUE(calls.contains("nodes_changed 0 1")); // the views of the profile are told
}

// A tank-like object stays on its node record, with its name, comment and variables, and
// its tank record keeps naming that node.
TEST_F(ReverseTest, TankLikeObjectStaysOnItsNode)
{
    odcinek &o = set_profile(0, "p", 1,
                             {node(1, "S1", 10.0), node(2, "S2", 10.0), node(3, "OS", 10.0), node(4, "S4", 10.0),
                              node(5, "S5")});
    o.wezly[2].obiekt = "osadnik";
    o.wezly[2].kom = "3 komory";
    o.wezly[3].obiekt = "budynek";
    o.wezly[3].var = "h=4";
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 3;
    o.osadniki.push_back(tank);

    odwroc_kolejnosc(0);

    const auto &w = odcinki[0].wezly;
    EXPECT_EQ(names(0), "S5 S4 OS S2 S1");
    EXPECT_EQ(w[2].id, 3);
    EXPECT_EQ(w[2].obiekt, "osadnik");
    EXPECT_EQ(w[2].kom, "3 komory");
    EXPECT_EQ(odcinki[0].osadniki[0].dane_dodatkowe.nr, 3);
    EXPECT_EQ(w[1].obiekt, "budynek");
    EXPECT_EQ(w[1].var, "h=4");
    EXPECT_EQ(znajdz_obiekt(0, 2, odcinki, biezacy_projekt), 0);
}

// A tank on the second-to-last node used to move to the new first node, and back on the
// last node after a second reversal ("OS" and "E" exchanged their places).
TEST_F(ReverseTest, ReversingTwiceGivesBackTanksAtEveryPosition)
{
    for (int at = 0; at < 5; ++at) {
        SCOPED_TRACE(at);
        reset_everything();
        odcinek &o = set_profile(0, "p", 1,
                                 {node(1, "A", 30.0, 0.5), node(2, "B", 40.0, 0.8), node(3, "C", 50.0, 1.2),
                                  node(4, "D", 20.0, 0.4), node(5, "E")});
        o.wezly[std::size_t(at)].obiekt = "osadnik";
        o.wezly[std::size_t(at)].wez = "OS";
        o.wezly[std::size_t((at + 1) % 5)].obiekt = "separatort"; // a second tank beside it
        mat_osadnik tank;
        tank.dane_dodatkowe.nr = uint16_t(at + 1);
        o.osadniki.push_back(tank);
        przelicz(0, true, GridSlot::all());
        const ProjectSnapshot before = snapshot();

        odwroc_kolejnosc(0);
        odwroc_kolejnosc(0);

        const RecordDiff diff = project_differences(before, snapshot(), 1e-9);
        EXPECT_TRUE(diff.empty()) << diff.report().toStdString();
    }
}

TEST_F(ReverseTest, TankAtAnEndOfTheReversedProfileStays)
{
    odcinek &o = set_profile(0, "p", 1, {node(1, "OS", 10.0), node(2, "B", 10.0), node(3, "C")});
    o.wezly[0].obiekt = "osadnik";
    odwroc_kolejnosc(0);
    EXPECT_EQ(names(0), "C B OS");
    EXPECT_EQ(odcinki[0].wezly[2].obiekt, "osadnik");
}

// Reversal used to move only the length, slope, material and diameter with their
// segment: bend radii, pipe system, X scale and trench width stayed on the node, so after
// a reversal they described the neighbouring segment; and of the before/after pairs only
// the terrain in effect, inverts and depths changed sides, so an entered step in the
// terrain or a line was read backwards by the next recomputation.
TEST_F(ReverseTest, EverySegmentValueMovesWithItsSegmentAndEveryPairTurns)
{
    odcinek &o = set_profile(0, "p", 1, {node(1, "A", 30.0), node(2, "B", 40.0), node(3, "C", 50.0), node(4, "D")});
    for (std::size_t i = 0; i < 3; ++i) {
        wezel &w = o.wezly[i];
        w.rad = 100.0 + i;
        w.rad_h = 200.0 + i;
        w.tidx = int16_t(i);
        w.scale = int32_t(500 + i);
        w.szer = {1.0 + i, 0.8 + i};
        w.mat = QString("mat%1").arg(i);
    }
    o.wezly[1].ter = {102.0, 101.0};
    o.wezly[1].terp = {103.0, 102.5};
    o.wezly[1].lin = {99.0, 98.0};
    o.wezly[1].lin2 = {97.0, 96.0};
    odwroc_kolejnosc(0);

    const auto &w = odcinki[0].wezly;
    EXPECT_EQ(names(0), "D C B A");
    // The segment C-B (new 1-2) is the old segment B-C, which started at B (index 1).
    const wezel &cb = w[1];
    EXPECT_DOUBLE_EQ(cb.dlug, 40.0);
    EXPECT_DOUBLE_EQ(cb.rad, 101.0);
    EXPECT_DOUBLE_EQ(cb.rad_h, 201.0);
    EXPECT_EQ(cb.tidx, 1);
    EXPECT_EQ(cb.scale, 501);
    EXPECT_EQ(cb.szer, (dwie_wart{2.0, 1.8}));
    EXPECT_EQ(cb.mat, "mat1");
    const wezel &b = w[2];
    EXPECT_EQ(b.wez, "B");
    EXPECT_EQ(b.ter, (dwie_wart{101.0, 102.0}));
    EXPECT_EQ(b.terp, (dwie_wart{102.5, 103.0}));
    EXPECT_EQ(b.lin, (dwie_wart{98.0, 99.0}));
    EXPECT_EQ(b.lin2, (dwie_wart{96.0, 97.0}));
}

TEST_F(ReverseTest, ReversingTwiceGivesBackTheProfile)
{
    odcinek &o = set_profile(0, "p", 1,
                             {node(1, "A", 30.0, 0.5), node(2, "B", 40.0, 0.8), node(3, "OS", 50.0, 1.2),
                              node(4, "D", 20.0, 0.4), node(5, "E")});
    o.wezly[1].ter = {102.0, 101.0};
    o.wezly[1].rad = 120.0;
    o.wezly[2].obiekt = "osadnik";
    o.wezly[3].tidx = 2;
    o.kolizje.push_back(crossing(2, 3.0));
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 3;
    o.osadniki.push_back(tank);
    odswiez_odl(0, u'a');
    przelicz(0, true, GridSlot::all());
    for (uint16_t i = 0; i < 5; ++i)
        znajdz_obiekt(0, i, odcinki, biezacy_projekt);
    const ProjectSnapshot before = snapshot();

    odwroc_kolejnosc(0);
    odwroc_kolejnosc(0);

    const RecordDiff diff = project_differences(before, snapshot(), 1e-9);
    EXPECT_TRUE(diff.empty()) << diff.report().toStdString();
}

TEST_F(ReverseTest, TheViewsAreToldOfTheActiveProfileOnly)
{
    set_profile(0, "p", 1, {node(1, "A", 10.0), node(2, "B")});
    set_profile(1, "q", 2, {node(1, "C", 10.0), node(2, "D")});
    odwroc_kolejnosc(1);
    EXPECT_TRUE(calls.isEmpty());
    odwroc_kolejnosc(0);
    EXPECT_EQ(calls, QStringList({"nodes_changed 0 1"}));
}

TEST_F(ReverseTest, EmptyProfileAndIndexOutsideTheProjectDoNothing)
{
    const ProjectSnapshot before = snapshot();
    odwroc_kolejnosc(0);
    odwroc_kolejnosc(7);
    EXPECT_TRUE(project_differences(before, snapshot()).empty());
}

} // namespace
