#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "drawing/model/dxf_object.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"
#include "platform/profile_file.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

// "Drukuj..." on the main window over the sample project: the drawing made for printing
// is read back from the drawing file, the print settings dialog lays its pages out, and
// the marked pages go to the printer.
class PrintCommandTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;
    std::optional<platform::ScopedFakePrinter> printer;

    Ttustawienia_wydruku *dialog() const { return form->findChild<Ttustawienia_wydruku *>("tustawienia_wydruku"); }

    // The drawing writer replaced by one that writes a profile-like drawing, so that the
    // printout has pages to lay out whatever the sheets draw.
    static void write_drawing()
    {
        set_drawing_file_writer([](const QString &path, QString *) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(profile_sheet_dxf());
            return true;
        });
    }

private slots:
    void init()
    {
        printer.emplace();
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
    }

    void cleanup()
    {
        program.leave();
        printer.reset();
    }

    void without_a_printer_only_the_message_shows()
    {
        form->action("a_Print")->trigger();
        QCOMPARE(program.home.ui->fake.texts("notice"), QStringList({"Błąd: Brak zainstalowanej drukarki."}));
        QVERIFY(!dialog()->isVisible());
    }

    void the_marked_pages_of_the_drawing_print()
    {
        printer->fake.names = {"Laser"};
        write_drawing();
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d));
            shown = true;
            QCOMPARE(d->sg_kartki->columnCount(), 3);
            QCOMPARE(d->l_CurrentPrinter->text(), QStringLiteral("Laser"));
            const QRect first = d->sg_kartki->visualItemRect(d->sg_kartki->item(0, 0));
            QTest::mouseClick(d->sg_kartki->viewport(), Qt::LeftButton, {}, first.center());
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        });
        form->action("a_Print")->trigger();
        QVERIFY(shown);
        QCOMPARE(printer->fake.jobs.size(), size_t(1));
        QCOMPARE(printer->fake.jobs[0].title, QStringLiteral("osiedle.trs"));
        QCOMPARE(printer->fake.jobs[0].pages.size(), size_t(2));
        // The settings were written after printing.
        QVERIFY(QFile::exists(program.home.config("trasomat.ini")));
        QVERIFY(platform::ProfileFile::load(program.home.config("trasomat.ini")).has_section("drukowanie"));
    }
};

QTEST_MAIN(PrintCommandTest)
#include "print_command_test.moc"
