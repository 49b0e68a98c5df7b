/*
 * Drives the annotation-list editor through TubeTable, over the protective tubes of one four-node
 * profile, and compares the grid's cells with the entries behind them. A test fills tubes(), opens
 * the table, then edits, filters, moves or deletes as a user would. After a filter is set the
 * tests call odswiez, which rebuilds the rows and also drops blank entries. Two heading rows stand
 * above the data, so without a filter entry i is in row i + 2.
 */
#include "annotation_frame_support.h"

#include <gtest/gtest.h>

namespace {

class AnnotationFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ui.emplace();
        odcinki = {annotation_test_profile(1, 4)};
        przelicz(0, false, GridSlot::all());
    }
    void TearDown() override
    {
        ui.reset();
        reset_global_state();
    }
    std::vector<oslonowa> &tubes() { return odcinki[0].oslonowe; }
    QStringList materials() const
    {
        QStringList out;
        for (const oslonowa &o : odcinki[0].oslonowe)
            out << o.material;
        return out;
    }
    // Opens the editor as the main window does.
    void open()
    {
        // ASSERT_TRUE leaves only this helper when it fails, and compiles only because the helper
        // returns void.
        ASSERT_TRUE(table.otworz());
    }

    // Optional, so that SetUp can build the scripted answers after the global reset and TearDown
    // can end them before the next one.
    std::optional<platform::ScopedScriptedUi> ui;
    // Made anew with the fixture for each test, so filters, cursor and the editing flag do not
    // carry over.
    TubeTable table;
};

TEST_F(AnnotationFrameTest, AnEmptyListShowsOneBlankRowAndTypingIntoItMakesTheFirstEntry)
{
    open();
    EXPECT_TRUE(table.pusta_tabela);
    // Two heading rows and the blank one. The blank row has no entry behind it, hence no running
    // number and nothing to delete.
    EXPECT_EQ(table.sag.row_count(), 3);
    EXPECT_EQ(table.sag.cell(0, 2), QString());
    EXPECT_FALSE(table.delete_enabled);
    EXPECT_TRUE(table.add_enabled);

    // The column comes before the row in sagAfterEdit: column 1 is the material, row 2 the first
    // data row.
    table.sagAfterEdit(1, 2, "PE");
    ASSERT_EQ(tubes().size(), 1u);
    EXPECT_EQ(tubes()[0].material, "PE");
    table.odswiez(0);
    EXPECT_EQ(table.sag.cell(0, 2), "1");
    EXPECT_TRUE(table.delete_enabled);
}

TEST_F(AnnotationFrameTest, OpeningRefusesAProfileOfFewerThanTwoNodes)
{
    odcinki[0].wezly.resize(1);
    EXPECT_FALSE(table.otworz());
    EXPECT_EQ(ui->fake.texts("notice"),
              QStringList{"Najpierw należy w tabeli Dane dodać przynajmniej dwa węzły."});
}

TEST_F(AnnotationFrameTest, RefreshPurgesBlankEntriesAndAnEntryWithOnlyANodeIsBlank)
{
    // TubeTable::pusty looks at material, diameter and distance but not at the node, so the second
    // entry counts as blank although it is on node 2.
    tubes() = {tube("PE", 1, 5), tube("", 2, 0, 0), oslonowa{}, tube("stal", 0, 3)};
    open();
    EXPECT_EQ(materials(), (QStringList{"PE", "stal"}));
    EXPECT_EQ(table.data_rows(), 2);
    EXPECT_EQ(table.sag.cell(2, 2), "N1");
    EXPECT_EQ(table.sag.cell(2, 3), QString()); // no node
}

