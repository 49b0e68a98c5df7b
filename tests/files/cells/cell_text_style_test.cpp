/*
 * Checks how the node table's cells are coloured. kolor_kolumny gives the background of a whole
 * column from the calculation options, and styl_komorki refines it for one cell with background,
 * bold and text colour, taking the node's own data into account. Both read global options and
 * profile data, so the tests change those globals and then ask for the style again.
 */
#include "files/cells/cell_text_style.h"
#include "mainwindow/grid/node_grid_test_support.h"

#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;

// The options and profiles are globals that outlive a test, so they are reset both before and
// after each one. The colour option is switched on here because without it the backgrounds are
// white and most checks would have nothing to tell apart.
class GridColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        topcje.cb_AutoCalculatedCellColor = true;
    }
    void TearDown() override { grid_test::reset_node_table_world(); }

    // Read from the global at the time of the call, so the expectation follows the configured
    // colour.
    static QColor computed() { return opcja_kolor_tla_automatu; }
    static QColor white() { return Qt::white; }
};

TEST_F(GridColoursTest, ColumnsThatTheProgramFills)
{
    struct Case {
        L column;
        bool computed;
    } defaults[] = {
        // Lengths entered, slope kept: chainage, invert and depth follow.
        {L::odl, true}, {L::dlug, false}, {L::dno, true}, {L::zag, true}, {L::spad, false},
        {L::sflow, true}, {L::kol, true}, {L::osl, true}, {L::user1, true},
        {L::szer, false}, {L::terp, false}, {L::ter, false}, {L::wez, false},
    };
    // The column index is printed on failure, since the colours alone would not tell which row of
    // the table failed.
    for (const Case &c : defaults)
        EXPECT_EQ(kolor_kolumny(c.column), c.computed ? computed() : white()) << int(to_index(c.column));

    // The opposite choices: chainage is now entered and length follows, depth is entered, and
    // invert and slope are computed from it.
    Form1.rg_ManuallyValueDistance = 1;
    Form1.rg_ManuallyValue = 1;
    topcje.rg_AutoTrenchWidth = 2;
    topcje.cb_AutoTerrainProjLikeTerrainExist = 1;
    EXPECT_EQ(kolor_kolumny(L::odl), white());
    EXPECT_EQ(kolor_kolumny(L::dlug), computed());
    EXPECT_EQ(kolor_kolumny(L::szer), computed());
    EXPECT_EQ(kolor_kolumny(L::terp), computed());
    EXPECT_EQ(kolor_kolumny(L::dno), computed());
    EXPECT_EQ(kolor_kolumny(L::zag), white()); // depth entered, pipe not parallel to the terrain
    EXPECT_EQ(kolor_kolumny(L::spad), computed());
    // With both of these options set, invert and depth swap roles: invert turns white and depth
    // computed.
    Form1.cb_CalculateTerrainFromDepth = true;
    Form1.cb_PipellTerrain = true;
    EXPECT_EQ(kolor_kolumny(L::dno), white());
    EXPECT_EQ(kolor_kolumny(L::zag), computed());
    Form1.rg_ManuallyValue = 3;
    EXPECT_EQ(kolor_kolumny(L::spad), white());

    // The master switch overrides the settings made above, so it is checked while several columns
    // would still be coloured.
    topcje.cb_AutoCalculatedCellColor = false;
    for (LogicalColumn l : all_of<LogicalColumn>())
        EXPECT_EQ(kolor_kolumny(l), white());
}

