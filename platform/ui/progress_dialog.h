#pragma once
#include "platform/ui.h"

#include <QProgressDialog>

class QWidget;

namespace platform {

// The progress window of the running program: a Qt progress dialog over `parent`, modal to
// the whole application, whose button stops the work. It shows once the work promises to
// take longer than `delay` milliseconds (0: at its second step) and closes with the object.
class ProgressDialogWindow : public ProgressWindow {
public:
    ProgressDialogWindow(QWidget *parent, const QString &title, const QString &stop, int maximum, int delay);
    bool advance(int done, const QString &text) override;

private:
    QProgressDialog dialog_;
};

} // namespace platform
