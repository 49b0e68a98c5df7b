#pragma once

namespace platform {

// The progress bar that long work (opening a project, making the drawing) shows over the
// main window's status bar. Logic reports its steps here; the main window installs the
// implementation that draws the bar.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows the bar at 0 of `maximum` steps.
    virtual void start(int maximum) = 0;
    // Advances the bar; it never passes its maximum.
    virtual void step(int steps = 1) = 0;
    // Hides the bar.
    virtual void finish() = 0;
};

// The progress bar in force: the installed one on the thread that installed it (the
// window's), else one that shows nothing; work done on another thread reports its own way.
Progress &progress();
// Installs an implementation (not owned); nullptr restores the silent default.
void set_progress(Progress *implementation);

// Starts the bar and finishes it when the scope ends, also on an early return.
class ProgressRun {
public:
    explicit ProgressRun(int maximum) { progress().start(maximum); }
    ~ProgressRun() { progress().finish(); }
    ProgressRun(const ProgressRun &) = delete;
    ProgressRun &operator=(const ProgressRun &) = delete;
    void step(int steps = 1) { progress().step(steps); }
};

} // namespace platform
