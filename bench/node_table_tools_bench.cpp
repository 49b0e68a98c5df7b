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

#include <sys/resource.h>

#include <chrono>
#include <ctime>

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

// The page faults of the process so far (the minor ones: memory taken from the system).
long page_faults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The processor time of the calling thread so far, in milliseconds: on a shared machine it
// leaves out the time the thread waited for a core, and holds the page faults' time.
double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The time, the processor time and the page faults of the calls of one part of a
// benchmark's passes.
struct PartCost {
    double ms = 0.0;
    double cpu_ms = 0.0;
    long faults = 0;
    template <class Work> void add(Work &&work)
    {
        const long faults_before = page_faults();
        const double cpu_before = thread_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        work();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpu_ms += thread_cpu_ms() - cpu_before;
        faults += page_faults() - faults_before;
    }
};

// The change of the whole terrain column, its undo and its redo, each timed alone (the
// other two run outside the timing), so that each can be set beside the step it undoes.
// "faults" counts the page faults of a pass, the untimed parts' too.
enum class WholeColumnPart { change, undo, redo };

template <WholeColumnPart part> void BM_WholeColumnStep(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_tools_profile(state, mirrors, int(state.range(0)));
    prepare_whole_column_change();
    tNewValue.e_NewValue = "0.25";
    long faults = 0;
    for (auto _ : state) {
        const long faults_before = page_faults();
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
        faults += page_faults() - faults_before;
    }
    state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    clear_undo_lists();
}

// The first change of the whole terrain column in a process, then its undo and its redo,
// each timed and its page faults counted (change_ms, undo_ms, redo_ms, ..._faults): with
// the second range 0 right after the profile is made (run alone in a fresh process:
// --benchmark_filter=WholeColumnFirstSteps/50000/0), with 1 after other work: a project of
// 100,000 nodes opened, each of its large profiles' whole terrain column changed, undone
// and redone, and the project left for the measured profile, so that the heap holds what
// such work leaves behind.
void BM_WholeColumnFirstSteps(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    if (state.range(1) != 0) {
        ProjectShape shape;
        shape.nodes = 100000;
        generate_project(shape);
        recompute_profiles(false);
        reset_column_layout();
        przypisz_kolumny(false, false);
        connect_state_mirrors(mirrors);
        for (std::size_t p = 0; p < odcinki.size(); p += 7) {
            aktywny_profil = uint16_t(p);
            odswiez_dane_aktywnego();
            prepare_whole_column_change();
            tNewValue.e_NewValue = "0.5";
            TtNewValue_OK(2, 2);
            cofnij();
            ponow();
        }
        clear_undo_lists();
    }
    show_tools_profile(state, mirrors, int(state.range(0)));
    prepare_whole_column_change();
    tNewValue.e_NewValue = "0.25";
    PartCost change, undo, redo;
    for (auto _ : state) {
        change.add([] { TtNewValue_OK(2, 2); });
        undo.add([] { cofnij(); });
        redo.add([] { ponow(); });
        state.SetIterationTime(change.ms / 1000.0);
    }
    const auto report = [&](const char *name, const PartCost &cost) {
        state.counters[std::string(name) + "_ms"] = cost.ms;
        state.counters[std::string(name) + "_cpu_ms"] = cost.cpu_ms;
        state.counters[std::string(name) + "_faults"] = double(cost.faults);
    };
    report("change", change);
    report("undo", undo);
    report("redo", redo);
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
BENCHMARK(BM_WholeColumnFirstSteps)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpolateBetweenNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnExchange)->Unit(benchmark::kMillisecond);
