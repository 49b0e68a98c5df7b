#pragma once
#include "bench/project_generator.h"
#include "core/model/project_state.h"

#include <benchmark/benchmark.h>

// Generates the project of the benchmark's node count (its first range) and records the
// profile count and the size for the complexity fit.
inline void generate_for(benchmark::State &state)
{
    ProjectShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    generate_project(shape);
    state.counters["profiles"] = static_cast<double>(odcinki.size());
    state.SetComplexityN(state.range(0));
}

// 2,000, 4,000 and 8,000 nodes: the growth of a cost that must stay linear.
inline void doubling_node_counts(benchmark::internal::Benchmark *b)
{
    for (int nodes : {2000, 4000, 8000})
        b->Arg(nodes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
