#include "core/state/form1_state.h"
#include "external_tools_support.h"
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
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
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

    // The sample project's own profile sheet, as the writer draws it, printed into a PDF
    // file: one A4 page for each page marked in the grid, none of them blank.
    void the_sample_profile_prints_to_a_pdf_file()
    {
        printer->fake.names = {"Laser"};
        int marked = 0;
        QTimer::singleShot(0, this, [&] {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d));
            QVERIFY(d->sg_kartki->columnCount() >= 1);
            const QRect first = d->sg_kartki->visualItemRect(d->sg_kartki->item(0, 0));
            QTest::mouseClick(d->sg_kartki->viewport(), Qt::LeftButton, {}, first.center());
            marked = int(tustawienia_wydruku.marked_pages().size());
            QTest::mouseClick(d->cb_PrintToFile, Qt::LeftButton, {}, QPoint(8, d->cb_PrintToFile->height() / 2));
            QVERIFY(d->cb_PrintToFile->isChecked());
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        });
        form->action("a_Print")->trigger();
        QVERIFY(marked >= 1);
        const QString pdf = program.home.config("print.pdf");
        QVERIFY2(QFile::exists(pdf), qPrintable(program.home.ui->fake.texts("notice").join('|') + program.home.ui->fake.texts("error").join('|')));

        const external_tools::CheckerRun pdfinfo = external_tools::pdfinfo(pdf);
        QVERIFY_CHECKER_ACCEPTS(pdfinfo);
        const QString info = pdfinfo.output;
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(marked))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")), qPrintable(info));

        QProcess render;
        render.start("pdftoppm", {"-r", "30", "-png", "-f", "1", "-l", "1", pdf, program.home.config("page")});
        QVERIFY(render.waitForFinished(30000) && render.exitCode() == 0);
        QDir folder(program.home.config(QString()));
        const QStringList pages = folder.entryList({"page*.png"});
        QVERIFY(!pages.isEmpty());
        const QImage page(folder.filePath(pages.first()));
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                inked += (page.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
        QVERIFY(inked > 50);
    }
};

QTEST_MAIN(PrintCommandTest)
#include "print_command_test.moc"
