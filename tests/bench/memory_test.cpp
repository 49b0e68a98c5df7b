// What an opened project holds: the heap in use after opening a generated project of
// 100,000 nodes and bringing it to one state as the program does, from a program emptied
// of it, per node.
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "global_state_support.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <malloc.h>

namespace {

double heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

TEST(OpenedProjectMemory, HoldsAtMostAKilobyteANode)
{
    constexpr int nodes = 100000;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.trs"));
    ProjectShape shape;
    shape.nodes = nodes;
    generate_project(shape);
    ASSERT_TRUE(write_project_file(path).ok);
    platform::ScopedScriptedUi ui;
    reset_program_state();
    katalog_konfiguracji = dir.path() + u'/';
    topcje.cb_AutoBackup = false;
    malloc_trim(0);
    const double before = heap_in_use();
    ASSERT_TRUE(otworz(path));
    po_otwarciu_projektu();
    const double per_node = (heap_in_use() - before) / nodes;
    std::cout << "  held: " << per_node << " B a node\n";
    EXPECT_LE(per_node, 1024.0);
    reset_global_state();
}

} // namespace
