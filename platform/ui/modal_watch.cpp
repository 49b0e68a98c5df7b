#include "platform/ui/modal_watch.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int check_ms = 250;
const char *watched_property = "modal_watch_pending";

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

} // namespace

ModalWatch::ModalWatch(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

ModalWatch::~ModalWatch()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ModalWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window->windowModality() == Qt::NonModal || window->property(watched_property).toBool())
        return false;
    window->setProperty(watched_property, true);
    check(window, 0);
    return false;
}
