#include "mainwindow/grid/node_grid_test_support.h"

#include "core/recompute/flow_summation.h"
#include "core/creation/node_creation.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/network_joins.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_test_support.h"
#include "core/editing/node_changes.h"
#include "core/objects/node_lookup.h"
#include "mainwindow/grid/cell_range.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/editing/bulk_change.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using L = LogicalColumn;

// The small sewer profile in the grid, with the grid following the records as in the
// program, a fake clipboard and a scripted user.
class NodeEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        connect_state_mirrors(mirrors);
        odswiez_dane_aktywnego();
    }
    void TearDown() override
    {
        grid_test::reset_node_table_world();
        clear_undo_lists();
    }

    static int col_of(L l) { return pozycje_kolumn[l].value; }
    static void select(L left, int top, L right, int bottom)
    {
        sg1.select_cell(col_of(left), top + sg1.FixedRows);
        sg1.Selection = {col_of(left), top + sg1.FixedRows, col_of(right), bottom + sg1.FixedRows};
    }
    static wezel &node(int n) { return odcinki[0].wezly[std::size_t(n)]; }

    QObject mirrors;
    platform::ScopedFakeClipboard clip;
    platform::ScopedScriptedUi ui;
};

TEST_F(NodeEditingTest, CopyJoinsRowsAndCellsAndTrimsOnlyTheEnd)
{
    select(L::mat, 0, L::mat, 2);
    a_CellCopyExecute();
    EXPECT_EQ(clip.fake.content, "PVC\r\nPVC\r\nPE");
    select(L::ter, 0, L::dno, 0);
    a_CellCopyExecute();
    EXPECT_EQ(clip.fake.content, sg1_cells.text(0, L::ter) + "\t" + sg1_cells.text(0, L::dno));
    // Empty first cells keep their places: node S2 has no terrain entered.
    node(0).ter = {0, 0};
    node(0).ter_ef = {0, 0};
    odswiez_dane_aktywnego();
    sg1_cells.set_text(0, L::ter, QString());
    select(L::ter, 0, L::ter, 1);
    a_CellCopyExecute();
    EXPECT_TRUE(clip.fake.content.startsWith("\r\n")) << clip.fake.content.toStdString();
}

// Back from the preview page (every column in the side panel when the grid was last
// refreshed), the question before a delete named no cell ("from \" ... \" to \" ... \"")
// and a copy of the grid's cells took empty texts, while the grid showed the values: both
// read the texts the last refresh filled. They read what the grid shows.
TEST_F(NodeEditingTest, BackFromThePreviewPageTheDeleteQuestionAndACopyReadWhatTheGridShows)
{
    select(L::ter, 0, L::mat, 2);
    a_CellCopyExecute();
    const QString copied = clip.fake.content;
    ASSERT_FALSE(copied.trimmed().isEmpty());
    przypisz_kolumny(true, false); // the preview page
    odswiez_dane_aktywnego();
    przypisz_kolumny(false, false); // the data page again, not refreshed
    select(L::ter, 0, L::mat, 2);
    clip.fake.content.clear();
    a_CellCopyExecute();
    EXPECT_EQ(clip.fake.content, copied);
    ui.fake.answers = {platform::Answer::No};
    EXPECT_FALSE(usun_wezel(0, 0, 2, false));
    const QString asked = ui.fake.texts("ask").value(0);
    EXPECT_TRUE(asked.contains(sg1_cell_text(0, L::ter) + " ... " + node(0).wez.text())) << asked.toStdString();
    EXPECT_TRUE(asked.contains(sg1_cell_text(2, L::ter) + " ... " + node(2).wez.text())) << asked.toStdString();
}

