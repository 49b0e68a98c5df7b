#pragma once
#include <QObject>

class QWidget;
struct PreviewPanning;

// The application-wide key hook of the main window (`TForm1.AppMessage`): every key press
// of the application passes here first. The panning keys move the preview's anchor and
// pan the view while panning applies; the key is never consumed, so the focused control
// still receives it.
class PanKeyFilter : public QObject {
    Q_OBJECT
public:
    // A child of `window`, the main window; `preview_page` gives the height of a page step.
    PanKeyFilter(QWidget &window, const QWidget &preview_page, PreviewPanning &panning);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    const QWidget &preview_page_;
    PreviewPanning &panning_;
};
