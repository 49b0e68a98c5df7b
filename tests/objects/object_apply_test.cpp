#include "qt_gtest_printers.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/model/record_compare_support.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "files/open_save/project_open.h"
#include "global_state_support.h"
#include "object_catalogue_support.h"
#include "objects/object_file.h"
#include "objects/pipe_system_actions.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
testing::AssertionResult same_records(const T &a, const T &b)
{
    RecordDiff d;
    compare_records(d, QStringLiteral("record"), a, b);
    if (d.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << d.report().toStdString();
}

class ObjectApplyTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        home.enter();
        ASSERT_TRUE(home.install());
        ASSERT_TRUE(otworz(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs"));
        biezacy_projekt.studzienki.clear(); // the sample's own manholes: the tests count those they add
        aktywny_profil = 0;
    }
    void TearDown() override { reset_global_state(); }

    // The browser in pick mode on node `node` of the active profile, with a kind filter.
    void pick(const QString &filter, int node)
    {
        sg1.Row = sg1.FixedRows + node;
        tObjectsWindow.Tag = 0;
        tObjectsWindow.l_Found_Hint = filter;
        tObjectsWindow.FormShow();
    }
    void choose(int line)
    {
        tObjectsWindow.lb_Objects.ItemIndex = line;
        tObjectsWindow.lb_ObjectsClick();
        tObjectsWindow.b_OKClick();
    }
    wezel &node(int i) { return odcinki[aktywny_profil].wezly[size_t(i)]; }

    CatalogueHome home;
    platform::ScopedScriptedUi ui;
};

} // namespace

TEST_F(ObjectApplyTest, EveryShippedManholeTypeAppliesToANodeOfTheSampleProject)
{
    ASSERT_TRUE(biezacy_projekt.studzienki.empty());
    pick("sump", 0);
    const int types = int(tObjectsWindow.lb_Objects.Items.size());
    ASSERT_GE(types, 9);
    ASSERT_LE(types, int(odcinki[0].wezly.size()));
    QString with_fittings;
    for (int i = 0; i < types; ++i) {
        SCOPED_TRACE(tObjectsWindow.lb_Objects.Items.at(i).toStdString());
        pick("sump", i);
        choose(i);
        const mat_studzienka expected = czytaj_dane_studzienka(tObjectsWindow.selected_file());
        tObjectsWindow.close();
        ASSERT_EQ(int(biezacy_projekt.studzienki.size()), i + 1);
        const mat_studzienka &m = biezacy_projekt.studzienki.back();
        EXPECT_EQ(m.dane_glowne.nazwa, expected.dane_glowne.nazwa);
        EXPECT_EQ(m.diameter, expected.diameter);
        EXPECT_EQ(m.kind, expected.kind);
        EXPECT_EQ(m.dane_dodatkowe.nazwa_wezla, node(i).wez);
        EXPECT_TRUE(inlets_hold(m.inlets, odcinki[0].idp, node(i).id));
        EXPECT_EQ(znajdz_obiekt(0, uint16_t(i), odcinki, biezacy_projekt), i);
        EXPECT_EQ(node(i).kom, expected.dane_dodatkowe.opis);
        EXPECT_EQ(m.fittings, expected.fittings);
        if (m.dane_glowne.nazwa == u"Studnia wodomierzowa DN1200")
            with_fittings = m.fittings;
    }
    // The water-meter chamber's fittings come with it.
    EXPECT_EQ(with_fittings, "zas;wod;z;zas;");
    EXPECT_TRUE(ui.fake.messages.empty());

    // The same node again: its manhole is replaced, and the node is listed once.
    pick("sump", 1);
    choose(0);
    EXPECT_EQ(int(biezacy_projekt.studzienki.size()), types);
    EXPECT_EQ(biezacy_projekt.studzienki[1].inlets.count(inlet_key(odcinki[0].idp, node(1).id)), 1);
}

