#include "mainwindow/startup/startup_probe.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long monotonic_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

void StartupProbe::watch_if_asked(QObject *main_window)
{
    if (qEnvironmentVariableIsSet("TRASOMAT_STARTUP_PROBE"))
        new StartupProbe(main_window);
}

StartupProbe::StartupProbe(QObject *main_window) : QObject(main_window), main_window_(main_window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (first_paint_ns_ == 0 && event->type() == QEvent::Paint) {
        for (QObject *o = watched; o; o = o->parent())
            if (o == main_window_) {
                first_paint_ns_ = monotonic_ns();
                QCoreApplication::instance()->removeEventFilter(this);
                connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                        &StartupProbe::idle);
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::idle()
{
    // Work the first idle moment queued (the opened project brought to one state right
    // after the first paint) is still start-up: the program is idle when the loop waits
    // again.
    if (!rechecking_) {
        rechecking_ = true;
        QTimer::singleShot(0, this, [] {});
        return;
    }
    std::printf("first_paint_ns=%lld idle_ns=%lld\n", first_paint_ns_, monotonic_ns());
    std::fflush(stdout);
    ::_exit(0);
}
