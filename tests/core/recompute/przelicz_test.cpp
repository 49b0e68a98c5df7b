#include "core/recompute/przelicz_test_support.h"

#include "core/creation/node_creation.h"
#include "core/editing/node_changes.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/bends.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/records/stored_number.h"
#include "core/state/option_globals.h"

#include <QSet>
#include <QStringList>

#include "notification_log_support.h"
#include <cmath>
#include <random>

namespace {

class PrzeliczSlopeKept : public RecomputeTest {};

// 0.5 % over 40 m lowers the next inlet invert by 0.20 m (raises it with a positive slope
// meaning a rising pipe); the next segment then starts from that node's outlet.
TEST_F(PrzeliczSlopeKept, InvertsFollowTheSlopes)
{
    struct Case {
        int8_t sign;
        double node1, node2;
    };
    for (const Case c : {Case{1, 99.80, 99.60}, Case{-1, 100.20, 100.40}}) {
        SCOPED_TRACE(int(c.sign));
        reset_everything();
        znak_spadku = c.sign;
        set_nodes(0, {make_node(1, 102, 100, 40), make_node(2, 102, 0, 20), make_node(3, 102, 0, 0)});
        node(0).spad = 0.5;
        node(1).spad = 1.0;
        przelicz(0, false, GridSlot::all());
        EXPECT_NEAR(node(1).dno.s1, c.node1, 1e-9);
        EXPECT_NEAR(node(1).dno.s2, c.node1, 1e-9);
        EXPECT_NEAR(node(2).dno.s1, c.node2, 1e-9);
        EXPECT_NEAR(node(1).zag.s1, 102 - c.node1, 1e-9);
        EXPECT_DOUBLE_EQ(node(0).spad, 0.5); // the slope is kept, not recomputed
    }
}

// An inlet far below the datum (survey-scale lengths) holds a value that the computed one
// reaches only near the edge of what the rounding allows: the file rounds it and the
// outlet above it, and the opening would take the computed one. It stays only where the
// opening keeps it too, so the project reopened gives back the inverts it was saved with.
TEST_F(PrzeliczSlopeKept, AnInvertKeptNearTheRoundingIsKeptByTheOpeningToo)
{
    set_nodes(0, {make_node(1, 110, 0, 2880138.5345537094), make_node(2, 111.42, 0, 0)});
    node(0).dno = {-136517.34725749993, -136517.34725749993};
    node(0).spad = 0.9;
    node(1).dno = {-162438.5939164028, -162438.5939164028};
    przelicz(0, false, GridSlot::all());
    const auto stored = [](double v) { return as_stored(v); };
    // The project as the file keeps it, recomputed as the opening does.
    for (wezel &w : profile().wezly) {
        w.dno = as_stored(w.dno);
        w.zag = as_stored(w.zag);
        w.dlug = as_stored(w.dlug, real_digits);
    }
    const double saved = node(1).dno.s1;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(stored(node(1).dno.s1), saved);
}

// With the axis as reference, editing the diameter of an inner node from 200 to 300 mm
// lowers its outlet by half the difference, so that the axis runs on without a step. A
// drop at a node survives an unrelated edit and goes when its diameter is edited.
TEST_F(PrzeliczSlopeKept, OutletFollowsTheReferenceUnlessTheNodeKeepsADrop)
{
    struct Case {
        const char *what;
        double outlet_before;
        double snapshot_fi;
        double fi_now;
        LogicalColumn edited;
        double outlet_after;
    };
    const Case cases[] = {
        {"diameter edited 200 -> 300", 99.90, 200, 300, LogicalColumn::fi, 99.85},
        {"drop kept on a comment edit", 99.50, 200, 200, LogicalColumn::kom, 99.50},
        {"drop lost when the diameter is edited", 99.50, 200, 250, LogicalColumn::fi, 99.875},
        {"level node stays level", 99.90, 200, 200, LogicalColumn::kom, 99.90},
        // A drop is told to the micrometre.
        {"a drop under half a micrometre is none", 99.90 - 4e-7, 200, 200, LogicalColumn::kom, 99.90},
        {"a drop of a few micrometres is kept", 99.90 - 4e-6, 200, 200, LogicalColumn::kom, 99.90 - 4e-6},
        {"a drop of twenty micrometres is kept", 99.90 - 2e-5, 200, 200, LogicalColumn::kom, 99.90 - 2e-5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset_everything();
        Form1.rg_PipeOrdinateMode = 1;
        profile().rzedna = 1;
        set_nodes(0, {make_node(1, 102, 100, 10), make_node(2, 102, 99.90, 10, c.fi_now), make_node(3, 102, 99.80, 0)});
        node(0).spad = 1.0;
        node(1).dno.s2 = c.outlet_before;
        wezel snapshot = node(1);
        snapshot.fi = {c.snapshot_fi, c.snapshot_fi};
        zapamietaj_wezel(0, snapshot);
        przelicz(0, false, slot(c.edited));
        EXPECT_NEAR(node(1).dno.s1, 99.90, 1e-9);
        EXPECT_NEAR(node(1).dno.s2, c.outlet_after, 1e-9);
    }
}

// The last node's outlet is adjusted only when the snapshot of the node was level.
TEST_F(PrzeliczSlopeKept, LastNodeKeepsItsOutletWhenItHadADrop)
{
    set_nodes(0, {make_node(1, 102, 100, 10), make_node(2, 102, 99.0, 0)});
    node(0).spad = 1.0;
    node(1).dno.s2 = 98.0;
    przelicz(0, false, GridSlot::all());
    EXPECT_NEAR(node(1).dno.s1, 99.90, 1e-9);
    EXPECT_NEAR(node(1).dno.s2, 98.0, 1e-9);
}

// The grid's snapshot of the edited node used to be replaced by each node the loop went
// through, so an inner node's diameter edit was compared with the node as already edited
// and never moved the outlet. The snapshot counts for its own node of the profile it was
// taken in, and for the one recomputation that follows the edit: kept longer, a snapshot
// taken in another profile (of a node with the same id) or before an undo made a later
// look at the profile move a drop that every other recomputation kept.
TEST_F(PrzeliczSlopeKept, SnapshotCountsOnceForItsNodeOfItsProfile)
{
    const auto with_a_drop = [](uint16_t tab) {
        set_nodes(tab, {make_node(1, 102, 100, 10), make_node(2, 102, 99.9, 10, 300), make_node(3, 102, 99.8, 0)});
        profile(tab).rzedna = 1;
        node(0, tab).spad = 1.0;
        node(1, tab).dno.s2 = 99.5;
    };
    for (uint16_t taken_in : {0, 1}) {
        SCOPED_TRACE(taken_in);
        reset_everything();
        Form1.rg_PipeOrdinateMode = 1;
        with_a_drop(0);
        with_a_drop(1);
        wezel snapshot = node(1, taken_in);
        snapshot.fi = {200, 200}; // the edit made 200 into 300
        zapamietaj_wezel(taken_in, snapshot);
        przelicz(0, false, GridSlot::all());
        EXPECT_NEAR(node(1, 0).dno.s2, taken_in == 0 ? 99.85 : 99.5, 1e-9);
        EXPECT_EQ(poprzedni_wezel.fi.s1, 200);

        // The drop put back (as an undo does): the next recomputation keeps it.
        node(1, 0).dno.s2 = 99.5;
        przelicz(0, false, GridSlot::all());
        EXPECT_NEAR(node(1, 0).dno.s2, 99.5, 1e-9);
    }
}

class PrzeliczKeptValues : public RecomputeTest {};

TEST_F(PrzeliczKeptValues, InvertKeptGivesDepthsAndSlopes)
{
    profile().stala = 0;
    set_nodes(0, {make_node(1, 102, 100, 40), make_node(2, 101, 99.80, 0)});
    node(1).terp_ef = {103, 103};
    przelicz(0, false, slot(LogicalColumn::dno));
    EXPECT_NEAR(node(0).spad, 0.5, 1e-9);
    EXPECT_NEAR(node(1).zag.s1, 1.20, 1e-9);
    EXPECT_NEAR(node(0).zag_ter.s2, 2.0, 1e-9);
    EXPECT_NEAR(node(1).dno.s1, 99.80, 1e-12); // the invert is kept
}

TEST_F(PrzeliczKeptValues, DepthKeptGivesInverts)
{
    profile().stala = 1;
    Form1.rg_ManuallyValue = 1;
    set_nodes(0, {make_node(1, 102, 0, 50), make_node(2, 101, 0, 0)});
    node(0).zag = {2.0, 2.0};
    node(1).zag = {1.5, 1.5};
    przelicz(0, false, slot(LogicalColumn::zag));
    EXPECT_NEAR(node(0).dno.s2, 100.0, 1e-9);
    EXPECT_NEAR(node(1).dno.s1, 99.5, 1e-9);
    EXPECT_NEAR(node(0).spad, 1.0, 1e-9);
}

// A node without terrain of its own nor any in effect (here between two nodes at the same
// chainage, where nothing is interpolated) has nothing to place its invert under: the
// invert it holds stays, and so does its depth, whatever columns the recomputation
// follows. Opening used to work the invert out from a terrain of 0 (106.15 m became
// -1.98 m, the depth below it), which the program running had never done: a save and an
// opening moved it by 108 m. A side that has terrain still takes its invert from it.
TEST_F(PrzeliczKeptValues, DepthKeptLeavesTheInvertOfANodeWithoutTerrain)
{
    profile().stala = 1;
    Form1.rg_ManuallyValue = 1;
    set_nodes(0, {make_node(1, 110, 108, 50), make_node(2, 108.13, 106.15, 0), make_node(3, 0, 106.15, 0),
                  make_node(4, 108.13, 106.15, 0)});
    for (int i = 0; i < 4; ++i)
        node(i).zag = {1.98, 1.98};
    node(0).zag = {2, 2};
    node(2).ter = {0, 0};
    node(2).ter_ef = {0, 0};
    for (const GridSlot columns : {GridSlot::all(), slot(LogicalColumn::zag), slot(LogicalColumn::ter)}) {
        przelicz(0, false, columns);
        EXPECT_EQ(node(2).dno, (dwie_wart{106.15, 106.15}));
        EXPECT_EQ(node(2).zag, (dwie_wart{1.98, 1.98}));
        EXPECT_NEAR(node(3).dno.s1, 106.15, 1e-9);
    }
    // Terrain on one side only: that side's invert follows it.
    node(2).ter = {0, 108.5};
    przelicz(0, false, slot(LogicalColumn::ter));
    EXPECT_EQ(node(2).dno.s1, 106.15);
    EXPECT_NEAR(node(2).dno.s2, 106.52, 1e-9);
}

// The same node under a kept invert or slope keeps its depth: there is no terrain to
// measure it from, and a depth of minus the invert (what the recomputation wrote) changed
// at an opening wherever the program had the node's terrain in effect from before.
TEST_F(PrzeliczKeptValues, KeptInvertOrSlopeLeavesTheDepthOfANodeWithoutTerrain)
{
    for (const uint8_t kept : {uint8_t(0), uint8_t(2)}) {
        SCOPED_TRACE(int(kept));
        reset_everything();
        profile().stala = kept;
        Form1.rg_ManuallyValue = kept;
        set_nodes(0, {make_node(1, 110, 108, 50), make_node(2, 108.13, 106.15, 0), make_node(3, 0, 106.15, 0),
                      make_node(4, 108.13, 106.15, 0)});
        node(0).spad = 3.7; // from 108 to 106.15 over 50 m
        node(2).ter_ef = {0, 0};
        node(2).zag = {1.98, 1.98};
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(node(2).zag, (dwie_wart{1.98, 1.98}));
        EXPECT_NEAR(node(2).dno.s1, 106.15, 1e-9);
        EXPECT_NEAR(node(3).zag.s1, 1.98, 1e-9) << "a node with terrain takes its depth below it";
    }
}

// A pipe parallel to the terrain: each node's inlet depth becomes the previous outlet's.
TEST_F(PrzeliczKeptValues, ParallelPipeTakesThePreviousOutletDepth)
{
    profile().stala = 1;
    profile().rownol = 1;
    set_nodes(0, {make_node(1, 102, 0, 50), make_node(2, 101, 0, 0)});
    node(0).zag = {2.0, 2.0};
    node(1).zag = {1.5, 1.5};
    przelicz(0, false, slot(LogicalColumn::zag));
    EXPECT_NEAR(node(1).zag.s1, 2.0, 1e-9);
    EXPECT_NEAR(node(1).zag.s2, 2.0, 1e-9);
    EXPECT_NEAR(node(1).dno.s1, 99.0, 1e-9);
}

TEST_F(PrzeliczKeptValues, TerrainFromDepthMovesTheEnteredTerrain)
{
    profile().stala = 1;
    Form1.cb_CalculateTerrainFromDepth = true;
    set_nodes(0, {make_node(1, 102, 100, 50), make_node(2, 101, 99, 0)});
    node(0).zag = {2.5, 2.5};
    przelicz(0, false, slot(LogicalColumn::zag));
    EXPECT_NEAR(node(0).ter.s1, 102.5, 1e-9);
    EXPECT_NEAR(node(0).dno.s1, 100.0, 1e-12);
}

TEST_F(PrzeliczKeptValues, AllKeptChangesNoInvertOrDepth)
{
    profile().stala = 3;
    set_nodes(0, {make_node(1, 102, 100, 50), make_node(2, 101, 99, 0)});
    node(0).zag = {7, 7};
    node(0).spad = 9;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(node(0).zag, (dwie_wart{7, 7}));
    EXPECT_EQ(node(0).spad, 9);
    EXPECT_NEAR(node(0).zag_ter.s1, 2.0, 1e-12); // always recomputed
}

// A ditch measures depths from its bottom, the object variable 0 as the designer entered
// it. Reading the variable from level 0 gave only the default (the lower invert less 0.5 m)
// and ignored the entered bottom.
TEST_F(PrzeliczKeptValues, DitchDepthFromTheEnteredBottom)
{
    profile().stala = 0;
    set_nodes(0, {make_node(1, 102, 100, 50), make_node(2, 101, 99, 0)});
    node(0).obiekt = QString::fromUtf8("rów");
    node(0).var = "97.5";
    node(0).zag_terp = {-1, -1};
    node(1).obiekt = QString::fromUtf8("rów");
    przelicz(0, false, slot(LogicalColumn::dno));
    EXPECT_NEAR(node(0).zag.s1, -2.5, 1e-9);
    EXPECT_EQ(node(0).zag_terp, (dwie_wart{-1, -1})); // not measured from a ditch bottom
    EXPECT_NEAR(node(1).zag.s1, -0.5, 1e-9);         // the default bottom
    EXPECT_NEAR(node(0).zag_ter.s1, 2.0, 1e-9);

    topcje.cb_WhereTrenchCalculateDepthToGroundLevel = true;
    przelicz(0, false, slot(LogicalColumn::dno));
    EXPECT_NEAR(node(0).zag.s1, 2.0, 1e-9);
}

// With the depth kept, an entered ditch bottom places the invert; the default bottom lies
// 0.5 m below the invert itself, and placing the invert from it sank the pipe by the depth
// and 0.5 m at every recomputation, so that each look at the profile moved it again.
TEST_F(PrzeliczKeptValues, DitchWithTheDepthKept)
{
    profile().stala = 1;
    set_nodes(0, {make_node(1, 102, 100, 50), make_node(2, 101, 99, 0)});
    node(0).obiekt = QString::fromUtf8("rów");
    node(0).var = "97.5";
    node(0).zag = {0.5, 0.5};
    node(1).obiekt = QString::fromUtf8("rów");
    node(1).zag = {0.05, 0.05};
    for (int pass = 0; pass < 3; ++pass) {
        przelicz(0, false, GridSlot::all());
        EXPECT_NEAR(node(0).dno.s1, 97.0, 1e-9) << pass; // entered bottom less the depth
        EXPECT_NEAR(node(1).dno.s1, 99.0, 1e-9) << pass; // the invert stays
        EXPECT_NEAR(node(1).zag.s1, -0.5, 1e-9) << pass; // measured from the default bottom
    }
}

// In a pipe parallel to the terrain a ditch node with the default bottom measures its depth
// from that bottom, not from the previous outlet's depth; saved and opened, it keeps the
// depth it held, which the file's rounding of the invert moves by far less than the rule of
// that rounding allows. The opening compared the depth worked out with the previous
// outlet's copied over it, so that it took the one from the invert the file rounded: a
// saved -0.4992502082 came back as -0.4992502, and the nodes after it with it.
TEST_F(PrzeliczKeptValues, ParallelDitchKeepsItsDepthThroughTheFile)
{
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        SCOPED_TRACE(testing::Message() << "separator " << char(separator.unicode()));
        reset_everything();
        const platform::ScopedDecimalSeparator scoped(separator);
        profile().stala = 1;
        profile().rownol = 1;
        Form1.rg_ManuallyValue = 1;
        set_nodes(0, {make_node(1, 108.13, 105.93, 50), make_node(2, 109.57, 104.79925020823, 55),
                      make_node(3, 109.79, 0, 0)});
        node(0).zag = {2.2, 2.2};
        node(1).obiekt = QString::fromUtf8("rów");
        przelicz(0, false, GridSlot::all());
        EXPECT_NEAR(node(1).zag.s1, -0.49925020823, 1e-12); // below the bottom 104.30
        EXPECT_EQ(node(2).zag, node(1).zag);
        expect_the_opening_keeps_what_was_saved();
    }
}

// A ditch without an entered bottom measures its depth from the invert less 0.5 m, rounded
// to centimetres. The slope put the invert at 108.17500000000001, whose bottom rounded to
// 107.68 (depth -0.495); the file's 108.175 reads back as 108.17499999999999716, whose
// bottom rounds to 107.67 (depth -0.505), and the opening told of a recomputed profile.
TEST_F(PrzeliczKeptValues, DitchAtAHalfWayInvertKeepsItsDepthThroughTheFile)
{
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        SCOPED_TRACE(testing::Message() << "separator " << char(separator.unicode()));
        reset_everything();
        const platform::ScopedDecimalSeparator scoped(separator);
        profile().stala = 2;
        set_nodes(0, {make_node(1, 110.5, 108.775, 50), make_node(2, 0, 0, 40), make_node(3, 110.2, 0, 30),
                      make_node(4, 110.1, 0, 0)});
        node(0).spad = 1.2;
        node(1).spad = 1.0;
        node(2).spad = 1.0;
        node(1).ter = node(1).ter_ef = {0, 0};
        node(1).obiekt = QString::fromUtf8("rów");
        przelicz(0, false, GridSlot::all());
        ASSERT_EQ(node(1).dno.s1, 108.775 - 50 * 1.2 / 100); // 108.17500000000001
        ASSERT_NE(node(1).dno.s1, as_kept(node(1).dno.s1, 10));
        EXPECT_NEAR(node(1).zag.s1, -0.505, 1e-9); // below the bottom 107.67, as the file reads
        expect_the_opening_keeps_what_was_saved();
    }
}