// While the project's manhole list shows, the browser appends its manhole to the list and
// the editor edits the list's selected manhole: no node is touched, whatever kind the
// current node has.
TEST_F(ObjectApplyTest, WithTheManholeListShowingTheObjectWindowsWorkOnTheList)
{
    pick("sump", 0);
    choose(1);
    tObjectsWindow.close();
    ASSERT_EQ(biezacy_projekt.studzienki.size(), 1u);
    const mat_studzienka first = biezacy_projekt.studzienki[0];
    const wezel before = node(3);

    lista_studzienek_widoczna = true;
    lista_studzienek_wybrana = 0;
    pick("sump", 3);
    choose(0);
    tObjectsWindow.close();
    ASSERT_EQ(biezacy_projekt.studzienki.size(), 2u);
    EXPECT_TRUE(same_records(biezacy_projekt.studzienki[0], first));
    EXPECT_FALSE(inlets_hold(biezacy_projekt.studzienki[1].inlets, odcinki[0].idp, node(3).id));
    EXPECT_TRUE(same_records(node(3), before));

    // The editor on the list's line 1, with the current row on node 0 and its manhole 0.
    lista_studzienek_wybrana = 1;
    sg1.Row = sg1.FixedRows;
    tObjectProp.Tag = 1;
    tObjectProp.l_ObjectKind = "sump";
    tObjectProp.l_ObjectKind_Tag = -1;
    tObjectProp.FormShow();
    EXPECT_EQ(tObjectProp.robocze_dane_glowne.nazwa, biezacy_projekt.studzienki[1].dane_glowne.nazwa);
    tObjectProp.robocze_dane_glowne.nazwa = "Edytowana";
    tObjectProp.b_OKClick();
    tObjectProp.Visible = false;
    EXPECT_EQ(biezacy_projekt.studzienki.size(), 2u);
    EXPECT_EQ(biezacy_projekt.studzienki[1].dane_glowne.nazwa, "Edytowana");
    EXPECT_TRUE(same_records(biezacy_projekt.studzienki[0], first));
}

// A tank-like node without a tank record used to run the tank steps with record -1. The
// browser's OK now adds the node's tank, and the editor shows no record for index -1.
TEST_F(ObjectApplyTest, ATankNodeWithoutARecordGetsOneAndKeepsItOnTheNextApply)
{
    node(3).obiekt = "osadnik";
    ASSERT_TRUE(odcinki[0].osadniki.empty());
    pick("osadnik", 3);
    ASSERT_FALSE(tObjectsWindow.lb_Objects.Items.isEmpty());
    choose(0);
    tObjectsWindow.close();
    ASSERT_EQ(odcinki[0].osadniki.size(), 1u);
    EXPECT_EQ(odcinki[0].osadniki[0].dane_dodatkowe.nr, node(3).id);
    EXPECT_GT(odcinki[0].osadniki[0].volume, 0);
    pick("osadnik", 3);
    choose(1);
    tObjectsWindow.close();
    EXPECT_EQ(odcinki[0].osadniki.size(), 1u);

    tObjectProp.robocza_osadnik = mat_osadnik{};
    tObjectProp.Tag = 1;
    tObjectProp.l_ObjectKind = "osadnik";
    tObjectProp.l_ObjectKind_Tag = -1;
    tObjectProp.FormShow();
    EXPECT_EQ(tObjectProp.robocza_osadnik.volume, 0);
}

TEST_F(ObjectApplyTest, AProjectTankSetsTheSegmentFromItsSize)
{
    // Where the coordinates give the lengths, they give this one too.
    topcje.CalcLengthAngleFromCoords = false;
    node(2).obiekt = "osadnik";
    sg1.Row = sg1.FixedRows + 2;
    znak_spadku = 1;
    mat_osadnik tank;
    tank.length = 0;
    tank.width = 2000;
    tank.height_inlet_bottom = 1200;
    tank.height_outlet_bottom = 1100;
    tank.dane_dodatkowe.nr = node(2).id;
    odcinki[0].osadniki.push_back(tank);
    tObjectProp.Tag = 1;
    tObjectProp.l_ObjectKind = "osadnik";
    tObjectProp.l_ObjectKind_Tag = 0;
    tObjectProp.FormShow();
    tObjectProp.b_OKClick();
    EXPECT_DOUBLE_EQ(node(2).dlug, 2.0);
    EXPECT_DOUBLE_EQ(node(2).spad, 5.0);
    EXPECT_EQ(odcinki[0].osadniki.size(), 1u);
}

