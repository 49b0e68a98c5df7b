#include "mainwindow/printing/print_job.h"

#include "core/state/folders.h"
#include "drawing_model/druk.h"
#include "drawing_model/dxf_layer.h"
#include "drawing_model/simple_entities.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/print_drawing_support.h"

#include "external_tools_support.h"
#include "platform/printer.h"
#include "platform/profile_file.h"
#include "platform/progress.h"

#include "external_tools_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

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

namespace {
class RecordingProgress : public platform::Progress {
public:
    int started = 0, finished = 0, maximum = 0, value = 0, steps = 0;
    void start(int most) override
    {
        ++started;
        maximum = most;
        value = 0;
    }
    void step(int n) override
    {
        ++steps;
        value = std::min(value + n, maximum);
    }
    void finish() override { ++finished; }
};

// The status bar's progress in force while it lives.
struct ScopedProgress {
    explicit ScopedProgress(platform::Progress &p) { platform::set_progress(&p); }
    ~ScopedProgress() { platform::set_progress(nullptr); }
};
} // namespace

// The print command's page layout shows its progress on the status bar: the bar starts,
// moves on for every paper the default page set-up tries and for the grid, and is gone
// when the dialog shows, also when the drawing is fitted to one page.
TEST_F(Printing, TheLayoutMovesTheBarForEveryPaperAndTheGridAndHidesIt)
{
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit);
        RecordingProgress bar;
        const ScopedProgress shown(bar);
        tustawienia_wydruku.cb_Fit = fit;
        lay_out_print_pages(*drawing);
        EXPECT_EQ(bar.started, 1);
        EXPECT_EQ(bar.finished, 1);
        if (!fit) {
            // Every paper the printer takes, then the grid in two steps.
            EXPECT_GE(bar.steps, int(platform::printer().paper_sizes().size()) + 2);
            EXPECT_GT(bar.value, bar.maximum / 2);
        }
        EXPECT_FALSE(tustawienia_wydruku.marked_pages().empty());
    }
}

// Laid out in parts (the print command's, between the window's events), the pages are those
// laid out at once: the same paper chosen, turned the same way, and the same grid marked,
// in more parts than there are papers. At 1 and 0.2 units per mm the sheet takes A4 to A0
// pages in different numbers.
TEST_F(Printing, TheLayoutInPartsIsTheLayoutAtOnce)
{
    printer->fake.papers = platform::pdf_paper_sizes();
    const platform::PrinterPage start = printer->fake.page_;
    std::set<double> papers; // the sheets chosen, by their area in pixels
    for (const char *jedn : {"100", "1", "0.2"}) {
        SCOPED_TRACE(jedn);
        const auto laid_out = [&](bool in_parts) {
            printer->fake.page_ = start;
            pobierz_param_strony();
            tustawienia_wydruku.e_jedn = tustawienia_wydruku.valid_jedn = QString::fromLatin1(jedn);
            int parts = 0;
            if (in_parts) {
                for (const platform::WorkStep &step : lay_out_print_pages_steps(*drawing))
                    for (++parts; step(); ++parts) {
                    }
            } else {
                lay_out_print_pages(*drawing);
            }
            const platform::PrinterPage page = printer->fake.page();
            std::vector<std::pair<int, int>> marked;
            for (const auto &p : tustawienia_wydruku.marked_pages())
                marked.emplace_back(p.column, p.row);
            return std::tuple{page.sheet_width_px, page.sheet_height_px, page.landscape,
                              tustawienia_wydruku.sg_kartki.col_count(), tustawienia_wydruku.sg_kartki.row_count(),
                              marked, parts};
        };
        auto at_once = laid_out(false);
        auto in_parts = laid_out(true);
        EXPECT_GT(std::get<6>(in_parts), int(platform::pdf_paper_sizes().size()));
        std::get<6>(in_parts) = 0;
        EXPECT_EQ(in_parts, at_once);
        papers.insert(std::get<0>(at_once) * std::get<1>(at_once));
    }
    EXPECT_GT(papers.size(), 1u); // the scales chose different papers
}

