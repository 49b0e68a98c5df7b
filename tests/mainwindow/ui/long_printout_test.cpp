// "Drukuj..." of a printout of many pages: the question before it, the progress window and
// its Cancel, with the program's own message boxes and progress window.
#include "drawing_model/dxf_object.h"
#include "files/open_save/project_open.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/main_status_bar.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"
#include "platform/ui/widget_ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The program's own message boxes and progress windows, with the file dialog answering
// `file`.
class WindowsWithFileUi : public platform::WidgetUi {
public:
    WindowsWithFileUi(QWidget *parent, const QString &file) : WidgetUi(parent), file_(file) {}
    QString save_file(const QString &, const QString &, const QString &, const QString &) override { return file_; }

private:
    QString file_;
};

} // namespace

class LongPrintoutTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::optional<platform::ScopedFakePrinter> printer; // none installed: the printout goes to a PDF file

private slots:
    void init()
    {
        printer.emplace();
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
        // A profile-like sheet whatever the project draws, so that the pages are known.
        set_drawing_file_writer([](const QString &path, QString *) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(profile_sheet_dxf()) > 0;
        });
    }

    void cleanup()
    {
        program.leave();
        printer.reset();
    }

    // A printout of many pages asks first in a message box naming the count; a progress
    // window then says which page is printing, and its "Anuluj" stops the printout: the PDF
    // file the user named is not written, and the file of that name keeps what it held.
    // The printout used to run to its last page with the window frozen and no way to stop.
    void a_long_printout_asks_first_and_stops_at_cancel_leaving_no_file()
    {
        TForm1 &form = *program.form;
        const QString pdf = program.home.dir->filePath("docs/dlugi.pdf");
        {
            QFile earlier(pdf);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        WindowsWithFileUi ui(&form, pdf);
        ui.set_progress_delay(0);
        ui.set_hint_sink([&form](const QString &text) { form.show_hint(text); });
        platform::set_ui(&ui);
        int count = 0;
        QString question, page_shown, page_expected;
        QTimer user; // acts in whichever window is on top
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *top = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<Ttustawienia_wydruku *>(top)) {
                d->e_jedn->selectAll();
                QTest::keyClicks(d->e_jedn, "10"); // ten times the pages each way
                count = int(tustawienia_wydruku.marked_pages().size());
                QTest::mouseClick(d->b_Print, Qt::LeftButton);
            } else if (auto *box = qobject_cast<QMessageBox *>(top)) {
                question = box->text();
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            } else if (auto *progress = qobject_cast<QProgressDialog *>(top); progress && page_shown.isEmpty()) {
                if (progress->value() < 3)
                    return;
                page_shown = progress->labelText();
                page_expected = QStringLiteral("Strona %1 z %2").arg(progress->value() + 1).arg(count);
                QCOMPARE(progress->maximum(), count);
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            }
        });
        user.start(5);
        form.action("a_Print")->trigger();
        user.stop();
        platform::set_ui(&program.home.ui->fake);

        QVERIFY(count > many_print_pages);
        QCOMPARE(question, QStringLiteral("Liczba stron wydruku: %1. Drukować je wszystkie?").arg(count));
        QVERIFY(!page_shown.isEmpty());
        QCOMPARE(page_shown, page_expected);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The main window has the keys again after the settings, the question and the
        // progress window.
        QTRY_VERIFY(form.isActiveWindow());
        QCOMPARE(form.status()->panel_text(), QStringLiteral("Wydruk przerwany."));
        const QStringList left =
            QDir(program.home.dir->filePath("docs")).entryList({"dlugi*", ".dlugi*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList({"dlugi.pdf"}));
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }
};

QTEST_MAIN(LongPrintoutTest)
#include "long_printout_test.moc"
