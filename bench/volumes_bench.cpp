// Earthwork volumes and statistics over generated networks of 10,000 to 50,000 nodes.
#include "bench/bench_support.h"
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/earthwork/objetosc.h"
#include "core/earthwork/pro_stat.h"
#include "core/model/project_state.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/option_globals.h"

#include <benchmark/benchmark.h>

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {
// One 1 m manhole entry per "sump" node name, bottom at its lowest invert.
void add_metre_manholes()
{
    // Holds the node names already given a manhole. A name that occurs in several profiles gets
    // one entry, with the levels of its first occurrence in project order.
    QSet<QString> named;
    for (const odcinek &o : odcinki) {
        for (const wezel &w : o.wezly) {
            if (w.obiekt != u"sump" || named.contains(w.wez))
                continue;
            named.insert(w.wez);
            mat_studzienka s;
            s.dane_dodatkowe.nazwa_wezla = w.wez;
            s.kind = QChar('s');
            s.diameter = 1000;
            s.thickness = 800;
            s.rzedna_dna = std::min(w.dno.s1, w.dno.s2);
            // Height in whole millimetres: terrain at 102.5 over a bottom at 100.0 gives 2500. The
            // clamp keeps a bottom above the terrain from turning negative before the unsigned
            // cast; 16 bits hold heights up to 65.535 m.
            s.wysokosc_obliczona =
                static_cast<uint16_t>(std::lround(std::max(0.0, w.ter_ef.s2 - s.rzedna_dna) * 1000.0));
            biezacy_projekt.studzienki.push_back(s);
        }
    }
}

// A generated network, recomputed as the drawing pipeline leaves it before the statistics.
void prepare(benchmark::State &state)
{
    // Both options are set before the recomputing calls, so these already run with them. The
    // manholes come last because they copy ter_ef and dno as they stand at that moment.
    ProjectShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    generate_project(shape);
    opcja_podsypka = 0.15;
    opcja_obsypka = 0.3;
    przelicz_przeplywy();
    recompute_profiles(false);
    oblicz_dlugosci(QStringLiteral("all"));
    add_metre_manholes();
    state.counters["profiles"] = static_cast<double>(odcinki.size());
    state.counters["manholes"] = static_cast<double>(biezacy_projekt.studzienki.size());
    state.SetComplexityN(state.range(0));
}

void refresh_manholes()
{
    // Sets the flag again before each timed run, so every iteration starts from the same value
    // whatever the previous one left there.
    for (mat_studzienka &s : biezacy_projekt.studzienki)
        s.do_objetosci = 1;
}

// The whole statistics run: terrain lines, volumes and figures of every profile.
void BM_Statistics(benchmark::State &state)
{
    prepare(state);
    for (auto _ : state) {
        refresh_manholes();
        pro_stat();
    }
    // Both figures are read after the loop and so show the result of the last run; they let two
    // builds be compared for equal results as well as for time.
    state.counters["excavation_m3"] = biezacy_projekt.sumy_profili[slot::objetosc_wykopow];
    state.counters["deepest_m"] = biezacy_projekt.stat_projektu[4];
}

// The volume computation alone, its terrain lines prepared once.
void BM_Volumes(benchmark::State &state)
{
    prepare(state);
    // Both terrain lines of every profile are made here, ahead of the timed loop, so their cost
    // stays out of the measurement.
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        przygotuj_linie_terenu(static_cast<uint16_t>(p), line_mode::existing_terrain);
        przygotuj_linie_terenu(static_cast<uint16_t>(p), line_mode::design_terrain);
    }
    for (auto _ : state) {
        refresh_manholes();
        // Built once per iteration and shared by all profiles, so the time includes making the
        // lookup. It is made after the flags are refreshed.
        EarthworkObjectLookup lookup(odcinki, biezacy_projekt);
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            objetosc(static_cast<uint16_t>(p), lookup);
    }
}

// One profile whose every segment carries an extra terrain ordinate at its middle.
void BM_VolumesWithExtraOrdinates(benchmark::State &state)
{
    // One network type with one profile per type puts all the nodes into a single profile, the one
    // at index 0 used below.
    ProjectShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    shape.profiles_per_type = 1;
    shape.network_types = QStringLiteral("k");
    generate_project(shape);
    // A reference into odcinki: it stays usable only while the vector is neither refilled nor
    // resized.
    odcinek &o = odcinki[0];
    o.rzedne.clear();
    // A profile of n nodes gets n - 1 ordinates, 9999 for 10000 nodes. Writing the test as i + 1 <
    // size also keeps an empty profile from wrapping below zero.
    for (std::size_t i = 0; i + 1 < o.wezly.size(); ++i) {
        rzedne_npm r;
        r.linia = rzedne_npm::existing_terrain;
        r.wezel_id = o.wezly[i].id;
        r.odleglosc = o.wezly[i].dlug / 2.0;
        // The mean of the two facing node levels, as on a straight line at half length: 101.0 and
        // 103.0 give 102.0. The ordinates thus add points to work through without bending the
        // terrain.
        r.rzedna1 = r.rzedna2 = (o.wezly[i].ter.s2 + o.wezly[i + 1].ter.s1) / 2.0;
        o.rzedne.push_back(r);
    }
    // The ordinates must be in place before this point, since the recompute and the terrain lines
    // that follow are run once and not repeated in the loop.
    odswiez_odl(0, u'a');
    przelicz(0, false, GridSlot::all());
    przygotuj_linie_terenu(0, line_mode::existing_terrain);
    przygotuj_linie_terenu(0, line_mode::design_terrain);
    state.counters["ordinates"] = static_cast<double>(o.rzedne.size());
    for (auto _ : state) {
        EarthworkObjectLookup lookup(odcinki, biezacy_projekt);
        objetosc(0, lookup);
    }
    state.SetComplexityN(state.range(0));
}

void volume_node_counts(benchmark::internal::Benchmark *b)
{
    // The fit is fixed to linear growth, so time rising faster than the node count shows up as a
    // larger fitting error.
    for (int nodes : {10000, 20000, 50000})
        b->Arg(nodes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
} // namespace

BENCHMARK(BM_Statistics)->Apply(volume_node_counts);
BENCHMARK(BM_Volumes)->Apply(volume_node_counts);
BENCHMARK(BM_VolumesWithExtraOrdinates)->Apply(doubling_node_counts);
