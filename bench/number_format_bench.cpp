// The number texts of the project file and the grid: "%.10g" and the general format with
// 15 digits, over values as a generated network holds them.
#include "bench/bench_support.h"
#include "core/model/project_state.h"
#include "platform/number_format.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every number of the node columns of a generated 10,000-node project.
std::vector<double> network_values()
{
    ProjectShape shape;
    shape.nodes = 10000;
    generate_project(shape);
    std::vector<double> values;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            values.insert(values.end(), {w.ter.s1, w.ter.s2, w.dno.s1, w.dno.s2, w.zag.s1, w.zag.s2, w.dlug, w.spad,
                                         w.fi.s1, w.odl, w.flow, w.sflow, w.kat, w.wspl.number(PlanAxis::x), w.wspl.number(PlanAxis::y), w.szer.s1});
    return values;
}

template <QString (*format)(double)> void BM_FormatNumbers(benchmark::State &state)
{
    const std::vector<double> values = network_values();
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(format(v));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}

} // namespace

BENCHMARK_TEMPLATE(BM_FormatNumbers, platform::format_g10)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FormatNumbers, platform::format_general)->Unit(benchmark::kMillisecond);
