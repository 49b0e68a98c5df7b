/*
 * Drives the running main window through its drawing preview with synthetic mouse, wheel and key
 * events, then checks the outcome on the panel's view, the window's actions and the global state
 * in Form1 and Form1Drawing. Before each test the fixture opens the sample project in a freshly
 * entered program and swaps in a drawing writer with known geometry. Showing the preview page is
 * what makes, reads and fits the drawing, so a test that looks at the view shows the page first
 * and takes the fitted view as its reference. Only the flipping test puts the program's own writer
 * back.
 */
#include "core/state/form1_state.h"
#include "drawing_model/drawing_model_support.h"
#include "drawing_model/dxf_object.h"
#include "drawing/writer/dxf_writer.h"
#include "files/open_save/project_open.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/drawing/preview_logic.h"
#include "mainwindow/drawing/ui/zoom_panel.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/default_program.h"
#include "platform/shell.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>

using Page = Form1State::Page;

// The drawing preview on the main window over the sample project, driven with the mouse
// and the keyboard as a user drives it.
class DrawingPreviewTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    // A reference to the owning pointer, not to the window itself: QtTest runs all slots on one
    // object, so this must follow whatever window the program holds at the moment. It is bound
    // from `program` and therefore stays declared after it.
    std::unique_ptr<TForm1> &form = program.form;

    // Looked up afresh on each call. The search goes through all descendants, so the panel is
    // found both on its page and inside the floating window.
    Zoom_panel *panel() const { return form->findChild<Zoom_panel *>("Zoombox"); }
    // A reference to the live view. A test that wants to compare later must copy it into a
    // `params`, or it would compare the view with itself.
    const params &view() const { return panel()->view().current_params; }

    // The drawing writer replaced by one that writes a small drawing of its own, so that
    // the preview has something to show whatever the sheets draw.
    static void use_small_drawing()
    {
        // The line runs from (0, 0) to (1000, 300); the circle about (500, 150) with radius 100
        // spans 400 to 600 by 50 to 250, inside the line's box. The line alone therefore sets the
        // extents.
        set_drawing_file_writer([](const QString &path, QString *) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("0\nSECTION\n2\nENTITIES\n"
                       "0\nLINE\n8\nA\n62\n1\n10\n0\n20\n0\n30\n0\n11\n1000\n21\n300\n31\n0\n"
                       "0\nCIRCLE\n8\nB\n62\n5\n10\n500\n20\n150\n30\n0\n40\n100\n"
                       "0\nENDSEC\n0\nEOF\n");
            return true;
        });
    }

    // A failed check here returns from this helper only: the test is marked failed, but the
    // calling slot runs on.
    void show_preview()
    {
        QTabBar *tabs = form->page_control()->tabBar();
        // The Page value serves as the tab index, so the tabs must stand in the order of the enum.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Page::ts_DrawingPreview)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_DrawingPreview);
        // The tests compute mouse points from the panel's size, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(panel(), window_waits::window_ms));
    }

    // Turns the wheel over the middle of the panel; 120 is one notch of an ordinary mouse,
    // positive to zoom in. sendEvent delivers at once, so the view can be read right after the
    // call.
    void wheel(int delta)
    {
        const QPointF at(panel()->width() / 2.0, panel()->height() / 2.0);
        QWheelEvent event(at, panel()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel(), &event);
    }

    // The button the tool bar made for the action, so that a click takes the user's path. Null if
    // the tool bar shows the action by another kind of widget.
    QToolButton *button(const QString &command) const
    {
        return qobject_cast<QToolButton *>(form->toolbar("tb_podglad1")->widgetForAction(form->action(command)));
    }

