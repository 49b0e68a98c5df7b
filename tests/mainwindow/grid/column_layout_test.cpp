#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/column_layout_menu.h"
#include "mainwindow/grid/node_grid_test_support.h"

#include "core/state/folders.h"
#include "files/language/option_copy_links.h"
#include "files/options/exit_state_writer.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_registry.h"
#include "platform/ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace {

using L = LogicalColumn;
using C = ColumnCode;
using Page = Form1State::Page;

class GridColumnLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        odswiez_dane_aktywnego();
    }
    void TearDown() override { grid_test::reset_node_table_world(); }

    static std::vector<int> codes_in_order()
    {
        std::vector<int> out;
        for (GridSlot s : all_of<GridSlot>())
            out.push_back(kolejnosc_kolumn[s]);
        return out;
    }
    static QString panel_caption(int row) { return p_Panel.sag_Panel.cell(0, row); }
};

// Every logical column has exactly one slot, the order is a permutation with the grid
// entries first, and the maps agree with it.
::testing::AssertionResult layout_is_sound()
{
    if (!valid_column_order(kolejnosc_kolumn))
        return ::testing::AssertionFailure() << "order breaks the invariant";
    std::bitset<column_count> used;
    for (LogicalColumn l : all_of<LogicalColumn>()) {
        const GridSlot s = pozycje_kolumn[l];
        if (!s.is_valid() || used.test(s.value) || logical_of(code_in_slot(kolejnosc_kolumn, s)) != l)
            return ::testing::AssertionFailure() << "column " << int(to_index(l)) << " has no slot of its own";
        used.set(s.value);
    }
    const int g = uklad_kolumn.all_in_panel ? 0 : grid_slot_count(kolejnosc_kolumn);
    if (uklad_kolumn.grid_columns != g || sg1.ColCount != std::max(g, 1))
        return ::testing::AssertionFailure() << "grid columns " << sg1.ColCount << " for " << g;
    const int panel_rows = p_Panel.sag_Panel.row_count() - 1;
    if (panel_rows != std::max(int(column_count) - g, 1))
        return ::testing::AssertionFailure() << "panel rows " << panel_rows;
    for (int row = 1; row <= int(column_count) - g; ++row) {
        const auto slot = panel_row_slot(row);
        if (!slot || slot_panel_row(*slot) != row ||
            p_Panel.sag_Panel.cell(0, row) != nazwy_kolumn[code_in_slot(kolejnosc_kolumn, *slot)])
            return ::testing::AssertionFailure() << "panel row " << row << " and its slot disagree";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GridColumnLayoutTest, DefaultLayoutSplitsFourteenGridColumnsFromThirteenPanelRows)
{
    EXPECT_TRUE(layout_is_sound());
    EXPECT_EQ(sg1.ColCount, 14);
    EXPECT_EQ(pozycje_kolumn[L::terp], GridSlot(12));
    EXPECT_EQ(pozycje_kolumn[L::kat], GridSlot(13));
    EXPECT_EQ(pozycje_kolumn[L::lin], GridSlot(14));
    EXPECT_EQ(p_Panel.sag_Panel.row_count(), 14);
    EXPECT_EQ(panel_caption(1), "Linia");
    EXPECT_EQ(p_Panel.sag_Panel.cell(1, 1), "m n.p.m.");
    EXPECT_EQ(panel_caption(13), QString::fromUtf8("Promień gięcia H"));
    // Grid columns got their default widths.
    EXPECT_EQ(szerokosci_kolumn_biezace[C::kom], 205);
    EXPECT_EQ(szerokosci_kolumn_biezace[C::lin], 0); // a panel row has no grid width yet
}

TEST_F(GridColumnLayoutTest, MovingAGridColumnShiftsTheColumnsBetween)
{
    // Column 2 (zag) to 5: slots 0 and 1 stay, 3..5 move to 2..4.
    sg1ColumnMoved(2, 5);
    EXPECT_EQ(codes_in_order(),
              (std::vector<int>{0, 1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 114, 115, 116, 117, 118, 119, 120, 121,
                                122, 123, 124, 125, 126}));
    EXPECT_EQ(pozycje_kolumn[L::zag], GridSlot(5));
    EXPECT_TRUE(layout_is_sound());
    // And back to the left.
    sg1ColumnMoved(5, 0);
    EXPECT_EQ(codes_in_order()[0], 2);
    EXPECT_EQ(pozycje_kolumn[L::ter], GridSlot(1));
    EXPECT_TRUE(layout_is_sound());
}

TEST_F(GridColumnLayoutTest, AMoveOutsideTheColumnsChangesNothing)
{
    const auto before = codes_in_order();
    sg1ColumnMoved(27, 3);
    sg1ColumnMoved(3, 27);
    sg1ColumnMoved(-1, 3);
    sag_PanelRowMoved(0, 3); // the title row
    sag_PanelRowMoved(3, 14);
    EXPECT_EQ(codes_in_order(), before);
}

TEST_F(GridColumnLayoutTest, TextSlotsFollowTheCommentColumn)
{
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(10)));
    sg1ColumnMoved(10, 0);
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(0)));
    EXPECT_EQ(pozycje_kolumn[L::kom], GridSlot(0));
    // ter moved from 0 to 1, mat from 6 to 7: slot 10 now holds obiekt (9 -> 10).
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(10)));
    EXPECT_FALSE(kolumny_tekstowe.contains(GridSlot(1)));
}

