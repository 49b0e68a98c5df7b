#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/recompute/interpolation.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// An entered value of a node, or nothing (the empty value).
using Entered = std::optional<double>;

class InterpolationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_project_state();
        reset_option_globals();
        reset_topcje_state();
        reset_form1_state();
        reset_column_layout();
        topcje.cb_ExtrapolationGroundExists = true;
        topcje.cb_ExtrapolationGroundProj = true;
    }
    void TearDown() override
    {
        reset_project_state();
        reset_option_globals();
        reset_topcje_state();
        reset_form1_state();
        reset_column_layout();
    }

    static odcinek &profile() { return odcinki[0]; }
    static wezel &node(int i) { return profile().wezly[i]; }
    static GridSlot slot(LogicalColumn c) { return pozycje_kolumn[c]; }

    // Nodes at the chainages, each with both halves of `field` entered or empty; the values
    // in effect start at -1 so that what is not written shows.
    static void make_nodes(dwie_wart wezel::*field, dwie_wart wezel::*effective,
                           std::initializer_list<std::pair<double, Entered>> nodes)
    {
        profile().wezly.clear();
        for (const auto &[odl, value] : nodes) {
            wezel w;
            w.odl = odl;
            const double v = value.value_or(opcja_zero);
            w.*field = {v, v};
            if (effective != field)
                w.*effective = {-1, -1};
            profile().wezly.push_back(w);
        }
    }

    // Prepares the line of the mode and fills the quantity's column over the whole line.
    static void fill(uint8_t mode, LogicalColumn column) { interpolate_whole_line(0, mode, slot(column)); }

    static void expect_effective(dwie_wart wezel::*effective, std::initializer_list<double> values)
    {
        ASSERT_EQ(profile().wezly.size(), values.size());
        int i = 0;
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << "node " << i);
            EXPECT_NEAR((node(i).*effective).s1, v, 1e-9);
            EXPECT_NEAR((node(i).*effective).s2, v, 1e-9);
            ++i;
        }
    }
};

TEST_F(InterpolationTest, GapsBetweenEnteredTerrain)
{
    make_nodes(&wezel::ter, &wezel::ter_ef,
               {{0, 100.0}, {10, {}}, {20, {}}, {30, {}}, {40, {}}, {50, 101.0}});
    fill(line_mode::existing_terrain, LogicalColumn::ter);
    expect_effective(&wezel::ter_ef, {100.0, 100.2, 100.4, 100.6, 100.8, 101.0});
}

TEST_F(InterpolationTest, GapRunsFromTheValueAfterToTheValueBefore)
{
    make_nodes(&wezel::ter, &wezel::ter_ef, {{0, 100.0}, {10, {}}, {20, 101.5}});
    node(0).ter = {100.0, 100.5};
    fill(line_mode::existing_terrain, LogicalColumn::ter);
    EXPECT_NEAR(node(1).ter_ef.s1, 101.0, 1e-9);
    EXPECT_EQ(node(0).ter_ef, (dwie_wart{100.0, 100.5}));
}

TEST_F(InterpolationTest, AnExtraOrdinateIsAnAnchor)
{
    for (bool extend : {true, false}) {
        SCOPED_TRACE(extend);
        topcje.cb_ExtrapolationGroundExists = extend;
        make_nodes(&wezel::ter, &wezel::ter_ef, {{0, 100.0}, {10, {}}, {40, {}}});
        rzedne_npm r;
        r.linia = rzedne_npm::existing_terrain;
        r.pikieta_wezla = 10;
        r.odleglosc = 10;
        r.rzedna1 = r.rzedna2 = 102.0;
        profile().rzedne = {r};
        fill(line_mode::existing_terrain, LogicalColumn::ter);
        expect_effective(&wezel::ter_ef, {100.0, 101.0, extend ? 104.0 : 0.0});
        EXPECT_EQ(profile().rzedne[0].rzedna1, 102.0);
    }
}

