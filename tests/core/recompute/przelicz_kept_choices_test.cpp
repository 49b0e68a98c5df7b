#include "core/recompute/przelicz_test_support.h"

namespace {

// The kept distance, the pipe-ordinate reference, the kept value of the invert
// interpolation and the terrain-from-depth switch used to be read from the profile panel,
// which shows the active profile, whatever profile was recomputed. Recomputing all
// profiles (as every drawing does) then rewrote another profile's chainages from stale
// lengths, its terrain from its depths, and its outlets against the wrong reference. Each
// profile now uses its own settings; the active profile still follows the panel.
class PrzeliczKeptChoices : public RecomputeTest {
protected:
    void SetUp() override
    {
        RecomputeTest::SetUp();
        // The panel shows the active profile 0: lengths kept, bottom reference, slope kept,
        // terrain from depths.
        Form1.rg_ManuallyValueDistance = 0;
        Form1.rg_PipeOrdinateMode = 0;
        Form1.rg_ManuallyValue = 2;
        Form1.cb_CalculateTerrainFromDepth = true;
        set_nodes(0, {make_node(1, 102, 100, 10), make_node(2, 102, 99, 0)});
    }
};

TEST_F(PrzeliczKeptChoices, OtherProfileKeepsItsChainagesAndTerrain)
{
    set_nodes(1, {make_node(1, 102, 0, 10), make_node(2, 103, 0, 10), make_node(3, 104, 0, 0)});
    profile(1).stala_odleglosci = 1;
    profile(1).stala = 1;
    node(1, 1).odl = 30;
    node(2, 1).odl = 70;
    for (int i = 0; i < 3; ++i)
        node(i, 1).zag = {2, 2};
    recompute_profiles(false);
    EXPECT_EQ(node(1, 1).odl, 30);
    EXPECT_EQ(node(2, 1).odl, 70);
    EXPECT_EQ(node(0, 1).dlug, 30);
    EXPECT_EQ(node(1, 1).dlug, 40);
    EXPECT_EQ(node(1, 1).ter, (dwie_wart{103, 103}));
    EXPECT_EQ(node(1, 1).dno, (dwie_wart{101, 101}));
}

TEST_F(PrzeliczKeptChoices, OtherProfileUsesItsOwnPipeReference)
{
    // Top of the pipe as reference: the larger pipe after node 1 keeps its outlet; with the
    // panel's bottom reference it would have been moved onto the inlet.
    set_nodes(1, {make_node(1, 102, 100, 10), make_node(2, 102, 99, 10, 400), make_node(3, 102, 98, 0)});
    profile(1).rzedna = 2;
    node(0, 1).spad = 1;
    recompute_profiles(false);
    EXPECT_NEAR(node(1, 1).dno.s1, 99.9, 1e-9);
    EXPECT_NEAR(node(1, 1).dno.s2, 99.0, 1e-9);
}

TEST_F(PrzeliczKeptChoices, OtherProfileInterpolatesInvertsByItsOwnKeptValue)
{
    topcje.cb_InterpolationPipeBottom = true;
    set_nodes(1, {make_node(1, 102, 100, 10), make_node(2, 102, 0, 10), make_node(3, 102, 99, 0)});
    profile(1).stala = 0;
    recompute_profiles(false);
    EXPECT_NEAR(node(1, 1).dno.s1, 99.5, 1e-9);
}

TEST_F(PrzeliczKeptChoices, ActiveProfileFollowsThePanel)
{
    // The panel handler recomputes before it stores the new choice in the profile.
    profile(0).stala_odleglosci = 0;
    Form1.rg_ManuallyValueDistance = 1;
    node(1).odl = 25;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(node(1).odl, 25);
    EXPECT_EQ(node(0).dlug, 25);

    const KeptChoices active = kept_choices(0, odcinki, aktywny_profil, Form1);
    EXPECT_EQ(active.kept_distance, 1);
    EXPECT_TRUE(active.terrain_from_depth);
    set_nodes(1, {});
    profile(1).stala_odleglosci = 1;
    profile(1).rzedna = 2;
    profile(1).stala = 0;
    const KeptChoices other = kept_choices(1, odcinki, aktywny_profil, Form1);
    EXPECT_EQ(other.kept_distance, 1);
    EXPECT_EQ(other.reference, 2);
    EXPECT_EQ(other.kept_value, 0);
    EXPECT_FALSE(other.terrain_from_depth);
}

// "Terrain from depth" moved the terrain at every recomputation of the shown profile and
// at none of the others: a node without terrain of its own (here the first, its terrain
// extrapolated from the next two) kept its invert while its profile was shown and took
// another one as soon as another tab was (222.57 m instead of 0 in a random run). Typed
// depths move the terrain in the recomputation of the edit; after it, the profile is the
// same recomputed by any way, shown or not.
TEST_F(PrzeliczKeptChoices, TerrainFromDepthIsTheSameWhicheverTabIsShown)
{
    topcje.cb_ExtrapolationGroundExists = true;
    profile(0).stala = 1;
    Form1.rg_ManuallyValue = 1;
    set_nodes(0, {make_node(1, 0, 0, 30), make_node(2, 110, 108, 30), make_node(3, 109, 107, 0)});
    node(0).zag = {0, 0};
    node(1).zag = {2.5, 2.5}; // typed: the terrain follows
    node(2).zag = {2, 2};
    przelicz(0, false, slot(LogicalColumn::zag));
    EXPECT_NEAR(node(1).ter.s1, 110.5, 1e-9);
    EXPECT_NEAR(node(1).dno.s1, 108, 1e-9);
    const std::vector<wezel> after_edit = odcinki[0].wezly;

    for (uint16_t shown : {0, 1}) {
        SCOPED_TRACE(shown);
        set_nodes(1, {make_node(1, 100, 98, 0)});
        aktywny_profil = shown;
        przelicz(0, false, GridSlot::all());
        for (std::size_t i = 0; i < after_edit.size(); ++i) {
            EXPECT_EQ(node(int(i)).ter, after_edit[i].ter) << i;
            EXPECT_EQ(node(int(i)).dno, after_edit[i].dno) << i;
            EXPECT_EQ(node(int(i)).zag, after_edit[i].zag) << i;
        }
    }
}

} // namespace
