#include "mainwindow/grid/node_grid_test_support.h"

#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/objects/node_lookup.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/editing/interpolation_commands.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;
using C = ColumnCode;

// The small sewer profile with the grid following the records, a scripted user and empty
// undo lists; every tool's change is checked on the records and against one undo step.
class NodeTableToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
        odcinki[0].stala = 0; // the inverts are kept as entered
        reset_tnewvalue_state();
        reset_tcols_state();
        clear_undo_lists();
        connect_state_mirrors(mirrors);
        przelicz(0, false, GridSlot::all());
        clear_undo_lists();
    }
    void TearDown() override
    {
        grid_test::reset_node_table_world();
        clear_undo_lists();
    }

    static wezel &node(int n, int p = 0) { return odcinki[std::size_t(p)].wezly[std::size_t(n)]; }
    static GridSlot slot(L l) { return pozycje_kolumn[l]; }
    // A second profile of network letter `letter` with two nodes.
    static void add_profile(QChar letter, uint16_t idp)
    {
        odcinek p;
        p.idp = idp;
        p.nazwa = "P" + QString::number(idp);
        p.networktype = letter;
        wezel a = grid_test::node("A", {50, 50}, {48, 48}, {2, 2}, {200, 200});
        a.id = 1;
        a.dlug = 10;
        wezel b = grid_test::node("B", {51, 51}, {48.5, 48.5}, {2.5, 2.5}, {200, 200});
        b.id = 2;
        b.odl = 10;
        p.wezly = {a, b};
        odcinki.push_back(p);
        przelicz(uint16_t(odcinki.size() - 1), false, GridSlot::all());
    }
    static void change(L l, int kind, const QString &value, int range = 1)
    {
        mi_ChangeValueClick(slot(l), QString());
        tNewValue.e_NewValue = value;
        tNewValue.rg_NewValue = kind;
        tNewValue.rg_ChangeInSelection_Column = range;
        TtNewValue_FormShow();
    }

    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

TEST_F(NodeTableToolsTest, BulkMultiplyOfTheDiameterChangesBothHalvesAndUndoesInOneStep)
{
    node(0).fi = {200, 250};
    change(L::fi, 1, "2");
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    EXPECT_EQ(node(0).fi, (dwie_wart{400, 500}));
    EXPECT_EQ(node(3).fi, (dwie_wart{500, 500}));
    ASSERT_EQ(lista_cofnij.size(), 1u);
    cofnij();
    EXPECT_EQ(node(0).fi, (dwie_wart{200, 250}));
    EXPECT_EQ(node(3).fi, (dwie_wart{250, 250}));
}

TEST_F(NodeTableToolsTest, BulkConditionsSelectByTheFirstHalf)
{
    struct Case {
        bool lower, equal, bigger;
        QString condition;
        std::vector<bool> changed; // S1..S4, inverts 99, 98.75, 98.3, 97.7
    };
    const std::vector<Case> cases{
        {true, false, false, "98.5", {false, false, true, true}},
        {false, true, false, "98.75", {false, true, false, false}},
        {false, false, true, "98.5", {true, true, false, false}},
        {false, false, false, "98.5", {false, false, false, false}}, // nothing checked
        {true, false, false, "abc", {true, true, true, true}},      // no number: no condition
    };
    for (const Case &c : cases) {
        SetUp();
        std::vector<double> before;
        for (int i = 0; i < 4; ++i)
            before.push_back(node(i).dno.s1);
        change(L::dno, 2, "-0.5");
        tNewValue.cb_CondLowerThan = c.lower;
        tNewValue.cb_CondEqual = c.equal;
        tNewValue.cb_CondBiggerThan = c.bigger;
        tNewValue.e_CurrentValue = c.condition;
        ASSERT_TRUE(TtNewValue_OK(2, 2));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(node(i).dno.s1 != before[std::size_t(i)], c.changed[std::size_t(i)])
                << c.condition.toStdString() << " node " << i;
    }
}

