#include "files/open_save/open_save_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/state/form1_state.h"
#include "files/open_save/new_project.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/save_prompt.h"
#include "files/particulars/tdane_state.h"
#include "files/project/project_file.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

using platform::Answer;

class SavePromptTest : public OpenSaveTest {
protected:
    SavePromptTest()
    {
        make_small_project();
        zmiany_niezapisane = 1;
    }
    int questions() const { return int(shown("ask").size()); }
};

TEST_F(SavePromptTest, NoQuestionUnlessTheProjectIsModifiedAndHoldsData)
{
    zmiany_niezapisane = 0;
    EXPECT_EQ(czy_zapis(QString()), Answer::No);
    zmiany_niezapisane = 1;
    odcinki.assign(1, odcinek{});
    odcinki[0].opisy_terenu.emplace_back(); // a terrain description alone is no data
    EXPECT_EQ(czy_zapis(QString()), Answer::No);
    EXPECT_EQ(questions(), 0);
}

TEST_F(SavePromptTest, TheDataTest)
{
    const auto one_node = [](const char *name) {
        odcinki.assign(1, odcinek{});
        odcinki[0].wezly.resize(1);
        odcinki[0].wezly[0].wez = QString::fromUtf8(name);
        odcinki[0].wezly[0].mat = QStringLiteral("PVC"); // filled in automatically: no data
    };
    // The grid's row of the node decides: with the name, comment and object columns alone
    // in the grid, the automatic fill in the panel's rows is no data.
    const std::array grid = {ColumnCode::wez, ColumnCode::kom, ColumnCode::obiekt};
    uint8_t slot = 0;
    for (ColumnCode c : grid)
        kolejnosc_kolumn[GridSlot(slot++)] = uint8_t(to_index(c));
    for (ColumnCode c : all_of<ColumnCode>())
        if (std::find(grid.begin(), grid.end(), c) == grid.end())
            kolejnosc_kolumn[GridSlot(slot++)] = uint8_t(to_index(c) + 100);
    rebuild_column_maps();
    one_node("");
    EXPECT_TRUE(czypuste(0, 0));
    one_node("K1");
    EXPECT_FALSE(czypuste(0, 0));
    // With the default columns the row shows the node's chainage, inverts and depths.
    reset_column_layout();
    one_node("");
    EXPECT_FALSE(czypuste(0, 0));

    odcinki.assign(3, odcinek{});
    EXPECT_TRUE(czypuste(0, 2));
    odcinki[2].kolizje.emplace_back();
    EXPECT_FALSE(czypuste(0, 2));
    EXPECT_TRUE(czypuste(0, 1));
    EXPECT_TRUE(czypuste(2, 1));
    odcinki[1].granice.emplace_back();
    odcinki[1].rzedne.emplace_back();
    odcinki[1].osadniki.emplace_back();
    EXPECT_TRUE(czypuste(0, 1));
}

// Right after everything was deleted the question offered Yes first, so that Enter wrote
// the emptied project over its file.
TEST_F(SavePromptTest, NoIsTheDefaultOnceNoNodeIsLeft)
{
    ui_.fake.answers = {Answer::Cancel, Answer::Cancel};
    EXPECT_EQ(czy_zapis(QString()), Answer::Cancel);
    for (odcinek &o : odcinki)
        o.wezly.clear(); // the crossing stays: the project still holds data
    EXPECT_EQ(czy_zapis(QString()), Answer::Cancel);
    EXPECT_EQ(ui_.fake.asked, (std::vector{platform::Buttons::YesNoCancel, platform::Buttons::YesNoCancelDefaultNo}));
}

TEST_F(SavePromptTest, YesSavesAndPutsTheFileFirstInTheRecentMenu)
{
    plik_projektu = path("a.trs");
    ui_.fake.answers = {Answer::Yes};
    EXPECT_EQ(czy_zapis(QString()), Answer::Yes);
    EXPECT_EQ(shown("ask"), QStringList({"Czy zapisać bieżące dane?"}));
    EXPECT_TRUE(QFileInfo::exists(path("a.trs")));
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_EQ(Form1.PM_rec.Hints[0], path("a.trs"));
}

