#include "files/cells/cell_text.h"
#include "mainwindow/grid/node_grid_test_support.h"

#include "core/recompute/przelicz.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;

class GridRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
    }
    void TearDown() override { grid_test::reset_node_table_world(); }

    // Puts a column into the grid (as the last grid column).
    static void into_grid(L l)
    {
        const auto row = slot_panel_row(pozycje_kolumn[l]);
        ASSERT_TRUE(row);
        p_Panel.sag_Panel.Row = *row;
        mi_col2dataClick();
    }
};

TEST_F(GridRefreshTest, RowsFollowTheNodesAndTheCursorStaysWherePossible)
{
    sg1.select_cell(3, 5);
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1.RowCount, 6);
    EXPECT_EQ(sg1.Row, 5);
    EXPECT_EQ(sg1.Col, 3);
    EXPECT_EQ(sg1_cells.node_rows(), 4);

    odcinki[0].wezly.resize(2);
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1.RowCount, 4);
    EXPECT_EQ(sg1.Row, 3);

    // A profile without nodes shows one empty row.
    odcinki[0].wezly.clear();
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1.RowCount, 3);
    EXPECT_EQ(sg1.Row, 2);
    EXPECT_EQ(sg1_cells.text(0, L::ter), QString());
}

TEST_F(GridRefreshTest, GridColumnsHoldTheCellTextsAndPanelColumnsAreLeftToThePanel)
{
    odswiez_dane_aktywnego();
    for (int i = 0; i < 4; ++i) {
        for (LogicalColumn l : all_of<LogicalColumn>()) {
            const bool in_grid = pozycje_kolumn[l].value < 14;
            EXPECT_EQ(sg1_cells.filled(l), in_grid);
            if (in_grid && l != L::user1) {
                // The last node starts no segment.
                const QString shown = i == 3 && kolumna_odcinka(l) ? QString() : tekst_komorki(0, uint16_t(i), l);
                EXPECT_EQ(sg1_cells.text(i, l), shown) << i << " " << int(to_index(l));
            }
        }
    }
    EXPECT_EQ(sg1_cells.text(2, L::ter), "100.50/100.70");
    EXPECT_EQ(sg1_cells.text(0, L::kol), QString());
}

// The texts are made as they are read: a text read before a change shows the change after
// the refresh, and rows whose nodes went before a refresh read empty.
TEST_F(GridRefreshTest, TextsReadBeforeAChangeFollowItAtTheNextRefresh)
{
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1_cells.text(3, L::wez), "S4");
    odcinki[0].wezly[3].wez = "S4a";
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1_cells.text(3, L::wez), "S4a");
    for (int node = 0; node < 4; ++node)
        sg1_cells.text(node, L::ter);
    odcinki[0].wezly.resize(2);
    EXPECT_EQ(sg1_cells.text(2, L::dno), QString()); // not read before: no node, no text
    EXPECT_EQ(sg1_cells.node_rows(), 4);
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1_cells.node_rows(), 2);
    EXPECT_EQ(sg1_cells.text(3, L::ter), QString());
}

TEST_F(GridRefreshTest, CountsShowInTheGridOnly)
{
    odswiez_dane_aktywnego();
    EXPECT_FALSE(sg1_cells.filled(L::kol));
    into_grid(L::kol);
    EXPECT_EQ(sg1_cells.text(1, L::kol), "1/2");
    EXPECT_EQ(sg1_cells.text(0, L::kol), "0/2");
    EXPECT_FALSE(sg1_cells.filled(L::osl));
}

// The last row's segment cells are blank, also after a refresh without `clear_last_row`
// (a cell typed into another row, an undo); such a refresh keeps them only while the
// cursor stands in one of them, where they are typed for the segment to come.
TEST_F(GridRefreshTest, ClearingTheLastRowBlanksTheSegmentCellsOfTheLastNode)
{
    odcinki[0].wezly[3].dlug = 12.0;
    odcinki[0].wezly[3].spad = 1.0;
    odcinki[0].wezly[3].mat = "PE";
    into_grid(L::szer);
    odswiez_dane(0, 0, true);
    for (L l : {L::fi, L::dlug, L::spad, L::mat, L::szer, L::pipe})
        EXPECT_EQ(sg1_cells.text(3, l), QString()) << int(to_index(l));
    EXPECT_EQ(sg1_cells.text(3, L::ter), "100.40");
    EXPECT_EQ(sg1_cells.text(2, L::dlug), "30.00");
    sg1.select_cell(pozycje_kolumn[L::ter].value, sg1.FixedRows + 3);
    odswiez_dane(0, 0, false);
    EXPECT_EQ(sg1_cells.text(3, L::dlug), QString());
    sg1.select_cell(pozycje_kolumn[L::dlug].value, sg1.FixedRows + 2);
    odswiez_dane(0, 0, false);
    EXPECT_EQ(sg1_cells.text(3, L::dlug), QString());
    sg1.select_cell(pozycje_kolumn[L::dlug].value, sg1.FixedRows + 3);
    odswiez_dane(0, 0, false);
    EXPECT_EQ(sg1_cells.text(3, L::dlug), "12.00");
    EXPECT_EQ(sg1_cells.text(3, L::mat), "PE");
    odswiez_dane(0, 0, true);
    EXPECT_EQ(sg1_cells.text(3, L::dlug), QString());
}

