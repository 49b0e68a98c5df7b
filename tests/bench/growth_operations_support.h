#pragma once
// The operations a user repeats on a growing project, in one table, each counted in two
// shapes of the project (growth_count_support.h tells how): one profile that grows, where
// a cost quadratic in one profile's length shows, and short profiles that multiply, where
// a cost of each profile that reads the whole project shows (a scan of a few instructions
// a node for each profile of five nodes takes the count at 4n above five times). Each
// family has a test file of its own that runs its rows (growth_<family>_test.cpp), split
// into parts that ctest runs side by side (tests/CMakeLists.txt, long_logic_tests).
#include "bench/growth_count_support.h"
#include "platform/file_write_layer.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace growth {

enum class Family { editing, drawing, exports, costs, imports };
enum class Layout { one_profile, many_profiles };

// One row of the table: what the operation is called (a test name part), how a project of
// size n is made for it and readied (neither counted), and what is counted.
struct OperationRow {
    Family family;
    const char *name;
    std::function<void(Layout, int)> set_up;
    std::function<void()> run;
    std::function<void()> prepare; // none when empty
    // The size n of each layout (counted at n and 4n): as large as a count needs to rise
    // above what the operation does once, and small enough for callgrind.
    int one_profile_size = 1000;
    int many_profiles_size = 2000;
    // The nodes of each profile of the many_profiles layout, about: few, so that what is
    // done for each profile shows beside what is done for each node; more where the
    // project must stay within what a project file holds.
    int profile_nodes = 5;
    // The most the count at 4n may be of the count at n.
    double most = most_growth;
    // Counted after `run`, each apart, on the project it left (its undo and redo, say).
    std::vector<Step> then = {};
    // Slow parts known and not yet mended, each held at its own instructions where it
    // landed, in the count it names (the row's name, its layout and a step's name).
    std::vector<Held> held = {};
    // Counted in the one_profile layout only.
    bool one_profile_only = false;
};

// Every operation of the table.
const std::vector<OperationRow> &operations();

// A case of the net: a row of the table in one layout.
struct GrowthCase {
    const OperationRow *row;
    Layout layout;
};

// The cases of one family, every row in both layouts.
std::vector<GrowthCase> growth_cases(Family family);
// "WholeColumnChange_OneProfile", also as GoogleTest prints the case.
void PrintTo(const GrowthCase &c, std::ostream *out);
std::string growth_case_name(const ::testing::TestParamInfo<GrowthCase> &info);

// What the operations of a case share: a folder for their files, the scripted answers to
// questions and the grid's link to the project, as the program has it. Files are written
// straight to the disk: the drawings of the net change with its sizes, are no golden
// drawings (golden_drawings_support.h), and their hashing would be counted with them.
struct Scratch {
    platform::SystemFileWriteLayer files;
    platform::ScopedScriptedUi ui;
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<QObject> mirrors;
    int profile_nodes = 5; // of the row counted
};
Scratch &scratch();

// A test of the net: its scratch made, and the program's state reset at its end.
class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The test of a family's cases: the row counted at n and 4n in its own process.
class GrowthOfOperations : public GrowthTest, public ::testing::WithParamInterface<GrowthCase> {
protected:
    void expect_linear_growth();
};

// The generated project of a layout, its flows summed, every profile recomputed, the
// middle one active and shown in the grid, which follows every recomputation as in the
// program; no undo steps yet. `letters`: its network types (one profile of each for
// one_profile); the row's `profile_nodes` in a profile of many_profiles.
void generated(Layout layout, int nodes, const QString &letters = QStringLiteral("k"));
// Profile `p` made active, recomputed and shown in the grid; no undo steps yet.
void show_profile(uint16_t p);

} // namespace growth
