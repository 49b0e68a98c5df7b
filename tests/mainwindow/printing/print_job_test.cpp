#include "mainwindow/printing/print_job.h"

#include "drawing/model/druk.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "platform/printer.h"
#include "platform/profile_file.h"

#include "external_tools_support.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.enter();
        printer.emplace();
        printer->fake.names = {QStringLiteral("Laser")};
        wczytaj_ustawienia_wydruku();
        pobierz_param_strony();
        drawing = home.sheet();
        ASSERT_TRUE(drawing);
    }
    void TearDown() override
    {
        printer.reset();
        home.leave();
    }

    bool non_blank(const QImage &image) const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                    return true;
        return false;
    }

    PrintHome home;
    std::optional<platform::ScopedFakePrinter> printer;
    std::unique_ptr<DXF_Object> drawing;
};
} // namespace

TEST_F(Printing, SettingsWithoutTheirSectionTakeTheFormDefaults)
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    EXPECT_EQ(QStringList({t.e_ml, t.e_mr, t.e_mt, t.e_md}), QStringList({"10", "10", "5", "15"}));
    EXPECT_EQ(t.rg_Borders, 0);
    EXPECT_EQ(t.rg_PenWidth, 1);
    EXPECT_EQ(t.se_PenWidth, 3);
    EXPECT_TRUE(t.se_PenWidth_enabled);
    EXPECT_EQ(t.cb_PrintMode, 0);
    EXPECT_FALSE(t.cb_BlacknWhite_enabled);
    EXPECT_FALSE(t.cb_BlacknWhite);
    EXPECT_FALSE(t.cb_PrintToFile);
    EXPECT_EQ(t.l_CurrentPrinter, QStringLiteral("Laser"));
}

TEST_F(Printing, SettingsRoundTripThroughTheirSection)
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.e_ml = "12,5";
    t.rg_Borders = 1;
    t.rg_PenWidth = 0;
    t.se_PenWidth = 7;
    t.cb_PrintMode = 1;
    t.cb_BlacknWhite = true;
    t.cb_PrintToFile = true;
    t.e_jedn = "250";
    zapisz_ustawienia_wydruku();
    const platform::ProfileFile f = platform::ProfileFile::load(home.path("trasomat.ini"));
    EXPECT_EQ(f.read("drukowanie", "jedn", ""), "250");
    EXPECT_EQ(f.read("drukowanie", "blacknwhite", ""), "1");

    reset_print_settings_state();
    wczytaj_ustawienia_wydruku();
    EXPECT_EQ(t.e_ml, "12.5"); // the separator of the system
    EXPECT_EQ(t.rg_Borders, 1);
    EXPECT_EQ(t.rg_PenWidth, 0);
    EXPECT_FALSE(t.se_PenWidth_enabled);
    EXPECT_EQ(t.se_PenWidth, 7);
    EXPECT_TRUE(t.cb_BlacknWhite_enabled);
    EXPECT_TRUE(t.cb_PrintToFile);
    EXPECT_EQ(t.e_jedn, "100"); // the scale starts from the form at each start
}

TEST_F(Printing, TheGridCoversTheDrawingAndMarksTheBottomRightPage)
{
    ASSERT_TRUE(odswiez_kartki(*drawing));
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    // A4 portrait inside 10/10/5/15 mm margins at 100 units per mm: 190 x 277 mm pages
    // over a 400 x 150 mm sheet.
    EXPECT_EQ(t.sg_kartki.col_count(), 3);
    EXPECT_EQ(t.sg_kartki.row_count(), 1);
    ASSERT_EQ(t.marked_pages().size(), 1u);
    EXPECT_EQ(t.marked_pages()[0].column, 2);

    tustawienia_wydruku.cb_Fit = true;
    cb_FitClick(*drawing);
    EXPECT_EQ(t.sg_kartki.col_count(), 1);
    EXPECT_EQ(t.sg_kartki.row_count(), 1);
    EXPECT_EQ(t.e_jedn, "210.555867"); // 40000 units over 2480 px at 300 dpi less 20 mm
    EXPECT_FALSE(t.scale_enabled);
    EXPECT_FALSE(t.cb_Auto_enabled);
    EXPECT_TRUE(t.cb_CenterOnPage_enabled);
    tustawienia_wydruku.cb_CenterOnPage = true;
    tustawienia_wydruku.cb_Fit = false;
    cb_FitClick(*drawing);
    EXPECT_FALSE(t.cb_CenterOnPage);
    EXPECT_FALSE(t.cb_CenterOnPage_enabled);
}

