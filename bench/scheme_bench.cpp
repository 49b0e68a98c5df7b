// The network scheme of a generated 10,000-node project: the placement of every profile
// alone (what the exports run), and the whole drawing file of the scheme view; and the
// placement's growth in the number of profiles.
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "bench/bench_support.h"
#include "core/model/project_state.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/form1_state.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/scheme_positions.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void scheme_project(benchmark::State &state)
{
    ProjectShape shape;
    shape.nodes = 10000;
    generate_project(shape);
    recompute_profiles(false);
    // The profiles' lengths, which tell the profiles the scheme places: without them the
    // drawing file holds no profile.
    oblicz_dlugosci_profili(odcinki);
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    state.counters["profiles"] = static_cast<double>(odcinki.size());
}

void BM_SchemePositions_10000(benchmark::State &state)
{
    scheme_project(state);
    for (auto _ : state)
        program_scheme_layout();
}
BENCHMARK(BM_SchemePositions_10000)->Unit(benchmark::kMillisecond);

void BM_SchemeDrawingFile_10000(benchmark::State &state)
{
    scheme_project(state);
    const QTemporaryDir dir;
    for (auto _ : state) {
        DXF_Writer writer(dir.filePath(QStringLiteral("rysunek.dxf")), program_drawing_inputs(Form1));
        writer.write_file();
        if (!writer.finish())
            state.SkipWithError("the drawing file could not be written");
    }
}
BENCHMARK(BM_SchemeDrawingFile_10000)->Unit(benchmark::kMillisecond);

// Every profile placed on the scheme, each attached to the profile it branches from.
void BM_SchemePositionsByProfiles(benchmark::State &state)
{
    generate_by_profiles(state);
    for (auto _ : state)
        program_scheme_layout();
}
BENCHMARK(BM_SchemePositionsByProfiles)->Apply(fourfold_profile_counts);

} // namespace
