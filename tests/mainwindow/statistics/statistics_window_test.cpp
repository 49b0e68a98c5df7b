#include "mainwindow/statistics/statistics_window.h"

#include "mainwindow/statistics/sample_project_support.h"

#include "core/earthwork/objetosc_test_support.h"

#include "core/columns/column_model.h"
#include "core/earthwork/pro_stat.h"
#include "core/model/error_list.h"
#include "core/records/earthwork_slots.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/cells/cell_text.h"
#include "mainwindow/grid/missing_values.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/number_format.h"

#include <gtest/gtest.h>

namespace {

using StatisticsPage = TraportState::Page;
using L = LogicalColumn;

class StatisticsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
        statystyki_projektu();
    }
    void TearDown() override { reset_global_state(); }

    static QString value(int row) { return traport.sag_Stat.cell(2, row); }
    static void select_profile(int index)
    {
        traport.lb_ProfileList.ItemIndex = index;
        traport_logic::lb_ProfileListChange();
    }
    static int all_item() { return int(traport.lb_ProfileList.Items.size()) - 1; }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clipboard;
};

TEST_F(StatisticsWindowTest, OpensOnTheProjectFiguresOfAllDrawnProfiles)
{
    ASSERT_GT(odcinki.size(), 1u);
    traport_logic::FormShow(false);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty()) << ui.fake.texts("notice").join('\n').toStdString();

    ASSERT_EQ(traport.lb_ProfileList.Items.size(), qsizetype(odcinki.size()) + 1);
    EXPECT_EQ(traport.lb_ProfileList.Items.back(), QStringLiteral("wszystkie zaznaczone profile"));
    EXPECT_EQ(traport.lb_ProfileList.ItemIndex, all_item());
    EXPECT_EQ(traport.ActivePage, StatisticsPage::ts_Stat);
    ASSERT_EQ(traport.cb_NetworkType.Items.size(), 8);
    EXPECT_EQ(traport.cb_NetworkType.Items[0], QStringLiteral("wszystkie media"));
    EXPECT_EQ(traport.cb_NetworkType.Items[3], QStringLiteral("kanalizacja"));
    EXPECT_FALSE(traport.cb_NetworkType_Enabled) << "the filter belongs to the materials page";

    EXPECT_GT(value(4).toDouble(), 0.0);
    EXPECT_EQ(traport.sag_Stat.cell(1, 6), QLatin1Char('[') + jednostki_kolumn[code_of(L::spad)] + QLatin1Char(']'));
}

// With the pipe top as the pipe ordinate and depths measured to it, the node table and the
// sheet showed a cover of 1.50 m while the statistics said 1.61 and 1.66 m, the depths to
// the invert, without saying which. The statistics keep the invert depths (the same
// measure for profiles of any pipe reference) and their rows name it; their figures are
// rounded as the node table rounds them.
TEST_F(StatisticsWindowTest, DepthRowsNameTheInvertAndRoundAsTheTable)
{
    traport_logic::FormShow(false);
    EXPECT_EQ(traport.sag_Stat.cell(0, 4), QString::fromUtf8("Zagłębienie dna maks."));
    EXPECT_EQ(traport.sag_Stat.cell(0, 5), QString::fromUtf8("Zagłębienie dna min."));
    traport_look.profiles[0].zaglebienie_maks = 101.145 - 99.0; // 2.144999999999996
    traport_look.profiles[0].zaglebienie_min = 100.0 - 98.35;    // 1.6500000000000057
    traport_look.profiles[0].dlugosc_pikietazu = 0.125;
    select_profile(0);
    EXPECT_EQ(value(4), QStringLiteral("2.15"));
    EXPECT_EQ(value(5), QStringLiteral("1.65"));
    EXPECT_EQ(value(8), QStringLiteral("0.13"));
}

TEST_F(StatisticsWindowTest, CopyGivesFifteenLinesOfThreeCells)
{
    traport_logic::FormShow(false);
    traport_logic::sb_CopyToClipboardClick();
    const QString text = clipboard.fake.content;
    ASSERT_TRUE(text.endsWith("\r\n"));
    const QStringList lines = text.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 15);
    for (int r = 0; r < 15; ++r) {
        const QStringList cells = lines[r].split('\t');
        ASSERT_EQ(cells.size(), 3) << lines[r].toStdString();
        EXPECT_EQ(cells[0], traport.sag_Stat.cell(0, r));
        EXPECT_EQ(cells[2], value(r));
    }

    // The materials page: its title row and one row per item of the project's bill.
    traport.ActivePage = StatisticsPage::ts_Materials;
    traport_logic::PageControl1Change();
    traport_logic::sb_CopyToClipboardClick();
    const QStringList rows = clipboard.fake.content.chopped(2).split("\r\n");
    ASSERT_EQ(rows.size(), qsizetype(traport_look.project.zestawienie.size()) + 1);
    EXPECT_EQ(rows[0], QString::fromUtf8("Nazwa\tIlość\tJedn."));
    EXPECT_TRUE(rows[1].startsWith(traport_look.project.zestawienie[0].dane_glowne.nazwa + '\t'));
}

