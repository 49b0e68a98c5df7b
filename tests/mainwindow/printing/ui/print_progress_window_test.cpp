// A page of a large drawing printed through the program's own progress window: the window's
// loop turns between the parts of the page, and Anuluj, pressed while the page is drawn,
// stops the printout there.
#include "drawing_model/druk.h"
#include "drawing_model/dxf_layer.h"
#include "drawing_model/simple_entities.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/printer.h"
#include "platform/ui/widget_ui.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <optional>

class PrintProgressWindowTest : public QObject {
    Q_OBJECT

private:
    PrintHome home;
    std::optional<platform::ScopedFakePrinter> printer;
    std::unique_ptr<DXF_Object> drawing;

    // Whether a page of the printer's one job is open: begun, its job not yet done.
    bool page_open() const
    {
        const auto &jobs = printer->fake.jobs;
        return jobs.size() == 1 && !jobs[0].pages.empty() && !jobs[0].finished && !jobs[0].abandoned;
    }

    static QProgressDialog *progress_shown()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QProgressDialog *>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

private slots:
    void init()
    {
        home.enter();
        printer.emplace();
        printer->fake.names = {QStringLiteral("Laser")};
        printer->fake.page_ = small_a4_page(60);
        wczytaj_ustawienia_wydruku();
        pobierz_param_strony();
        drawing = home.sheet();
        QVERIFY(drawing);
        // Three parts' worth of short lines over the whole sheet, all on the fitted page.
        DXF_Layer *layer = drawing->create_or_find_layer(QStringLiteral("GESTO"));
        const int lines = int(3 * print_page_part_entities);
        for (int i = 0; i < lines; ++i)
            layer->add_entity_to_layer(std::make_unique<Line_>(Point3D{40000.0 * i / lines, 100, 0},
                                                               Point3D{40000.0 * i / lines + 5, 200, 0}, 1));
        tustawienia_wydruku.cb_Fit = true;
    }

    void cleanup()
    {
        platform::set_ui(nullptr);
        drawing.reset();
        printer.reset();
        home.leave();
    }

    void the_window_turns_between_the_parts_of_a_page_data()
    {
        QTest::addColumn<int>("print_mode");
        QTest::addColumn<int>("delay"); // before the progress window shows, ms
        QTest::newRow("drawn, the progress window at once") << 0 << 0;
        QTest::newRow("drawn, before the progress window shows") << 0 << 600000;
        QTest::newRow("raster, the progress window at once") << 1 << 0;
        QTest::newRow("raster, before the progress window shows") << 1 << 600000;
    }

    // The one page of the printout holds three parts' worth of entities: a timer of the
    // window's thread ticks at every turn of its loop, and it ticks while the page is open
    // at least once between each two parts. The page used to keep the loop from the first
    // part to the last: Qt's progress dialog turns it only when its bar moves, and the
    // parts of one page all report the same page.
    void the_window_turns_between_the_parts_of_a_page()
    {
        QFETCH(int, print_mode);
        QFETCH(int, delay);
        tustawienia_wydruku.cb_PrintMode = print_mode;
        QVERIFY(odswiez_kartki(*drawing));
        QCOMPARE(tustawienia_wydruku.marked_pages().size(), std::size_t(1));
        platform::WidgetUi ui;
        ui.set_progress_delay(delay);
        platform::set_ui(&ui);
        int turns_on_page = 0;
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] { turns_on_page += page_open() ? 1 : 0; });
        turn.start();
        const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), QStringLiteral("p.trs"));
        turn.stop();
        QCOMPARE(outcome.pages, 1);
        QVERIFY(printer->fake.jobs.size() == 1 && printer->fake.jobs[0].finished);
        QVERIFY2(turns_on_page >= 2, qPrintable(QString::number(turns_on_page)));
    }

    // Anuluj of the progress window, pressed while the one page is drawn, stops the
    // printout: the job is abandoned and the status bar says so. It used to show only
    // after the page, once printed.
    void anuluj_stops_the_page_being_drawn()
    {
        QVERIFY(odswiez_kartki(*drawing));
        platform::WidgetUi ui;
        ui.set_progress_delay(0);
        QStringList hints;
        ui.set_hint_sink([&hints](const QString &text) { hints << text; });
        platform::set_ui(&ui);
        bool pressed = false;
        QTimer user;
        user.setInterval(0);
        connect(&user, &QTimer::timeout, this, [&] {
            QProgressDialog *progress = progress_shown();
            if (pressed || !progress || !page_open())
                return;
            pressed = true;
            auto *anuluj = progress->findChild<QPushButton *>();
            QVERIFY(anuluj);
            QCOMPARE(anuluj->text(), QStringLiteral("Anuluj"));
            QTest::mouseClick(anuluj, Qt::LeftButton);
        });
        user.start();
        const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), QStringLiteral("p.trs"));
        user.stop();
        QVERIFY(pressed);
        QVERIFY(outcome.cancelled);
        QCOMPARE(outcome.pages, 0);
        QCOMPARE(printer->fake.jobs.size(), std::size_t(1));
        QVERIFY(printer->fake.jobs[0].abandoned);
        QCOMPARE(hints, QStringList{QStringLiteral("Wydruk przerwany.")});
    }
};

QTEST_MAIN(PrintProgressWindowTest)
#include "print_progress_window_test.moc"
