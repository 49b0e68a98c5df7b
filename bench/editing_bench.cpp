// Cell editing over one generated sewer profile of 2,000 and 10,000 nodes, shown in the
// grid: one cell committed (parse, undo entry, store, flows, recompute and the grid's
// refresh), and 1,000 lines pasted into a column; one cell's undo and redo in a project of
// 100,000 nodes.
#include "bench/bench_support.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/przelicz.h"
#include "core/state/sg1_state.h"
#include "files/project/project_file.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The largest profile of a one-profile sewer network of `nodes` nodes, active and shown,
// with the grid following every recomputation as in the program.
void show_editing_profile(benchmark::State &state, int nodes, QObject &mirrors)
{
    largest_sewer_profile(state, nodes);
    reset_column_layout();
    przypisz_kolumny(false, false);
    connect_state_mirrors(mirrors);
    odswiez_dane_aktywnego();
    clear_undo_lists();
}

// One typed value of a middle node, alternating between two values so that every commit
// changes the node and makes an undo entry; `l` the column edited.
void commit_one_cell(benchmark::State &state, LogicalColumn l, const QString &a, const QString &b)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    show_editing_profile(state, int(state.range(0)), mirrors);
    const int n = static_cast<int>(odcinki[aktywny_profil].wezly.size()) / 2;
    bool flip = false;
    for (auto _ : state) {
        zatwierdz_komorke(pozycje_kolumn[l], n, flip ? a : b);
        flip = !flip;
    }
    clear_undo_lists();
}

// Profile `tab` of the project recomputed, active and shown in the grid; no undo steps.
void show_profile(uint16_t tab, QObject &mirrors)
{
    aktywny_profil = tab;
    recompute_profiles(false);
    reset_column_layout();
    przypisz_kolumny(false, false);
    connect_state_mirrors(mirrors);
    odswiez_dane_aktywnego();
    clear_undo_lists();
}

void BM_CommitTerrainCell(benchmark::State &state) { commit_one_cell(state, LogicalColumn::ter, "101.5", "102.25"); }
void BM_CommitInvertCell(benchmark::State &state) { commit_one_cell(state, LogicalColumn::dno, "95.5", "95.25"); }
void BM_CommitFlowCell(benchmark::State &state) { commit_one_cell(state, LogicalColumn::flow, "1.5", "2.5"); }

// The same terrain value committed in the profile as it comes back from its file: the file
// keeps its numbers to fewer digits than they are computed with, so that most values the
// recomputation finds differ from those it computes by their rounding, which it keeps.
void BM_CommitCellOfOpenedProfile(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    largest_sewer_profile(state, int(state.range(0)));
    const uint16_t active = aktywny_profil;
    std::optional<LoadedProject> opened =
        read_project_bytes(project_file_contents(QStringLiteral("bench.trs")), QStringLiteral("bench.trs"));
    if (!opened) {
        state.SkipWithError("the generated project does not read back");
        return;
    }
    install_project(std::move(*opened));
    show_profile(active, mirrors);
    const int n = static_cast<int>(odcinki[aktywny_profil].wezly.size()) / 2;
    bool flip = false;
    for (auto _ : state) {
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], n, flip ? "101.5" : "102.25");
        flip = !flip;
    }
    clear_undo_lists();
}

// The largest profile of a generated project (three network types), recomputed, active and
// shown; its node count.
int show_largest_profile_of_project(benchmark::State &state, QObject &mirrors)
{
    generate_for(state);
    const auto largest = std::max_element(odcinki.begin(), odcinki.end(), [](const odcinek &a, const odcinek &b) {
        return a.wezly.size() < b.wezly.size();
    });
    show_profile(static_cast<uint16_t>(largest - odcinki.begin()), mirrors);
    return int(largest->wezly.size());
}

// One terrain value of a middle node of the largest profile of a generated project,
// committed: what it costs must follow the profile, not the project.
void BM_CommitCellInProject(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    const int n = show_largest_profile_of_project(state, mirrors) / 2;
    bool flip = false;
    for (auto _ : state) {
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], n, flip ? "101.5" : "102.25");
        flip = !flip;
    }
    clear_undo_lists();
}

// The same value committed, then undone and redone, the grid following.
void BM_UndoRedoCellInProject(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    const int nodes = show_largest_profile_of_project(state, mirrors);
    zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], nodes / 2, "101.5");
    for (auto _ : state) {
        cofnij();
        ponow();
    }
    clear_undo_lists();
}

void BM_Paste1000Rows(benchmark::State &state)
{
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clip;
    show_editing_profile(state, 2000, mirrors);
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QString::number(100.0 + i * 0.01, 'f', 2);
    clip.fake.content = lines.join("\r\n");
    sg1.select_cell(pozycje_kolumn[LogicalColumn::ter].value, sg1.FixedRows + 100);
    for (auto _ : state) {
        ui.fake.answers = {platform::Answer::Yes}; // overwrite what is there
        a_CellPasteExecute();
    }
    clear_undo_lists();
}

} // namespace

BENCHMARK(BM_CommitTerrainCell)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitInvertCell)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitFlowCell)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCellOfOpenedProfile)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCellInProject)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoCellInProject)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste1000Rows)->Unit(benchmark::kMillisecond);
