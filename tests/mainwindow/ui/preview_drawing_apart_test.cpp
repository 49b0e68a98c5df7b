#include "bench/project_generator.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/painter_canvas.h"
#include "files/project/project_writer.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/drawing/ui/zoom_panel.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/ui/drawing_run_support.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QDialog>
#include <QFile>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using Page = Form1State::Page;

// Alt+G on a large network: the preview's drawing is made while the window goes on
// answering, under a window whose Esc or Anuluj stops it, leaving the project, the drawing
// file and the drawing shown as they were and the data page in front; on a small project
// the preview shows what the drawing made on the window's thread showed.
class PreviewDrawingApartTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;

    Zoom_panel *panel() const { return form->findChild<Zoom_panel *>("Zoombox"); }

    // The main window active again after a dialog, as the window system makes it.
    bool main_window_active() { return drawing_run::made_active(*form); }

    // Alt+D: the data page, once it shows.
    bool back_to_data_page()
    {
        if (!main_window_active())
            return false;
        QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier);
        return QTest::qWaitFor([] { return Form1.PageControl1.ActivePage == Page::ts_Data; }, window_waits::window_ms);
    }

    // The project as a save writes it.
    QByteArray saved_project() { return drawing_run::saved_project(program.home.dir->filePath("docs/saved.trs")); }

    // The status hints the program gave, in order.
    QStringList hints() const
    {
        QStringList out;
        for (const auto &m : program.home.ui->fake.messages)
            if (m.kind == QLatin1String("hint"))
                out << m.text;
        return out;
    }

    // What the window did while Alt+G made the preview's drawing.
    struct Run {
        int ticks = 0;             // turns of the event loop a 10 ms clock saw before Alt+G returned
        bool window_shown = false; // the drawing's window showed
        bool repainted = false;    // the main window painted while it showed
        int bar = -1;              // the bar when the window was stopped
    };

    // Alt+G on the main window; once the drawing's window shows and the main window has
    // painted meanwhile, `stop` acts in that window (none: the run goes on).
    Run press_alt_g(const std::function<void(QDialog &)> &stop)
    {
        Run run;
        drawing_run::Paints paints;
        form->installEventFilter(&paints);
        int paints_asked = -1;
        bool stopped = false;
        QTimer clock;
        clock.setInterval(10);
        connect(&clock, &QTimer::timeout, [&] {
            ++run.ticks;
            QDialog *window = drawing_run::progress_window();
            if (!window || stopped)
                return;
            run.window_shown = true;
            if (paints_asked < 0) {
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
        QTest::keyClick(form.get(), Qt::Key_G, Qt::AltModifier);
        clock.stop();
        form->removeEventFilter(&paints);
        return run;
    }

    // The panel's picture once it is painted whole.
    static QImage picture(Zoom_panel *panel)
    {
        panel->repaint();
        if (!QTest::qWaitFor([panel] { return !panel->painting(); }, window_waits::condition_ms))
            return {};
        return panel->grab().toImage();
    }

private slots:
    void cleanup() { program.leave(); }

    void the_window_answers_while_a_large_preview_is_made_and_anuluj_stops_it()
    {
        QVERIFY(program.home.enter());
        // A network large enough that its drawing takes many turns of the event loop.
        const QString network = program.home.dir->filePath("docs/siec.trs");
        QVERIFY(write_generated_project(20000, network));
        QVERIFY(program.start({network}));
        QVERIFY(main_window_active());

        // Left to run: the window answered all along, and the preview shows the drawing.
        const QByteArray project = saved_project();
        const Run first = press_alt_g({});
        QVERIFY2(first.ticks > 10, qPrintable(QString::number(first.ticks)));
        QVERIFY(first.window_shown && first.repainted);
        QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_DrawingPreview);
        QVERIFY(Form1Drawing.DXF_main && Form1Drawing.database_loaded && drawing_has_extents());
        QVERIFY(!drawing_run::progress_window());
        QCOMPARE(saved_project(), project);
        const DXF_Object *shown = Form1Drawing.DXF_main.get();
        const QByteArray drawing = drawing_run::drawing_file();
        QVERIFY(!drawing.isEmpty());

        // Esc or Anuluj: the drawing stops; the project, the drawing file and the drawing
        // read last stay; the data page is in front and takes its keys.
        const auto stops = drawing_run::stops();
        for (const auto &[name, stop] : stops) {
            QVERIFY2(back_to_data_page(), name);
            const Run stopped = press_alt_g(stop);
            QVERIFY2(stopped.window_shown && stopped.repainted, name);
            QVERIFY2(stopped.bar >= 0 && stopped.bar < 1000, name);
            QVERIFY2(!drawing_run::progress_window(), name);
            QTRY_VERIFY2_WITH_TIMEOUT(Form1.PageControl1.ActivePage == Page::ts_Data, name, window_waits::condition_ms);
            QCOMPARE(form->page_control()->currentIndex(), int(Page::ts_Data));
            QVERIFY2(Form1Drawing.DXF_main.get() == shown, name);
            QVERIFY2(drawing_run::drawing_file() == drawing, name);
            QVERIFY2(saved_project() == project, name);
        }

        // The window is usable: Alt+G again, left to run, shows a drawing made anew.
        QVERIFY(main_window_active());
        const Run again = press_alt_g({});
        QVERIFY(again.ticks > 10);
        QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_DrawingPreview);
        QVERIFY(Form1Drawing.DXF_main && Form1Drawing.DXF_main.get() != shown);
        QCOMPARE(drawing_run::drawing_file(), drawing);
    }

    void the_preview_shows_what_the_drawing_made_in_place_shows_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::newRow("the sample project") << 0;
        QTest::newRow("a network painted in many parts") << 1500;
    }

    // The preview's drawing file, its status hint and the picture it shows are those of the
    // drawing made on the window's thread and read back there, as the preview made it
    // before, and its picture painted in parts that painted whole.
    void the_preview_shows_what_the_drawing_made_in_place_shows()
    {
        QFETCH(int, nodes);
        QVERIFY(program.home.enter());
        QString project = program.home.project();
        if (nodes > 0) {
            project = program.home.dir->filePath("docs/siec.trs");
            QVERIFY(write_generated_project(nodes, project));
        }
        QVERIFY(program.start({project}));
        form->resize(900, 600);
        QVERIFY(main_window_active());
        const qsizetype hints_before = hints().size();
        press_alt_g({});
        QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_DrawingPreview);
        QVERIFY(QTest::qWaitForWindowExposed(panel(), window_waits::window_ms));
        QVERIFY(Form1Drawing.database_loaded && drawing_has_extents());
        const QByteArray apart_file = drawing_run::drawing_file();
        const QStringList apart_hints = hints().mid(hints_before);
        const Point3D apart_min = Form1Drawing.emin, apart_max = Form1Drawing.emax;
        const QImage apart_picture = picture(panel());
        QVERIFY(!apart_file.isEmpty());
        bool drawn = false;
        for (int x = 0; x < apart_picture.width() && !drawn; x += 2)
            for (int y = 0; y < apart_picture.height() && !drawn; y += 2)
                drawn = apart_picture.pixel(x, y) != apart_picture.pixel(0, 0);
        QVERIFY(drawn);

        // The same view made in place: the drawing file written on the window's thread,
        // read back with the page borders, and painted at the same view.
        const qsizetype hints_apart = hints().size();
        DrawMakeContext context;
        context.profile_view = Form1.tb_PreviewProfile.Down;
        context.page_width_mm = printer_sheet_width_mm();
        draw_make(QStringLiteral("in"), context);
        QVERIFY(wgraj_rysunek());
        if (!Form1.tb_HidePageBorders.Down) {
            nanies_kontury(*Form1Drawing.DXF_main, Form1Drawing.emin, Form1Drawing.emax);
            refresh_listbox(true);
        }
        panel()->redraw();
        QCOMPARE(drawing_run::drawing_file(), apart_file);
        QCOMPARE(hints().mid(hints_apart), apart_hints);
        QCOMPARE(Form1Drawing.emin.x, apart_min.x);
        QCOMPARE(Form1Drawing.emax.y, apart_max.y);
        QVERIFY(picture(panel()) == apart_picture);

        // And the picture painted in parts is the one painted whole, as the panel painted
        // it before: every selected list in order on one canvas.
        QImage whole(apart_picture.size(), QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(apart_picture.devicePixelRatio());
        whole.fill(Form1.Zoombox.Color);
        std::size_t entities = 0;
        {
            QPainter painter(&whole);
            const QString face = topcje.cb_fonts.text();
            painter.setFont(QFont(face.isEmpty() || face.contains(u'.') ? QStringLiteral("Arial") : face));
            QPainterCanvas canvas(painter);
            canvas.set_pen_width(1);
            canvas.set_on_white(Form1.Zoombox.Color.lightnessF() > 0.5);
            for (const auto &item : Form1Drawing.Files_listbox)
                if (item.selected && item.line.list) {
                    item.line.list->draw_primitives(canvas, *panel(), nullptr);
                    entities += item.line.list->entities.size();
                }
        }
        if (nodes > 0)
            QVERIFY2(entities > 20000, "a drawing of many parts");
        QVERIFY(whole.convertToFormat(QImage::Format_RGB32) == apart_picture.convertToFormat(QImage::Format_RGB32));
    }

    // The drawing let go of while its picture is painted in parts: the painting starts again
    // over what there is now (nothing), and no part of the drawing gone stays shown.
    void a_drawing_let_go_of_under_its_painting_is_painted_no_further()
    {
        QVERIFY(program.home.enter());
        const QString network = program.home.dir->filePath("docs/siec.trs");
        QVERIFY(write_generated_project(1500, network));
        QVERIFY(program.start({network}));
        form->resize(900, 600);
        QVERIFY(main_window_active());
        press_alt_g({});
        QVERIFY(!picture(panel()).isNull());
        const auto blank = [](const QImage &image) {
            for (int x = 0; x < image.width(); x += 2)
                for (int y = 0; y < image.height(); y += 2)
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return false;
            return !image.isNull();
        };
        // Painted anew, until a part has painted something.
        panel()->redraw();
        QImage painted = panel()->grab().toImage();
        while (panel()->painting() && blank(painted)) {
            QCoreApplication::processEvents();
            painted = panel()->grab().toImage();
        }
        QVERIFY(panel()->painting());
        QVERIFY(!blank(painted));
        release_drawing();
        QTRY_VERIFY_WITH_TIMEOUT(blank(picture(panel())), window_waits::condition_ms);
    }
};

QTEST_MAIN(PreviewDrawingApartTest)
#include "preview_drawing_apart_test.moc"
