#include "platform/ui/progress_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace platform {

ProgressDialogWindow::ProgressDialogWindow(QWidget *parent, const QString &title, const QString &stop, int maximum,
                                           int delay)
    : dialog_(QString(), stop, 0, std::max(maximum, 0), parent)
{
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setMinimumDuration(delay);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
}

bool ProgressDialogWindow::advance(int done, const QString &text)
{
    const int value = std::clamp(done, 0, dialog_.maximum());
    // Qt's dialog takes the events only when its bar moves while it shows; a step that
    // reports in parts (the same value again) and the moment before the dialog shows are
    // served here. Until it shows, the keys and the mouse wait: no other window takes them
    // while the work runs, and the dialog's own timer that shows it comes meanwhile.
    const bool served_by_dialog = dialog_.isVisible() && value != dialog_.value();
    dialog_.setLabelText(text);
    dialog_.setValue(value);
    if (!served_by_dialog)
        QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
    return !dialog_.wasCanceled();
}

} // namespace platform