TEST_F(Printing, MarginsBelowTheDevicesShowRaised)
{
    tustawienia_wydruku.e_ml = "0";
    ASSERT_TRUE(wymiary_strony());
    EXPECT_EQ(tustawienia_wydruku.e_ml, "4.23"); // 50 px at 300 dpi
    EXPECT_EQ(tustawienia_wydruku.e_mr, "10.00");
}

TEST_F(Printing, AutomaticScaleIsTheLastDrawingsNominalScale)
{
    platform::ProfileFile f = platform::ProfileFile::load(home.path("trasomat.ini"));
    f.write("rysunek", "jednostka_last", "3");
    ASSERT_TRUE(f.save(home.path("trasomat.ini")));
    tustawienia_wydruku.cb_Auto = true;
    cb_AutoClick(*drawing);
    EXPECT_EQ(tustawienia_wydruku.e_mm, "1");
    EXPECT_EQ(tustawienia_wydruku.e_jedn, "0.1");
    EXPECT_FALSE(tustawienia_wydruku.scale_enabled);
}

TEST_F(Printing, AZeroScaleTextLeavesTheGridAlone)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.toggle_page(0, 0);
    tustawienia_wydruku.e_mm = "0";
    e_mmChange(*drawing);
    EXPECT_EQ(tustawienia_wydruku.marked_pages().size(), 2u);
    tustawienia_wydruku.e_mm = "2";
    e_mmChange(*drawing);
    EXPECT_EQ(tustawienia_wydruku.marked_pages().size(), 1u);
    EXPECT_EQ(tustawienia_wydruku.sg_kartki.col_count(), 5); // 400 mm over 190 mm pages at half the scale
}

// A zero or unreadable scale or margin used to give an infinite scale, a grid of no pages
// and a failed conversion; 0 copies printed nothing. The texts are now refused with a
// message and go back to their last valid values, and at least one copy prints.
TEST_F(Printing, BrokenScaleMarginAndCopyTextsAreRefused)
{
    odswiez_kartki(*drawing);
    struct Case {
        QString TustawieniaWydrukuState::*field;
        QString text;
        QString kept;
    } cases[] = {{&TustawieniaWydrukuState::e_mm, "0", "1"},      {&TustawieniaWydrukuState::e_jedn, "-", "100"},
                 {&TustawieniaWydrukuState::e_jedn, "", "100"},    {&TustawieniaWydrukuState::e_mm, "-2", "1"},
                 {&TustawieniaWydrukuState::e_ml, "abc", "10.00"}, {&TustawieniaWydrukuState::e_md, "-1", "15.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        home.ui->fake.messages.clear();
        tustawienia_wydruku.*c.field = c.text;
        EXPECT_EQ(skala_druku(), 100);
        EXPECT_FALSE(sprawdz_pola_wydruku());
        EXPECT_EQ(tustawienia_wydruku.*c.field, c.kept);
        ASSERT_EQ(home.ui->fake.texts("error").size(), 1);
        EXPECT_TRUE(home.ui->fake.texts("error")[0].contains("\"" + c.text + "\""));
        EXPECT_GE(page_grid(40000, 15000, Point2D{190 * skala_druku(), 277 * skala_druku()}).columns, 1);
    }
    for (const QString copies : {"0", "-3", "", "x"}) {
        tustawienia_wydruku.se_Copies = copies;
        se_CopiesExit();
        EXPECT_EQ(tustawienia_wydruku.se_Copies, "1");
    }
    tustawienia_wydruku.e_mm = "0";
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(outcome.pages, 0);
    EXPECT_TRUE(printer->fake.jobs.empty());
}

TEST_F(Printing, MarkedPagesPrintColumnByColumnAsOneJob)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.toggle_page(0, 0);
    tustawienia_wydruku.se_Copies = "2";
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "osiedle.trs");
    EXPECT_EQ(outcome.pages, 2);
    EXPECT_TRUE(outcome.files.isEmpty());
    ASSERT_EQ(printer->fake.jobs.size(), 1u);
    const auto &job = printer->fake.jobs[0];
    EXPECT_EQ(job.title, "osiedle.trs");
    EXPECT_EQ(job.copies, 2);
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_TRUE(non_blank(job.pages[0]));
    EXPECT_TRUE(non_blank(job.pages[1]));
    // The left page holds the sheet's left frame line, which the right page does not.
    const QImage &left = job.pages[0];
    EXPECT_NE(left, job.pages[1]);
    EXPECT_TRUE(home.ui->fake.messages.empty());
    // The drawing was widened by the contour margin once.
    EXPECT_EQ(drawing->emin.x, -20);
    EXPECT_EQ(drawing->emax.x, 40020);
}

