#include "core/creation/creation_fixture_support.h"

#include "core/creation/node_auto_fill.h"
#include "core/creation/node_creation.h"
#include "core/editing/node_changes.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"

#include <cmath>

namespace {

using CreationNodes = CreationTest;

std::vector<uint16_t> ids_of(const odcinek &o)
{
    std::vector<uint16_t> ids;
    for (const wezel &w : o.wezly)
        ids.push_back(w.id);
    return ids;
}

TEST_F(CreationNodes, EmptyNodeHoldsTheEmptyValueInTerrainAndLines)
{
    opcja_zero = 7;
    const wezel w = czysty_wezel();
    const dwie_wart empty{7.0, 7.0};
    for (const dwie_wart &pair : {w.ter, w.ter_ef, w.terp, w.terp_ef, w.lin_ef, w.lin2_ef})
        EXPECT_EQ(pair, empty);
    // The entered lines hold it too: a 0 there would count as a line entered at ordinate 0
    // whenever the empty value is not 0.
    EXPECT_EQ(w.lin, empty);
    EXPECT_EQ(w.lin2, empty);
    for (const dwie_wart &pair : {w.dno, w.zag, w.fi, w.szer})
        EXPECT_EQ(pair, dwie_wart{});
    EXPECT_EQ(w.tidx, -1);
    EXPECT_EQ(w.obiekt_idx, -1);
    EXPECT_EQ(w.typosz_idx, -1);
    EXPECT_EQ(w.typosz_idx2, -1);
    EXPECT_EQ(w.id, 0);
    EXPECT_EQ(w.spad, 0.0);
    EXPECT_TRUE(w.wez.isEmpty() && w.mat.isEmpty() && w.obiekt.isEmpty());
}

TEST_F(CreationNodes, FirstNodeOfAnEmptyProfileGetsIdTwoAndTheOptionValues)
{
    ASSERT_TRUE(wstaw(true));
    const odcinek &o = odcinki[0];
    ASSERT_EQ(o.wezly.size(), 1u);
    const wezel &w = o.wezly[0];
    EXPECT_EQ(w.id, 2);
    EXPECT_DOUBLE_EQ(w.spad, 2.0);
    EXPECT_EQ(w.mat, "PVC");
    EXPECT_EQ(w.fi, (dwie_wart{110.0, 110.0}));
    EXPECT_EQ(w.szer, (dwie_wart{0.5, 0.5}));
    EXPECT_EQ(sg1.RowCount, 3);
    // The first node recolours the columns, and is recomputed as any new node is.
    EXPECT_TRUE(calls.contains("column_colours_changed"));
}

// The first node of an empty profile is linked to the profile's pipe system and takes
// its material at once: a later recomputation (a look at the profile) changes nothing.
TEST_F(CreationNodes, FirstNodeOfAnEmptyProfileStandsAsARecomputationLeavesIt)
{
    mat_rura_typosz pe;
    pe.dane_glowne.indeks = 2;
    pe.dane_dodatkowe.material = "PE100";
    pe.srednice = QStringList{"90", "110", "160"};
    biezacy_projekt.typoszeregi.push_back(pe);
    odcinki[0].main_typosz_id = 2;
    topcje.cb_Material = true;
    ASSERT_TRUE(wstaw(true));
    const wezel inserted = odcinki[0].wezly.at(0);
    EXPECT_EQ(inserted.typosz_idx, 0);
    EXPECT_EQ(inserted.mat, "PE100");
    przelicz(0, false, pozycje_kolumn[LogicalColumn::kom]);
    EXPECT_TRUE(same_node_values(odcinki[0].wezly.at(0), inserted));
}

TEST_F(CreationNodes, NextNodeTakesTheOptionSlopeAndThePreviousMaterialAndDiameter)
{
    ASSERT_TRUE(wstaw(true));
    odcinki[0].wezly[0].mat = "PE";
    odcinki[0].wezly[0].fi = {160.0, 200.0};
    odcinki[0].wezly[0].spad = 5.0;
    odcinki[0].wezly[0].dlug = 12.0;
    calls.clear();

    ASSERT_TRUE(wstaw(true));
    const wezel &w = odcinki[0].wezly[1];
    EXPECT_EQ(w.id, 3);
    EXPECT_DOUBLE_EQ(w.spad, 2.0); // item 1 of rg_AutoDrop: the option value
    EXPECT_EQ(w.mat, "PE");
    EXPECT_EQ(w.fi, (dwie_wart{160.0, 200.0}));
    EXPECT_EQ(w.szer, (dwie_wart{0.5, 0.5}));
    EXPECT_EQ(sg1.RowCount, 4);
    // Recomputed as after an edit of the terrain: the chainage follows the length.
    EXPECT_EQ(calls, QStringList({"nodes_changed 0 0"}));
    EXPECT_DOUBLE_EQ(w.odl, 12.0);
    EXPECT_EQ(odcinki[0].zmieniony, 1);
}

TEST_F(CreationNodes, AppendedNodeTakesTheLargestIdPlusOne)
{
    odcinki[0] = profile(1, "p", {1, 5, 3});
    ASSERT_TRUE(wstaw(true));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{1, 5, 3, 6}));
}

