#pragma once
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <memory>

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

// A network of `profiles` profiles (the benchmark's first range) of about 417 nodes each,
// three network types: 60, 240 and 960 profiles make 25,000, 100,000 and 400,000 nodes,
// the last beyond what a project file holds (in memory only). Recomputed; the profile
// count is the size of the complexity fit.
inline void generate_by_profiles(benchmark::State &state)
{
    ProjectShape shape;
    shape.profiles_per_type = static_cast<int>(state.range(0)) / 3;
    shape.nodes = static_cast<int>(state.range(0)) * 417;
    shape.beyond_profile_limit = true;
    generate_project(shape);
    recompute_profiles(false);
    state.counters["nodes"] = static_cast<double>(shape.nodes);
    state.SetComplexityN(state.range(0));
}

// 60, 240 and 960 profiles: the growth of a cost in the number of profiles, which must
// stay linear as the nodes grow with them.
inline void fourfold_profile_counts(benchmark::internal::Benchmark *b)
{
    for (int profiles : {60, 240, 960})
        b->Arg(profiles);
    b->ArgName("profiles")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// A sewer network of one profile per type of about `nodes` nodes, generated; its largest
// profile becomes the active one and is recomputed. Records its size as "nodes" and returns
// its index.
inline uint16_t largest_sewer_profile(benchmark::State &state, int nodes)
{
    ProjectShape shape;
    shape.nodes = nodes;
    shape.profiles_per_type = 1;
    shape.network_types = "k";
    generate_project(shape);
    const auto largest = std::max_element(odcinki.begin(), odcinki.end(), [](const odcinek &a, const odcinek &b) {
        return a.wezly.size() < b.wezly.size();
    });
    aktywny_profil = static_cast<uint16_t>(largest - odcinki.begin());
    recompute_profiles(false);
    state.counters["nodes"] = static_cast<double>(largest->wezly.size());
    return aktywny_profil;
}

// Text widths need a GUI application; the benchmarks run without a screen. The
// application lives until the process ends: destroyed among the statics at exit, after
// Qt's own, it crashed the program once every benchmark had run.
inline void ensure_gui_application()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "trasomat_bench";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
