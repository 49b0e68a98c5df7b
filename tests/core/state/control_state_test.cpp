/*
 * Checks the grid model and the state the dialog controls start from. Grid cells are addressed by
 * column first, then row, and each grid test changes one grid step by step, so its expectations
 * depend on the calls before them. The control tests work on the globals topcje and Form1, which
 * outlive a test, so each first resets the state it reads.
 */
#include "core/state/option_test_support.h"

#include "core/state/form1_state.h"
#include "core/state/option_controls.h"
#include "core/state/option_globals.h"
#include "core/state/string_grid_state.h"
#include "core/state/topcje_state.h"

#include <gtest/gtest.h>

namespace {

TEST(StringGridState, KeepsCellsWhenResizedAndIgnoresCellsOutsideIt)
{
    StringGridState grid(3, 2);
    grid.set_row(1, {"a", "b", "c", "beyond"});
    grid.set_row_count(4);
    grid.set_cell(2, 3, "z");
    EXPECT_EQ(grid.row(1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(grid.cell(2, 3), "z");

    // Column 3, row 4 and column -1 lie just outside the grid of 3 columns and 4 rows: such writes
    // do not enlarge it.
    grid.set_cell(3, 1, "x");
    grid.set_cell(0, 4, "x");
    grid.set_cell(-1, 0, "x");
    EXPECT_EQ(grid.cell(3, 1), "");
    EXPECT_EQ(grid.cell(0, -1), "");
    EXPECT_EQ(grid.row_count(), 4);

    grid.set_col_count(2);
    EXPECT_EQ(grid.row(1), QStringList({"a", "b"}));
    grid.set_row_count(2);
    EXPECT_EQ(grid.cell(2, 3), "");
}

TEST(StringGridState, InsertsAndDeletesRowsInPlace)
{
    StringGridState grid(1, 4);
    grid.set_row(1, {"1"});
    grid.set_row(2, {"2"});
    grid.set_row(3, {"3"});
    // The column reads "", 1, 2, 3. Inserting at 2 gives "", 1, "", 2, 3, and deleting row 1
    // leaves "", "", 2, 3.
    grid.insert_row(2);
    EXPECT_EQ(grid.row_count(), 5);
    EXPECT_EQ(grid.cell(0, 2), "");
    EXPECT_EQ(grid.cell(0, 3), "2");
    grid.delete_row(1);
    grid.delete_row(9);
    EXPECT_EQ(grid.row_count(), 4);
    EXPECT_EQ(grid.cell(0, 1), "");
    // Index 4 equals the row count, so the row is appended. clear_rows(2) then blanks row 3, which
    // held "3", but removes no row.
    grid.insert_row(4);
    grid.clear_rows(2);
    EXPECT_EQ(grid.row_count(), 5);
    EXPECT_EQ(grid.cell(0, 3), "");
}

TEST(ControlStates, LayerTableStartsWithTheBaseLayerOnly)
{
    reset_topcje_state();
    const StringGridState &layers = topcje.sag_Layers;
    ASSERT_EQ(layers.row_count(), 2);
    EXPECT_EQ(layers.cell(2, 1), "1");
    EXPECT_EQ(layers.cell(3, 1), "CONTINUOUS");
    EXPECT_EQ(layers.cell(4, 1), "1");
    EXPECT_EQ(layers.cell(5, 1), QString(TopcjeState::check_off));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "200");
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(3, 3), "SCHEMAT");
    EXPECT_EQ(topcje.sag_Fonts.cell(4, 1), "90%");
}

TEST(ControlStates, InitialDecimalTextsConvertWithACommaSeparator)
{
    // Texts such as "0.20" would not convert on a comma system and fall back to 0.
    reset_option_state(',');
    FakeOptionLinks links;
    EXPECT_EQ(topcje.e_SumpHollow, "0,20");
    contr2var(links);
    EXPECT_DOUBLE_EQ(opcja_przekroj_szerokosc_rozkopu, 0.2);
    EXPECT_DOUBLE_EQ(opcja_rozstaw_drenow, 1.5);
    EXPECT_DOUBLE_EQ(opcja_wys_drenaz_piasek, 0.4);
    // Later tests in the same process expect the point.
    reset_option_state('.');
}

TEST(ControlStates, ExactlyOnePreviewButtonIsDown)
{
    reset_form1_state();
    EXPECT_EQ(Form1.preview_button(), Form1State::PreviewButton::tb_PreviewProfile);
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    EXPECT_FALSE(Form1.tb_PreviewProfile.Down);
    EXPECT_TRUE(Form1.tb_PreviewScheme.Down);
    EXPECT_EQ(Form1.preview_button(), Form1State::PreviewButton::tb_PreviewScheme);
}

} // namespace
