#pragma once
#include <QObject>

class TForm1;

// The application-wide key hook of the main window (`TForm1.AppMessage`): every key press
// of the application passes here first. The panning keys move the preview's anchor and
// pan the view while panning applies; the key is never consumed, so the focused control
// still receives it.
class PanKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit PanKeyFilter(TForm1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm1 &form_;
};
