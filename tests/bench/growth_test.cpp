// The growth of what a user repeats on a growing project: each operation runs at a size n
// and at 4n in one process, best of three each, timed in processor time; the time may grow
// at most six times (a linear cost gives four, a quadratic one sixteen). A ratio holds on a
// busy machine where a time does not, within a margin: there, each time the run loses the
// processor its data is pushed out of the caches and fetched again, which the larger size,
// running longer over more data, pays more often and dearer. Where the runs waited for the
// processor, or where the three runs of one size differed by more than a quarter (a
// machine shared with others, whose load reaches the caches and the memory without
// taking the processor away), the bound is eight, still half what a quadratic cost gives.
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
#include "core/state/topcje_state.h"
#include "drawing/writer/scheme.h"
#include "files/dxf_import/dxf_import.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_save.h"
#include "files/project/project_writer.h"
#include "global_state_support.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>

#include <time.h>

namespace {

constexpr double most_growth = 6.0;
constexpr double most_growth_when_busy = 8.0;
// Runs that waited for the processor this share of their processor time ran on a busy
// machine.
constexpr double busy_wait_share = 0.25;
// Runs of one size whose slowest took this many times the fastest ran on a busy machine.
constexpr double busy_spread = 1.25;

// The processor time the process has used, in seconds: what a run costs, whatever else
// the machine does meanwhile (a wait for the processor counts nothing).
double cpu_seconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// How long this thread has waited, ready to run, for a processor, in seconds (the second
// figure of /proc/thread-self/schedstat); 0 where the system does not tell.
double waited_seconds()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields[1].toDouble() / 1e9 : 0.0;
}

// What the timed runs of a measurement took in processor time, and how long they waited
// for a processor.
struct Spent {
    double processor = 0.0;
    double waited = 0.0;
};

// An operation at a size: `set_up(size)` makes the project (untimed), `prepare` readies
// each run (untimed), `run` is what is timed.
struct Operation {
    std::function<void(int)> set_up;
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};

// One run at `size` on a project made for it, in processor seconds, added to `spent`.
double timed_run(const Operation &op, int size, Spent &spent)
{
    op.set_up(size);
    op.prepare();
    const double waited = waited_seconds();
    const double start = cpu_seconds();
    op.run();
    const double took = cpu_seconds() - start;
    spent.processor += took;
    spent.waited += waited_seconds() - waited;
    return took;
}

// Whether the time at 4n over the time at n, the best of three runs each, taken in turns so
// that what slows the machine for a while slows both sizes, stays within the bound. A ratio
// over the bound is measured again, up to three times in all, and the lowest counts: a
// cost that grows faster than the bound exceeds it every time.
bool grows_linearly(int n, const Operation &op, double most = most_growth, double most_when_busy = most_growth_when_busy)
{
    // Once untimed first: what the process does only once (its first allocations, tables
    // made on first use) is no run's cost.
    Spent warm_up;
    timed_run(op, n, warm_up);
    double ratio = std::numeric_limits<double>::max();
    double bound = most;
    for (int round = 0; round < 3 && ratio > bound; ++round) {
        double small = std::numeric_limits<double>::max(), small_slowest = 0.0;
        double large = std::numeric_limits<double>::max(), large_slowest = 0.0;
        Spent spent;
        for (int i = 0; i < 3; ++i) {
            const double s = timed_run(op, n, spent);
            const double l = timed_run(op, 4 * n, spent);
            small = std::min(small, s);
            small_slowest = std::max(small_slowest, s);
            large = std::min(large, l);
            large_slowest = std::max(large_slowest, l);
        }
        const bool waited = spent.waited > busy_wait_share * spent.processor;
        const bool spread = small_slowest > busy_spread * small || large_slowest > busy_spread * large;
        bound = std::max(bound, waited || spread ? most_when_busy : most);
        std::cout << "  " << n << ": " << small * 1e3 << " ms, " << 4 * n << ": " << large * 1e3 << " ms"
                  << (waited ? " (waited for the processor)" : spread ? " (runs of one size differed)" : "") << "\n";
        ratio = std::min(ratio, large / std::max(small, 1e-9));
    }
    std::cout << "  ratio " << ratio << ", at most " << bound << "\n";
    return ratio <= bound;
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
    const auto fresh = [this] {
        reset_program_state();
        katalog_konfiguracji = dir.path() + u'/';
        topcje.cb_AutoBackup = false;
    };
    EXPECT_TRUE(grows_linearly(2500, {[this](int n) { project_file(n); }, [this] { ASSERT_TRUE(otworz(file)); }, fresh}));
    EXPECT_TRUE(grows_linearly(2500, {[this, fresh](int n) {
                                project_file(n);
                                fresh();
                                ASSERT_TRUE(otworz(file));
                            },
                            [this] { ASSERT_TRUE(write_with_safety_copy(file).ok); }}));
}