TEST_F(GridColumnLayoutTest, ColumnToThePanelAndBack)
{
    // The grid's last column (kat) becomes the last panel row.
    sg1.select_cell(13, 2);
    mi_col2panelClick();
    EXPECT_EQ(sg1.ColCount, 13);
    EXPECT_EQ(kolejnosc_kolumn[GridSlot(26)], 113);
    EXPECT_EQ(panel_caption(14), QString::fromUtf8("Kąt załamania"));
    EXPECT_TRUE(layout_is_sound());
    // The first panel row (lin) becomes the last grid column.
    p_Panel.sag_Panel.Row = 1;
    mi_col2dataClick();
    EXPECT_EQ(sg1.ColCount, 14);
    EXPECT_EQ(kolejnosc_kolumn[GridSlot(13)], 14);
    EXPECT_EQ(pozycje_kolumn[L::lin], GridSlot(13));
    EXPECT_EQ(panel_caption(1), "Linia2");
    EXPECT_TRUE(layout_is_sound());
    // The grid now shows the line column of every node.
    EXPECT_TRUE(sg1_cells.filled(L::lin));
    EXPECT_EQ(sg1_cells.text(0, L::lin), "0.00");
}

TEST_F(GridColumnLayoutTest, TheLastGridColumnAndTheLastPanelRowStay)
{
    for (int i = 0; i < 40; ++i) {
        sg1.select_cell(0, 2);
        mi_col2panelClick();
    }
    EXPECT_EQ(sg1.ColCount, 1);
    EXPECT_TRUE(layout_is_sound());
    const PmDaneState grid_menu = pm_danePopup(PmDaneSource::grid);
    EXPECT_FALSE(grid_menu.mi_col2panel_visible);
    for (int i = 0; i < 40; ++i) {
        p_Panel.sag_Panel.Row = 1;
        mi_col2dataClick();
    }
    EXPECT_EQ(sg1.ColCount, 26);
    EXPECT_EQ(p_Panel.sag_Panel.row_count(), 2);
    EXPECT_TRUE(layout_is_sound());
    EXPECT_FALSE(pm_danePopup(PmDaneSource::panel).mi_col2data_visible);
}

TEST_F(GridColumnLayoutTest, EveryColumnInThePanelOnThePreviewPage)
{
    Form1.PageControl1.ActivePage = Page::ts_DrawingPreview;
    przypisz_kolumny_strony();
    EXPECT_EQ(sg1.ColCount, 1);
    EXPECT_EQ(p_Panel.sag_Panel.row_count(), 28);
    for (int row = 1; row <= 27; ++row)
        EXPECT_EQ(panel_row_slot(row), GridSlot(uint8_t(row - 1)));
    EXPECT_EQ(panel_caption(1), "Teren istn.");
    EXPECT_EQ(pozycje_kolumn[L::lin], GridSlot(14));
    EXPECT_FALSE(grid_column_slot(0));
    EXPECT_TRUE(layout_is_sound());
    // Back on the data page the split returns.
    Form1.PageControl1.ActivePage = Page::ts_Data;
    przypisz_kolumny_strony();
    EXPECT_EQ(sg1.ColCount, 14);
    EXPECT_TRUE(layout_is_sound());
}