// The slope rows in the unit of the slope list, with the slope column's decimals.
TEST_F(StatisticsWindowTest, SlopeDisplayModes)
{
    traport_logic::FormShow(false);
    traport_look.profiles[0].spadek_maks = 2.0;
    traport_look.profiles[0].spadek_min = 0.0;
    miejsca_dziesietne_kolumn[L::spad] = 1;
    struct Case {
        int mode;
        const char *largest;
        const char *smallest;
    };
    for (const Case &c : {Case{0, "2.0", "0.0"}, Case{1, "20.0", "0.0"}, Case{2, "50.0", "0.0"}}) {
        SCOPED_TRACE(c.mode);
        topcje.cb_GradientMode = c.mode;
        select_profile(0);
        EXPECT_EQ(value(6), QString(c.largest));
        EXPECT_EQ(value(7), QString(c.smallest));
    }
    // The inverse comes from the slope itself, not from its two-decimal text: 0.333 % is
    // 1:300.3, not 1:303.0.
    traport_look.profiles[0].spadek_maks = 0.333;
    select_profile(0);
    EXPECT_EQ(value(6), QString("300.3"));
}

TEST_F(StatisticsWindowTest, TheJumpGoesToTheNodeOfTheExtreme)
{
    traport_logic::FormShow(false);
    for (int row : {0, 8, 9, 11}) {
        traport_logic::sag_StatClick(row);
        EXPECT_FALSE(traport.sb_GoToNode_Enabled) << row;
        EXPECT_FALSE(traport_logic::sag_StatDblClick(row)) << row;
    }
    traport_logic::sag_StatClick(4);
    EXPECT_TRUE(traport.sb_GoToNode_Enabled);

    // All profiles: the deepest node of the project.
    const auto deepest = traport_logic::sag_StatDblClick(4);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->odcinek, int(traport_look.project.stat_projektu_profile[4]));
    EXPECT_EQ(deepest->wiersz, int(traport_look.project.stat_projektu_wezly[4]));
    EXPECT_EQ(deepest->k, 3);
    ASSERT_TRUE(traport_logic::pokaz(deepest->wiersz, deepest->odcinek, deepest->k));
    EXPECT_EQ(aktywny_profil, deepest->odcinek);
    EXPECT_EQ(selected_tab_profile(), deepest->odcinek);
    EXPECT_EQ(sg1.Row, deepest->wiersz + 2);
    EXPECT_EQ(sg1.Col, pozycje_kolumn[L::zag].value);
    const wezel &w = odcinki[std::size_t(deepest->odcinek)].wezly[std::size_t(deepest->wiersz)];
    EXPECT_DOUBLE_EQ(std::max(w.zag.s1, w.zag.s2), traport_look.project.stat_projektu[4]);

    // One profile: its own longest segment, in the length column.
    Form1.PageControl1.ActivePage = Form1State::Page::ts_DrawingPreview;
    select_profile(2);
    const auto longest = traport_logic::sag_StatDblClick(10);
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->odcinek, 2);
    EXPECT_EQ(longest->wiersz, int(traport_look.profiles[2].nr_odcinka_maks));
    ASSERT_TRUE(traport_logic::pokaz(longest->wiersz, longest->odcinek, longest->k));
    EXPECT_EQ(Form1.PageControl1.ActivePage, Form1State::Page::ts_Data);
    EXPECT_EQ(aktywny_profil, 2);
    EXPECT_EQ(sg1.Row, longest->wiersz + 2);
    EXPECT_EQ(sg1.Col, pozycje_kolumn[L::dlug].value);
    EXPECT_DOUBLE_EQ(odcinki[2].wezly[std::size_t(longest->wiersz)].dlug, traport_look.profiles[2].odcinek_maks);

    // Nothing from the materials page, nor for a row that names no node.
    EXPECT_FALSE(traport_logic::pokaz(1, 0, 7));
    traport.ActivePage = StatisticsPage::ts_Materials;
    EXPECT_FALSE(traport_logic::sag_StatDblClick(4));
}