// Yes with an untitled project whose name dialog was cancelled, or with a save that
// failed, used to let New, Open and Exit go on and discard the project. Both now count
// as Cancel.
TEST_F(SavePromptTest, YesWithoutASavedFileCountsAsCancel)
{
    ui_.fake.answers = {Answer::Yes};
    EXPECT_EQ(sb_nowy_projektClick(QString()), false);
    EXPECT_EQ(node_names().size(), 2);
    EXPECT_EQ(zmiany_niezapisane, 1);

    plik_projektu = path("no/such/folder/a.trs");
    ui_.fake.answers = {Answer::Yes};
    EXPECT_EQ(czy_zapis(QString()), Answer::Cancel);
    EXPECT_EQ(shown("error").size(), 1);
    EXPECT_EQ(node_names().size(), 2);
    EXPECT_EQ(Form1.PM_rec.Hints[0], QString());
}

TEST_F(SavePromptTest, NoDiscardsAndANewProjectStartsClean)
{
    plik_projektu = path("a.trs");
    biezacy_projekt.plik_ustawien = path("own.ini");
    biezacy_projekt.glowny_profil = 1;
    odcinki[0].pl2r_wart = 0;
    Form1.rb_FlowDirectionLR = false;
    Form1.rb_FlowDirectionRL = true;
    Form1.CR = 2;
    tdane.sag_dane_kadra.set_cell(1, 1, QStringLiteral("Kowalski"));
    info_table_lines = {QStringLiteral("[rozne]"), QStringLiteral("tytul=Lipowa")};
    ui_.fake.answers = {Answer::No};
    ASSERT_TRUE(sb_nowy_projektClick(QString()));
    EXPECT_FALSE(QFileInfo::exists(path("a.trs")));
    EXPECT_EQ(Form1.PM_rec.Hints[0], path("a.trs"));
    EXPECT_TRUE(plik_projektu.isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
    ASSERT_EQ(odcinki.size(), 1u);
    EXPECT_EQ(odcinki[0].nazwa, "profil1");
    EXPECT_TRUE(odcinki[0].wezly.empty());
    EXPECT_EQ(odcinki[0].pl2r_wart, 1);
    EXPECT_TRUE(Form1.rb_FlowDirectionLR);
    EXPECT_EQ(biezacy_projekt.glowny_profil, -1);
    EXPECT_TRUE(biezacy_projekt.plik_ustawien.isEmpty());
    EXPECT_EQ(Form1.CR, 1);
    EXPECT_EQ(tdane.sag_dane_kadra.cell(1, 1), QString()); // the designer table is emptied
    EXPECT_TRUE(info_table_lines.isEmpty());
    // A configuration without estimate parameters gives the shipped ones (labour, overheads,
    // profit and VAT were 0, so every labour row of an estimate came out 0,00).
    EXPECT_TRUE(kosztorysy_projektu.jednolita_stawka);
    EXPECT_EQ(kosztorysy_projektu.stawka_rg, 4200);
    EXPECT_EQ(kosztorysy_projektu.stawki.n_vat, 23);
    EXPECT_EQ(kosztorysy_projektu.stawki.n_kpR, 65.0);
    EXPECT_EQ(kosztorysy_projektu.stawki.n_zR, 12.0);
}

TEST_F(SavePromptTest, CancelKeepsTheProject)
{
    plik_projektu = path("a.trs");
    ui_.fake.answers = {Answer::Cancel};
    EXPECT_FALSE(sb_nowy_projektClick(QString()));
    EXPECT_EQ(plik_projektu, path("a.trs"));
    EXPECT_EQ(node_names().size(), 2);
    EXPECT_EQ(Form1.PM_rec.Hints[0], QString());
}

} // namespace
