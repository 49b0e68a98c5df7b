#include "mainwindow/printing/ui/tustawienia_wydruku.h"

#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/ui/qt_printer.h"

#include "external_tools_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QPixmap>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <set>
#include <optional>

// The print settings dialog driven with the mouse and keys, and the profile sheet printed
// through Qt's printing into a PDF file that poppler reads back.
class TustawieniaWydrukuTest : public QObject {
    Q_OBJECT

private:
    PrintHome home;
    std::unique_ptr<platform::QtPrinter> printer;
    std::unique_ptr<DXF_Object> drawing;
    std::unique_ptr<Ttustawienia_wydruku> dialog;

    QString pdf() const { return home.path("printer.pdf"); }

    // Runs the dialog; `inside` acts in it while it is open and closes it (or it is
    // cancelled afterwards). True when it was closed with "&Drukuj".
    bool with_dialog(const std::function<void(Ttustawienia_wydruku &)> &inside)
    {
        pobierz_param_strony();
        odswiez_kartki(*drawing);
        bool ran = false;
        bool printed = false;
        const bool answered = window_waits::answer_modal([&] { printed = dialog->run(*drawing, all_lists(*drawing)); }, *dialog, [&] {
            if (!QTest::qWaitForWindowExposed(dialog.get(), window_waits::window_ms))
                return;
            ran = true;
            inside(*dialog);
        });
        // A function with a value cannot QVERIFY: a dialog never shown fails the test here.
        if (!QTest::qVerify(answered && ran, "answered && ran", "the dialog was not shown", __FILE__, __LINE__))
            return false;
        return printed;
    }

