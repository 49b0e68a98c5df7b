/*
 * Checks how przygotuj_linie_terenu turns a profile's nodes and ordinates into one line of
 * vertices in chainage order. The mode selects which node values are read, which ordinates join
 * and which line of the profile, if any, keeps a copy. The tests fill profile 0 of the global
 * project, prepare a line and compare the returned vertices or the kept copy with short texts made
 * by effective(). The last test covers kept lines that are let go to hold nothing and are built
 * again when a query reads them.
 */
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include "core/state/option_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Works on global project, option and panel state, which is reset before and after each test so
// that no test sees values left by another.
class TerrainLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_project_state();
        reset_option_globals();
        reset_topcje_state();
        // Read before it is replaced, so that TearDown can give the process back the separator it
        // had.
        saved_ = platform::decimal_separator();
        platform::set_decimal_separator(QChar(u'.'));
    }
    void TearDown() override
    {
        platform::set_decimal_separator(saved_);
        reset_project_state();
        reset_option_globals();
        reset_topcje_state();
    }

    // Relies on reset_project_state leaving a profile at position 0, since no test here adds one.
    static odcinek &profile() { return odcinki[0]; }
    // The reference points into the node vector, and the next add_node may move its elements. Fill
    // a node in completely before adding another.
    static wezel &add_node(double odl)
    {
        wezel w;
        w.odl = odl;
        profile().wezly.push_back(w);
        return profile().wezly.back();
    }
    // The vertex lands at node_odl + distance. node_odl is stored as given and need not be the
    // chainage of a node: 5 and 5 give a vertex at 10.
    static rzedne_npm &add_ordinate(uint8_t linia, double node_odl, double distance, double r1,
                                    double r2, const char *opis = "")
    {
        rzedne_npm r;
        r.linia = linia;
        r.pikieta_wezla = node_odl;
        r.odleglosc = distance;
        r.rzedna1 = r1;
        r.rzedna2 = r2;
        r.opis = opis;
        profile().rzedne.push_back(r);
        return profile().rzedne.back();
    }
    // The line as "chainage:s1/s2" items of `wart`, with "*" for ordinate vertices.
    static QStringList effective(const std::vector<teren> &line)
    {
        QStringList out;
        for (const teren &t : line)
            out << QString("%1%2:%3/%4")
                       .arg(t.aktywny ? "" : "*")
                       .arg(t.odl)
                       .arg(t.wart.s1)
                       .arg(t.wart.s2);
        return out;
    }

    platform::ScopedScriptedUi ui_;

private:
    QChar saved_;
};

TEST_F(TerrainLinesTest, EnteredHalvesReplaceTheValuesInEffect)
{
    // Equal to opcja_zero means not entered, judged for each half on its own. Node 1 therefore
    // takes 100.7 from ter_ef before the node and its entered 101.5 after it.
    add_node(0).ter = {100, 100};
    wezel &b = add_node(10);
    b.ter = {0, 101.5}; // only the value after the node entered
    b.ter_ef = {100.7, 100.7};
    wezel &c = add_node(20);
    c.ter_ef = {102, 102}; // nothing entered
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    EXPECT_EQ(effective(line), (QStringList{"0:100/100", "10:100.7/101.5", "20:102/102"}));
    // wart_wpis keeps the pair as entered, with the empty half still 0, while wart holds the
    // values in effect.
    EXPECT_EQ(line[1].wart_wpis, (dwie_wart{0, 101.5}));
    EXPECT_EQ(effective(profile().linia_terenu), effective(line));
    EXPECT_EQ(line[2].nr_wezla, 2);
    EXPECT_EQ(line[2].aktywny, 1);

    // Another empty value: 0 is an entered value now, 50 is empty.
    opcja_zero = 50;
    profile().wezly[1].ter = {50, 0};
    line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    EXPECT_EQ(effective(line)[1], "10:100.7/0");
}

