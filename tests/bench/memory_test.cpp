// What an opened project costs in memory, per node: the heap the program holds after
// opening a generated project and bringing it to one state as the program does, from a
// program emptied of it, and the most it held on the way. The bytes are counted at each
// allocation and release (heap_count_support.h), so that the figures follow the program
// alone; each is held within a tenth of the figure recorded here. A figure that moves
// beyond that either way is a change to look at: one that grew is a regression to mend;
// one that shrank, or grew for a reason worth its bytes, is recorded anew on purpose, with
// the reason in the commit.
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "global_state_support.h"
#include "heap_count_support.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>

#include <cmath>
#include <iostream>

namespace {

// How far a figure may stray from its record, as a share of it.
constexpr double memory_tolerance = 0.10;

// The bytes per node of an opened project: held once opened, and the most held while it
// opened.
struct BytesPerNode {
    double held = 0.0;
    double peak = 0.0;
};

struct MemoryCase {
    int nodes;
    // The opening of a project named on the command line: its active profile first, the
    // others brought in after the window's first paint; otherwise the whole project at once.
    bool active_first;
    BytesPerNode recorded;
};

// The figures recorded for each size and opening. The file's bytes, read whole, make most
// of the peak: the whole opening's is the reading's, the bytes beside the profiles read;
// the command line's opening holds them while it reads the profiles after the first, and
// lets them go once they are in.
constexpr MemoryCase memory_cases[] = {
    {10000, false, {744.0, 971.0}},
    {10000, true, {743.0, 958.0}},
    {100000, false, {737.0, 946.0}},
    {100000, true, {736.0, 948.0}},
};

class OpenedProjectMemory : public ::testing::TestWithParam<MemoryCase> {
protected:
    void TearDown() override { reset_global_state(); }
};

// `figure` within the tolerance of `recorded`, or a failure naming it and saying what to do.
void expect_near_record(const char *what, int nodes, double figure, double recorded)
{
    std::cout << "  " << nodes << " nodes, " << what << ": " << figure << " B a node (recorded " << recorded
              << ")\n";
    EXPECT_LE(std::abs(figure - recorded), memory_tolerance * recorded)
        << what << " at " << nodes << " nodes: " << figure << " B a node, recorded " << recorded
        << " B; a growth is a regression to mend, a change on purpose is recorded anew in this test";
}

TEST_P(OpenedProjectMemory, StaysWithinATenthOfTheRecord)
{
    if (!heap_count::available())
        GTEST_SKIP() << "the heap is not counted in this build (AddressSanitizer keeps it)";
    const MemoryCase c = GetParam();
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.trs"));
    platform::ScopedScriptedUi ui;
    // What the program holds before it opens a project is not the project's: a small one is
    // opened first, uncounted, so that the tables an opening reads once (texts, object
    // kinds) are read, as in a program that has started, whichever case runs first.
    ProjectShape small;
    small.nodes = 1000;
    generate_project(small);
    ASSERT_TRUE(write_project_file(path).ok);
    reset_program_state();
    katalog_konfiguracji = dir.path() + u'/';
    topcje.cb_AutoBackup = false;
    ASSERT_TRUE(otworz(path, false, c.active_first));
    po_otwarciu_projektu();
    ProjectShape shape;
    shape.nodes = c.nodes;
    generate_project(shape);
    ASSERT_TRUE(write_project_file(path).ok);
    reset_program_state();
    katalog_konfiguracji = dir.path() + u'/';
    topcje.cb_AutoBackup = false;
    const std::int64_t before = heap_count::held();
    heap_count::restart_peak();
    ASSERT_TRUE(otworz(path, false, c.active_first));
    bring_in_opened_profiles();
    const std::int64_t read = heap_count::held();
    po_otwarciu_projektu();
    BytesPerNode figures;
    figures.held = double(heap_count::held() - before) / c.nodes;
    figures.peak = double(heap_count::peak() - before) / c.nodes;
    expect_near_record("held", c.nodes, figures.held, c.recorded.held);
    expect_near_record("peak", c.nodes, figures.peak, c.recorded.peak);
    // Once every profile is in, nothing of the file's bytes is held beside the project
    // while it is brought to one state: what the check against the file needs of them is
    // taken by then.
    EXPECT_LE(double(read - before) / c.nodes, figures.held)
        << "held once every profile is read, before the project is brought to one state";
}

INSTANTIATE_TEST_SUITE_P(Sizes, OpenedProjectMemory, ::testing::ValuesIn(memory_cases),
                         [](const ::testing::TestParamInfo<MemoryCase> &info) {
                             return std::to_string(info.param.nodes) + "Nodes" +
                                    (info.param.active_first ? "ActiveFirst" : "");
                         });

// A change of a whole column of a long profile holds, in its undo step, each changed
// node's fields at their count: a list grown field by field holds room for up to twice as
// many, and asked the heap again at each doubling.
TEST(WholeColumnChangeMemory, HoldsEachNodesChangedFieldsAtTheirCount)
{
    if (!heap_count::available())
        GTEST_SKIP() << "the heap is not counted in this build (AddressSanitizer keeps it)";
    platform::ScopedScriptedUi ui;
    ProjectShape shape;
    shape.nodes = 20000;
    shape.profiles_per_type = 1;
    shape.network_types = "k";
    generate_project(shape);
    aktywny_profil = 0;
    recompute_profiles(false);
    reset_column_layout();
    przypisz_kolumny(false, false);
    QObject mirrors;
    connect_state_mirrors(mirrors);
    odswiez_dane_aktywnego();
    clear_undo_lists();
    reset_tnewvalue_state();
    mi_ChangeValueClick(pozycje_kolumn[LogicalColumn::ter], QString());
    tNewValue.rg_ChangeInSelection_Column = 1;
    tNewValue.rg_NewValue = 2;
    tNewValue.e_NewValue = QStringLiteral("0.25");
    // A first change and its undo and redo settle what the step leaves held besides its
    // own lists (the grid's texts, the recomputation's records); the lists themselves are
    // then made by the second change.
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    const std::int64_t before = heap_count::held();
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    const std::int64_t held = heap_count::held() - before;
    ASSERT_FALSE(lista_cofnij.empty());
    const std::vector<tundo::NodeChange> &changes = lista_cofnij.front().entry.zmiany;
    ASSERT_GT(changes.size(), 1000u);
    std::int64_t fields = 0;
    for (const tundo::NodeChange &c : changes)
        fields += std::int64_t(c.pola.size());
    // Each node's list at its count, with the heap's own word before each block, and the
    // list of the nodes at up to twice its count.
    const std::int64_t at_count = fields * std::int64_t(sizeof(tundo::FieldChange)) +
                                  std::int64_t(changes.size()) * std::int64_t(2 * sizeof(tundo::NodeChange) + 16);
    std::cout << "  " << changes.size() << " nodes, " << fields << " fields changed: " << held << " B held, "
              << at_count << " B at their count\n";
    EXPECT_LE(held, at_count);
    clear_undo_lists();
    reset_global_state();
}

} // namespace
