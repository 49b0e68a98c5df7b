#include "global_state_support.h"
#include "qt_gtest_printers.h"

#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "mainwindow/treatment/treatment_plant.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

namespace {

class TreatmentPlantTest : public testing::Test {
protected:
    void SetUp() override { reset_global_state(); }
    void TearDown() override { reset_global_state(); }
};

TEST_F(TreatmentPlantTest, TheRealLengthCountsTheEndBarPerBedTheCheckOnce)
{
    // 3 lines of 16 m, the end bar as a drain, 1.5 m apart: 48 + 2 * 1.5 = 51 m.
    Form1.cb_IsEndBar = true;
    Form1.cb_DrainageEndBar = true;
    opcja_rozstaw_drenow = 1.5;
    drainage_beds_changed(1);
    DrainageFigures f = drainage_figures(16);
    EXPECT_EQ(f.dimensions, "3x16 m");
    EXPECT_EQ(f.real_length, QString::fromUtf8("Rzeczywista długość całkowita [mb]: 51.0"));
    EXPECT_EQ(f.shape_height, 3 * 8 - 5);
    EXPECT_EQ(f.shape_width, 16 * 5 - 2);
    EXPECT_EQ(f.grids_height, 3 * 17);
    // Two beds show 102.0; the check compares 3 + 96 = 99 with the required length.
    drainage_beds_changed(2);
    EXPECT_EQ(ilosc_zloz, 2);
    f = drainage_figures(16);
    EXPECT_TRUE(f.real_length.endsWith("102.0"));
    Form1.se_DrainageMinLength = 99;
    EXPECT_FALSE(drainage_fails());
    Form1.se_DrainageMinLength = 100;
    EXPECT_TRUE(drainage_fails());
    platform::set_decimal_separator(',');
    EXPECT_TRUE(drainage_figures(16).real_length.endsWith("102,0"));
}

TEST_F(TreatmentPlantTest, LinesLongerThan25MetresAreRedWhateverTheLength)
{
    Form1.tb_DrainageTrenchLength = 25;
    EXPECT_FALSE(drainage_figures(16).red);
    Form1.tb_DrainageTrenchLength = 26;
    EXPECT_TRUE(drainage_figures(16).red);
    // Without the end bar the sketch widens by 3 pixels and the last grid follows it.
    Form1.cb_IsEndBar = false;
    const DrainageFigures f = drainage_figures(16);
    EXPECT_EQ(f.shape_width, 26 * 5 - 2 + 3);
    EXPECT_EQ(f.last_grid_left, f.shape_width - 3 + 1);
}

TEST_F(TreatmentPlantTest, TheRequiredLengthSetsTheBeds)
{
    const struct {
        const char *text;
        int minimum, beds;
    } cases[] = {{"250", 3, 3}, {"300", 3, 3}, {"120", 1, 1}, {"121", 2, 2}, {"480", 4, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        drainage_beds_minimum = 1;
        drainage_min_length_changed(c.text);
        EXPECT_EQ(drainage_beds_minimum, c.minimum);
        EXPECT_EQ(Form1.se_DrainageBedsAmount, c.beds);
        EXPECT_EQ(ilosc_zloz, c.beds);
    }
    drainage_min_length_changed("");
    EXPECT_EQ(Form1.se_DrainageMinLength, 480);
}

TEST_F(TreatmentPlantTest, TheFilterFollowsTheBarMovedToTheRequiredArea)
{
    Form1.se_SandFilterMinArea = 50;
    Form1.tb_SandFilterLength = 10;
    ilosc_zloz = 3;
    FilterFigures f = filter_changed(FilterBar::Length);
    EXPECT_EQ(Form1.tb_SandFilterWidth, 5);
    EXPECT_EQ(ilosc_zloz, 1);
    EXPECT_EQ(f.real_area, QString::fromUtf8("Rzeczywista powierzchnia całkowita [m2]: 50"));
    EXPECT_EQ(f.dimensions, "5m x10m");
    EXPECT_FALSE(f.red);
    // The width moved to 2: the length follows to 25, which its range keeps at 20.
    Form1.tb_SandFilterWidth = 2;
    f = filter_changed(FilterBar::Width);
    EXPECT_EQ(Form1.tb_SandFilterLength, 20);
    EXPECT_TRUE(f.red);
    // Shown again, nothing moves and the beds stay.
    ilosc_zloz = 2;
    Form1.tb_SandFilterWidth = 1;
    filter_changed(FilterBar::None);
    EXPECT_EQ(Form1.tb_SandFilterWidth, 1);
    EXPECT_EQ(ilosc_zloz, 2);
}

TEST_F(TreatmentPlantTest, SumpGridsMarkOneFirstLineAndAnyLastLines)
{
    sump_grid_click(true, 2);
    sump_grid_click(true, 2); // a marked row of the first grid stays marked
    sump_grid_click(true, 4);
    EXPECT_EQ(Form1.sg_FirstSump, (std::array<bool, 6>{false, false, false, false, true, false}));
    sump_grid_click(false, 1);
    sump_grid_click(false, 3);
    sump_grid_click(false, 1); // a marked row of the last grid is unmarked
    EXPECT_EQ(Form1.sg_LastSump, (std::array<bool, 6>{false, false, false, true, false, false}));
    sump_grid_click(false, 6); // no such row
    Form1.e_ElectrLength.clear();
    electr_length_exit();
    EXPECT_EQ(Form1.e_ElectrLength, "0");
}

} // namespace
