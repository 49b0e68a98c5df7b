// The preview page of a large project shown as the user shows it (Alt+G), and the data page
// shown again after it: a generated network of 24,000 nodes opened from its file on the
// command line; per iteration the preview page is chosen from the data page, then the data
// page from the preview page, each from a turn of the event loop. What is measured is the
// window's answering: the longest turn of its event loop (the longest gap between two
// ticks of a 5 ms clock, in time and in the window's thread's own processor time) while the
// preview is made and shown, and while the data page comes back; the iteration's time is the showing's whole time, to the drawing painted whole. The configuration lives in a
// temporary folder that the registry names, and the messages go to a scripted user
// interface, as in the window tests.
#include "bench/project_generator.h"
#include "bench/ui/bench_user_home.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/drawing/ui/zoom_panel.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include <time.h>

namespace preview_bench {
namespace {

using Clock = std::chrono::steady_clock;

// The window's thread's own processor time, ms.
double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The longest gap between two ticks of a 5 ms clock on the window's thread while it runs,
// in time and in the thread's own processor time (its own work, whatever the load).
class TurnClock {
public:
    TurnClock()
    {
        clock_.setInterval(5);
        QObject::connect(&clock_, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        longest_ = {};
        longest_cpu_ = 0;
        last_ = Clock::now();
        last_cpu_ = thread_cpu_ms();
        clock_.start();
    }
    // The longest gap, ms, including the last one up to now.
    double stop()
    {
        clock_.stop();
        tick();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }
    double longest_cpu() const { return longest_cpu_; }

private:
    void tick()
    {
        const Clock::time_point now = Clock::now();
        const double cpu = thread_cpu_ms();
        longest_ = std::max(longest_, now - last_);
        longest_cpu_ = std::max(longest_cpu_, cpu - last_cpu_);
        last_ = now;
        last_cpu_ = cpu;
    }

    QTimer clock_;
    Clock::time_point last_;
    Clock::duration longest_{};
    double last_cpu_ = 0;
    double longest_cpu_ = 0;
};

// Runs the events until `done`, at most five minutes; whether it came.
bool wait_for(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 300000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// No window but the main one shows (a progress window has closed).
bool only_main_window(const QWidget &main)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == &main;
}

void BM_WindowShowPreviewOfLargeProject(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    const BenchUserHome home;
    const QString path = home.path("docs/siec.trs");
    if (!write_generated_project(nodes, path)) {
        state.SkipWithError("the generated project could not be written");
        return;
    }
    reset_program_state();

    auto form = std::make_unique<TForm1>();
    auto wiring = std::make_unique<StartupWiring>(*form, QStringList{path});
    wiring->show_window();
    QTabWidget *pages = form->page_control();
    QWidget *data = form->page(Form1State::Page::ts_Data);
    QWidget *preview = form->page(Form1State::Page::ts_DrawingPreview);
    if (!wait_for([&] { return wiring->opening_settled() && data->isVisible(); }) || odcinki.empty()) {
        state.SkipWithError("the project was not opened from its file");
        return;
    }
    form->activateWindow();
    auto *zoombox = preview->findChild<Zoom_panel *>(QStringLiteral("Zoombox"));
    Paints paints;
    zoombox->installEventFilter(&paints);
    TurnClock turns;
    double longest_show = 0, longest_back = 0, whole_back = 0, cpu_show = 0, cpu_back = 0;
    for (auto _ : state) {
        const DXF_Object *before = Form1Drawing.DXF_main.get();
        const int painted_before = paints.count;
        const Clock::time_point start = Clock::now();
        turns.start();
        QTimer::singleShot(0, pages, [pages, preview] { pages->setCurrentWidget(preview); });
        // Made, read back and painted whole, every window but the main one gone.
        const bool shown = wait_for([&] {
            return Form1Drawing.DXF_main.get() != before && Form1Drawing.DXF_main && paints.count > painted_before &&
                   !zoombox->painting() && only_main_window(*form) && !main_drawing_held();
        });
        longest_show = std::max(longest_show, turns.stop());
        cpu_show = std::max(cpu_show, turns.longest_cpu());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!shown) {
            state.SkipWithError("the preview never showed a drawing");
            break;
        }
        // The data page again, as the next command after the preview.
        const Clock::time_point back = Clock::now();
        turns.start();
        QTimer::singleShot(0, pages, [pages, data] { pages->setCurrentWidget(data); });
        const bool again = wait_for([&] { return data->isVisible() && only_main_window(*form); });
        QApplication::processEvents();
        longest_back = std::max(longest_back, turns.stop());
        cpu_back = std::max(cpu_back, turns.longest_cpu());
        whole_back = std::max(whole_back, std::chrono::duration<double, std::milli>(Clock::now() - back).count());
        if (!again) {
            state.SkipWithError("the data page never showed again");
            break;
        }
    }
    state.counters["nodes"] = nodes;
    state.counters["longest_turn_show_ms"] = longest_show;
    state.counters["longest_turn_back_ms"] = longest_back;
    state.counters["back_ms"] = whole_back;
    state.counters["longest_turn_cpu_show_ms"] = cpu_show;
    state.counters["longest_turn_cpu_back_ms"] = cpu_back;
    zoombox->removeEventFilter(&paints);
    wiring.reset();
    form.reset();
    reset_program_state();
}

} // namespace
} // namespace preview_bench

BENCHMARK(preview_bench::BM_WindowShowPreviewOfLargeProject)
    ->Arg(24000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