// On the preview page a panel row could be dragged from the grid's columns in among the
// panel's, which put a grid entry after panel entries: the layout then gave slots to the
// wrong grid columns and edits landed in other fields. The moved column now takes the
// side it was dropped on.
TEST_F(GridColumnLayoutTest, APreviewMoveAcrossTheSplitKeepsGridEntriesFirst)
{
    Form1.PageControl1.ActivePage = Page::ts_DrawingPreview;
    przypisz_kolumny_strony();
    sag_PanelRowMoved(1, 20); // ter, a grid column, among the panel columns
    EXPECT_TRUE(layout_is_sound());
    EXPECT_EQ(kolejnosc_kolumn[GridSlot(19)], 100); // ter is a panel row now
    sag_PanelRowMoved(27, 2); // rad_h, a panel column, among the grid columns
    EXPECT_TRUE(layout_is_sound());
    EXPECT_EQ(kolejnosc_kolumn[GridSlot(1)], 26);
    Form1.PageControl1.ActivePage = Page::ts_Data;
    przypisz_kolumny_strony();
    EXPECT_EQ(sg1.ColCount, 14);
    EXPECT_EQ(pozycje_kolumn[L::rad_h], GridSlot(1));
    EXPECT_TRUE(layout_is_sound());
}

TEST_F(GridColumnLayoutTest, RandomMovesOnBothPagesKeepEveryColumnInOnePlace)
{
    std::mt19937 random(1234);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int step = 0; step < 3000; ++step) {
        const bool preview = pick(0, 3) == 0;
        Form1.PageControl1.ActivePage = preview ? Page::ts_DrawingPreview : Page::ts_Data;
        przypisz_kolumny_strony();
        switch (pick(0, 3)) {
        case 0: sg1ColumnMoved(pick(-1, sg1.ColCount), pick(-1, sg1.ColCount)); break;
        case 1: sag_PanelRowMoved(pick(0, 28), pick(0, 28)); break;
        case 2:
            sg1.select_cell(pick(0, 27), 2);
            mi_col2panelClick();
            break;
        default:
            p_Panel.sag_Panel.Row = pick(0, 28);
            mi_col2dataClick();
            break;
        }
        ASSERT_TRUE(layout_is_sound()) << "step " << step;
    }
}

TEST_F(GridColumnLayoutTest, WidthsAreTakenByTheColumnShown)
{
    sg1ColumnMoved(0, 3); // ter now in grid column 3
    sg1_column_resized(3, 91);
    EXPECT_EQ(szerokosci_kolumn_biezace[C::ter], 91);
    sg1ColWidthsChanged({40, 41});
    EXPECT_EQ(szerokosci_kolumn_biezace[C::dno], 40);
    EXPECT_EQ(szerokosci_kolumn_biezace[C::zag], 41);
    sg1_column_resized(20, 77); // no grid column
    sg1_column_resized(1, 0);   // no width
    EXPECT_EQ(szerokosci_kolumn_biezace[C::zag], 41);
    // On the preview page the one empty column's width is nobody's.
    Form1.PageControl1.ActivePage = Page::ts_DrawingPreview;
    przypisz_kolumny_strony();
    sg1ColWidthsChanged({300});
    EXPECT_EQ(szerokosci_kolumn_biezace[C::dno], 40);
}

