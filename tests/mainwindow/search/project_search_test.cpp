#include "mainwindow/tabs/profile_tabs_test_support.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "mainwindow/search/project_search.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "trasomat_paths.h"

#include "files/language/caption_table.h"
#include "platform/ini_file.h"

namespace {

using K = ProjectSearch::Key;

// Five profiles p0 .. p4; p1 is "Kanał 1" with a named node, a commented node and a bare
// node at chainage 12.5.
class ProjectSearchTest : public ProfileTabsTest {
protected:
    void SetUp() override
    {
        ProfileTabsTest::SetUp();
        odcinki[1].nazwa = QString::fromUtf8("Kanał 1");
        for (int i = 0; i < 3; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            odcinki[1].wezly.push_back(w);
        }
        odcinki[1].wezly[0].wez = "S1";
        odcinki[1].wezly[1].kom = "studnia";
        odcinki[1].wezly[2].odl = 12.5;
        tabs_odswiez(0);
        tSearch = ProjectSearch();
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < tSearch.result_count(); ++i)
            out << tSearch.result_line(i);
        return out;
    }
    void search(const QString &text)
    {
        tSearch.e_Search = text;
        tSearch.e_SearchChange();
    }
};

TEST_F(ProjectSearchTest, WithoutTextOnlyProfilesAreListedAndNodesThroughText)
{
    tSearch.FormShow();
    EXPECT_EQ(lines(), QStringList({"0|-1=p0", QString::fromUtf8("1|-1=Kanał 1"), "2|-1=p2", "3|-1=p3", "4|-1=p4"}));
    EXPECT_EQ(tSearch.ItemIndex, 0);
    EXPECT_TRUE(tSearch.b_GoTo_Enabled());
    EXPECT_EQ(tSearch.result_display(1), QString::fromUtf8("[P] Kanał 1"));

    // Letter case counts: "Kan" finds the profile, "kan" nothing.
    search("Kan");
    EXPECT_EQ(lines(), QStringList{QString::fromUtf8("1|-1=Kanał 1")});
    search("kan");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(tSearch.b_GoTo_Enabled());
    EXPECT_EQ(tSearch.l_ResultsKeyDown(K::Enter, 10), ProjectSearch::Outcome::None);

    // Nodes by name, by comment, and a bare one by its chainage text.
    // A node's caption is its name and comment joined by " - ".
    search("S1");
    EXPECT_EQ(lines(), QStringList{"1|0=S1 - "});
    EXPECT_EQ(tSearch.result_display(0), QString::fromUtf8("[W] S1 - "));
    search("studnia");
    EXPECT_EQ(lines(), QStringList{"1|1= - studnia"});
    search("12.5");
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines().first().startsWith("1|2="));
    EXPECT_EQ(tSearch.status_text(), QString::fromUtf8("Kanał 1"));
}

TEST_F(ProjectSearchTest, TheCandidatesShowTheProjectAsItWasWhenShown)
{
    // The dialog keeps its own list: what changes while it is open (an autosave, a
    // rename) does not touch it until it is shown again.
    tSearch.FormShow();
    odcinki[0].nazwa = "zmieniony";
    search("p0");
    EXPECT_EQ(lines(), QStringList{"0|-1=p0"});
    tSearch.FormShow();
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ProjectSearchTest, KeysMoveThroughTheResultsWrapping)
{
    tSearch.FormShow();
    EXPECT_EQ(tSearch.e_SearchKeyDown(K::Up, false, 3), ProjectSearch::Outcome::None);
    EXPECT_EQ(tSearch.ItemIndex, 4); // wrapped to the last
    tSearch.e_SearchKeyDown(K::Down, false, 3);
    EXPECT_EQ(tSearch.ItemIndex, 0);
    tSearch.e_SearchKeyDown(K::Left, true, 3);
    EXPECT_EQ(tSearch.ItemIndex, 4);
    tSearch.e_SearchKeyDown(K::Right, true, 3);
    EXPECT_EQ(tSearch.ItemIndex, 0);
    tSearch.l_ResultsKeyDown(K::PageDown, 3);
    EXPECT_EQ(tSearch.ItemIndex, 3);
    tSearch.l_ResultsKeyDown(K::PageDown, 3);
    EXPECT_EQ(tSearch.ItemIndex, 4); // the top item stops at the last
    tSearch.l_ResultsKeyDown(K::Home, 3);
    EXPECT_EQ(tSearch.ItemIndex, 0);
    EXPECT_EQ(tSearch.l_ResultsKeyDown(K::Escape, 3), ProjectSearch::Outcome::Close);
    EXPECT_EQ(tSearch.e_SearchKeyDown(K::Enter, false, 3), ProjectSearch::Outcome::GoTo);
}

