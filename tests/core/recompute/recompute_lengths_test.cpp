/*
 * Checks the recomputations that follow an edit of a profile: lengths and drawing positions, the
 * chainages annotations copy from their nodes, and the links from nodes to pipe systems and sizes.
 * Each test fills the global project through the RecomputeTest helpers, calls one recomputation
 * and reads the result back from the same global state. Annotations find their node by id, and
 * nodes find their pipe system by id, so the ids given in the setup differ from the positions
 * expected back.
 */
#include "core/recompute/przelicz_test_support.h"

#include "core/objects/pipe_systems.h"
#include "core/recompute/recompute_lengths.h"

namespace {

class PrzeliczLengths : public RecomputeTest {};

TEST_F(PrzeliczLengths, ProfileLengthsAndDrawingPositions)
{
    topcje.cb_jedn = 3; // m
    topcje.sag_DrawingProperties.set_cell(1, 1, "500");
    set_nodes(0, {make_node(1, 0, 0, 10), make_node(2, 0, 0, 30), make_node(3, 0, 0, 0)});
    // Set after set_nodes, which restarts the chainages from 0. The profile now runs from 5 to 45,
    // and its length is still 40.
    node(0).odl = 5;
    node(1).odl = 15;
    node(2).odl = 45;
    // Node 0 draws at the 1:500 of the grid, 100 / 500 = 0.2 per metre, and node 1 at its own
    // 1:1000, 0.1 per metre. The positions add up from these: 10 × 0.2 = 2, then 2 + 30 × 0.1 = 5.
    node(1).scale = 1000;
    set_nodes(1, {});
    set_nodes(2, {make_node(1, 0, 0, 10), make_node(2, 0, 0, 0)});
    profile(2).rysuj = 0;
    profile(2).dlugosc_skala = 9;

    EXPECT_EQ(oblicz_dlugosci("all"), "");
    EXPECT_EQ(profile(0).dlugosc, 40);
    EXPECT_EQ(profile(1).dlugosc, 0);
    EXPECT_DOUBLE_EQ(node(0).linia_a, 0.2); // 100000 / (1000 × 500)
    EXPECT_DOUBLE_EQ(node(1).linia_a, 0.1);
    EXPECT_DOUBLE_EQ(node(1).linia_b, 2.0);
    EXPECT_DOUBLE_EQ(node(2).linia_b, 5.0);
    EXPECT_DOUBLE_EQ(profile(0).dlugosc_skala, 5.0);
    EXPECT_EQ(profile(2).dlugosc_skala, 0); // not drawn

    // A wrong length is planted to show that this narrower request leaves dlugosc alone.
    profile(0).dlugosc = 1;
    oblicz_dlugosci("dlugosci_ze_skala");
    EXPECT_EQ(profile(0).dlugosc, 1);
}

TEST_F(PrzeliczLengths, AnnotationChainagesFollowTheirNodes)
{
    set_nodes(0, {make_node(4, 0, 0, 10), make_node(7, 0, 0, 0)});
    node(1).odl = 12.5;
    profile().kolizje.resize(2);
    profile().kolizje[0].wezel_id = 7;
    profile().kolizje[1].wezel_id = 9; // node gone
    profile().kolizje[1].pikieta_wezla = 3;
    profile().oslonowe.resize(1);
    profile().oslonowe[0].wezel_id = 7;

    // 'k' refreshes the collisions only, so the casing entry still holds 0 until 'a' is asked for.
    odswiez_odl(0, 'k');
    EXPECT_EQ(profile().kolizje[0].pikieta_wezla, 12.5);
    EXPECT_EQ(profile().kolizje[1].pikieta_wezla, 3);
    EXPECT_EQ(profile().oslonowe[0].pikieta_wezla, 0);
    odswiez_odl(0, 'a');
    EXPECT_EQ(profile().oslonowe[0].pikieta_wezla, 12.5);
    odswiez_odl(5, 'a'); // outside the project: nothing
}

class PrzeliczPipeSystems : public RecomputeTest {
protected:
    static void add_system(int id, const QString &name, QStringList sizes)
    {
        mat_rura_typosz s;
        s.dane_glowne.indeks = id;
        s.dane_glowne.nazwa = name;
        s.srednice = sizes;
        biezacy_projekt.typoszeregi.push_back(s);
    }
};

TEST_F(PrzeliczPipeSystems, ListKeepsItsSelection)
{
    add_system(3, "PVC", {});
    add_system(8, "PE", {});
    tPipeSystem.odswiez();
    EXPECT_EQ(tPipeSystem.lb_System.Items, QStringList({"3=PVC", "8=PE"}));
    EXPECT_EQ(tPipeSystem.lb_System.ItemIndex, 0);
    tPipeSystem.lb_System.ItemIndex = 1;
    // The selected row 1 goes away with its system, and the list then selects nothing instead of
    // moving to the remaining row.
    biezacy_projekt.typoszeregi.pop_back();
    tPipeSystem.odswiez();
    EXPECT_EQ(tPipeSystem.lb_System.ItemIndex, -1);
}

TEST_F(PrzeliczPipeSystems, NodesLinkedBySystemIdAndSize)
{
    add_system(3, "PVC", {"110", "160/147", "200"});
    add_system(8, "PE", {"110"});
    // Node 1 names no system and takes the profile's main one, id 3 at position 0. Node 2 names id
    // 8 itself, which is position 1.
    set_nodes(0, {make_node(1, 0, 0, 1, 160), make_node(2, 0, 0, 1, 110), make_node(3, 0, 0, 1, 110),
                  make_node(4, 0, 0, 0, 250)});
    profile().main_typosz_id = 3;
    // With unequal halves the size is looked up as "160/147", the second entry, hence index 1.
    node(0).fi.s2 = 147;
    node(2).tidx = 8;
    node(3).tidx = 5; // no such system
    node(3).typosz_idx2 = 4;
    tPipeSystem.odswiez_idx_w_odc(-1, -1);
    EXPECT_EQ(node(0).typosz_idx, 0);
    EXPECT_EQ(node(0).typosz_idx2, 1);
    EXPECT_EQ(node(1).typosz_idx2, 0);
    EXPECT_EQ(node(2).typosz_idx, 1);
    EXPECT_EQ(node(3).typosz_idx, -1);
    EXPECT_EQ(node(3).typosz_idx2, 4); // kept when the system is not found

    biezacy_projekt.typoszeregi.clear();
    // The range 0, 1 touches node 1 of profile 0 alone, where -1, -1 above covered the whole
    // project. With no systems left both indices become -1, unlike the unknown id above, which
    // kept its size index.
    tPipeSystem.odswiez_idx_w_odc(0, 1);
    EXPECT_EQ(node(1).typosz_idx, -1);
    EXPECT_EQ(node(1).typosz_idx2, -1);
    EXPECT_EQ(node(0).typosz_idx, 0); // outside the range given
}

TEST_F(PrzeliczPipeSystems, SizeTexts)
{
    EXPECT_EQ(pipe_size_text(160, 147), "160/147");
    EXPECT_EQ(pipe_size_text(110, 110), "110");
    EXPECT_EQ(pipe_size_text(110.2, 110.2), "111"); // rounded upward with euro rounding
    platform::set_euro_rounding(false);
    EXPECT_EQ(pipe_size_text(110.2, 110.2), "110");
    // A size beyond every integer (a pasted "1e22") was converted to one, which is undefined
    // behaviour (here "-9223372036854775808"); it keeps its digits. A size rounded to -0 is 0.
    EXPECT_EQ(pipe_size_text(1e22, 1e22), "10000000000000000000000");
    EXPECT_EQ(pipe_size_text(-0.2, -0.2), "0");
}

} // namespace