TEST_F(NodeEditingTest, PastingLinesFillsRowsAppendsNodesAndAsksBeforeOverwriting)
{
    // Onto the last row: two nodes are appended.
    sg1.select_cell(col_of(L::kom), 3 + sg1.FixedRows);
    clip.fake.content = "a\r\nb\r\nc";
    a_CellPasteExecute();
    ASSERT_EQ(odcinki[0].wezly.size(), 6u);
    EXPECT_EQ(node(3).kom, "a");
    EXPECT_EQ(node(5).kom, "c");
    // Over numbers (lines ended with LF, as other programs give them): asked; No keeps them.
    sg1.select_cell(col_of(L::fi), sg1.FixedRows);
    clip.fake.content = "1\n2\n3\n";
    ui.fake.answers = {platform::Answer::No};
    const dwie_wart before = node(0).fi;
    a_CellPasteExecute();
    EXPECT_EQ(ui.fake.texts("ask"), QStringList{QString::fromUtf8("Czy zastąpić istniejące dane?")});
    EXPECT_EQ(node(0).fi, before);
    // A single value does not ask.
    clip.fake.content = "315";
    a_CellPasteExecute();
    EXPECT_EQ(node(0).fi, (dwie_wart{315, 315}));
    EXPECT_EQ(ui.fake.texts("ask").size(), 1);
    // Text of several columns, and an empty clipboard, paste nothing.
    for (const char *text : {"1\t2", ""}) {
        clip.fake.content = text;
        a_CellPasteExecute();
        EXPECT_EQ(node(0).fi, (dwie_wart{315, 315})) << text;
    }
}

// Flows pasted into a selection of two columns reach the profile the pasted one flows into,
// as a paste into the flow column alone does: the next tab switch, which sums every
// network, changes nothing.
TEST_F(NodeEditingTest, FlowsPastedOverTwoColumnsReachTheProfileDownstream)
{
    przelicz_przeplywy_ustalenie_kierunku_sumowania(0);
    odcinki.emplace_back();
    odcinek &collector = odcinki[1];
    collector.networktype = odcinki[0].networktype;
    collector.wezly = {grid_test::node("K1", {101, 101}, {98, 98}, {3, 3}, {300, 300}),
                       grid_test::node("K2", {101, 101}, {97.9, 97.9}, {3.1, 3.1}, {300, 300}),
                       grid_test::node("K3", {101, 101}, {97.8, 97.8}, {3.2, 3.2}, {300, 300})};
    collector.wezly[1].wez = odcinki[0].wezly[outlet_of(0)].wez;
    przelicz_przeplywy();
    // One value pasted into a selection of the flow column, moved into the grid, and the
    // column right of it.
    sg1ColumnMoved(col_of(L::flow), 1);
    ASSERT_EQ(grid_column_slot(1), pozycje_kolumn[L::flow]);
    const std::optional<L> right = logical_in_slot(GridSlot(2));
    ASSERT_TRUE(right.has_value());
    select(L::flow, 0, *right, 1);
    clip.fake.content = "7.5";
    ui.fake.answers = {platform::Answer::Yes, platform::Answer::Yes};
    a_CellPasteExecute();
    ASSERT_EQ(node(0).flow, 7.5);
    ASSERT_EQ(node(1).flow, 7.5);
    const std::vector<odcinek> pasted = odcinki;
    przelicz_przeplywy();
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        for (std::size_t i = 0; i < odcinki[p].wezly.size(); ++i)
            EXPECT_EQ(pasted[p].wezly[i].sflow, odcinki[p].wezly[i].sflow) << "profile " << p << ", node " << i;
}

