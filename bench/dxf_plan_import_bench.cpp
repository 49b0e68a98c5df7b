// The DXF plan import of a surveyed plan of about 20 MB: a water network of 100
// polylines of 1,000 vertices each (a tree of branches), among
// the lines and texts of other layers; read, joined, built into profiles and shaped into
// a network, from the file to the last recomputation. The joining of chained lines alone.
// The crossing and boundary imports of a plan of 5,000 to 20,000 lines into a network of
// as many nodes.
#include "bench/plan_generator.h"
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "files/dxf_import/dxf_import.h"
#include "files/dxf_import/dxf_plan_reader.h"
#include "mainwindow/startup/program_state.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using plan_generator::crossing_routes_across_project;
using plan_generator::number;
using plan_generator::pair;
using plan_generator::surveyed_plan;

void BM_DxfPlanImportOfANetwork(benchmark::State &state)
{
    const int vertices = int(state.range(0));
    const int lines = vertices / 1000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QFile file(path);
    const qsizetype bytes = qsizetype(vertices) * 200; // 20 MB for 100,000 vertices
    if (!file.open(QIODevice::WriteOnly) || file.write(surveyed_plan(lines, 1000, bytes)) < 0) {
        state.SkipWithError("the plan cannot be written");
        return;
    }
    file.close();
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        reset_program_state();
        state.ResumeTiming();
        DxfPlanImport command(DxfImportMode::node);
        if (!command.load(path)) {
            state.SkipWithError("the plan was not read");
            return;
        }
        DxfImportChoices choices;
        choices.layer = QStringLiteral("siec_wod");
        choices.network_letter = QLatin1Char('w');
        choices.z_column = LogicalColumn::ter;
        const bool imported = command.run(choices);
        state.PauseTiming();
        std::size_t nodes = 0;
        for (const odcinek &o : odcinki)
            nodes += o.wezly.size();
        // Every branch point is held by two profiles more (the cut main line and the branch).
        if (!imported || nodes < std::size_t(vertices))
            state.SkipWithError("the network was not imported whole");
        state.counters["profiles"] = double(odcinki.size());
        state.ResumeTiming();
    }
    state.SetComplexityN(vertices);
}

} // namespace

BENCHMARK(BM_DxfPlanImportOfANetwork)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

namespace {

// A layer of `lines` LINE entities drawn one after another (each starting where the one
// before it ends), in file order or last first.
QByteArray chained_lines(int lines, bool reversed)
{
    QByteArray out = pair(0, "SECTION") + pair(2, "TABLES") + pair(0, "TABLE") + pair(2, "LAYER") + pair(0, "LAYER") +
                     pair(2, "trasa") + pair(0, "ENDTAB") + pair(0, "ENDSEC") + pair(0, "SECTION") + pair(2, "ENTITIES");
    out.reserve(qsizetype(lines) * 80);
    for (int i = 0; i < lines; ++i) {
        const int k = reversed ? lines - 1 - i : i;
        const double x = 6500000.0 + 2.5 * k, y = 5500000.0 + 0.5 * std::sin(k * 0.01);
        const double x2 = 6500000.0 + 2.5 * (k + 1), y2 = 5500000.0 + 0.5 * std::sin((k + 1) * 0.01);
        out += pair(0, "LINE") + pair(8, "trasa") + pair(10, number(x)) + pair(20, number(y)) + pair(11, number(x2)) +
               pair(21, number(y2));
    }
    return out + pair(0, "ENDSEC") + pair(0, "EOF");
}

double peak_rss_mb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Reading and joining the lines of one layer into one chain. "peak_MB" is the process's
// peak resident memory: run one case alone (--benchmark_filter) to read it for that case.
void BM_DxfPlanChainedLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const bool reversed = state.range(1) != 0;
    const DxfPlanText text = dxf_plan_text(chained_lines(lines, reversed));
    std::size_t points = 0;
    for (auto _ : state) {
        std::vector<DxfChain> chains = read_dxf_plan_chains(text, QStringLiteral("trasa"), 3);
        join_dxf_chains(chains);
        points = 0;
        for (const DxfChain &c : chains)
            points += c.size();
        benchmark::DoNotOptimize(chains.data());
    }
    if (points != std::size_t(lines) + 1)
        state.SkipWithError("the lines did not join into one chain");
    state.counters["file_MB"] = double(text.bytes.size()) / 1e6;
    state.counters["peak_MB"] = peak_rss_mb();
    state.SetComplexityN(lines);
}

} // namespace

BENCHMARK(BM_DxfPlanChainedLines)
    ->ArgsProduct({{25000, 50000, 100000}, {0, 1}})
    ->ArgNames({"lines", "reversed"})
    ->Unit(benchmark::kMillisecond);

namespace {

// The crossing or boundary import of a plan of `lines` lines into a generated network of as
// many nodes, from the file to the temporary profiles deleted again.
void dxf_annotation_import(benchmark::State &state, DxfImportMode mode)
{
    const int lines = int(state.range(0));
    ProjectShape shape;
    shape.nodes = lines;
    generate_project(shape);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(crossing_routes_across_project(lines)) < 0) {
        state.SkipWithError("the plan cannot be written");
        return;
    }
    file.close();
    platform::ScopedScriptedUi ui;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        generate_project(shape);
        state.ResumeTiming();
        DxfPlanImport command(mode);
        if (!command.load(path)) {
            state.SkipWithError("the plan was not read");
            return;
        }
        DxfImportChoices choices;
        choices.mode = mode;
        choices.layer = QStringLiteral("uzbrojenie");
        choices.crossing.medium = QStringLiteral("gaz");
        command.run(choices);
        state.PauseTiming();
        added = 0;
        for (const odcinek &o : odcinki)
            added += int(mode == DxfImportMode::crossing ? o.kolizje.size() : o.granice.size());
        state.ResumeTiming();
    }
    state.counters["entries"] = added;
    state.SetComplexityN(lines);
}

void BM_DxfCrossingImport(benchmark::State &state) { dxf_annotation_import(state, DxfImportMode::crossing); }
void BM_DxfBoundaryImport(benchmark::State &state) { dxf_annotation_import(state, DxfImportMode::boundary); }

void doubling_line_counts(benchmark::internal::Benchmark *b)
{
    for (int lines : {5000, 10000, 20000})
        b->Arg(lines);
    b->ArgName("lines")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(BM_DxfCrossingImport)->Apply(doubling_line_counts);
BENCHMARK(BM_DxfBoundaryImport)->Apply(doubling_line_counts);
