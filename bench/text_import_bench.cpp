// The import of delimited text: a file of 12,500 to 65,000 lines read, split and imported
// into a new profile, with lengths and angles from the coordinates; the reading alone
// (what choosing the file costs before the dialog opens); and the numbers of the survey's
// fields read by the import's reader beside the cell reading of the grid.
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "files/text_import/import_number.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "mainwindow/startup/program_state.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A survey of n points along a winding route: name, X, Y, terrain, invert and comment,
// separated by tabs, with a header row and decimal commas in the terrain.
QByteArray survey(int n)
{
    QByteArray text = "Nr\tX\tY\tH\tDno\tUwagi\r\n";
    double x = 5000.0;
    double y = 3000.0;
    for (int i = 0; i < n; ++i) {
        x += 20.0 + 5.0 * std::sin(i * 0.1);
        y += 8.0 * std::cos(i * 0.07);
        const double h = 120.0 + 3.0 * std::sin(i * 0.01);
        text += "S" + QByteArray::number(i + 1) + '\t' + QByteArray::number(x, 'f', 2) + '\t'
            + QByteArray::number(y, 'f', 2) + '\t' + QByteArray::number(h, 'f', 2).replace('.', ',') + '\t'
            + QByteArray::number(h - 2.5, 'f', 2) + "\tstudnia\r\n";
    }
    return text;
}

// The survey of the benchmark's row count (its first range) as a file in `dir`; empty, with
// the benchmark skipped, when it cannot be written.
QString survey_file(const QTemporaryDir &dir, benchmark::State &state)
{
    const QString path = dir.filePath(QStringLiteral("pomiar.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(survey(int(state.range(0)))) < 0) {
        state.SkipWithError("the survey file cannot be written");
        return {};
    }
    return path;
}

void BM_TextImportIntoNewProfile(benchmark::State &state)
{
    reset_program_state();
    QTemporaryDir dir;
    const QString path = survey_file(dir, state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        load_import_file(path);
        tImport_FormShow();
        tImport.target = ImportTarget::rb_ToNewProfile;
        tImport.przypisania = {LogicalColumn::wez, LogicalColumn::wsplx, LogicalColumn::wsply,
                               LogicalColumn::ter, LogicalColumn::dno, LogicalColumn::kom};
        const ImportResult result = b_OKClick();
        state.PauseTiming();
        if (!result.changed || odcinki.back().wezly.size() != std::size_t(state.range(0))
            || !(odcinki.back().wezly[0].dlug > 0.0))
            state.SkipWithError("the survey was not imported whole");
        odcinki.pop_back();
        aktywny_profil = 0;
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_TextImportReadFile(benchmark::State &state)
{
    reset_program_state();
    QTemporaryDir dir;
    const QString path = survey_file(dir, state);
    if (path.isEmpty())
        return;
    for (auto _ : state)
        if (!load_import_file(path) || tImport.lines.size() != state.range(0) + 1)
            state.SkipWithError("the survey was not read whole");
    state.SetComplexityN(state.range(0));
}

// Range 0: 0 the grid's cell reading (pair_if_numbers), 1 the import's (import_pair).
void BM_TextImportFieldNumbers(benchmark::State &state)
{
    QStringList fields;
    for (const QByteArray &line : survey(20000).split('\n'))
        for (const QByteArray &field : line.split('\t'))
            if (!field.isEmpty() && !field.startsWith('S'))
                fields << QString::fromLatin1(field.trimmed());
    const bool direct = state.range(0) == 1;
    for (auto _ : state) {
        int numbers = 0;
        for (const QString &field : fields)
            numbers += (direct ? import_pair(field) : pair_if_numbers(field)).has_value();
        benchmark::DoNotOptimize(numbers);
    }
    state.counters["fields"] = benchmark::Counter(double(fields.size()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_TextImportFieldNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextImportReadFile)->Arg(16250)->Arg(32500)->Arg(65000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK(BM_TextImportIntoNewProfile)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(65000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
