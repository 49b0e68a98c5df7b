// With the inverts (or the terrain) of the branches taken from the profile they join, the
// pass over the whole project (flows summed, every profile recomputed) leaves the project
// as a second pass finds it, and as a tab switch (the flows summed again, the shown profile
// recomputed) finds it. The branches used to take the joined profile's invert from before
// that profile was recomputed in the same pass: after an edit of the main profile's
// inverts, the next look moved the branch outlets; and a branch whose kept depth or slope
// places its outlet lost, to the adjustment that its own recomputation then undid, the
// value its file held.
#include "core/recompute/przelicz_test_support.h"

#include "core/earthwork/przygotuj_ilosci.h"
#include "core/recompute/flow_summation.h"

#include <vector>

namespace {

class NetworkPass : public RecomputeTest {
protected:
    void SetUp() override
    {
        RecomputeTest::SetUp();
        topcje.cb_CalculateInvertsAccordToMainSection = true;
    }

    // Profile p of network `type` with kept value `stala`: one node per name, 10 m
    // segments, terrain 105, inverts falling 1 % from `first_invert` (a node named "" is
    // left without terrain).
    static void make_profile(int p, char type, uint8_t stala, std::vector<QString> names, double first_invert)
    {
        while (static_cast<int>(odcinki.size()) <= p)
            odcinki.emplace_back();
        odcinek &o = odcinki[std::size_t(p)];
        o.idp = uint16_t(p + 1);
        o.networktype = QChar(type);
        o.pl2r_wart = 1;
        o.stala = stala;
        o.wezly.clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const double invert = first_invert - 0.1 * double(i);
            wezel w = make_node(uint16_t(i + 1), 105.0, invert, 10.0, 200.0);
            w.wez = names[i];
            w.zag = {105.0 - invert, 105.0 - invert};
            w.spad = 1.0;
            w.odl = 10.0 * double(i);
            o.wezly.push_back(w);
        }
    }

    // The panel shows the settings of the active profile, which its recomputation reads.
    static void show(uint16_t p)
    {
        aktywny_profil = p;
        Form1.rg_ManuallyValue = odcinki[p].stala;
        Form1.rg_ManuallyValueDistance = odcinki[p].stala_odleglosci;
        Form1.rg_PipeOrdinateMode = odcinki[p].rzedna;
    }

    // Every stored ordinate, depth and slope of the project.
    static std::vector<double> state()
    {
        std::vector<double> out;
        for (const odcinek &o : odcinki)
            for (const wezel &w : o.wezly)
                for (double v : {w.dno.s1, w.dno.s2, w.zag.s1, w.zag.s2, w.spad, w.ter.s1, w.ter.s2, w.ter_ef.s1,
                                 w.ter_ef.s2, w.terp.s1, w.terp.s2})
                    out.push_back(v);
        return out;
    }

    // The whole pass, as opening and every command run it, then a second one and a tab
    // switch to every profile, which must find nothing to change.
    static void expect_settled_by_one_pass()
    {
        przygotuj_ilosci(false);
        const std::vector<double> settled = state();
        przygotuj_ilosci(false);
        EXPECT_EQ(state(), settled) << "a second pass";
        for (uint16_t p = 0; p < odcinki.size(); ++p) {
            show(p);
            przelicz_przeplywy();
            przelicz(p, true, GridSlot::all());
            EXPECT_EQ(state(), settled) << "a look at profile " << p;
        }
        show(0);
    }
};

// A sewer: the branches (before the main profile in the array) end at nodes of it. The
// main profile keeps its slopes, so an edit of its first invert moves every invert after
// it. The branches keep their inverts, depths and slopes in turn.
TEST_F(NetworkPass, BranchesOfAMainProfileTakeItsInvertsAsRecomputed)
{
    for (uint8_t branch_kept : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(branch_kept));
        make_profile(0, 'd', branch_kept, {"B1", "T"}, 101.0);
        make_profile(1, 'd', branch_kept, {"D1", "D2", "A3"}, 101.5);
        make_profile(2, 'd', 2, {"A1", "T", "A3", "A4"}, 100.0);
        biezacy_projekt.glowny_profil = 2;
        // The main profile as opened before its first recomputation: its inverts do not
        // follow its slopes yet.
        for (wezel &w : profile(2).wezly)
            w.spad = 2.0;
        // A branch outlet's invert as a file holds it, within the rounding of what the
        // branch's depth or slope gives: the main profile places it all the same.
        node(1, 0).dno = {100.9 + 3e-12, 100.9 + 3e-12};
        show(0);
        expect_settled_by_one_pass();
        EXPECT_NEAR(node(1, 2).dno.s2, 99.8, 1e-9);
        EXPECT_NEAR(node(1, 0).dno.s2, 99.8, 1e-9);

        node(0, 2).dno = {99.0, 99.0}; // the main's first invert typed anew
        przelicz(2, false, slot(LogicalColumn::dno));
        // The flows summed alone, as a tab switch sums them, leave the branches they
        // placed recomputed: their depths and slopes follow the outlets at once.
        przelicz_przeplywy();
        const std::vector<double> summed = state();
        expect_settled_by_one_pass();
        EXPECT_EQ(state(), summed) << "the flows summed after the edit";
        EXPECT_NEAR(node(1, 2).dno.s2, 98.8, 1e-9);
        EXPECT_NEAR(node(1, 0).dno.s2, 98.8, 1e-9); // the outlet follows the main profile
    }
}