TEST_F(Growth, RecomputationWithFlowsAndStatistics)
{
    EXPECT_TRUE(grows_linearly(5000, {&Growth::network,
                            [] {
                                przelicz_przeplywy();
                                recompute_profiles(false);
                            }}));
    EXPECT_TRUE(grows_linearly(5000, {&Growth::network, [] { pro_stat(); }}));
}

// One cell committed with the grid's refresh, its undo and redo, and the undo and redo of
// a change of a whole column, in one profile.
TEST_F(Growth, EditingOneProfile)
{
    const auto shown = [this](int n) { shown_profile(n); };
    bool flip = false;
    EXPECT_TRUE(grows_linearly(4000, {shown,
                            [&flip] {
                                zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], middle(), flip ? "101.5" : "102.25");
                                flip = !flip;
                            }}));
    const auto committed = [this](int n) {
        shown_profile(n);
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], middle(), "101.5");
    };
    const auto undo_and_redo = [] {
        ASSERT_GE(cofnij(), 0);
        ASSERT_GE(ponow(), 0);
    };
    EXPECT_TRUE(grows_linearly(4000, {committed, undo_and_redo}));
    const auto changed = [this](int n) {
        shown_profile(n);
        change_whole_column("0.25");
    };
    EXPECT_TRUE(grows_linearly(4000, {changed, undo_and_redo}));
}

// One cell of a small network committed, undone and redone while the project around it
// grows: twenty more profiles of its network type, which join nothing of it, from 20,000
// nodes to 80,000. The cell is a node a branch joins, where the commit hands the terrain
// to the namesakes and places the outlets of the branches. What the edit costs follows the
// profiles it reaches, not the project: a cost that reads every node of the project grows
// about four times here; the time may not double.
TEST_F(Growth, EditingASmallNetworkOfAGrowingProject)
{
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
    bool flip = false;
    const auto commit = [&] {
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], joint(), flip ? "101.5" : "102.25");
        flip = !flip;
    };
    EXPECT_TRUE(grows_linearly(20000, {shown, commit}, 2.0, 2.5));
    const auto undo_and_redo = [] {
        ASSERT_GE(cofnij(), 0);
        ASSERT_GE(ponow(), 0);
    };
    EXPECT_TRUE(grows_linearly(20000, {[&](int more_nodes) {
                                           shown(more_nodes);
                                           commit();
                                       },
                                       undo_and_redo},
                               2.0, 2.5));
}

// Every profile placed on the network scheme, over a growing number of profiles.
TEST_F(Growth, SchemeWalkByProfiles)
{
    const auto profiles = [](int count) {
        ProjectShape shape;
        shape.profiles_per_type = count / 3;
        shape.nodes = count * 60;
        shape.beyond_profile_limit = true;
        generate_project(shape);
        recompute_profiles(false);
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    };
    EXPECT_TRUE(grows_linearly(30, {profiles, [] { oblicz_pozycje_schematu(); }}));
}

// A surveyed plan's network imported from its DXF file.
TEST_F(Growth, DxfPlanImport)
{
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
    EXPECT_TRUE(grows_linearly(16, {write_plan, import, [] { reset_program_state(); }}));
}

} // namespace
