#include "core/state/option_test_support.h"

#include "core/state/option_controls.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

class ColumnGrid : public ::testing::Test {
protected:
    void SetUp() override { reset_option_state('.'); }
    void TearDown() override { reset_option_state('.'); }

    FakeOptionLinks links;
    platform::ScopedScriptedUi ui;
    StringGridState &grid = topcje.sag_DataTable;
};

TEST_F(ColumnGrid, ShowsTheColumnsInDisplayOrder)
{
    links.order[0] = 3; // slot 0 shows "Długość", slot 3 shows "Teren istn."
    links.order[3] = 0;
    var2contr("opcje", links);
    ASSERT_EQ(grid.row_count(), 28);
    EXPECT_EQ(grid.row(1), QStringList({"1", "lang:Długość", "Długość", "m", "0.00", "50"}));
    EXPECT_EQ(grid.row(4), QStringList({"4", "lang:Teren istn.", "Teren istn.", "m n.p.m.", "0.00", "75"}));
    // Columns of the side panel (code + 100) appear under their code.
    EXPECT_EQ(grid.row(27), QStringList({"27", "lang:Promień gięcia H", "Promień gięcia H", "m", "0.00", "50"}));
    EXPECT_EQ(grid.cell(4, 5), "0.0"); // the slope column has one decimal
}

TEST_F(ColumnGrid, TakesBackCaptionsUnitsDecimalsAndWidths)
{
    var2contr("opcje", links);
    grid.set_row(1, {"1", "x", "Teren", "m npm", "0.05", "90"});
    grid.set_cell(4, 2, "0.00"); // unchanged decimals of "Rzędna rury"
    grid.set_cell(5, 3, "");     // an empty width leaves the width as it was
    EXPECT_FALSE(contr2var(links));
    EXPECT_EQ(links.captions[0], "Teren");
    EXPECT_EQ(links.units[0], "m npm");
    EXPECT_EQ(links.decimals[0], 2); // "0.05" keeps two decimals
    EXPECT_EQ(links.widths[0], 90);
    EXPECT_EQ(links.widths[2], 62);

    grid.set_cell(4, 1, "0"); // two decimals become none
    EXPECT_TRUE(contr2var(links));
    EXPECT_EQ(links.decimals[0], 0);
}

TEST_F(ColumnGrid, IsNotTakenBackBeforeItWasFilled)
{
    // The grid starts without its 27 column rows: nothing may blank the captions.
    EXPECT_FALSE(contr2var(links));
    EXPECT_EQ(links.captions[0], "Teren istn.");
    EXPECT_EQ(links.units[1], "m n.p.m.");
}

TEST_F(ColumnGrid, WidthThatIsNoNumberIsReportedAndTheRestIsStillTakenBack)
{
    // Such a width used to end the take-back at its row with a conversion error: the
    // later columns, the computed column's unit and both colours were never taken.
    var2contr("opcje", links);
    grid.set_cell(5, 1, "99999999999999999999");
    grid.set_cell(5, 2, "70000");
    grid.set_cell(2, 27, "Last");
    topcje.p_ActiveRowColor = QColor(1, 1, 1);
    opcja_calc_column_formula.clear();
    topcje.e_CalcColumnFormula = "@_td_dlugosc";
    contr2var(links);
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_EQ(links.widths[0], 75);
    EXPECT_EQ(links.widths[1], 65535);
    EXPECT_EQ(links.captions[26], "Last");
    EXPECT_EQ(links.units[24], "m");
    EXPECT_EQ(opcja_active_row_color, QColor(1, 1, 1));
}

TEST_F(ColumnGrid, ComputedColumnUnitFollowsTheFormulasPlaceholders)
{
    struct Case {
        const char *formula;
        const char *unit;
    };
    for (const Case c : {Case{"", "-"},
                         Case{"@_td_rzedna_dna", "m n.p.m."},
                         Case{"@_td_rzedna_dna-@_td_zaglebienie", "?"},
                         Case{"@_td_dlugosc*@_td_szerokosc", "m"},
                         Case{"@_td_srednica", "mm"},
                         Case{"@_td_srednica_m", "m"},
                         Case{"@_td_srednica_m+@_td_srednica", "?"},
                         Case{"@_td_wspl_x+@_td_nasyp", "m3"},
                         Case{"@_td_przeplyw", "m3/h"},
                         Case{"@_td_spadek", "%"},
                         Case{"@_td_kat", "°"},
                         Case{"@_td_depth", "-"}}) {
        SCOPED_TRACE(c.formula);
        opcja_calc_column_formula = c.formula;
        set_calc_column_unit(links);
        EXPECT_EQ(links.units[24], QString::fromUtf8(c.unit));
    }
}

TEST_F(ColumnGrid, ComputedColumnTakesTheUnitTheUserGaveAColumn)
{
    links.units[0] = "m npm";
    opcja_calc_column_formula = "@_td_linia";
    var2contr("drenaz", links);
    EXPECT_EQ(links.units[24], "m npm");
}

} // namespace