TEST_F(TerrainLinesTest, ModesTakeTheirOwnColumnsAndKeepTheirLines)
{
    // Each pair has its own number, so the first vertex tells which column a mode read. Entered
    // values win over those in effect (1 over 6), except that the volume mode reads terp_ef, 7,
    // and not terp, 2.
    wezel &a = add_node(0);
    a.ter = {1, 1};
    a.terp = {2, 2};
    a.lin = {3, 3};
    a.lin2 = {4, 4};
    a.dno = {5, 5};
    a.ter_ef = {6, 6};
    a.terp_ef = {7, 7};
    a.zag_ter = {1.5, 1.6};
    add_node(10);
    const struct {
        uint8_t mode;
        const char *first;
        std::vector<teren> *kept;
    } cases[] = {
        {line_mode::existing_terrain, "0:1/1", &profile().linia_terenu},
        {line_mode::invert, "0:5/5", nullptr},
        {line_mode::line_1, "0:3/3", &profile().linia1},
        {line_mode::line_2, "0:4/4", &profile().linia2},
        {line_mode::design_terrain, "0:2/2", &profile().linia_terenu_proj},
        {line_mode::volumes, "0:7/7", nullptr},
    };
    // Declared outside the loop because the checks after it look at the line of the last case; the
    // volume mode has to stay last in the table.
    std::vector<teren> line;
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.mode));
        line = przygotuj_linie_terenu(0, c.mode);
        ASSERT_EQ(line.size(), 2u);
        EXPECT_EQ(effective(line).front(), c.first);
        if (c.kept) {
            EXPECT_EQ(effective(*c.kept), effective(line));
        }
    }
    // The volume mode: existing terrain in effect as the entered pair, depths as widths.
    EXPECT_EQ(line[0].wart_wpis, (dwie_wart{6, 6}));
    EXPECT_EQ(line[0].lewa, 1.5);
    EXPECT_EQ(line[0].prawa, 1.6);
}

TEST_F(TerrainLinesTest, OrdinatesJoinTheLineOfTheirQuantityInChainageOrder)
{
    add_node(0).ter = {100, 100};
    add_node(10).ter = {101, 101};
    add_node(20).ter = {102, 102};
    // Vertices come at 10 + 3.5 = 13.5, 10 - 4 = 6 and 5 + 5 = 10, the last one after the node it
    // meets. The ordinate at distance 0 adds no vertex, and neither do those of another line or of
    // none.
    add_ordinate(rzedne_npm::existing_terrain, 10, 3.5, 110, 111, "A");
    add_ordinate(rzedne_npm::existing_terrain, 0, 0, 120, 120, "at its node");
    add_ordinate(rzedne_npm::line_1, 0, 5, 130, 130, "line 1");
    add_ordinate(rzedne_npm::existing_terrain, 10, -4, 140, 140, "B");
    add_ordinate(rzedne_npm::existing_terrain, 5, 5, 150, 150, "C"); // at the node's chainage
    add_ordinate(rzedne_npm::no_line, 0, 1, 160, 160, "none");
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    EXPECT_EQ(effective(line),
              (QStringList{"0:100/100", "*6:140/140", "10:101/101", "*10:150/150",
                           "*13.5:110/111", "20:102/102"}));
    EXPECT_EQ(line[4].opis, "A");
    // For an ordinate vertex nr_wezla is the position in rzedne, not a node: "A" was added first
    // and "B" fourth. aktywny tells which of the two lists the number belongs to.
    EXPECT_EQ(line[4].nr_wezla, 0);
    EXPECT_EQ(line[4].wart_wpis, (dwie_wart{110, 111}));
    EXPECT_EQ(line[1].nr_wezla, 3);

    line = przygotuj_linie_terenu(0, line_mode::line_1);
    EXPECT_EQ(effective(line),
              (QStringList{"0:0/0", "*5:130/130", "10:0/0", "20:0/0"}));
    // No ordinate joins the invert line, so only the three nodes remain.
    line = przygotuj_linie_terenu(0, line_mode::invert);
    EXPECT_EQ(line.size(), 3u);
}

// Nodes out of chainage order (a chainage entered by hand) are sorted with the ordinates;
// a node and an ordinate at one chainage keep the node first.
TEST_F(TerrainLinesTest, NodesOutOfOrderAreSortedWithTheOrdinates)
{
    // The nodes stand as 0, 20, 10, so the line cannot simply follow their order, and each value
    // has to move along with its chainage.
    add_node(0).ter = {100, 100};
    add_node(20).ter = {102, 102};
    add_node(10).ter = {101, 101};
    add_ordinate(rzedne_npm::existing_terrain, 10, 5, 110, 110, "A");
    add_ordinate(rzedne_npm::existing_terrain, 0, 20, 120, 120, "B");
    EXPECT_EQ(effective(przygotuj_linie_terenu(0, line_mode::existing_terrain)),
              (QStringList{"0:100/100", "10:101/101", "*15:110/110", "20:102/102", "*20:120/120"}));
}