TEST_F(CreationNodes, InsertedNodeTakesTheCursorPlace)
{
    odcinki[0] = profile(1, "p", {1, 2, 3});
    sg1.Row = 3; // node 1
    ASSERT_TRUE(wstaw(false));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{1, 4, 2, 3}));
    EXPECT_EQ(sg1.Row, 3);
    EXPECT_EQ(sg1.RowCount, 6);
    EXPECT_EQ(calls, QStringList({"nodes_changed 0 0"}));

    calls.clear();
    sg1.Row = 2; // node 0: the new first node is filled with force
    topcje.rg_AutoDrop = 0;
    ASSERT_TRUE(wstaw(false));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{5, 1, 4, 2, 3}));
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[0].spad, 2.0);
    EXPECT_EQ(calls, QStringList({"column_colours_changed", "nodes_changed 0 0"}));
}

// A new node stood at plan point (0, 0) with chainage 0: with lengths from coordinates,
// the recompute gave its segments the distances to the origin and moved every later node.
TEST_F(CreationNodes, NewNodesTakeTheirPlaceWithoutMovingTheOthers)
{
    struct Case {
        int cursor_node;      // -1 appends
        bool first_unplaced;  // the first node given its X alone
        std::size_t at;       // where the new node lands
        double x, y, odl;
    };
    const Case cases[] = {
        {1, false, 1, 1015.0, 2020.0, 25.0}, // the middle of the first segment, its 50 m split
        {0, false, 0, 1000.0, 2000.0, 0.0},  // on the first node
        {-1, false, 3, 1060.0, 2080.0, 100.0}, // on the last node
        // Beside a node without a plan point, no middle from it, and not its X: none.
        {1, true, 1, 0.0, 0.0, 25.0},
        {0, true, 0, 0.0, 0.0, 0.0},
    };
    topcje.CalcLengthAngleFromCoords = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cursor_node);
        SCOPED_TRACE(c.first_unplaced);
        odcinki[0] = profile(1, "p", {1, 2, 3});
        for (std::size_t i = 0; i < 3; ++i) {
            wezel &w = odcinki[0].wezly[i]; // 50 m apart in plan and in chainage
            w.wspl = PlanPoint::of(1000.0 + 30.0 * double(i), 2000.0 + 40.0 * double(i));
            w.odl = 50.0 * double(i);
            w.dlug = i < 2 ? 50.0 : 0.0;
        }
        if (c.first_unplaced)
            odcinki[0].wezly[0].wspl = PlanPoint().with(PlanAxis::x, 1000.0);
        sg1.Row = sg1.FixedRows + std::max(c.cursor_node, 0);
        ASSERT_TRUE(wstaw(c.cursor_node < 0));
        przelicz(0, false, GridSlot::all());
        const std::vector<wezel> &w = odcinki[0].wezly;
        ASSERT_EQ(w.size(), std::size_t(4));
        EXPECT_EQ(w[c.at].wspl, c.x != 0.0 ? PlanPoint::of(c.x, c.y) : PlanPoint());
        EXPECT_NEAR(w[c.at].odl, c.odl, 1e-9);
        std::vector<double> others;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (i != c.at)
                others.push_back(std::round(w[i].odl * 1e6) / 1e6);
        EXPECT_EQ(others, (std::vector<double>{0.0, 50.0, 100.0}));
    }
}

