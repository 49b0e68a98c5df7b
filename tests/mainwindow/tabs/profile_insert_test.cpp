#include "mainwindow/tabs/profile_tabs_test_support.h"

#include "core/creation/node_creation.h"
#include "files/open_save/autosave.h"
#include "core/objects/node_lookup.h"
#include "core/state/folders.h"
#include "files/open_save/project_save.h"
#include "mainwindow/tabs/profile_insert.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/text_file.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class ProfileInsertTest : public ProfileTabsTest {
protected:
    void SetUp() override
    {
        ProfileTabsTest::SetUp();
        katalog_konfiguracji = dir.path() + "/";
        tabs_odswiez(1);
        twstaw_tab = TwstawTabState();
        twstaw_tab.l_ProfileName_Tag = 1;
        twstaw_tab.FormShow();
    }
    // Profile p2 gets two nodes "M1" and "M2"; the project a manhole of "M1".
    void give_p2_a_manhole()
    {
        for (int i = 0; i < 2; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(7 + i);
            w.wez = QStringLiteral("M%1").arg(i + 1);
            w.obiekt = "sump";
            odcinki[2].wezly.push_back(w);
        }
        mat_studzienka m;
        m.dane_dodatkowe.nazwa_wezla = "M1";
        m.dane_glowne.nazwa = "DN1000";
        biezacy_projekt.studzienki = {m};
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(platform::write_file_bytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ProfileInsertTest, EmptyProfilesTakeTheFirstFreeNumbersOneAfterAnother)
{
    twstaw_tab.se_Quantity = 3;
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(names(), QStringList({"p0", "p1", "profil1", "profil2", "profil3", "p2", "p3", "p4"}));
    EXPECT_EQ(aktywny_profil, 4);
    EXPECT_EQ(Form1.tab_profile.TabIndex, 4);
    EXPECT_EQ(odcinki[4].idp, 17); // one above the largest, 14, after two more
}

TEST_F(ProfileInsertTest, CopiesBeforeTheCurrentProfileEndUpInReverseOrderWithTheirManholes)
{
    give_p2_a_manhole();
    twstaw_tab.rb_InsertFromCurrentFileClick();
    EXPECT_EQ(twstaw_tab.lb_odcinki, QStringList({"p0", "p1", "p2", "p3", "p4"}));
    twstaw_tab.selected = {false, false, true, true, false};
    twstaw_tab.cb_InsertBefore = true;
    twstaw_tab.se_Quantity = 2;
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    // Every copy goes before the one inserted last, the chosen items in list order.
    EXPECT_EQ(names(), QStringList({"p0", "p3", "p2", "p3", "p2", "p1", "p2", "p3", "p4"}));
    ASSERT_EQ(odcinki[2].wezly.size(), 2u);
    EXPECT_EQ(odcinki[2].wezly[0].id, 7); // the nodes keep their ids
    EXPECT_NE(odcinki[2].idp, odcinki[6].idp);
    // The manhole of M1 once more per copy.
    EXPECT_EQ(biezacy_projekt.studzienki.size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(autosave_file()));
}

// A new empty profile is of network type "inny" unless the options say it takes the
// type of the profile that was current; profiles copied from a file keep their own.
TEST_F(ProfileInsertTest, AnEmptyProfileTakesTheCurrentNetworkTypeWhenTheOptionsSaySo)
{
    odcinki[aktywny_profil].networktype = QChar('d');
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(odcinki[aktywny_profil].nazwa, "profil1");
    EXPECT_EQ(odcinki[aktywny_profil].networktype, QChar('i'));

    odcinki[aktywny_profil].networktype = QChar('k');
    topcje.cb_NetworkTypeLikeCurrent = true;
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(odcinki[aktywny_profil].nazwa, "profil2");
    EXPECT_EQ(odcinki[aktywny_profil].networktype, QChar('k'));
}

TEST_F(ProfileInsertTest, NoChosenItemInsertsNothing)
{
    twstaw_tab.rb_InsertFromCurrentFileClick();
    EXPECT_FALSE(twstaw_tab.sb_okClick());
    EXPECT_EQ(odcinki.size(), 5u);
}

TEST_F(ProfileInsertTest, AnOldTextFileFillsANewProfileNeverTheCurrentOne)
{
    odcinki[1].wezly.push_back(czysty_wezel());
    // Two nodes of the old format (10 lines each: terrain, invert, depth, length, slope,
    // material, diameter, chainage, object, comment), then "$$$".
    QByteArray text;
    for (int i = 0; i < 2; ++i)
        text += QByteArray::number(100 + i) + "\n99\n1\n50\n1\nPVC\n200\n" + QByteArray::number(50 * i) +
                "\n\nstary\n";
    text += "$$$\n";
    twstaw_tab.choose_file(write("stary.txt", text));
    EXPECT_EQ(twstaw_tab.lb_odcinki, QStringList{"odcinek1"});
    EXPECT_EQ(twstaw_tab.st_FileName, "stary.txt");
    twstaw_tab.select_all();
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(names(), QStringList({"p0", "p1", "odcinek1", "p2", "p3", "p4"}));
    EXPECT_EQ(odcinki[1].wezly.size(), 1u); // the current profile kept its node
    EXPECT_EQ(odcinki[2].wezly.size(), 2u);
}

// An old text file with a line no project has (a megabyte of digits, say) was read whole
// and then said to be missing; it is refused at that line and nothing is inserted.
TEST_F(ProfileInsertTest, AnOldTextFileWithAnEndlessLineIsRefusedAtThatLine)
{
    const QByteArray text = "100\n99\n" + QByteArray(1 << 20, '7') + "\n50\n1\nPVC\n200\n0\n\nstary\n$$$\n";
    twstaw_tab.choose_file(write("stary.txt", text));
    twstaw_tab.select_all();
    EXPECT_FALSE(twstaw_tab.sb_okClick());
    EXPECT_EQ(names(), QStringList({"p0", "p1", "p2", "p3", "p4"}));
    QStringList shown;
    for (const auto &m : ui.fake.messages)
        shown << m.text;
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].contains("linia 3")) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].contains(QString::fromUtf8("Pliku nie znaleziono"))) << shown[0].toStdString();
}

