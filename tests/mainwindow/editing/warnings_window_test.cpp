// The warnings window's logic on the sample project: its items, the missing values checked
// once per opening, going to an entry's place by its kind, the remedies of a position
// missing from the library, the clipboard and "error.log".
#include "mainwindow/editing/warnings_window.h"
#include "mainwindow/editing/error_entry_support.h"
#include "mainwindow/statistics/sample_project_support.h"
#include "mainwindow/tabs/profile_tabs.h"

#include "core/columns/column_model.h"
#include "core/editing/node_operations.h"
#include "core/model/error_list.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "files/cells/cell_text.h"
#include "platform/clipboard.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"
#include "platform/ui.h"
#include "qt_gtest_printers.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;

// The window, the grid and the error list are globals, so each test opens the sample project
// afresh and TearDown resets them. The scripted ui and the fake clipboard are members and so are
// in place before SetUp runs.
class WarningsWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sample_test::open_sample(dir, mirrors)); }
    void TearDown() override { reset_global_state(); }

    // Opens the window and selects the item of the entry of kind `kod`.
    static void select(QChar kod)
    {
        // FormShow has to come first: it fills lb_err, which the loop reads, and sets ItemIndex
        // itself. If no entry has this kind, the item chosen by FormShow stays selected; if
        // several do, the last one wins.
        tWarnings.FormShow();
        for (int item = 0; item < tWarnings.lb_err.size(); ++item)
            if (lista_bledow[std::size_t(*tWarnings.entry_of(item))].kod == kod)
                tWarnings.ItemIndex = item;
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clipboard;
};

TEST_F(WarningsWindow, ItemsNameTheEntryAndMissingValuesComeOncePerOpening)
{
    add_error_entry(u'r', QString::fromUtf8("promień"), QString::fromUtf8("za mały"), 0, 1);
    // Emptying ter of node 1 is the only cause of the second item, as just one entry was added by
    // hand.
    sg1_cells.set_text(1, L::ter, QString());
    tWarnings.FormShow();
    ASSERT_EQ(tWarnings.lb_err.size(), 2);
    EXPECT_EQ(tWarnings.lb_err[0], QString::fromUtf8("0=promień | za mały"));
    EXPECT_TRUE(tWarnings.lb_err[1].startsWith(QString::fromUtf8("1=brak wartości | [")));
    EXPECT_EQ(tWarnings.ItemIndex, 0);
    // Nothing changed since the last opening, so the missing value must be found again without
    // adding up: two items and two entries, not three.
    tWarnings.FormShow();
    EXPECT_EQ(tWarnings.lb_err.size(), 2);
    EXPECT_EQ(lista_bledow.size(), 2u);
    // Mended, the entry is gone at the next opening.
    sg1_cells.set_text(1, L::ter, QStringLiteral("101.00"));
    tWarnings.FormShow();
    EXPECT_EQ(tWarnings.lb_err, QStringList{QString::fromUtf8("0=promień | za mały")});
}

