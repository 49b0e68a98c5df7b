/*
 * Times a scan of the *.tso files in the folder named by the environment variable SCAN_DIR,
 * filling a new library each round; separator and program state are set once beforehand.
 */
#include "objects/object_library.h"
#include "mainwindow/startup/program_state.h"
#include "platform/locale.h"
#include <QStringList>
#include <benchmark/benchmark.h>
namespace {
void BM_TmpScanFixed(benchmark::State &state)
{
    platform::set_decimal_separator('.');
    reset_program_state();
    for (auto _ : state) {
        ObjectLibrary library;
        QStringList kinds;
        scan_object_files(QString::fromLocal8Bit(qgetenv("SCAN_DIR")), QStringLiteral("*.tso"), true, library, &kinds, QString());
        benchmark::DoNotOptimize(library);
    }
}
}
BENCHMARK(BM_TmpScanFixed)->Unit(benchmark::kMillisecond);
