#include "platform/ui/progress_dialog.h"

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
    dialog_.setLabelText(text);
    dialog_.setValue(std::clamp(done, 0, dialog_.maximum()));
    return !dialog_.wasCanceled();
}

} // namespace platform
