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
#include <QTabBar>
#include <QTabWidget>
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

    // The preview page of the main window, showing the drawing made from the project.
    void save_preview(const QString &file)
    {
        form->resize(1280, 800);
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Form1State::Page::ts_DrawingPreview)).center());
        QTest::qWait(100);
        form->grab().save(file);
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

    // With no printer installed the page layout runs on a PDF page: the dialog opens,
    // says so and prints to a file, every page marked and each cell showing its page.
    void without_a_printer_the_dialog_lays_out_pdf_pages()
    {
        write_drawing();
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d));
            shown = true;
            QCOMPARE(d->l_CurrentPrinter->text(), QStringLiteral("Brak zainstalowanej drukarki: wydruk do pliku PDF"));
            QVERIFY(d->cb_PrintToFile->isChecked());
            QVERIFY(!d->cb_PrintToFile->isEnabled());
            const int cells = d->sg_kartki->columnCount() * d->sg_kartki->rowCount();
            QVERIFY(cells > 1);
            QCOMPARE(int(tustawienia_wydruku.marked_pages().size()), cells);
            int inked = 0;
            for (int c = 0; c < d->sg_kartki->columnCount(); ++c)
                for (int r = 0; r < d->sg_kartki->rowCount(); ++r) {
                    const QImage page = d->sg_kartki->item(r, c)->data(Qt::DecorationRole).value<QPixmap>().toImage();
                    QVERIFY(!page.isNull());
                    for (int y = 0; y < page.height(); ++y)
                        for (int x = 0; x < page.width(); ++x)
                            inked += qAlpha(page.pixel(x, y)) > 0 ? 1 : 0;
                }
            QVERIFY(inked > 100);
            d->reject();
        });
        form->action("a_Print")->trigger();
        QVERIFY(shown);
        QVERIFY(program.home.ui->fake.texts("notice").isEmpty());
    }

    void the_marked_pages_of_the_drawing_print()
    {
        printer->fake.names = {"Laser"};
        write_drawing();
        bool shown = false;
        int cells = 0;
        QTimer::singleShot(0, this, [&] {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d));
            shown = true;
            QCOMPARE(d->sg_kartki->columnCount(), 3);
            QCOMPARE(d->l_CurrentPrinter->text(), QStringLiteral("Laser"));
            QVERIFY(d->cb_PrintToFile->isEnabled());
            cells = d->sg_kartki->columnCount() * d->sg_kartki->rowCount();
            // Every page is marked; a click leaves the first one out.
            const QRect first = d->sg_kartki->visualItemRect(d->sg_kartki->item(0, 0));
            QTest::mouseClick(d->sg_kartki->viewport(), Qt::LeftButton, {}, first.center());
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        });
        form->action("a_Print")->trigger();
        QVERIFY(shown);
        QCOMPARE(printer->fake.jobs.size(), size_t(1));
        QCOMPARE(printer->fake.jobs[0].title, QStringLiteral("osiedle.trs"));
        QCOMPARE(int(printer->fake.jobs[0].pages.size()), cells - 1);
        // The settings were written after printing.
        QVERIFY(QFile::exists(program.home.config("trasomat.ini")));
        QVERIFY(platform::ProfileFile::load(program.home.config("trasomat.ini")).has_section("drukowanie"));
    }

    // The sample project's own profile sheet, as the writer draws it from a fresh
    // configuration (the shipped settings), printed with no printer installed: the user
    // names the PDF file (the projects folder is offered first), it holds one page for
    // each page marked in the grid, none of them blank, and the status bar names it.
    void without_a_printer_the_sample_prints_to_a_pdf_file()
    {
        program.leave();
        QVERIFY(program.home.enter());
        QVERIFY(QFile::remove(program.home.config("trasomat.ini")));
        const QString pictures = QString::fromLocal8Bit(qgetenv("TRASOMAT_SCREENSHOTS"));
        if (!pictures.isEmpty()) { // the README's pictures show the Polish sheet
            QFile settings(program.home.config("trasomat.ini"));
            QFile shipped(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini");
            QVERIFY(shipped.open(QIODevice::ReadOnly) && settings.open(QIODevice::WriteOnly));
            settings.write(shipped.readAll() + "\r\n[inne]\r\nlang=1\r\n");
        }
        QVERIFY(program.start({}));
        QVERIFY(otworz(program.home.project()));
        if (!pictures.isEmpty())
            save_preview(pictures + "/new-configuration-preview.png");
        const QString pdf = program.home.dir->filePath("docs/profil.pdf");
        program.home.ui->fake.file_choices.push_back(pdf);
        int marked = 0;
        QTimer::singleShot(0, this, [&] {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d));
            marked = int(tustawienia_wydruku.marked_pages().size());
            QCOMPARE(marked, d->sg_kartki->columnCount() * d->sg_kartki->rowCount());
                QTest::mouseClick(d->b_Print, Qt::LeftButton);
        });
        form->action("a_Print")->trigger();
        QVERIFY(marked >= 1);
        QVERIFY2(QFile::exists(pdf), qPrintable(program.home.ui->fake.texts("error").join('|')));
        QCOMPARE(program.home.ui->fake.save_proposals,
                 QStringList{program.home.dir->filePath("docs/projects/osiedle.pdf")});
        const QStringList hints = program.home.ui->fake.texts("hint");
        QVERIFY2(!hints.isEmpty() && hints.last().contains(pdf), qPrintable(hints.join('|')));
        QVERIFY(!QFile::exists(program.home.config("print.pdf")));

        const external_tools::CheckerRun pdfinfo = external_tools::pdfinfo(pdf);
        QVERIFY_CHECKER_ACCEPTS(pdfinfo);
        const QString info = pdfinfo.output;
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(marked))), qPrintable(info));

        QProcess render;
        render.start("pdftoppm", {"-r", "20", "-png", pdf, program.home.config("page")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QDir folder(program.home.config(QString()));
        const QStringList pages = folder.entryList({"page*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(pages.size(), marked);
        for (const QString &name : pages) {
            const QImage page(folder.filePath(name));
            int inked = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    inked += (page.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
            QVERIFY2(inked > 50, qPrintable(name));
        }

        // "Dopasuj do strony": the whole sheet on one page turned landscape, drawn well
        // inside its frame.
        const QString fitted = program.home.dir->filePath("docs/arkusz.pdf");
        program.home.ui->fake.file_choices.push_back(fitted);
        QTimer::singleShot(0, this, [&] {
            Ttustawienia_wydruku *d = dialog();
            QVERIFY(d && QTest::qWaitForWindowExposed(d));
            QTest::mouseClick(d->cb_Fit, Qt::LeftButton, {}, QPoint(8, d->cb_Fit->height() / 2));
            QVERIFY(d->cb_CenterOnPage->isChecked());
            QCOMPARE(d->sg_kartki->columnCount() * d->sg_kartki->rowCount(), 1);
            if (!pictures.isEmpty())
                d->grab().save(pictures + "/new-configuration-print-dialog.png");
            QTest::mouseClick(d->b_Print, Qt::LeftButton);
        });
        form->action("a_Print")->trigger();
        const external_tools::CheckerRun fitted_pdfinfo = external_tools::pdfinfo(fitted);
        QVERIFY_CHECKER_ACCEPTS(fitted_pdfinfo);
        const QString fitted_info = fitted_pdfinfo.output;
        QVERIFY2(fitted_info.contains(QRegularExpression("Pages:\\s+1\\b")), qPrintable(fitted_info));
        QVERIFY2(fitted_info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts")),
                 qPrintable(fitted_info));
        render.start("pdftoppm", {"-r", "20", "-png", "-singlefile", fitted, program.home.config("sheet")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        const QImage sheet(program.home.config("sheet.png"));
        int inside = 0; // ink away from the frame: the drawing itself
        for (int y = sheet.height() / 5; y < sheet.height() * 4 / 5; ++y)
            for (int x = sheet.width() / 10; x < sheet.width() * 9 / 10; ++x)
                inside += (sheet.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
        QVERIFY2(inside > 200, qPrintable(QString::number(inside)));
        if (!pictures.isEmpty()) {
            QProcess picture;
            picture.start("pdftoppm", {"-r", "110", "-png", "-singlefile", fitted, pictures + "/new-configuration-pdf"});
            QVERIFY(picture.waitForFinished(60000) && picture.exitCode() == 0);
        }
    }
};

QTEST_MAIN(PrintCommandTest)
#include "print_command_test.moc"
