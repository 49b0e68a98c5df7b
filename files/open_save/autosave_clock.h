#pragma once
#include <QtGlobal>

// When the autosave runs. The main window polls it often (every second) with a monotonic
// time in milliseconds; it runs the autosave tick once `Form1.t_Save.Interval`
// milliseconds (the option `AutoSaveInterval` in minutes times 60000; 0 = off) have
// passed since the last run or since the clock started. A tick that a suspension held
// back runs at the first poll after the suspension ends. An interval changed by the
// options takes effect at the next poll.
class AutosaveClock {
public:
    // Counts the interval from `now_ms`.
    void restart(qint64 now_ms);
    // True when the autosave ran and wrote the file.
    bool poll(qint64 now_ms);

private:
    qint64 last_ = 0;
};