TEST_F(AnnotationFrameTest, TheNodeFilterShowsTheSameEntriesInEitherOrderAndUnplacedEntriesAlways)
{
    // chainages 0+10, 50+0 (on node 2), 50+20, 150+0.5 and one without a node
    tubes() = {tube("a", 1, 10), tube("b", 2, 0), tube("c", 2, 20), tube("d", 4, 0.5), tube("e", 0, 7)};
    open();
    EXPECT_EQ(table.data_rows(), 5);
    // Collects the materials row by row; the one row of a blank table stands for no entry and is
    // left out.
    const auto shown = [&] {
        QStringList out;
        for (int r = 2; r <= table.last_row() && !table.pusta_tabela; ++r)
            out << table.sag.cell(1, r);
        return out;
    };
    // The two selectors count nodes from 0, so 1 and 2 span N2 to N3, chainages 50 to 100. That
    // takes in b at 50 and c at 70 and hides a at 10 and d at 150.5; e has no chainage to compare
    // and stays.
    table.cb_wez_1 = 1;
    table.cb_wez_2 = 2;
    table.odswiez(0);
    EXPECT_EQ(shown(), (QStringList{"b", "c", "e"}));
    EXPECT_FALSE(table.add_enabled);
    table.cb_wez_1 = 2;
    table.cb_wez_2 = 1;
    table.odswiez(0);
    EXPECT_EQ(shown(), (QStringList{"b", "c", "e"}));
    // the row map leads each row to its entry, not to the entry at the row's position
    EXPECT_EQ(table.entry_of_row(3), 2u);
    EXPECT_EQ(table.entry_of_row(4), 4u);
}

TEST_F(AnnotationFrameTest, TypingUnderAFilterThatHidesEverythingAppendsAndLeavesHiddenEntriesAlone)
{
    tubes() = {tube("a", 1, 10), tube("b", 1, 20)};
    open();
    // Both ends on N4, chainage 150, hide the entries at 10 and 20. The blank row then shown must
    // not be taken for entry 0, or the typed text would overwrite "a".
    table.cb_wez_1 = 3;
    table.cb_wez_2 = 3;
    table.odswiez(0);
    ASSERT_TRUE(table.pusta_tabela);
    table.sagAfterEdit(1, 2, "nowa");
    EXPECT_EQ(materials(), (QStringList{"a", "b", "nowa"}));
}

TEST_F(AnnotationFrameTest, AppendingOnAnEmptyTableMakesTwoBlankEntriesThatTheNextRefreshDrops)
{
    open();
    // The blank row on show becomes a real entry first and the appended one follows it, so the
    // list goes from none to two and the cursor lands on the second, row 3.
    table.wstaw(true);
    EXPECT_EQ(tubes().size(), 2u);
    EXPECT_EQ(table.sag.row_count(), 4);
    EXPECT_EQ(table.sag.Row, 3);
    table.odswiez(0);
    EXPECT_TRUE(tubes().empty());
}

TEST_F(AnnotationFrameTest, InsertPutsABlankEntryBeforeTheCursorRowAndOldRowsKeepTheirEntries)
{
    tubes() = {tube("a", 1, 1), tube("b", 1, 2), tube("c", 1, 3)};
    open();
    // Row 3 is entry 1, "b". The insertion must not purge blanks, or the new entry would vanish
    // before anything could be typed into it.
    table.sag.Row = 3;
    table.wstaw(false);
    EXPECT_EQ(materials(), (QStringList{"a", "", "b", "c"}));
    EXPECT_EQ(table.sag.cell(1, 4), "b");
    table.sagAfterEdit(1, 3, "x");
    EXPECT_EQ(materials(), (QStringList{"a", "x", "b", "c"}));
}

TEST_F(AnnotationFrameTest, DeletingAsksAndTheCursorGoesToTheNewLastRow)
{
    tubes() = {tube("a", 1, 1), tube("b", 1, 2)};
    open();
    table.sag.Row = 3;
    // The answers are used up in order: No leaves the list alone, Yes on the second click deletes
    // "b".
    ui->fake.answers = {platform::Answer::No, platform::Answer::Yes};
    table.delete_clicked();
    EXPECT_EQ(tubes().size(), 2u);
    // The first %s of the configured question became a carriage return, the second the entry's
    // description().
    EXPECT_EQ(ui->fake.texts("ask"), QStringList{"Usunąć:\r\"b\"?"});
    table.delete_clicked();
    EXPECT_EQ(materials(), QStringList{"a"});
    EXPECT_EQ(table.sag.Row, 2);
    ui->fake.answers = {platform::Answer::Yes};
    table.delete_clicked();
    EXPECT_TRUE(table.pusta_tabela);
    EXPECT_FALSE(table.delete_enabled);
}