// Survey coordinates typed into a profile of local ones put its nodes millions of metres
// apart, and a node without terrain there takes the line through the two terrains entered
// nearest to it, extended over thousands of times the distance between them: the file's
// ten digits of those terrains came there a thousandth of a metre or more off, so that a
// depth below such a node, saved from the terrains typed, came out otherwise once the file
// was opened (1195207.611 became 1195207.613). Reduced from three random uses: the line
// extended on past the last terrain and back before the first, with the invert and with
// the slope kept; each terrain typed with more digits than the file keeps.
TEST_F(PrzeliczKeptValues, ATerrainExtendedFarBeyondItsValuesGivesTheDepthsTheFileGivesBack)
{
    const double no = opcja_zero;
    struct Case {
        const char *name;
        int8_t kept; // stala
        std::vector<wezel> nodes;
    };
    const auto sloped = [](wezel w, double spad) {
        w.spad = spad;
        return w;
    };
    const Case cases[] = {
        {"on past the last terrain, the invert kept",
         0,
         {make_node(1, 111.2, 109.225, 55), make_node(2, 122.61161854321, 111.3419962, 5760395.59134807),
          make_node(3, no, 104.76, 0)}},
        {"on past the last terrain, the slope kept",
         2,
         {sloped(make_node(1, 109.91, 108.3, 45), 0.5), sloped(make_node(2, 116.75655172431, 0, 6540400.91), 0.5),
          sloped(make_node(3, no, 0, 6540400.91), 0.5), make_node(4, no, 0, 0)}},
        {"back before the first terrain, the slope kept",
         2,
         {sloped(make_node(1, no, 0, 2880166), 2), sloped(make_node(2, no, 0, 2880161.03040494), 2),
          sloped(make_node(3, 126.23843721917, 0, 428.5), 0.9), make_node(4, 111.93, 0, 0)}},
    };
    for (const QChar separator : {QChar(u'.'), QChar(u',')})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", separator " << char(separator.unicode()));
            reset_everything();
            const platform::ScopedDecimalSeparator scoped(separator);
            profile().stala = c.kept;
            odcinki[0].wezly = c.nodes;
            double odl = 0.0;
            for (wezel &w : profile().wezly) {
                w.odl = odl;
                odl += w.dlug;
            }
            przelicz(0, false, GridSlot::all());
            expect_the_opening_keeps_what_was_saved(true);
            EXPECT_GT(std::abs(profile().wezly.back().zag.s1) + std::abs(profile().wezly.front().zag.s1), 1e5);
        }
}

