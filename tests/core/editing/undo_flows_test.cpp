// Undo and redo sum again only the networks of the profiles an entry wrote, or none when
// it put back nothing the summation reads: the project must stand as a pass over every
// network leaves it, on generated networks under random edits.
#include "bench/project_generator.h"
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_changes.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/network_joins.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using L = LogicalColumn;

// The first node where the two projects differ ("" where none does).
std::string first_difference(const std::vector<odcinek> &a, const std::vector<odcinek> &b)
{
    for (std::size_t p = 0; p < a.size(); ++p)
        for (std::size_t i = 0; i < a[p].wezly.size(); ++i)
            if (!same_node_values(a[p].wezly[i], b[p].wezly[i]) || a[p].wezly[i].flow_przylaczy != b[p].wezly[i].flow_przylaczy)
                return "profile " + std::to_string(p) + ", node " + std::to_string(i);
    return "";
}

// Where the project, or what `pass` makes of it when given, differs from what a pass over
// every network makes of it; the project is left as the whole pass leaves it.
std::string differs_from_a_whole_pass(const std::function<void()> &pass = {})
{
    const std::vector<odcinek> before = odcinki;
    if (pass)
        pass();
    const std::vector<odcinek> passed = odcinki;
    odcinki = before;
    przelicz_przeplywy();
    return first_difference(passed, odcinki);
}

// A generated network of three types, summed, recomputed and summed again, with the
// branches' outlets adjusted to the pipes they join or not.
void generated_network(uint32_t seed, bool adjusting)
{
    ProjectShape shape;
    shape.nodes = 900;
    shape.profiles_per_type = 4;
    shape.seed = seed;
    generate_project(shape);
    topcje.cb_CalculateInvertsAccordToMainSection = adjusting;
    topcje.cb_CalculateTerrainAccordToMainSection = adjusting;
    przelicz_przeplywy();
    recompute_profiles(false);
    przelicz_przeplywy();
}

using Dice = std::function<std::size_t(std::size_t)>;

// Ten rounds on the generated network of `seed`, each changing one or two random profiles
// (`change` given the profile's nodes and the dice): what `pass` makes of the profiles
// changed must be what the pass over every network makes.
void expect_rounds_as_the_whole_pass(uint32_t seed, bool adjusting,
                                     const std::function<void(std::vector<wezel> &, const Dice &)> &change,
                                     const std::function<void(const std::vector<uint16_t> &)> &pass)
{
    generated_network(seed, adjusting);
    std::mt19937 rng(seed);
    const Dice pick = [&rng](std::size_t n) { return std::size_t(rng() % n); };
    for (int round = 0; round < 10; ++round) {
        std::vector<uint16_t> changed;
        for (int k = 0, count = 1 + int(pick(2)); k < count; ++k) {
            const uint16_t p = uint16_t(pick(odcinki.size()));
            changed.push_back(p);
            change(odcinki[p].wezly, pick);
        }
        ASSERT_EQ(differs_from_a_whole_pass([&] { pass(changed); }), "") << "round " << round;
    }
}

// The pass over some networks gives what the pass over all gives, after random changes of
// flows, names, inverts and terrain in a few profiles.
TEST(UndoFlows, ThePassOverSomeNetworksGivesWhatTheWholePassGives)
{
    const auto change = [](std::vector<wezel> &nodes, const Dice &pick) {
        wezel &w = nodes[pick(nodes.size())];
        w.flow += 0.5;
        w.dno.s1 -= 0.1;
        w.ter_ef.s1 += 0.2;
        const odcinek &other = odcinki[pick(odcinki.size())];
        nodes[pick(nodes.size())].wez = other.wezly[pick(other.wezly.size())].wez;
    };
    for (const bool adjusting : {false, true}) {
        for (uint32_t seed : {5u, 6u, 7u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (adjusting ? ", outlets adjusted" : ""));
            expect_rounds_as_the_whole_pass(seed, adjusting, change, przelicz_przeplywy_sieci);
        }
    }
    reset_global_state();
}

// After changes of inverts and terrain alone (no flow, no name), placing the outlets of
// the networks changed leaves what the pass over all, which sums again, leaves: the sums
// stand as they were.
TEST(UndoFlows, PlacingTheOutletsAfterInvertsAndTerrainGivesWhatTheWholePassGives)
{
    const auto change = [](std::vector<wezel> &nodes, const Dice &pick) {
        // Both ends, where branches join and outlets are, and any node.
        for (wezel *w : {&nodes.front(), &nodes.back(), &nodes[pick(nodes.size())]}) {
            w->dno.s1 -= 0.1 * double(1 + pick(5));
            w->ter.s1 += 0.2;
            w->ter_ef.s1 += 0.2;
        }
    };
    for (uint32_t seed : {8u, 9u, 10u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        expect_rounds_as_the_whole_pass(seed, true, change, place_network_outlets);
    }
    reset_global_state();
}

// A node of `p` where a branch joins or that is a branch's outlet, when p has one, else
// any node.
int joint_or_any(uint16_t p, const Dice &pick)
{
    const std::vector<wezel> &nodes = odcinki[p].wezly;
    std::vector<int> joints;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t q = 0; q < odcinki.size(); ++q)
            if (q != p && !odcinki[q].wezly.empty() && !nodes[i].wez.isEmpty() &&
                (odcinki[q].wezly.front().wez == nodes[i].wez || odcinki[q].wezly.back().wez == nodes[i].wez)) {
                joints.push_back(int(i));
                break;
            }
    return joints.empty() ? int(pick(nodes.size())) : joints[pick(joints.size())];
}