TEST_F(GridColumnLayoutTest, ContextMenuFollowsTheComponentAndTheColumn)
{
    sg1.select_cell(10, 3);
    PmDaneState m = pm_danePopup(PmDaneSource::grid);
    EXPECT_TRUE(m.mi_col2panel_visible);
    EXPECT_EQ(m.mi_col2panel_caption, QString::fromUtf8("Przenieś kolumnę \"Komentarz\" do \"Panela\""));
    EXPECT_FALSE(m.mi_col2data_visible);
    EXPECT_TRUE(m.a_AdjustColWidths_visible);
    EXPECT_EQ(m.column, C::kom);
    EXPECT_FALSE(m.mi_ColExchange_visible);
    EXPECT_TRUE(m.a_ProfileSplit_enabled);

    sg1.select_cell(0, 2);
    sg1.Selection.Bottom = 4;
    m = pm_danePopup(PmDaneSource::grid);
    EXPECT_TRUE(m.mi_InterpolationBetweenNodes_visible);
    EXPECT_FALSE(m.mi_SlopeInterpolation_visible);
    EXPECT_TRUE(m.mi_ColExchange_visible);
    EXPECT_TRUE(m.mi_ChangeValue_enabled);

    p_Panel.sag_Panel.Row = 11; // user1
    m = pm_danePopup(PmDaneSource::panel);
    EXPECT_FALSE(m.mi_col2panel_visible);
    EXPECT_TRUE(m.mi_col2data_visible);
    EXPECT_EQ(m.mi_col2data_caption, QString::fromUtf8("Przenieś kolumnę \"Calc 1\" do tabeli \"Dane\""));
    EXPECT_EQ(m.column, C::user1);
    EXPECT_TRUE(m.mi_ColExchange_visible);
    EXPECT_FALSE(m.a_AdjustColWidths_visible);

    m = pm_danePopup(PmDaneSource::none);
    EXPECT_FALSE(m.column);
    EXPECT_FALSE(m.mi_col2panel_visible);
}

// Column moves are kept at exit and come back at the next start.
class GridLayoutRestartTest : public GridColumnLayoutTest {
protected:
    void SetUp() override
    {
        GridColumnLayoutTest::SetUp();
        install_settings_blocks();
        katalog_konfiguracji = dir_.path() + "/";
        katalog_programu = dir_.path() + "/program/";
        connect_state_mirrors(main_window_);
    }
    QObject main_window_;
    QTemporaryDir dir_;
    platform::ScopedScriptedUi ui_;
};

TEST_F(GridLayoutRestartTest, MovesAndWidthsSurviveARestart)
{
    sg1ColumnMoved(10, 0); // kom first
    sg1.select_cell(6, 2); // pipe into the panel
    mi_col2panelClick();
    p_Panel.sag_Panel.Row = 3; // kol into the grid
    mi_col2dataClick();
    sg1_column_resized(0, 250);
    const auto order = kolejnosc_kolumn;
    const auto widths = szerokosci_kolumn_biezace;
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));

    reset_column_layout();
    przypisz_kolumny(false, false);
    ASSERT_TRUE(czytaj_opcje(default_settings_file(), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, order);
    EXPECT_EQ(szerokosci_kolumn_biezace, widths);
    // The settings reader laid the grid out again through the listener.
    EXPECT_EQ(sg1.ColCount, 14);
    EXPECT_EQ(pozycje_kolumn[L::kom], GridSlot(0));
    EXPECT_EQ(p_Panel.sag_Panel.cell(0, 13), "Rura");
    EXPECT_EQ(pozycje_kolumn[L::kol], GridSlot(13));
    EXPECT_TRUE(layout_is_sound());
    EXPECT_TRUE(ui_.fake.texts("warning").isEmpty());
}

TEST_F(GridLayoutRestartTest, ASettingsOrderThatIsNoPermutationGivesTheDefaultLayout)
{
    QString text = "[Dane]\r\n";
    for (int s = 0; s < 27; ++s)
        text += QString("ind_%1=%2\r\n").arg(s).arg(s == 3 ? 0 : kolejnosc_kolumn_domyslna.values[s]);
    QFile file(dir_.filePath("bad.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    sg1ColumnMoved(0, 5);
    ASSERT_TRUE(czytaj_opcje(dir_.filePath("bad.ini"), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, kolejnosc_kolumn_domyslna);
    EXPECT_TRUE(layout_is_sound());
}

} // namespace
