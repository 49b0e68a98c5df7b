// The scan of the object library when the browser opens: 2,000 to 8,000 object files of
// the shipped catalogue's kinds in 20 subfolders, each read for its common keys.
#include "objects/default_catalogue.h"
#include "objects/object_library.h"
#include "mainwindow/startup/program_state.h"
#include "platform/locale.h"
#include "platform/text_file.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// `count` object files made from the shipped catalogue, each with its own name.
void make_library(const QString &folder, int count)
{
    QList<QByteArray> samples;
    QDirIterator it(shipped_catalogue_folder(QStringLiteral("/nonexistent")), {"*.tso"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        samples << *platform::read_file_bytes(it.next());
    for (int i = 0; i < count; ++i) {
        const QString sub = folder + QStringLiteral("/grupa%1").arg(i % 20);
        QDir().mkpath(sub);
        QByteArray bytes = samples.at(i % samples.size());
        bytes.replace("name=", "name=" + QByteArray::number(i) + " ");
        platform::write_file_bytes(sub + QStringLiteral("/obiekt%1.tso").arg(i), bytes);
    }
    // The library lies at rest, as a user's does: the writing back of the files just made
    // does not run beside the timed scans.
    ::sync();
}

void BM_ObjectLibraryScan(benchmark::State &state)
{
    platform::set_decimal_separator('.');
    reset_program_state();
    QTemporaryDir dir;
    make_library(dir.path(), int(state.range(0)));
    for (auto _ : state) {
        ObjectLibrary library;
        QStringList kinds;
        scan_object_files(dir.path(), QStringLiteral("*.tso"), true, library, &kinds, QString());
        if (library.count() != state.range(0))
            state.SkipWithError("the scan missed files");
        benchmark::DoNotOptimize(library);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ObjectLibraryScan)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->UseRealTime() // a large folder's files are read on several cores
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
