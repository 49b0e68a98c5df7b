/*
 * Checks how texts from a language file replace the texts a window already has, first through the
 * plain rule functions and then through CaptionTable, which finds an entry by window and component
 * name. A backslash with n parts items or rows; a backslash with r parts columns, or a radio
 * group's caption from its items. Texts without a counterpart in the file stay as passed in, and
 * the size of a list or grid does not change.
 */
#include "files/language/caption_table.h"
#include "files/language/language_rules.h"
#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

namespace {

// The separators as they stand in a language file: a backslash and a letter.
QString file_text(const char *text) { return QString::fromUtf8(text); }

TEST(LanguageItemListRule, PiecesReplaceItemsWithoutAddingOrRemoving)
{
    struct Case {
        QStringList items;
        const char *value;
        QStringList expected;
    } cases[] = {
        {{"1", "2", "3"}, R"(a\nb\nc\nd)", {"a", "b", "c"}},   // the fourth piece is dropped
        {{"1", "2", "3"}, R"(a\n\nc)", {"a", "", "c"}},         // an inner empty piece empties its item
        {{"1", "2", "3"}, R"(a\nb\n)", {"a", "b", "3"}},        // an empty last piece keeps its item
        {{"1", "2", "3"}, R"(a)", {"a", "2", "3"}},
        {{"1", "2", "3"}, "", {"1", "2", "3"}},
        {{}, R"(a\nb)", {}},
        {{"1", "2"}, "a\nb", {"a\nb", "2"}},                    // control characters are no separators
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(apply_item_list(c.items, file_text(c.value)), c.expected);
    }
}

TEST(LanguageItemListRule, CheckListChangesOnlyWhenThePieceCountMatches)
{
    const QStringList four{"1", "2", "3", "4"};
    EXPECT_EQ(apply_check_list(four, file_text(R"(a\nb\nc)")), four);
    // The piece behind the last separator counts although it is empty: three separators give four
    // pieces, the count matches and the fourth item becomes empty. apply_item_list would keep that
    // item.
    EXPECT_EQ(apply_check_list(four, file_text(R"(a\nb\nc\n)")), (QStringList{"a", "b", "c", ""}));
    EXPECT_EQ(apply_check_list(four, file_text(R"(a\nb\nc\nd\ne)")), four);
}

TEST(LanguageItemListRule, RadioGroupCaptionBeforeTheFirstColumnSeparator)
{
    const RadioGroupTexts current{"Tryb", {"dna", "osi", "góry"}};
    struct Case {
        const char *value;
        const char *caption;
        QStringList items;
    } cases[] = {
        {R"(Mode\rbottom\naxis\ntop)", "Mode", {"bottom", "axis", "top"}},
        {R"(bottom\naxis)", "Tryb", {"bottom", "axis", "góry"}}, // no "\r": caption stays
        {R"(\rbottom)", "", {"bottom", "osi", "góry"}},
        {R"(Mode\rA\rB)", "Mode", {R"(A\rB)", "osi", "góry"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The result is returned and current is const, so the cases do not build on one another.
        const RadioGroupTexts result = apply_radio_group(current, file_text(c.value));
        EXPECT_EQ(result.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(result.items, c.items);
    }
}

TEST(LanguageTableRule, ColumnsAtReturnRowsAtNewline)
{
    StringGridState grid(3, 3);
    grid.set_row(0, {"x0", "x1", "x2"});
    grid.set_row(1, {"y0", "y1", "y2"});
    apply_table(grid, file_text(R"(A\nB\rC)"));
    // A and B fill rows 0 and 1 of column 0. The \r then moves to column 1 and back to row 0,
    // where C lands.
    EXPECT_EQ(grid.row(0), (QStringList{"A", "C", "x2"}));
    EXPECT_EQ(grid.row(1), (QStringList{"B", "y1", "y2"}));

    // Empty pieces keep their cells; pieces outside the grid are dropped.
    apply_table(grid, file_text(R"(\nQ\r\r\nZ\n\nW\rOUT)"));
    // Column 0 receives an empty piece and Q, column 1 one empty piece, column 2 an empty piece,
    // Z, another empty piece and W. W would be row 3 and OUT column 3, both outside the 3 by 3
    // grid.
    EXPECT_EQ(grid.row(0), (QStringList{"A", "C", "x2"}));
    EXPECT_EQ(grid.row(1), (QStringList{"Q", "y1", "Z"}));
    EXPECT_EQ(grid.row(2), (QStringList{"", "", ""}));
}

TEST(CaptionTable, EntriesOverrideTheTextInEffectOnlyWhenPresent)
{
    CaptionTable table;
    EXPECT_EQ(table.caption("topcje", "b_OK", "OK"), "OK");
    table.load(platform::IniDocument::parse(file_text("[TOPCJE]\n"
                                                      "B_ok=Apply\n"
                                                      "b_Empty=\n"
                                                      "cb_Unit=mm\\ncm\n"
                                                      "sag_Grid=T0\\rT1\n"
                                                      "[h]\n"
                                                      "b_ok=Applies the options\n")));
    EXPECT_FALSE(table.empty());
    // Names match regardless of letter case; an empty entry is a text of its own.
    EXPECT_EQ(table.caption("topcje", "b_OK", "OK"), "Apply");
    EXPECT_EQ(table.caption("topcje", "b_Empty", "Pusty"), "");
    EXPECT_EQ(table.caption("topcje", "b_Missing", "Brak"), "Brak");
    // Captions belong to a window: [TOPCJE] has this button, but no [tdane] section is loaded, so
    // the passed text comes back.
    EXPECT_EQ(table.caption("tdane", "b_OK", "OK"), "OK");
    // hint() takes no window name; hints are found in [h] by the component's name.
    EXPECT_EQ(table.hint("b_OK", ""), "Applies the options");
    EXPECT_EQ(table.hint("b_Other", "kept"), "kept");
    // Two pieces for three items: "mm" and "cm" replace the first two, and the third keeps its
    // "mm".
    EXPECT_EQ(table.items("topcje", "cb_Unit", {"m", "cm", "mm"}), (QStringList{"mm", "cm", "mm"}));
    EXPECT_EQ(table.items("topcje", "cb_Missing", {"m"}), QStringList{"m"});

    StringGridState grid(2, 2);
    table.table("topcje", "sag_Grid", grid);
    EXPECT_EQ(grid.row(0), (QStringList{"T0", "T1"}));

    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.caption("topcje", "b_OK", "OK"), "OK");
}

} // namespace
