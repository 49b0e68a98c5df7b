#include "core/recompute/przelicz_test_support.h"

#include "core/editing/node_changes.h"
#include "core/records/rzedne_npm.h"

#include <QString>

#include <iterator>
#include <random>
#include <vector>

namespace {

class PrzeliczCell : public RecomputeTest {};

// Every value of two nodes alike, to the bit where the recomputation writes numbers.
bool same_node(const wezel &a, const wezel &b)
{
    return same_node_values(a, b) && a.id == b.id && a.user1 == b.user1 && a.obiekt_idx == b.obiekt_idx &&
           a.liczba_nadbudow == b.liczba_nadbudow && a.pompa == b.pompa && a.trojnik_policzony == b.trojnik_policzony;
}

// The recomputation of a cell edit that goes over only the nodes the edit reaches leaves
// every node as the recomputation of the whole profile does. Random profiles (drops,
// ditches, nodes without terrain or invert, extra ordinates, coordinates, some opened from
// their file) under each kept value, distance and reference, with the line filling,
// design terrain, trench, parallel pipe and coordinate options on and off, take a series
// of edits of random cells of random columns (some emptied), as the grid commits them,
// now and then with another node or an option changed behind the recomputation's back;
// after each, both recomputations start from the same project, the edit's snapshot too.
TEST_F(PrzeliczCell, AnEditsReachLeavesTheProfileAsTheWholeRecomputation)
{
    using L = LogicalColumn;
    std::mt19937 random(4711);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const auto chance = [&random](int in) { return random() % unsigned(in) == 0; };
    const double empty = opcja_zero;
    const auto random_profile = [&](int count) {
        std::vector<wezel> nodes;
        double dno = 100.0 + uniform(-50.0, 50.0);
        double odl = uniform(0.0, 10.0);
        for (int i = 0; i < count; ++i) {
            wezel w = make_node(uint16_t(i + 1), dno + uniform(0.5, 3.0), dno, uniform(5.0, 60.0),
                                chance(3) ? 300.0 : 200.0);
            if (chance(3))
                w.dno.s2 = w.dno.s1 - uniform(0.0, 0.4);
            if (chance(4))
                w.ter = {empty, empty};
            w.ter_ef = w.ter;
            w.terp = chance(2) ? dwie_wart{0.0, 0.0} : dwie_wart{w.ter.s1 + 0.3, w.ter.s1 + 0.3};
            w.lin = chance(2) ? dwie_wart{dno + 1.0, dno + 1.0} : dwie_wart{empty, empty};
            w.lin2 = chance(2) ? dwie_wart{dno + 2.0, dno + 2.0} : dwie_wart{empty, empty};
            w.zag = {uniform(1.0, 3.0), uniform(1.0, 3.0)};
            w.spad = uniform(-2.0, 2.0);
            w.szer = {uniform(0.5, 2.0), uniform(0.5, 1.0)};
            w.rad = chance(4) ? uniform(10.0, 50.0) : 0.0;
            w.wspl = PlanPoint::of(100.0 + 30.0 * i + uniform(-5.0, 5.0), 200.0 + uniform(-40.0, 40.0));
            w.obiekt = chance(7) ? QString::fromUtf8("rów") : QStringLiteral("sump");
            w.wez = chance(2) ? QStringLiteral("S%1").arg(i) : QString();
            w.odl = odl;
            odl += w.dlug;
            dno -= uniform(0.0, 0.5);
            nodes.push_back(w);
        }
        return nodes;
    };
    const LogicalColumn columns[] = {L::ter, L::ter,  L::ter, L::terp, L::lin,   L::lin2, L::zag,   L::dno,
                                     L::dno, L::spad, L::fi,  L::szer, L::rad,   L::rad_h, L::kom,  L::flow,
                                     L::mat, L::dlug, L::odl, L::wsplx, L::wez,  L::obiekt};
    // One value of node n of column c, as the grid writes it; emptied now and then.
    const auto write = [&](wezel &w, LogicalColumn c) {
        const double value = as_kept(uniform(-1.0, 1.0), 10);
        const bool emptied = chance(5);
        const double base = w.ter.s1 == empty ? 100.0 : w.ter.s1;
        switch (c) {
        case L::ter: w.ter = emptied ? dwie_wart{empty, empty} : dwie_wart{base + value, base + value}; break;
        case L::terp: w.terp = emptied ? dwie_wart{empty, empty} : dwie_wart{base + value, base + value}; break;
        case L::lin: w.lin = emptied ? dwie_wart{empty, empty} : dwie_wart{base - 1 + value, base - 1 + value}; break;
        case L::lin2: w.lin2 = emptied ? dwie_wart{empty, empty} : dwie_wart{base + value, base - value}; break;
        case L::zag: w.zag = {2.0 + value, 2.0 + value}; break;
        case L::dno:
            if (chance(2))
                w.dno.s1 += value;
            else
                w.dno = {w.dno.s1 + value, w.dno.s1 + value};
            break;
        case L::spad: w.spad = value; break;
        case L::fi: w.fi = chance(2) ? dwie_wart{250.0, 250.0} : dwie_wart{400.0, 400.0}; break;
        case L::szer: w.szer = {1.0 + value, 1.0 + value}; break;
        case L::rad: w.rad = chance(2) ? 0.0 : 30.0 + value; break;
        case L::rad_h: w.rad_h = 20.0 + value; break;
        case L::flow: w.flow = 2.0 + value; break;
        case L::mat: w.mat = QStringLiteral("PVC"); break;
        case L::dlug: w.dlug = 20.0 + value; break;
        case L::odl: w.odl += value; break;
        case L::wsplx: w.wspl = w.wspl.shifted(value, 0.0); break;
        case L::wez: w.wez = QStringLiteral("N%1").arg(value); break;
        case L::obiekt: w.obiekt = chance(2) ? QString::fromUtf8("rów") : QStringLiteral("sump"); break;
        default: w.kom = QStringLiteral("k%1").arg(value); break;
        }
    };
    int reached = 0;
    int edits = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        reset_everything();
        topcje.cb_InterpolationGroundExists = !chance(3);
        topcje.cb_ExtrapolationGroundExists = !chance(3);
        topcje.cb_InterpolationGroundProj = chance(2);
        topcje.cb_ExtrapolationGroundProj = chance(3);
        topcje.cb_InterpolationLine1 = chance(2);
        topcje.cb_InterpolationLine2 = chance(3);
        topcje.cb_TerrainProj = chance(2);
        topcje.cb_AutoTerrainProjLikeTerrainExist = int(random() % 2);
        topcje.cb_InterpolationPipeBottom = chance(6);
        topcje.cb_CalculateDepthToProjGroundLevel = chance(4);
        topcje.cb_Node = chance(8);
        topcje.CalcLengthAngleFromCoords = chance(2);
        topcje.cb_TrenchWidth = chance(2);
        topcje.rg_AutoTrenchWidth = 2;
        topcje.e_AutoAdd2Diameter = QStringLiteral("0.4");
        topcje.cb_AutoTrenchSlope = chance(2);
        topcje.e_AutoTrenchSlope = QStringLiteral("0.5");
        const int count = 2 + int(random() % 40);
        set_nodes(0, {});
        odcinek &o = odcinki[0];
        o.wezly = random_profile(count);
        o.stala = uint8_t(random() % 4);
        o.rownol = chance(4);
        Form1.rg_ManuallyValue = o.stala;
        Form1.rg_ManuallyValueDistance = int(random() % 2);
        Form1.rg_PipeOrdinateMode = int(random() % 3);
        Form1.cb_CalculateTerrainFromDepth = chance(3);
        if (chance(3)) {
            // Extra ordinates of the existing terrain and of line 1 between the nodes.
            for (int k = 0; k < 3; ++k) {
                rzedne_npm r;
                const wezel &at = o.wezly[random() % o.wezly.size()];
                r.linia = k == 2 ? rzedne_npm::line_1 : rzedne_npm::existing_terrain;
                r.wezel_id = at.id;
                r.pikieta_wezla = at.odl;
                r.odleglosc = uniform(0.5, 4.0);
                r.rzedna1 = r.rzedna2 = at.dno.s1 + uniform(1.0, 3.0);
                o.rzedne.push_back(r);
            }
        }
        aktywny_profil = 0;
        przelicz(0, false, GridSlot::all());
        if (chance(2)) { // saved and opened
            for (wezel &w : o.wezly)
                keep_as_the_file(w);
            przelicz(0, false, GridSlot::all());
        }
        for (int edit = 0; edit < 8; ++edit) {
            const LogicalColumn c = columns[random() % std::size(columns)];
            const std::size_t n = random() % odcinki[0].wezly.size();
            SCOPED_TRACE(testing::Message() << "edit " << edit << ", column " << int(c) << ", node " << n);
            if (edit > 0 && chance(8)) // a node written behind the recomputation's back
                odcinki[0].wezly[random() % odcinki[0].wezly.size()].ter.s1 += 0.5;
            if (edit > 0 && chance(12)) // an option changed
                topcje.cb_InterpolationGroundExists = !topcje.cb_InterpolationGroundExists;
            wezel &edited = odcinki[0].wezly[n];
            zapamietaj_wezel(0, edited);
            write(edited, c);
            // A copy: it keeps nothing of what the profile keeps, and is recomputed whole.
            const std::vector<odcinek> before = odcinki;
            const wezel snapshot = poprzedni_wezel;
            const EditReach reach = przelicz_cell(0, false, slot(c), uint16_t(n));
            std::vector<odcinek> ranged = std::move(odcinki);
            odcinki = before;
            zapamietaj_wezel(0, snapshot);
            przelicz(0, false, slot(c));
            const std::vector<wezel> whole = odcinki[0].wezly;
            odcinki = std::move(ranged); // the next edit finds what this one left
            ++edits;
            reached += reach == EditReach::nodes_reached;
            ASSERT_EQ(whole.size(), odcinki[0].wezly.size());
            for (std::size_t i = 0; i < whole.size(); ++i)
                ASSERT_TRUE(same_node(odcinki[0].wezly[i], whole[i]))
                    << "node " << i << (reach == EditReach::nodes_reached ? " (its reach)" : " (whole)");
        }
    }
    // Most edits go over their reach only: the comparison is no comparison of two whole
    // recomputations.
    EXPECT_GT(reached, edits / 3) << reached << " of " << edits;
}

} // namespace
