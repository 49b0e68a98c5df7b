// The crossings editor over one generated sewer profile of 2,000 nodes carrying 5,000
// crossings: the table refresh (every row's node, ordinate, depth, pipe bottom and
// clearance) and the clearance check the drawing runs.
#include "annotations/crossing_clearance.h"
#include "annotations/crossings_editor.h"
#include "bench/bench_support.h"
#include "core/model/error_list.h"
#include "core/recompute/recompute_lengths.h"
#include "core/recompute/terrain_lines.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

namespace {

// 5,000 crossings spread over the nodes of the active profile, 1 m below its pipe.
void crossings_on_largest_profile(benchmark::State &state)
{
    const uint16_t p = largest_sewer_profile(state, 2000);
    odcinek &o = odcinki[p];
    o.kolizje.clear();
    for (int i = 0; i < 5000; ++i) {
        kolizja k;
        const wezel &w = o.wezly[std::size_t(i) % o.wezly.size()];
        k.medium = i % 2 ? QStringLiteral("gaz") : QStringLiteral("woda");
        k.opis = QStringLiteral("@m DN@d");
        k.wezel_id = w.id;
        k.odleglosc = 0.5 + (i % 7);
        k.rzedna = w.dno.s2 - 1.0;
        k.srednica = 110;
        k.kat = 90;
        o.kolizje.push_back(k);
    }
    przygotuj_linie_terenu(p, line_mode::existing_terrain);
    odswiez_odl(p, QChar('k'));
    state.counters["crossings"] = 5000;
}

void BM_RefreshCrossingsTable(benchmark::State &state)
{
    platform::ScopedScriptedUi ui;
    crossings_on_largest_profile(state);
    tkolizje_edytor.cb_medium.clear();
    tkolizje_edytor.przygotuj_wezly();
    for (auto _ : state)
        tkolizje_edytor.odswiez_kolizje(aktywny_profil);
    state.counters["rows"] = tkolizje_edytor.data_rows();
}

void BM_CheckCrossingClearances(benchmark::State &state)
{
    platform::ScopedScriptedUi ui;
    crossings_on_largest_profile(state);
    for (auto _ : state) {
        error_del(QChar('l'));
        error_del(QChar('m'));
        przelicz_kolizje(aktywny_profil);
    }
}

} // namespace

BENCHMARK(BM_RefreshCrossingsTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCrossingClearances)->Unit(benchmark::kMillisecond);
