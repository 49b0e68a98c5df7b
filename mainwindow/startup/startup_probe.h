#pragma once
#include <QObject>

// Start-up as the user waits for it, measured from outside (bench/startup_process_bench):
// when the environment variable TRASOMAT_STARTUP_PROBE is set, the program prints on its
// standard output the monotonic clock, in nanoseconds, of the first paint of the main
// window and of the first moment after it when the program has nothing left to do
// ("first_paint_ns=... idle_ns=..."), and then ends at once, without the exit's settings
// or questions. Without the variable it does nothing.
class StartupProbe : public QObject {
public:
    // Watches the window `main_window` when the variable is set; the probe is its child.
    static void watch_if_asked(QObject *main_window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StartupProbe(QObject *main_window);
    void idle();

    QObject *main_window_;
    long long first_paint_ns_ = 0;
    bool rechecking_ = false; // the loop went idle once; work it queued then runs first
};