private slots:
    // The order matters: the size and the writer must be set before the first show, which makes
    // the drawing and fits it to the panel.
    void init()
    {
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
        form->sync_from_state();
        form->resize(900, 600);
        use_small_drawing();
    }

    void cleanup() { program.leave(); }

    void showing_the_page_makes_reads_and_fits_the_drawing()
    {
        show_preview();
        QVERIFY(Form1Drawing.database_loaded);
        QVERIFY(!Form1Drawing.selection.entity_lists.empty());
        QVERIFY(panel()->view().initialized);
        QCOMPARE(view(), panel()->view().original_params);
        // The drawing lies within the panel with its margins.
        const QPoint low = panel()->real_to_screen(Form1Drawing.emin, nullptr);
        // Drawing y grows upwards and screen y downwards, so `low` is the left and bottom edge and
        // `high` the right and top one. That is why the vertical check below swaps them.
        const QPoint high = panel()->real_to_screen(Form1Drawing.emax, nullptr);
        QVERIFY(low.x() >= 19 && high.x() <= panel()->width() - 19);
        QVERIFY(high.y() >= 19 && low.y() <= panel()->height() - 19);
        // Something is drawn on the background.
        const QImage image = panel()->grab().toImage();
        // The corner pixel can stand for the background because the checks above keep the drawing
        // at least 19 pixels from the edges.
        const QRgb background = image.pixel(2, 2);
        bool drawn = false;
        for (int x = 0; x < image.width() && !drawn; x += 2)
            for (int y = 0; y < image.height() && !drawn; y += 2)
                drawn = image.pixel(x, y) != background;
        QVERIFY(drawn);
    }

    // One step multiplies or divides the scale by 1.25. Relative to the fitted scale the test goes
    // 1.25, 1, 0.8, 1, 1.25, back to 1 with Ctrl+Z, 1.25 again and then the fitted view. Scales
    // are compared fuzzily, since multiplying and dividing doubles need not return the exact
    // value.
    void the_wheel_and_the_zoom_buttons_zoom_about_the_centre()
    {
        show_preview();
        const params fitted = view();
        wheel(120);
        QVERIFY(qFuzzyCompare(view().xscale, fitted.xscale * 1.25));
        // Zooming about the centre changes the width of the window but keeps the midpoint of xmin
        // and xmax.
        QVERIFY(qAbs((view().xmin + view().xmax) / 2 - (fitted.xmin + fitted.xmax) / 2) < 1e-6);
        wheel(-120);
        QVERIFY(qFuzzyCompare(view().xscale, fitted.xscale));
        QTest::mouseClick(button("a_Zout"), Qt::LeftButton);
        QVERIFY(qFuzzyCompare(view().xscale, fitted.xscale / 1.25));
        QTest::mouseClick(button("a_Zin"), Qt::LeftButton);
        QTest::mouseClick(button("a_Zin"), Qt::LeftButton);
        QVERIFY(qFuzzyCompare(view().xscale, fitted.xscale * 1.25));
        // The previous view (Ctrl+Z on the preview page) and the fitted view.
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        // Two clicks came before Ctrl+Z; only the last is taken back, from 1.25 to 1.
        QVERIFY(qFuzzyCompare(view().xscale, fitted.xscale));
        QTest::mouseClick(button("a_Zin"), Qt::LeftButton);
        QTest::mouseClick(button("a_Zreset"), Qt::LeftButton);
        QCOMPARE(view(), panel()->view().original_params);
    }

    void zooming_in_stops_at_the_limit_and_fits_instead()
    {
        show_preview();
        const params fitted = view();
        int steps = 0;
        // The count of 200 only guards against an endless loop should the limit never be reached.
        while (zoom_in_allowed(view().xscale) && steps < 200) {
            form->action("a_Zin")->trigger();
            ++steps;
        }
        QVERIFY(steps < 200);
        // One step past the limit neither zooms nor stays put: it returns to the fitted view.
        form->action("a_Zin")->trigger();
        QCOMPARE(view(), fitted);
    }

    void the_right_button_pans_and_the_left_button_zooms_to_a_rectangle()
    {
        show_preview();
        const params fitted = view();
        const QPoint centre(panel()->width() / 2, panel()->height() / 2);
        QTest::mousePress(panel(), Qt::RightButton, {}, centre);
        // Built by hand so that the move reports the right button as held, while no button changes
        // state in the event itself.
        QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(-40, 0)), panel()->mapToGlobal(QPointF(centre)),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(panel(), &move);
        QTest::mouseRelease(panel(), Qt::RightButton, {}, centre + QPoint(-40, 0));
        QCOMPARE(view().xscale, fitted.xscale);
        QVERIFY(view().xmin > fitted.xmin); // the window moved right: the drawing left
        QVERIFY(qAbs(view().ymin - fitted.ymin) <= 1.0 / fitted.yscale); // within the centre's half pixel

        // Starts the rectangle from the fitted view again, so the expected scale can be computed
        // from `fitted`.
        QTest::mouseClick(button("a_Zreset"), Qt::LeftButton);
        QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(100, 100));
        QMouseEvent drag(QEvent::MouseMove, QPointF(200, 150), panel()->mapToGlobal(QPointF(200, 150)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel(), &drag);
        QTest::mouseRelease(panel(), Qt::LeftButton, {}, QPoint(200, 150));
        const double side = std::min(panel()->width(), panel()->height());
        // The rectangle from (100, 100) to (200, 150) is 100 by 50 pixels. Its longer side is
        // stretched to the panel's shorter one: with a shorter side of 500 the scale grows five
        // times.
        QVERIFY(qFuzzyCompare(view().xscale, fitted.xscale * side / 100.0));
    }

    void the_coordinates_under_the_mouse_are_shown()
    {
        show_preview();
        const QPoint at(123, 77);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), panel()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel(), &move);
        auto *label = qobject_cast<QLabel *>(form->toolbar_widget("e_xy"));
        QVERIFY(label);
        // The expected text comes from the panel's own conversion, so this checks that a move with
        // no button held reaches the label; the prefix is checked apart.
        QCOMPARE(label->text(), coordinates_text(panel()->screen_to_real(QPointF(at))));
        QVERIFY(label->text().startsWith(" x: "));
    }

    void the_same_view_button_twice_keeps_the_zoom_another_fits()
    {
        show_preview();
        QTest::mouseClick(button("tb_PreviewProfile"), Qt::LeftButton); // first press: fits
        form->action("a_Zin")->trigger();
        const params zoomed = view();
        QTest::mouseClick(button("tb_PreviewProfile"), Qt::LeftButton);
        QCOMPARE(view(), zoomed);
        QTest::mouseClick(button("tb_PreviewScheme"), Qt::LeftButton);
        QVERIFY(Form1.tb_PreviewScheme.Down);
        QCOMPARE(Form1.CR, 2);
        // The view was zoomed in just before, so equality here means the other button fitted the
        // drawing anew.
        QCOMPARE(view(), panel()->view().original_params);
    }

    // Coming back to the page makes the drawing again, yet unlike the first show it must not fit
    // it.
    void the_zoom_survives_a_remake_on_the_next_show()
    {
        show_preview();
        form->action("a_Zin")->trigger();
        const params zoomed = view();
        form->set_active_page(Page::ts_Data);
        show_preview();
        QCOMPARE(view(), zoomed);
    }

    // The key belongs to one action at a time and changes hands with the page. Qt treats a
    // shortcut shared by two enabled actions as ambiguous and triggers neither.
    void ctrl_z_is_undo_outside_the_preview()
    {
        show_preview();
        QCOMPARE(form->action("a_Zprevious")->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Z));
        QVERIFY(form->action("a_Undo")->shortcut().isEmpty());
        form->set_active_page(Page::ts_Data);
        QVERIFY(form->action("a_Zprevious")->shortcut().isEmpty());
        QCOMPARE(form->action("a_Undo")->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    }

    // The preview page is not shown here: the command has to make the drawing by itself.
    void open_in_cad_hands_the_drawing_to_the_desktop_program()
    {
        platform::ScopedFakeShell &shell = *program.home.shell;
        platform::ScopedFakeDefaultPrograms programs;
        auto &ui = program.home.ui->fake;
        // No program for DXF files: the user is asked; Cancel opens nothing.
        ui.answers = {platform::Answer::Cancel};
        form->action("a_DrawOpenCad")->trigger();
        const QStringList asked = ui.texts("ask");
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].startsWith(QString::fromUtf8("Brak skojarzenia aplikacji z plikiem DXF.")));
        // It says where the drawing is: it used to leave the user without it.
        QVERIFY2(asked[0].contains(QDir::toNativeSeparators(program.home.config("rysunek.dxf"))), qPrintable(asked[0]));
        QVERIFY(shell.fake.requests.isEmpty());
        // With a program registered the drawing just made opens in it.
        programs.fake.commands.insert(".dxf", "\"/usr/bin/librecad\" %F");
        form->action("a_DrawOpenCad")->trigger();
        // The whole list is compared, so exactly one request was made and the cancelled attempt
        // added none.
        QCOMPARE(shell.fake.requests, QStringList{"file:" + program.home.config("rysunek.dxf")});
        QVERIFY(QFileInfo(program.home.config("rysunek.dxf")).size() > 0);
    }

    // Each show reads the sheet of the sample back. Going back to the preview used to
    // delete the lists of the drawing read before one layer name at a time, which freed
    // lists the selection still pointed to (a crash after two to four flips), and kept
    // the old blocks, which the new inserts found first (the terrain line changed colour).
    void flipping_between_data_and_preview_shows_the_same_drawing()
    {
        // The small drawing set by init has no blocks or inserts, so this test needs the real
        // writer.
        install_program_drawing_writer();
        show_preview();
        const QStringList first = drawing_dump(Form1Drawing.DXF_main->layer_lists);
        const QImage first_image = panel()->grab().toImage();
        QTabBar *tabs = form->page_control()->tabBar();
        for (int i = 0; i < 50; ++i) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Page::ts_Data)).center());
            QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_Data);
            show_preview();
            QVERIFY(Form1Drawing.database_loaded);
            // Every list shown lies in the drawing held.
            std::vector<const Entity_List *> held;
            for (const auto &layer : Form1Drawing.DXF_main->layer_lists)
                for (const auto &list : layer->entity_lists)
                    held.push_back(list.get());
            // Only addresses are compared and the lists are not read through the selection, so a
            // stale pointer shows up as a failed check rather than a crash.
            for (const Entity_List *list : Form1Drawing.selection.entity_lists)
                QVERIFY(std::find(held.begin(), held.end(), list) != held.end());
        }
        QCOMPARE(drawing_dump(Form1Drawing.DXF_main->layer_lists), first);
        // Pixel for pixel, so the view and the colours must have come back as well as the
        // contents.
        QCOMPARE(panel()->grab().toImage(), first_image);
    }

    // The panel is moved between parents, not copied. The page is kept beforehand to know where it
    // must return, and closing the floating window also has to uncheck the action that opened it.
    void the_floating_window_takes_the_panel_and_gives_it_back()
    {
        show_preview();
        QWidget *page = form->page(Page::ts_DrawingPreview);
        QTest::mouseClick(button("tb_PreviewOnOff"), Qt::LeftButton);
        QWidget *floating = form->findChild<QWidget *>("tPreview");
        QVERIFY(floating && floating->isVisible());
        QCOMPARE(panel()->parentWidget(), floating);
        QCOMPARE(floating->windowTitle(), QString("tPreview"));
        floating->close();
        QCOMPARE(panel()->parentWidget(), page);
        QVERIFY(!form->action("tb_PreviewOnOff")->isChecked());
    }
};

// Makes the application object and runs the slots. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(DrawingPreviewTest)
#include "drawing_preview_test.moc"
