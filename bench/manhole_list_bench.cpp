// The project's manhole list: the list rebuilt with its filters and every line made from
// the default template through the tag engine, for 2,000 to 8,000 manholes (the list
// window redraws all its lines after each rebuild).
#include "annotations/manhole_list.h"
#include "core/model/project_state.h"
#include "mainwindow/startup/program_state.h"

#include <benchmark/benchmark.h>

namespace {

void make_manholes(int count)
{
    reset_program_state();
    std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    list.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        mat_studzienka &s = list[std::size_t(i)];
        s.dane_glowne.nazwa = QStringLiteral("DN%1 beton").arg(1000 + 200 * (i % 4));
        s.dane_dodatkowe.opis = QStringLiteral("Studzienka rewizyjna");
        s.dane_dodatkowe.material = i % 3 ? QStringLiteral("beton") : QStringLiteral("PP");
        s.diameter = uint16_t(1000 + 200 * (i % 4));
        if (i % 5 != 0) { // most are attached, with two or three inlets
            s.dane_dodatkowe.nazwa_wezla = QStringLiteral("S%1").arg(i + 1);
            s.rzedna_dna = 100.0 + (i % 50) * 0.1;
            s.wloty_dna = QStringLiteral("%1\x1E%2\x1E").arg(s.rzedna_dna + 0.2, 0, 'f', 4).arg(s.rzedna_dna + 0.9, 0, 'f', 4);
        }
    }
}

void BM_ManholeListRebuild(benchmark::State &state)
{
    make_manholes(int(state.range(0)));
    ManholeFilter filter;
    filter.diameter_from = QStringLiteral("0,9");
    filter.backdrop = QStringLiteral("0.5");
    filter.material = QStringLiteral("bet");
    const QString tmpl = default_manhole_template();
    for (auto _ : state) {
        const std::vector<int> shown = tworz_liste(filter);
        QString text = manhole_list_text(tmpl, tworz_liste(ManholeFilter{}));
        benchmark::DoNotOptimize(shown.data());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManholeListRebuild)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
