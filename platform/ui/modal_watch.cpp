#include "platform/ui/modal_watch.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int check_ms = 250;
const char *watched_property = "modal_watch_pending";
const char *came_over_property = "modal_watch_came_over"; // the window active when it showed

bool on_screen(const QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// Looks at `window` again in a moment, `waited_ms` after its show.
void check(QWidget *window, int waited_ms);

void look_again(QWidget *window, int waited_ms)
{
    const bool minimised = window->windowState() & Qt::WindowMinimized;
    if (!window->isVisible() || on_screen(window) || minimised) {
        window->setProperty(watched_property, false);
        return;
    }
    if (waited_ms >= ModalWatch::give_up_ms) {
        window->setProperty(watched_property, false);
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
        return;
    }
    if (waited_ms >= ModalWatch::show_again_ms && waited_ms - check_ms < ModalWatch::show_again_ms) {
        // Asked again: the window manager may have dropped the first request. The widget's
        // own hide and show keep a dialog's loop running (the dialog's own hide ends it).
        window->QWidget::setVisible(false);
        window->QWidget::setVisible(true);
        window->raise();
        window->activateWindow();
    }
    check(window, waited_ms);
}

void check(QWidget *window, int waited_ms)
{
    QTimer::singleShot(check_ms, window, [window, waited_ms] { look_again(window, waited_ms + check_ms); });
}

QWidget *came_over(const QWidget *window)
{
    return window->property(came_over_property).value<QPointer<QWidget>>();
}

// The window the keys go back to when `closed` has closed: of the windows it came over
// (the one active when it showed, the one that one came over, ...) and then its parents',
// the first that still shows.
QWidget *keys_target(const QWidget *closed)
{
    int steps = 0; // a dialog shown again over another may close the chain into a ring
    for (QWidget *w = came_over(closed); w && ++steps < 16; w = came_over(w))
        if (w->isVisible())
            return w;
    for (QWidget *p = closed->parentWidget(); p; p = p->parentWidget())
        if (p->window()->isVisible())
            return p->window();
    return nullptr;
}

// Without a window manager nothing gives the keys back when a modal window closes: they
// went nowhere until a click. The watch gives them back to the window that had them when
// the modal window showed (keys_target), as a window manager does, once the modal window
// has closed with the keys gone with it (to it or to a window that no longer shows), not
// when another program has them. It asks for them at once, before anything the closing
// leads to runs: a window that shows next (a message, the dialog the progress window
// was for) asks after it and has them.
void give_keys_back(const QWidget *closed)
{
    const QWindow *focus = QGuiApplication::focusWindow();
    if (focus ? focus->isVisible() : QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    // A window's activation may come after it closed: an active window that does not show
    // has no keys either.
    const QWidget *active = QApplication::activeWindow();
    if (active && active != closed && active->isVisible())
        return;
    if (QWidget *target = keys_target(closed))
        target->activateWindow(); // its focus widget takes the keys again
}

} // namespace

ModalWatch::ModalWatch(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

ModalWatch::~ModalWatch()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ModalWatch::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window->windowModality() == Qt::NonModal)
        return false;
    if (event->type() == QEvent::Hide) {
        give_keys_back(window);
        return false;
    }
    if (window->property(watched_property).toBool())
        return false; // shown again by the watch
    // The window the keys go back to: the one active now, before this one takes them.
    QWidget *active = QApplication::activeWindow();
    window->setProperty(came_over_property, QVariant::fromValue(QPointer<QWidget>(active != window ? active : nullptr)));
    window->setProperty(watched_property, true);
    check(window, 0);
    return false;
}
