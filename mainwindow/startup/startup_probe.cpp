#include "mainwindow/startup/startup_probe.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

// The key as the window system hands it in: tried as a shortcut first (QtGui's own entry,
// which the test library uses too).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);

namespace {

long long monotonic_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The heartbeat's period: a pause is the time between two beats less this.
constexpr int beat_ms = 1;

} // namespace

void StartupProbe::watch_if_asked(QObject *main_window, bool (*still_starting)())
{
    if (qEnvironmentVariableIsSet("TRASOMAT_STARTUP_PROBE"))
        new StartupProbe(main_window, qEnvironmentVariable("TRASOMAT_STARTUP_PROBE") == QLatin1String("key"),
                         still_starting);
}

StartupProbe::StartupProbe(QObject *main_window, bool key, bool (*still_starting)())
    : QObject(main_window), main_window_(main_window), key_(key), still_starting_(still_starting)
{
    heartbeat_.setTimerType(Qt::PreciseTimer);
    heartbeat_.setInterval(beat_ms);
    connect(&heartbeat_, &QTimer::timeout, this, &StartupProbe::beat);
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (first_paint_ns_ == 0 && event->type() == QEvent::Paint) {
        for (QObject *o = watched; o; o = o->parent())
            if (o == main_window_) {
                first_paint_ns_ = last_beat_ns_ = monotonic_ns();
                heartbeat_.start();
                if (key_) {
                    // Pressed as the paint is made: it waits for whatever the loop does first.
                    QTimer::singleShot(0, this, &StartupProbe::press_key);
                } else {
                    QCoreApplication::instance()->removeEventFilter(this);
                    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                            &StartupProbe::idle);
                }
                break;
            }
    } else if (key_pressed_ && event->type() == QEvent::Expose && watched->isWindowType()) {
        // The window the key opened comes to the screen.
        report("key_ns");
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::beat()
{
    const long long now = monotonic_ns();
    longest_pause_ns_ = std::max(longest_pause_ns_, now - last_beat_ns_ - beat_ms * 1000000LL);
    last_beat_ns_ = now;
}

void StartupProbe::press_key()
{
    key_pressed_ = true;
    qt_sendShortcutOverrideEvent(main_window_, ulong(QDateTime::currentMSecsSinceEpoch()), Qt::Key_F,
                                 Qt::ControlModifier, QString(), false, 1);
}

void StartupProbe::idle()
{
    // The loop may sleep while work of the start goes on part by part (a part waiting for
    // what a thread still reads): that is not idle yet.
    if (still_starting_ && still_starting_())
        return;
    // Work the first idle moment queued (the opened project brought to one state right
    // after the first paint) is still start-up: the program is idle when the loop waits
    // again.
    if (!rechecking_) {
        rechecking_ = true;
        QTimer::singleShot(0, this, [] {});
        return;
    }
    report("idle_ns");
}

void StartupProbe::report(const char *name)
{
    beat(); // a pause still going on counts up to now
    std::printf("first_paint_ns=%lld %s=%lld longest_pause_ns=%lld\n", first_paint_ns_, name, monotonic_ns(),
                std::max(0LL, longest_pause_ns_));
    std::fflush(stdout);
    ::_exit(0);
}
