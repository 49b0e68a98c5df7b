// Opening brings the project to the state the program keeps it in, so that looking at it
// (the tabs, the preview in every view, the statistics) changes nothing that is saved.
// Before, a tab switch rewrote the trench widths of its profile from the options in force
// over the widths the file held, and a preview wrote its comparison level into every
// profile, even into those whose level is worked out: a project opened, looked at and
// saved differed from the one saved at once, by which tabs the user happened to click.
#include "mainwindow/drawing/character_measure_support.h"
#include "mainwindow/statistics/sample_project_support.h"

#include "core/earthwork/statistics_extremes.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/objects/node_lookup.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/project/project_step.h"
#include "files/project/project_writer.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/number_format.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Options that work out trench widths from the diameters with sloped walls: the sample
// was made without them.
const char *other_options = "[autouzup]\r\nauto_trench_width=2\r\nbtrench_slope=1\r\n"
                            "[inne]\r\nadd2diameter=0.30\r\ntrench_slope=1.0\r\n";

class OpenedProject : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { reset_global_state(); }

    // The sample opened as the window opens it, under the default options or (true) under
    // the other ones.
    void open(bool other)
    {
        if (other)
            ASSERT_TRUE(platform::write_text_file(dir.filePath("trasomat.ini"), other_options,
                                                  platform::TextEncoding::Utf8, true));
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
        po_otwarciu_projektu();
    }

    QByteArray saved() const { return project_file_contents(dir.filePath("osiedle.trs")); }

    void draw(Form1State::PreviewButton view)
    {
        Form1.press_preview_button(view);
        CharacterMeasure measure;
        DrawMakeContext context;
        context.measure = &measure;
        context.profile_view = view == Form1State::PreviewButton::tb_PreviewProfile;
        draw_make(QStringLiteral("in"), context);
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

TEST_P(OpenedProject, LookingAtItInEveryWayChangesNothingThatIsSaved)
{
    open(GetParam());
    const QByteArray at_once = saved();
    for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t) {
        tab_profile_select(t);
        ASSERT_EQ(saved(), at_once) << "tab " << t;
    }
    tab_profile_select(0);
    using B = Form1State::PreviewButton;
    Form1.tb_PreviewSump.Tag = 100; // the first manhole of the list
    for (B view : {B::tb_PreviewProfile, B::tb_PreviewScheme, B::tb_PreviewSump, B::tb_PreviewProfile}) {
        draw(view);
        ASSERT_EQ(saved(), at_once) << "view " << int(view);
    }
    statystyki_projektu();
    EXPECT_EQ(saved(), at_once);
    EXPECT_TRUE(lista_cofnij.empty());
}

INSTANTIATE_TEST_SUITE_P(DefaultAndOtherOptions, OpenedProject, ::testing::Bool());

// The sample was saved as the program leaves a project: opened under the options it was
// made with, nothing changes and nothing is said.
TEST_F(OpenedProject, AProjectAsTheProgramLeftItOpensUnchangedAndUnmodified)
{
    open(false);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
}

// Opened under other options, the stored trench widths give way to those of the options in
// force at once, in every profile; the user is told once, naming the profiles, and may save.
TEST_F(OpenedProject, StoredValuesThatTheOptionsChangeAreChangedAtOnceAndTold)
{
    open(true);
    const QStringList notices = ui.fake.texts("notice");
    ASSERT_EQ(notices.size(), 1);
    for (const odcinek &o : odcinki) {
        EXPECT_TRUE(notices.front().contains(o.nazwa)) << o.nazwa.toStdString();
        // 0.30 m beside the larger diameter, rounded up to whole centimetres, at the bottom.
        const wezel &w = o.wezly.front();
        EXPECT_NEAR(w.szer.s2, std::ceil((0.30 + std::max(w.fi.s1, w.fi.s2) / 1000.0) * 100.0 - 1e-9) / 100.0, 1e-9);
    }
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(Form1.a_ProjectSave.Enabled);
}

// The preview works the comparison level of a profile without one of its own out for the
// drawing and the panel shows it; the profile keeps the value it holds.
TEST_F(OpenedProject, APreviewWritesNoComparisonLevelIntoTheProfiles)
{
    open(false);
    std::vector<double> held;
    for (const odcinek &o : odcinki) {
        ASSERT_EQ(o.poziom, 0);
        held.push_back(o.poziom_wart);
    }
    draw(Form1State::PreviewButton::tb_PreviewProfile);
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        EXPECT_EQ(odcinki[p].poziom_wart, held[p]);
        EXPECT_GT(poziom_porownawczy_profilu(uint16_t(p)), 90.0);
    }
    EXPECT_EQ(Form1.e_CompareLevel, platform::format_f(poziom_porownawczy_profilu(aktywny_profil)));
}