// Names emptied over a range of the grid, the namesakes renamed with them: a namesake in a
// water main is left unnamed and its recomputation names it "X", the name of a branch's
// outlet, which joins the branch there. The flows were summed before that recomputation, so
// the main lacked the branch's flow until the next look summed it. Every command that writes
// names over a range (paste, cut, the bulk change, which writes every profile's names
// itself) and its undo and redo leave the sums a look leaves.
TEST_F(NodeEditingTest, ANameARangeCommandGivesANamesakeJoinsItsBranchAtOnce)
{
    struct Command {
        const char *name;
        std::function<void()> run;
    };
    const std::vector<Command> commands = {
        {"paste of a mark into the names", [&] {
             select(L::wez, 0, L::wez, 1);
             clip.fake.content = QString::fromUtf8("¤");
             a_CellPasteExecute();
         }},
        {"cut of the names", [&] {
             select(L::wez, 0, L::wez, 1);
             a_CellCutExecute();
         }},
        {"bulk change of the names in every profile", [&] {
             reset_tnewvalue_state();
             select(L::wez, 0, L::wez, 1);
             mi_ChangeValueClick(pozycje_kolumn[L::wez], node(0).wez);
             tNewValue.rg_ChangeInSelection_Column = 1;
             rg_ChangeInSelection_ColumnClick();
             tNewValue.rg_ChangeInCurrent_All = 2;
             tNewValue.e_NewValue = QString::fromUtf8("¤");
             tNewValue.e_CurrentValue.clear();
             ASSERT_TRUE(TtNewValue_OK(2, 3));
         }},
    };
    const auto sums = [] {
        std::vector<double> out;
        for (const odcinek &p : odcinki)
            for (const wezel &w : p.wezly)
                out.push_back(w.sflow);
        return out;
    };
    const auto as_a_look_leaves_them = [&](const char *when) {
        const std::vector<double> left = sums();
        przelicz_przeplywy();
        EXPECT_EQ(left, sums()) << when;
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        clear_undo_lists();
        topcje.cb_Node = true; // unnamed nodes are named "X"
        topcje.rg_NodePrefix = 1;
        topcje.e_wez = "X";
        topcje.cb_NodeIncrementation = false;
        odcinek main;
        main.idp = 2;
        main.networktype = u'w';
        main.wezly = {grid_test::node("M1", {101, 101}, {99, 99}, {2, 2}, {160, 160}),
                      grid_test::node("S2", {101, 101}, {98.9, 98.9}, {2.1, 2.1}, {160, 160}),
                      grid_test::node("M3", {101, 101}, {98.8, 98.8}, {2.2, 2.2}, {160, 160})};
        odcinek branch;
        branch.idp = 3;
        branch.networktype = u'w';
        branch.wezly = {grid_test::node("B1", {101, 101}, {99.5, 99.5}, {1.5, 1.5}, {110, 110}),
                        grid_test::node("B2", {101, 101}, {99.4, 99.4}, {1.6, 1.6}, {110, 110})};
        for (odcinek *p : {&main, &branch})
            for (std::size_t i = 0; i < p->wezly.size(); ++i) {
                p->wezly[i].id = uint16_t(i + 1);
                p->wezly[i].flow = 1.0;
                p->wezly[i].dlug = 50.0;
            }
        odcinki.push_back(main);
        odcinki.push_back(branch);
        for (uint16_t p = 0; p < 3; ++p)
            przelicz_przeplywy_ustalenie_kierunku_sumowania(p);
        odcinki[2].wezly[outlet_of(2)].wez = "X";
        for (uint16_t p = 0; p < 3; ++p)
            przelicz(p, false, GridSlot::all());
        przelicz_przeplywy();
        odswiez_dane_aktywnego();
        const std::vector<double> before = sums();

        ui.fake.answers = {platform::Answer::YesToAll, platform::Answer::YesToAll};
        command.run();
        ASSERT_EQ(odcinki[1].wezly[1].wez, "X"); // the main's S2 unnamed, then named
        as_a_look_leaves_them("after the command");
        ASSERT_GE(cofnij(), 0);
        EXPECT_EQ(odcinki[1].wezly[1].wez, "S2");
        EXPECT_EQ(sums(), before);
        as_a_look_leaves_them("after its undo");
        ASSERT_GE(ponow(), 0);
        EXPECT_EQ(odcinki[1].wezly[1].wez, "X");
        as_a_look_leaves_them("after its redo");
    }
}