// Random edits (flows, terrain, inverts, comments, names that join or part profiles),
// half of them at the nodes where profiles join, and their undo and redo leave the
// networks as a pass over all of them does, with the branches' outlets adjusted to the
// pipes they join or not: a look that sums the flows (a tab switch) changes nothing.
TEST(UndoFlows, EditsUndoAndRedoLeaveEveryNetworkAsAWholePassDoes)
{
    for (const bool adjusting : {false, true}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (adjusting ? ", outlets adjusted" : ""));
            generated_network(seed, adjusting);
            platform::ScopedScriptedUi ui;
            clear_undo_lists();
            std::mt19937 rng(seed);
            const auto pick = [&rng](std::size_t n) { return std::size_t(rng() % n); };
            for (int step = 0; step < 120; ++step) {
                aktywny_profil = uint16_t(pick(odcinki.size()));
                const std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
                const int n = pick(2) == 0 ? joint_or_any(aktywny_profil, pick) : int(pick(nodes.size()));
                switch (pick(6)) {
                case 0: zatwierdz_komorke(pozycje_kolumn[L::flow], n, QString::number(0.5 + pick(40) / 10.0)); break;
                case 1: zatwierdz_komorke(pozycje_kolumn[L::ter], n, QString::number(100 + pick(50) / 10.0)); break;
                case 2: zatwierdz_komorke(pozycje_kolumn[L::kom], n, QStringLiteral("uwaga %1").arg(step)); break;
                case 3: {
                    // A name of another profile's node: the node joins or leaves a network.
                    const odcinek &other = odcinki[pick(odcinki.size())];
                    ui.fake.answers = {platform::Answer::No, platform::Answer::No, platform::Answer::No};
                    zatwierdz_komorke(pozycje_kolumn[L::wez], n, other.wezly[pick(other.wezly.size())].wez);
                    break;
                }
                case 5: zatwierdz_komorke(pozycje_kolumn[L::dno], n, QString::number(90 + pick(50) / 10.0)); break;
                default: {
                    const int undos = 1 + int(pick(3));
                    for (int u = 0; u < undos; ++u)
                        cofnij();
                    if (pick(2) == 0)
                        ponow();
                    const std::string where = differs_from_a_whole_pass();
                    ASSERT_EQ(where, "") << "after step " << step;
                    continue;
                }
                }
                ASSERT_EQ(differs_from_a_whole_pass(), "") << "after step " << step;
            }
            while (cofnij() >= 0)
                ASSERT_EQ(differs_from_a_whole_pass(), "");
            while (ponow() >= 0)
                ASSERT_EQ(differs_from_a_whole_pass(), "");
        }
    }
    reset_global_state();
}

// A terrain edit whose recomputation names a node left unnamed (the automatic names of the
// options) joins the branch whose outlet bears that name: the branch's flow reaches the
// profile at once, as the whole pass sums it, with or without the outlets adjusted; undo
// and redo follow. The sums used to wait for the next edit of a flow or a name.
TEST(UndoFlows, ANameTheRecomputationGivesJoinsTheBranchAtOnce)
{
    for (const bool adjusting : {false, true}) {
        SCOPED_TRACE(adjusting ? "outlets adjusted" : "outlets kept");
        generated_network(11, adjusting);
        platform::ScopedScriptedUi ui;
        clear_undo_lists();
        // A branch and the inner node of another profile where it joins.
        uint16_t branch = 0, joined = 0;
        int joint = -1;
        for (std::size_t b = 0; b < odcinki.size() && joint < 0; ++b) {
            const wezel &outlet = odcinki[b].wezly[outlet_of(uint16_t(b))];
            for (std::size_t a = 0; a < odcinki.size() && joint < 0; ++a)
                for (std::size_t i = 1; a != b && i + 1 < odcinki[a].wezly.size(); ++i)
                    if (odcinki[a].wezly[i].wez == outlet.wez && odcinki[a].networktype == odcinki[b].networktype) {
                        branch = uint16_t(b);
                        joined = uint16_t(a);
                        joint = int(i);
                        break;
                    }
        }
        ASSERT_GE(joint, 0);
        // The branch's outlet renamed "Q"; the joint left unnamed: the branch joins nothing.
        odcinki[branch].wezly[outlet_of(branch)].wez = QStringLiteral("Q");
        odcinki[joined].wezly[std::size_t(joint)].wez.clear();
        odcinki[branch].wezly[outlet_of(branch)].flow += 7.0;
        przelicz_przeplywy();
        // Unnamed nodes are named "Q" from now on.
        topcje.cb_Node = true;
        topcje.rg_NodePrefix = 1;
        topcje.e_wez = QStringLiteral("Q");
        topcje.cb_NodeIncrementation = false;
        aktywny_profil = joined;
        const int other = joint == 1 ? 2 : 1;
        zatwierdz_komorke(pozycje_kolumn[L::ter], other, QStringLiteral("104.5"));
        ASSERT_EQ(odcinki[joined].wezly[std::size_t(joint)].wez, "Q");
        EXPECT_EQ(differs_from_a_whole_pass(), "");
        // Undo takes the name back with the terrain, and redo gives it again.
        ASSERT_GE(cofnij(), 0);
        EXPECT_EQ(odcinki[joined].wezly[std::size_t(joint)].wez, "");
        EXPECT_EQ(differs_from_a_whole_pass(), "");
        ASSERT_GE(ponow(), 0);
        EXPECT_EQ(odcinki[joined].wezly[std::size_t(joint)].wez, "Q");
        EXPECT_EQ(differs_from_a_whole_pass(), "");
        topcje.cb_Node = false;
    }
    reset_global_state();
}

} // namespace
