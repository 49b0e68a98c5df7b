// Waiting in window tests for what a window shows, not for a time.
#pragma once

#include <QApplication>
#include <QDialog>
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

// Runs `open`, which shows a window with an event loop of its own (a modal dialog, a menu),
// and from within that loop runs `step` once `ready()` holds, however long that takes on a
// busy machine: a timer asks every 10 ms. Whether `step` ran.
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
            // Every half a minute, what the window shows instead: a hang says where it waits.
            if (++asked % 3000 == 0) {
                QWidget *modal = QApplication::activeModalWidget();
                qWarning("still waiting after %d s; the active modal window: %s \"%s\"", asked / 100,
                         modal ? modal->metaObject()->className() : "none",
                         modal ? qPrintable(modal->windowTitle()) : "");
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

// Runs `open`, which shows a modal window, and `step` from within that window's loop once
// it is the active modal window (one other than the modal window active before). Modal
// dialogs that `step` left open over the one active before are closed (rejected), so that
// a failed check inside `step` ends the test instead of leaving a window waiting for input.
// Whether `step` ran.
inline bool answer_modal(const std::function<void()> &open, const std::function<void()> &step)
{
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    return when_ready(
        open,
        [&before] {
            QWidget *modal = QApplication::activeModalWidget();
            return modal && modal != before.data();
        },
        [&] {
            step();
            while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                if (dialog == before.data())
                    break;
                dialog->reject();
            }
        });
}

} // namespace window_waits