TEST_F(ProfileInsertTest, ACopyOfAnotherFileKeepsItsNodeIdsUnderANewProfileId)
{
    const QByteArray file = "[format]\nutf=1\n[p0]\nidp=40\nnazwa=obcy\nwiersze=4\nwez=A\xC2\xA4" "B\xC2\xA4\nid=5\xC2\xA4" "9\xC2\xA4\n"
                            "[sumps]\nm_st0=\n";
    twstaw_tab.choose_file(write("obcy.trs", file));
    EXPECT_EQ(twstaw_tab.lb_odcinki, QStringList{"obcy"});
    twstaw_tab.selected = {true};
    twstaw_tab.e_tab_nazwa = "kopia";
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(names(), QStringList({"p0", "p1", "kopia", "p2", "p3", "p4"}));
    EXPECT_EQ(odcinki[2].idp, 15);
    ASSERT_EQ(odcinki[2].wezly.size(), 2u);
    EXPECT_EQ(odcinki[2].wezly[1].id, 9);
    // A file that is neither gives an empty list: OK then inserts empty profiles.
    twstaw_tab.choose_file(write("inny.dat", "x"));
    EXPECT_TRUE(twstaw_tab.lb_odcinki.isEmpty());
}

TEST_F(ProfileInsertTest, InsertingStopsAtTheProfileLimit)
{
    // Copies used to be inserted past the limit, up to 200 of each chosen profile.
    while (odcinki.size() < std::size_t(max_profiles) - 2)
        odcinki.push_back(odcinki.back());
    twstaw_tab.se_Quantity = 5;
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(odcinki.size(), std::size_t(max_profiles));
    ASSERT_EQ(ui.fake.texts("notice").size(), 1);
    EXPECT_TRUE(ui.fake.texts("notice").first().startsWith(QString::fromUtf8("Nie można dodać nowego profilu.")));
}

TEST_F(ProfileInsertTest, RenamingAcceptsAnEmptyName)
{
    twstaw_tab.l_ProfileName_Tag = 0;
    twstaw_tab.FormShow();
    EXPECT_EQ(twstaw_tab.e_tab_nazwa, "p1");
    EXPECT_EQ(twstaw_tab.Height, 130);
    twstaw_tab.e_tab_nazwa.clear();
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(odcinki[1].nazwa, "");
    EXPECT_EQ(Form1.tab_profile.Tabs.at(1), "001=");
}

// A name is kept without the blanks around it, which the project file does not give back:
// a name of blanks alone renames to no name and makes a new profile take a number.
TEST_F(ProfileInsertTest, ANameIsKeptWithoutTheBlanksAroundIt)
{
    for (const auto &[typed, kept] : {std::pair{"  ", ""}, std::pair{" S1 ", "S1"}, std::pair{"\tS 2", "S 2"}}) {
        twstaw_tab.l_ProfileName_Tag = 0;
        twstaw_tab.FormShow();
        twstaw_tab.e_tab_nazwa = QString::fromUtf8(typed);
        EXPECT_TRUE(twstaw_tab.sb_okClick());
        EXPECT_EQ(odcinki[aktywny_profil].nazwa, kept) << typed;
    }
    twstaw_tab.l_ProfileName_Tag = 1;
    twstaw_tab.FormShow();
    twstaw_tab.e_tab_nazwa = " ";
    EXPECT_TRUE(twstaw_tab.sb_okClick());
    EXPECT_EQ(odcinki[aktywny_profil].nazwa, "profil1");
}

} // namespace