// The grid used to mark only its bottom-right page at every opening; every page of the
// drawing is marked now.
TEST_F(Printing, TheGridCoversTheDrawingAndMarksEveryPage)
{
    ASSERT_TRUE(odswiez_kartki(*drawing));
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    // A4 portrait inside 10/10/5/15 mm margins at 100 units per mm: 190 x 277 mm pages
    // over a 400 x 150 mm sheet.
    EXPECT_EQ(t.sg_kartki.col_count(), 3);
    EXPECT_EQ(t.sg_kartki.row_count(), 1);
    ASSERT_EQ(t.marked_pages().size(), 3u);
    EXPECT_EQ(t.marked_pages()[0].column, 0);
    EXPECT_EQ(t.marked_pages()[2].column, 2);
}

// "Dopasuj do strony" puts the whole drawing on one page, centred, and turns the page as
// the drawing is: landscape for this wide sheet, portrait again for a tall one.
TEST_F(Printing, FittingCentresAndTurnsThePageAsTheDrawingIs)
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    tustawienia_wydruku.cb_Fit = true;
    cb_FitClick(*drawing);
    EXPECT_EQ(t.sg_kartki.col_count(), 1);
    EXPECT_EQ(t.sg_kartki.row_count(), 1);
    EXPECT_EQ(t.marked_pages().size(), 1u);
    EXPECT_TRUE(printer->fake.page().landscape);
    EXPECT_EQ(parametry_strony.szerokosc_px, 3508);
    EXPECT_EQ(t.e_jedn, "144.398772"); // 40000 units over 3508 px at 300 dpi less 20 mm
    EXPECT_TRUE(t.cb_CenterOnPage);
    EXPECT_FALSE(t.scale_enabled);
    EXPECT_FALSE(t.cb_Auto_enabled);
    EXPECT_TRUE(t.cb_CenterOnPage_enabled);
    // The drawing's centre is the page's centre.
    const PageWindowInput in{drawing->emin, drawing->emax, skala_druku(), marginesy(), ofsety(parametry_strony),
                             parametry_strony.szerokosc_mm, parametry_strony.wysokosc_mm, *wymiary_strony()};
    const PrintWindow w = fitted_window(in, t.cb_CenterOnPage);
    EXPECT_NEAR((w.xmin + w.xmax) / 2, (drawing->emin.x + drawing->emax.x) / 2, 1e-6);
    EXPECT_NEAR((w.ymin + w.ymax) / 2, (drawing->emin.y + drawing->emax.y) / 2, 1e-6);

    tustawienia_wydruku.cb_Fit = false;
    cb_FitClick(*drawing);
    EXPECT_FALSE(t.cb_CenterOnPage);
    EXPECT_FALSE(t.cb_CenterOnPage_enabled);
    EXPECT_TRUE(printer->fake.page().landscape); // unfitting leaves the page as it is

    const std::unique_ptr<DXF_Object> tall = home.sheet(15000, 40000);
    ASSERT_TRUE(tall);
    tustawienia_wydruku.cb_Fit = true;
    cb_FitClick(*tall);
    EXPECT_FALSE(printer->fake.page().landscape);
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
    EXPECT_EQ(tustawienia_wydruku.marked_pages().size(), 10u); // 5 x 2 pages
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
        EXPECT_GE(uklad_stron(*drawing)->columns(), 1);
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
    tustawienia_wydruku.toggle_page(0, 0);
    tustawienia_wydruku.toggle_page(1, 0);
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

