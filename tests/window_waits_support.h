// Waiting in window tests for what a window shows, not for a time.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace window_waits {

// Runs `open`, which shows a window with an event loop of its own (a modal dialog, a menu),
// and from within that loop runs `step` once `ready()` holds, however long that takes on a
// busy machine: a timer asks every 10 ms. Whether `step` ran.
inline bool when_ready(const std::function<void()> &open, const std::function<bool()> &ready,
                       const std::function<void()> &step)
{
    bool ran = false;
    QTimer timer; // stopped at the end, so that it never fires after this returns
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (ran || !ready())
            return;
        timer.stop();
        ran = true;
        step();
    });
    timer.start();
    open();
    timer.stop();
    return ran;
}

// The same once `window` shows.
inline bool when_shown(const std::function<void()> &open, const QWidget &window, const std::function<void()> &step)
{
    return when_ready(open, [&window] { return window.isVisible(); }, step);
}

// The same once the active modal window is a `Dialog`; `step` gets it.
template <typename Dialog, typename Step>
bool when_modal(const std::function<void()> &open, Step step)
{
    Dialog *dialog = nullptr;
    return when_ready(
        open, [&dialog] { return (dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) != nullptr; },
        [&] { step(*dialog); });
}

} // namespace window_waits
