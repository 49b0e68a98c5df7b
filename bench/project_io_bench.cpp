// Writing and reading the project file of generated networks of 1,000 to 100,000 nodes,
// beside a bare split and join of the same bytes.
#include "bench/bench_support.h"
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader.h"
#include "files/project/project_reader_log.h"
#include "files/project/project_writer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The whole file's bytes, as a save makes them before they go to disk; a large project's
// profiles are written on several cores.
void BM_ProjectWrite(benchmark::State &state)
{
    generate_for(state);
    QByteArray bytes;
    for (auto _ : state) {
        bytes = project_file_contents(QStringLiteral("bench.trs"));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A fresh project from the file's bytes (decoding, indexing and every section), and the
// project freed again. A large project's profiles are read on several cores: the time is
// the time a user waits, the CPU time only the calling thread's share.
void BM_ProjectRead(benchmark::State &state)
{
    generate_for(state);
    const QByteArray bytes = project_file_contents(QStringLiteral("bench.trs"));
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

// The floor the reader is measured against: the same bytes cut into lines by getline.
void BM_ProjectBytesSplit(benchmark::State &state)
{
    generate_for(state);
    const QByteArray bytes = project_file_contents(QStringLiteral("bench.trs"));
    const std::string text(bytes.constData(), size_t(bytes.size()));
    for (auto _ : state) {
        std::istringstream in(text);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        benchmark::DoNotOptimize(lines.data());
    }
}

// The floor the writer is measured against: the same lines joined into one byte buffer.
void BM_ProjectBytesJoin(benchmark::State &state)
{
    generate_for(state);
    const QByteArray bytes = project_file_contents(QStringLiteral("bench.trs"));
    std::vector<std::string> lines;
    for (const QByteArray &line : bytes.split('\n'))
        lines.emplace_back(line.constData(), size_t(line.size()));
    for (auto _ : state) {
        std::string joined;
        for (const std::string &line : lines) {
            joined += line;
            joined += '\n';
        }
        benchmark::DoNotOptimize(joined.data());
    }
}

void io_node_counts(benchmark::internal::Benchmark *b)
{
    for (int nodes : {1000, 10000, 20000, 50000, 100000})
        b->Arg(nodes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
} // namespace

BENCHMARK(BM_ProjectWrite)->Apply(io_node_counts)->UseRealTime();
BENCHMARK(BM_ProjectRead)->Apply(io_node_counts)->UseRealTime();
BENCHMARK(BM_ProjectBytesSplit)->Apply(io_node_counts);
BENCHMARK(BM_ProjectBytesJoin)->Apply(io_node_counts);
BENCHMARK(BM_ProjectSaveAndOpenFile)->Apply(io_node_counts);