// Printing to a file wrote one file per page under one name, each over the last, into the
// hidden configuration folder, with a message for each; all pages now go to one PDF whose
// name and folder the user chooses (the projects folder first), and the status bar names
// it.
TEST_F(Printing, VectorPagesToAFileMakeOneMultiPagePdfOfTheUsersName)
{
    katalog_projektow = home.path("projects/");
    plik_projektu = home.path("osiedle.trs");
    odswiez_kartki(*drawing);
    tustawienia_wydruku.cb_PrintToFile = true;
    const QString pdf = home.path("profil.pdf");
    home.ui->fake.file_choices.push_back(home.path("profil")); // the extension is added
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(home.ui->fake.save_proposals, QStringList({home.path("projects/osiedle.pdf")}));
    EXPECT_EQ(outcome.pages, 3);
    ASSERT_EQ(outcome.files, QStringList({pdf}));
    EXPECT_TRUE(printer->fake.jobs.empty());
    EXPECT_TRUE(home.ui->fake.texts("notice").isEmpty());
    const QStringList hints = home.ui->fake.texts("hint");
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints[0].contains(pdf));
    EXPECT_FALSE(QFile::exists(home.path("print.pdf")));

    const external_tools::CheckerRun pdfinfo = external_tools::pdfinfo(pdf);
    EXPECT_CHECKER_ACCEPTS(pdfinfo);
    const QString &info = pdfinfo.output;
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))
        << info.toStdString();
}

// A file of another kind chosen in the dialog (the project, say) is not written over: the
// pages go to that name with ".pdf" added.
TEST_F(Printing, APrintoutNeverOverwritesAFileOfAnotherKind)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.cb_PrintToFile = true;
    const QString project = home.path("osiedle.trs");
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[p0]\r\n");
    f.close();
    home.ui->fake.file_choices.push_back(project);
    EXPECT_EQ(drukuj_kartki(*drawing, all_lists(*drawing), "p.trs").files, QStringList({project + ".pdf"}));
    QFile again(project);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("[p0]\r\n"));
}

// Cancelling the file dialog prints nothing and writes nothing.
TEST_F(Printing, ACancelledFileDialogPrintsNothing)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.cb_PrintToFile = true;
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(outcome.pages, 0);
    EXPECT_TRUE(outcome.files.isEmpty());
    EXPECT_TRUE(printer->fake.jobs.empty());
    EXPECT_TRUE(home.ui->fake.texts("hint").isEmpty());
    EXPECT_TRUE(home.ui->fake.texts("error").isEmpty());
}

TEST_F(Printing, RasterPagesToFilesAreNumberedAndNamedInTheStatusBar)
{
    odswiez_kartki(*drawing);
    tustawienia_wydruku.toggle_page(0, 0);
    tustawienia_wydruku.cb_PrintMode = 1;
    tustawienia_wydruku.cb_PrintToFile = true;
    home.ui->fake.file_choices.push_back(home.path("plan.bmp"));
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    ASSERT_EQ(outcome.files, QStringList({home.path("plan_1.bmp"), home.path("plan_2.bmp")}));
    const QStringList hints = home.ui->fake.texts("hint");
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints[0].contains(home.path("plan_1.bmp")));
    EXPECT_TRUE(hints[0].contains(home.path("plan_2.bmp")));
    for (const QString &file : outcome.files) {
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_TRUE(non_blank(image));
    }
    EXPECT_NE(QImage(outcome.files[0]), QImage(outcome.files[1]));
    EXPECT_TRUE(QDir(home.path(QString())).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());

    // One page keeps the plain name.
    tustawienia_wydruku.toggle_page(1, 0);
    home.ui->fake.file_choices.push_back(home.path("plan.bmp"));
    EXPECT_EQ(drukuj_kartki(*drawing, all_lists(*drawing), "p.trs").files, QStringList({home.path("plan.bmp")}));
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