TEST_F(AnnotationFrameTest, TheProgramsOwnDeletionsDoNotDependOnAnOpenCellEditor)
{
    tubes() = {tube("a", 1, 1), tube("b", 1, 2)};
    open();
    // Stands for an open cell editor. With the third argument false usun gives up before it even
    // asks; with true it deletes at once, without a question.
    table.editing = true;
    EXPECT_FALSE(table.usun(0, 0, false)); // the user's delete waits for the editor
    EXPECT_TRUE(ui->fake.texts("ask").isEmpty());
    EXPECT_TRUE(table.usun(0, 0, true)); // a profile split or a purge does not
    EXPECT_EQ(materials(), QStringList{"b"});
}

TEST_F(AnnotationFrameTest, MoveSwapsWithTheNeighbourOnlyWithoutFilterAndNeverWhileEditing)
{
    tubes() = {tube("a", 1, 1), tube("b", 1, 2), tube("c", 1, 3)};
    open();
    table.sag.Row = 2;
    // Move takes the target row: entries 0 and 1 change places and the cursor follows the moved
    // entry.
    EXPECT_TRUE(table.Move(3));
    EXPECT_EQ(materials(), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(table.sag.Row, 3);
    table.editing = true;
    EXPECT_FALSE(table.Move(4));
    EXPECT_EQ(materials(), (QStringList{"b", "a", "c"})); // nothing duplicated
    table.editing = false;
    table.sag.Row = 4;
    EXPECT_FALSE(table.Move(5)); // the last row goes no further down
    // One narrowed selector is enough to block moving, since neighbouring rows of a filtered table
    // need not be neighbouring entries.
    table.cb_wez_2 = 2;
    table.odswiez(0);
    table.sag.Row = 2;
    EXPECT_FALSE(table.Move(3));
}

TEST_F(AnnotationFrameTest, AltDownCopiesTheFieldIntoTheNextRowsEntry)
{
    tubes() = {tube("a", 1, 1, 150), tube("b", 1, 2, 100)};
    open();
    table.sag.Row = 2;
    table.sag.Col = 4;
    EXPECT_TRUE(table.copy_to_neighbour(true));
    EXPECT_EQ(tubes()[1].srednica, 150);
    EXPECT_EQ(table.sag.Row, 2);
    // Row 3 is the last, so there is nothing below to copy into; copying upwards overwrites "a"
    // with "b".
    table.sag.Row = 3;
    table.sag.Col = 1;
    EXPECT_FALSE(table.copy_to_neighbour(true));
    EXPECT_TRUE(table.copy_to_neighbour(false));
    EXPECT_EQ(tubes()[0].material, "b");
}

TEST_F(AnnotationFrameTest, NumbersAreRoundedToTheDisplayPrecisionAndNonNumbersChangeNothing)
{
    tubes() = {tube("a", 1, 1, 150)};
    open();
    // The comma is read as a decimal sign and 1.2345 is stored as 1.23, so the entry holds just
    // what the cell shows.
    table.sagAfterEdit(3, 2, "1,2345");
    EXPECT_EQ(tubes()[0].odleglosc, 1.23);
    EXPECT_EQ(table.sag.cell(3, 2), "1.23");
    // TubeTable::commit_cell starts from 0 and does not look at whether the text parsed, so the
    // frame has to hold a non-number back before that call for 150 to survive.
    table.sagAfterEdit(4, 2, "abc");
    EXPECT_EQ(tubes()[0].srednica, 150);
    EXPECT_EQ(table.sag.cell(4, 2), QString());
}

TEST_F(AnnotationFrameTest, TheDropListMatchesByPrefixAndAttachesNodesByTheirIndex)
{
    tubes() = {tube("a", 0, 1)};
    open();
    // Letter case is ignored, empty text is a prefix of the first item, and -1 means no match.
    EXPECT_EQ(AnnotationFrame::drop_list_match({"PE", "PVC", "stal"}, "pv"), 1);
    EXPECT_EQ(AnnotationFrame::drop_list_match({"PE", "PVC", "stal"}, ""), 0);
    EXPECT_EQ(AnnotationFrame::drop_list_match({"PE", "PVC", "stal"}, "x"), -1);
    table.sag.Row = 2;
    table.sag.Col = 2;
    // Item 2, counted from 0, is the third node: id 3, at chainage 2 * 50 = 100. In the material
    // column the same index picks "stal".
    table.apply_drop_list(2);
    EXPECT_EQ(tubes()[0].wezel_id, 3);
    EXPECT_EQ(tubes()[0].pikieta_wezla, 100.0);
    EXPECT_EQ(table.sag.cell(2, 2), "N3");
    table.sag.Col = 1;
    table.apply_drop_list(2);
    EXPECT_EQ(tubes()[0].material, "stal");
}

TEST_F(AnnotationFrameTest, TheKeyFilterOfNumberAndNodeColumns)
{
    open();
    EXPECT_EQ(table.filtr_klawisza(3, ',', "1"), QChar('.'));
    EXPECT_EQ(table.filtr_klawisza(3, '.', "1.2"), QChar());
    EXPECT_EQ(table.filtr_klawisza(3, 'a', "1"), QChar());
    EXPECT_EQ(table.filtr_klawisza(3, '-', ""), QChar('-'));
    // The node column holds five characters: a sixth is refused, a fifth still accepted. A null
    // QChar means the key is swallowed.
    EXPECT_EQ(table.filtr_klawisza(2, 'a', "abcde"), QChar());
    EXPECT_EQ(table.filtr_klawisza(2, 'a', "abcd"), QChar('a'));
    EXPECT_EQ(table.filtr_klawisza(1, 'a', "abcdefgh"), QChar('a'));
}

TEST_F(AnnotationFrameTest, TheTableTextHoldsTitlesAndNumbersSeparatedByTabs)
{
    tubes() = {tube("a", 1, 1, 150)};
    open();
    EXPECT_EQ(table.table_text(),
              "Lp.\tMateriał\tWęzeł\tOdległość\tŚrednica\r\n\t\t\t[m]\t[mm]\r\n1\ta\tN1\t1.00\t150.00");
    platform::ScopedFakeClipboard clip;
    table.sag.Row = 2;
    // Tabs step through the columns from the starting cell, so "x" falls on the node column and
    // the distance after it must still arrive.
    table.paste_text(1, 2, "PE\tx\t2,5");
    EXPECT_EQ(tubes()[0].material, "PE");
    EXPECT_EQ(tubes()[0].odleglosc, 2.5);
}

} // namespace