TEST_F(WarningsWindow, GoingToAnEntryFollowsItsKind)
{
    ASSERT_GE(Form1.tab_profile.Profiles.size(), 2u);
    const int object_column = pozycje_kolumn[L::obiekt].value;
    // Taken from the current column order, so the last check of this test holds whichever side the
    // object column is on.
    const bool object_in_grid = !slot_in_side_panel(kolejnosc_kolumn, pozycje_kolumn[L::obiekt]);
    struct Case {
        char16_t kod;
        int odcinek, wezel;
        int tab, row, col; // expected; col -1: unchanged
        bool estimate_shown;
        bool main_window;
    };
    // Rows are the node index plus the two title rows, so node 1 is expected in row 3. Kinds r and
    // u also go to column 0, while l and m leave the column alone. For k and x, which do not lead
    // to the main window, tab, row and col are not read.
    const Case cases[] = {
        {u'r', 1, 1, 1, 3, 0, false, true},
        {u'u', 0, 0, 0, 2, 0, false, true},
        {u'l', 1, 0, 1, 2, -1, false, true},
        {u'm', 0, 1, 0, 3, -1, false, true},
        {u'k', 0, 0, 0, 0, -1, false, false},
        {u'x', 1, 1, 0, 0, -1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(QChar(c.kod)).toStdString());
        // With the list emptied, select can only find this case's entry. Starting from column 2 of
        // profile 0 makes a jump to column 0 differ from no jump at all.
        reset_lista_bledow();
        tab_profile_select(0);
        sg1.select_cell(2, 2);
        add_error_entry(QChar(c.kod), "t", "x", c.odcinek, c.wezel);
        select(QChar(c.kod));
        const int col_before = sg1.Col;
        const TtWarningsState::Jump jump = tWarnings.pokaz_kom(false, c.estimate_shown);
        EXPECT_EQ(jump.main_window, c.main_window);
        EXPECT_FALSE(jump.append_node);
        if (!c.main_window)
            continue;
        EXPECT_EQ(Form1.tab_profile.TabIndex, c.tab);
        EXPECT_EQ(sg1.Row, c.row);
        EXPECT_EQ(sg1.Col, c.col < 0 ? col_before : c.col);
    }
    // A missing value: the grid's cell.
    reset_lista_bledow();
    tab_profile_select(0);
    sg1_cells.set_text(1, L::ter, QString());
    // No entry is added by hand here: the FormShow inside select finds the emptied cell and makes
    // the entry of kind d.
    select(u'd');
    EXPECT_TRUE(tWarnings.pokaz_kom(false, false).main_window);
    EXPECT_EQ(sg1.Row, 3);
    EXPECT_EQ(sg1.Col, pozycje_kolumn[L::ter].value);
    // A node without a manhole type: only while the object column is in the grid.
    reset_lista_bledow();
    add_error_entry(u's', "s", "x", 1, 1);
    select(u's');
    // With the object column in the side panel there is no grid cell to show, so the jump must not
    // ask for the main window.
    EXPECT_EQ(tWarnings.pokaz_kom(false, false).main_window, object_in_grid);
    if (object_in_grid) {
        EXPECT_EQ(sg1.Col, object_column);
    }
}

// An entry names its node by its ids. It used to name it by index: after a node was
// deleted before it the window went to the node after it, and the entry of a deleted node
// went to the node that took its place.
TEST_F(WarningsWindow, AnEntryGoesToItsOwnNodeWhateverHappenedBeforeIt)
{
    // Two nodes are deleted below, one before the entry's node and then that node itself, so four
    // leave the profile with at least two.
    ASSERT_GE(odcinki[1].wezly.size(), 4u);
    const QString third = odcinki[1].wezly[2].wez;
    add_error_entry(u'u', "u", third, 1, 2);
    // Removing node 0 moves the entry's node from index 2 to index 1, hence the expected row
    // FixedRows + 1 although the entry was added with 2.
    usun_wezly(1, 0, 0);
    tab_profile_select(0);
    select(u'u');
    EXPECT_TRUE(tWarnings.pokaz_kom(false, false).main_window);
    EXPECT_EQ(selected_tab_profile(), 1);
    EXPECT_EQ(sg1.Row, sg1.FixedRows + 1);
    EXPECT_EQ(odcinki[1].wezly[std::size_t(sg1.Row - sg1.FixedRows)].wez, third);

    // This deletes the node the entry names. The next opening must drop the entry from the shown
    // items and from lista_bledow as well, not lead to a neighbour.
    usun_wezly(1, 1, 1);
    tWarnings.FormShow();
    EXPECT_TRUE(tWarnings.lb_err.filter(third).isEmpty());
    EXPECT_TRUE(std::none_of(lista_bledow.begin(), lista_bledow.end(), [](const error_spec &e) { return e.kod == u'u'; }));
}

TEST_F(WarningsWindow, AProfileWithOneNodeAsksForANodeOnADoubleClickOnly)
{
    add_error_entry(u'2', "jeden", "x", 1, 0);
    select(u'2');
    // The first argument tells a double click from a plain jump. Both go to the profile's last
    // row, but only the double click may ask for a node to be appended.
    TtWarningsState::Jump jump = tWarnings.pokaz_kom(false, false);
    EXPECT_TRUE(jump.main_window);
    EXPECT_FALSE(jump.append_node);
    EXPECT_EQ(Form1.tab_profile.TabIndex, 1);
    EXPECT_EQ(sg1.Row, sg1.RowCount - 1);
    jump = tWarnings.pokaz_kom(true, false);
    EXPECT_TRUE(jump.append_node);
}

