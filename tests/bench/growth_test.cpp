// The growth of what a user repeats on a growing project: each operation runs at a size n
// and at 4n, and the instructions it executes at 4n may be at most five times those at n
// (a linear cost gives four, n log n about 4.7, a quadratic one sixteen). The instructions
// are counted by valgrind's callgrind, which the test runs its program under, each test in
// a process of its own: only the measured call is counted (the client requests of
// valgrind/callgrind.h bracket it), and the count is the same on any machine however busy,
// so that one run of each size tells. Where valgrind is missing the test fails under CI
// and is skipped elsewhere, saying why. Timing is for the benchmarks (bench/).
#include "bench/plan_generator.h"
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/earthwork/pro_stat.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/scheme.h"
#include "external_tools_support.h"
#include "files/dxf_import/dxf_import.h"
#include "files/dxf_import/dxf_plan_reader.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_save.h"
#include "files/project/project_writer.h"
#include "global_state_support.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define TRASOMAT_GROWTH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRASOMAT_GROWTH_SANITIZED 1
#endif
#endif

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TRASOMAT_CALLGRIND_REQUESTS 1
#endif

namespace {

constexpr double most_growth = 5.0;

// Set in the process that runs under callgrind: the folder its counts are written to.
constexpr const char counts_folder_variable[] = "TRASOMAT_INSTRUCTION_COUNTS";
// The dumps of callgrind in that folder: counts.1, counts.2, ..., one per measured call.
constexpr const char counts_file[] = "counts";
// What the counted process of one test may take, in seconds, on a machine four times
// slower than a quiet one.
constexpr int counted_process_seconds = 900;

// Whether this process runs under callgrind to count (otherwise the test runs itself so).
bool counting_here()
{
#ifdef TRASOMAT_CALLGRIND_REQUESTS
    return !qEnvironmentVariableIsEmpty(counts_folder_variable) && RUNNING_ON_VALGRIND;
#else
    return false;
#endif
}

// Runs the current test again in a process of its own under callgrind, which counts; its
// output (the counts) joins this one's, and its failures fail this test.
void count_in_a_process_of_its_own()
{
#ifdef TRASOMAT_GROWTH_SANITIZED
    GTEST_SKIP() << "valgrind does not run a program built with AddressSanitizer";
#endif
    if (!qEnvironmentVariableIsEmpty(counts_folder_variable)) {
        ADD_FAILURE() << counts_folder_variable << " is set, but this process does not run under valgrind";
        return;
    }
    external_tools::CheckerRun valgrind = external_tools::programs({QStringLiteral("valgrind")});
#ifndef TRASOMAT_CALLGRIND_REQUESTS
    if (valgrind.accepted()) {
        valgrind.name = QStringLiteral("valgrind/callgrind.h");
        valgrind.outcome = external_tools::Outcome::absent;
        valgrind.output = QStringLiteral("this program was built before valgrind was installed; build it again");
    }
#endif
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(valgrind);
    const QTemporaryDir counts;
    ASSERT_TRUE(counts.isValid());
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QProcess counted;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(counts_folder_variable), counts.path());
    // The same hashing in every run: the counts do not change from one run to the next.
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    // GoogleTest's report file, where one is asked for, is this process's own.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    counted.setProcessEnvironment(environment);
    counted.setProcessChannelMode(QProcess::MergedChannels);
    counted.start(QStringLiteral("valgrind"),
                  {QStringLiteral("--quiet"), QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                   QStringLiteral("--callgrind-out-file=") + counts.filePath(QString::fromLatin1(counts_file)), program,
                   QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test.test_suite_name()),
                                                               QLatin1String(test.name())),
                   QStringLiteral("--gtest_color=no")});
    ASSERT_TRUE(counted.waitForStarted(30000)) << "valgrind could not be started: " << counted.errorString().toStdString();
    const bool finished = counted.waitForFinished(counted_process_seconds * 1000);
    if (!finished) {
        counted.kill();
        counted.waitForFinished(5000);
    }
    std::cout << "--- the run under callgrind:\n"
              << QString::fromUtf8(counted.readAll()).toStdString() << "--- end of the run under callgrind\n";
    ASSERT_TRUE(finished) << "the counted run did not finish in " << counted_process_seconds << " s";
    EXPECT_TRUE(counted.exitStatus() == QProcess::NormalExit && counted.exitCode() == 0)
        << "the counted run failed (exit " << counted.exitCode() << "); its output is above";
}

