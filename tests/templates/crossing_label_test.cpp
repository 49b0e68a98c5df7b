/*
 * Checks how uzupelnij_opis_kolizji replaces the @ placeholders of a crossing's label with its
 * data and with pipe and terrain ordinates at its chainage. The fixture rebuilds the global
 * project for each test and has it recalculated before any label is filled. The tests then change
 * the crossing, the window modes or a TagProject and compare the text. The last test goes through
 * wypelnij_linie, which fills the label stored in the crossing.
 */
#include "annotations/annotation_frame_support.h"

#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "files/options/window_choices.h"
#include "templates/crossing_label.h"
#include "templates/open_project/open_project_tags.h"

#include <gtest/gtest.h>

namespace {

// One profile of four nodes every 50 m, terrain 102.0, inverts 100.0, 99.5, ... (so the
// pipe bottom at chainage 25 is 99.75), pipes DN 200; a crossing at node 1 + 25 m with
// bottom 99.0, width 100, angle 90, medium gaz and clearance -0.3.
class CrossingLabel : public ::testing::Test {
protected:
    // przelicz and przygotuj_linie_terenu take the profile by index, so odcinki has to be assigned
    // first.
    void SetUp() override
    {
        reset_global_state();
        odcinek o = annotation_test_profile(1, 4);
        kolizja k = crossing("gaz", 99.0, 1, 25, 100);
        k.kat = 90;
        k.h_pionowe = -0.3;
        o.kolizje = {k};
        odcinki = {o};
        przelicz(0, false, GridSlot::all());
        przygotuj_linie_terenu(0, line_mode::existing_terrain);
    }
    void TearDown() override { reset_global_state(); }

    // A reference to the live crossing: edits reach the next label, but nothing is recalculated
    // after SetUp.
    static kolizja &k() { return odcinki[0].kolizje[0]; }
    // The project is fetched anew for each label, so a window mode changed between two calls takes
    // effect.
    static QString label(const QString &opis) { return uzupelnij_opis_kolizji(opis, 0, 0, open_project_for_tags()); }
};

TEST_F(CrossingLabel, EveryPlaceholderIsFilledInItsOrder)
{
    struct Case {
        const char *opis;
        const char *expected;
    };
    // The axis adds half the diameter to the bottom: 99.75 + 0.10 = 99.85 for the pipe, 99.00 +
    // 0.05 = 99.05 for the crossing. The @z figures are terrain less crossing, 102.00 - 99.05 =
    // 2.95. A second @d stays as it is, while repeated @p and @r are all filled; the longer @pd
    // and @po must not be eaten by @p.
    const Case cases[] = {
        {"@m DN@d, H=@h m", "gaz DN100, H=-0.30 m"},
        {"@d/@d", "100/@d"},
        {"@l @k @o @w", "25.00 90 0 0"},
        {"@p @p", "99.75 99.75"},
        {"@pd @po @p", "99.75 99.85 99.75"},
        {"rura @p", "rura 99.75"},
        {"@rd @ro @r", "99.00 99.05 99.00"},
        {"@r@r", "99.0099.00"},
        {"@t", "102.00"},
        {"@zd @zo @z", "3.00 2.95 3.00"},
        {"@zo @zd", "2.95 3.00"},
        {"@x @ @", "@x @ @"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(label(QString::fromUtf8(c.opis)), QString::fromUtf8(c.expected)) << c.opis;
}

TEST_F(CrossingLabel, TheModesOfTheEditorAndOfTheMainWindowChooseTheOrdinates)
{
    tkolizje.rg_PipeOrdinateMode = 1; // the crossing's axis
    EXPECT_EQ(label("@r @z"), "99.05 2.95");
    // The top is the bottom plus the full diameter, 99.75 + 0.20 = 99.95.
    Form1.rg_PipeOrdinateMode = 2; // the pipe's top
    EXPECT_EQ(label("@p"), "99.95");
    // Form1's mode is still 2 here, so this option overrides it.
    topcje.cb_AlwaysShowBottomPipe = true;
    EXPECT_EQ(label("@p"), "99.75");
}

TEST_F(CrossingLabel, TheHandedProjectsChoiceOfTheCrossingsOrdinateIsTheOneRead)
{
    TagProject own = open_project_for_tags();
    own.crossing_pipe_ordinate = 1; // the crossing's axis, while the window shows its bottom
    EXPECT_EQ(uzupelnij_opis_kolizji("@r @z", 0, 0, own), "99.05 2.95");
    own.crossing_pipe_ordinate = 0;
    tkolizje.rg_PipeOrdinateMode = 1;
    EXPECT_EQ(uzupelnij_opis_kolizji("@r @z", 0, 0, own), "99.00 3.00") << "not the window's";
}

TEST_F(CrossingLabel, OutsideTheProfileAndWithoutTerrainTheirPlaceholdersStay)
{
    // The last node is at 3 * 50 = 150. Only @r is still filled, since it needs nothing but the
    // crossing's own bottom.
    k().odleglosc = 200; // chainage 200, past the last node and the terrain line
    EXPECT_EQ(label("@p @pd @po @r @t @zd @z"), "@p @pd @po 99.00 @t @zd @z");
}

TEST_F(CrossingLabel, AMediumHoldingAPlaceholderIsFilledByTheLaterStep)
{
    // @m is replaced before @pd, so a placeholder brought in by the medium is filled as well;
    // reordering the steps would change the result.
    k().medium = "x@pd";
    EXPECT_EQ(label("@m"), "x99.75");
}

TEST_F(CrossingLabel, TheTagEngineFillsTheCrossingsOwnLabel)
{
    k().opis = "@m DN@d";
    EXPECT_EQ(wypelnij_linie("@_tk_opis", "txt", 0, 0, 0, -1), "gaz DN100");
    EXPECT_EQ(wypelnij_linie("[@_tk_comment]", "txt", 0, 0, 0, -1), "[gaz DN100]");
    // Crossing 3 does not exist, which gives an empty text and not the raw tag.
    EXPECT_EQ(wypelnij_linie("@_tk_opis", "txt", 0, 3, 0, -1), "");
    // QString() compares equal to any empty string, so this does not tell null from empty.
    EXPECT_EQ(uzupelnij_opis_kolizji("@m", 5, 0, open_project_for_tags()), QString());
}

} // namespace