TEST_F(NodeTableToolsTest, BulkEqualityRoundsTheStoredValueToSixDecimals)
{
    platform::set_euro_rounding(false); // to the nearest: 1.2500000004 is 1.25
    node(1).wspl = node(1).wspl.with(PlanAxis::x, 1.2500000004);
    node(2).wspl = node(2).wspl.with(PlanAxis::x, 1.2501);
    change(L::wsplx, 0, "7");
    tNewValue.cb_CondLowerThan = tNewValue.cb_CondBiggerThan = false;
    tNewValue.e_CurrentValue = "1.25";
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    EXPECT_EQ(node(1).wspl.x(), 7.0);
    EXPECT_EQ(node(2).wspl.x(), 1.2501);
    platform::set_euro_rounding(true);
}

// The terrain set in bulk is entered, so the recomputation keeps it; before, only the pair
// in effect changed and the recomputation took it back at once.
TEST_F(NodeTableToolsTest, BulkChangeOfATerrainLevelSurvivesTheRecomputation)
{
    change(L::ter, 2, "1");
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    EXPECT_EQ(node(0).ter, (dwie_wart{102.25, 102.25}));
    EXPECT_EQ(node(0).ter_ef, (dwie_wart{102.25, 102.25}));
    EXPECT_EQ(node(2).ter.s2, 101.7);
    // S2 has no terrain entered: it stays interpolated, between the shifted neighbours.
    EXPECT_EQ(node(1).ter, (dwie_wart{0, 0}));
    EXPECT_GT(node(1).ter_ef.s1, 101.4);
    change(L::lin, 0, "95");
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(node(i).lin, (dwie_wart{95, 95})) << i;
}

TEST_F(NodeTableToolsTest, BulkChangeOfTheObjectStoresTheKindAndTextsNeedAnEqualCondition)
{
    change(L::obiekt, 0, QString::fromUtf8("Studzienka"));
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(node(i).obiekt, "sump") << i;
    EXPECT_EQ(lista_cofnij.size(), 1u);
    cofnij();
    EXPECT_EQ(node(2).obiekt, "zasuwa");

    node(0).kom = "a";
    node(1).kom = "a";
    node(2).kom = "A";
    change(L::kom, 0, "b");
    tNewValue.e_CurrentValue = "a";
    tNewValue.cb_CondEqual = false;
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    EXPECT_EQ(node(0).kom, "a");
    tNewValue.cb_CondEqual = true;
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    EXPECT_EQ(node(0).kom, "b");
    EXPECT_EQ(node(1).kom, "b");
    EXPECT_EQ(node(2).kom, "A"); // letter case counts
}

// Names set in bulk rename the nodes as a name typed in does: the manhole found by its
// node's inlet takes the new name at once (a later look changes nothing), and one undo
// takes the names and the manhole back, one redo makes them again.
TEST_F(NodeTableToolsTest, BulkRenameCarriesTheManholesAlongAndUndoesWithThem)
{
    node(1).obiekt = "sump";
    mat_studzienka manhole;
    manhole.dane_dodatkowe.nazwa_wezla = node(1).wez;
    manhole.inlets = inlet_key(odcinki[0].idp, node(1).id) + QChar(inlet_separator);
    biezacy_projekt.studzienki = {manhole};
    const QString old_name = node(1).wez;
    change(L::wez, 0, old_name + "-0", 0);
    ASSERT_TRUE(TtNewValue_OK(3, 3));
    EXPECT_EQ(node(1).wez, old_name + "-0");
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, old_name + "-0");
    ASSERT_EQ(lista_cofnij.size(), 1u);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(node(1).wez, old_name);
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, old_name);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(node(1).wez, old_name + "-0");
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, old_name + "-0");
}