// The instructions `run` executes, counted by callgrind; none where no count was written.
std::optional<std::uint64_t> instructions(const std::function<void()> &run)
{
#ifdef TRASOMAT_CALLGRIND_REQUESTS
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    run();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("measured call");
    const QDir folder(qEnvironmentVariable(counts_folder_variable));
    const QStringList dumps = folder.entryList({QString::fromLatin1(counts_file) + QStringLiteral(".*")}, QDir::Files);
    std::optional<std::uint64_t> count;
    for (const QString &name : dumps) {
        QFile dump(folder.filePath(name));
        if (dumps.size() == 1 && dump.open(QIODevice::ReadOnly)) {
            while (!dump.atEnd()) {
                const QByteArray line = dump.readLine().trimmed();
                bool number = false;
                const qulonglong total = line.startsWith("totals:") ? line.mid(7).trimmed().toULongLong(&number) : 0;
                if (number)
                    count = total;
            }
            dump.close();
        }
        dump.remove();
    }
    if (!count)
        ADD_FAILURE() << "callgrind wrote no count of the call (dumps: " << dumps.join(u' ').toStdString() << ")";
    return count;
#else
    run();
    return std::nullopt;
#endif
}

// An operation at a size: `set_up(size)` makes the project and `prepare` readies the run
// (neither counted), `run` is what is counted.
struct Operation {
    std::function<void(int)> set_up;
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};

std::optional<std::uint64_t> counted_run(const Operation &op, int size)
{
    op.set_up(size);
    op.prepare();
    return instructions(op.run);
}

// Whether the instructions of `op` at 4n over those at n stay within `most`. A run at n
// comes first uncounted: what the process does only once (tables made on first use) is no
// size's cost.
bool grows_linearly(const char *what, int n, const Operation &op, double most = most_growth)
{
    op.set_up(n);
    op.prepare();
    op.run();
    const std::optional<std::uint64_t> small = counted_run(op, n);
    const std::optional<std::uint64_t> large = counted_run(op, 4 * n);
    if (!small || !large)
        return false;
    const double ratio = double(*large) / double(std::max<std::uint64_t>(*small, 1));
    std::cout << "  " << what << ": " << n << ": " << *small << " instructions, " << 4 * n << ": " << *large
              << ", ratio " << ratio << " (at most " << most << ")" << std::endl;
    return ratio <= most;
}

class Growth : public ::testing::Test {
protected:
    void TearDown() override
    {
        mirrors.reset();
        clear_undo_lists();
        reset_global_state();
    }

    // A generated network of `nodes` nodes (three network types), recomputed with its flows.
    static void network(int nodes)
    {
        ProjectShape shape;
        shape.nodes = nodes;
        generate_project(shape);
        przelicz_przeplywy();
        recompute_profiles(false);
    }

    // A network of `nodes` nodes in profiles of about forty nodes each, more of them as the
    // network grows (beyond what a project file holds): what is done for each profile and
    // reads the whole project grows with the square of the size here.
    static void many_profiles(int nodes)
    {
        ProjectShape shape;
        shape.nodes = nodes;
        shape.profiles_per_type = nodes / 125;
        shape.beyond_profile_limit = true;
        generate_project(shape);
        przelicz_przeplywy();
        recompute_profiles(false);
    }

    // One sewer profile of about `nodes` nodes, active and shown in the grid, which follows
    // every recomputation as in the program.
    void shown_profile(int nodes)
    {
        mirrors.reset();
        ProjectShape shape;
        shape.nodes = nodes;
        shape.profiles_per_type = 1;
        shape.network_types = "k";
        generate_project(shape);
        show_first_profile();
    }

    // Profile 0 of the project made, recomputed, active and shown in the grid, which
    // follows every recomputation as in the program; no undo steps yet.
    void show_first_profile()
    {
        aktywny_profil = 0;
        recompute_profiles(false);
        reset_column_layout();
        przypisz_kolumny(false, false);
        mirrors = std::make_unique<QObject>();
        connect_state_mirrors(*mirrors);
        odswiez_dane_aktywnego();
        clear_undo_lists();
    }

    static int middle() { return int(odcinki[aktywny_profil].wezly.size()) / 2; }