// A node without terrain at the very chainage of the last terrain entered (a segment of
// no length, millions of metres down a profile) lies on that terrain: the line extended
// from it reaches it over no distance. The extension measured from the chainage the file
// keeps to the one in memory, a few hundredths of a micrometre apart there, and under the
// depth kept the node's invert came out 1.500000009 in the session and 1.5 once the file
// was opened. Reduced from a random use; the same before the first terrain and between
// two terrains at one chainage with a node beside them.
TEST_F(PrzeliczKeptValues, ANodeAtATerrainsChainageFarDownTheProfileTakesTheTerrainTheFileGivesBack)
{
    const double no = opcja_zero;
    const double far = 26162626.2365321234; // more digits than the file keeps
    struct Case {
        const char *name;
        std::vector<wezel> nodes;
        int at;          // the node without terrain
        double terrain;  // the terrain it lies on
    };
    const Case cases[] = {
        {"after the last terrain",
         {make_node(1, 100, 98, far), make_node(2, 110.11, 108.41, 135), make_node(3, 1.5, -0.2, 0),
          make_node(4, no, 0, 0)},
         3,
         1.5},
        {"before the first terrain",
         {make_node(1, 100, 98, far), make_node(2, no, 0, 0), make_node(3, 1.5, -0.2, 135),
          make_node(4, 110.11, 108.41, 0)},
         1,
         1.5},
    };
    for (const QChar separator : {QChar(u'.'), QChar(u',')})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", separator " << char(separator.unicode()));
            reset_everything();
            const platform::ScopedDecimalSeparator scoped(separator);
            profile().stala = 1;
            odcinki[0].wezly = c.nodes;
            if (c.at == 1)
                odcinki[0].wezly[0].ter = odcinki[0].wezly[0].ter_ef = {no, no};
            double odl = 0.0;
            for (wezel &w : profile().wezly) {
                w.odl = odl;
                w.zag = {w.ter.s1 == no ? 0.0 : w.ter.s1 - w.dno.s1, w.ter.s1 == no ? 0.0 : w.ter.s1 - w.dno.s1};
                odl += w.dlug;
            }
            ASSERT_NE(profile().wezly[c.at].odl, as_kept(profile().wezly[c.at].odl, 15));
            przelicz(0, false, GridSlot::all());
            EXPECT_EQ(node(c.at).ter_ef.s1, c.terrain);
            EXPECT_EQ(node(c.at).dno.s1, c.terrain);
            expect_the_opening_keeps_what_was_saved();
        }
}

// With the slope kept, the invert of a ditch node follows the slope: its depth is measured
// from the default bottom under the invert so placed, not under the one before (a second
// recomputation moved the depth by how far the invert had moved).
TEST_F(PrzeliczKeptValues, DitchWithTheSlopeKept)
{
    profile().stala = 2;
    set_nodes(0, {make_node(1, 102, 100, 50), make_node(2, 101, 99, 0)});
    node(0).spad = 1.0; // the second invert goes to 99.5
    node(1).obiekt = QString::fromUtf8("rów");
    przelicz(0, false, GridSlot::all());
    const dwie_wart first = node(1).zag;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(node(1).zag, first);
    EXPECT_NEAR(node(1).zag.s1, -0.5, 1e-9);
}