// A node inserted into a 0.3 % segment took the default slope of the options (2 %), so
// that every invert below it dropped without a word. Inside a segment the new node keeps
// the segment's slope; the default is for nodes appended at the end.
TEST_F(CreationNodes, NodeInsertedInsideASegmentKeepsItsSlopeAndEveryInvert)
{
    topcje.Edit1 = "2.00";
    topcje.rg_AutoDrop = 1;
    for (bool force_previous : {false, true}) {
        SCOPED_TRACE(force_previous);
        topcje.rg_AutoDrop = force_previous ? 0 : 1;
        odcinki[0] = profile(1, "p", {1, 2, 3});
        odcinki[0].stala = 2; // the slope is kept
        const double slopes[] = {0.3, 0.5, 0.0};
        for (std::size_t i = 0; i < 3; ++i) {
            wezel &w = odcinki[0].wezly[i];
            w.ter = {100.0, 100.0};
            w.dlug = i < 2 ? 57.0 : 0.0;
            w.odl = 57.0 * double(i);
            w.spad = slopes[i];
        }
        odcinki[0].wezly[0].dno = {98.0, 98.0};
        przelicz(0, false, GridSlot::all());
        std::vector<dwie_wart> inverts;
        for (const wezel &w : odcinki[0].wezly)
            inverts.push_back(w.dno);

        sg1.Row = sg1.FixedRows + 1; // inside the first segment
        ASSERT_TRUE(wstaw(false));
        const std::vector<wezel> &w = odcinki[0].wezly;
        ASSERT_EQ(w.size(), std::size_t(4));
        EXPECT_DOUBLE_EQ(w[1].spad, 0.3);
        for (std::size_t i : {0, 2, 3}) {
            SCOPED_TRACE(i);
            const dwie_wart &before = inverts[i == 0 ? 0 : i - 1];
            EXPECT_NEAR(w[i].dno.s1, before.s1, 1e-9);
            EXPECT_NEAR(w[i].dno.s2, before.s2, 1e-9);
        }
        EXPECT_NEAR(w[1].dno.s1, 98.0 - 0.003 * 28.5, 1e-9);
    }
    // Appended at the end, the node takes the option's slope.
    topcje.rg_AutoDrop = 1;
    ASSERT_TRUE(wstaw(true));
    EXPECT_DOUBLE_EQ(odcinki[0].wezly.back().spad, 2.0);
}