// A node typed by name into the node column was ignored; now the name (its letter case
// aside, or "nr" and the number of a node without one) attaches the entry, and a name the
// profile has no node of is refused with a message while the entry keeps its node.
TEST_F(AnnotationFrameTest, ANodeTypedByNameIsTakenAndANameOfNoNodeIsRefused)
{
    // Without a name the third node is typed and shown as "nr 3".
    odcinki[0].wezly[2].wez.clear();
    tubes() = {tube("PE", 1, 2.0)};
    const struct {
        const char *typed;
        uint16_t node_id; // 0: refused, the entry keeps node 1
        const char *shown;
    } cases[] = {{"N2", 2, "N2"}, {"n4", 4, "N4"}, {"nr 3", 3, "nr 3"}, {"X9", 0, "N1"}, {"", 0, "N1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from node 1 again, and the messages are cleared after opening so that
        // only the edit's own are counted.
        tubes()[0].wezel_id = 1;
        open();
        ui->fake.messages.clear();
        table.sagAfterEdit(2, 2, c.typed);
        EXPECT_EQ(tubes()[0].wezel_id, c.node_id ? c.node_id : 1);
        EXPECT_EQ(table.sag.cell(2, 2), c.shown);
        // Empty text is no wrong name: it brings no message, yet the entry keeps its node and the
        // cell shows N1 again.
        const bool refused = c.node_id == 0 && *c.typed;
        EXPECT_EQ(ui->fake.texts("error").size(), refused ? 1 : 0);
        if (refused)
            EXPECT_TRUE(ui->fake.texts("error")[0].contains(c.typed));
    }
}
