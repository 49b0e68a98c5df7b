// The editing operations of the growth net (growth_operations_support.h), each counted where
// one profile grows and where the profiles multiply; and the edit of a small network while
// the project around it grows.
#include "bench/growth_operations_support.h"
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "mainwindow/grid/column_layout.h"

#include <algorithm>

namespace {

class EditingGrowth : public growth::GrowthOfOperations {};

TEST_P(EditingGrowth, StaysWithinLinear) { expect_linear_growth(); }

INSTANTIATE_TEST_SUITE_P(Operations, EditingGrowth, ::testing::ValuesIn(growth::growth_cases(growth::Family::editing)),
                         growth::growth_case_name);

class SmallNetworkGrowth : public growth::GrowthTest {};

// One cell of a small network committed, undone and redone while the project around it
// grows: twenty more profiles of its network type, which join nothing of it, from 20,000
// nodes to 80,000. The cell is a node a branch joins, where the commit hands the terrain
// to the namesakes and places the outlets of the branches. What the edit costs follows the
// profiles it reaches, not the project: the count stays as it is, within a fifth, where a
// cost that reads every node of the project grows about four times (a read of a few
// instructions a node exceeds the fifth).
TEST_F(SmallNetworkGrowth, EditFollowsTheProfilesItReaches)
{
    if (!growth::counting_here())
        return growth::count_in_a_process_of_its_own();
    const auto joint = [] {
        for (std::size_t i = 1; i + 1 < odcinki[0].wezly.size(); ++i)
            for (std::size_t p = 1; p < odcinki.size(); ++p)
                if (!odcinki[p].wezly.empty() && (odcinki[p].wezly.back().wez == odcinki[0].wezly[i].wez ||
                                                  odcinki[p].wezly.front().wez == odcinki[0].wezly[i].wez))
                    return int(i);
        return 1;
    };
    const auto shown = [](int more_nodes) {
        growth::scratch().mirrors.reset();
        ProjectShape more;
        more.nodes = more_nodes;
        more.profiles_per_type = 20;
        more.network_types = "k";
        more.seed = 7;
        generate_project(more);
        std::vector<odcinek> others = std::move(odcinki);
        ProjectShape small;
        small.nodes = 240;
        small.profiles_per_type = 4;
        small.network_types = "k";
        generate_project(small);
        uint16_t idp = 0;
        for (const odcinek &o : odcinki)
            idp = std::max(idp, o.idp);
        for (odcinek &o : others) {
            o.idp = ++idp;
            for (wezel &w : o.wezly)
                if (!w.wez.isEmpty())
                    w.wez = QStringLiteral("x") + w.wez;
            odcinki.push_back(std::move(o));
        }
        przelicz_przeplywy();
        growth::show_profile(0);
    };
    const auto commit = [&] { zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], joint(), "101.5"); };
    const auto undo = [] { ASSERT_GE(cofnij(), 0); };
    const auto redo = [] { ASSERT_GE(ponow(), 0); };
    constexpr double most = 1.2;
    EXPECT_TRUE(growth::grows_linearly("commit in a small network", 20000, {shown, commit}, most));
    const auto committed = [&](int more_nodes) {
        shown(more_nodes);
        commit();
    };
    EXPECT_TRUE(growth::grows_linearly("undo in a small network", 20000, {committed, undo}, most));
    EXPECT_TRUE(growth::grows_linearly("redo in a small network", 20000, {committed, redo, undo}, most));
}

} // namespace
