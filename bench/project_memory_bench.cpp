// Memory of an opened project on generated networks of 10,000 and 100,000 nodes: the bytes
// per node that the open project holds and the peak of the opening, the same with the
// project brought to one state after it, and for the reading alone. The figures come from the process itself (heap in use from mallinfo2,
// resident peak from VmHWM after resetting it through /proc/self/clear_refs), so run these
// benchmarks alone for clean figures:
//   ./build/bench/trasomat_bench --benchmark_filter=Memory
#include "bench/bench_support.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <optional>

namespace {

// Heap bytes in use (small blocks and mmapped ones).
double heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A "Vm…:" line of /proc/self/status, in bytes; 0 where there is none.
double status_bytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toDouble() * 1024.0;
    return 0;
}

// Sets the resident peak (VmHWM) back to the current resident size.
bool reset_resident_peak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Generates the project of the benchmark's node count into a file in `dir`, then, from a
// program emptied of it, runs `open` once and records what it left held and its peak, in
// bytes per node. `open` returns false when it failed.
template <class Open> void measure_opening(benchmark::State &state, Open open)
{
    platform::ScopedScriptedUi ui; // the opening's notices

    const double nodes = static_cast<double>(state.range(0));
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.trs"));
    // What the program holds before it opens a project is not the project's: a small one is
    // opened first, uncounted, so that the code an opening runs is paged in and the tables
    // it reads once (texts, object kinds) are read, as they are in a program that has
    // started. Without it the first figure of a run counts them, about 50 B a node at 10,000.
    ProjectShape small;
    small.nodes = 1000;
    generate_project(small);
    katalog_konfiguracji = dir.path() + u'/';
    topcje.cb_AutoBackup = false;
    if (!write_project_file(path).ok || !open(path)) {
        state.SkipWithError("the small project could not be written and opened");
        return;
    }
    generate_for(state);
    if (!write_project_file(path).ok) {
        state.SkipWithError("the generated project could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        reset_program_state();
        katalog_konfiguracji = dir.path() + u'/';
        topcje.cb_AutoBackup = false;
        malloc_trim(0);
        const double heap_before = heap_in_use();
        const double resident_before = status_bytes("VmRSS");
        if (!reset_resident_peak()) {
            state.SkipWithError("the resident peak cannot be reset here");
            return;
        }
        state.ResumeTiming();
        if (!open(path)) {
            state.SkipWithError("the generated project could not be opened");
            return;
        }
        state.PauseTiming();
        state.counters["held_B_per_node"] = (heap_in_use() - heap_before) / nodes;
        state.counters["peak_B_per_node"] = (status_bytes("VmHWM") - resident_before) / nodes;
        state.counters["sizeof_wezel"] = static_cast<double>(sizeof(wezel));
        state.ResumeTiming();
    }
}

// The whole opening: reading, settings, recomputation of the active profile.
void BM_ProjectOpenMemory(benchmark::State &state)
{
    measure_opening(state, [](const QString &path) { return otworz(path); });
}

// The opening as the program makes it: the whole opening, then the project brought to one
// state (the recomputation, flows, quantities and statistics of every profile).
void BM_ProjectOpenAndSettleMemory(benchmark::State &state)
{
    measure_opening(state, [](const QString &path) {
        if (!otworz(path))
            return false;
        po_otwarciu_projektu();
        return true;
    });
}

// The reading alone, with the project read held (not put in force).
void BM_ProjectReadMemory(benchmark::State &state)
{
    std::optional<LoadedProject> project;
    measure_opening(state, [&project](const QString &path) {
        project = read_project_file(path);
        return project.has_value();
    });
}

void memory_node_counts(benchmark::internal::Benchmark *b)
{
    b->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ProjectOpenMemory)->Apply(memory_node_counts);
BENCHMARK(BM_ProjectOpenAndSettleMemory)->Apply(memory_node_counts);
BENCHMARK(BM_ProjectReadMemory)->Apply(memory_node_counts);

} // namespace
