// Recomputation and flow summation over generated networks of 1,000 to 50,000 nodes.
#include "bench/bench_support.h"
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <cmath>
#include <cstddef>

namespace {

// Every node's flow reaches the outlet of its network's main collector once.
bool flows_balance()
{
    // Keyed by network type, so a loss in one type cannot be hidden by a surplus in another.
    QHash<QChar, double> entered;
    QHash<QChar, double> at_outlet;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const odcinek &o = odcinki[p];
        for (const wezel &w : o.wezly)
            entered[o.networktype] += w.flow;
        // Only the first profile of each type is read as its main collector: the generator lets
        // branches join earlier profiles only, so that one collects all the others.
        if (!at_outlet.contains(o.networktype)) {
            przelicz_przeplywy_tylko_suma(static_cast<uint16_t>(p));
            // Direction 1 sums towards the last node, so with 5 nodes index 4 is read; any other
            // value reads node 0. The profile must have at least one node.
            at_outlet[o.networktype] = o.wezly[o.kierunek_sumowania == 1 ? o.wezly.size() - 1 : 0].sflow;
        }
    }
    // The tolerance is relative: a total of 1000 may differ by 0.001, while a total of 0 needs an
    // outlet sum of exactly 0.
    for (auto it = entered.cbegin(); it != entered.cend(); ++it)
        if (std::abs(it.value() - at_outlet.value(it.key())) > 1e-6 * it.value())
            return false;
    return true;
}

void BM_RecomputeAllProfiles(benchmark::State &state)
{
    generate_for(state);
    for (auto _ : state)
        recompute_profiles(false);
}

void BM_FlowPass(benchmark::State &state)
{
    generate_for(state);
    for (auto _ : state)
        przelicz_przeplywy();
    // Checked after the timed loop, so the check adds nothing to the measured time.
    if (!flows_balance())
        state.SkipWithError("the summed flows do not balance");
}

// What a drawing does before it writes: flows, every profile, lengths, annotation chainages.
void BM_RecomputeAndFlows(benchmark::State &state)
{
    generate_for(state);
    for (auto _ : state) {
        przelicz_przeplywy();
        recompute_profiles(false);
        oblicz_dlugosci(QStringLiteral("all"));
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            odswiez_odl(static_cast<uint16_t>(p), u'a');
    }
}

void recompute_node_counts(benchmark::internal::Benchmark *b)
{
    for (int nodes : {1000, 10000, 20000, 25000, 50000})
        b->Arg(nodes);
    // Fits the times of all five sizes to a cost linear in N.
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
} // namespace

BENCHMARK(BM_RecomputeAllProfiles)->Apply(recompute_node_counts);
BENCHMARK(BM_FlowPass)->Apply(recompute_node_counts);
BENCHMARK(BM_RecomputeAndFlows)->Apply(recompute_node_counts);
