// The node grid's refresh (and a screenful of its texts read as a view paints them) and
// the side panel's refresh, over one generated profile of 1,000 to 50,000 nodes; one cell
// committed and one undo and redo in a profile of 50,000 nodes, the grid following.
#include "bench/bench_support.h"
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <QObject>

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

// What a view reads after a refresh: the texts of one screenful (40 rows) of every grid
// column, at the cursor's row.
void read_screenful()
{
    const int first = std::max(sg1.Row - sg1.FixedRows, 0);
    const int last = std::min(first + 40, sg1_cells.node_rows());
    for (int col = 0; col < uklad_kolumn.grid_columns; ++col)
        if (const auto slot = grid_column_slot(col))
            for (int node = first; node < last; ++node)
                benchmark::DoNotOptimize(sg1_cell_text(node, *logical_in_slot(*slot)));
}

void BM_GridRefresh(benchmark::State &state)
{
    one_profile(state);
    opcja_calc_column_formula.clear();
    for (auto _ : state) {
        odswiez_dane(aktywny_profil, aktywny_profil, false);
        read_screenful();
    }
}

// The formula column evaluated for every node, and every column in the grid.
void BM_GridRefreshAllColumnsAndFormula(benchmark::State &state)
{
    one_profile(state);
    for (GridSlot s : all_of<GridSlot>())
        kolejnosc_kolumn[s] = s.value;
    przypisz_kolumny(false, false);
    opcja_calc_column_formula = "(101,5 - 98,25) * 2";
    for (auto _ : state) {
        odswiez_dane(aktywny_profil, aktywny_profil, false);
        read_screenful();
    }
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

// The profile of 50,000 nodes shown, the grid following every change as in the program,
// the cursor in the middle.
void shown_long_profile(benchmark::State &state, QObject &mirrors)
{
    one_profile(state);
    opcja_calc_column_formula.clear();
    connect_state_mirrors(mirrors);
    odswiez_dane_aktywnego();
    sg1.select_cell(pozycje_kolumn[LogicalColumn::ter].value,
                    sg1.FixedRows + static_cast<int>(odcinki[aktywny_profil].wezly.size()) / 2);
    odswiez_dane_aktywnego();
    clear_undo_lists();
}

// One terrain value typed into the middle node (alternating, so that each commit changes
// it): parse, undo entry, recomputation, the grid's refresh and its screenful.
void BM_GridCommitCell(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    shown_long_profile(state, mirrors);
    const int n = sg1.Row - sg1.FixedRows;
    bool flip = false;
    for (auto _ : state) {
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], n, flip ? "101.5" : "102.25");
        read_screenful();
        flip = !flip;
    }
    clear_undo_lists();
}

// One undo and one redo of a committed cell, each refreshing the grid.
void BM_GridUndoRedo(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    shown_long_profile(state, mirrors);
    zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], sg1.Row - sg1.FixedRows, "101.5");
    for (auto _ : state) {
        cofnij();
        read_screenful();
        ponow();
        read_screenful();
    }
    clear_undo_lists();
}

void grid_node_counts(benchmark::internal::Benchmark *b)
{
    for (int nodes : {1000, 2000, 4000, 8000, 50000})
        b->Arg(nodes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(BM_GridRefresh)->Apply(grid_node_counts);
BENCHMARK(BM_GridRefreshAllColumnsAndFormula)->Apply(grid_node_counts);
BENCHMARK(BM_GridCommitCell)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridUndoRedo)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidePanelRefresh)->Arg(2000)->Unit(benchmark::kMicrosecond);