// A branch whose first node joins S2 takes its first angle against S2 and S3. A coordinate
// of S3 changed in bulk, typed for the selection or added to the whole column, turns it
// with the change, as a look at it would, and one undo turns it back. The branch kept its
// old angle until the next look turned it.
TEST_F(NodeTableToolsTest, BulkChangeOfACoordinateTurnsTheBranchJoinedBesideAndUndoesIt)
{
    struct Case {
        const char *what;
        L column;
        int kind, range;
        const char *value;
    };
    const Case cases[] = {
        {"Y set in the selection", L::wsply, 0, 0, "6100"},
        {"X added to the whole column", L::wsplx, 2, 1, "-80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        add_profile(u'k', 7);
        for (wezel &w : odcinki[1].wezly)
            w.wspl = w.wspl.with(PlanAxis::x, 5040.6);
        odcinki[1].wezly[0].wez = "S2";
        odcinki[1].wezly[0].wspl = odcinki[1].wezly[0].wspl.with(PlanAxis::y, 6000.5);
        odcinki[1].wezly[1].wspl = odcinki[1].wezly[1].wspl.with(PlanAxis::y, 5950.5);
        recompute_profiles(false);
        clear_undo_lists();
        const double straight = odcinki[1].wezly[0].kat;
        change(c.column, c.kind, c.value, c.range);
        ASSERT_TRUE(TtNewValue_OK(4, 4));
        const double turned = odcinki[1].wezly[0].kat;
        EXPECT_GT(std::abs(turned - straight), 1.0);
        przelicz(1, false, GridSlot::all());
        EXPECT_EQ(odcinki[1].wezly[0].kat, turned);
        ASSERT_GE(cofnij(), 0);
        EXPECT_EQ(odcinki[1].wezly[0].kat, straight);
        przelicz(1, false, GridSlot::all());
        EXPECT_EQ(odcinki[1].wezly[0].kat, straight);
    }
}

TEST_F(NodeTableToolsTest, BulkNewValueThatIsNoNumberIsReportedAndChangesNothing)
{
    const dwie_wart before = node(0).dno;
    change(L::dno, 0, "9x");
    EXPECT_FALSE(TtNewValue_OK(2, 5));
    EXPECT_EQ(node(0).dno, before);
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui.fake.texts("error")[0].contains("9x"));
    EXPECT_TRUE(lista_cofnij.empty());
}

TEST_F(NodeTableToolsTest, BulkChangeBeyondTheMeasuresOfANetworkIsReportedAndChangesNothing)
{
    // The value typed, or what the multiply or the add makes of a node's value, beyond 1e15.
    struct Case {
        L column;
        int kind; // 0 set, 1 multiply, 2 add
        const char *value;
    } cases[] = {
        {L::dno, 0, "1e308"},     {L::dlug, 0, "-1e16"},   {L::dno, 1, "1e14"},
        {L::ter, 2, "1e15"},      {L::fi, 1, "1e13"},      {L::spad, 1, "1e308"},
    };
    const std::vector<wezel> before = odcinki[0].wezly;
    for (const Case &c : cases) {
        ui.fake.messages.clear();
        change(c.column, c.kind, c.value);
        EXPECT_FALSE(TtNewValue_OK(2, 5)) << c.value;
        for (std::size_t n = 0; n < before.size(); ++n) {
            EXPECT_EQ(node(int(n)).dno, before[n].dno) << c.value;
            EXPECT_EQ(node(int(n)).ter, before[n].ter) << c.value;
            EXPECT_EQ(node(int(n)).ter_ef, before[n].ter_ef) << c.value;
            EXPECT_EQ(node(int(n)).dlug, before[n].dlug) << c.value;
            EXPECT_EQ(node(int(n)).fi, before[n].fi) << c.value;
            EXPECT_EQ(node(int(n)).spad, before[n].spad) << c.value;
        }
        ASSERT_EQ(ui.fake.texts("error").size(), 1) << c.value;
        EXPECT_TRUE(ui.fake.texts("error")[0].startsWith("Niepoprawny format danych: ")) << c.value;
        EXPECT_TRUE(ui.fake.texts("error")[0].contains(c.value)) << c.value;
    }
    EXPECT_TRUE(lista_cofnij.empty());
    // An add that stays within the measures is made.
    change(L::ter, 2, "1e14");
    EXPECT_TRUE(TtNewValue_OK(2, 5));
    EXPECT_EQ(node(0).ter.s1, before[0].ter.s1 + 1e14);
}

