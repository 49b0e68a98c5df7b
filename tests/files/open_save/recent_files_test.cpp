/*
 * Runs recent2 on a fresh four-entry menu for each row of a table and compares the whole resulting
 * order.
 */
#include "files/open_save/recent_files.h"
#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

namespace {

using Hints = std::array<QString, 4>;

TEST(RecentFiles, PutsAFileFirstKeepingTheOthersInPlace)
{
    // A listed file swaps with the first entry, so C in A B C D gives C B A D, not C A B D; an
    // unlisted one shifts the others down and the fourth falls out. Paths differing only in letter
    // case count as two files.
    const struct {
        const char *name;
        Hints before;
        QString file;
        Hints after;
    } cases[] = {
        {"listed third changes places with the first", {"A", "B", "C", "D"}, "C", {"C", "B", "A", "D"}},
        {"already first", {"A", "B", "C", "D"}, "A", {"A", "B", "C", "D"}},
        {"a fifth file drops the last", {"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}},
        {"into an empty menu", {"", "", "", ""}, "A", {"A", "", "", ""}},
        {"no file changes nothing", {"A", "B", "", ""}, "", {"A", "B", "", ""}},
        {"names compare exactly", {"/p/a.trs", "", "", ""}, "/p/A.trs", {"/p/A.trs", "/p/a.trs", "", ""}},
    };
    for (const auto &c : cases) {
        // A failed EXPECT_EQ does not end the loop, so the trace tells which row failed.
        SCOPED_TRACE(c.name);
        Form1State::RecentMenu menu;
        menu.Hints = c.before;
        recent2(c.file, menu);
        EXPECT_EQ(menu.Hints, c.after);
    }
}

} // namespace
