// The computation of every manhole of generated networks of 10,000 and 20,000 nodes: one
// manhole per named "sump" node, attached to it by its key, each rebuilt from the
// profiles (reset first).
#include "bench/bench_support.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"

#include <benchmark/benchmark.h>

#include <QSet>

namespace {

void add_fitted_manholes()
{
    QSet<QString> named;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly) {
            if (w.obiekt != u"sump" || w.wez.isEmpty() || named.contains(w.wez))
                continue;
            named.insert(w.wez);
            mat_studzienka s;
            s.dane_dodatkowe.nazwa_wezla = w.wez;
            s.inlets = inlet_key(o.idp, w.id) + QChar(inlet_separator); // as the editor attaches it
            s.height_bottom2inlet = 100;
            s.height_all = 1500;
            s.fittings = QStringLiteral("z;wod;");
            biezacy_projekt.studzienki.push_back(s);
        }
}

void BM_RefreshAllManholes(benchmark::State &state)
{
    generate_for(state);
    add_fitted_manholes();
    state.counters["manholes"] = static_cast<double>(biezacy_projekt.studzienki.size());
    for (auto _ : state)
        odswiez_studzienki(true);
}
BENCHMARK(BM_RefreshAllManholes)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