TEST_F(TerrainLinesTest, DesignTerrainOrdinatesFollowTheOption)
{
    add_node(0);
    add_node(20);
    add_ordinate(rzedne_npm::existing_terrain, 0, 5, 100, 100, "istn");
    add_ordinate(rzedne_npm::design_terrain, 0, 15, 200, 200, "proj");
    // With cb_TerrainProj on, design ordinates stay out, and existing ones join, marked "^*", only
    // when the second option is 1. With it off, the design ordinates join whatever the second
    // option says. The empty labels are those of the two nodes.
    const struct {
        bool terrain_proj;
        int follows;
        QStringList labels;
    } cases[] = {
        {true, 1, {"", "^*istn", ""}},   // the design terrain always follows the existing one
        {true, 0, {"", ""}},             // only while empty: neither kind of ordinate
        {false, 0, {"", "proj", ""}},
        {false, 1, {"", "proj", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.terrain_proj << " " << c.follows);
        topcje.cb_TerrainProj = c.terrain_proj;
        topcje.cb_AutoTerrainProjLikeTerrainExist = c.follows;
        przygotuj_linie_terenu(0, line_mode::design_terrain);
        QStringList labels;
        for (const teren &t : profile().linia_terenu_proj)
            labels << t.opis;
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(TerrainLinesTest, VolumeLineTakesBothTerrainOrdinates)
{
    // An empty value other than 0 shows that the half an ordinate does not supply is filled with
    // opcja_zero: existing terrain goes to wart_wpis, design terrain to wart, and the other pair
    // reads 7.
    opcja_zero = 7;
    add_node(0);
    add_node(20);
    add_ordinate(rzedne_npm::existing_terrain, 0, 5, 100, 101);
    add_ordinate(rzedne_npm::design_terrain, 0, 15, 200, 201);
    add_ordinate(rzedne_npm::line_2, 0, 10, 300, 300);
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::volumes);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[1].wart_wpis, (dwie_wart{100, 101}));
    EXPECT_EQ(line[1].wart, (dwie_wart{7, 7}));
    EXPECT_EQ(line[2].wart_wpis, (dwie_wart{7, 7}));
    EXPECT_EQ(line[2].wart, (dwie_wart{200, 201}));
    EXPECT_TRUE(profile().linia_terenu.empty()); // nothing kept
}

TEST_F(TerrainLinesTest, HalfWidthsOfBuildingsAndDitches)
{
    // The widths come from the node's own variables: read as defaults only, the entered
    // width 3 of the first building was ignored and its 0.5 default drawn instead.
    wezel &a = add_node(0);
    a.linia_a = 0.5;
    a.obiekt = "Budynek";
    // The width is the ninth field, after eight bars; for the ditch below it is the second, where
    // "1,5" is read with its comma.
    a.var = "||||||||3";
    wezel &b = add_node(10);
    b.linia_a = 2;
    b.obiekt = "rynna"; // building-like, default width 0.5
    wezel &c = add_node(20);
    c.linia_a = 4;
    c.obiekt = "rów";
    c.var = "99|1,5";
    add_node(30).linia_a = 1;
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    // A half-width is width × linia_a / 2, with the node's own linia_a on the right and the
    // previous node's on the left. The gutter gives 0.5 × 0.5 / 2 = 0.125 and 0.5 × 2 / 2 = 0.5.
    // The first node has no previous one and uses its own on both sides: 3 × 0.5 / 2 = 0.75.
    const struct {
        double lewa, prawa;
    } expected[] = {{0.75, 0.75}, {0.125, 0.5}, {1.5, 3}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(line[i].lewa, expected[i].lewa);
        EXPECT_DOUBLE_EQ(line[i].prawa, expected[i].prawa);
    }
    // A ditch is drawn across the existing terrain only.
    line = przygotuj_linie_terenu(0, line_mode::design_terrain);
    EXPECT_EQ(line[2].prawa, 0.0);
    EXPECT_DOUBLE_EQ(line[1].prawa, 0.5);
    // The invert line carries no widths, not even for the building-like object.
    line = przygotuj_linie_terenu(0, line_mode::invert);
    EXPECT_EQ(line[1].prawa, 0.0);
    EXPECT_TRUE(ui_.fake.messages.empty());
}

// A width that did not convert ended the preparation half-way, leaving a broken line.
TEST_F(TerrainLinesTest, AWidthThatIsNoNumberIsReportedAndCountsZero)
{
    wezel &a = add_node(0);
    a.linia_a = 1;
    a.obiekt = "budynek";
    a.var = "||||||||szeroki";
    add_node(10);
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    // Both vertices are there, so the text that does not convert costs only the width and one
    // error message.
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].prawa, 0.0);
    EXPECT_EQ(ui_.fake.texts("error").size(), 1);
}