class PrzeliczDistances : public RecomputeTest {};

TEST_F(PrzeliczDistances, LengthsGiveChainagesAndChainagesGiveLengths)
{
    set_nodes(0, {make_node(1, 0, 0, 10), make_node(2, 0, 0, 10), make_node(3, 0, 0, 10), make_node(4, 0, 0, 0)});
    node(2).dlug = 25;
    przelicz(0, false, slot(LogicalColumn::dlug));
    EXPECT_DOUBLE_EQ(node(3).odl, 45);

    Form1.rg_ManuallyValueDistance = 1;
    node(3).odl = 50;
    przelicz(0, false, slot(LogicalColumn::odl));
    EXPECT_DOUBLE_EQ(node(1).dlug, 10);
    EXPECT_DOUBLE_EQ(node(2).dlug, 30);
    EXPECT_DOUBLE_EQ(node(0).odl, 0);
}

// Crossings kept the chainage of their node from when they were made (0 in the sample
// project): the first node counted the crossings of K2, K5 and K6 as its own. A
// recompute gives every annotation its node's chainage again.
TEST_F(PrzeliczDistances, AnnotationsTakeTheChainageOfTheirNode)
{
    set_nodes(0, {make_node(1, 0, 0, 50), make_node(2, 0, 0, 50), make_node(3, 0, 0, 0)});
    kolizja k;
    k.wezel_id = 2;
    k.odleglosc = 12;
    profile().kolizje = {k};
    oslonowa t;
    t.wezel_id = 3;
    t.odleglosc = -4;
    t.dlugosc = 2;
    profile().oslonowe = {t};
    przelicz(0, false, slot(LogicalColumn::dlug));
    EXPECT_DOUBLE_EQ(profile().kolizje[0].pikieta_wezla, 50);
    EXPECT_DOUBLE_EQ(profile().oslonowe[0].pikieta_wezla, 100);
    EXPECT_EQ(zlicz_kolizje_w_wezle(0), 0);
    EXPECT_EQ(zlicz_kolizje_w_wezle(1), 1);
    EXPECT_EQ(zlicz_oslonowe_w_wezle(1), 1);
}

TEST_F(PrzeliczDistances, DirectionsAndAnglesFromCoordinates)
{
    struct Case {
        double x, y, kierunek, kat;
    };
    for (const Case c : {Case{0, 5, 90, -90}, Case{0, -5, -90, 90}, Case{-3, -3, 45, 135}, Case{3, 4, 53.13010235, -53.13010235}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        reset_everything();
        set_nodes(0, {make_node(1, 0, 0, 0), make_node(2, 0, 0, 0)});
        node(0).wsplx = 100;
        node(0).wsply = 200;
        node(1).wsplx = 100 + c.x;
        node(1).wsply = 200 + c.y;
        przelicz(0, false, slot(LogicalColumn::wsplx));
        EXPECT_NEAR(node(0).kierunek, c.kierunek, 1e-8);
        EXPECT_NEAR(node(0).kat, c.kat, 1e-8);
        EXPECT_NEAR(node(0).dlug, std::hypot(c.x, c.y), 1e-12);
    }
}

TEST_F(PrzeliczDistances, EqualOrMissingCoordinatesKeepTheSegment)
{
    set_nodes(0, {make_node(1, 0, 0, 12), make_node(2, 0, 0, 7), make_node(3, 0, 0, 0)});
    node(0).wsplx = node(1).wsplx = 5;
    node(0).kierunek = 33;
    node(2).wsplx = std::nan("");
    przelicz(0, false, slot(LogicalColumn::wsplx));
    EXPECT_EQ(node(0).dlug, 12);
    EXPECT_EQ(node(0).kierunek, 33);
    EXPECT_EQ(node(1).dlug, 7); // no NaN written into the project
    EXPECT_EQ(node(1).kat, 0);
}

// A node whose coordinates were never entered (0, 0) has no plan point: the segments and
// angles it takes part in keep what was typed, and only the segment between two plan
// points is measured.
TEST_F(PrzeliczDistances, ANodeWithoutCoordinatesKeepsItsSegmentsAndAngles)
{
    set_nodes(0, {make_node(1, 0, 0, 12), make_node(2, 0, 0, 9), make_node(3, 0, 0, 8), make_node(4, 0, 0, 0)});
    node(0).kat = 7;
    node(0).kierunek = 33;
    node(1).kat = 11;
    node(2).kat = 5;
    node(1).wsplx = 100;
    node(1).wsply = 200;
    node(2).wsplx = 130;
    node(2).wsply = 240;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(node(0).dlug, 12);
    EXPECT_EQ(node(0).kierunek, 33);
    EXPECT_EQ(node(0).kat, 7);
    EXPECT_DOUBLE_EQ(node(1).dlug, 50);
    EXPECT_EQ(node(1).kat, 11);
    EXPECT_EQ(node(2).dlug, 8);
    EXPECT_EQ(node(2).kat, 5);
    EXPECT_DOUBLE_EQ(node(3).odl, 12 + 50 + 8);
}

// Far-off plan points (an imported 1e300) used to square past the largest double and give
// an infinite length, and with it infinite chainages. The length worked out is then held
// to what the project file holds (1e100), as every value the recomputation works out.
TEST_F(PrzeliczDistances, FarOffCoordinatesGiveAFiniteLengthOrKeepTheSegment)
{
    set_nodes(0, {make_node(1, 0, 0, 12), make_node(2, 0, 0, 7), make_node(3, 0, 0, 0)});
    node(0).wsplx = 1;
    node(0).wsply = 1e300;
    node(1).wsplx = -1.7e308;
    node(1).wsply = 0;
    node(2).wsplx = 1.7e308; // too far from node 1 for a finite difference
    node(2).wsply = 0;
    przelicz(0, false, slot(LogicalColumn::wsplx));
    EXPECT_EQ(node(0).dlug, max_computed_magnitude);
    EXPECT_TRUE(std::isfinite(node(0).dlug));
    EXPECT_EQ(node(1).dlug, 7);
    EXPECT_TRUE(std::isfinite(node(2).odl));
}

// The active profile, recomputed again and again, skips the lengths and angles its last
// recomputation left as they are: after random edits (a node moved, a length, an angle or a
// direction typed, a coordinate made infinite, a node inserted or deleted) it ends as a
// copy recomputed as another profile does, which works every node out.
TEST_F(PrzeliczDistances, TheActiveProfileWorkedOutAgainEndsAsAnyOther)
{
    topcje.CalcLengthAngleFromCoords = true;
    std::mt19937 rng(11);
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    std::vector<wezel> nodes;
    for (uint16_t i = 0; i < 40; ++i) {
        nodes.push_back(make_node(uint16_t(i + 1), 100, 98, 10));
        nodes.back().wsplx = 1000.0 + 10.0 * i + pick(7) * 0.123456789;
        nodes.back().wsply = 2000.0 + pick(50) * 0.37;
    }
    set_nodes(0, {});
    set_nodes(1, {});
    profile(0).wezly = nodes;
    profile(1).wezly = nodes;
    // Names of their own: a first node named as an inner node of the other profile would
    // take its angle from there.
    for (int p : {0, 1})
        for (std::size_t i = 0; i < nodes.size(); ++i)
            profile(p).wezly[i].wez = QStringLiteral("%1%2").arg(QChar(u'A' + p)).arg(i);
    aktywny_profil = 0;
    przelicz(0, false, GridSlot::all());
    przelicz(1, false, GridSlot::all());
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int n = pick(int(profile(0).wezly.size()));
        const double value = pick(1000) * 0.0137;
        const int edit = pick(7);
        for (int p : {0, 1}) {
            std::vector<wezel> &w = profile(p).wezly;
            switch (edit) {
            case 0: w[std::size_t(n)].wsplx += value; break;
            case 1: w[std::size_t(n)].dlug = value; break;
            case 2: w[std::size_t(n)].kat = value; break;
            case 3: w[std::size_t(n)].dx = value; w[std::size_t(n)].kierunek = value; break;
            case 4: w[std::size_t(n)].wsply = round % 3 == 0 ? HUGE_VAL : w[std::size_t(n)].wsply + value; break;
            case 5: w.insert(w.begin() + n, w[std::size_t(n)]); w[std::size_t(n)].wsplx -= value; break;
            default: if (w.size() > 3) w.erase(w.begin() + n); break;
            }
        }
        przelicz(0, false, pick(2) == 0 ? GridSlot::all() : slot(LogicalColumn::ter));
        przelicz(1, false, GridSlot::all());
        ASSERT_EQ(profile(0).wezly.size(), profile(1).wezly.size());
        for (std::size_t i = 0; i < profile(0).wezly.size(); ++i) {
            wezel other = profile(1).wezly[i];
            other.wez = profile(0).wezly[i].wez;
            ASSERT_TRUE(same_node_values(profile(0).wezly[i], other)) << "node " << i;
        }
    }
}