TEST_F(InterpolationTest, TerrainEndsAreExtendedOrZero)
{
    const struct {
        const char *name;
        std::initializer_list<std::pair<double, Entered>> nodes;
        bool extend;
        std::initializer_list<double> expected;
    } cases[] = {
        {"back along the first two", {{0, {}}, {10, {}}, {20, 100.0}, {40, 101.0}}, true,
         {99.0, 99.5, 100.0, 101.0}},
        {"on along the last two", {{0, 100.0}, {10, 101.0}, {20, {}}, {25, {}}}, true,
         {100.0, 101.0, 102.0, 102.5}},
        {"level with one value", {{0, {}}, {10, 100.0}, {20, {}}}, true, {100.0, 100.0, 100.0}},
        {"level when the two are equal", {{0, {}}, {10, 100.0}, {20, 100.0}, {30, {}}}, true,
         {100.0, 100.0, 100.0, 100.0}},
        {"zero without extension", {{0, {}}, {10, 100.0}, {20, 101.0}, {30, {}}}, false,
         {0.0, 100.0, 101.0, 0.0}},
        {"nothing entered", {{0, {}}, {10, {}}, {20, {}}}, true, {0.0, 0.0, 0.0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        topcje.cb_ExtrapolationGroundProj = c.extend;
        make_nodes(&wezel::terp, &wezel::terp_ef, c.nodes);
        fill(line_mode::design_terrain, LogicalColumn::terp);
        expect_effective(&wezel::terp_ef, c.expected);
    }
}

TEST_F(InterpolationTest, LineEndsKeepTheirValuesInEffect)
{
    make_nodes(&wezel::lin, &wezel::lin_ef, {{0, {}}, {10, 50.0}, {20, {}}, {30, 52.0}, {40, {}}});
    fill(line_mode::line_1, LogicalColumn::lin);
    expect_effective(&wezel::lin_ef, {-1, 50.0, 51.0, 52.0, -1});

    make_nodes(&wezel::lin2, &wezel::lin2_ef, {{0, {}}, {10, {}}});
    fill(line_mode::line_2, LogicalColumn::lin2);
    expect_effective(&wezel::lin2_ef, {-1, -1});
}

TEST_F(InterpolationTest, EmptyInvertsBetweenEnteredOnesAreFilled)
{
    make_nodes(&wezel::dno, &wezel::dno, {{0, {}}, {10, 99.0}, {20, {}}, {40, 98.4}, {50, {}}});
    fill(line_mode::invert, LogicalColumn::dno);
    expect_effective(&wezel::dno, {0.0, 99.0, 98.8, 98.4, 0.0});
}

TEST_F(InterpolationTest, OneNodeLines)
{
    make_nodes(&wezel::ter, &wezel::ter_ef, {{0, {}}});
    fill(line_mode::existing_terrain, LogicalColumn::ter);
    expect_effective(&wezel::ter_ef, {0.0});
    make_nodes(&wezel::ter, &wezel::ter_ef, {{0, 120.5}});
    fill(line_mode::existing_terrain, LogicalColumn::ter);
    expect_effective(&wezel::ter_ef, {120.5});
    make_nodes(&wezel::dno, &wezel::dno, {{0, {}}});
    fill(line_mode::invert, LogicalColumn::dno);
    expect_effective(&wezel::dno, {0.0});
}

TEST_F(InterpolationTest, AlwaysReGradesARangeIntoTheEnteredValues)
{
    make_nodes(&wezel::ter, &wezel::ter_ef, {{0, 100.0}, {10, 107.0}, {20, {}}, {40, 104.0}, {50, 90.0}});
    rzedne_npm r;
    r.linia = rzedne_npm::existing_terrain;
    r.pikieta_wezla = 20;
    r.odleglosc = 10;
    r.rzedna1 = r.rzedna2 = 120.0;
    profile().rzedne = {r};
    fill(line_mode::existing_terrain, LogicalColumn::ter);
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    // Vertices 1 to 4: node 1 at 10, node 2 at 20, the ordinate at 30, node 3 at 40.
    interpolacja_rzednych_2(line, slot(LogicalColumn::ter), 0, 1, 4, true);
    EXPECT_EQ(node(1).ter, (dwie_wart{107.0, 107.0}));
    EXPECT_NEAR(node(2).ter.s1, 106.0, 1e-9);
    EXPECT_NEAR(profile().rzedne[0].rzedna1, 105.0, 1e-9);
    EXPECT_NEAR(profile().rzedne[0].rzedna2, 105.0, 1e-9);
    EXPECT_EQ(node(3).ter, (dwie_wart{104.0, 104.0}));
    EXPECT_EQ(node(0).ter, (dwie_wart{100.0, 100.0}));
    EXPECT_EQ(node(4).ter, (dwie_wart{90.0, 90.0}));
}

TEST_F(InterpolationTest, AlwaysGradesInvertsThroughThePipeAxis)
{
    Form1.rg_PipeOrdinateMode = 1; // axis
    make_nodes(&wezel::dno, &wezel::dno, {{0, 100.0}, {10, 99.9}, {20, 99.0}});
    profile().stala = 3; // all kept: the recomputation afterwards moves nothing
    node(0).fi = {200, 200};
    node(1).fi = {400, 400};
    node(2).fi = {400, 400};
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::invert);
    interpolacja_rzednych_2(line, slot(LogicalColumn::dno), 0, 0, 2, true);
    // The axis runs straight from 100.1 to 99.2: 99.65 at node 1, where the diameter
    // grows from 200 to 400 mm.
    EXPECT_NEAR(node(1).dno.s1, 99.55, 1e-9);
    EXPECT_NEAR(node(1).dno.s2, 99.45, 1e-9);
    EXPECT_NEAR(node(0).dno.s2, 100.0, 1e-9);
    EXPECT_NEAR(node(2).dno.s1, 99.0, 1e-9);
}

// The pipe reference is the profile's own: with another profile shown on "bottom", the
// profile on "axis" used to be graded through the bottoms (99.50/99.50).
TEST_F(InterpolationTest, AlwaysGradesInvertsThroughTheProfilesOwnReference)
{
    make_nodes(&wezel::dno, &wezel::dno, {{0, 100.0}, {10, 99.9}, {20, 99.0}});
    node(0).fi = {200, 200};
    node(1).fi = {400, 400};
    node(2).fi = {400, 400};
    odcinek axis = profile();
    axis.rzedna = 1;
    axis.stala = 3; // all kept: the recomputation afterwards leaves the inverts alone
    odcinki.push_back(axis);
    Form1.rg_PipeOrdinateMode = 0; // the panel shows profile 0 on "bottom"
    std::vector<teren> line = przygotuj_linie_terenu(1, line_mode::invert);
    interpolacja_rzednych_2(line, slot(LogicalColumn::dno), 1, 0, 2, true);
    EXPECT_NEAR(odcinki[1].wezly[1].dno.s1, 99.55, 1e-9);
    EXPECT_NEAR(odcinki[1].wezly[1].dno.s2, 99.45, 1e-9);
}

// The re-graded inverts used to stay without their depths and slopes: 99.95 graded to
// 99.50 kept the depth 2.05 and the slope 0.5 %.
TEST_F(InterpolationTest, AlwaysRecomputesTheProfileAfterGradingInverts)
{
    make_nodes(&wezel::dno, &wezel::dno, {{0, 100.0}, {10, 99.95}, {20, 99.0}});
    profile().stala = 0; // invert kept
    for (int i = 0; i < 3; ++i) {
        node(i).ter = node(i).ter_ef = {102.0, 102.0};
        node(i).dlug = i < 2 ? 10.0 : 0.0;
        node(i).zag = {102.0 - node(i).dno.s1, 102.0 - node(i).dno.s1};
    }
    node(0).spad = 0.5;
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::invert);
    interpolacja_rzednych_2(line, slot(LogicalColumn::dno), 0, 0, 2, true);
    EXPECT_NEAR(node(1).dno.s1, 99.5, 1e-9);
    EXPECT_NEAR(node(1).zag.s1, 2.5, 1e-9);
    EXPECT_NEAR(node(0).spad, 5.0, 1e-9);
    EXPECT_NEAR(node(1).spad, 5.0, 1e-9);
}