TEST_F(NodeTableToolsTest, BulkRangeIsTheSelectionOrTheProfilesOfTheChoice)
{
    add_profile(u'k', 7);
    add_profile(u'w', 8);
    // The selection: rows 3 and 4 of the current profile only, whatever the profile choice.
    change(L::kom, 0, "x", 0);
    tNewValue.rg_ChangeInCurrent_All = 2;
    ASSERT_TRUE(TtNewValue_OK(3, 4));
    EXPECT_EQ(node(0).kom, "przy drodze\\Pbudynek");
    EXPECT_EQ(node(1).kom, "x");
    EXPECT_EQ(node(2).kom, "x");
    EXPECT_EQ(node(3).kom, "");
    EXPECT_EQ(node(0, 1).kom, "");
    // The whole column of the profiles of the current network type.
    change(L::kom, 0, "y", 1);
    EXPECT_TRUE(tNewValue.rg_ChangeInCurrent_All_Enabled);
    EXPECT_EQ(tNewValue.profiles_item, "profilach typu: deszcz");
    tNewValue.rg_ChangeInCurrent_All = 1;
    ASSERT_TRUE(TtNewValue_OK(2, 2));
    EXPECT_EQ(node(3).kom, "y");
    EXPECT_EQ(node(1, 1).kom, "y");
    EXPECT_EQ(node(1, 2).kom, "");
    ASSERT_EQ(lista_cofnij.size(), 2u);
    cofnij();
    EXPECT_EQ(node(1, 1).kom, "");
    EXPECT_EQ(node(3).kom, "");
}

TEST_F(NodeTableToolsTest, InterpolationBetweenNodesEntersTheStraightLine)
{
    // Terrain 100 at the first node and 104 at the last, chainages 0, 10, 20, 30, 40.
    std::vector<wezel> &nodes = odcinki[0].wezly;
    nodes.push_back(nodes.back());
    nodes.back().id = 5;
    nodes.back().wez = "S5";
    for (int i = 0; i < 5; ++i) {
        nodes[std::size_t(i)].odl = 10.0 * i;
        nodes[std::size_t(i)].dlug = 10.0;
        nodes[std::size_t(i)].wspl = PlanPoint::of(10.0 * i, 0.0);
        nodes[std::size_t(i)].kat = 0.0;
        nodes[std::size_t(i)].rad = 0.0;
        nodes[std::size_t(i)].ter = {0, 0};
    }
    nodes[0].ter = {100, 100};
    nodes[4].ter = {104, 104};
    nodes[2].ter = {110, 110};
    odcinki[0].rownol = 0;
    przelicz(0, false, GridSlot::all());
    clear_undo_lists();
    ASSERT_TRUE(mi_InterpolationBetweenNodesClick(slot(L::ter), 2, 6));
    EXPECT_DOUBLE_EQ(node(1).ter.s1, 101);
    EXPECT_DOUBLE_EQ(node(2).ter.s1, 102);
    EXPECT_DOUBLE_EQ(node(3).ter.s2, 103);
    EXPECT_EQ(lista_cofnij.size(), 1u);
    cofnij();
    EXPECT_EQ(node(2).ter, (dwie_wart{110, 110}));
    EXPECT_EQ(node(1).ter, (dwie_wart{0, 0}));
    // Another column, or the rows in the wrong order, interpolate nothing.
    EXPECT_FALSE(mi_InterpolationBetweenNodesClick(slot(L::kom), 2, 6));
    EXPECT_FALSE(mi_InterpolationBetweenNodesClick(slot(L::ter), 6, 2));
}