// A node inserted inside a segment came with invert 0 when the inverts were kept (slopes of
// some 350 % on both sides), and with depth 0 when the depths were kept, its invert on the
// terrain and the pipe above the ground. Whatever the profile keeps, whatever the pipe
// reference and the direction of fall, the new node stands on the segment's line, with
// the segment's terrain, and no other node moves.
TEST_F(CreationNodes, NodeInsertedInsideASegmentStandsOnItsLine)
{
    enum class Kept { invert, depth, terrain_from_depth, parallel_to_terrain, slope, all };
    const Kept kept_values[] = {Kept::invert, Kept::depth, Kept::terrain_from_depth,
                                Kept::parallel_to_terrain, Kept::slope, Kept::all};
    for (Kept kept : kept_values)
        for (int reference : {0, 1, 2})
            for (int8_t sign : {int8_t(1), int8_t(-1)})
                for (bool rising : {false, true})
                    for (bool interpolated : {true, false}) {
                        SCOPED_TRACE(testing::Message() << "kept " << int(kept) << ", reference " << reference
                                                        << ", sign " << int(sign) << ", rising " << rising
                                                        << ", terrain interpolated " << interpolated);
                        reset_everything();
                        znak_spadku = sign;
                        topcje.cb_InterpolationGroundExists = interpolated;
                        opcja_zaglebienie = 1; // depths shown to the pipe reference
                        odcinek &o = odcinki[0];
                        o = profile(1, "p", {1, 2, 3});
                        const double terrain[] = {100.0, 101.0, 100.2};
                        const double invert[] = {98.5, 98.2, 97.9};
                        const double odl[] = {0.0, 40.0, 100.0};
                        for (std::size_t i = 0; i < 3; ++i) {
                            wezel &w = o.wezly[i];
                            w.ter = w.ter_ef = {terrain[i], terrain[i]};
                            const double d = rising ? invert[2 - i] : invert[i];
                            w.dno = {d, d};
                            w.odl = odl[i];
                            w.dlug = i < 2 ? odl[i + 1] - odl[i] : 0.0;
                            w.fi = {160.0, 160.0};
                        }
                        o.rzedna = uint8_t(reference);
                        Form1.rg_PipeOrdinateMode = reference;
                        o.stala = 0; // the inverts above give the depths and slopes
                        Form1.rg_ManuallyValue = 0;
                        przelicz(0, false, GridSlot::all());
                        switch (kept) {
                        case Kept::invert: o.stala = 0; break;
                        case Kept::depth: o.stala = 1; break;
                        case Kept::terrain_from_depth:
                            o.stala = 1;
                            Form1.cb_CalculateTerrainFromDepth = true;
                            break;
                        case Kept::parallel_to_terrain:
                            o.stala = 1;
                            o.rownol = 1;
                            break;
                        case Kept::slope: o.stala = 2; break;
                        case Kept::all: o.stala = 3; break;
                        }
                        Form1.rg_ManuallyValue = o.stala;
                        przelicz(0, false, GridSlot::all());
                        const std::vector<wezel> before = o.wezly;

                        sg1.Row = sg1.FixedRows + 1; // inside the first segment
                        ASSERT_TRUE(wstaw(false));
                        const std::vector<wezel> &w = odcinki[0].wezly;
                        ASSERT_EQ(w.size(), std::size_t(4));
                        for (std::size_t i : {0, 2, 3}) {
                            SCOPED_TRACE(i);
                            const wezel &was = before[i == 0 ? 0 : i - 1];
                            EXPECT_NEAR(w[i].dno.s1, was.dno.s1, 1e-9);
                            EXPECT_NEAR(w[i].dno.s2, was.dno.s2, 1e-9);
                            EXPECT_NEAR(w[i].ter_ef.s1, was.ter_ef.s1, 1e-9);
                        }
                        const double line = (before[0].dno.s2 + before[1].dno.s1) / 2.0;
                        const double ground = (before[0].ter_ef.s2 + before[1].ter_ef.s1) / 2.0;
                        const wezel &fresh = w[1];
                        EXPECT_NEAR(fresh.odl, 20.0, 1e-9);
                        EXPECT_NEAR(fresh.dno.s1, line, 1e-9);
                        EXPECT_NEAR(fresh.dno.s2, line, 1e-9);
                        EXPECT_NEAR(fresh.ter_ef.s1, ground, 1e-9);
                        EXPECT_NEAR(fresh.ter_ef.s2, ground, 1e-9);
                        EXPECT_NEAR(fresh.zag.s1, ground - line, 1e-9);
                        EXPECT_NEAR(fresh.zag.s2, ground - line, 1e-9);
                        EXPECT_DOUBLE_EQ(fresh.fi.s1, 160.0);
                        // Both halves of the segment keep its slope.
                        EXPECT_NEAR(w[0].spad, before[0].spad, 1e-9);
                        EXPECT_NEAR(fresh.spad, before[0].spad, 1e-9);
                    }
}

TEST_F(CreationNodes, CursorOutsideTheNodesStaysInsideTheProfile)
{
    odcinki[0] = profile(1, "p", {1, 2});
    sg1.Row = 40;
    ASSERT_TRUE(wstaw(false));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(sg1.Row, 4);
    sg1.Row = 0; // a title row
    ASSERT_TRUE(wstaw(false));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{4, 1, 2, 3}));
    EXPECT_EQ(sg1.Row, 2);
}

TEST_F(CreationNodes, FirstNodeWithoutIdGetsOneThatNoOtherNodeHolds)
{
    odcinki[0] = profile(1, "p", {0, 2});
    ASSERT_TRUE(wstaw(true));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{1, 2, 3}));

    // Giving it 1 while another node holds 1 made two nodes share an id.
    odcinki[0] = profile(1, "p", {0, 1});
    ASSERT_TRUE(wstaw(true));
    EXPECT_EQ(ids_of(odcinki[0]), (std::vector<uint16_t>{2, 1, 3}));
}