// Without a printer "Drukuj..." only said so; the pages are now laid out on the PDF
// file's page, the label says where the printout goes and it goes to a file.
TEST_F(Printing, WithoutAPrinterThePagesGoToAPdfFile)
{
    printer->fake.names.clear();
    pobierz_param_strony();
    EXPECT_EQ(tustawienia_wydruku.l_CurrentPrinter, "Brak zainstalowanej drukarki: wydruk do pliku PDF");
    EXPECT_FALSE(tustawienia_wydruku.cb_PrintToFile_enabled);
    EXPECT_TRUE(wydruk_do_pliku());
    ASSERT_TRUE(odswiez_kartki(*drawing));
    EXPECT_EQ(tustawienia_wydruku.marked_pages().size(), 3u);
    const int before = drawing->layer(QStringLiteral("0")) ? drawing->layer(QStringLiteral("0"))->num_lists() : 0;
    nanies_kontury(*drawing, drawing->emin, drawing->emax);
    ASSERT_TRUE(drawing->layer(QStringLiteral("0")));
    EXPECT_GT(drawing->layer(QStringLiteral("0"))->num_lists(), before);

    home.ui->fake.file_choices.push_back(home.path("profil.pdf"));
    const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(outcome.pages, 3);
    EXPECT_EQ(outcome.files, QStringList({home.path("profil.pdf")}));
    EXPECT_TRUE(printer->fake.jobs.empty());
    EXPECT_GT(QFileInfo(home.path("profil.pdf")).size(), 0);
}

// What each page of the grid shows: the page of the sheet's left end holds its frame
// line at the left, and every page shows some of the drawing.
TEST_F(Printing, EachPageOfTheGridShowsItsPartOfTheDrawing)
{
    odswiez_kartki(*drawing);
    const QImage first = page_preview(*drawing, all_lists(*drawing), 0, 0, 80);
    const QImage last = page_preview(*drawing, all_lists(*drawing), 2, 0, 80);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.height(), 80);
    EXPECT_EQ(first.width(), 56); // the printable A4 area's proportion
    const auto inked = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return n;
    };
    EXPECT_GT(inked(first), 20);
    EXPECT_GT(inked(last), 20);
    EXPECT_NE(first, last);
}

// A printout of many pages went on to its last page with the window frozen: no word of
// how many pages, none of the page printing, no way to stop. Now more than
// many_print_pages pages are asked for first, naming the count, and No prints nothing;
// a printout of fewer pages goes on without a question.
TEST_F(Printing, AManyPagePrintoutAsksFirstNamingTheCount)
{
    tustawienia_wydruku.e_jedn = "10"; // ten times the pages each way
    odswiez_kartki(*drawing);
    const std::size_t count = tustawienia_wydruku.marked_pages().size();
    ASSERT_GT(count, std::size_t(many_print_pages));
    home.ui->fake.answers = {platform::Answer::No};
    const PrintOutcome refused = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(refused.pages, 0);
    EXPECT_TRUE(printer->fake.jobs.empty());
    EXPECT_EQ(home.ui->fake.texts("ask"),
              QStringList({QStringLiteral("Liczba stron wydruku: %1. Drukować je wszystkie?").arg(count)}));
    EXPECT_EQ(home.ui->fake.asked, std::vector<platform::Buttons>({platform::Buttons::YesNo}));
    EXPECT_TRUE(home.ui->fake.progress_titles.isEmpty());

    tustawienia_wydruku.e_jedn = "100";
    odswiez_kartki(*drawing);
    const PrintOutcome few = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
    EXPECT_EQ(few.pages, 3);
    EXPECT_EQ(home.ui->fake.texts("ask").size(), 1);
    EXPECT_EQ(home.ui->fake.progress_texts, QStringList({"Strona 1 z 3", "Strona 2 z 3", "Strona 3 z 3"}));
}