// A branch joined at S2 takes its first angle against S2 and S3: plan points pasted at S3
// and S4, or copied down to S3, turn it at once, as a look at it would later, and undo
// turns it back.
TEST_F(NodeEditingTest, PlanPointsPastedOrCopiedDownTurnTheBranchJoinedBesideThem)
{
    odcinki.emplace_back();
    odcinek &branch = odcinki[1];
    branch.idp = 2;
    branch.networktype = odcinki[0].networktype;
    branch.wezly = {grid_test::node("S2", {101, 101}, {99, 99}, {2, 2}, {200, 200}),
                    grid_test::node("B2", {101, 101}, {99.5, 99.5}, {1.5, 1.5}, {200, 200})};
    branch.wezly[0].id = 1;
    branch.wezly[1].id = 2;
    branch.wezly[0].wsplx = node(1).wsplx;
    branch.wezly[0].wsply = node(1).wsply;
    branch.wezly[1].wsplx = node(1).wsplx;
    branch.wezly[1].wsply = node(1).wsply + 20.0;
    przelicz(1, false, GridSlot::all());
    przelicz(0, false, GridSlot::all());
    const double before = branch.wezly[0].kat;
    sg1ColumnMoved(col_of(L::wsply), 1); // into the grid
    select(L::wsply, 2, L::wsply, 3);
    clip.fake.content = "6030\r\n6030";
    ui.fake.answers = {platform::Answer::Yes}; // the cells shown hold values: replace them
    a_CellPasteExecute();
    EXPECT_EQ(ui.fake.texts("ask").size(), 1u);
    ASSERT_EQ(node(2).wsply, 6030.0);
    const double pasted = odcinki[1].wezly[0].kat;
    EXPECT_GT(std::abs(pasted - before), 1.0);
    przelicz(1, false, GridSlot::all());
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[0].kat, pasted);
    ASSERT_GE(cofnij(), 0);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[0].kat, before);

    // S2's Y copied down (Alt+Down) moves S3 as well; the branch kept its old angle until
    // the next look turned it.
    sg1.select_cell(col_of(L::wsply), 1 + sg1.FixedRows);
    ASSERT_TRUE(copy_to_neighbour(true));
    ASSERT_EQ(node(2).wsply, node(1).wsply);
    const double copied = odcinki[1].wezly[0].kat;
    EXPECT_GT(std::abs(copied - before), 1.0);
    przelicz(1, false, GridSlot::all());
    EXPECT_EQ(odcinki[1].wezly[0].kat, copied);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(odcinki[1].wezly[0].kat, before);
    przelicz(1, false, GridSlot::all());
    EXPECT_EQ(odcinki[1].wezly[0].kat, before);
}

TEST_F(NodeEditingTest, ABarIsAnObjectReferenceOnlyInTheObjectColumnAndInItsForm)
{
    sg1.select_cell(col_of(L::kom), sg1.FixedRows);
    clip.fake.content = "osadnik|0|0";
    a_CellPasteExecute();
    EXPECT_EQ(node(0).kom, "osadnik|0|0");
    sg1.select_cell(col_of(L::obiekt), sg1.FixedRows + 1);
    clip.fake.content = "a|b|c";
    a_CellPasteExecute();
    EXPECT_EQ(node(1).obiekt, "a|b|c");
    EXPECT_TRUE(ui.fake.texts("error").isEmpty());
}

TEST_F(NodeEditingTest, TenThousandLinesIntoFiftyNodesNeitherHangsNorLosesALine)
{
    for (int i = 0; i < 46; ++i)
        ASSERT_TRUE(wstaw(true));
    ASSERT_EQ(odcinki[0].wezly.size(), 50u);
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << QString::number(100 + i * 0.001, 'f', 3);
    clip.fake.content = lines.join("\r\n");
    sg1.select_cell(col_of(L::ter), sg1.FixedRows + 10);
    ui.fake.answers = {platform::Answer::Yes};
    a_CellPasteExecute();
    ASSERT_EQ(odcinki[0].wezly.size(), 10010u);
    EXPECT_EQ(node(10).ter, (dwie_wart{100, 100}));
    EXPECT_NEAR(node(10009).ter.s1, 109.999, 1e-9);
    EXPECT_LE(lista_cofnij.size(), max_undo_entries);
}

// A paste of many lines used to commit line by line: a box for every line that is no
// number, an undo step for every other line, and the nodes it added stayed after undo.
TEST_F(NodeEditingTest, PastedLinesThatAreNoNumbersAreListedOnceAndThePasteIsOneUndoStep)
{
    przelicz_przeplywy(); // the flows summed, as every edit and its undo leave them
    const std::vector<wezel> before = odcinki[0].wezly;
    sg1.select_cell(col_of(L::ter), sg1.FixedRows);
    clip.fake.content = "102\r\nabc\r\n103\r\n1/x\r\n104";
    ui.fake.answers = {platform::Answer::Yes}; // the values are replaced
    a_CellPasteExecute();
    ASSERT_EQ(odcinki[0].wezly.size(), 5u);
    EXPECT_EQ(node(0).ter, (dwie_wart{102, 102}));
    EXPECT_EQ(node(1).ter, before[1].ter);
    EXPECT_EQ(node(2).ter, (dwie_wart{103, 103}));
    EXPECT_EQ(node(3).ter, before[3].ter);
    EXPECT_EQ(node(4).ter, (dwie_wart{104, 104}));
    const QStringList errors = ui.fake.texts("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QString::fromUtf8("Wartości, które nie są liczbami, nie zostały wklejone do 2 komórek:\r") +
                             nazwy_kolumn[code_of(L::ter)] + ": wiersze 2, 4");
    EXPECT_EQ(lista_cofnij.size(), 1u);

    ASSERT_EQ(cofnij(), 0);
    ASSERT_EQ(odcinki[0].wezly.size(), before.size());
    for (std::size_t n = 0; n < before.size(); ++n)
        EXPECT_TRUE(same_node_values(node(int(n)), before[n])) << n;
    ASSERT_EQ(ponow(), 0);
    EXPECT_EQ(node(4).ter, (dwie_wart{104, 104}));
}