TEST_F(StatisticsWindowTest, ErrorsOtherThanCostsClashesAndManholesBlockTheFigures)
{
    for (QChar kind : {u'k', u'l', u's'})
        error_add(error_spec{kind, "x", "y"});
    traport_logic::FormShow(false);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    EXPECT_NE(value(4), QStringLiteral("0"));

    error_add(error_spec{u'r', "promień", "za mały"});
    traport_logic::FormShow(false);
    for (int r = 0; r < 15; ++r)
        EXPECT_EQ(value(r), QStringLiteral("0")) << r;
    ASSERT_EQ(ui.fake.texts("notice").size(), 1);
    EXPECT_TRUE(ui.fake.texts("notice")[0].startsWith(
        QString::fromUtf8("Nie można wyświetlić statystyk z powodu wykrytych błędów.\n")));
    // Choosing a profile afterwards shows its figures again.
    select_profile(0);
    EXPECT_NE(value(4), QStringLiteral("0"));
    EXPECT_GT(value(4).toDouble(), 0.0);
}

TEST_F(StatisticsWindowTest, AMissingValueOfTheGridBlocksTheFigures)
{
    EXPECT_TRUE(err_lok(0, 0));
    sg1_cells.set_text(1, L::ter, QString()); // as the grid shows a node without terrain
    EXPECT_FALSE(err_lok(0, 0));
    ASSERT_EQ(lista_bledow.size(), 1u);
    const error_spec &e = lista_bledow[0];
    EXPECT_EQ(e.kod, u'd');
    EXPECT_EQ(e.klucz, QString::fromUtf8("brak wartości"));
    EXPECT_EQ(e.odcinek_idx, pozycje_kolumn[L::ter].value);
    EXPECT_EQ(e.wezel_idx, 3);
    EXPECT_TRUE(e.tekst.startsWith(QLatin1Char('[') + nazwy_kolumn[code_of(L::ter)] + QStringLiteral("], ")));

    traport_logic::FormShow(false);
    EXPECT_EQ(value(4), QStringLiteral("0"));
    EXPECT_EQ(ui.fake.texts("notice").size(), 1);
    // The check runs again at each opening: mended, the figures show.
    sg1_cells.set_text(1, L::ter, QStringLiteral("101.00"));
    traport_logic::FormShow(false);
    EXPECT_TRUE(lista_bledow.empty());
    EXPECT_NE(value(4), QStringLiteral("0"));
}

TEST_F(StatisticsWindowTest, MaterialsPageAndItsNetworkFilter)
{
    mat_stat pipe;
    pipe.dane_glowne.nazwa = "Rura PVC 200";
    pipe.dane_glowne.ilosc = 105.5;
    pipe.dane_glowne.jednostka = 40;
    traport_look.project.zestawienie = {pipe, pipe};
    traport_look.project.zestawienia_sieci[2] = {pipe};
    traport_look.profiles[0].materialy.clear();

    traport_logic::FormShow(true); // the Ctrl key held
    EXPECT_EQ(traport.ActivePage, StatisticsPage::ts_Materials);
    EXPECT_TRUE(traport.cb_NetworkType_Enabled);
    EXPECT_FALSE(traport.sb_GoToNode_Enabled);
    ASSERT_EQ(traport.sag_mat.row_count(), 3);
    EXPECT_EQ(traport.sag_mat.row(1), (QStringList{"Rura PVC 200", "105.50", "m"}));

    traport.cb_NetworkType.ItemIndex = 3; // "kanalizacja"
    traport_logic::lb_ProfileListChange();
    EXPECT_EQ(traport.sag_mat.row_count(), 2);
    traport_look.project.zestawienia_sieci[0].clear();
    traport.cb_NetworkType.ItemIndex = 1; // no material of water mains
    traport_logic::lb_ProfileListChange();
    EXPECT_EQ(traport.sag_mat.row_count(), 2);
    EXPECT_EQ(traport.sag_mat.row(1), (QStringList{"", "", ""}));

    select_profile(0);
    EXPECT_FALSE(traport.cb_NetworkType_Enabled) << "one profile has no filter";
    EXPECT_EQ(traport.sag_mat.row_count(), 2);
}

TEST_F(StatisticsWindowTest, OneProfileHasNoItemForAllProfiles)
{
    odcinki.resize(1);
    tabs_odswiez(0);
    statystyki_projektu();
    traport_logic::FormShow(true);
    ASSERT_EQ(traport.lb_ProfileList.Items.size(), 1);
    EXPECT_EQ(traport.lb_ProfileList.ItemIndex, 0);
    EXPECT_FALSE(traport.cb_NetworkType_Enabled);
    traport.ActivePage = StatisticsPage::ts_Stat;
    const auto jump = traport_logic::sag_StatDblClick(5);
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->odcinek, 0);
    EXPECT_EQ(jump->wiersz, int(traport_look.profiles[0].nr_zaglebienia_min));
}