TEST_F(GridRefreshTest, FormulaColumnIsEvaluatedAndStoredForEveryNode)
{
    odcinki[0].wezly[0].user1 = 9.0;
    odcinki[0].wezly[3].user1 = 9.0;
    opcja_calc_column_formula = " 4 * 2.5 ";
    odswiez_dane_aktywnego(); // user1 stands in the panel: the values are stored all the same
    EXPECT_EQ(odcinki[0].wezly[0].user1, 10.0);
    EXPECT_EQ(odcinki[0].wezly[3].user1, 10.0);
    EXPECT_FALSE(sg1_cells.filled(L::user1));
    into_grid(L::user1);
    EXPECT_EQ(sg1_cells.text(1, L::user1), "10.00");
}

// The formula's tags are filled from each node before it is evaluated: values of the
// node itself, left sides of two-sided values.
TEST_F(GridRefreshTest, FormulaTagsAreFilledFromEachNode)
{
    into_grid(L::user1);
    opcja_calc_column_formula = "@_td_dlugosc * 2";
    odswiez_dane_aktywnego();
    const std::vector<wezel> &nodes = odcinki[0].wezly;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_NEAR(nodes[i].user1, 2 * nodes[i].dlug, 0.01) << i;
    odcinki[0].wezly[1].ter = {100.5, 101.25};
    przelicz(0, false, GridSlot::all());
    opcja_calc_column_formula = "@_td_rzedna_terenu + 1";
    odswiez_dane_aktywnego();
    EXPECT_EQ(odcinki[0].wezly[1].user1, 101.5);
    opcja_calc_column_formula = "@_td_wezel";
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1_cells.text(1, L::user1), odcinki[0].wezly[1].wez);
}

TEST_F(GridRefreshTest, FormulaResultsThatAreNoArithmetic)
{
    struct Case {
        const char *formula;
        const char *text;
        double user1; // after the refresh; 7 = kept
    } cases[] = {
        {"12,5*2", "25.00", 25.0},  // either separator
        {"12:30", "12:30", 7.0},    // a clock time is shown as it stands
        {"S1 + 1", "S1 + 1", 7.0},  // so is a word
        {"1/0", "", 0.0},           // an evaluation that fails
        {"(1+", "", 0.0},           // a formula that does not parse
        {"", "", 7.0},              // no formula
    };
    into_grid(L::user1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        opcja_calc_column_formula = c.formula;
        odcinki[0].wezly[0].user1 = 7.0;
        odswiez_dane_aktywnego();
        EXPECT_EQ(sg1_cells.text(0, L::user1), c.text);
        EXPECT_EQ(odcinki[0].wezly[0].user1, c.user1);
    }
}

TEST_F(GridRefreshTest, FormulaWithTheCommaSeparator)
{
    platform::ScopedDecimalSeparator sep(u',');
    into_grid(L::user1);
    opcja_calc_column_formula = "12.5*2";
    odswiez_dane_aktywnego();
    EXPECT_EQ(sg1_cells.text(0, L::user1), "25,00");
    EXPECT_EQ(odcinki[0].wezly[0].user1, 25.0);
}

TEST_F(GridRefreshTest, TheRecomputationRefreshesTheGridThroughTheMirrors)
{
    QObject main_window;
    connect_state_mirrors(main_window);
    int shown = 0;
    QObject::connect(&project_notifier(), &ProjectNotifier::grid_changed, &main_window, [&shown] { ++shown; });
    odcinki[0].wezly[1].ter = {0, 0};
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(sg1.RowCount, 6);
    EXPECT_EQ(sg1_cells.text(1, L::wez), "S2");
    // Another profile than the one shown leaves the grid alone.
    odcinki.push_back(odcinki[0]);
    przelicz(1, false, GridSlot::all());
    EXPECT_EQ(shown, 1);
}

TEST_F(GridRefreshTest, RefreshFillsTheSidePanelForTheCurrentNode)
{
    sg1.select_cell(0, 4);
    odswiez_dane_aktywnego();
    EXPECT_EQ(p_Panel.st_ProfileName, QString::fromUtf8("Kanał K1 [1/1]"));
    EXPECT_EQ(Form1.l_NodeNo, QString::fromUtf8("Węzeł [3/4]:"));
    EXPECT_EQ(p_Panel.sag_Panel.cell(2, 5), "1.00/1.20"); // szer of S3
}

} // namespace