TEST_F(NodeEditingTest, NumbersBeyondTheMeasuresOfANetworkArePastedNowhere)
{
    // A number pasted over the whole grid: no invert, length or slope takes
    // it, and the cells are listed once.
    przelicz_przeplywy();
    const std::vector<wezel> before = odcinki[0].wezly;
    std::vector<CellText> cells;
    for (int n = 0; n < int(before.size()); ++n)
        for (const L l : {L::dno, L::dlug, L::spad})
            cells.push_back({col_of(l), n, n % 2 ? "1E308/1E308" : "-1e16"});
    write_cells(cells);
    for (std::size_t n = 0; n < before.size(); ++n) {
        EXPECT_EQ(node(int(n)).dno, before[n].dno) << n;
        EXPECT_EQ(node(int(n)).dlug, before[n].dlug) << n;
        EXPECT_EQ(node(int(n)).spad, before[n].spad) << n;
    }
    const QStringList errors = ui.fake.texts("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8("Wartości, które nie są liczbami, nie zostały wklejone do ") +
                                     QString::number(before.size() * 3) + " "))
        << errors[0].toStdString();
    EXPECT_TRUE(lista_cofnij.empty());
}

TEST_F(NodeEditingTest, ACutOfARangeIsOneUndoStep)
{
    przelicz_przeplywy(); // the flows summed, as every edit and its undo leave them
    const std::vector<wezel> before = odcinki[0].wezly;
    select(L::ter, 0, L::dno, 2);
    a_CellCutExecute();
    EXPECT_EQ(node(2).ter, (dwie_wart{0, 0}));
    EXPECT_EQ(lista_cofnij.size(), 1u);
    ASSERT_EQ(cofnij(), 0);
    for (std::size_t n = 0; n < before.size(); ++n)
        EXPECT_TRUE(same_node_values(node(int(n)), before[n])) << n;
}

// Row ranges of the list of refused cells, column by column in the grid's order.
TEST_F(NodeEditingTest, TheRefusedCellsAreListedByColumnWithRowRanges)
{
    const int ter = col_of(L::ter);
    const int dno = col_of(L::dno);
    const std::vector<CellText> refused{{dno, 4, "a"}, {ter, 0, "a"}, {ter, 1, "a"}, {ter, 2, "a"},
                                        {ter, 4, "a"}, {dno, 5, "a"}, {ter, 6, "a"},  {ter, 7, "a"}};
    const QString ter_rows = nazwy_kolumn[code_of(L::ter)] + ": wiersze 1-3, 5, 7-8";
    const QString dno_rows = nazwy_kolumn[code_of(L::dno)] + ": wiersze 5-6";
    EXPECT_EQ(refused_cells_report(refused),
              QString::fromUtf8("Wartości, które nie są liczbami, nie zostały wklejone do 8 komórek:\r") +
                  (ter < dno ? ter_rows + "\r" + dno_rows : dno_rows + "\r" + ter_rows));
    EXPECT_EQ(refused_cells_report({}), QString());
}

