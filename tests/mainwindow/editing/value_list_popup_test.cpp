/*
 * Exercises the value list of the node grid, from opening it to the stored choice. lb_listy_show
 * fills the global lb_listy for a column and preselects by the typed text, lb_listy_step moves the
 * selection, and lb_listyDblClick takes the selected item and either stores it itself or returns a
 * ListApply telling the window what is left to do. Tests pick an item by setting
 * lb_listy.ItemIndex between showing and choosing, so the list is shown anew before each choice.
 */
#include "mainwindow/grid/node_grid_test_support.h"

#include "core/model/undo_lists.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "mainwindow/grid/value_list_popup.h"
#include "objects/node_objects.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;

class ValueListPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        reset_lb_listy_state();
        // Each string holds one column's list, its items parted by ¤: entry 0 serves L::mat, entry
        // 1 serves L::kom.
        najczestsze_wartosci[0] = QString::fromUtf8("PVC¤Stal¤stal nierdzewna");
        najczestsze_wartosci[1] = QString::fromUtf8("pod jezdnią¤w chodniku");
        biezacy_projekt.typoszeregi[0].srednice = {"160", "200", "250"};
        mat_rura_typosz second;
        second.dane_glowne.nazwa = "PE100";
        // An index unlike the system's position in the vector (9 against 1), so that a test can
        // tell tidx from typosz_idx.
        second.dane_glowne.indeks = 9;
        biezacy_projekt.typoszeregi.push_back(second);
        connect_state_mirrors(mirrors);
        // The undo counts checked later start from zero.
        clear_undo_lists();
    }
    void TearDown() override
    {
        grid_test::reset_node_table_world();
        reset_lb_listy_state();
        clear_undo_lists();
    }
    static GridSlot slot(L l) { return pozycje_kolumn[l]; }
    // value() gives an empty string for an index out of range, so "" means either the blank item
    // or nothing selected.
    static QString selected() { return lb_listy.Items.value(lb_listy.ItemIndex); }

    QObject mirrors;
    platform::ScopedScriptedUi ui;
    // The browser closes with OK at once.
    ObjectRoutineWindows windows{[](const QString &) { return true; }, {}};
};

TEST_F(ValueListPopupTest, TheListNarrowsToTheFirstItemBeginningWithTheTypedText)
{
    struct Case {
        L column;
        QString typed;
        bool shown;
        QString selected;
    };
    // Matching ignores case and takes the first hit in list order: "St" stops at "Stal" though
    // "stal nierdzewna" fits too, while "stal n" fits only the latter. Text that begins no item,
    // like "X", leaves the mat list hidden.
    const std::vector<Case> cases{
        {L::mat, "St", true, "Stal"},
        {L::mat, "stal n", true, "stal nierdzewna"},
        {L::mat, "", true, ""},
        {L::mat, "X", false, ""},
        {L::kom, "w", true, "w chodniku"},
        {L::pipe, "zzz", true, QString::fromUtf8("Domyślny")}, // the pipe list always starts at its first item
        {L::fi, "2", true, "200"},
        {L::obiekt, "stu", true, "studzienka"},
        {L::ter, "", false, ""}, // no list
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lb_listy_show(popup_grid_sg1, slot(c.column), 0, c.typed), c.shown) << c.typed.toStdString();
        EXPECT_EQ(lb_listy.Visible, c.shown);
        if (c.shown) {
            EXPECT_EQ(selected(), c.selected) << c.typed.toStdString();
        }
    }
}

TEST_F(ValueListPopupTest, ListsEndWithTheCustomiseItemWhereTheUserKeepsThem)
{
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::mat), 0, ""));
    EXPECT_EQ(lb_listy.Items, (QStringList{"", "PVC", "Stal", "stal nierdzewna", customise_item_text()}));
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::pipe), 0, ""));
    EXPECT_EQ(lb_listy.Items, (QStringList{QString::fromUtf8("Domyślny"), "PVC SN8", "PE100", customise_item_text()}));
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::fi), 0, ""));
    EXPECT_EQ(lb_listy.Items, (QStringList{"160", "200", "250"}));
    // A node without a pipe system has no diameter list.
    odcinki[0].wezly[1].typosz_idx = -1;
    EXPECT_FALSE(lb_listy_show(popup_grid_sg1, slot(L::fi), 1, ""));
}

