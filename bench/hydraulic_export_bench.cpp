// The EPANET and EPA SWMM exports of generated networks of 25,000 to 100,000 nodes (sewers,
// storm water and water mains): the writers alone on a project recomputed and placed in
// the scheme, and the whole export command at 100,000 nodes (make-drawing run of the
// scheme, the flow pass of every profile, the file).
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "bench/bench_support.h"
#include "core/recompute/flow_summation.h"
#include "core/state/folders.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/scheme_positions.h"
#include "files/export/hydraulic_export.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/hydraulic_export_run.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>


namespace {

// A generated network of the benchmark's node count, recomputed, its flows summed and its
// nodes placed in the scheme, as the export command leaves it before the writer.
void prepared_network(benchmark::State &state)
{
    generate_for(state);
    przelicz_przeplywy();
    recompute_profiles(false);
    program_scheme_layout();
}

void write_runs(benchmark::State &state,
                HydraulicExport (*writer)(const std::vector<odcinek> &, const projekt &, const QString &, QString *))
{
    prepared_network(state);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("siec.inp"));
    for (auto _ : state)
        if (writer(odcinki, biezacy_projekt, path, nullptr) != HydraulicExport::written)
            state.SkipWithError("the file was not written");
}

void BM_SwmmWriter(benchmark::State &state) { write_runs(state, create_epa_swmm); }
void BM_EpanetWriter(benchmark::State &state) { write_runs(state, create_epa_water); }

void export_sizes(benchmark::internal::Benchmark *b)
{
    for (int nodes : {25000, 50000, 100000})
        b->Arg(nodes);
    // A single run of 100,000 nodes is mostly the first touch of its memory.
    b->MinTime(5.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
BENCHMARK(BM_SwmmWriter)->Apply(export_sizes);
BENCHMARK(BM_EpanetWriter)->Apply(export_sizes);

// The SWMM export command as the user runs it, drawing of the scheme included, over the
// project in hand.
void export_command_runs(benchmark::State &state)
{
    const QTemporaryDir dir;
    katalog_konfiguracji = dir.path() + u'/';
    platform::ScopedScriptedUi ui;
    const QString path = dir.filePath(QStringLiteral("siec.inp"));
    // The project as the commands leave it, which the export looks at.
    uzgodnij_projekt(false, false, nullptr);
    for (auto _ : state) {
        QString error;
        if (run_hydraulic_export(HydraulicTarget::swmm, path, {}, &error) != HydraulicExport::written)
            state.SkipWithError("the file was not written");
    }
}

void BM_SwmmExportCommand_100000(benchmark::State &state)
{
    ensure_gui_application();
    generate_for(state);
    export_command_runs(state);
}
BENCHMARK(BM_SwmmExportCommand_100000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The same command over 60, 240 and 960 profiles of about 417 nodes each.
void BM_SwmmExportCommandByProfiles(benchmark::State &state)
{
    ensure_gui_application();
    generate_by_profiles(state);
    export_command_runs(state);
}
BENCHMARK(BM_SwmmExportCommandByProfiles)->Apply(fourfold_profile_counts)->Iterations(1);

} // namespace