TEST_F(GridColoursTest, SingleCells)
{
    odcinki[0].wezly[2].terp_ef = {100.0, 100.0}; // design terrain below the existing
    struct Case {
        const char *what;
        int node;
        L column;
        QColor background;
        bool bold;
        // An empty colour means the style sets no text colour, and the comparison expects an
        // invalid QColor.
        QColor foreground;
    } cases[] = {
        {"chainage of the first node is entered", 0, L::odl, Qt::white, false, {}},
        {"chainage of the others follows", 1, L::odl, opcja_kolor_tla_automatu, false, {}},
        {"invert of the first node is entered", 0, L::dno, Qt::white, false, {}},
        {"invert of the others follows the slope", 1, L::dno, opcja_kolor_tla_automatu, false, {}},
        {"terrain not entered is interpolated", 1, L::ter, opcja_kolor_tla_automatu, false, Qt::gray},
        {"terrain entered", 0, L::ter, Qt::white, false, {}},
        {"design terrain as the existing", 0, L::terp, Qt::white, false, {}},
        {"design terrain departs", 2, L::terp, kolor_terenu_proj_innego, false, {}},
        {"own scale", 1, L::scale, Qt::white, true, {}},
        {"no own scale", 0, L::scale, Qt::white, false, {}},
        {"pipe from a pipe system", 0, L::pipe, QColor(0, 255, 0), false, {}},
        {"pipe of no system", 1, L::pipe, Qt::white, false, {}},
        {"diameter of a pipe system", 0, L::fi, Qt::white, true, QColor(0, 255, 0)},
        {"diameter entered", 1, L::fi, Qt::white, false, {}},
        {"length from coordinates", 0, L::dlug, opcja_kolor_tla_automatu, false, {}},
        {"the last node has no length to compute", 3, L::dlug, Qt::white, false, {}},
        {"angle from coordinates", 1, L::kat, opcja_kolor_tla_automatu, false, {}},
        {"joined flow at an inner node", 3, L::sflow, opcja_kolor_tla_automatu, true, {}},
        {"no joined flow", 2, L::sflow, opcja_kolor_tla_automatu, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same column can differ by node: chainage is white at node 0, where it is entered,
        // and computed at node 1.
        const CellStyle s = styl_komorki(0, c.node, c.column);
        EXPECT_EQ(s.background, c.background);
        EXPECT_EQ(s.bold, c.bold);
        EXPECT_EQ(s.foreground, c.foreground);
    }
}

TEST_F(GridColoursTest, LengthOfANodeAtTheNextNodesPlaceStaysWhite)
{
    // Nodes 1 and 2 now share one place, so the coordinates give no length between them and the
    // cell of node 1 counts as entered. Node 0 still has a distinct neighbour and stays computed.
    odcinki[0].wezly[1].wspl = odcinki[0].wezly[2].wspl;
    EXPECT_EQ(styl_komorki(0, 1, L::dlug).background, white());
    EXPECT_EQ(styl_komorki(0, 0, L::dlug).background, computed());
    topcje.CalcLengthAngleFromCoords = false;
    EXPECT_EQ(styl_komorki(0, 0, L::dlug).background, white());
}

// The node where summing starts is not marked bold even if it has a joined flow. With the default
// direction that is node 0; with direction 1 it is node 3, whose cell is bold in the table of
// single cells above.
TEST_F(GridColoursTest, FlowSummedAgainstTheDrawingStartsAtTheLastNode)
{
    odcinki[0].wezly[0].flow_przylaczy = 2.0;
    EXPECT_FALSE(styl_komorki(0, 0, L::sflow).bold);
    odcinki[0].kierunek_sumowania = 1;
    EXPECT_TRUE(styl_komorki(0, 0, L::sflow).bold);
    EXPECT_FALSE(styl_komorki(0, 3, L::sflow).bold);
}

TEST_F(GridColoursTest, DepthEnteredWithThePipeParallelToTheTerrain)
{
    Form1.rg_ManuallyValue = 1;
    Form1.cb_PipellTerrain = true;
    // Only the first node's depth is entered; the parallel pipe fixes the depth of the nodes after
    // it.
    EXPECT_EQ(styl_komorki(0, 0, L::zag).background, white());
    EXPECT_EQ(styl_komorki(0, 1, L::zag).background, computed());
}

TEST_F(GridColoursTest, WithoutTheOptionOnlyWhiteAndNoPipeSystemMarks)
{
    topcje.cb_AutoCalculatedCellColor = false;
    // These cells would otherwise show a pipe system's colour, bold text or a computed background,
    // so they prove that the switch covers cell marks as well as columns.
    for (L l : {L::pipe, L::fi, L::ter, L::odl}) {
        const CellStyle s = styl_komorki(0, 0, l);
        EXPECT_EQ(s.background, white());
        EXPECT_FALSE(s.bold);
    }
    // The gray text of interpolated terrain goes away with the option too.
    EXPECT_EQ(styl_komorki(0, 1, L::ter).foreground, QColor());
}

TEST_F(GridColoursTest, AWhitePipeSystemLeavesTheDiametersReadable)
{
    // A new pipe system is white; as the text colour of its diameters it made them
    // invisible on the white cells.
    biezacy_projekt.typoszeregi[0].dane_dodatkowe.kolor = colour_white;
    odcinki[0].wezly[0].typosz_idx = 0;
    odcinki[0].wezly[0].typosz_idx2 = 0;
    const CellStyle s = styl_komorki(0, 0, L::fi);
    // Only the text colour is dropped for white; bold still marks the diameter as coming from a
    // pipe system.
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.foreground, QColor());
    biezacy_projekt.typoszeregi[0].dane_dodatkowe.kolor = 0x0000FF00;
    EXPECT_EQ(styl_komorki(0, 0, L::fi).foreground, QColor(0, 255, 0));
}

TEST_F(GridColoursTest, APipeSystemIndexPastTheListIsNoColour)
{
    // An index past the list must be treated as no pipe system, not used to read the list.
    odcinki[0].wezly[0].typosz_idx = 5;
    EXPECT_EQ(styl_komorki(0, 0, L::pipe).background, white());
    EXPECT_FALSE(styl_komorki(0, 0, L::fi).bold);
    // Node 9 lies past the last node, 3, and the call must still return a plain style. For profile
    // 4 the cell falls back to the column's own colour, which is computed for user1.
    EXPECT_EQ(styl_komorki(0, 9, L::pipe).background, white());
    EXPECT_EQ(styl_komorki(4, 0, L::user1).background, computed());
}

} // namespace
