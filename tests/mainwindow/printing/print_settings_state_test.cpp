// The pages of the print settings' page grid by number, as print dialogs take them: a range
// typed like "1-3, 7" marks exactly its pages, numbered in the order they print (column by
// column from the left, within a column from the top); the marks read back as such a range;
// every page or none at once. Keeping three pages of 462 took 460 presses of Space.
#include "global_state_support.h"

#include "mainwindow/printing/print_settings_state.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A grid of 3 columns of 2 pages: page 1 is (0, 0), page 2 (0, 1), page 3 (1, 0) ...
TustawieniaWydrukuState grid_of_six()
{
    TustawieniaWydrukuState t;
    t.sg_kartki.set_col_count(3);
    t.sg_kartki.set_row_count(2);
    t.mark_all_pages(true);
    return t;
}

std::set<int> marked_numbers(const TustawieniaWydrukuState &t)
{
    std::set<int> out;
    for (const TustawieniaWydrukuState::Page &p : t.marked_pages())
        out.insert(p.column * t.sg_kartki.row_count() + p.row + 1);
    return out;
}

TEST(PageRange, ARangeMarksExactlyItsPagesAndTheMarksReadBackAsARange)
{
    struct Case {
        const char *typed;
        std::set<int> pages;
        const char *read_back;
    };
    const Case cases[] = {
        {"1-3, 6", {1, 2, 3, 6}, "1-3, 6"},
        {" 2 - 4 ;6", {2, 3, 4, 6}, "2-4, 6"},
        {"5,3", {3, 5}, "3, 5"},
        {"1 2 3", {1, 2, 3}, "1-3"},
        {"1-3,,2-5", {1, 2, 3, 4, 5}, "1-5"},
        {"4", {4}, "4"},
        {"1-6", {1, 2, 3, 4, 5, 6}, "1-6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TustawieniaWydrukuState t = grid_of_six();
        QString message;
        ASSERT_TRUE(t.mark_page_range(QString::fromUtf8(c.typed), &message));
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(marked_numbers(t), c.pages);
        EXPECT_EQ(t.page_range(), QString::fromUtf8(c.read_back));
        // Page 4 is the second of the second column.
        EXPECT_EQ(t.sg_kartki.cell(1, 1) == QLatin1String("+"), c.pages.count(4) == 1);
    }
}

// A text that is no range of the grid's pages changes nothing, and the message says what a
// range holds and how many pages there are.
TEST(PageRange, WhatIsNoRangeOfTheGridChangesNothing)
{
    reset_global_state();
    for (const char *typed : {"", "  ", "0", "7", "1-7", "4-2", "abc", "1-2-3", "-3", "3-", "1.5", "99999999999", "٣"}) {
        SCOPED_TRACE(typed);
        TustawieniaWydrukuState t = grid_of_six();
        t.toggle_page(1, 1);
        const std::set<int> before = marked_numbers(t);
        QString message;
        EXPECT_FALSE(t.mark_page_range(QString::fromUtf8(typed), &message));
        EXPECT_EQ(marked_numbers(t), before);
        EXPECT_TRUE(message.contains(QStringLiteral("od 1 do 6"))) << message.toStdString();
    }
}

TEST(PageRange, EveryPageOrNone)
{
    TustawieniaWydrukuState t = grid_of_six();
    t.mark_all_pages(false);
    EXPECT_TRUE(t.marked_pages().empty());
    EXPECT_EQ(t.page_range(), QString());
    t.mark_all_pages(true);
    EXPECT_EQ(t.marked_pages().size(), 6u);
    EXPECT_EQ(t.page_range(), QStringLiteral("1-6"));
}

} // namespace