TEST_F(InterpolationTest, DegenerateLines)
{
    // Anchors at one chainage: nothing to divide by; the nodes between take the left
    // anchor's value, as the line stands just past it, never what they held before (no
    // file keeps that, so a saved project would open otherwise), whatever the lines.
    for (const auto &[mode, column, entered, effective] :
         {std::tuple{line_mode::existing_terrain, LogicalColumn::ter, &wezel::ter, &wezel::ter_ef},
          std::tuple{line_mode::design_terrain, LogicalColumn::terp, &wezel::terp, &wezel::terp_ef},
          std::tuple{line_mode::line_1, LogicalColumn::lin, &wezel::lin, &wezel::lin_ef},
          std::tuple{line_mode::line_2, LogicalColumn::lin2, &wezel::lin2, &wezel::lin2_ef}}) {
        SCOPED_TRACE(int(mode));
        make_nodes(entered, effective, {{0, 99.0}, {10, 100.0}, {10, {}}, {10, {}}, {10, 101.0}, {20, 102.0}});
        fill(mode, column);
        expect_effective(effective, {99.0, 100.0, 100.0, 100.0, 101.0, 102.0});
    }
    // Extension where the two entered values share a chainage: level.
    make_nodes(&wezel::ter, &wezel::ter_ef, {{0, {}}, {10, 100.0}, {10, 101.0}});
    fill(line_mode::existing_terrain, LogicalColumn::ter);
    EXPECT_EQ(node(0).ter_ef, (dwie_wart{100.0, 100.0}));
    for (const wezel &w : profile().wezly) {
        EXPECT_TRUE(std::isfinite(w.ter_ef.s1));
        EXPECT_TRUE(std::isfinite(w.ter_ef.s2));
    }
}

