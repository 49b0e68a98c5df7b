// Waiting in window tests for what a window shows, not for a time.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace window_waits {

// How long a window test waits, long enough for a machine four times slower than a quiet
// one: a condition it expects (QTRY_, qWaitFor) a minute, a window to be exposed or active
// and an opening to settle half a minute. What already holds is not waited for.
inline constexpr int condition_ms = 60000;
inline constexpr int window_ms = 30000;

// The top-level windows that show now.
inline QList<QWidget *> shown_windows()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    return shown;
}

// The modal dialogs that show now and did not in `before`, the active one first: the
// windows a step left open over the one it answered.
inline QList<QDialog *> modal_dialogs_since(const QList<QWidget *> &before)
{
    QList<QDialog *> dialogs;
    if (auto *active = qobject_cast<QDialog *>(QApplication::activeModalWidget()); active && !before.contains(active))
        dialogs << active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(window);
            dialog && dialog->isVisible() && dialog->isModal() && !before.contains(dialog) && !dialogs.contains(dialog))
            dialogs << dialog;
    return dialogs;
}

// Runs `open`, which shows a window with an event loop of its own (a modal dialog, a menu),
// and from within that loop runs `step` once `ready()` holds, however long that takes on a
// busy machine: a timer asks every 10 ms, and no clock decides: a `ready()` that never
// holds is a hang, which the test's own limit ends, the last note of this wait saying
// where it waited. Whether `step` ran.
inline bool when_ready(const std::function<void()> &open, const std::function<bool()> &ready,
                       const std::function<void()> &step)
{
    bool ran = false;
    QTimer timer; // stopped at the end, so that it never fires after this returns
    timer.setInterval(10);
    int asked = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (ran)
            return;
        if (!ready()) {
            // Every 3000 checks, what the window shows instead: a hang says where it waits.
            if (++asked % 3000 == 0) {
                QWidget *modal = QApplication::activeModalWidget();
                QWidget *active = QApplication::activeWindow();
                qWarning("still waiting after %d checks; the active modal window: %s \"%s\", the active window: %s \"%s\"",
                         asked, modal ? modal->metaObject()->className() : "none",
                         modal ? qPrintable(modal->windowTitle()) : "", active ? active->metaObject()->className() : "none",
                         active ? qPrintable(active->windowTitle()) : "");
            }
            return;
        }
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

// The modal `Dialog` showing: the active modal window, or else a shown window of that kind.
// On a loaded machine Qt 6.4 can keep the window below (the dialog that opened this one) at
// the head of its list of modal windows while this one runs its loop.
template <typename Dialog>
Dialog *shown_modal()
{
    if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
        return dialog;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<Dialog *>(window); dialog && dialog->isVisible() && dialog->isModal())
            return dialog;
    return nullptr;
}

// The same once a modal `Dialog` shows; `step` gets it.
template <typename Dialog, typename Step>
bool when_modal(const std::function<void()> &open, Step step)
{
    Dialog *dialog = nullptr;
    return when_ready(
        open, [&dialog] { return (dialog = shown_modal<Dialog>()) != nullptr; }, [&] { step(*dialog); });
}

// Runs `open` and `step` from within the loop of the modal window `ready()` finds (null
// until it shows) once that window has the keys (is the active window), whatever other
// windows come and go before it: a progress window, a question. Modal dialogs that
// `step` left open, it among them, are rejected once each, so that a failed check inside
// `step` ends the test instead of leaving a window waiting for input. Whether `step` ran.
inline bool answer_window(const std::function<void()> &open, const std::function<QWidget *()> &ready,
                          const std::function<void(QWidget &)> &step)
{
    const QList<QWidget *> before = shown_windows();
    QWidget *window = nullptr;
    return when_ready(
        open,
        [&] {
            window = ready();
            return window && window->isVisible() && window->isModal() && window->isActiveWindow();
        },
        [&] {
            step(*window);
            for (QDialog *dialog : modal_dialogs_since(before))
                dialog->reject();
        });
}

// The same for the window of the kind `Window` (a dialog class, a message box) that
// shows modal after `open` began; `step` gets it.
template <typename Window, typename Step>
bool answer_modal(const std::function<void()> &open, Step step)
{
    const QList<QWidget *> before = shown_windows();
    return answer_window(
        open,
        [&before]() -> QWidget * {
            if (auto *active = qobject_cast<Window *>(QApplication::activeWindow()); active && !before.contains(active))
                return active;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<Window *>(window);
                    shown && shown->isVisible() && shown->isModal() && !before.contains(shown))
                    return shown;
            return nullptr;
        },
        [&step](QWidget &window) { step(static_cast<Window &>(window)); });
}

// The same for `window` itself.
inline bool answer_modal(const std::function<void()> &open, QWidget &window, const std::function<void()> &step)
{
    return answer_window(open, [&window] { return &window; }, [&step](QWidget &) { step(); });
}

} // namespace window_waits
