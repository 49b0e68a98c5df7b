// Writing and reading the project file of generated networks of 1,000 to 50,000 nodes.
#include "bench/bench_support.h"
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader.h"
#include "files/project/project_reader_log.h"
#include "files/project/project_writer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// The whole file's bytes, as a save makes them before they go to disk.
void BM_ProjectWrite(benchmark::State &state)
{
    generate_for(state);
    QByteArray bytes;
    for (auto _ : state) {
        bytes = project_file_bytes(project_file_lines(QStringLiteral("bench.trs")));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A fresh project from the file's bytes (decoding, indexing and every section).
void BM_ProjectRead(benchmark::State &state)
{
    generate_for(state);
    const QByteArray bytes = project_file_bytes(project_file_lines(QStringLiteral("bench.trs")));
    for (auto _ : state) {
        ProjectReadLog log(QStringLiteral("bench.trs"));
        auto project = read_project_text(ProjectFileText::from_bytes(bytes), log);
        if (!project || log.problem_count() > 0) {
            state.SkipWithError("the generated project does not read back cleanly");
            break;
        }
        benchmark::DoNotOptimize(project->odcinki.data());
    }
}

// The same through a file on disk: write through the whole-file writer, then read it back.
void BM_ProjectSaveAndOpenFile(benchmark::State &state)
{
    generate_for(state);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.trs"));
    for (auto _ : state) {
        if (!write_project_file(path).ok || !read_project_file(path)) {
            state.SkipWithError("the project could not be written or read");
            break;
        }
    }
}

void node_counts(benchmark::internal::Benchmark *b)
{
    for (int nodes : {1000, 10000, 20000, 50000})
        b->Arg(nodes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
} // namespace

BENCHMARK(BM_ProjectWrite)->Apply(node_counts);
BENCHMARK(BM_ProjectRead)->Apply(node_counts);
BENCHMARK(BM_ProjectSaveAndOpenFile)->Apply(node_counts);