// A grid that would pass max_grid_pages pages covers the drawing from its top-left; the
// printout says what it leaves out before anything is printed, and prints only when the
// user says so (No is the default). It used to print 255 columns and say nothing.
TEST_F(Printing, AGridThatLeavesPartOfTheDrawingOutSaysSoBeforePrinting)
{
    tustawienia_wydruku.e_jedn = "0,5"; // about 46,000 A4 pages
    odswiez_kartki(*drawing);
    const std::optional<PageLayout> layout = uklad_stron(*drawing);
    ASSERT_TRUE(layout);
    ASSERT_FALSE(layout->complete());
    EXPECT_GT(layout->pages_of_whole(), max_grid_pages);
    EXPECT_LE(layout->columns() * layout->rows(), max_grid_pages);
    const QString said = tustawienia_wydruku.l_PagesLeftOut;
    const QRegularExpression text(QString::fromUtf8(
        "^Cały rysunek zająłby (\\d+) stron \\(([\\d,.]+) × ([\\d,.]+) m papieru\\); strony obejmują tylko "
        "([\\d,.]+) × ([\\d,.]+) m od lewego górnego rogu, reszta nie zostanie wydrukowana\\. Zaznacz "
        "\"Dopasuj do strony\", wybierz inną skalę lub drukuj profil po profilu\\.$"));
    const QRegularExpressionMatch m = text.match(said);
    ASSERT_TRUE(m.hasMatch()) << said.toStdString();
    EXPECT_EQ(m.captured(1).toLongLong(), layout->pages_of_whole());
    const auto metres = [&m](int i) { return QString(m.captured(i)).replace(',', '.').toDouble(); };
    EXPECT_NEAR(metres(2), 40040 / 0.5 / 1000, 0.1); // the sheet and the contour margins
    EXPECT_NEAR(metres(4), (layout->x.back() - layout->x.front()) / 0.5 / 1000, 0.1);
    EXPECT_LT(metres(4), metres(2));
    EXPECT_NEAR(metres(5), metres(3), 0.1); // every row

    const QString question = said + QStringLiteral("\n\nDrukować mimo to zaznaczone strony?");
    home.ui->fake.answers = {platform::Answer::No};
    EXPECT_EQ(drukuj_kartki(*drawing, all_lists(*drawing), "p.trs").pages, 0);
    EXPECT_TRUE(printer->fake.jobs.empty());
    EXPECT_EQ(home.ui->fake.texts("ask"), QStringList({question}));
    EXPECT_EQ(home.ui->fake.asked, std::vector<platform::Buttons>({platform::Buttons::YesNoDefaultNo}));
    EXPECT_TRUE(home.ui->fake.progress_titles.isEmpty());

    // Yes, then the count of the marked pages (No to it).
    home.ui->fake.answers = {platform::Answer::Yes, platform::Answer::No};
    EXPECT_EQ(drukuj_kartki(*drawing, all_lists(*drawing), "p.trs").pages, 0);
    ASSERT_EQ(home.ui->fake.texts("ask").size(), 3);
    EXPECT_EQ(home.ui->fake.texts("ask")[2],
              QStringLiteral("Liczba stron wydruku: %1. Drukować je wszystkie?").arg(tustawienia_wydruku.marked_pages().size()));

    // Fitted to the page, nothing is left out and nothing is asked of it.
    tustawienia_wydruku.cb_Fit = true;
    odswiez_kartki(*drawing);
    EXPECT_TRUE(tustawienia_wydruku.l_PagesLeftOut.isEmpty());
}