// One name pasted into the name column of every node: every node whose old or new name
// another profile bears asked its own question, as many as there were nodes. Asked once
// now, with "Tak/Nie dla wszystkich"; one undo step puts back both profiles.
TEST_F(NodeEditingTest, RenamesOfAPasteIntoARangeAskOnceForAll)
{
    for (const platform::Answer answer : {platform::Answer::YesToAll, platform::Answer::NoToAll}) {
        SCOPED_TRACE(answer == platform::Answer::YesToAll ? "yes to all" : "no to all");
        odcinki.resize(1);
        odcinek other = odcinki[0];
        other.idp = 77;
        other.nazwa = "K2";
        for (wezel &w : other.wezly)
            w.wsplx += 1000.0; // elsewhere: not the same nodes
        odcinki.push_back(other);
        clear_undo_lists();
        ui.fake.messages.clear();
        przelicz_przeplywy(); // the flows summed, as every edit and its undo leave them
        const std::vector<odcinek> before = odcinki;

        select(L::wez, 0, L::wez, 3);
        clip.fake.content = "X";
        ui.fake.answers = {answer};
        a_CellPasteExecute();
        EXPECT_EQ(ui.fake.texts("ask").size(), 1);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(node(n).wez, "X");
        const bool yes = answer == platform::Answer::YesToAll;
        EXPECT_EQ(odcinki[1].wezly[0].wez, yes ? "X" : "S1");
        EXPECT_EQ(odcinki[1].wezly[3].wez, yes ? "X" : "S4");
        EXPECT_EQ(lista_cofnij.size(), 1u);

        ASSERT_GE(cofnij(), 0);
        for (std::size_t p = 0; p < 2; ++p)
            for (std::size_t n = 0; n < 4; ++n)
                EXPECT_TRUE(same_node_values(odcinki[p].wezly[n], before[p].wezly[n])) << p << " " << n;
    }
}

// A name copied to the next node (Alt+Down) renames it; its manhole, found by its inlet,
// kept the old name until the next look renamed it. It follows at once, and undo takes
// both back.
TEST_F(NodeEditingTest, ANameCopiedDownRenamesTheManholeOfTheNodeBelow)
{
    node(1).obiekt = "sump";
    mat_studzienka manhole;
    manhole.dane_dodatkowe.nazwa_wezla = node(1).wez;
    manhole.inlets = inlet_key(odcinki[0].idp, node(1).id) + QChar(inlet_separator);
    biezacy_projekt.studzienki = {manhole};
    sg1.select_cell(col_of(L::wez), 0 + sg1.FixedRows);
    ASSERT_TRUE(copy_to_neighbour(true));
    EXPECT_EQ(node(1).wez, node(0).wez);
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, node(0).wez);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(node(1).wez, "S2");
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, "S2");
}

TEST_F(NodeEditingTest, KeyFilterOfNumbersAndNames)
{
    const GridSlot ter = pozycje_kolumn[L::ter];
    platform::set_decimal_separator(',');
    EXPECT_EQ(sg1KeyPress(ter, u'.', "1"), QChar(u','));
    EXPECT_EQ(sg1KeyPress(ter, u',', "1,5"), QChar(0));
    EXPECT_EQ(sg1KeyPress(ter, u'/', "1,5"), QChar(u'/'));
    EXPECT_EQ(sg1KeyPress(ter, u'/', "1,5/"), QChar(0));
    EXPECT_EQ(sg1KeyPress(ter, u',', "1,5/2"), QChar(u','));
    EXPECT_EQ(sg1KeyPress(ter, u'x', "1"), QChar(0));
    EXPECT_EQ(sg1KeyPress(ter, u'm', "1"), QChar(u'm'));
    EXPECT_EQ(sg1KeyPress(pozycje_kolumn[L::kom], u'x', "1"), QChar(u'x'));
    const GridSlot name = pozycje_kolumn[L::wez];
    EXPECT_EQ(sg1KeyPress(name, u'k', "0123456789"), QChar(0));
    EXPECT_EQ(sg1KeyPress(name, QChar(8), "0123456789"), QChar(8));
}

TEST_F(NodeEditingTest, DeletingAsksWithTheCellsAndCutEmptiesTheTerrain)
{
    ui.fake.answers = {platform::Answer::No, platform::Answer::Yes};
    EXPECT_FALSE(usun_wezel(0, 1, 2, false));
    EXPECT_TRUE(ui.fake.texts("ask")[0].contains("S2"));
    EXPECT_TRUE(usun_wezel(0, 1, 2, false));
    ASSERT_EQ(odcinki[0].wezly.size(), 2u);
    sg1.EditorMode = true;
    EXPECT_FALSE(usun_wezel(0, 0, 0, true));
    sg1.EditorMode = false;

    select(L::ter, 0, L::ter, 0);
    a_CellCutExecute();
    EXPECT_EQ(node(0).ter, (dwie_wart{0, 0}));
    EXPECT_EQ(clip.fake.content, "101.25");
}

} // namespace
