#include "global_state_support.h"

#include "core/model/project_state.h"
#include "core/queries/deflection.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class DeflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        topcje.CalcLengthAngleFromCoords = true;
        Form1.rg_ManuallyValueDistance = 0; // lengths, so angles come from the coordinates
    }
    void TearDown() override { reset_global_state(); }

    // A route of 40 m segments from a surveyed point, heading 95° for three segments and
    // 80° after a 15° bend at node 3, its coordinates rounded to `decimals`.
    static void survey(int decimals)
    {
        odcinek &o = odcinki[0];
        o.wezly.assign(7, wezel{});
        double x = 5570123.45;
        double y = 6543210.12;
        const double scale = std::pow(10.0, decimals);
        for (std::size_t i = 0; i < o.wezly.size(); ++i) {
            wezel &w = o.wezly[i];
            w.id = uint16_t(i + 1);
            w.wspl = PlanPoint::of(std::round(x * scale) / scale, std::round(y * scale) / scale);
            const double heading = (i < 3 ? 95.0 : 80.0) * M_PI / 180.0;
            x += 40.0 * std::cos(heading);
            y += 40.0 * std::sin(heading);
        }
        przelicz(0, false, GridSlot::all());
    }

    static std::vector<double> shown()
    {
        std::vector<double> out;
        for (std::size_t i = 0; i < odcinki[0].wezly.size(); ++i)
            out.push_back(shown_deflection(0, uint16_t(i), odcinki, aktywny_profil, Form1, topcje));
        return out;
    }
};

// Coordinates surveyed to the centimetre gave deflections of 0.004° to 0.019° on straight
// runs, drawn as bends in the angle band, 14.999° for a 15° bend, and the direction of the
// first segment (95°) as the first node's deflection.
TEST_F(DeflectionTest, TheSheetShowsOnlyWhatTheCoordinatesResolve)
{
    survey(2);
    const std::vector<wezel> &w = odcinki[0].wezly;
    EXPECT_NE(w[0].kat, 0.0) << "the first node keeps its direction for the scheme";
    for (std::size_t i : {1, 2, 4, 5})
        EXPECT_NE(w[i].kat, 0.0) << i << ": the rounding makes straight runs bend a little";
    EXPECT_NE(w[3].kat, 15.0);
    EXPECT_EQ(shown(), (std::vector<double>{0, 0, 0, 15.0, 0, 0, 0}));

    // Millimetres resolve a tenfold smaller angle: hundredths of a degree.
    survey(3);
    EXPECT_NE(odcinki[0].wezly[3].kat, 15.0);
    EXPECT_EQ(shown(), (std::vector<double>{0, 0, 0, 15.0, 0, 0, 0}));
    EXPECT_EQ(shown_deflection(0, 3, odcinki, aktywny_profil, Form1, topcje) * 100.0, std::round(odcinki[0].wezly[3].kat * 100.0));
}

TEST_F(DeflectionTest, AnglesNotTakenFromCoordinatesShowAsTheyAre)
{
    survey(2);
    for (wezel &w : odcinki[0].wezly)
        w.kat = 0.0;
    odcinki[0].wezly[0].kat = 95.0;
    odcinki[0].wezly[2].kat = -12.3456;
    odcinki[0].wezly[6].kat = 33.0;
    // Chainages kept, or the option off: the angles are the designer's own.
    Form1.rg_ManuallyValueDistance = 1;
    EXPECT_EQ(shown(), (std::vector<double>{0, 0, -12.3456, 0, 0, 0, 0}));
    Form1.rg_ManuallyValueDistance = 0;
    topcje.CalcLengthAngleFromCoords = false;
    EXPECT_EQ(shown(), (std::vector<double>{0, 0, -12.3456, 0, 0, 0, 0}));
    // Without plan points at the node's neighbours there are no coordinates to read.
    topcje.CalcLengthAngleFromCoords = true;
    odcinki[0].wezly[3].wspl = odcinki[0].wezly[3].wspl.with(PlanAxis::x, std::nullopt);
    EXPECT_EQ(shown_deflection(0, 2, odcinki, aktywny_profil, Form1, topcje), -12.3456);
    EXPECT_EQ(shown_deflection(1, 2, odcinki, aktywny_profil, Form1, topcje), 0.0) << "no such profile";
}

// Whole metres typed by hand are not taken as known to the metre only: a bend of 1.43°
// between them is a bend, read to the tenth as centimetres would be.
TEST_F(DeflectionTest, WholeMetresCountAsCentimetres)
{
    odcinek &o = odcinki[0];
    o.wezly.assign(3, wezel{});
    const double xs[] = {1000, 1040, 1080};
    const double ys[] = {2000, 2000, 2001};
    for (std::size_t i = 0; i < 3; ++i) {
        o.wezly[i].id = uint16_t(i + 1);
        o.wezly[i].wspl = PlanPoint::of(xs[i], ys[i]);
    }
    przelicz(0, false, GridSlot::all());
    EXPECT_NEAR(o.wezly[1].kat, -1.4321, 1e-4);
    EXPECT_DOUBLE_EQ(shown_deflection(0, 1, odcinki, aktywny_profil, Form1, topcje), -1.4);
}

// Beside a node without a plan point (0, 0) the angle is the one typed, shown as it is.
TEST_F(DeflectionTest, AnAngleBesideANodeNeverPlacedIsShownAsTyped)
{
    odcinek &o = odcinki[0];
    o.wezly.assign(3, wezel{});
    const double xs[] = {0, 1040, 1080};
    const double ys[] = {0, 2000, 2001};
    for (std::size_t i = 0; i < 3; ++i) {
        o.wezly[i].id = uint16_t(i + 1);
        o.wezly[i].wspl = PlanPoint::of(xs[i], ys[i]);
    }
    o.wezly[0].dlug = 40;
    o.wezly[1].kat = 14.987;
    przelicz(0, false, GridSlot::all());
    EXPECT_DOUBLE_EQ(o.wezly[1].kat, 14.987);
    EXPECT_DOUBLE_EQ(shown_deflection(0, 1, odcinki, aktywny_profil, Form1, topcje), 14.987);
}

} // namespace