// The progress window of a long printout says which page is printing, and stopping it
// stops the printout: the printer's job is cancelled, and a printout to a PDF file or to
// images leaves no file of its own, while files of the names it would have taken keep
// what they held. It used to write every page, with no way to stop.
TEST_F(Printing, AStoppedPrintoutCancelsTheJobAndLeavesNoFile)
{
    printer->fake.page_ = small_a4_page(60);
    pobierz_param_strony();
    tustawienia_wydruku.e_jedn = "10";
    const QString earlier = QStringLiteral("an earlier printout");
    struct Case {
        const char *name;
        bool to_file;
        int print_mode;
        const char *chosen;  // the file the user names
        const char *existing; // a file of a name the printout would take
    };
    const Case cases[] = {
        {"printer", false, 0, "", ""},
        {"PDF file", true, 0, "plan.pdf", "plan.pdf"},
        {"images", true, 1, "plan.bmp", "plan_1.bmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir folder(home.path(QStringLiteral("out_%1").arg(c.print_mode + 2 * c.to_file)));
        ASSERT_TRUE(folder.mkpath("."));
        printer->fake.jobs.clear();
        home.ui->fake = platform::ScriptedUi();
        home.ui->fake.answers = {platform::Answer::Yes};
        home.ui->fake.stop_progress_at = 3;
        if (c.to_file) {
            home.ui->fake.file_choices = {folder.filePath(c.chosen)};
            QFile file(folder.filePath(c.existing));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier.toUtf8());
        }
        tustawienia_wydruku.cb_PrintToFile = c.to_file;
        tustawienia_wydruku.cb_PrintMode = c.print_mode;
        odswiez_kartki(*drawing);
        const int count = int(tustawienia_wydruku.marked_pages().size());

        const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.pages, 0);
        EXPECT_TRUE(outcome.files.isEmpty());
        EXPECT_EQ(home.ui->fake.progress_titles, QStringList({"Drukowanie"}));
        QStringList texts;
        for (int page = 1; page <= 4; ++page)
            texts << QStringLiteral("Strona %1 z %2").arg(page).arg(count);
        EXPECT_EQ(home.ui->fake.progress_texts, texts);
        EXPECT_EQ(home.ui->fake.texts("hint"), QStringList({"Wydruk przerwany."}));
        EXPECT_TRUE(home.ui->fake.texts("error").isEmpty());
        if (c.to_file) {
            EXPECT_TRUE(printer->fake.jobs.empty());
            EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList({c.existing}));
            QFile file(folder.filePath(c.existing));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), earlier.toUtf8());
        } else {
            ASSERT_EQ(printer->fake.jobs.size(), 1u);
            EXPECT_TRUE(printer->fake.jobs[0].abandoned);
            EXPECT_FALSE(printer->fake.jobs[0].finished);
            EXPECT_EQ(printer->fake.jobs[0].pages.size(), 3u);
        }
    }
}

// A page that shows many entities is drawn a part at a time, the progress window told of
// the page again after each part, and the page prints whole. (That the window's loop turns
// between the parts is held with the program's own progress window, in the window tests.)
TEST_F(Printing, APageOfManyEntitiesIsDrawnInPartsAndPrintsWhole)
{
    DXF_Layer *layer = drawing->create_or_find_layer(QStringLiteral("GESTO"));
    const int lines = int(3 * print_page_part_entities);
    for (int i = 0; i < lines; ++i)
        layer->add_entity_to_layer(
            std::make_unique<Line_>(Point3D{40000.0 * i / lines, 100, 0}, Point3D{40000.0 * i / lines + 5, 200, 0}, 1));
    tustawienia_wydruku.cb_Fit = true;
    for (const int print_mode : {0, 1}) {
        SCOPED_TRACE(print_mode == 0 ? "drawn" : "raster");
        tustawienia_wydruku.cb_PrintMode = print_mode;
        odswiez_kartki(*drawing);
        printer->fake.jobs.clear();
        home.ui->fake = platform::ScriptedUi();
        home.ui->fake.answers = {platform::Answer::Yes};
        const PrintOutcome outcome = drukuj_kartki(*drawing, all_lists(*drawing), "p.trs");
        EXPECT_EQ(outcome.pages, 1);
        ASSERT_EQ(printer->fake.jobs.size(), 1u);
        EXPECT_TRUE(printer->fake.jobs[0].finished);
        ASSERT_EQ(printer->fake.jobs[0].pages.size(), 1u);
        EXPECT_TRUE(non_blank(printer->fake.jobs[0].pages[0]));
        const QStringList texts = home.ui->fake.progress_texts;
        EXPECT_GE(texts.size(), 3);
        EXPECT_EQ(texts.count(QStringLiteral("Strona 1 z 1")), texts.size());
    }
}