// A branch whose first node bears the name of an inner node of another profile of the same
// network takes its angle against that profile's next segment; a single recomputation
// (scan) and a recomputation of all profiles (name index) agree.
TEST_F(PrzeliczDistances, FirstNodeAngleAgainstTheJoinedProfile)
{
    const auto at = [](uint16_t id, double x, double y, const char *name) {
        wezel w = make_node(id, 0, 0, 0);
        w.wsplx = x;
        w.wsply = y;
        w.wez = name;
        return w;
    };
    for (bool whole_pass : {false, true}) {
        SCOPED_TRACE(whole_pass);
        reset_everything();
        set_nodes(0, {at(1, 0, 0, "A1"), at(2, 10, 0, "S2"), at(3, 20, 0, "A3")});
        set_nodes(1, {at(1, 10, 0, "S2"), at(2, 10, 10, "B2")});
        // An inner node of the same name in another network, later in array order.
        set_nodes(2, {at(1, 0, 0, "X"), at(2, 5, 5, "S2"), at(3, 0, 10, "Y")});
        profile(2).networktype = 'w';
        profile(1).wezly[0].kat = 77;
        if (whole_pass)
            recompute_profiles(false);
        else
            przelicz(1, false, GridSlot::all());
        EXPECT_NEAR(node(0, 1).kat, kat_skalarny({10, 10}, {10, 0}, {20, 0}, -1), 1e-12);
        EXPECT_NEAR(std::abs(node(0, 1).kat), 90, 1e-9);
    }
}

// A first node left unnamed takes its automatic name in the recomputation, after the step
// that works out the first node's angle: the angle came from the node's own segment, and
// the next recomputation (a look at the tab) turned it against the namesake the name joins.
// The recomputation that names a node works out what the name reaches at once.
TEST_F(PrzeliczDistances, AFirstNodeNamedByTheRecomputationTakesItsAngleAgainstItsNamesake)
{
    const auto at = [](uint16_t id, double x, double y, const char *name) {
        wezel w = make_node(id, 0, 0, 0);
        w.wsplx = x;
        w.wsply = y;
        w.wez = name;
        return w;
    };
    for (bool whole_pass : {false, true}) {
        SCOPED_TRACE(whole_pass);
        reset_everything();
        topcje.cb_Node = true;
        topcje.rg_NodePrefix = 1;
        topcje.e_wez = "W";
        topcje.cb_NodeIncrementation = true;
        set_nodes(0, {at(1, 0, 0, "A1"), at(2, 10, 0, "W1"), at(3, 20, 10, "A3")});
        set_nodes(1, {at(1, 10, 0, ""), at(2, 10, 10, "B2")});
        if (whole_pass)
            recompute_profiles(false);
        else
            przelicz(1, false, GridSlot::all());
        ASSERT_EQ(node(0, 1).wez, QStringLiteral("W1"));
        const double joined = kat_skalarny({10, 10}, {10, 0}, {20, 10}, -1);
        EXPECT_NEAR(node(0, 1).kat, joined, 1e-12);
        przelicz(1, false, GridSlot::all());
        EXPECT_NEAR(node(0, 1).kat, joined, 1e-12);
    }
}

class PrzeliczTrench : public RecomputeTest {};