// The interpolation leaves the profile as a recomputation leaves it: the depths follow the
// terrain just interpolated, so that a later look changes nothing.
TEST_F(NodeTableToolsTest, InterpolationBetweenNodesLeavesTheProfileRecomputed)
{
    const auto settled = [](const odcinek &p) {
        QStringList out;
        for (const wezel &w : p.wezly)
            for (const dwie_wart &v : {w.ter, w.ter_ef, w.terp, w.terp_ef, w.lin, w.lin_ef, w.lin2, w.lin2_ef, w.dno, w.zag,
                                        w.zag_ter, w.zag_terp})
                out << QString::number(v.s1, 'g', 12) + "/" + QString::number(v.s2, 'g', 12);
        for (const wezel &w : p.wezly)
            out << QString::number(w.spad, 'g', 12);
        return out;
    };
    for (const L l : {L::ter, L::terp, L::lin, L::lin2, L::dno}) {
        SCOPED_TRACE(int(l));
        SetUp();
        // The middle node's value stands off the straight line between its neighbours.
        wezel &mid = node(1);
        switch (l) {
        case L::ter: mid.ter = {104, 104}; break;
        case L::terp: mid.terp = {104, 104}; break;
        case L::lin: mid.lin = {104, 104}; break;
        case L::lin2: mid.lin2 = {104, 104}; break;
        default: mid.dno = {97.5, 97.5}; break;
        }
        przelicz(0, false, GridSlot::all());
        clear_undo_lists();
        const QStringList before = settled(odcinki[0]);
        ASSERT_TRUE(mi_InterpolationBetweenNodesClick(slot(l), 2, 4));
        const QStringList after = settled(odcinki[0]);
        EXPECT_NE(after, before);
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(settled(odcinki[0]), after);
        EXPECT_EQ(lista_cofnij.size(), 1u);
        // The undo puts back the profile as it stood.
        cofnij();
        EXPECT_EQ(settled(odcinki[0]), before);
    }
}

TEST_F(NodeTableToolsTest, SlopeJoinsTheInvertsAndRefusesNodesAtOneChainage)
{
    node(0).dno = {100, 100};
    node(0).odl = 0;
    node(3).dno = {99.4, 99.4};
    node(3).odl = 60;
    EXPECT_EQ(mi_SlopeInterpolationClick(2, 5), SlopeOutcome::done);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(node(i).spad, 1.0, 1e-12) << i;
    znak_spadku = -1;
    EXPECT_EQ(mi_SlopeInterpolationClick(2, 5), SlopeOutcome::done);
    EXPECT_NEAR(node(1).spad, -1.0, 1e-12);
    EXPECT_EQ(lista_cofnij.size(), 2u);

    node(1).odl = node(0).odl;
    const double before = node(0).spad;
    EXPECT_EQ(mi_SlopeInterpolationClick(2, 3), SlopeOutcome::same_chainage);
    EXPECT_EQ(node(0).spad, before);
    EXPECT_EQ(lista_cofnij.size(), 2u);
}

// "Interpoluj rzędną terenu" interpolates the node's entered lines at once, each whose
// interpolation option is on, and leaves its name as it was: a "*" mark would have the
// next opening clear them, so that the saved project opened otherwise than the program
// held it. A name holding stars (from a saved file) loses them all; one undo step puts back either.
TEST_F(NodeTableToolsTest, TheTerrainInterpolationClearsTheEnteredLinesAtOnce)
{
    for (const bool terrain_option : {true, false}) {
        SCOPED_TRACE(terrain_option);
        topcje.cb_InterpolationGroundExists = terrain_option;
        topcje.cb_InterpolationLine1 = true;
        node(0).ter = {100, 100};
        node(1).ter = {105, 105};
        node(2).ter = {102, 102};
        node(1).lin = {3, 3};
        przelicz(0, false, GridSlot::all());
        clear_undo_lists();
        const dwie_wart terrain = node(1).ter;
        ASSERT_TRUE(a_NodeInterpolationExecute(3));
        EXPECT_EQ(node(1).wez, "S2");
        EXPECT_EQ(node(1).ter, terrain_option ? dwie_wart{} : terrain);
        EXPECT_EQ(node(1).lin, dwie_wart{});
        if (terrain_option) {
            // Between its neighbours' terrain, by chainage.
            const double t = (node(1).odl - node(0).odl) / (node(2).odl - node(0).odl);
            EXPECT_NEAR(node(1).ter_ef.s1, node(0).ter.s2 + (node(2).ter.s1 - node(0).ter.s2) * t, 1e-9);
        }
        cofnij();
        EXPECT_EQ(node(1).ter, terrain);
        EXPECT_EQ(node(1).lin, (dwie_wart{3, 3}));
    }
    node(2).wez = NodeName::as_saved("S*5*"); // as a saved file may hold it
    ASSERT_TRUE(a_NodeInterpolationExecute(4));
    EXPECT_EQ(node(2).wez, "S5");
    cofnij();
    EXPECT_EQ(node(2).wez, "S*5*");
    EXPECT_FALSE(a_NodeInterpolationExecute(9));
}