TEST_F(StatisticsWindowTest, HintsOfTheSurroundAndBeddingRows)
{
    opcja_obsypka = 0.3;
    opcja_podsypka = 0.15;
    EXPECT_EQ(traport_logic::sag_StatHint(1), QString::fromUtf8("Założona wysokość obsypki: 0.3 m plus średnica rury"));
    EXPECT_EQ(traport_logic::sag_StatHint(2), QString::fromUtf8("Założona wysokość podsypki: 0.15 m"));
    EXPECT_TRUE(traport_logic::sag_StatHint(0).isEmpty());
}

// Two small profiles whose figures are worked out by hand. Terrain level along each
// profile, DN 200 pipes, trenches 1.0 m wide with upright walls, bedding 0.1 m and
// surround 0.3 m (the earthwork tests' options), no design terrain:
//   A: chainages 0, 30, 50; terrain 102.0; inverts 100.0, 99.4, 99.2: depths 2.0, 2.6,
//      2.8; slopes 0.6 / 30 = 2.0 % and 0.2 / 20 = 1.0 %.
//   B: chainages 0, 40; terrain 101.0; inverts 99.5, 99.3: depths 1.5, 1.7; slope 0.5 %.
// A stretch's excavation is its length by the width by its mean depth plus the bedding:
// A 30 x (2.3 + 0.1) + 20 x (2.7 + 0.1) = 72 + 56 = 128, B 40 x (1.6 + 0.1) = 68; 196 in all.
// The surround is (DN + 0.3) x width less the pipe's section, pi x 0.1², by the length:
// (0.5 - 0.0314159) x 90 = 42.17. Bedding 0.1 x 90 = 9; turf 1.0 x 90 = 90; trench walls
// two per stretch, length by depth: 2 x (72 + 56 + 68) = 392; soil replacement (0.5 + 0.1)
// x 90 = 54; the pipes' surface DN x length 0.2 x 90 = 18.
class SmallProjectStatistics : public EarthworkTest {
protected:
    void SetUp() override
    {
        EarthworkTest::SetUp();
        set_nodes(0, {make_node(0, 102.0, 100.0), make_node(30, 102.0, 99.4), make_node(50, 102.0, 99.2)}).nazwa = "A";
        set_nodes(1, {make_node(0, 101.0, 99.5), make_node(40, 101.0, 99.3)}).nazwa = "B";
        for (odcinek &o : odcinki)
            o.rysuj = 1;
        topcje.cb_GradientMode = 0;
        miejsca_dziesietne_kolumn[L::spad] = 2;
        statystyki_projektu();
    }
    static QStringList values(int item)
    {
        traport.lb_ProfileList.ItemIndex = item;
        traport_logic::lb_ProfileListChange();
        QStringList out;
        for (int r = 0; r < TraportState::stat_rows; ++r)
            out << traport.sag_Stat.cell(2, r);
        return out;
    }
};

TEST_F(SmallProjectStatistics, FiguresOfEachProfileAndOfAll)
{
    ASSERT_EQ(traport.lb_ProfileList.Items.size(), 3);
    // Excavation, surround, bedding, fill; deepest, shallowest; steepest, flattest slope;
    // length, segments, longest segment; turf, trench walls, soil replacement, pipe surface.
    EXPECT_EQ(values(2), QStringList({"196.00", "42.17", "9.00", "0.00", "2.80", "1.50", "2.00", "0.50", "90.00", "3.00",
                                      "40.00", "90.00", "392.00", "54.00", "18.00"}));
    // One profile: its excavation with three decimals.
    EXPECT_EQ(values(0), QStringList({"128.000", "23.43", "5.00", "0.00", "2.80", "2.00", "2.00", "1.00", "50.00", "2.00",
                                      "30.00", "50.00", "256.00", "30.00", "10.00"}));
    EXPECT_EQ(values(1), QStringList({"68.000", "18.74", "4.00", "0.00", "1.70", "1.50", "0.50", "0.50", "40.00", "1.00",
                                      "40.00", "40.00", "136.00", "24.00", "8.00"}));
    // The jump of the deepest node of all goes to A's last node, of the flattest slope to B.
    traport.ActivePage = TraportState::Page::ts_Stat;
    values(2);
    const auto deepest = traport_logic::sag_StatDblClick(4);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->odcinek, 0);
    EXPECT_EQ(deepest->wiersz, 2);
    const auto flattest = traport_logic::sag_StatDblClick(7);
    ASSERT_TRUE(flattest);
    EXPECT_EQ(flattest->odcinek, 1);
    EXPECT_EQ(flattest->wiersz, 0);
}

} // namespace
