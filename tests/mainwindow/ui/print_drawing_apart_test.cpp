#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/drawing_run_support.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/real_keys_support.h"
#include "platform/file_access.h"
#include "platform/printer.h"
#include "platform/ui/widget_ui.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <string>

// Ctrl+P on a large network: the drawing for printing is made while the window goes on
// answering, under a window whose Esc or Anuluj stops it and leaves the project and the
// drawing shown as they were (no key or click reaches the project meanwhile); Ctrl+P again,
// left to run, opens the print settings.
class PrintDrawingApartTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;
    std::optional<platform::ScopedFakePrinter> printer;

    Ttustawienia_wydruku *dialog() const { return form->findChild<Ttustawienia_wydruku *>("tustawienia_wydruku"); }

    // The main window active again after a dialog, as the window system makes it.
    bool main_window_active() { return drawing_run::made_active(*form); }

    // The project as a save writes it.
    QByteArray saved_project() { return drawing_run::saved_project(program.home.dir->filePath("docs/saved.trs")); }

    NodeGrid *grid() const { return form->node_table()->grid(); }
    ProfilePanelWidget *panel() const { return form->profile_panel(); }

    // The grid's cell of node `node` in the column of `column`.
    QModelIndex cell(int node, LogicalColumn column) const
    {
        return grid()->model()->index(node, int(to_index(pozycje_kolumn[column])));
    }

    // The field, emptied, with the focus: a click into it and the text selected.
    static void click_into(QLineEdit *field)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QVERIFY(field->hasFocus());
    }

    // What the window did while Ctrl+P made the drawing.
    struct Run {
        bool window_shown = false;   // the drawing's window showed
        bool repainted = false;      // the main window painted meanwhile
        int ticks = 0;               // turns of the event loop a 10 ms clock saw
        bool dialog_shown = false;   // the print settings dialog opened
        int bar = -1;                // the bar when the window was stopped
        int drawings_shown = 0;      // the drawings the main window took before the dialog
    };

    // Keys and a click on the node grid, as a user types on while the drawing is made.
    void type_into_the_grid()
    {
        auto *grid = form->findChild<QWidget *>(QStringLiteral("sg1"));
        QVERIFY(grid);
        QWidget *cells = grid->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
        QTest::mouseClick(cells ? cells : grid, Qt::LeftButton, {}, QPoint(60, 60));
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, QStringLiteral("7"));
        QTest::keyClick(grid, Qt::Key_Return);
    }

    // Ctrl+P on the main window; once the drawing's window shows and the main window has
    // painted meanwhile, `stop` acts in that window (none: the run goes on, and the print
    // settings dialog that follows is closed). A run to be stopped is typed into meanwhile,
    // before its window shows and while it does.
    Run press_ctrl_p(const std::function<void(QDialog &)> &stop, QWidget *pressed_in = nullptr)
    {
        Run run;
        drawing_run::Paints paints;
        form->installEventFilter(&paints);
        int paints_asked = -1;
        bool stopped = false;
        int drawings_shown = 0;
        const DXF_Object *drawing_shown = Form1Drawing.DXF_main.get();
        QTimer clock;
        clock.setInterval(10);
        connect(&clock, &QTimer::timeout, [&] {
            if (Form1Drawing.DXF_main.get() != drawing_shown) {
                drawing_shown = Form1Drawing.DXF_main.get();
                if (!run.dialog_shown)
                    ++drawings_shown;
            }
            if (++run.ticks == 1 && stop)
                type_into_the_grid();
            if (Ttustawienia_wydruku *d = dialog(); d && d->isVisible()) {
                run.dialog_shown = true;
                d->reject();
                return;
            }
            QDialog *window = drawing_run::progress_window();
            if (!window || stopped)
                return;
            run.window_shown = true;
            if (paints_asked < 0) {
                if (stop)
                    type_into_the_grid();
                paints_asked = paints.count;
                form->update(); // as the window system asks when something uncovers it
                return;
            }
            if (paints.count == paints_asked)
                return;
            run.repainted = true;
            if (stop) {
                stopped = true;
                run.bar = window->findChild<QProgressBar *>()->value();
                stop(*window);
            }
        });
        clock.start();
        QTest::keyClick(pressed_in ? pressed_in : form.get(), Qt::Key_P, Qt::ControlModifier);
        clock.stop();
        run.drawings_shown = drawings_shown;
        form->removeEventFilter(&paints);
        return run;
    }

