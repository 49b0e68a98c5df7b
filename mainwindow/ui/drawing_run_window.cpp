#include "mainwindow/ui/drawing_run_window.h"

#include "core/helpers/lang_texts.h"
#include "mainwindow/drawing/drawing_apart.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The window of a drawing being made: a bar and "Anuluj". Anuluj (or Esc) stops the
// drawing; the window closes when the drawing has stopped.
class DrawingProgressWindow : public QDialog {
public:
    DrawingProgressWindow(QWidget *parent, DrawingApart &run, const DrawingRunTexts &texts)
        : QDialog(parent), run_(run)
    {
        setWindowTitle(texts.title);
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(texts.line, this));
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 1000);
        layout->addWidget(bar_);
        auto *buttons = new QDialogButtonBox(this);
        cancel_ = buttons->addButton(read_lang_msg(QStringLiteral("msg_PrintCancel"), QStringLiteral("Anuluj")),
                                     QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::rejected, this, &DrawingProgressWindow::reject);
        layout->addWidget(buttons);
    }

    void show_progress(int permille) { bar_->setValue(permille); }

    // Esc and Anuluj stop the drawing; the window stays until it has stopped.
    void reject() override
    {
        run_.cancel();
        cancel_->setEnabled(false);
        if (stop_asked)
            stop_asked();
    }
    std::function<void()> stop_asked;

private:
    DrawingApart &run_;
    QProgressBar *bar_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

// While the drawing is made, the keys and the mouse reach no window but the drawing's own
// and a message that comes up meanwhile (the drawing file held by another program): the
// project stays as the drawing found it, and the message can be answered.
class InputHeld : public QObject {
public:
    explicit InputHeld(const QWidget &allowed) : allowed_(allowed) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHeld() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            const QWidget *widget = widget_of(watched);
            if (!widget)
                return true;
            const QWidget *window = widget->window();
            return window != &allowed_ && window != QApplication::activeModalWidget();
        }
        default:
            return false;
        }
    }

private:
    // The widget an event goes to, or the one whose window system window it is.
    static const QWidget *widget_of(QObject *watched)
    {
        if (const auto *widget = qobject_cast<const QWidget *>(watched))
            return widget;
        if (const auto *window = qobject_cast<const QWindow *>(watched))
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == window)
                    return top;
        return nullptr;
    }

    const QWidget &allowed_;
};

// The window shows once the drawing has taken this long.
constexpr int progress_window_delay_ms = 400;

bool run_in_window(QWidget &main_window, DrawingApart &run, const DrawingRunTexts &texts,
                   const std::function<std::optional<platform::WorkSteps>()> &after, bool &shown)
{
    DrawingProgressWindow window(&main_window, run, texts);
    QEventLoop loop;
    // One part of the run at each turn of the event loop; while the drawing is made on its
    // own thread, a part comes when that thread reports. Then the steps that follow it, in
    // parts too.
    QObject parts;
    bool scheduled = false;
    bool stop = false;
    bool ran = false; // the run has ended
    std::optional<platform::WorkSteps> steps;
    std::size_t step = 0;
    bool to_the_end = false;
    std::function<void()> part;
    const auto schedule = [&] {
        if (!scheduled) {
            scheduled = true;
            QTimer::singleShot(0, &parts, [&] { part(); });
        }
    };
    part = [&] {
        scheduled = false;
        if (!ran) {
            if (run.step()) {
                window.show_progress(run.permille());
                if (!run.waits())
                    schedule();
                return;
            }
            ran = true;
            if (stop || run.cancelled()) {
                loop.quit();
                return;
            }
            if (after)
                steps = after();
            if (!steps) {
                to_the_end = true;
                loop.quit();
                return;
            }
        } else if (stop) {
            loop.quit();
            return;
        } else if (step < steps->size()) {
            if (!(*steps)[step]())
                ++step;
        } else {
            to_the_end = true;
            loop.quit();
            return;
        }
        schedule();
    };
    window.stop_asked = [&] {
        stop = true;
        schedule();
    };
    // Called on the drawing's thread; the part runs on the window's.
    run.on_report([target = &parts, &schedule] { QMetaObject::invokeMethod(target, schedule, Qt::QueuedConnection); });
    const InputHeld held(window);
    QTimer::singleShot(progress_window_delay_ms, &parts, [&window, &shown] {
        window.show();
        shown = true;
    });
    schedule();
    loop.exec();
    run.on_report(nullptr);
    return to_the_end;
}

} // namespace

bool run_drawing_apart(QWidget &main_window, DrawingApart &run, const DrawingRunTexts &texts,
                       const std::function<std::optional<platform::WorkSteps>()> &after)
{
    bool shown = false;
    const bool to_the_end = run_in_window(main_window, run, texts, after, shown);
    // The keys go back to the main window, which the window of the run took them from once
    // it showed (that window is gone by now): the user's next key must not go nowhere.
    if (shown && main_window.isVisible())
        main_window.activateWindow();
    return to_the_end;
}