    // A whole-column change of the shown profile's terrain by `by` metres: one undo step.
    static void change_whole_column(const char *by)
    {
        reset_tnewvalue_state();
        mi_ChangeValueClick(pozycje_kolumn[LogicalColumn::ter], QString());
        tNewValue.rg_ChangeInSelection_Column = 1;
        tNewValue.rg_NewValue = 2;
        tNewValue.e_NewValue = by;
        TtNewValue_OK(2, 2);
    }

    // A generated project written to `file` in `dir`.
    void project_file(int nodes)
    {
        network(nodes);
        file = dir.filePath(QStringLiteral("growth.trs"));
        ASSERT_TRUE(write_project_file(file).ok);
    }

    platform::ScopedScriptedUi ui;
    std::unique_ptr<QObject> mirrors;
    QTemporaryDir dir;
    QString file;
};

TEST_F(Growth, OpeningAndSaving)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    const auto fresh = [this] {
        reset_program_state();
        katalog_konfiguracji = dir.path() + u'/';
        topcje.cb_AutoBackup = false;
    };
    EXPECT_TRUE(grows_linearly("opening", 2500,
                               {[this](int n) { project_file(n); }, [this] { ASSERT_TRUE(otworz(file)); }, fresh}));
    EXPECT_TRUE(grows_linearly("saving", 2500,
                               {[this, fresh](int n) {
                                    project_file(n);
                                    fresh();
                                    ASSERT_TRUE(otworz(file));
                                },
                                [this] { ASSERT_TRUE(write_with_safety_copy(file).ok); }}));
}

TEST_F(Growth, RecomputationWithFlowsAndStatistics)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    EXPECT_TRUE(grows_linearly("recomputation with flows", 5000,
                               {&Growth::many_profiles, [] {
                                    przelicz_przeplywy();
                                    recompute_profiles(false);
                                }}));
    EXPECT_TRUE(grows_linearly("statistics", 5000, {&Growth::many_profiles, [] { pro_stat(); }}));
}

// One cell committed with the grid's refresh, its undo and its redo, and the undo and the
// redo of a change of a whole column, in one profile.
TEST_F(Growth, EditingOneProfile)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    constexpr int n = 4000;
    const auto shown = [this](int nodes) { shown_profile(nodes); };
    const auto commit = [] { zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], middle(), "101.5"); };
    const auto undo = [] { ASSERT_GE(cofnij(), 0); };
    const auto redo = [] { ASSERT_GE(ponow(), 0); };
    EXPECT_TRUE(grows_linearly("cell commit", n, {shown, commit}));
    const auto committed = [&](int nodes) {
        shown(nodes);
        commit();
    };
    EXPECT_TRUE(grows_linearly("cell undo", n, {committed, undo}));
    EXPECT_TRUE(grows_linearly("cell redo", n, {committed, redo, undo}));
    const auto changed = [&](int nodes) {
        shown(nodes);
        change_whole_column("0.25");
    };
    EXPECT_TRUE(grows_linearly("column undo", n, {changed, undo}));
    EXPECT_TRUE(grows_linearly("column redo", n, {changed, redo, undo}));
}

