// A command over the whole project made one undo step (ProjectStep): the project pictured
// in the form it is saved in before the command and compared after it, for a rename of
// one profile; and the state an opened project is brought to (uzgodnij_projekt), which
// every look afterwards finds unchanged. Both run over every node, once per command.
#include "bench/bench_support.h"
#include "core/model/undo_lists.h"
#include "files/open_save/project_step.h"
#include "mainwindow/drawing/draw_make.h"
#include "platform/ui.h"

namespace {

void BM_ProjectStep_Rename(benchmark::State &state)
{
    generate_for(state);
    bool flip = false;
    for (auto _ : state) {
        ProjectStep step(QStringLiteral("rename"));
        odcinki.front().nazwa = flip ? QStringLiteral("a") : QStringLiteral("b");
        flip = !flip;
        benchmark::DoNotOptimize(step.record());
    }
    clear_undo_lists();
}

void BM_SettleOpenedProject(benchmark::State &state)
{
    platform::ScopedScriptedUi ui;
    generate_for(state);
    for (auto _ : state)
        uzgodnij_projekt(true, false, nullptr);
}

} // namespace

BENCHMARK(BM_ProjectStep_Rename)->Apply(doubling_node_counts);
BENCHMARK(BM_SettleOpenedProject)->Apply(doubling_node_counts);
