#include "mainwindow/ui/print_commands.h"

#include "core/helpers/lang_texts.h"
#include "core/state/form1_state.h"
#include "files/widgets/ui/after_event.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_apart.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/main_window_commands.h"
#include "platform/printer.h"
#include "platform/ui.h"

#include <QAction>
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

#include <optional>

namespace {

// The nodes the checks and the recomputation go through in one part, between two events
// of the window.
constexpr long long nodes_per_part = 1000;

// The window of the drawing made for printing: a bar and "Anuluj". Anuluj (or Esc) stops
// the drawing; the window closes when the drawing has stopped.
class DrawingProgressWindow : public QDialog {
public:
    DrawingProgressWindow(QWidget *parent, DrawingApart &run) : QDialog(parent), run_(run)
    {
        setWindowTitle(read_lang_msg(QStringLiteral("d_Printing"), QStringLiteral("Drukowanie")));
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(read_lang_msg(QStringLiteral("msg_PrintDrawingMade"),
                                                   QString::fromUtf8("Przygotowanie rysunku do wydruku…")),
                                     this));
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

} // namespace

PrintCommands::PrintCommands(MainWindowCommands &commands, std::function<void()> end_open_edits, QObject *parent)
    : QObject(parent), commands_(commands), end_open_edits_(std::move(end_open_edits))
{
    connect(commands_.action(QStringLiteral("a_Print")), &QAction::triggered, this, &PrintCommands::sb_printClick);
    connect(commands_.action(QStringLiteral("mi_PrinterSetup")), &QAction::triggered, this,
            &PrintCommands::mi_PrinterSetupClick);
}

// The dialog and the printer's page take a good part of a start to make (Qt loads the
// system's print support for them), and most runs never print.
Ttustawienia_wydruku &PrintCommands::dialog()
{
    if (!dialog_)
        dialog_ = new Ttustawienia_wydruku(&commands_.main_window());
    return *dialog_;
}

PrintCommands::PrintDrawing PrintCommands::make_drawing_for_printing()
{
    DrawMakeContext context;
    context.profile_view = Form1.tb_PreviewProfile.Down;
    context.page_width_mm = printer_sheet_width_mm();
    DrawingApart run(QStringLiteral("print"), context, nodes_per_part);
    DrawingProgressWindow window(&commands_.main_window(), run);
    QEventLoop loop;
    // One part of the run at each turn of the event loop; while the drawing is made on its
    // own thread, a part comes when that thread reports. Then the pages are laid out in
    // parts too: the paper choice one paper at a time, then the page grid.
    QObject parts;
    bool scheduled = false;
    bool stop = false;
    std::optional<platform::WorkSteps> layout;
    std::size_t layout_part = 0;
    PrintDrawing outcome = PrintDrawing::none;
    std::function<void()> part;
    const auto schedule = [&] {
        if (!scheduled) {
            scheduled = true;
            QTimer::singleShot(0, &parts, [&] { part(); });
        }
    };
    part = [&] {
        scheduled = false;
        if (!layout) {
            if (run.step()) {
                window.show_progress(run.permille());
                if (!run.waits())
                    schedule();
                return;
            }
            if (stop || !run.made() || !Form1Drawing.DXF_main) {
                loop.quit();
                return;
            }
            // A drawing with nothing in it (a new project's) has no pages to lay out.
            if (!drawing_has_extents()) {
                outcome = PrintDrawing::empty;
                loop.quit();
                return;
            }
            if (!settings_read_) {
                wczytaj_ustawienia_wydruku();
                settings_read_ = true;
            }
            pobierz_param_strony();
            // The page layout works on the drawing's extents; those of the window are the
            // read drawing's, and the widening of printing stays in them until the next
            // read-back.
            Form1Drawing.DXF_main->emin = Form1Drawing.emin;
            Form1Drawing.DXF_main->emax = Form1Drawing.emax;
            layout = lay_out_print_pages_steps(*Form1Drawing.DXF_main);
        } else if (stop) {
            loop.quit();
            return;
        } else if (layout_part < layout->size()) {
            if (!(*layout)[layout_part]())
                ++layout_part;
        } else {
            outcome = PrintDrawing::laid_out;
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
    QTimer::singleShot(progress_window_delay_ms, &parts, [&window] { window.show(); });
    schedule();
    loop.exec();
    run.on_report(nullptr);
    return outcome;
}

void PrintCommands::sb_printClick()
{
    // Ctrl+P again while a drawing is made for printing starts no second one.
    if (making_drawing_)
        return;
    // The value typed into a cell is drawn and kept: its editor would commit it once the
    // drawing's window takes the focus, into the project the drawing then puts its copy
    // back over.
    if (end_open_edits_)
        end_open_edits_();
    making_drawing_ = true;
    const MainDrawingHeld drawing_held;
    const AfterEventJobsHeld jobs_held;
    const PrintDrawing made = make_drawing_for_printing();
    making_drawing_ = false;
    if (made == PrintDrawing::laid_out) {
        DXF_Object &drawing = *Form1Drawing.DXF_main;
        const std::vector<Entity_List *> &lists = Form1Drawing.selection.entity_lists;
        if (dialog().run(drawing, lists))
            drukuj_kartki(drawing, lists, tytul_wydruku());
        Form1Drawing.emin = drawing.emin;
        Form1Drawing.emax = drawing.emax;
        return;
    }
    // A drawing with nothing in it (a new project's) has no pages to choose from.
    if (made == PrintDrawing::empty)
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_NothingToPrint"),
                                            QStringLiteral("Rysunek jest pusty: nie ma nic do wydruku.")));
}

void PrintCommands::mi_PrinterSetupClick()
{
    if (platform::printer().setup_dialog())
        tustawienia_wydruku.paper_chosen = true;
    pobierz_param_strony();
}
