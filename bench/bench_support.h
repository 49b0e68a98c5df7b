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
