// One terrain cell committed in the main window as the user commits it, and the window's
// repaint after it: a sewer profile of 10,000 nodes opened from its file on the command
// line and shown in the node grid; per iteration a value is typed into the cell of a
// middle node and Enter pressed in its editor, then the events run until the grid's
// viewport has painted. The time is from the Enter to that paint. The configuration lives
// in a temporary folder that the registry names, and the messages go to a scripted user
// interface, as in the window tests.
#include "bench/project_generator.h"
#include "bench/ui/bench_user_home.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "files/project/project_writer.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/startup_folders.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Under callgrind (--collect-atstart=no) the instructions of the timed part alone are
// counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TIMED_PART_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define TIMED_PART_TOGGLE() ((void)0)
#endif

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Runs the events until `done`, at most a minute; whether it came.
bool wait_for(const std::function<bool()> &done) { return run_events_until(done, 60000); }

// A key pressed and released at the widget with the keys.
void press(Qt::Key key, const QString &text = QString())
{
    QWidget *at = QApplication::focusWidget();
    if (!at)
        return;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(at, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(at, &up);
}

void type(const QString &text)
{
    for (const QChar c : text)
        press(c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_Period, QString(c));
}

void BM_WindowCommitTerrainCell(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    const BenchUserHome home;

    // One sewer profile of `nodes` nodes, the one the file shows.
    const QString path = home.path("docs/kolektor.trs");
    ProjectShape shape;
    shape.nodes = nodes;
    shape.profiles_per_type = 1;
    shape.network_types = "k";
    generate_project(shape);
    if (!write_project_file(path).ok) {
        state.SkipWithError("the generated project could not be written");
        return;
    }
    reset_program_state();

    auto form = std::make_unique<TForm1>();
    auto wiring = std::make_unique<StartupWiring>(*form, QStringList{path});
    wiring->show_window();
    NodeGrid *grid = form->node_table()->grid();
    if (!wait_for([&] { return wiring->opening_settled() && grid->isVisible(); }) ||
        aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly.size() != std::size_t(nodes)) {
        state.SkipWithError("the profile was not shown from its file");
        return;
    }
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    const int row = nodes / 2;
    const QModelIndex cell = grid->table()->index(row, pozycje_kolumn[LogicalColumn::ter].value);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    Paints paints;
    grid->viewport()->installEventFilter(&paints);
    wait_for([&] { return paints.count > 0; });

    // The commits of every run of the process so far: under callgrind the instructions
    // counted are those of all of them.
    static int commits_so_far = 0;
    bool flip = false;
    for (auto _ : state) {
        // The value typed, its editor open: not timed.
        grid->setCurrentIndex(cell);
        type(flip ? QStringLiteral("101.5") : QStringLiteral("102.25"));
        flip = !flip;
        const int typed = paints.count;
        wait_for([&] { return paints.count > typed; });
        if (!grid->indexWidget(cell) && !QApplication::focusWidget()) {
            state.SkipWithError("no editor opened on the cell");
            break;
        }
        const int before = paints.count;
        const auto start = std::chrono::steady_clock::now();
        TIMED_PART_TOGGLE();
        press(Qt::Key_Return);
        const bool painted = wait_for([&] { return paints.count > before; });
        TIMED_PART_TOGGLE();
        ++commits_so_far;
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!painted) {
            state.SkipWithError("the grid was never painted after the commit");
            break;
        }
    }
    // The last value typed is the node's terrain.
    const double last = flip ? 102.25 : 101.5;
    if (aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly[std::size_t(row)].ter.s1 != last)
        state.SkipWithError("the commits did not reach the node");
    state.counters["nodes"] = nodes;
    state.counters["commits_so_far"] = commits_so_far;
    grid->viewport()->removeEventFilter(&paints);
    wiring.reset();
    form.reset();
    reset_program_state();
}

} // namespace

BENCHMARK(BM_WindowCommitTerrainCell)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();
