// The profile tab bar of a project of many profiles: listing every tab, and the refresh
// after one profile is renamed (each used to measure every label again).
#include "core/model/project_state.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/profile_tab_bar.h"

#include <benchmark/benchmark.h>

namespace {

// Replaces the whole program state with a project of count two-node profiles. The listing call
// comes last because it needs the finished odcinki.
void make_profiles(int count)
{
    reset_program_state();
    odcinki.clear();
    for (int i = 0; i < count; ++i) {
        odcinek o;
        // Identifiers start at 1, so the profile at index 0 has idp 1; the 16-bit type limits
        // count to 65535.
        o.idp = uint16_t(i + 1);
        o.nazwa = QStringLiteral("Kanał boczny %1").arg(i + 1);
        // The remainder cycles through the seven letters: i = 6 gives 'i' and i = 7 is back at
        // 'w'.
        o.networktype = QChar("wkdgcmi"[i % 7]);
        o.wezly.resize(2);
        o.wezly[0].id = 1;
        o.wezly[1].id = 2;
        odcinki.push_back(std::move(o));
    }
    tabs_list_project();
}

void BM_ProfileTabBarListing(benchmark::State &state)
{
    const int profiles = int(state.range(0));
    make_profiles(profiles);
    for (auto _ : state) {
        // A new bar in every iteration, so no round can reuse what an earlier bar worked out.
        ProfileTabBar bar;
        bar.resize(1200, 30);
        bar.show();
        bar.sync();
        benchmark::DoNotOptimize(bar.tabRect(profiles - 1));
    }
    state.SetComplexityN(profiles);
}

void BM_ProfileTabBarRename(benchmark::State &state)
{
    const int profiles = int(state.range(0));
    make_profiles(profiles);
    ProfileTabBar bar;
    bar.resize(1200, 30);
    bar.show();
    bar.sync();
    int round = 0;
    for (auto _ : state) {
        // The growing number makes each name differ from the last, so every round has a real
        // change to show. With 60 profiles the renamed one is at index 30.
        odcinki[std::size_t(profiles / 2)].nazwa = QStringLiteral("Kolektor %1").arg(++round);
        tabs_odswiez_nazwy();
        bar.sync();
        benchmark::DoNotOptimize(bar.tabRect(profiles - 1));
    }
    state.SetComplexityN(profiles);
}

} // namespace

BENCHMARK(BM_ProfileTabBarListing)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ProfileTabBarRename)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMillisecond)->Complexity();
