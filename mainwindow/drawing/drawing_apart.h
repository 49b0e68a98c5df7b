#pragma once
#include "mainwindow/drawing/draw_make.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The drawing of the current view made as draw_make makes it, while the window goes on
// answering: the checks and the look at the project in parts on the window's thread (each
// about `nodes_per_step` nodes), then the drawing file written from the look's copy, read
// back and indexed for printing on a thread of its own; at the end, on the window's thread,
// what the writer found (its result) is kept (unless the project changed since
// the copy: the change stays, whole) and the drawing read back becomes the main window's
// (Form1Drawing), as wgraj_rysunek makes it. Cancelled, it stops within
// one part (one profile of the drawing, a few hundred entities of the reading back or of
// the index) and leaves the drawing file and the window's drawing as they were; the window
// never waits for the drawing's thread to end.
class DrawingApart {
public:
    DrawingApart(const QString &cel, const DrawMakeContext &context, long long nodes_per_step);
    // A run not ended is cancelled, and its thread waited for.
    ~DrawingApart();
    DrawingApart(const DrawingApart &) = delete;
    DrawingApart &operator=(const DrawingApart &) = delete;

    // One part of the work on the window's thread; true while more is left. While the
    // drawing is made on its own thread this returns at once.
    bool step();
    // Every part in turn, to the end (tests, counted runs).
    void run_to_end();
    // The drawing is being made on its own thread: step has nothing to do until that thread
    // reports.
    bool waits() const;
    // Called on the drawing's thread whenever it has gone further, and when it is done: the
    // caller wakes its window's thread to call step. Set before the first step.
    void on_report(std::function<void()> report);
    // Stops the run at its next part; step then ends it.
    void cancel();
    // How far the run is, 0 .. 1000.
    int permille() const;
    // The run ended with the drawing read back into the main window's.
    bool made() const;
    bool cancelled() const;
    // The profiles copied so far for the drawing's thread (the look the checks make).
    std::size_t profiles_copied() const { return look_.profiles.size(); }

    struct Work;

private:
    void start_drawing();
    void end();

    QString cel_;
    DrawMakeContext context_;
    DrawingRunScales scales_;
    platform::WorkSteps checks_;
    std::size_t check_ = 0;
    ProjectLook look_;                  // the checks make it: the copy the drawing is made from
    std::uint64_t changes_at_copy_ = 0; // project_changes() as the copying began
    enum class Stage { checks, drawing, ended } stage_ = Stage::checks;
    bool made_ = false;
    bool cancel_asked_ = false;
    std::function<void()> report_;
    std::shared_ptr<Work> work_;
};