// A change of the options that changes the project recomputes every profile with them at
// once (a tab switch afterwards changes nothing more); the steps of the undo history, made
// under the old options, are dropped and the user is told.
TEST_F(OpenedProject, OptionsThatChangeTheProjectRecomputeItWholeAndEndTheUndoHistory)
{
    open(false);
    lista_cofnij.push_front({QStringLiteral("x"), tundo{}});
    ProjectStep before(QStringLiteral("options"));
    topcje.rg_AutoTrenchWidth = 2;
    topcje.e_AutoAdd2Diameter = QStringLiteral("0.30");
    uzgodnij_projekt(false, false, nullptr);
    po_zmianie_opcji(before);
    EXPECT_TRUE(lista_cofnij.empty());
    EXPECT_EQ(ui.fake.texts("notice").size(), 1);
    EXPECT_EQ(zmiany_niezapisane, 1);
    const QByteArray recomputed = saved();
    for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t)
        tab_profile_select(t);
    EXPECT_EQ(saved(), recomputed);
}

// Options that change only settings the project file keeps (the sheet fitted to the page)
// changed the saved project without marking it: "Nowy projekt" dropped them unasked. They
// mark it now and are one undo step, the earlier steps kept.
TEST_F(OpenedProject, OptionsThatChangeOnlyKeptSettingsAreOneUndoStep)
{
    open(false);
    lista_cofnij.push_front({QStringLiteral("x"), tundo{}});
    zmiany_niezapisane = 0;
    const QByteArray before = saved();
    ProjectStep step(QStringLiteral("Konfiguracja"));
    topcje.cb_Fit2Page = !topcje.cb_Fit2Page;
    uzgodnij_projekt(false, false, nullptr);
    po_zmianie_opcji(step);
    const QByteArray after = saved();
    ASSERT_NE(after, before);
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    ASSERT_EQ(lista_cofnij.size(), 2u);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(saved(), before);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(saved(), after);
}

// A flow typed into a branch reaches the collector at once. It used to be summed into its
// own profile only, so that the collector's sums changed when its tab was next looked at.
// Undo and redo leave the network summed as well.
TEST_F(OpenedProject, AFlowTypedIntoABranchIsSummedDownstreamBeforeAnyLook)
{
    open(false);
    const QByteArray before = saved();
    const int branch = 1; // S2 joins S1
    tab_profile_select(branch);
    zatwierdz_komorke(pozycje_kolumn[LogicalColumn::flow], 1, QStringLiteral("3.5"));
    const QByteArray edited = saved();
    ASSERT_NE(edited, before);
    for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t)
        tab_profile_select(t);
    draw(Form1State::PreviewButton::tb_PreviewProfile);
    EXPECT_EQ(saved(), edited);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(saved(), before);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(saved(), edited);
}

// A profile of one node, a manhole, whose manhole (found by its inlet) still bore another
// name: the one-state pass left profiles of one node out, and the statistics, which find
// every node's manhole, named it after the node. The pass names it as the views find it.
TEST_F(OpenedProject, TheManholeOfAOneNodeProfileIsNamedAsTheViewsFindIt)
{
    open(false);
    odcinek lone;
    lone.idp = 99;
    lone.nazwa = QStringLiteral("lone");
    wezel w;
    w.id = 2;
    w.wez = QStringLiteral("Z9");
    w.obiekt = QStringLiteral("sump");
    lone.wezly = {w};
    odcinki.push_back(lone);
    mat_studzienka m;
    m.dane_dodatkowe.nazwa_wezla = QStringLiteral("s1*");
    m.inlets = inlet_key(99, 2) + QChar(inlet_separator);
    biezacy_projekt.studzienki.push_back(m);

    uzgodnij_projekt(false, false, nullptr);
    EXPECT_EQ(biezacy_projekt.studzienki.back().dane_dodatkowe.nazwa_wezla, QStringLiteral("Z9"));
    const QByteArray settled = saved();
    statystyki_projektu();
    EXPECT_EQ(saved(), settled);
}

} // namespace
