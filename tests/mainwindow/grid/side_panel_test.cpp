/*
 * Checks the side panel that lists one node of the active profile, one column of node data per
 * row. The path under test runs from odcinek_2_panel(n), which fills the panel, to sag_Panel,
 * where column 2 holds the values and row 0 is the title. Rows, slots and logical columns are tied
 * together by panel_row_slot, slot_panel_row, logical_in_slot and pozycje_kolumn. Profiles,
 * options, form and panel are globals, so the fixture resets them around each test, and a test
 * sets its options before filling the panel.
 */
#include "files/cells/cell_text.h"
#include "mainwindow/grid/node_grid_test_support.h"

#include "files/language/option_copy_links.h"
#include "platform/locale.h"
#include "language_file_support.h"

#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;
using Page = Form1State::Page;

class GridSidePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the reset would wipe a profile made before it, and the refresh works
        // on the profile just made.
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        odswiez_dane_aktywnego();
    }
    void TearDown() override { grid_test::reset_node_table_world(); }

    // Goes from column to slot to panel row, so tests need no fixed row numbers. The column must
    // be in the panel: for one in the grid slot_panel_row is empty and must not be dereferenced.
    static QString value(L l) { return p_Panel.sag_Panel.cell(2, *slot_panel_row(pozycje_kolumn[l])); }
};

TEST_F(GridSidePanelTest, PanelRowsShowTheCellTextsOfTheCurrentNode)
{
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        // Scoped to one pass, so the literal "0.00" checked after the loop does not depend on the
        // comma pass.
        platform::ScopedDecimalSeparator sep(separator);
        for (int n = 0; n < 4; ++n) {
            odcinek_2_panel(n);
            for (int row = 1; row < p_Panel.sag_Panel.row_count(); ++row) {
                // The way back from value(): row to slot to logical column, giving the text to
                // compare with.
                const L l = *logical_in_slot(*panel_row_slot(row));
                EXPECT_EQ(p_Panel.sag_Panel.cell(2, row), tekst_komorki(0, uint16_t(n), l))
                    << "node " << n << " row " << row;
            }
        }
    }
    // Nodes count from 0 in the call and from 1 in the caption, so node 1 of four reads [2/4].
    odcinek_2_panel(1);
    EXPECT_EQ(value(L::lin2), "0.00");
    EXPECT_EQ(value(L::kol), "1/2");
    EXPECT_EQ(value(L::scale), "250");
    EXPECT_EQ(Form1.l_NodeNo, QString::fromUtf8("Węzeł [2/4]:"));
}

TEST_F(GridSidePanelTest, GridColumnsAreNotInThePanel)
{
    odcinek_2_panel(0);
    EXPECT_EQ(p_Panel.sag_Panel.row_count(), 14);
    // Of the 27 slots, 0 to 13 belong to the grid; the other 13 plus the title row make the 14
    // rows.
    for (int row = 1; row < 14; ++row)
        EXPECT_GE(panel_row_slot(row)->value, 14);
    EXPECT_FALSE(slot_panel_row(pozycje_kolumn[L::ter]));
}

TEST_F(GridSidePanelTest, CountsWaitForAnOpenPanel)
{
    odcinek_2_panel(0);
    EXPECT_EQ(value(L::kol), "0/2");
    // With true the click toggles the panel: this one closes it, the next opens it again.
    panClick(true);
    EXPECT_FALSE(p_Panel.Visible);
    odcinek_2_panel(1);
    EXPECT_EQ(value(L::kol), QString()); // the layout emptied it, and it is not counted while closed
    EXPECT_EQ(value(L::scale), "250");
    panClick(true);
    // Opening alone is not relied on for the count; the node is shown again first.
    odcinek_2_panel(1);
    EXPECT_EQ(value(L::kol), "1/2");
}

TEST_F(GridSidePanelTest, NodesOutsideTheProfileAndEmptyProfiles)
{
    odcinek_2_panel(2);
    const QString caption = Form1.l_NodeNo;
    // Renamed so that the title proves it is refreshed even when the node index is refused.
    odcinki[0].nazwa = "K2";
    odcinek_2_panel(-1);
    EXPECT_EQ(p_Panel.st_ProfileName, "K2 [1/1]");
    EXPECT_EQ(Form1.l_NodeNo, caption);
    EXPECT_EQ(value(L::szer), "1.00/1.20"); // left as it was
    // One past the last node, as the four are 0 to 3; -1 above tests the other end.
    odcinek_2_panel(4);
    EXPECT_EQ(value(L::szer), "1.00/1.20");

    // A profile without nodes shows no node of the profile shown before.
    odcinki[0].wezly.clear();
    odcinek_2_panel(0);
    EXPECT_EQ(Form1.l_NodeNo, QString::fromUtf8("Węzeł [0/0]:"));
    for (int row = 1; row < p_Panel.sag_Panel.row_count(); ++row)
        EXPECT_EQ(p_Panel.sag_Panel.cell(2, row), QString());
}