    // Clicks a check box on its box (a click past its caption misses it).
    static void tick(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    QPoint cell(int row, int col) const
    {
        return dialog->sg_kartki->visualItemRect(dialog->sg_kartki->item(row, col)).center();
    }

    // What the program wrote, or nothing when it failed.
    static std::optional<QString> run_tool(const QString &program, const QStringList &arguments)
    {
        const external_tools::CheckerRun r =
            external_tools::run_program(program, arguments, external_tools::poppler_seconds);
        if (!r.accepted()) {
            qWarning("%s", r.message().c_str());
            return std::nullopt;
        }
        return r.output;
    }

    // The page count and the page size line that pdfinfo reports.
    static std::pair<int, QString> pdf_pages(const QString &file)
    {
        const QString info = run_tool("pdfinfo", {file}).value_or(QString());
        const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        const auto size = QRegularExpression("Page size:\\s+([^\\n]*)").match(info);
        return {pages.hasMatch() ? pages.captured(1).toInt() : -1, size.captured(1)};
    }

    // Renders every page of the file at a low resolution; true when each holds ink.
    bool every_page_inked(const QString &file, int pages)
    {
        const QString prefix = home.path("page");
        if (!run_tool("pdftoppm", {"-r", "72", "-png", file, prefix}))
            return false;
        for (int i = 1; i <= pages; ++i) {
            const QStringList found = QDir(home.dir->path()).entryList({QStringLiteral("page-%1.png").arg(i),
                                                                        QStringLiteral("page-0%1.png").arg(i)});
            if (found.isEmpty())
                return false;
            const QImage image(home.path(found.front()));
            int ink = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink += qGray(image.pixel(x, y)) < 240;
            if (ink < 50)
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        home.enter();
        printer = std::make_unique<platform::QtPrinter>(nullptr, pdf());
        platform::set_printer(printer.get());
        wczytaj_ustawienia_wydruku();
        drawing = home.sheet();
        QVERIFY(drawing);
        dialog = std::make_unique<Ttustawienia_wydruku>();
    }

    void cleanup()
    {
        dialog.reset();
        drawing.reset();
        platform::set_printer(nullptr);
        printer.reset();
        home.leave();
    }

    void fitting_switches_the_scale_fields()
    {
        with_dialog([this](Ttustawienia_wydruku &d) {
            QVERIFY(d.e_mm->isEnabled());
            QVERIFY(!d.cb_CenterOnPage->isEnabled());
            QCOMPARE(d.l_CurrentPrinter->text(), QStringLiteral("PDF"));
            tick(d.cb_Fit);
            QVERIFY(!d.e_mm->isEnabled());
            QVERIFY(!d.e_jedn->isEnabled());
            QVERIFY(!d.cb_Auto->isEnabled());
            QVERIFY(d.cb_CenterOnPage->isEnabled());
            QCOMPARE(d.sg_kartki->columnCount(), 1);
            // Fitting centres the drawing and turns the page for the wide sheet.
            QVERIFY(d.cb_CenterOnPage->isChecked());
            QVERIFY(tustawienia_wydruku.cb_CenterOnPage);
            QVERIFY(printer->page().landscape);
            tick(d.cb_Fit);
            QVERIFY(d.e_mm->isEnabled());
            QVERIFY(!d.cb_CenterOnPage->isEnabled());
            QVERIFY(!d.cb_CenterOnPage->isChecked());
        });
    }

    void pages_toggle_by_click_and_space()
    {
        with_dialog([this](Ttustawienia_wydruku &d) {
            // Every page starts marked, each cell showing its page.
            QCOMPARE(d.sg_kartki->columnCount(), 3);
            for (int c = 0; c < 3; ++c) {
                QCOMPARE(d.sg_kartki->item(0, c)->background().color(), QColor(Qt::yellow));
                QVERIFY(!d.sg_kartki->item(0, c)->data(Qt::DecorationRole).value<QPixmap>().isNull());
            }
            QTest::mouseClick(d.sg_kartki->viewport(), Qt::LeftButton, {}, cell(0, 0));
            QCOMPARE(d.sg_kartki->item(0, 0)->background().color(), QColor(Qt::white));
            d.sg_kartki->setFocus();
            d.sg_kartki->setCurrentCell(0, 1);
            QTest::keyClick(d.sg_kartki, Qt::Key_Space);
            QTest::keyClick(d.sg_kartki, Qt::Key_Space);
            QTest::keyClick(d.sg_kartki, Qt::Key_Space);
            QCOMPARE(tustawienia_wydruku.marked_pages().size(), size_t(1));
            // A zero scale lays nothing out again; a new scale lays out a fresh grid.
            d.e_mm->selectAll();
            QTest::keyClicks(d.e_mm, "0");
            QCOMPARE(tustawienia_wydruku.marked_pages().size(), size_t(1));
            QTest::keyClicks(d.e_mm, ".5");
            QCOMPARE(tustawienia_wydruku.marked_pages().size(), size_t(2));
            QCOMPARE(d.sg_kartki->columnCount(), 2); // 0.5 mm = 100 units: 190 mm pages of 38000 units
        });
    }

    // A sheet over 500 pages wide: the grid stopped at 255 columns and said nothing of the
    // rest. Every page is in the grid now: End goes to the last page, Space unmarks it and
    // only that cell changes. A scale whose grid would pass 20,000 pages says in red what
    // the pages leave out.
    void every_page_of_a_wide_sheet_is_in_the_grid_and_a_grid_too_large_says_what_it_leaves_out()
    {
        drawing = home.sheet(100000, 250);
        QVERIFY(drawing);
        tustawienia_wydruku.e_jedn = QStringLiteral("1"); // pages of about 190 units
        with_dialog([this](Ttustawienia_wydruku &d) {
            const std::optional<PageLayout> layout = uklad_stron(*drawing);
            QVERIFY(layout);
            QVERIFY2(layout->complete(), qPrintable(QStringLiteral("%1 x %2 of %3 x %4").arg(layout->columns()).arg(layout->rows())
                                                         .arg(layout->columns_of_whole()).arg(layout->rows_of_whole())));
            QVERIFY(layout->columns() > 500);
            QCOMPARE(d.sg_kartki->columnCount(), layout->columns());
            QCOMPARE(d.sg_kartki->rowCount(), layout->rows());
            QVERIFY(d.l_PagesLeftOut->isHidden());
            const auto marked = tustawienia_wydruku.marked_pages().size();
            const int last = layout->columns() - 1;
            QCOMPARE(tustawienia_wydruku.sg_kartki.cell(last, 0), QStringLiteral("+"));
            d.sg_kartki->setFocus();
            d.sg_kartki->setCurrentCell(0, 0);
            QTest::keyClick(d.sg_kartki, Qt::Key_End);
            QCOMPARE(d.sg_kartki->currentColumn(), last);
            QTest::keyClick(d.sg_kartki, Qt::Key_Space);
            QCOMPARE(tustawienia_wydruku.sg_kartki.cell(last, 0), QString());
            QCOMPARE(d.sg_kartki->item(0, last)->background().color(), QColor(Qt::white));
            QCOMPARE(tustawienia_wydruku.marked_pages().size(), marked - 1);
            QCOMPARE(d.sg_kartki->item(0, last - 1)->background().color(), QColor(Qt::yellow));

            d.e_jedn->selectAll();
            QTest::keyClicks(d.e_jedn, "0,1"); // ten times the pages across and down
            const std::optional<PageLayout> large = uklad_stron(*drawing);
            QVERIFY(large && !large->complete());
            QVERIFY(large->pages_of_whole() > max_grid_pages);
            QVERIFY(d.sg_kartki->columnCount() * d.sg_kartki->rowCount() <= max_grid_pages);
            QVERIFY(d.l_PagesLeftOut->isVisible());
            QVERIFY2(d.l_PagesLeftOut->text().startsWith(
                         QStringLiteral("Cały rysunek zająłby %1 stron").arg(large->pages_of_whole())),
                     qPrintable(d.l_PagesLeftOut->text()));
            QVERIFY(d.l_PagesLeftOut->text().contains(QStringLiteral("Dopasuj do strony")));
            QVERIFY(d.l_PagesLeftOut->styleSheet().contains(QStringLiteral("color: #c00000"))); // red
            // Fitting takes the whole drawing on one page: nothing is left out.
            tick(d.cb_Fit);
            QVERIFY(d.l_PagesLeftOut->isHidden());
        });
    }

    // Keeping three pages of 462 took 460 presses of Space. The pages go by number, as
    // print dialogs take them ("&Zakres stron:", Enter marking them without printing), and
    // all or none at once ("&Wszystkie", "Żad&ne"), each by its letter; the range shows the
    // marks however they were made; a range that names no page of the grid is told and
    // changes nothing; one typed and not yet taken is what "&Drukuj" prints.
    void pages_by_number_every_page_or_none_by_keys()
    {
        drawing = home.sheet(100000, 250);
        QVERIFY(drawing);
        tustawienia_wydruku.e_jedn = QStringLiteral("1"); // pages of about 190 units
        std::set<int> printed_pages;
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, mods);
        };
        const bool printed = with_dialog([&](Ttustawienia_wydruku &d) {
            const auto numbers = [] {
                std::set<int> out;
                for (const auto &p : tustawienia_wydruku.marked_pages())
                    out.insert(p.column * tustawienia_wydruku.sg_kartki.row_count() + p.row + 1);
                return out;
            };
            const int rows = d.sg_kartki->rowCount();
            const int pages = d.sg_kartki->columnCount() * rows;
            QVERIFY(pages > 400);
            // Page n of the range is the cell of the order pages print in.
            const auto cell_of = [&d, rows](int n) { return d.sg_kartki->item((n - 1) % rows, (n - 1) / rows); };
            // The pages that hold something start marked.
            QVERIFY(!tustawienia_wydruku.marked_pages().empty());
            QCOMPARE(d.e_PageRange->text(), tustawienia_wydruku.page_range());
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.sg_kartki->setFocus();

            key(Qt::Key_N, Qt::AltModifier);
            QTRY_VERIFY(tustawienia_wydruku.marked_pages().empty());
            QCOMPARE(d.e_PageRange->text(), QString());
            QCOMPARE(d.sg_kartki->item(0, 0)->background().color(), QColor(Qt::white));
            key(Qt::Key_W, Qt::AltModifier);
            QTRY_COMPARE(int(tustawienia_wydruku.marked_pages().size()), pages);
            QCOMPARE(d.sg_kartki->item(0, 0)->background().color(), QColor(Qt::yellow));

            key(Qt::Key_Z, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), d.e_PageRange);
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.e_PageRange, "1-3, 7");
            key(Qt::Key_Return);
            QVERIFY(d.isVisible()); // Enter marked the pages; it did not print
            QCOMPARE(numbers(), (std::set<int>{1, 2, 3, 7}));
            QCOMPARE(cell_of(7)->background().color(), QColor(Qt::yellow));
            QCOMPARE(cell_of(5)->background().color(), QColor(Qt::white));
            QCOMPARE(d.e_PageRange->text(), QStringLiteral("1-3, 7"));

            // A page unmarked in the grid shows in the range.
            d.sg_kartki->setFocus();
            d.sg_kartki->setCurrentItem(cell_of(2));
            key(Qt::Key_Space);
            QCOMPARE(d.e_PageRange->text(), QStringLiteral("1, 3, 7"));

            key(Qt::Key_Z, Qt::AltModifier);
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.e_PageRange, QStringLiteral("5-%1").arg(pages + 1));
            key(Qt::Key_Return);
            QVERIFY(d.isVisible());
            QCOMPARE(numbers(), (std::set<int>{1, 3, 7}));
            QCOMPARE(home.ui->fake.texts("warning").size(), 1);
            QVERIFY2(home.ui->fake.texts("warning").value(0).contains(QStringLiteral("od 1 do %1").arg(pages)),
                     qPrintable(home.ui->fake.texts("warning").value(0)));
            QCOMPARE(QApplication::focusWidget(), d.e_PageRange);

            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.e_PageRange, "2-4");
            key(Qt::Key_D, Qt::AltModifier); // "&Drukuj"
            QTRY_VERIFY(!d.isVisible());
            printed_pages = numbers();
        });
        QVERIFY(printed);
        QCOMPARE(printed_pages, (std::set<int>{2, 3, 4}));
    }

    void a_broken_scale_keeps_the_dialog_open()
    {
        const bool printed = with_dialog([this](Ttustawienia_wydruku &d) {
            d.e_jedn->selectAll();
            QTest::keyClicks(d.e_jedn, "-");
            QTest::mouseClick(d.b_Print, Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(d.e_jedn->text(), QStringLiteral("100"));
            QCOMPARE(home.ui->fake.texts("error").size(), 1);
            d.se_Copies->selectAll();
            QTest::keyClicks(d.se_Copies, "0");
            QTest::mouseClick(d.b_Print, Qt::LeftButton);
        });
        QVERIFY(printed);
        QCOMPARE(tustawienia_wydruku.se_Copies, QStringLiteral("1"));
    }

    void print_method_and_pen_switch_their_fields()
    {
        with_dialog([](Ttustawienia_wydruku &d) {
            QVERIFY(!d.cb_BlacknWhite->isEnabled());
            d.PageControl1->setCurrentIndex(2);
            d.cb_PrintMode->setFocus();
            QTest::keyClick(d.cb_PrintMode, Qt::Key_Down);
            QCOMPARE(tustawienia_wydruku.cb_PrintMode, 1);
            QVERIFY(d.cb_BlacknWhite->isEnabled());
            QTest::mouseClick(d.findChild<QWidget *>("rg_PenWidth_0"), Qt::LeftButton);
            QVERIFY(!d.se_PenWidth->isEnabled());
            QCOMPARE(tustawienia_wydruku.rg_PenWidth, 0);
        });
    }

    void the_sheet_prints_into_a_pdf_that_poppler_reads()
    {
        QSKIP_OR_FAIL_IF_CHECKER_ABSENT(external_tools::programs({"pdfinfo", "pdftoppm"}));
        for (const int mode : {0, 1}) {
            QFile::remove(pdf());
            tustawienia_wydruku.cb_PrintMode = mode;
            drawing = home.sheet();
            const bool printed = with_dialog([](Ttustawienia_wydruku &d) {
                QTest::mouseClick(d.b_Print, Qt::LeftButton); // every page marked
            });
            QVERIFY(printed);
            const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "osiedle.trs");
            QCOMPARE(outcome.pages, 3);
            QVERIFY(!outcome.failed);
            const auto [pages, size] = pdf_pages(pdf());
            QCOMPARE(pages, 3);
            QVERIFY2(size.contains(QRegularExpression("^595(\\.\\d+)? x 84[12](\\.\\d+)? pts")),
                     qPrintable(size));
            QVERIFY2(every_page_inked(pdf(), 3), qPrintable(QStringLiteral("mode %1").arg(mode)));
        }
    }
};

QTEST_MAIN(TustawieniaWydrukuTest)
#include "tustawienia_wydruku_test.moc"
