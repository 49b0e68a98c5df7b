#pragma once
#include <QObject>
#include <QTimer>

// Start-up as the user waits for it, measured from outside (bench/startup_process_bench):
// when the environment variable TRASOMAT_STARTUP_PROBE is set, the program prints on its
// standard output the monotonic clock, in nanoseconds, of the first paint of the main
// window and of the first moment after it when the program has nothing left to do, with
// the longest pause of its event loop between the two ("first_paint_ns=... idle_ns=...
// longest_pause_ns=..."), and then ends at once, without the exit's settings or questions.
// With the variable set to "key" the user presses Ctrl+F (the search) as the first paint
// comes, and the program prints the moment the window answering it is shown instead of
// the idle one ("first_paint_ns=... key_ns=... longest_pause_ns=..."). Without the
// variable it does nothing.
class StartupProbe : public QObject {
public:
    // Watches the window `main_window` when the variable is set; the probe is its child.
    // `still_starting`, when given, tells that the start still goes on part by part while the
    // loop sleeps: the program is not idle then.
    static void watch_if_asked(QObject *main_window, bool (*still_starting)() = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StartupProbe(QObject *main_window, bool key, bool (*still_starting)());
    void beat();
    void press_key();
    void idle();
    // Prints the moment `name` and the longest pause so far, and ends the program.
    [[noreturn]] void report(const char *name);

    QObject *main_window_;
    bool key_;                   // a key is pressed at the first paint
    bool (*still_starting_)();
    bool key_pressed_ = false;
    long long first_paint_ns_ = 0;
    long long last_beat_ns_ = 0;
    long long longest_pause_ns_ = 0;
    QTimer heartbeat_;           // ticks while the loop turns; its gaps are its pauses
    bool rechecking_ = false;    // the loop went idle once; work it queued then runs first
};