// One cell of a small network committed, undone and redone while the project around it
// grows: twenty more profiles of its network type, which join nothing of it, from 20,000
// nodes to 80,000. The cell is a node a branch joins, where the commit hands the terrain
// to the namesakes and places the outlets of the branches. What the edit costs follows the
// profiles it reaches, not the project: the count stays as it is, within a fifth, where a
// cost that reads every node of the project grows about four times (a read of a few
// instructions a node exceeds the fifth).
TEST_F(Growth, EditingASmallNetworkOfAGrowingProject)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    const auto joint = [] {
        for (std::size_t i = 1; i + 1 < odcinki[0].wezly.size(); ++i)
            for (std::size_t p = 1; p < odcinki.size(); ++p)
                if (!odcinki[p].wezly.empty() && (odcinki[p].wezly.back().wez == odcinki[0].wezly[i].wez ||
                                                  odcinki[p].wezly.front().wez == odcinki[0].wezly[i].wez))
                    return int(i);
        return 1;
    };
    const auto shown = [this](int more_nodes) {
        mirrors.reset();
        ProjectShape more;
        more.nodes = more_nodes;
        more.profiles_per_type = 20;
        more.network_types = "k";
        more.seed = 7;
        generate_project(more);
        std::vector<odcinek> others = std::move(odcinki);
        ProjectShape small;
        small.nodes = 240;
        small.profiles_per_type = 4;
        small.network_types = "k";
        generate_project(small);
        uint16_t idp = 0;
        for (const odcinek &o : odcinki)
            idp = std::max(idp, o.idp);
        for (odcinek &o : others) {
            o.idp = ++idp;
            for (wezel &w : o.wezly)
                if (!w.wez.isEmpty())
                    w.wez = QStringLiteral("x") + w.wez;
            odcinki.push_back(std::move(o));
        }
        przelicz_przeplywy();
        show_first_profile();
    };
    const auto commit = [&] { zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], joint(), "101.5"); };
    const auto undo = [] { ASSERT_GE(cofnij(), 0); };
    const auto redo = [] { ASSERT_GE(ponow(), 0); };
    constexpr double most = 1.2;
    EXPECT_TRUE(grows_linearly("commit in a small network", 20000, {shown, commit}, most));
    const auto committed = [&](int more_nodes) {
        shown(more_nodes);
        commit();
    };
    EXPECT_TRUE(grows_linearly("undo in a small network", 20000, {committed, undo}, most));
    EXPECT_TRUE(grows_linearly("redo in a small network", 20000, {committed, redo, undo}, most));
}

// Every profile placed on the network scheme, over a growing number of profiles.
TEST_F(Growth, SchemeWalkByProfiles)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    const auto profiles = [](int count) {
        ProjectShape shape;
        shape.profiles_per_type = count / 3;
        shape.nodes = count * 60;
        shape.beyond_profile_limit = true;
        generate_project(shape);
        recompute_profiles(false);
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    };
    EXPECT_TRUE(grows_linearly("scheme walk", 30, {profiles, [] { oblicz_pozycje_schematu(); }}));
}

// A surveyed plan's network imported from its DXF file.
TEST_F(Growth, DxfPlanImport)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    const QString plan = dir.filePath(QStringLiteral("plan.dxf"));
    const auto write_plan = [&plan](int lines) {
        QFile out(plan);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_GT(out.write(plan_generator::surveyed_plan(lines, 250, qsizetype(lines) * 250 * 200)), 0);
    };
    const auto import = [&plan] {
        DxfPlanImport command(DxfImportMode::node);
        ASSERT_TRUE(command.load(plan));
        DxfImportChoices choices;
        choices.layer = QStringLiteral("siec_wod");
        choices.network_letter = QLatin1Char('w');
        choices.z_column = LogicalColumn::ter;
        ASSERT_TRUE(command.run(choices));
    };
    EXPECT_TRUE(grows_linearly("DXF plan import", 16, {write_plan, import, [] { reset_program_state(); }}));
}

// Lines of one layer drawn one after another, joined into one chain in either drawing order
// (joining by copying the chain at every step made 20,000 lines take 36 s).
TEST_F(Growth, JoiningLongChainsOfLines)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reverse order" : "file order");
        std::vector<DxfChain> chains;
        const auto lines = [&chains, reversed](int count) {
            chains.clear();
            for (int i = 0; i < count; ++i) {
                const int at = reversed ? count - 1 - i : i;
                chains.push_back({Point3D{double(at), 0, 0}, Point3D{double(at + 1), 0, 0}});
            }
        };
        EXPECT_TRUE(grows_linearly("joining a chain of lines", 5000, {lines, [&chains] { join_dxf_chains(chains); }}));
    }
}

// Many lines of text pasted into the terrain column of a short profile: one node a line is
// appended, with one question and one undo step.
TEST_F(Growth, PastingManyLines)
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    platform::ScopedFakeClipboard clip;
    const auto lines = [this, &clip](int count) {
        shown_profile(50);
        QStringList text;
        for (int i = 0; i < count; ++i)
            text << QString::number(100 + i * 0.001, 'f', 3);
        clip.fake.content = text.join(QStringLiteral("\r\n"));
        sg1.select_cell(pozycje_kolumn[LogicalColumn::ter].value, sg1.FixedRows + 10);
        ui.fake.answers = {platform::Answer::Yes};
    };
    EXPECT_TRUE(grows_linearly("pasting lines", 2000, {lines, [] { a_CellPasteExecute(); }}));
}

} // namespace