TEST_F(PrzeliczTrench, WidthFromTheDiameterRoundedUpToCentimetres)
{
    struct Case {
        const char *allowance;
        dwie_wart fi;
        dwie_wart szer_before;
        dwie_wart szer_after;
    };
    const Case cases[] = {
        {"0.5", {315, 0}, {0, 0}, {0.82, 0.82}},
        // (0.2 + 0.1) × 100 is 30.000000000000004 in binary: rounding it up gave 0.31.
        {"0.2", {100, 100}, {0, 0}, {0.30, 0.30}},
        {"0,5", {160, 200}, {1.0, 0.5}, {0.70, 0.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allowance);
        reset_everything();
        topcje.rg_AutoTrenchWidth = 2;
        topcje.e_AutoAdd2Diameter = c.allowance;
        set_nodes(0, {make_node(1, 102, 100, 10), make_node(2, 102, 99, 0)});
        node(0).fi = c.fi;
        node(0).szer = c.szer_before;
        przelicz(0, false, slot(LogicalColumn::fi));
        EXPECT_NEAR(node(0).szer.s1, c.szer_after.s1, 1e-12);
        EXPECT_NEAR(node(0).szer.s2, c.szer_after.s2, 1e-12);
    }
}

TEST_F(PrzeliczTrench, SlopedWallsWidenTheTop)
{
    topcje.cb_AutoTrenchSlope = true;
    topcje.e_AutoTrenchSlope = "1.5";
    profile().stala = 3;
    set_nodes(0, {make_node(1, 102, 100, 10), make_node(2, 102, 99, 0)});
    node(0).zag = {1, 2};
    node(0).szer = {0.8, 0.8};
    node(1).zag = {-1, -1};
    node(1).szer = {0.8, 0.8};
    przelicz(0, false, slot(LogicalColumn::szer));
    EXPECT_NEAR(node(0).szer.s1, 6.8, 1e-12);
    EXPECT_NEAR(node(1).szer.s1, 0.8, 1e-12); // a negative width counts as none
}

// With the width at the bottom from the diameter and sloped walls, a trench whose top came
// out as wide as its kept bottom (no depth to widen it) took the bottom from the diameter
// only at the next recomputation: a look at the profile after the edit changed the width
// (0.8 m after the edit, 0.6 m at the next look). The edit now leaves what a look leaves.
TEST_F(PrzeliczTrench, SlopedTrenchWithoutDepthIsLeftAsALaterRecomputationLeavesIt)
{
    topcje.rg_AutoTrenchWidth = 2;
    topcje.e_AutoAdd2Diameter = "0.4";
    topcje.cb_AutoTrenchSlope = true;
    topcje.e_AutoTrenchSlope = "0.5";
    profile().stala = 0;
    set_nodes(0, {make_node(1, 100, 101, 10), make_node(2, 102, 99, 0)});
    node(0).szer = {1.2, 0.8};
    przelicz(0, false, slot(LogicalColumn::szer));
    const dwie_wart after_edit = node(0).szer;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(node(0).szer, after_edit);
    EXPECT_NEAR(node(0).szer.s1, 0.6, 1e-12);
    EXPECT_NEAR(node(0).szer.s2, 0.6, 1e-12);
}

// An option text that is no number is reported once, and the width is left alone.
TEST_F(PrzeliczTrench, OptionThatIsNoNumberIsReportedOnce)
{
    topcje.rg_AutoTrenchWidth = 2;
    topcje.e_AutoAdd2Diameter = "abc";
    set_nodes(0, {make_node(1, 102, 100, 10), make_node(2, 102, 99, 0), make_node(3, 102, 98, 0)});
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_EQ(node(0).szer, (dwie_wart{0, 0}));
}

class PrzeliczNamesAndMaterials : public RecomputeTest {};

TEST_F(PrzeliczNamesAndMaterials, AutomaticNodeNames)
{
    struct Case {
        int prefix_mode;
        bool incrementation;
        const char *obiekt;
        const char *name;
    };
    const Case cases[] = {
        {0, true, "osadnik", "o1"},
        {0, false, "osadnik", "o"},
        {0, true, "armatura", ""},
        {0, true, "inne", ""},
        {1, true, "armatura", "kan1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.obiekt);
        reset_everything();
        topcje.cb_Node = true;
        topcje.rg_NodePrefix = c.prefix_mode;
        topcje.cb_NodeIncrementation = c.incrementation;
        topcje.e_wez = "kanal";
        set_nodes(0, {make_node(1, 0, 0, 0)});
        node(0).obiekt = c.obiekt;
        przelicz(0, false, slot(LogicalColumn::obiekt));
        EXPECT_EQ(node(0).wez, QString(c.name));
    }
}

// A fixed prefix is numbered as the name it gives: a name drops "*" and "¤", so the prefix
// "K*" names as "K" does. Numbered as typed, it found no "K*" after K1 ... K10 and gave
// "K*1" twice, written "K1": the first node's name, three manholes made one for the network.
// A prefix of marks only is no prefix.
TEST_F(PrzeliczNamesAndMaterials, APrefixWithAMarkNumbersAsTheNameItGives)
{
    struct Case {
        const char *prefix;
        const char *first, *second;
    };
    const Case cases[] = {
        {"K", "K11", "K12"},    {"K*", "K11", "K12"}, {"*K", "K11", "K12"},
        {"K¤", "K11", "K12"},   {"X*", "X1", "X2"},   {"X¤", "X1", "X2"},
        {"X*¤", "X1", "X2"},    {"*", "", ""},        {"¤", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        reset_everything();
        topcje.cb_Node = true;
        topcje.rg_NodePrefix = 1;
        topcje.cb_NodeIncrementation = true;
        topcje.e_wez = QString::fromUtf8(c.prefix);
        std::vector<wezel> nodes;
        for (uint16_t id = 1; id <= 12; ++id) {
            nodes.push_back(make_node(id, 0, 0, id < 12 ? 10 : 0));
            if (id <= 10)
                nodes.back().wez = QStringLiteral("K%1").arg(id);
        }
        odcinki.assign(1, odcinek{});
        profile().wezly = nodes;
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(node(10).wez.text(), QString::fromUtf8(c.first));
        EXPECT_EQ(node(11).wez.text(), QString::fromUtf8(c.second));
    }
}

// Unnamed nodes of a profile that is not shown used to be numbered from the names of the
// shown profile, which do not change while that profile is named: "o1, o1, o1".
TEST_F(PrzeliczNamesAndMaterials, NodesOfAProfileNotShownGetDistinctNames)
{
    topcje.cb_Node = true;
    topcje.cb_NodeIncrementation = true;
    set_nodes(0, {make_node(1, 0, 0, 10), make_node(2, 0, 0, 0)});
    set_nodes(1, {make_node(1, 0, 0, 10), make_node(2, 0, 0, 10), make_node(3, 0, 0, 10), make_node(4, 0, 0, 0)});
    for (int i = 0; i < 3; ++i)
        node(i, 1).obiekt = "osadnik";
    node(3, 1).obiekt = "osadnik";
    node(3, 1).wez = "o7";
    aktywny_profil = 0;
    przelicz(1, false, GridSlot::all());
    EXPECT_EQ(node(0, 1).wez, "o8");
    EXPECT_EQ(node(1, 1).wez, "o9");
    EXPECT_EQ(node(2, 1).wez, "o10");
}

// A recomputation of all profiles names the unnamed fittings of every profile: within a
// profile the names are distinct, and numbered over the whole project they are distinct
// across profiles too (equal names would join the profiles for the flow summation).
TEST_F(PrzeliczNamesAndMaterials, RecomputingAllProfilesGivesDistinctNames)
{
    topcje.cb_Node = true;
    topcje.cb_NodeIncrementation = true;
    for (bool whole_project : {false, true}) {
        SCOPED_TRACE(whole_project);
        topcje.cb_WholeProjectNodeIncrementation = whole_project;
        odcinki.clear();
        for (int p = 0; p < 3; ++p) {
            set_nodes(p, {make_node(1, 0, 0, 10), make_node(2, 0, 0, 10), make_node(3, 0, 0, 10),
                          make_node(4, 0, 0, 0)});
            for (wezel &w : profile(p).wezly)
                w.obiekt = "zasuwa";
            profile(p).networktype = 'k';
        }
        aktywny_profil = 2;
        recompute_profiles(false);
        QSet<QString> project;
        for (int p = 0; p < 3; ++p) {
            QSet<QString> own;
            for (const wezel &w : profile(p).wezly) {
                EXPECT_TRUE(w.wez.startsWith('z')) << w.wez.toStdString();
                own.insert(w.wez);
                project.insert(w.wez);
            }
            EXPECT_EQ(own.size(), 4);
        }
        EXPECT_EQ(project.size(), whole_project ? 12 : 4);
    }
}

// The material comes from the pipe system the node is linked to by its profile's system
// and its size; the recomputation links the node first, so that a link left behind by
// whatever wrote the node (a node pasted from another profile) does not decide it.
TEST_F(PrzeliczNamesAndMaterials, MaterialFromTheLinkedPipeSystem)
{
    mat_rura_typosz pvc;
    pvc.dane_glowne.indeks = 4;
    pvc.dane_dodatkowe.material = "PVC-U";
    pvc.srednice = QStringList{"200"};
    biezacy_projekt.typoszeregi.push_back(pvc);
    set_nodes(0, {make_node(1, 0, 0, 5), make_node(2, 0, 0, 0, 250.0)});
    odcinki[0].main_typosz_id = 4;
    node(1).typosz_idx2 = 0; // a stale link: the size is not in the system
    przelicz(0, false, slot(LogicalColumn::kom));
    EXPECT_EQ(node(0).mat, "PVC-U");
    EXPECT_EQ(node(1).mat, "");
    EXPECT_EQ(node(1).typosz_idx2, -1);
    EXPECT_EQ(tPipeSystem.lb_System.Items, QStringList{"4="});

    // The pass over the whole project (opening, every command) left a one-node profile as
    // it was, and showing its tab then gave its node the material of its pipe system.
    set_nodes(1, {make_node(1, 0, 0, 0)});
    odcinki[1].main_typosz_id = 4;
    recompute_profiles(false);
    EXPECT_EQ(node(0, 1).mat, "PVC-U");
}

class PrzeliczTriggers : public RecomputeTest {};

// Whatever column an edit names, the profile ends as a recomputation of every column
// leaves it: a later look at the profile (a tab, the preview, the statistics) changes
// nothing. The profile holds what edits leave behind: a length typed over the one its
// coordinates give, an angle typed at the first node, a slope and a chainage that do not
// follow from the inverts and lengths, lines in effect out of date.
TEST_F(PrzeliczTriggers, AnEditLeavesTheProfileAsARecomputationOfEveryColumn)
{
    const LogicalColumn columns[] = {LogicalColumn::kom,  LogicalColumn::spad,  LogicalColumn::dlug,
                                     LogicalColumn::kat,  LogicalColumn::dno,   LogicalColumn::ter,
                                     LogicalColumn::wsplx, LogicalColumn::fi,   LogicalColumn::odl,
                                     LogicalColumn::wez,  LogicalColumn::szer, LogicalColumn::obiekt};
    for (const LogicalColumn c : columns) {
        SCOPED_TRACE(int(c));
        reset_everything();
        topcje.cb_InterpolationLine1 = true;
        topcje.CalcLengthAngleFromCoords = true;
        profile().stala = 0;
        set_nodes(0, {make_node(1, 102, 100, 40), make_node(2, 101, 99.8, 55), make_node(3, 101, 99.5, 0)});
        for (int i = 0; i < 3; ++i) {
            node(i).wsplx = 100.0 + 30.0 * i;
            node(i).wsply = 200.0 + 40.0 * i * i;
        }
        node(0).kat = 1;
        node(0).spad = 9;
        node(1).odl = 3;
        node(1).lin = {5, 5};
        node(1).lin_ef = {1, 1};
        node(1).ter_ef = {104, 104};
        przelicz(0, false, slot(c));
        const std::vector<wezel> edited = profile().wezly;
        przelicz(0, false, GridSlot::all());
        for (std::size_t i = 0; i < edited.size(); ++i) {
            EXPECT_EQ(edited[i].dlug, node(int(i)).dlug) << "node " << i;
            EXPECT_EQ(edited[i].kat, node(int(i)).kat) << "node " << i;
            EXPECT_EQ(edited[i].spad, node(int(i)).spad) << "node " << i;
            EXPECT_EQ(edited[i].odl, node(int(i)).odl) << "node " << i;
            EXPECT_EQ(edited[i].dno, node(int(i)).dno) << "node " << i;
            EXPECT_EQ(edited[i].lin_ef, node(int(i)).lin_ef) << "node " << i;
            EXPECT_EQ(edited[i].zag_ter, node(int(i)).zag_ter) << "node " << i;
        }
        EXPECT_NEAR(node(0).dlug, 50.0, 1e-9); // from the coordinates
        EXPECT_EQ(drugi_separator_dozwolony, 1);
    }
}

TEST_F(PrzeliczTriggers, TerrainEditMarksTheProfileAndFillsTheDesignTerrain)
{
    set_nodes(0, {make_node(1, 102, 100, 40), make_node(2, 101, 99.8, 0)});
    node(1).terp = {103, 103};
    przelicz(0, false, slot(LogicalColumn::ter));
    EXPECT_EQ(profile().zmieniony, 1);
    EXPECT_EQ(node(0).terp, (dwie_wart{102, 102}));
    EXPECT_EQ(node(1).terp, (dwie_wart{103, 103})); // only an empty design terrain follows

    topcje.cb_AutoTerrainProjLikeTerrainExist = 1;
    przelicz(0, false, slot(LogicalColumn::ter));
    EXPECT_EQ(node(1).terp_ef, (dwie_wart{101, 101}));
}

TEST_F(PrzeliczTriggers, TheViewsAreToldOnlyOfTheActiveProfile)
{
    const NotificationLog log({"nodes_changed"});
    set_nodes(0, {make_node(1, 0, 0, 0)});
    set_nodes(1, {make_node(1, 0, 0, 0)});
    set_nodes(2, {});
    aktywny_profil = 1;
    przelicz(0, true, GridSlot::all());
    przelicz(1, true, GridSlot::all());
    przelicz(2, false, GridSlot::all());
    aktywny_profil = 2;
    przelicz(2, false, GridSlot::all());
    EXPECT_EQ(log.entries, QStringList({"nodes_changed 1 1", "nodes_changed 2 0"}));
}

TEST_F(PrzeliczTriggers, BendArcsOfValidBendsOnly)
{
    profile().stala = 3;
    set_nodes(0, {make_node(1, 0, 100, 10), make_node(2, 0, 99, 10), make_node(3, 0, 98, 0)});
    node(0).rad = 20;
    node(1).rad = 4; // too small for a 10 m segment
    node(1).luk_dx = node(1).luk_dy = node(1).dlug2 = 5;
    przelicz(0, false, slot(LogicalColumn::rad));
    const Point3D expected = parametry_luku(0, 0, 0.0, 10.0, 0.0, -1.0);
    EXPECT_NE(expected.z, 0.0);
    EXPECT_DOUBLE_EQ(node(0).luk_dx, expected.x);
    EXPECT_DOUBLE_EQ(node(0).luk_dy, expected.y);
    EXPECT_DOUBLE_EQ(node(0).dlug2, expected.z);
    EXPECT_EQ(node(1).dlug2, 0);
    EXPECT_EQ(node(1).luk_dx, 0);
}

TEST_F(PrzeliczTriggers, ProfilesWithoutNodesOrOutsideTheProjectAreLeftAlone)
{
    set_nodes(0, {});
    EXPECT_TRUE(przelicz(0, false, GridSlot::all()));
    EXPECT_TRUE(przelicz(7, false, GridSlot::all()));
    set_nodes(0, {make_node(1, 102, 100, 0)});
    EXPECT_TRUE(przelicz(0, false, GridSlot::all()));
    EXPECT_NEAR(node(0).zag.s1, 2.0, 1e-12);
}

TEST_F(PrzeliczTriggers, NodeCreationRecomputesTheProfile)
{
    set_nodes(0, {make_node(1, 102, 100, 40), make_node(2, 102, 0, 0)});
    node(0).spad = 0.5;
    ASSERT_TRUE(wstaw(true));
    EXPECT_NEAR(node(1).dno.s1, 99.8, 1e-9);
}

} // namespace

// An edit's recomputation runs the edit's own pass before the pass over every column only
// where it can change the result; elsewhere the one pass leaves every value as the two
// passes do. Random profiles (not left as a recomputation leaves them, with coordinates,
// drops, ditches, auxiliary lines and lines in effect out of date) under each kept value,
// kept distance and pipe reference, with the filling and coordinate options on and off,
// for every column an edit can name.
TEST_F(PrzeliczTriggers, OnePassLeavesAnEditAsTheEditsPassThenThePassOverEveryColumn)
{
    std::mt19937 random(8812);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const auto random_profile = [&] {
        std::vector<wezel> nodes;
        const int count = 2 + int(random() % 7);
        double dno = 100.0;
        for (int i = 0; i < count; ++i) {
            wezel w = make_node(uint16_t(i + 1), dno + uniform(0.5, 3.0), dno, uniform(5.0, 60.0),
                                random() % 3 == 0 ? 300.0 : 200.0);
            if (random() % 3 == 0)
                w.dno.s2 = w.dno.s1 - uniform(0.0, 0.4);
            if (random() % 4 == 0)
                w.ter = {double(opcja_zero), double(opcja_zero)}; // extrapolated
            // Out of date where there is terrain; a node without any has none in effect
            // either (it keeps its invert, which a terrain in effect would move).
            const double drift = uniform(-0.2, 0.2);
            w.ter_ef = {w.ter.s1 == opcja_zero ? w.ter.s1 : w.ter.s1 + drift, w.ter.s2};
            w.zag = {uniform(1.0, 3.0), uniform(1.0, 3.0)};
            w.spad = uniform(-2.0, 2.0);
            w.lin = random() % 2 ? dwie_wart{dno + 1.0, dno + 1.0} : dwie_wart{double(opcja_zero), double(opcja_zero)};
            w.szer = {uniform(0.5, 2.0), uniform(0.5, 1.0)};
            w.wsplx = 100.0 + 30.0 * i + uniform(-5.0, 5.0);
            w.wsply = 200.0 + uniform(-40.0, 40.0);
            w.kat = uniform(0.0, 200.0);
            w.rad = random() % 4 == 0 ? uniform(10.0, 50.0) : 0.0;
            w.obiekt = random() % 5 == 0 ? QString::fromUtf8("rów") : QStringLiteral("sump");
            w.wez = random() % 2 ? QStringLiteral("S%1").arg(i) : QString();
            dno -= uniform(0.0, 0.5);
            nodes.push_back(w);
        }
        double odl = uniform(0.0, 10.0);
        for (wezel &w : nodes) {
            w.odl = odl + uniform(-0.5, 0.5);
            odl += w.dlug;
        }
        return nodes;
    };
    const LogicalColumn columns[] = {
        LogicalColumn::ter,  LogicalColumn::terp, LogicalColumn::dno,   LogicalColumn::zag,   LogicalColumn::spad,
        LogicalColumn::dlug, LogicalColumn::odl,  LogicalColumn::kat,   LogicalColumn::fi,    LogicalColumn::szer,
        LogicalColumn::lin,  LogicalColumn::lin2, LogicalColumn::rad,   LogicalColumn::rad_h, LogicalColumn::wsplx,
        LogicalColumn::wsply, LogicalColumn::flow, LogicalColumn::wez,  LogicalColumn::obiekt, LogicalColumn::mat,
        LogicalColumn::kom,  LogicalColumn::scale};
    for (int round = 0; round < 240; ++round) {
        const std::vector<wezel> nodes = random_profile();
        for (const LogicalColumn c : columns) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", column " << int(c));
            reset_everything();
            topcje.cb_InterpolationLine1 = round % 2 == 0;
            topcje.cb_InterpolationPipeBottom = round % 3 == 0;
            topcje.CalcLengthAngleFromCoords = round % 4 < 2;
            topcje.cb_TerrainProj = round % 5 == 0;
            topcje.cb_Node = round % 6 == 0;
            topcje.cb_TrenchWidth = round % 7 < 3;
            topcje.cb_AutoTrenchSlope = round % 2 == 1;
            topcje.e_AutoTrenchSlope = QStringLiteral("0.5");
            set_nodes(0, {make_node(1, 102, 100, 40), make_node(2, 101, 99, 0)});
            aktywny_profil = 0;
            odcinki.emplace_back();
            odcinek &edited = odcinki[1];
            edited.wezly = nodes;
            edited.stala = uint8_t(round % 4);
            edited.stala_odleglosci = uint8_t(round / 4 % 2);
            edited.rzedna = uint8_t(round / 8 % 3);
            const std::vector<odcinek> before = odcinki;
            przelicz(1, false, slot(c), EditPasses::both);
            const std::vector<wezel> both = odcinki[1].wezly;
            odcinki = before;
            przelicz(1, false, slot(c));
            ASSERT_EQ(both.size(), odcinki[1].wezly.size());
            for (std::size_t i = 0; i < both.size(); ++i)
                EXPECT_TRUE(same_node_values(both[i], odcinki[1].wezly[i])) << "node " << i;
        }
    }
}

