// The node table's tools over one generated sewer profile of 2,000 nodes (the bulk change
// and its undo and redo at 50,000 too), shown in the grid: a bulk change of a whole column,
// the interpolation between its first and last node, and a column exchange; each with its
// one undo step and the recomputation.
#include "bench/bench_support.h"
#include "core/columns/column_model.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/editing/interpolation_commands.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <QObject>

namespace {

void show_tools_profile(benchmark::State &state, QObject &mirrors, int nodes = 2000)
{
    largest_sewer_profile(state, nodes);
    reset_column_layout();
    przypisz_kolumny(false, false);
    connect_state_mirrors(mirrors);
    odswiez_dane_aktywnego();
    clear_undo_lists();
}

int last_row() { return int(odcinki[aktywny_profil].wezly.size()) + 1; }

// The bulk change of the whole terrain column set to add a value.
void prepare_whole_column_change()
{
    reset_tnewvalue_state();
    mi_ChangeValueClick(pozycje_kolumn[LogicalColumn::ter], QString());
    tNewValue.rg_ChangeInSelection_Column = 1;
    tNewValue.rg_NewValue = 2;
}

void BM_BulkChangeWholeColumn(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_tools_profile(state, mirrors, int(state.range(0)));
    prepare_whole_column_change();
    bool up = true;
    for (auto _ : state) {
        tNewValue.e_NewValue = up ? "0.25" : "-0.25";
        TtNewValue_OK(2, 2);
        up = !up;
    }
    clear_undo_lists();
}

// The undo and the redo of one bulk change of the whole terrain column.
void BM_WholeColumnUndoRedo(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_tools_profile(state, mirrors, int(state.range(0)));
    prepare_whole_column_change();
    tNewValue.e_NewValue = "0.25";
    TtNewValue_OK(2, 2);
    for (auto _ : state) {
        cofnij();
        ponow();
    }
    clear_undo_lists();
}

// The change of the whole terrain column, its undo and its redo, each timed alone (the
// other two run outside the timing), so that each can be set beside the step it undoes.
enum class WholeColumnPart { change, undo, redo };

template <WholeColumnPart part> void BM_WholeColumnStep(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_tools_profile(state, mirrors, int(state.range(0)));
    prepare_whole_column_change();
    tNewValue.e_NewValue = "0.25";
    for (auto _ : state) {
        if (part != WholeColumnPart::change) {
            state.PauseTiming();
            TtNewValue_OK(2, 2);
            state.ResumeTiming();
        } else {
            TtNewValue_OK(2, 2);
        }
        if (part == WholeColumnPart::undo) {
            cofnij();
        } else {
            state.PauseTiming();
            cofnij();
            state.ResumeTiming();
        }
        if (part == WholeColumnPart::redo) {
            ponow();
            state.PauseTiming();
            cofnij();
            state.ResumeTiming();
        }
    }
    clear_undo_lists();
}

void BM_InterpolateBetweenNodes(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_tools_profile(state, mirrors);
    for (auto _ : state)
        mi_InterpolationBetweenNodesClick(pozycje_kolumn[LogicalColumn::ter], 2, last_row());
    clear_undo_lists();
}

void BM_ColumnExchange(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_tools_profile(state, mirrors);
    reset_tcols_state();
    tcols.rg_SourceColData = 2; // swap, so that every pass changes every node
    for (auto _ : state)
        cols_exchange(ColumnCode::ter, ColumnCode::terp, 2);
    clear_undo_lists();
}

} // namespace

BENCHMARK(BM_BulkChangeWholeColumn)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeColumnUndoRedo)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeColumnStep, WholeColumnPart::change)->Arg(16000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeColumnStep, WholeColumnPart::undo)->Arg(16000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeColumnStep, WholeColumnPart::redo)->Arg(16000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpolateBetweenNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnExchange)->Unit(benchmark::kMillisecond);