TEST_F(GridSidePanelTest, TitleNamesTheActiveProfileAmongAll)
{
    odcinki.push_back(odcinki[0]);
    odcinki.push_back(odcinki[0]);
    odcinki[2].nazwa = "Przykanalik";
    // Zero-based, so index 2 of three profiles is shown as [3/3].
    aktywny_profil = 2;
    odcinek_2_panel(0);
    EXPECT_EQ(p_Panel.st_ProfileName, "Przykanalik [3/3]");
}

TEST_F(GridSidePanelTest, FormulaRowShowsTheFormulaValue)
{
    // The blanks around the formula must not matter: 12.5*2 gives 25, shown with two decimals.
    opcja_calc_column_formula = " 12.5*2 ";
    odcinek_2_panel(1);
    EXPECT_EQ(value(L::user1), "25.00");
    // Expected back exactly as typed, not as a number.
    opcja_calc_column_formula = "12.5:00";
    odcinek_2_panel(1);
    EXPECT_EQ(value(L::user1), "12.5:00");
    opcja_calc_column_formula.clear();
    odcinek_2_panel(1);
    EXPECT_EQ(value(L::user1), QString());
}

TEST_F(GridSidePanelTest, PanelCellsAreDrawnAsTheGridDrawsTheColumn)
{
    EXPECT_EQ(sag_PanelGetCellParams(0, 0).background, kolor_tytulu_panelu);
    EXPECT_EQ(sag_PanelGetCellParams(1, 0).background, kolor_tytulu_panelu);
    EXPECT_EQ(sag_PanelGetCellParams(2, 0).background, QColor(Qt::white));
    const int user1_row = *slot_panel_row(pozycje_kolumn[L::user1]);
    EXPECT_EQ(sag_PanelGetCellParams(2, user1_row).background, QColor(Qt::white));
    // Only the value cell takes the automatic colour; the caption in column 0 of the same row
    // stays white.
    topcje.cb_AutoCalculatedCellColor = true;
    EXPECT_EQ(sag_PanelGetCellParams(2, user1_row).background, opcja_kolor_tla_automatu);
    EXPECT_EQ(sag_PanelGetCellParams(0, user1_row).background, QColor(Qt::white));
    sg1.select_cell(0, 3);
    const int scale_row = *slot_panel_row(pozycje_kolumn[L::scale]);
    EXPECT_TRUE(sag_PanelGetCellParams(2, scale_row).bold);
}

TEST_F(GridSidePanelTest, CaptionHintsNameTheColumnsInTheLanguageFile)
{
    const ScopedLanguageFile language("[Columns]\r\nLine1=Line 1\r\n");
    EXPECT_EQ(sag_PanelGetHintText(0, 1), "Line 1 ");
    // Line2 has no entry in the language file, so the hint falls back to the key itself.
    EXPECT_EQ(sag_PanelGetHintText(0, 2), "Line2 ");
    EXPECT_EQ(sag_PanelGetHintText(2, 1), QString());
    EXPECT_EQ(sag_PanelGetHintText(0, 0), QString());
}

TEST_F(GridSidePanelTest, APanelWithoutColumnsHasOneEmptyRowThatNamesNoSlot)
{
    // All 27 columns in the grid, as a settings file may hold them.
    for (GridSlot s : all_of<GridSlot>())
        kolejnosc_kolumn[s] = s.value;
    // Applies the order filled in above, so it has to follow the loop.
    przypisz_kolumny(false, false);
    EXPECT_EQ(p_Panel.sag_Panel.row_count(), 2);
    EXPECT_EQ(p_Panel.sag_Panel.cell(0, 1), QString());
    // The row maps to no slot: an edit there must not reach grid column 26.
    EXPECT_FALSE(panel_row_slot(1));
    odcinek_2_panel(0);
    EXPECT_EQ(p_Panel.sag_Panel.cell(2, 1), QString());
}

TEST_F(GridSidePanelTest, OnThePreviewPageThePanelShowsEveryColumn)
{
    Form1.PageControl1.ActivePage = Page::ts_DrawingPreview;
    panClick(false);
    // The title and all 27 columns, against 14 rows beside the grid.
    EXPECT_EQ(p_Panel.sag_Panel.row_count(), 28);
    sg1.select_cell(0, 2);
    odcinek_2_panel(0);
    EXPECT_EQ(p_Panel.sag_Panel.cell(2, 1), "101.25");
    EXPECT_EQ(p_Panel.sag_Panel.cell(2, 12), "S1");
}

} // namespace