// A recomputation keeps a depth, an invert or a terrain that the rule of the file's
// rounding kept without working the rounding out again, where it finds the pair and what
// it is computed from as they were. An edit of a profile opened from its file (the
// profile recomputed, then one node's value of a random column changed, under each kept
// value, distance, reference and terrain from depth, with the filling options on and off)
// leaves every node as the same recomputation does that remembers nothing of the profile
// (its memory taken by another profile of as many nodes).
TEST_F(PrzeliczTriggers, AnEditLeavesTheProfileAsARecomputationThatRemembersNothing)
{
    std::mt19937 random(5150);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const auto random_profile = [&](int count) {
        std::vector<wezel> nodes;
        double dno = 100.0 + uniform(-50.0, 50.0);
        double odl = uniform(0.0, 10.0);
        for (int i = 0; i < count; ++i) {
            wezel w = make_node(uint16_t(i + 1), dno + uniform(0.5, 3.0), dno, uniform(5.0, 60.0),
                                random() % 3 == 0 ? 300.0 : 200.0);
            if (random() % 3 == 0)
                w.dno.s2 = w.dno.s1 - uniform(0.0, 0.4);
            if (random() % 5 == 0)
                w.ter = {double(opcja_zero), double(opcja_zero)}; // between entered terrain
            w.ter_ef = w.ter;
            w.zag = {uniform(1.0, 3.0), uniform(1.0, 3.0)};
            w.spad = uniform(-2.0, 2.0);
            w.szer = {uniform(0.5, 2.0), uniform(0.5, 1.0)};
            w.obiekt = random() % 7 == 0 ? QString::fromUtf8("rów") : QStringLiteral("sump");
            w.odl = odl;
            odl += w.dlug;
            dno -= uniform(0.0, 0.5);
            nodes.push_back(w);
        }
        return nodes;
    };
    const LogicalColumn columns[] = {LogicalColumn::ter, LogicalColumn::terp, LogicalColumn::dno,
                                     LogicalColumn::zag, LogicalColumn::spad, LogicalColumn::dlug,
                                     LogicalColumn::odl, LogicalColumn::fi,   LogicalColumn::kom};
    for (int round = 0; round < 400; ++round) {
        const LogicalColumn c = columns[random() % std::size(columns)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", column " << int(c));
        reset_everything();
        topcje.cb_InterpolationGroundExists = round % 2 == 0;
        topcje.cb_InterpolationPipeBottom = round % 3 == 0;
        topcje.cb_TerrainProj = round % 5 == 0;
        topcje.cb_TrenchWidth = round % 7 < 3;
        topcje.cb_AutoTrenchSlope = round % 2 == 1;
        topcje.e_AutoTrenchSlope = QStringLiteral("0.5");
        const int count = 2 + int(random() % 30);
        set_nodes(0, {});
        odcinki[0].wezly = random_profile(count);
        odcinki[0].stala = uint8_t(round % 4);
        odcinki[0].rownol = round % 8 < 2;
        Form1.rg_ManuallyValue = odcinki[0].stala;
        Form1.rg_ManuallyValueDistance = round / 4 % 2;
        Form1.rg_PipeOrdinateMode = round / 8 % 3;
        Form1.cb_CalculateTerrainFromDepth = round % 3 == 1;
        aktywny_profil = 0;
        // Recomputed, saved and opened, then recomputed as the opening does.
        przelicz(0, false, GridSlot::all());
        for (wezel &w : odcinki[0].wezly)
            keep_as_the_file(w);
        przelicz(0, false, GridSlot::all());
        // The sign of the slopes turned since, in some rounds: nothing is kept as before.
        if (round % 10 == 9)
            znak_spadku = int8_t(-znak_spadku);
        // Another profile of as many nodes, with the same choices.
        odcinki.push_back(odcinki[0]);
        odcinki[1].wezly = random_profile(count);
        for (wezel &w : odcinki[1].wezly)
            keep_as_the_file(w);
        odcinki[1].stala = odcinki[0].stala;
        // One value of one node, as the grid writes it.
        const std::size_t n = random() % std::size_t(count);
        wezel &edited = odcinki[0].wezly[n];
        zapamietaj_wezel(0, edited);
        const double value = as_kept(uniform(-1.0, 1.0), 10);
        switch (c) {
        case LogicalColumn::ter: edited.ter = {edited.ter.s1 + value, edited.ter.s1 + value}; break;
        case LogicalColumn::terp: edited.terp = {edited.ter.s1 + value, edited.ter.s1 + value}; break;
        case LogicalColumn::dno: edited.dno.s1 += value; break;
        case LogicalColumn::zag: edited.zag = {2.0 + value, 2.0 + value}; break;
        case LogicalColumn::spad: edited.spad = value; break;
        case LogicalColumn::dlug: edited.dlug = 20.0 + value; break;
        case LogicalColumn::odl: edited.odl += value; break;
        case LogicalColumn::fi: edited.fi = {250.0, 250.0}; break;
        default: edited.kom = QStringLiteral("k"); break;
        }
        const std::vector<odcinek> before = odcinki;
        const wezel snapshot = poprzedni_wezel;
        przelicz(0, false, slot(c));
        const std::vector<wezel> remembering = odcinki[0].wezly;
        odcinki = before;
        aktywny_profil = 1;
        przelicz(1, false, slot(c), EditPasses::both); // takes the memory of the edited profile's places
        aktywny_profil = 0;
        odcinki[0] = before[0];
        zapamietaj_wezel(0, snapshot);
        przelicz(0, false, slot(c));
        for (std::size_t i = 0; i < remembering.size(); ++i)
            EXPECT_TRUE(same_node_values(remembering[i], odcinki[0].wezly[i])) << "node " << i;
    }
}

