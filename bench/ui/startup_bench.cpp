// Start-up of the program on the command line "trasomat project.trs": from making the main
// window to its first paint with the project open (its first profile read; the others are
// read once it has painted), for an empty start and for generated
// projects of 10,000 and 100,000 nodes. The configuration lives in a temporary folder that
// the registry names, and the messages go to a scripted user interface, as in the window
// tests; every start is a fresh program state.
#include "bench/project_generator.h"
#include "bench/ui/bench_user_home.h"
#include "core/model/project_state.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/startup_folders.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

// Notes the first paint of any widget of the main window.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void BM_StartupToFirstPaint(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    const BenchUserHome home;
    QStringList arguments;
    if (nodes > 0) {
        const QString path = home.path("docs/siec.trs");
        if (!write_generated_project(int(nodes), path)) {
            state.SkipWithError("the generated project could not be written");
            return;
        }
        arguments << path;
    }
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) {
        state.PauseTiming();
        reset_program_state();
        paint.painted = false;
        state.ResumeTiming();
        auto form = std::make_unique<TForm1>();
        auto wiring = std::make_unique<StartupWiring>(*form, arguments);
        wiring->show_window();
        QElapsedTimer waited;
        waited.start();
        while (!paint.painted && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        state.PauseTiming();
        if (!paint.painted)
            state.SkipWithError("the window was never painted");
        // The first profile is shown read; the others are read once the window has painted.
        if (nodes > 0 && (odcinki.empty() || odcinki.front().wezly.empty()))
            state.SkipWithError("the project was not open at the first paint");
        while (!wiring->opening_settled() && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        std::size_t held = 0;
        for (const odcinek &o : odcinki)
            held += o.wezly.size();
        if (held != std::size_t(nodes))
            state.SkipWithError("the project was not read whole once settled");
        wiring.reset();
        form.reset();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&paint);
    state.counters["nodes"] = nodes;
}

} // namespace

BENCHMARK(BM_StartupToFirstPaint)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
