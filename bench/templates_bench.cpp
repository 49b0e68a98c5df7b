// The tag engine: a node label of five tags filled for every node of a generated project
// (2,000 to 8,000 nodes, and the 10,000 nodes of a large project), as the profile drawing
// fills its node labels; and a node comment of N comment tags filled by a line of N such
// tags (400 to 1,600), whose filling must grow with the output, not with N × N.
#include "bench/bench_support.h"
#include "mainwindow/startup/program_state.h"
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

void BM_RepeatedCommentTags(benchmark::State &state)
{
    reset_program_state();
    const QString tags = QStringLiteral("@_td_komentarz").repeated(int(state.range(0)));
    wezel w;
    w.id = 1;
    w.wez = QStringLiteral("K1");
    w.kom = tags;
    odcinki.assign(1, odcinek{});
    odcinki[0].wezly.push_back(w);
    for (auto _ : state)
        benchmark::DoNotOptimize(wypelnij_linie(tags, QStringLiteral("txt"), 0, 0, 0, 0));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_RepeatedCommentTags)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_NodeLabels)->Apply(doubling_node_counts);
BENCHMARK(BM_NodeLabels)->Arg(10000)->Unit(benchmark::kMillisecond);