TEST_F(ValueListPopupTest, UpAndDownWrapRound)
{
    ASSERT_TRUE(lb_listy_show(popup_grid_panel, slot(L::kom), 0, ""));
    EXPECT_EQ(lb_listy.Hint, popup_grid_panel);
    // The list opens at its top item, so -1 goes round to the last one and +1 from there back to
    // 0.
    lb_listy_step(-1);
    EXPECT_EQ(lb_listy.ItemIndex, lb_listy.Items.size() - 1);
    lb_listy_step(1);
    EXPECT_EQ(lb_listy.ItemIndex, 0);
}

TEST_F(ValueListPopupTest, ChoosingAnItemAsksTheWindowWhatItsColumnNeeds)
{
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::mat), 0, "st"));
    ListApply chosen = lb_listyDblClick(0, windows);
    EXPECT_EQ(chosen.kind, ListApply::Kind::write_cell);
    EXPECT_EQ(chosen.text, "Stal");
    EXPECT_FALSE(lb_listy.Visible);

    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::kom), 0, ""));
    lb_listy.ItemIndex = int(lb_listy.Items.size()) - 1;
    chosen = lb_listyDblClick(0, windows);
    EXPECT_EQ(chosen.kind, ListApply::Kind::customise_lists);
    // The place of the kom list in najczestsze_wartosci, which tells the window which list to
    // customise.
    EXPECT_EQ(chosen.list_index, 1);

    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::pipe), 0, ""));
    lb_listy.ItemIndex = int(lb_listy.Items.size()) - 1;
    EXPECT_EQ(lb_listyDblClick(0, windows).kind, ListApply::Kind::customise_pipes);
}

TEST_F(ValueListPopupTest, APipeSystemOrAnObjectChosenIsStoredAsOneUndoStep)
{
    wezel &s2 = odcinki[0].wezly[1];
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::pipe), 1, ""));
    // Item 0 is the default, so item n is the pipe system at position n - 1: choosing 2 stores 1
    // in typosz_idx and that system's indeks, 9, in tidx.
    lb_listy.ItemIndex = 2; // PE100
    EXPECT_EQ(lb_listyDblClick(1, windows).kind, ListApply::Kind::committed);
    EXPECT_EQ(s2.tidx, 9);
    EXPECT_EQ(s2.typosz_idx, 1);
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::pipe), 1, ""));
    lb_listy.ItemIndex = 0; // "Domyślny"
    lb_listyDblClick(1, windows);
    EXPECT_EQ(odcinki[0].wezly[1].tidx, -1);
    EXPECT_EQ(lista_cofnij.size(), 2u);

    // FixedRows + 2 is the row of node 2, the same node that is passed to the calls below.
    sg1.Row = sg1.FixedRows + 2; // the object routine works on the grid's current node
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::obiekt), 2, "studz"));
    const ListApply chosen = lb_listyDblClick(2, windows);
    EXPECT_EQ(chosen.kind, ListApply::Kind::object_chosen);
    // The list shows "studzienka", while the node stores "sump".
    EXPECT_EQ(odcinki[0].wezly[2].obiekt, "sump");
    // The last kind of the list is stored too: the object list has no customise item.
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::obiekt), 2, ""));
    lb_listy.ItemIndex = int(lb_listy.Items.size()) - 1;
    EXPECT_EQ(lb_listyDblClick(2, windows).kind, ListApply::Kind::object_chosen);
    EXPECT_NE(odcinki[0].wezly[2].obiekt, "sump");
    ASSERT_TRUE(lb_listy_show(popup_grid_sg1, slot(L::obiekt), 2, ""));
    lb_listy.ItemIndex = 0; // the empty item clears the object
    lb_listyDblClick(2, windows);
    EXPECT_EQ(odcinki[0].wezly[2].obiekt, "");
    // Two pipe system choices and three object choices, one step each.
    EXPECT_EQ(lista_cofnij.size(), 5u);
}

} // namespace