// A branch joining a collector at a tee: the collector's pipe is 400 mm with its invert
// 100.00 there, the branch's 200 mm, so the axes meet with the branch outlet at 100.10
// whatever the two profiles' references. The outlet took it only where the branch keeps
// its inverts: a branch keeping its slopes or its depths stayed at 100.50, its own
// recomputation placing the outlet again from what it keeps. Now what it keeps follows
// the outlet (the depth, the slope of its last pipe), and nothing moves it afterwards.
TEST_F(NetworkPass, EveryBranchOutletMeetsTheMainProfileAndStaysThere)
{
    const char *kept_names[] = {"inverts", "depths", "slopes", "nothing"};
    for (uint8_t branch_kept : {0, 1, 2, 3}) {
        for (uint8_t reference : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "the branch keeps its " << kept_names[branch_kept] << ", reference "
                                            << int(reference));
            make_profile(0, 'd', 2, {"M1", "T", "M3"}, 100.1);
            make_profile(1, 'd', branch_kept, {"B1", "B2", "T"}, 100.7);
            for (wezel &w : profile(0).wezly)
                w.fi = {400.0, 400.0};
            node(1, 0).obiekt = "trójnik";
            profile(0).rzedna = 2;
            profile(1).rzedna = reference;
            biezacy_projekt.glowny_profil = 0;
            show(1);
            const double b2 = node(1, 1).dno.s2;
            EXPECT_NEAR(node(2, 1).dno.s2, 100.5, 1e-9);
            expect_settled_by_one_pass();
            EXPECT_NEAR(node(1, 0).dno.s2, 100.0, 1e-9);
            EXPECT_NEAR(node(2, 1).dno.s1, 100.1, 1e-9);
            EXPECT_NEAR(node(2, 1).dno.s2, 100.1, 1e-9);
            // The rest of the branch stays; its last pipe falls to the outlet.
            EXPECT_NEAR(node(1, 1).dno.s2, b2, 1e-9);
            if (branch_kept != 3)
                EXPECT_NEAR(node(1, 1).spad, 5.0, 1e-9);
            if (branch_kept == 1)
                EXPECT_NEAR(node(2, 1).zag.s2, 105.0 - 100.1, 1e-9);
        }
    }
}

// A water main (summed against the flow direction, so a profile's outlet is its first
// node), a branch of it and a branch of that branch, in the array in the reverse order of
// their joins: the branch keeps its slopes from its outlet on, so its invert where the
// second branch joins follows the main profile too. The same with the terrain taken from
// the joined profile, where the branch's terrain at that node is interpolated from its
// outlet's.
TEST_F(NetworkPass, BranchesOfBranchesFollowThroughEveryLevel)
{
    for (bool terrain : {false, true}) {
        SCOPED_TRACE(terrain);
        topcje.cb_CalculateTerrainAccordToMainSection = terrain;
        make_profile(0, 'w', 0, {"B2", "C2"}, 103.0);
        make_profile(1, 'w', 2, {"A2", "B2", "B3"}, 102.0);
        make_profile(2, 'w', 2, {"A1", "A2", "A3"}, 101.0);
        node(1, 1).ter = {0.0, 0.0}; // no terrain of its own
        biezacy_projekt.glowny_profil = 2;
        show(0);
        expect_settled_by_one_pass();

        node(0, 2).dno = {100.0, 100.0};
        node(1, 2).ter = {106.0, 106.0};
        przelicz(2, false, slot(LogicalColumn::dno));
        expect_settled_by_one_pass();
        EXPECT_NEAR(node(0, 1).dno.s1, 99.9, 1e-9);  // the branch's outlet at "A2"
        EXPECT_NEAR(node(1, 1).dno.s1, 99.8, 1e-9);  // 1 % over 10 m on
        EXPECT_NEAR(node(0, 0).dno.s1, 99.8, 1e-9);  // the second branch's outlet at "B2"
        if (terrain) {
            EXPECT_EQ(node(0, 1).ter, (dwie_wart{106.0, 106.0}));
            EXPECT_NEAR(node(1, 1).ter_ef.s1, 105.5, 1e-9);
            EXPECT_NEAR(node(0, 0).ter.s1, 105.5, 1e-9);
        }
    }
}

} // namespace
