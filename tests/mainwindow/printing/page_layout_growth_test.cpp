// What the print command lays out before its dialog shows (the paper that takes the
// fewest pages, then the page grid with the pages that print something marked) grows with
// the drawing, not with its pages times its entities: a drawing four times as large, over
// four times as many pages, takes at most five times the instructions. The pages used to be
// marked by looking at every entity for every page, and the cuts between them by looking
// at every text for every cut: a grown project's "Drukuj" held the window for minutes.
//
// The instructions are counted by valgrind's callgrind: the test runs its own program
// under it, once for each size, each counting only the laying out (the client requests of
// valgrind/callgrind.h bracket it), and the count is the same however busy the machine.
// Where valgrind is missing the test fails under CI and is skipped elsewhere, saying why.
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_settings_state.h"

#include "external_tools_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>
#include <optional>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TRASOMAT_PAGE_LAYOUT_COUNTED 1
#endif

namespace {

// Set in the counted run: the number of cells across and down of its drawing.
constexpr const char cells_variable[] = "TRASOMAT_PAGE_LAYOUT_CELLS";
// How long a counted run may take, in seconds, on a machine four times slower than a quiet one.
constexpr int counted_run_seconds = 600;

// A drawing of cells x cells cells of 20 x 30 m (at millimetre units, about an A4 page
// each at 1:100), each but every fourth holding a pipe line, a terrain line and a label,
// in a frame: about 3 entities and one page a cell.
QByteArray grid_drawing_dxf(int cells)
{
    const double w = 20000, h = 30000;
    const double W = w * cells, H = h * cells;
    DxfText dxf;
    dxf.header(W, H);
    dxf.section("ENTITIES");
    dxf.line("RAMKA", 0, 0, W, 0);
    dxf.line("RAMKA", W, 0, W, H);
    dxf.line("RAMKA", W, H, 0, H);
    dxf.line("RAMKA", 0, H, 0, 0);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            if ((7 * i + 3 * j) % 4 == 0)
                continue;
            const double x = i * w, y = j * h;
            dxf.line("RURA", x + 3000, y + 8000, x + 17000, y + 9000);
            dxf.line("TEREN", x + 3000, y + 20000, x + 17000, y + 21000);
            dxf.text("OPIS", x + 5000, y + 14000, 250, QStringLiteral("K%1.%2").arg(i).arg(j));
        }
    return dxf.finished();
}

// In the counted run: the drawing of the size asked for, laid out once uncounted (what is
// done only on first use is no size's cost) and once counted.
void counted_run(int cells)
{
    PrintHome home;
    home.enter();
    platform::ScopedFakePrinter printer;
    printer.fake.names = {QStringLiteral("Laser")};
    wczytaj_ustawienia_wydruku();
    pobierz_param_strony();
    const QString file = home.path("siatka.dxf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(grid_drawing_dxf(cells));
    f.close();
    const std::unique_ptr<DXF_Object> drawing = DXF_Object::create_from_file(file);
    ASSERT_TRUE(drawing);
    lay_out_print_pages(*drawing);
#ifdef TRASOMAT_PAGE_LAYOUT_COUNTED
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
#endif
    lay_out_print_pages(*drawing);
#ifdef TRASOMAT_PAGE_LAYOUT_COUNTED
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("page layout");
#endif
    // The grid the dialog shows, on the largest paper, which takes the fewest pages.
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    EXPECT_GT(t.sg_kartki.col_count() * t.sg_kartki.row_count(), 1);
    EXPECT_FALSE(t.marked_pages().empty());
    home.leave();
}

// The instructions of the counted laying out of a drawing of `cells` x `cells` cells, in a
// run of this program of its own under callgrind; nullopt (after a failure) when it gave none.
std::optional<qulonglong> instructions(int cells)
{
    const QTemporaryDir counts;
    if (!counts.isValid()) {
        ADD_FAILURE() << "no folder for the counts";
        return std::nullopt;
    }
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(cells_variable), QString::number(cells));
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    const QString out = counts.filePath(QStringLiteral("callgrind.out"));
    run.start(QStringLiteral("valgrind"),
              {QStringLiteral("--quiet"), QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
               QStringLiteral("--callgrind-out-file=") + out,
               QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
               QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test.test_suite_name()), QLatin1String(test.name())),
               QStringLiteral("--gtest_color=no")});
    if (!run.waitForStarted(30000)) {
        ADD_FAILURE() << "valgrind could not be started: " << run.errorString().toStdString();
        return std::nullopt;
    }
    const bool finished = run.waitForFinished(counted_run_seconds * 1000);
    if (!finished) {
        run.kill();
        run.waitForFinished(5000);
    }
    const QString output = QString::fromUtf8(run.readAll());
    if (!finished || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        ADD_FAILURE() << "the counted run at " << cells << " cells failed or did not finish:\n" << output.toStdString();
        return std::nullopt;
    }
    // The dump of the laying out is the file's first; the end of the run writes another.
    QFile dump(out + QStringLiteral(".1"));
    if (!dump.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "callgrind wrote no count of the laying out:\n" << output.toStdString();
        return std::nullopt;
    }
    while (!dump.atEnd()) {
        const QByteArray line = dump.readLine().trimmed();
        bool number = false;
        const qulonglong total = line.startsWith("totals:") ? line.mid(7).trimmed().toULongLong(&number) : 0;
        if (number) {
            std::cout << "  " << cells << " x " << cells << " cells: " << total << " instructions" << std::endl;
            return total;
        }
    }
    ADD_FAILURE() << "no total in the count of the laying out";
    return std::nullopt;
}

} // namespace

TEST(PageLayoutGrowth, FourTimesTheDrawingTakesAtMostFiveTimesTheInstructions)
{
    if (!qEnvironmentVariableIsEmpty(cells_variable)) {
        counted_run(qEnvironmentVariableIntValue(cells_variable));
        return;
    }
    external_tools::CheckerRun valgrind = external_tools::programs({QStringLiteral("valgrind")});
#ifndef TRASOMAT_PAGE_LAYOUT_COUNTED
    if (valgrind.accepted()) {
        valgrind.outcome = external_tools::Outcome::absent;
        valgrind.output = QStringLiteral("this program was built before valgrind was installed; build it again");
    }
#endif
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(valgrind);
    // 24 x 24 cells and 48 x 48: about 430 and 1730 pages, 1300 and 5200 entities.
    const std::optional<qulonglong> small = instructions(24);
    const std::optional<qulonglong> large = instructions(48);
    ASSERT_TRUE(small && large);
    const double ratio = double(*large) / double(std::max<qulonglong>(*small, 1));
    std::cout << "  ratio " << ratio << " (at most 5)" << std::endl;
    EXPECT_LE(ratio, 5.0);
}