// What the terrain is at a chainage (a cross section's row, a node's description, a
// crossing's label) follows the terrain as recomputed. Before, the line a recomputation
// kept was the one its interpolation started from: a node between entered terrain kept
// the terrain of the recomputation before, and the terrain read beside it was that of the
// edit before, until the statistics or a drawing prepared the line again.
TEST_F(PrzeliczTriggers, TheTerrainAtAChainageIsThatOfTheRecomputedNodes)
{
    topcje.cb_InterpolationGroundExists = true;
    set_nodes(0, {make_node(1, 100, 98, 10), make_node(2, 100, 98, 10), make_node(3, 101, 98, 0)});
    node(1).ter = {double(opcja_zero), double(opcja_zero)}; // between entered terrain
    aktywny_profil = 0;
    for (const double end : {101.0, 105.0, 99.0}) {
        SCOPED_TRACE(end);
        node(2).ter = {end, end};
        przelicz(0, false, GridSlot::all());
        ASSERT_NEAR(node(1).ter_ef.s2, (100.0 + end) / 2, 1e-9);
        EXPECT_NEAR(rzedna_terenu(10, 0, odcinki), node(1).ter_ef.s2, 1e-9);
        EXPECT_NEAR(rzedna_terenu(15, 0, odcinki), (node(1).ter_ef.s2 + end) / 2, 1e-9);
    }
}