TEST_F(WarningsWindow, AMissingPositionGoesToItsTreeNodeWhileTheEstimateShows)
{
    kosztorys e;
    e.elementy.resize(2);
    e.elementy[0].pozycje.resize(2);
    kosztorysy_projektu.otwarte_kosztorysy.push_back(e);
    // For kind k the first number is no profile: 2 has to come out as the second position of the
    // first element, node {0, 1}.
    add_error_entry(u'k', "brak pozycji", "rura pe110", 2, 0);
    select(u'k');
    // The same entry gives no tree node while the estimate is hidden, so the caller has to test
    // the optional before using it.
    EXPECT_FALSE(tWarnings.pokaz_kom(false, false).estimate_node);
    const auto node = tWarnings.pokaz_kom(false, true).estimate_node;
    ASSERT_TRUE(node);
    EXPECT_EQ(*node, (KosztorysNode{0, 1}));
}

TEST_F(WarningsWindow, RemediesActOnAMissingPositionOnly)
{
    add_error_entry(u'r', "r", "za mały", 0, 1);
    add_error_entry(u'k', "brak pozycji", "rura pe110", 1, 0);
    select(u'r');
    EXPECT_FALSE(tWarnings.mi_AddToIgnored());
    EXPECT_FALSE(tWarnings.a_AddPositionToRMS());
    select(u'k');
    EXPECT_TRUE(tWarnings.mi_AddToIgnored());
    // Ignoring the same position again still reports success, but the list must keep a single copy
    // of the key.
    EXPECT_TRUE(tWarnings.mi_AddToIgnored());
    EXPECT_EQ(tKosztorysOptions.m_IgnoredList, QStringList{"rura pe110"});

    // The entry's second text becomes the key of the new position, which is only prepared for
    // editing at this point.
    ASSERT_TRUE(tWarnings.a_AddPositionToRMS());
    EXPECT_EQ(edytowana_pozycja.klucz, "rura pe110");
    EXPECT_EQ(edytowana_pozycja.kat_jedn, 20);
    EXPECT_TRUE(tKosztorysPoz.nowa_pozycja);

    // The remedied item leaves the window at once, so lb_err and lista_bledow differ in length
    // from here on.
    tWarnings.alias_written();
    EXPECT_EQ(tWarnings.lb_err.size(), 1);
    EXPECT_EQ(lista_bledow.size(), 2u); // kept until the generation runs again
}

TEST_F(WarningsWindow, ClipboardAndErrorLogHoldTheItems)
{
    add_error_entry(u'r', QString::fromUtf8("promień"), QString::fromUtf8("za mały łuk"), 0, 1);
    add_error_entry(u'k', "brak pozycji", "K", 1, 0);
    tWarnings.FormShow();
    tWarnings.mi_Copy2Clipboard();
    // The clipboard text has no line end after the last item, while the log closes that line too.
    // The Polish letters make the comparison of the log depend on its CP1250 encoding.
    const QString lines = QString::fromUtf8("0=promień | za mały łuk\r\n1=brak pozycji | K");
    EXPECT_EQ(clipboard.fake.content, lines);
    ASSERT_TRUE(tWarnings.FormClose());
    EXPECT_EQ(platform::read_file_bytes(katalog_konfiguracji + "error.log").value_or("?"),
              platform::encode_cp1250(lines + "\r\n"));
}

TEST_F(WarningsWindow, AnEmptyListLeavesTheErrorLogAloneAndAFailedWriteIsReported)
{
    const QString log = katalog_konfiguracji + "error.log";
    // Known old content tells a log left alone from one that was emptied or written again.
    ASSERT_TRUE(platform::write_file_bytes(log, "old\r\n"));
    tWarnings.FormShow();
    ASSERT_TRUE(tWarnings.lb_err.isEmpty());
    EXPECT_TRUE(tWarnings.FormClose());
    EXPECT_EQ(platform::read_file_bytes(log).value_or("?"), QByteArray("old\r\n"));

    add_error_entry(u'r', "r", "x", 0, 1);
    tWarnings.FormShow();
    // The folder does not exist, so the write fails. The entry added before is needed, because
    // with an empty list FormClose succeeds without writing.
    katalog_konfiguracji = dir.filePath("missing/");
    EXPECT_FALSE(tWarnings.FormClose());
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui.fake.texts("error")[0].contains("error.log"));
}

} // namespace
