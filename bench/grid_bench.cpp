// The node grid's refresh (every cell text of the profile shown) and the side panel's
// refresh, over one generated profile of 1,000 to 8,000 nodes.
#include "bench/bench_support.h"
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// One sewer profile of the given size, recomputed, shown in the grid with the default
// layout; the profile is the active one.
void one_profile(benchmark::State &state)
{
    largest_sewer_profile(state, static_cast<int>(state.range(0)));
    reset_column_layout();
    przypisz_kolumny(false, false);
    state.SetComplexityN(state.range(0));
}

void BM_GridRefresh(benchmark::State &state)
{
    one_profile(state);
    opcja_calc_column_formula.clear();
    for (auto _ : state)
        odswiez_dane(aktywny_profil, aktywny_profil, false);
}

// The formula column evaluated for every node, and every column in the grid.
void BM_GridRefreshAllColumnsAndFormula(benchmark::State &state)
{
    one_profile(state);
    for (GridSlot s : all_of<GridSlot>())
        kolejnosc_kolumn[s] = s.value;
    przypisz_kolumny(false, false);
    opcja_calc_column_formula = "(101,5 - 98,25) * 2";
    for (auto _ : state)
        odswiez_dane(aktywny_profil, aktywny_profil, false);
    opcja_calc_column_formula.clear();
}

// Moving the cursor: the side panel for one node.
void BM_SidePanelRefresh(benchmark::State &state)
{
    one_profile(state);
    int n = 0;
    const int nodes = static_cast<int>(odcinki[aktywny_profil].wezly.size());
    for (auto _ : state) {
        odcinek_2_panel(n);
        n = (n + 1) % nodes;
    }
}

void grid_node_counts(benchmark::internal::Benchmark *b)
{
    for (int nodes : {1000, 2000, 4000, 8000})
        b->Arg(nodes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(BM_GridRefresh)->Apply(grid_node_counts);
BENCHMARK(BM_GridRefreshAllColumnsAndFormula)->Apply(grid_node_counts);
BENCHMARK(BM_SidePanelRefresh)->Arg(2000)->Unit(benchmark::kMicrosecond);
