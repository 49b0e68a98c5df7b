// The tag engine: a node label of five tags filled for every node of a generated project
// (2,000 to 8,000 nodes, and the 10,000 nodes of a large project), as the profile drawing
// fills its node labels.
#include "bench/bench_support.h"
#include "templates/tag_engine.h"

#include <benchmark/benchmark.h>

namespace {

const QString node_label = QStringLiteral("@_td_wezel: @_td_rzedna_terenu|2 / @_td_rzedna_dna_rury~m, "
                                          "h=@_td_zaglebienie, DN @_td_srednica (@_td_obiekt)");

void BM_NodeLabels(benchmark::State &state)
{
    generate_for(state);
    std::size_t nodes = 0;
    for (const odcinek &o : odcinki)
        nodes += o.wezly.size();
    for (auto _ : state) {
        std::size_t characters = 0;
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n)
                characters += wypelnij_linie(node_label, QStringLiteral("htm"), static_cast<int32_t>(p),
                                             static_cast<int32_t>(n), 0, 11111)
                                  .size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["labels"] = static_cast<double>(nodes);
}

} // namespace

BENCHMARK(BM_NodeLabels)->Apply(doubling_node_counts);
BENCHMARK(BM_NodeLabels)->Arg(10000)->Unit(benchmark::kMillisecond);