TEST_F(TerrainLinesTest, NothingToPrepare)
{
    add_ordinate(rzedne_npm::existing_terrain, 0, 5, 100, 100);
    // A vertex is planted in the kept line to show that preparing a profile without nodes also
    // empties what was kept before.
    profile().linia_terenu = {teren{}};
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain); // a profile without nodes
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(profile().linia_terenu.empty());

    add_node(0);
    line = przygotuj_linie_terenu(0, 2); // no such mode
    EXPECT_TRUE(line.empty());
    line = przygotuj_linie_terenu(4, line_mode::existing_terrain); // no such profile
    EXPECT_TRUE(line.empty());
}

TEST_F(TerrainLinesTest, AChainageThatIsNoNumberGoesLast)
{
    add_node(0);
    add_node(20);
    // NaN compares false with every number, so a plain "less than" gives a sort no valid order.
    // The ordinate at 10 is added after it and must still land between the nodes.
    add_ordinate(rzedne_npm::existing_terrain, std::numeric_limits<double>::quiet_NaN(), 5, 1, 1);
    add_ordinate(rzedne_npm::existing_terrain, 0, 10, 2, 2);
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[1].odl, 10);
    EXPECT_EQ(line[2].odl, 20);
    EXPECT_TRUE(std::isnan(line[3].odl));
}

} // namespace

namespace {

// A line let go (while a KeptLinesLetGo lives) holds nothing, and a reader takes it as it
// was kept: built again from the nodes, once, and kept. Outside one, lines are kept again.
TEST_F(TerrainLinesTest, ALineLetGoReadsAsTheLineKept)
{
    for (double odl : {0.0, 10.0, 20.0}) {
        wezel &w = add_node(odl);
        w.ter = w.ter_ef = {100 + odl / 10, 100 + odl / 10};
        w.terp = w.terp_ef = {double(opcja_zero), double(opcja_zero)};
        w.lin = w.lin_ef = {double(opcja_zero), double(opcja_zero)};
        w.lin2 = w.lin2_ef = {99, 99};
    }
    add_ordinate(rzedne_npm::existing_terrain, 5, 7, 2, 2);
    constexpr uint8_t modes[] = {line_mode::existing_terrain, line_mode::line_1, line_mode::line_2,
                                 line_mode::design_terrain};
    for (uint8_t mode : modes)
        keep_terrain_line(0, mode);
    // A copy, not a reference: the profile's own lines are emptied below and this is what they are
    // compared with.
    const odcinek kept = profile();
    const auto answers = [] {
        return std::vector<double>{rzedna_terenu(5, 0, odcinki), rzedna_terenu(15, 0, odcinki), rzedna_terenu_proj(5, 0, odcinki),
                                   double(czy_sa_dane(0, 0, QStringLiteral("linia"), odcinki)),
                                   double(czy_sa_dane(0, 0, QStringLiteral("linia2"), odcinki)),
                                   double(czy_sa_dane(0, 0, QStringLiteral("teren_proj"), odcinki))};
    };
    const std::vector<double> answered = answers();
    {
        // Letting go lasts as long as this object, so the block's closing brace ends it.
        const KeptLinesLetGo statistics_alone;
        EXPECT_EQ(effective(przygotuj_linie_terenu(0, line_mode::existing_terrain)), effective(kept.linia_terenu));
        EXPECT_TRUE(profile().linia_terenu.empty()); // a recomputation's line is let go at once
        EXPECT_EQ(effective(kept_terrain_line(0, line_mode::existing_terrain, odcinki)), effective(kept.linia_terenu));
        // Needed because the read just before may have filled the existing terrain line again. The
        // check after the block expects the four lines empty, which also shows that leaving the
        // block does not rebuild them.
        let_go_kept_lines(0);
    }
    EXPECT_TRUE(profile().linia_terenu.empty() && profile().linia_terenu_proj.empty() && profile().linia1.empty() &&
                profile().linia2.empty());
    // These queries read the emptied lines, so equal answers mean the rebuilt lines match,
    // including the ordinate at 5 + 7 = 12.
    EXPECT_EQ(answers(), answered);
    EXPECT_EQ(effective(profile().linia_terenu), effective(kept.linia_terenu)); // built again as it is read
    EXPECT_EQ(effective(profile().linia2), effective(kept.linia2));
    EXPECT_EQ(effective(kept_terrain_line(0, line_mode::design_terrain, odcinki)), effective(kept.linia_terenu_proj));
    EXPECT_EQ(profile().lines_let_go, 0);
    przygotuj_linie_terenu(0, line_mode::line_1); // a recomputation outside keeps its line
    EXPECT_EQ(profile().linia1.size(), kept.linia1.size());
}

} // namespace