TEST_F(ObjectApplyTest, AGutterKeepsItsBuildingRowsInVarAndItsDiameterInVar2)
{
    node(4).obiekt = "rynna";
    sg1.Row = sg1.FixedRows + 4;
    tObjectProp.Tag = 1;
    tObjectProp.l_ObjectKind = "rynna";
    tObjectProp.l_ObjectKind_Tag = -1;
    tObjectProp.FormShow();
    ASSERT_EQ(tObjectProp.RowCount(), 1 + 8 + 13);
    EXPECT_EQ(tObjectProp.Cells[4], not_applicable);
    tObjectProp.take_cell(9, "2.5");
    tObjectProp.take_cell(21, "150");
    tObjectProp.b_OKClick();
    EXPECT_EQ(node(4).var, "2.5|||||0||0|||||");
    EXPECT_EQ(node(4).var2, "150|");

    tObjectProp.FormShow(); // the node's values come back on their rows
    EXPECT_EQ(tObjectProp.Cells[9], "2.5");
    EXPECT_EQ(tObjectProp.Cells[21], "150");
    tObjectProp.take_cell(9, "");
    tObjectProp.take_cell(21, "auto");
    tObjectProp.b_OKClick();
    EXPECT_TRUE(node(4).var.isEmpty());
    EXPECT_TRUE(node(4).var2.isEmpty());
}

TEST_F(ObjectApplyTest, APipeSystemFromTheLibraryJoinsTheProjectAndBecomesTheDefault)
{
    biezacy_projekt.typoszeregi.clear();
    biezacy_projekt.next_typosz_id = 7;
    for (auto &odc : odcinki)
        odc.main_typosz_id = -1;
    tPipeSystem.Visible = true;
    pick("pipe", 0);
    ASSERT_GE(tObjectsWindow.lb_Objects.Items.size(), 4);
    choose(0);
    tObjectsWindow.close();
    pipe_system_added();
    ASSERT_EQ(biezacy_projekt.typoszeregi.size(), 1u);
    EXPECT_EQ(biezacy_projekt.typoszeregi[0].dane_glowne.indeks, 7);
    EXPECT_EQ(biezacy_projekt.next_typosz_id, 8);
    EXPECT_FALSE(biezacy_projekt.typoszeregi[0].srednice.isEmpty());
    EXPECT_EQ(odcinki[0].main_typosz_id, 7);

    pick("pipe", 0);
    choose(1);
    tObjectsWindow.close();
    pipe_system_added();
    EXPECT_EQ(biezacy_projekt.typoszeregi.size(), 2u);
    EXPECT_EQ(odcinki[0].main_typosz_id, 7); // the second one is not made the default

    ui.fake.answers = {platform::Answer::Yes};
    tPipeSystem.lb_System.ItemIndex = 0;
    ASSERT_TRUE(usun(0));
    EXPECT_EQ(biezacy_projekt.typoszeregi.size(), 1u);
    EXPECT_EQ(biezacy_projekt.typoszeregi[0].dane_glowne.indeks, 8);
}

namespace {
// Each profile as an opening links and recomputes it: the nodes' links and materials of
// every profile that move, "profile: node" for each.
QStringList links_an_opening_moves()
{
    QStringList moved;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const std::vector<wezel> before = odcinki[p].wezly;
        tPipeSystem.odswiez_idx_w_odc(int(p), -1);
        przelicz(uint16_t(p), false, GridSlot::all());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const wezel &w = odcinki[p].wezly[i];
            if (w.typosz_idx != before[i].typosz_idx || w.typosz_idx2 != before[i].typosz_idx2 ||
                w.mat != before[i].mat)
                moved << QStringLiteral("%1: %2").arg(p).arg(i);
        }
    }
    return moved;
}
} // namespace

// The pipe-system commands reach every profile at once, not only the one shown: deleting
// a system moves the places of those after it, and a system made the default of every
// profile gives its material to all of them.
TEST_F(ObjectApplyTest, PipeSystemCommandsLinkEveryProfileAtOnce)
{
    topcje.cb_Material = true;
    tPipeSystem.odswiez_idx_w_odc(-1, -1);
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        przelicz(uint16_t(p), false, GridSlot::all());
    ASSERT_TRUE(links_an_opening_moves().isEmpty());
    ASSERT_GE(biezacy_projekt.typoszeregi.size(), 3u);

    ui.fake.answers = {platform::Answer::Yes};
    tPipeSystem.odswiez();
    ASSERT_TRUE(usun(0));
    EXPECT_EQ(links_an_opening_moves(), QStringList());

    ui.fake.answers = {platform::Answer::Yes};
    tPipeSystem.lb_System.ItemIndex = 0;
    SetAsDefault(true);
    const QString material = biezacy_projekt.typoszeregi[0].dane_dodatkowe.material;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            if (w.typosz_idx2 >= 0)
                EXPECT_EQ(w.mat, material) << o.nazwa.toStdString();
    EXPECT_EQ(links_an_opening_moves(), QStringList());
}