TEST_F(Printing, RasterPagesGoInStripsAndInBlackAndWhite)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.cb_PrintMode = 1;
    tustawienia_wydruku.cb_BlacknWhite = true;
    drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    ASSERT_EQ(printer->fake.jobs.size(), 1u);
    ASSERT_EQ(printer->fake.jobs[0].pages.size(), 1u);
    const QImage &page = printer->fake.jobs[0].pages[0];
    EXPECT_TRUE(non_blank(page));
    for (int y = 0; y < page.height(); y += 7)
        for (int x = 0; x < page.width(); x += 7) {
            const QRgb p = page.pixel(x, y) & 0xffffff;
            ASSERT_TRUE(p == 0xffffff || p == 0) << x << "," << y;
        }
}

// A page shorter than 100 printer rows had no strips and printed blank.
TEST_F(Printing, ARasterPageUnderAHundredRowsPrints)
{
    PrintPage page;
    page.size = QSize(200, 60);
    page.gran = QRect(0, 0, 200, 60);
    QImage bmp(200, 60, QImage::Format_RGB32);
    bmp.fill(Qt::black);
    QImage target(200, 60, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        printBMP(painter, bmp, page);
    }
    EXPECT_EQ(target.pixel(100, 30), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(199, 59), qRgb(0, 0, 0));
}

// Printing to a file wrote one file per page under one name, each over the last, with a
// message for each; all pages now go to one PDF, named in one message.
TEST_F(Printing, VectorPagesToAFileMakeOneMultiPagePdf)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.toggle_page(0, 0);
    tustawienia_wydruku.toggle_page(1, 0);
    tustawienia_wydruku.cb_PrintToFile = true;
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(outcome.pages, 3);
    ASSERT_EQ(outcome.files, QStringList({home.path("print.pdf")}));
    EXPECT_TRUE(printer->fake.jobs.empty());
    const QStringList notices = home.ui->fake.texts("notice");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(home.path("print.pdf")));

    const external_tools::CheckerRun pdfinfo = external_tools::pdfinfo(home.path("print.pdf"));
    EXPECT_CHECKER_ACCEPTS(pdfinfo);
    const QString &info = pdfinfo.output;
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))
        << info.toStdString();
}

TEST_F(Printing, RasterPagesToFilesAreNumberedAndNamedInOneMessage)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.toggle_page(0, 0);
    tustawienia_wydruku.cb_PrintMode = 1;
    tustawienia_wydruku.cb_PrintToFile = true;
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    ASSERT_EQ(outcome.files, QStringList({home.path("print_1.bmp"), home.path("print_2.bmp")}));
    const QStringList notices = home.ui->fake.texts("notice");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(home.path("print_1.bmp")));
    EXPECT_TRUE(notices[0].contains(home.path("print_2.bmp")));
    for (const QString &file : outcome.files) {
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_TRUE(non_blank(image));
    }
    EXPECT_NE(QImage(outcome.files[0]), QImage(outcome.files[1]));

    // One page keeps the plain name.
    home.ui->fake.messages.clear();
    tustawienia_wydruku.toggle_page(0, 0);
    EXPECT_EQ(drukuj_kartki(*drawing, all_lists(*drawing), "p.trs").files, QStringList({home.path("print.bmp")}));
}

TEST_F(Printing, APrinterThatRefusesTheJobIsReported)
{
    odswiez_kartki(*drawing);
    printer->fake.fail_jobs = true;
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.pages, 0);
    EXPECT_EQ(home.ui->fake.texts("error").size(), 1);
}

TEST_F(Printing, WithoutAPrinterOnlyTheMessageShows)
{
    printer->fake.names.clear();
    EXPECT_FALSE(drukarka_zainstalowana());
    EXPECT_EQ(home.ui->fake.texts("notice"), QStringList({"Błąd: Brak zainstalowanej drukarki."}));
    pobierz_param_strony();
    EXPECT_EQ(tustawienia_wydruku.l_CurrentPrinter, "Błąd: Brak zainstalowanej drukarki");
    EXPECT_FALSE(odswiez_kartki(*drawing));
    const int before = drawing->layer(QStringLiteral("0")) ? drawing->layer(QStringLiteral("0"))->num_lists() : 0;
    nanies_kontury(*drawing, drawing->emin, drawing->emax);
    EXPECT_EQ(drawing->layer(QStringLiteral("0")) ? drawing->layer(QStringLiteral("0"))->num_lists() : 0, before);
}
