/*
 * Measures the time since the last run and starts the autosave tick when it is due.
 */
#include "files/open_save/autosave_clock.h"

#include "core/state/form1_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/autosave_suspension.h"

void AutosaveClock::restart(qint64 now_ms) { last_ = now_ms; }

bool AutosaveClock::poll(qint64 now_ms)
{
    const qint64 interval = Form1.t_Save.Interval;
    if (interval <= 0) {
        last_ = now_ms; // switched on later, the interval counts from then
        return false;
    }
    if (now_ms - last_ < interval || AutosaveSuspension::active())
        return false;
    // Set before the tick, so a failed write also waits a whole interval.
    last_ = now_ms;
    return t_SaveTimer();
}
