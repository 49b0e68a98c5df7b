// The window's loop while a large drawing prints: the program started as a new user starts
// it (the shipped settings, no printer installed: the printout goes to a PDF file) on a
// generated network, or on the project named by TRASOMAT_BENCH_PRINT_PROJECT; "Drukuj"
// (Ctrl+P), "Dopasuj do strony" ticked in the print settings and "Drukuj" pressed there:
// the whole drawing on one page of the paper the command chose, printed through the
// program's own progress window. A 10 ms timer ticks on the window's thread meanwhile;
// `longest_turn_ms` is the longest gap between two ticks from the press of "Drukuj" in the
// settings to the end of the printout (the longest the window went unserved), `ticks` how
// many there were. The figures are times: run it on pinned cores (taskset) and say the
// load beside them.
#include "bench/project_generator.h"
#include "bench/ui/bench_user_home.h"
#include "files/project/project_writer.h"
#include "drawing_model/druk.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"
#include "platform/ui/widget_ui.h"
#include "trasomat_paths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The program's own windows, the file dialog answering `file`.
class PdfFileUi : public platform::WidgetUi {
public:
    PdfFileUi(QWidget *parent, const QString &file) : WidgetUi(parent), file_(file) {}
    QString save_file(const QString &, const QString &, const QString &, const QString &) override { return file_; }

private:
    QString file_;
};

void print_fitted_page(benchmark::State &state, const QString &given)
{
    const BenchUserHome home;
    QFile::remove(home.path("config/trasomat.ini"));
    if (!QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini", home.path("config/trasomat.ini"))) {
        state.SkipWithError("the shipped settings could not be copied");
        return;
    }
    QString project = given;
    if (project.isEmpty()) {
        project = home.path("docs/siec.trs");
        if (!write_generated_project(int(state.range(0)), project)) {
            state.SkipWithError("the generated project could not be written");
            return;
        }
    }
    platform::ScopedFakePrinter no_printer;
    no_printer.fake.papers = platform::pdf_paper_sizes();
    reset_program_state();
    auto form = std::make_unique<TForm1>();
    auto wiring = std::make_unique<StartupWiring>(*form, QStringList{project});
    wiring->show_window();
    if (!run_events_until([&] { return wiring->opening_settled(); }, 600000)) {
        state.SkipWithError("the project was not opened");
        return;
    }
    const QString pdf = home.path("docs/print.pdf");
    PdfFileUi ui(form.get(), pdf);
    platform::set_ui(&ui);

    double longest_ms = 0;
    long long ticks = 0;
    int printed = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        bool measuring = false;
        QElapsedTimer since_tick;
        QTimer clock;
        clock.setInterval(10);
        QObject::connect(&clock, &QTimer::timeout, [&] {
            if (measuring) {
                longest_ms = std::max(longest_ms, since_tick.nsecsElapsed() / 1e6);
                ++ticks;
            }
            since_tick.restart();
            auto *settings = qobject_cast<Ttustawienia_wydruku *>(QApplication::activeModalWidget());
            if (!settings || measuring)
                return;
            if (!settings->cb_Fit->isChecked())
                settings->cb_Fit->click();
            measuring = true;
            since_tick.restart();
            settings->b_Print->click();
        });
        clock.start();
        form->action(QStringLiteral("a_Print"))->trigger();
        if (measuring)
            longest_ms = std::max(longest_ms, since_tick.nsecsElapsed() / 1e6);
        clock.stop();
        printed += QFile::exists(pdf) ? 1 : 0;
    }
    platform::set_ui(nullptr);
    if (printed != int(state.iterations()))
        state.SkipWithError("the page was not printed");
    state.counters["longest_turn_ms"] = longest_ms;
    state.counters["ticks"] = double(ticks);
    state.counters["pdf_bytes"] = double(QFile(pdf).size());
    state.counters["paper_width_mm"] = tustawienia_wydruku.cb_Fit ? parametry_strony.szerokosc_mm : 0.0;
    wiring.reset();
    form.reset();
    reset_program_state();
}

void BM_PrintFittedPage_LongestTurn(benchmark::State &state) { print_fitted_page(state, QString()); }
BENCHMARK(BM_PrintFittedPage_LongestTurn)->Arg(24000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The project of TRASOMAT_BENCH_PRINT_PROJECT (skipped without it).
void BM_PrintFittedPage_LongestTurn_File(benchmark::State &state)
{
    const QString project = qEnvironmentVariable("TRASOMAT_BENCH_PRINT_PROJECT");
    if (project.isEmpty()) {
        state.SkipWithError("TRASOMAT_BENCH_PRINT_PROJECT names no project");
        return;
    }
    print_fitted_page(state, project);
}
BENCHMARK(BM_PrintFittedPage_LongestTurn_File)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
