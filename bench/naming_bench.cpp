// Automatic node names: one profile of unnamed fittings, named by the recomputation with
// incrementation on (2,000 to 8,000 nodes).
#include "bench/bench_support.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "mainwindow/startup/program_state.h"
#include "platform/locale.h"

#include <benchmark/benchmark.h>

namespace {

// Takes the first profile unchecked, so the reset must leave at least one in place.
void unnamed_fittings(int count)
{
    platform::set_decimal_separator('.');
    reset_program_state();
    topcje.cb_Node = true;
    topcje.rg_NodePrefix = 0;
    topcje.cb_NodeIncrementation = true;
    odcinek &o = odcinki[0];
    o.wezly.assign(static_cast<std::size_t>(count), wezel{});
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        // Ids count from 1 in 16 bits, so they stay distinct up to 65,535 nodes.
        o.wezly[i].id = static_cast<uint16_t>(i + 1);
        o.wezly[i].dlug = 20.0;
        o.wezly[i].obiekt = QStringLiteral("zasuwa");
    }
}

void BM_AutomaticNodeNames(benchmark::State &state)
{
    unnamed_fittings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Names left by the previous pass would leave nothing unnamed to work on, so they are
        // wiped first, with the clock stopped to keep the wiping out of the result.
        state.PauseTiming();
        for (wezel &w : odcinki[0].wezly)
            w.wez.clear();
        state.ResumeTiming();
        przelicz(0, false, GridSlot::all());
    }
    // A complexity fit takes this node count as its N.
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_AutomaticNodeNames)->Apply(doubling_node_counts);