private slots:
    void init()
    {
        printer.emplace();
        QVERIFY(program.home.enter());
        // A network large enough that its drawing takes many turns of the event loop.
        const QString network = program.home.dir->filePath("docs/siec.trs");
        QVERIFY(write_generated_project(20000, network));
        QVERIFY(program.start({network}));
    }

    void cleanup()
    {
        program.leave();
        printer.reset();
    }

    void escape_or_anuluj_stops_the_drawing_and_a_second_ctrl_p_prints()
    {
        // A drawing made for printing to begin with, which the window then shows.
        QVERIFY(main_window_active());
        const Run first = press_ctrl_p({});
        QVERIFY(first.dialog_shown);
        QVERIFY(first.window_shown);
        QVERIFY(first.ticks > 10);
        QVERIFY(Form1Drawing.DXF_main);
        const DXF_Object *shown = Form1Drawing.DXF_main.get();
        const QByteArray drawing = drawing_run::drawing_file();
        const QByteArray project = saved_project();
        QVERIFY(!drawing.isEmpty() && !project.isEmpty());

        const auto stops = drawing_run::stops();
        for (const auto &[name, stop] : stops) {
            QVERIFY(main_window_active());
            const Run stopped = press_ctrl_p(stop);
            QVERIFY2(stopped.window_shown && stopped.repainted, name);
            QVERIFY2(stopped.bar >= 0 && stopped.bar < 1000, name);
            QVERIFY2(stopped.ticks > 10, name);
            QVERIFY2(!stopped.dialog_shown, name);
            QVERIFY2(!drawing_run::progress_window(), name);
            QVERIFY2(Form1Drawing.DXF_main.get() == shown, name);
            QVERIFY2(drawing_run::drawing_file() == drawing, name);
            QVERIFY2(saved_project() == project, name);
        }

        // Left to run, Ctrl+P again ends in the print settings, over a drawing made anew.
        QVERIFY(main_window_active());
        const Run again = press_ctrl_p({});
        QVERIFY(again.dialog_shown);
        QVERIFY(Form1Drawing.DXF_main && Form1Drawing.DXF_main.get() != shown);
        QVERIFY(drawing_run::drawing_file() == drawing);
    }

    // The drawing's window closed, stopped by Esc: the main window has the keys again, the
    // node grid with them, and the next key moves the grid's cell. So after the print
    // settings the drawing was made for. Before, no window had them once the drawing's
    // window closed: the user's next key went nowhere.
    void the_keys_come_back_to_the_main_window_after_the_drawings_window()
    {
        QVERIFY(main_window_active());
        const QModelIndex start = cell(2, LogicalColumn::ter);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(start).center());
        QWidget *had_keys = QApplication::focusWidget();
        QVERIFY(had_keys && had_keys->window() == form.get());
        for (const bool stopped : {true, false}) {
            const Run run = press_ctrl_p(stopped ? [](QDialog &window) { QTest::keyClick(&window, Qt::Key_Escape); }
                                                 : std::function<void(QDialog &)>(),
                                         had_keys);
            QVERIFY(run.window_shown);
            QCOMPARE(run.dialog_shown, !stopped);
            QTRY_VERIFY(form->isActiveWindow());
            QCOMPARE(QApplication::focusWidget(), had_keys);
            const int row = grid()->currentIndex().row();
            user_keys::press(Qt::Key_Down);
            QCOMPARE(grid()->currentIndex().row(), row + 1);
        }
    }

    // A value typed into a cell, its editor still open, and Ctrl+P: the value is in the
    // drawing's copy and stays in the project after the drawing. Before, the progress
    // window took the focus from the editor, which committed the value into the project
    // while the copy was drawn, and the end of the drawing put the copy back over it.
    void a_cell_typed_without_enter_stays_in_the_project_printed()
    {
        QVERIFY(main_window_active());
        const int node = 3;
        const QModelIndex at = cell(node, LogicalColumn::ter);
        grid()->scrollTo(at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(at).center());
        for (const char key : std::string("7777.77")) // the first key opens the editor
            QTest::keyClick(QApplication::focusWidget(), key);
        QWidget *editor = grid()->indexWidget(grid()->currentIndex());
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(grid()->currentIndex(), at);
        QVERIFY(grid()->model()->data(at).toString().toDouble() != 7777.77);
        const Run run = press_ctrl_p({}, editor);
        QVERIFY(run.window_shown && run.dialog_shown);
        QVERIFY(!grid()->indexWidget(at));
        const QString shown = grid()->model()->data(at).toString();
        QVERIFY2(shown.toDouble() == 7777.77, qPrintable(shown));
        QVERIFY(saved_project().contains("7777.77"));
        // The terrain's ordinate, drawn: a text of its own.
        const QList<QByteArray> lines = drawing_run::drawing_file().split('\n');
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QByteArray &line) { return line.trimmed() == "7777.77"; }));
    }

    // A compare level typed into the profile panel and left by Tab asks, after the Tab,
    // whether every profile takes it; with Ctrl+P pressed at once the question comes once
    // the print is over, and its answer is kept whole in the project.
    void a_panel_field_left_just_before_ctrl_p_keeps_its_answer()
    {
        QVERIFY(main_window_active());
        QVERIFY(odcinki.size() > 2);
        if (!panel()->cb_CompareLevel->isChecked())
            QTest::mouseClick(panel()->cb_CompareLevel, Qt::LeftButton, {},
                              QPoint(5, panel()->cb_CompareLevel->height() / 2));
        QVERIFY(panel()->e_CompareLevel->isEnabled());
        click_into(panel()->e_CompareLevel);
        QTest::keyClicks(panel()->e_CompareLevel, QStringLiteral("97"));
        QCOMPARE(odcinki[aktywny_profil].poziom_wart, 97.0);
        platform::ScriptedUi &ui = program.home.ui->fake;
        ui.answers.push_back(platform::Answer::Yes);
        QTest::keyClick(panel()->e_CompareLevel, Qt::Key_Tab);
        const Run run = press_ctrl_p({}, QApplication::focusWidget());
        QVERIFY(run.dialog_shown);
        QTRY_VERIFY_WITH_TIMEOUT(ui.answers.empty(), window_waits::condition_ms);
        for (const odcinek &o : odcinki) {
            QCOMPARE(o.poziom_wart, 97.0);
            QCOMPARE(o.poziom, uint8_t(1));
        }
        ui.answers.clear();
    }

    // A start value of the drawing typed and left by Tab remakes the preview after the
    // Tab; Ctrl+P pressed at once makes the drawing for printing first. The preview is
    // made once the print is over: never while the printing's drawing is made (both wrote
    // the same file, and the preview's drawing became the window's under the print).
    void a_preview_remade_after_a_field_waits_for_the_print()
    {
        QVERIFY(main_window_active());
        QLineEdit *start = panel()->e_StartX;
        // F5: the preview page with the profile view, whose panel holds the start fields,
        // once its drawing is made and the main window has the keys again.
        QTest::keyClick(form.get(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(start->isVisible() && start->isEnabled() && !main_drawing_held() &&
                                     !drawing_run::progress_window() && form->isActiveWindow(),
                                 window_waits::condition_ms);
        click_into(start);
        QTest::keyClicks(start, QStringLiteral("15"));
        QTest::keyClick(start, Qt::Key_Tab);
        const Run run = press_ctrl_p({}, QApplication::focusWidget());
        QVERIFY(run.dialog_shown);
        QCOMPARE(run.drawings_shown, 1);
        const DXF_Object *printed = Form1Drawing.DXF_main.get();
        QTRY_VERIFY_WITH_TIMEOUT(Form1Drawing.DXF_main.get() != printed, window_waits::condition_ms);
    }

    // The drawing file held by another program (a CAD program showing it): Ctrl+P says so
    // in a message that takes its keys, and Enter closes it; the drawing shown stays, no
    // print settings follow. Before, the keys of the message were held back with the main
    // window's while the drawing was made: nothing could close it.
    void a_message_while_the_drawing_is_made_takes_its_keys()
    {
        QVERIFY(main_window_active());
        const DXF_Object *shown = Form1Drawing.DXF_main.get();
        platform::ScopedFakeFileAccess files;
        files.fake.held.insert(drawing_file_path());
        platform::WidgetUi boxes(form.get());
        platform::set_ui(&boxes);
        bool closed_by_enter = false;
        const bool shown_box = window_waits::when_modal<QMessageBox>(
            [this] { QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier); },
            [&closed_by_enter](QMessageBox &box) {
                QTest::keyClick(&box, Qt::Key_Return);
                closed_by_enter = QTest::qWaitFor([&box] { return !box.isVisible(); }, window_waits::window_ms);
                if (!closed_by_enter)
                    box.reject();
            });
        platform::set_ui(&program.home.ui->fake);
        QVERIFY(shown_box);
        QVERIFY(closed_by_enter);
        QVERIFY(!drawing_run::progress_window());
        QVERIFY(!dialog() || !dialog()->isVisible());
        QCOMPARE(Form1Drawing.DXF_main.get(), shown);
    }
};

QTEST_MAIN(PrintDrawingApartTest)
#include "print_drawing_apart_test.moc"