TEST_F(CreationNodes, IdsPastTheLargestUseTheFirstGap)
{
    // 65535 + 1 wrapped to 0, the id that means "not placed" in annotations.
    odcinki[0] = profile(1, "p", {65535, 1, 3});
    ASSERT_TRUE(wstaw(true));
    EXPECT_EQ(odcinki[0].wezly.back().id, 2);
}

TEST_F(CreationNodes, TheGridLeavesItsEditMode)
{
    odcinki[0] = profile(1, "p", {1});
    sg1.EditorMode = true;
    ASSERT_TRUE(wstaw(true));
    EXPECT_FALSE(sg1.EditorMode);
}

TEST_F(CreationNodes, MissingActiveProfileChangesNothing)
{
    aktywny_profil = 3;
    EXPECT_FALSE(wstaw(true));
    EXPECT_TRUE(odcinki[0].wezly.empty());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(CreationNodes, WorksWithoutAnyView)
{
    QObject::disconnect(&project_notifier(), nullptr, &log, nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(wstaw(i != 1));
    EXPECT_EQ(odcinki[0].wezly.size(), 3u);
}

// --- auto-fill ---

struct FillCase {
    const char *name;
    int rg_AutoDrop;
    bool like_previous_material;
    int rg_AutoDiameter;
    bool force;
    uint16_t node; // in a profile of two nodes; node 0 holds slope 4, "PE", fi 160/200, width 0.8/0.9
    double spad;
    QString mat;
    dwie_wart fi;
};

TEST_F(CreationNodes, AutoFillTakesOptionsOrThePreviousNode)
{
    const FillCase cases[] = {
        {"second node, like previous", 0, true, 0, false, 1, 4.0, "PE", {160, 200}},
        {"second node, option values", 1, false, 1, false, 1, 2.0, "PVC", {110, 110}},
        {"second node, forced", 0, true, 0, true, 1, 2.0, "PVC", {110, 110}},
        {"first node of two, like previous", 0, true, 0, false, 0, 0.0, "", {0, 0}},
        {"first node of two, forced", 0, true, 0, true, 0, 2.0, "PVC", {110, 110}},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.name);
        odcinki[0] = profile(1, "p", {1, 2});
        wezel &first = odcinki[0].wezly[0];
        if (c.node == 1) {
            first.spad = 4.0;
            first.mat = "PE";
            first.fi = {160, 200};
        }
        topcje.rg_AutoDrop = c.rg_AutoDrop;
        topcje.cb_AutoFillMaterialLikePrevious = c.like_previous_material;
        topcje.rg_AutoDiameter = c.rg_AutoDiameter;
        autouzupelnianie(0, c.node, GridSlot::all(), c.force);
        const wezel &w = odcinki[0].wezly[c.node];
        EXPECT_DOUBLE_EQ(w.spad, c.spad);
        EXPECT_EQ(w.mat, c.mat);
        EXPECT_EQ(w.fi, c.fi);
    }
}

TEST_F(CreationNodes, AutoFillLeavesValuesAlreadyThereAndOtherColumns)
{
    odcinki[0] = profile(1, "p", {1});
    wezel &w = odcinki[0].wezly[0];
    w.spad = -0.5;
    w.fi = {0.0, 90.0};
    autouzupelnianie(0, 0, pozycje_kolumn[LogicalColumn::mat], false);
    EXPECT_EQ(w.mat, "PVC");
    EXPECT_EQ(w.szer, dwie_wart{}); // not the edited column
    autouzupelnianie(0, 0, GridSlot::all(), false);
    EXPECT_DOUBLE_EQ(w.spad, -0.5);
    EXPECT_EQ(w.fi, (dwie_wart{0.0, 90.0}));

    odcinki[0].wezly[0] = wezel{};
    topcje.cb_Drop = false;
    topcje.cb_Material = false;
    topcje.cb_Diameter = false;
    topcje.cb_TrenchWidth = false;
    autouzupelnianie(0, 0, GridSlot::all(), true);
    EXPECT_EQ(odcinki[0].wezly[0].spad, 0.0);
    EXPECT_TRUE(odcinki[0].wezly[0].mat.isEmpty());
    EXPECT_EQ(odcinki[0].wezly[0].fi, dwie_wart{});
    EXPECT_EQ(odcinki[0].wezly[0].szer, dwie_wart{});
}

TEST_F(CreationNodes, TrenchWidthFromPreviousConstantOrDiameter)
{
    struct Case {
        int item;
        QString addition;
        dwie_wart fi;
        dwie_wart expected;
    };
    const Case cases[] = {
        {0, "0.5", {110, 110}, {0.8, 0.9}},  // the previous node's pair
        {1, "0.5", {110, 110}, {0.5, 0.5}},  // e_szer
        {2, "0.5", {110, 110}, {0.7, 0.7}},  // 0.61 up to a tenth
        {2, "0.5", {200, 315}, {0.9, 0.9}},  // the larger side
        {2, "0.5", {0, 0}, {0.5, 0.5}},
        // 0.2 + 0.4 gives 6.000000000000001 tenths in binary; rounding that up made 0.7.
        {2, "0.2", {400, 400}, {0.6, 0.6}},
        {2, "", {110, 110}, {0, 0}}, // an empty option text fills nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        SCOPED_TRACE(c.addition.toStdString());
        odcinki[0] = profile(1, "p", {1, 2});
        odcinki[0].wezly[0].szer = {0.8, 0.9};
        odcinki[0].wezly[1].fi = c.fi;
        topcje.rg_AutoTrenchWidth = c.item;
        topcje.e_AutoAdd2Diameter = c.addition;
        autouzupelnianie(0, 1, pozycje_kolumn[LogicalColumn::szer], false);
        EXPECT_NEAR(odcinki[0].wezly[1].szer.s1, c.expected.s1, 1e-12);
        EXPECT_NEAR(odcinki[0].wezly[1].szer.s2, c.expected.s2, 1e-12);
    }
    // Copying the previous pair is for nodes after the first, even when forced.
    odcinki[0] = profile(1, "p", {1});
    topcje.rg_AutoTrenchWidth = 0;
    autouzupelnianie(0, 0, GridSlot::all(), true);
    EXPECT_EQ(odcinki[0].wezly[0].szer, dwie_wart{});
}

TEST_F(CreationNodes, OptionTextsUseTheSystemSeparatorAndFallBackToDefaults)
{
    struct Case {
        QChar separator;
        QString slope;
        QString diameter;
        QString width;
        double expected_slope;
        double expected_diameter;
        double expected_width;
    };
    const Case cases[] = {
        {',', "2,50", "160", "0,8", 2.5, 160, 0.8},
        {'.', "2.50", "160", "0.8", 2.5, 160, 0.8},
        // Texts that are not numbers (a stray separator, letters) ended the fill with a
        // conversion error; they now count as the option's default.
        {',', "2.50", "abc", "x", 2.0, 110, 0.5},
        {'.', "1e999", "-", "0.8", 2.0, 110, 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slope.toStdString());
        platform::set_decimal_separator(c.separator);
        odcinki[0] = profile(1, "p", {1});
        topcje.Edit1 = c.slope;
        topcje.e_AutoDiameter = c.diameter;
        topcje.e_szer = c.width;
        autouzupelnianie(0, 0, GridSlot::all(), false);
        const wezel &w = odcinki[0].wezly[0];
        EXPECT_DOUBLE_EQ(w.spad, c.expected_slope);
        EXPECT_EQ(w.fi, (dwie_wart{c.expected_diameter, c.expected_diameter}));
        EXPECT_EQ(w.szer, (dwie_wart{c.expected_width, c.expected_width}));
    }
}

TEST_F(CreationNodes, DefaultMaterialIsTheFirstListEntry)
{
    const struct {
        QString list;
        QString expected;
    } cases[] = {
        {QString::fromUtf8("PVC¤PE¤"), "PVC"},
        {QString::fromUtf8("¤PE¤"), ""},
        {"", ""},
        // A list of one entry without a "¤" gave no material at all.
        {"PE-HD", "PE-HD"},
    };
    for (const auto &c : cases) {
        najczestsze_wartosci[0] = c.list;
        EXPECT_EQ(domyslny_material(), c.expected) << c.list.toStdString();
    }
}

TEST_F(CreationNodes, AutoFillOutsideTheProjectDoesNothing)
{
    odcinki[0] = profile(1, "p", {1});
    autouzupelnianie(0, 1, GridSlot::all(), true);
    autouzupelnianie(4, 0, GridSlot::all(), true);
    EXPECT_EQ(odcinki[0].wezly[0].spad, 0.0);
}

} // namespace