TEST_F(NodeTableToolsTest, ExchangeOffersColumnsOfTheSameUnitAndForUser1OnlyThoseTakingData)
{
    ASSERT_TRUE(mi_ColExchangeClick(C::ter));
    QStringList targets;
    for (int i = 0; i < tcols.lb_ColumnList.size(); ++i)
        targets << kody_kolumn[*cols_target(i)];
    EXPECT_EQ(targets, (QStringList{"dno", "terp", "lin", "lin2"}));
    ASSERT_TRUE(mi_ColExchangeClick(C::user1));
    targets.clear();
    for (int i = 0; i < tcols.lb_ColumnList.size(); ++i)
        targets << kody_kolumn[*cols_target(i)];
    EXPECT_EQ(targets, (QStringList{"ter", "dno", "spad", "terp", "lin", "lin2"}));
    EXPECT_FALSE(mi_ColExchangeClick(C::mat));
}

TEST_F(NodeTableToolsTest, ExchangeCopiesSwapsOrEmptiesTheSource)
{
    // Leave: line 1 takes the terrain as entered, the terrain stays.
    const dwie_wart ter0 = node(0).ter;
    ASSERT_TRUE(cols_exchange(C::ter, C::lin, 2));
    EXPECT_EQ(node(0).lin, ter0);
    EXPECT_EQ(node(0).ter, ter0);
    EXPECT_EQ(lista_cofnij.size(), 1u);
    cofnij();
    EXPECT_EQ(node(0).lin, (dwie_wart{0, 0}));

    // Swap: the invert and the design terrain change places.
    const dwie_wart dno2 = node(2).dno;
    const dwie_wart terp2 = node(2).terp;
    tcols.rg_SourceColData = 2;
    ASSERT_TRUE(cols_exchange(C::dno, C::terp, 2));
    EXPECT_EQ(node(2).terp, dno2);
    EXPECT_EQ(node(2).dno, terp2);

    // Empty: line 2 gives its values and becomes the empty value, which is the option
    // zero, not 0 (a real level) when that option is another number.
    SetUp();
    opcja_zero = 5;
    node(0).lin2 = {100.1, 100.2};
    tcols.rg_SourceColData = 1;
    tcols.cb_OnlyCurrentNode = true;
    ASSERT_TRUE(cols_exchange(C::lin2, C::ter, 2));
    EXPECT_EQ(node(0).ter, (dwie_wart{100.1, 100.2}));
    EXPECT_EQ(node(0).lin2, (dwie_wart{5, 5}));
    EXPECT_EQ(node(1).ter, (dwie_wart{0, 0})); // not the current node
}

TEST_F(NodeTableToolsTest, ExchangeFromUser1IntoTheSlopeOfTheCurrentNode)
{
    odcinki[0].stala = 2; // the slopes are kept as entered
    przelicz(0, false, GridSlot::all());
    const double first = node(0).spad;
    node(1).user1 = 3.5;
    tcols.cb_OnlyCurrentNode = true;
    ASSERT_TRUE(cols_exchange(C::user1, C::spad, 3));
    EXPECT_EQ(node(1).spad, 3.5);
    EXPECT_EQ(node(0).spad, first);
}

} // namespace