TEST_F(ProjectSearchTest, GoToANodeSelectsItsProfileAndRowInTheNameColumn)
{
    tSearch.FormShow();
    search("S1");
    EXPECT_EQ(tSearch.b_GoToClick(), 1);
    EXPECT_EQ(aktywny_profil, 1);
    EXPECT_EQ(Form1.tab_profile.TabIndex, 1);
    EXPECT_EQ(sg1.Row, sg1.FixedRows + 0);
    EXPECT_EQ(sg1.Col, int(pozycje_kolumn[LogicalColumn::wez].value));
}

TEST_F(ProjectSearchTest, TheJoinModeListsProfilesOnlyAndChangesNothingButTheTab)
{
    tSearch.Tag = 1;
    tSearch.FormShow();
    search("1");
    EXPECT_EQ(lines(), QStringList{QString::fromUtf8("1|-1=Kanał 1")});
    const int row = sg1.Row;
    EXPECT_EQ(tSearch.b_GoToClick(), 1);
    EXPECT_EQ(aktywny_profil, 0);
    EXPECT_EQ(Form1.tab_profile.TabIndex, 1);
    EXPECT_EQ(sg1.Row, row);
}

TEST_F(ProjectSearchTest, OverTheEstimatesTheListHoldsThemWithTheirPlace)
{
    tSearch.FormShow({{"Kosztorys A *", "Lublin"}, {"Kosztorys B", "Puławy"}});
    EXPECT_EQ(lines(), QStringList({"0|-2=Kosztorys A Lublin", QString::fromUtf8("1|-2=Kosztorys B Puławy")}));
    EXPECT_EQ(tSearch.result_display(0), "[K] Kosztorys A Lublin");
    EXPECT_EQ(tSearch.status_text(), "Kosztorys A");
    search("Puł");
    EXPECT_EQ(tSearch.b_GoToClick(), 1);
    EXPECT_EQ(aktywny_profil, 0);
}

// Each result is marked with the first letter of the menu caption of its kind in the language
// in force: under English the Polish letters stood ("[W] S1", "[K] Estimate A").
TEST_F(ProjectSearchTest, TheLettersOfTheResultsAreThoseOfTheLanguageInForce)
{
    struct Case {
        const char *file;
        const char *estimate, *profile, *node;
    };
    for (const Case &c : {Case{"english", "E", "P", "N"}, Case{"polski", "K", "P", "W"}}) {
        SCOPED_TRACE(c.file);
        const QString path = QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/") + c.file + ".lng";
        caption_table.load(platform::read_ini_file(path).document);
        tSearch = ProjectSearch();
        tSearch.FormShow();
        EXPECT_EQ(tSearch.result_display(1), QStringLiteral("[%1] ").arg(c.profile) + QString::fromUtf8("Kanał 1"));
        search("S1");
        EXPECT_EQ(tSearch.result_display(0), QStringLiteral("[%1] S1 - ").arg(c.node));
        tSearch.e_Search.clear();
        tSearch.FormShow({{"Estimate A", "Lublin"}});
        EXPECT_EQ(tSearch.result_display(0), QStringLiteral("[%1] Estimate A Lublin").arg(c.estimate));
    }
    caption_table.clear();
}

} // namespace