TEST_F(InterpolationTest, CallsThatDoNothing)
{
    make_nodes(&wezel::ter, &wezel::ter_ef, {{0, 100.0}, {10, {}}, {20, 102.0}});
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::existing_terrain);
    interpolacja_rzednych_2(line, slot(LogicalColumn::kom), 0, 0, 2, false); // not a quantity
    interpolacja_rzednych_2(line, GridSlot::all(), 0, 0, 2, false);
    interpolacja_rzednych_2(line, slot(LogicalColumn::ter), 3, 0, 2, false); // no such profile
    EXPECT_EQ(node(1).ter_ef, (dwie_wart{-1, -1}));

    // A range past the line ends with it; a line whose nodes are gone writes nothing.
    interpolacja_rzednych_2(line, slot(LogicalColumn::ter), 0, 0, 900, false);
    EXPECT_NEAR(node(1).ter_ef.s1, 101.0, 1e-9);
    profile().wezly.resize(1);
    interpolacja_rzednych_2(line, slot(LogicalColumn::ter), 0, 0, 2, false);
    interpolacja_rzednych_2(line, slot(LogicalColumn::ter), 0, 2, 1, true);
    EXPECT_EQ(node(0).ter_ef, (dwie_wart{100.0, 100.0}));
}

TEST_F(InterpolationTest, FollowsTheColumnOrder)
{
    // The quantity is recognised by the slot that holds its column, wherever it stands.
    std::swap(kolejnosc_kolumn[GridSlot(0)], kolejnosc_kolumn[GridSlot(12)]);
    rebuild_column_maps();
    make_nodes(&wezel::terp, &wezel::terp_ef, {{0, 10.0}, {10, {}}, {20, 12.0}});
    std::vector<teren> line = przygotuj_linie_terenu(0, line_mode::design_terrain);
    interpolacja_rzednych_2(line, GridSlot(0), 0, 0, 2, false);
    EXPECT_NEAR(node(1).terp_ef.s1, 11.0, 1e-9);
}

} // namespace
