/*
 * Checks how project-scoped settings travel between global state and a project file read in "plik"
 * mode. Tests fill or spoil the globals, write a small file or save one through the whole-file
 * writer, read it and compare the globals. The fallbacks for missing, odd or out-of-range values
 * are covered, and so are the version number, the plant page signal and the language of the
 * sections. Because the state is global, the values set before a reading matter: they show whether
 * the reading replaced them or left them alone.
 */
#include "files/settings/settings_test_support.h"

#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/options/settings_project.h"
#include "files/options/settings_project_uklad.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"

namespace {

// Adds the cost state and the file version to what the base fixture looks after. Both are
// process-wide, so they are reset on the way out as well, or the next test would start with this
// one's values.
class ProjectKeysTest : public SettingsTest {
protected:
    ProjectKeysTest() { reset_kosztorysy_projektu(); }
    ~ProjectKeysTest() override
    {
        reset_kosztorysy_projektu();
        wersja_pliku = 0;
    }

    // The project-scoped lines of the whole-file writer, saved as a project file.
    QStringList save_project(const QString &name)
    {
        // The writer only hands over lines here; the file is made from them by write_text, with a
        // closing line break. The same lines are returned, so a test can check the text and read
        // the file back.
        QStringList lines;
        EXPECT_TRUE(zapisz_opcje_ll(path(name), "plik", lines));
        write_text(name, lines.join("\r\n") + "\r\n");
        return lines;
    }
};

// Gives the fields values that differ from the defaults where these tests know them, such as 120
// against 48 for se_DrainageMinLength, 5 against 3 for tb_DrainageTrenchAmount and false against
// true for cb_IsEndBar. A key that is lost on the way then shows up as a changed value.
void fill_project_keys()
{
    Form1State &f = Form1;
    f.cb_NodeDescription = "@_wezel";
    f.cb_NodeWithSumpDescription = "@_wezel @_rzedna";
    f.cb_SectionDescription = "";
    // The Polish letters here and in the settings path make the round trip depend on the text
    // encoding too.
    f.e_CrossingDescription = "@_tk_medium ą";
    f.e_ProtectingPipeDescription = "rura @_to_typ";
    f.cb_CrossingDescLikeInEditor = false;
    f.cb_ProtectingPipeDescLikeInEditor = false;
    f.e_VentLength = "2.5";
    f.e_ElectrLength = "12";
    f.PageControl2.ActivePageIndex = 1;
    f.se_DrainageMinLength = 120;
    f.tb_DrainageTrenchLength = 25;
    f.tb_DrainageTrenchAmount = 5;
    f.se_DrainageBedsAmount = 3;
    f.cb_DrainagePiezometer = true;
    f.cb_IsEndBar = false;
    f.cb_DrainageEndBar = true;
    // The two sump arrays are exact opposites, so swapping their keys would be noticed.
    f.sg_FirstSump = {true, false, true, false, false, true};
    f.sg_LastSump = {false, true, false, false, true, false};
    f.se_SandFilterMinArea = 35;
    f.tb_SandFilterWidth = 2;
    f.tb_SandFilterLength = 18;
    f.cb_SandFilterAutoCorrect = false;
    biezacy_projekt.plik_ustawien = "/konfig/projekt ł.ini";
    biezacy_projekt.glowny_profil = 3;
    biezacy_projekt.next_typosz_id = 41;
    kosztorysy_projektu.parametry_w_projekcie = true;
}

} // namespace

TEST_F(ProjectKeysTest, EveryProjectKeySurvivesAProjectFile)
{
    fill_project_keys();
    // A copy, not a reference: Form1 is wiped before the reading and the comparison needs the old
    // values.
    const Form1State written = Form1;
    const QStringList lines = save_project("p.trs");
    EXPECT_TRUE(lines.contains("wersja=2026.08"));
    EXPECT_TRUE(lines.contains("main_profile=3"));
    EXPECT_TRUE(lines.contains("kolumny=14"));

    // Without these resets the values set above would still be in place, and the comparisons would
    // pass even if the reading did nothing.
    reset_settings_state();
    reset_kosztorysy_projektu();
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    const Form1State &f = Form1;
    EXPECT_EQ(f.cb_NodeDescription, written.cb_NodeDescription);
    EXPECT_EQ(f.cb_NodeWithSumpDescription, written.cb_NodeWithSumpDescription);
    EXPECT_EQ(f.cb_SectionDescription, written.cb_SectionDescription);
    EXPECT_EQ(f.e_CrossingDescription, written.e_CrossingDescription);
    EXPECT_EQ(f.e_ProtectingPipeDescription, written.e_ProtectingPipeDescription);
    EXPECT_EQ(f.cb_CrossingDescLikeInEditor, written.cb_CrossingDescLikeInEditor);
    EXPECT_EQ(f.cb_ProtectingPipeDescLikeInEditor, written.cb_ProtectingPipeDescLikeInEditor);
    EXPECT_EQ(f.e_VentLength, written.e_VentLength);
    EXPECT_EQ(f.e_ElectrLength, written.e_ElectrLength);
    EXPECT_EQ(f.se_DrainageMinLength, written.se_DrainageMinLength);
    EXPECT_EQ(f.tb_DrainageTrenchLength, written.tb_DrainageTrenchLength);
    EXPECT_EQ(f.tb_DrainageTrenchAmount, written.tb_DrainageTrenchAmount);
    EXPECT_EQ(f.se_DrainageBedsAmount, written.se_DrainageBedsAmount);
    EXPECT_EQ(f.cb_DrainagePiezometer, written.cb_DrainagePiezometer);
    EXPECT_EQ(f.cb_IsEndBar, written.cb_IsEndBar);
    EXPECT_EQ(f.cb_DrainageEndBar, written.cb_DrainageEndBar);
    EXPECT_EQ(f.sg_FirstSump, written.sg_FirstSump);
    EXPECT_EQ(f.sg_LastSump, written.sg_LastSump);
    EXPECT_EQ(f.se_SandFilterMinArea, written.se_SandFilterMinArea);
    EXPECT_EQ(f.tb_SandFilterWidth, written.tb_SandFilterWidth);
    EXPECT_EQ(f.tb_SandFilterLength, written.tb_SandFilterLength);
    EXPECT_EQ(f.cb_SandFilterAutoCorrect, written.cb_SandFilterAutoCorrect);
    EXPECT_EQ(biezacy_projekt.plik_ustawien, "/konfig/projekt ł.ini");
    EXPECT_EQ(biezacy_projekt.next_typosz_id, 41);
    EXPECT_EQ(biezacy_projekt.glowny_profil, -1); // the project reader takes it, once the profiles are read
    EXPECT_TRUE(kosztorysy_projektu.parametry_w_projekcie);
    // The saved version 2026.08 gives the digits 202608, and 202608 - 3 * 65536 = 6000 is what 16
    // bits keep.
    EXPECT_EQ(wersja_pliku, 6000);
    EXPECT_TRUE(warnings().isEmpty());
}

// The bound settings file used to reach only the options dialog's label, which the copy
// into the controls at the end of the reading overwrote from the still empty binding: the
// next save of the project dropped its settings file.
TEST_F(ProjectKeysTest, TheBoundSettingsFileStaysBoundAfterTheReading)
{
    // A file with this single key is enough, as the other keys may be missing without failing the
    // reading.
    write_text("b.trs", "[format]\r\nConfigFile=/k/moje.ini\r\n");
    ASSERT_TRUE(czytaj_opcje(path("b.trs"), "plik"));
    EXPECT_EQ(biezacy_projekt.plik_ustawien, "/k/moje.ini");
    EXPECT_EQ(topcje.l_FileSettings.Hint, "/k/moje.ini");

    // The save comes after contr2var, so the path has to survive that step as well as the reading
    // itself.
    GlobalOptionLinks links;
    contr2var(links);
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("b.trs"), "plik", lines));
    EXPECT_TRUE(lines.contains("ConfigFile=/k/moje.ini"));
}

// Characters that are not digits are skipped, so "1.9.9" becomes 199 and "abc" has nothing left
// and gives 0. Longer numbers wrap around at 65536 and are not refused.
TEST_F(ProjectKeysTest, VersionKeepsTheDigitsIn16Bits)
{
    // 10^20 is a multiple of 65536, so twenty nines leave 65535.
    const std::pair<const char *, uint16_t> cases[] = {
        {"2026.08", 6000}, {"2.13", 213}, {"", 0}, {"abc", 0}, {"1.9.9", 199}, {"99999999999999999999", 65535}};
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(project_file_version(text), expected);
    }
    // Starts from a value other than 0, so the 0 below must come from the reading.
    wersja_pliku = 77;
    ASSERT_TRUE(czytaj_opcje(path("none.trs"), "plik"));
    EXPECT_EQ(wersja_pliku, 0); // a file without the key is of version 0
}

TEST_F(ProjectKeysTest, MissingKeysTakeTheirDefaultsFromTheMostUsedLists)
{
    const QChar sep(0x00A4);
    // Only the item before the separator becomes the default: "@_nazwa" is expected and "@_inna"
    // is ignored. A list with one item gives that item, and an empty list gives an empty
    // description.
    najczestsze_wartosci[5] = QString("@_nazwa") + sep + "@_inna";
    najczestsze_wartosci[11] = "@_jedyna";
    najczestsze_wartosci[6] = "";
    // Puts other values in place first, so that each default seen below has replaced something,
    // for example 48 in place of 120.
    fill_project_keys();
    ASSERT_TRUE(czytaj_opcje(path("none.trs"), "plik"));
    const Form1State &f = Form1;
    EXPECT_EQ(f.cb_NodeDescription, "@_nazwa");
    EXPECT_EQ(f.cb_NodeWithSumpDescription, "@_jedyna");
    EXPECT_EQ(f.cb_SectionDescription, "");
    EXPECT_EQ(f.e_CrossingDescription, "@_tk_czy_projektowana|'[proj]'|' ' @_tk_medium @_tk_zaglebienie m");
    EXPECT_EQ(f.e_ProtectingPipeDescription, "@_to_typ @_to_srednica mm, L=@_to_dlugosc m");
    EXPECT_TRUE(f.cb_CrossingDescLikeInEditor);
    EXPECT_EQ(f.se_DrainageMinLength, 48);
    EXPECT_EQ(f.tb_DrainageTrenchAmount, 3);
    EXPECT_EQ(f.tb_SandFilterWidth, 4);
    EXPECT_EQ(f.tb_SandFilterLength, 6); // the default 5 lies below the slider's minimum
    EXPECT_EQ(f.se_SandFilterMinArea, 20);
    EXPECT_TRUE(f.cb_IsEndBar);
    EXPECT_EQ(biezacy_projekt.plik_ustawien, "");
    // Without the first key the sump marks stay as they were.
    EXPECT_EQ(f.sg_FirstSump, (std::array<bool, 6>{true, false, true, false, false, true}));
}

// The values are taken from the file into Form1, but a save made straight afterwards must not
// bring the keys back.
TEST_F(ProjectKeysTest, OlderKeysOfTheProfilePanelAreReadButNotWritten)
{
    write_text("o.trs", "[inne]\r\npoziom=1\r\npoziom_wart=101,5\r\npskala=1\r\npskalax=500\r\n"
                        "[format]\r\nstartX=10.5\r\nstartY=-3\r\nstartAngle=45\r\n");
    ASSERT_TRUE(czytaj_opcje(path("o.trs"), "plik"));
    EXPECT_TRUE(Form1.cb_CompareLevel);
    // The decimal comma of the file arrives as a point.
    EXPECT_EQ(Form1.e_CompareLevel, "101.5");
    EXPECT_TRUE(Form1.cb_CustomXScale);
    EXPECT_EQ(Form1.e_ProfileXScale, "500");
    EXPECT_EQ(Form1.e_StartX, "10.5");
    EXPECT_EQ(Form1.e_StartY, "-3");
    EXPECT_EQ(Form1.e_StartAngle, "45");

    // The lines are joined so that one substring search covers them all; "pskala" therefore also
    // catches "pskalax".
    const QString written = save_project("w.trs").join("\n");
    for (const char *key : {"poziom=", "pskala", "startX", "startAngle"})
        EXPECT_FALSE(written.contains(key)) << key;
}

TEST_F(ProjectKeysTest, SumpMarksAreOneCharacterPerDrainageLine)
{
    // All marks start as set, so an empty result shows that the missing second key cleared them.
    Form1.sg_LastSump.fill(true);
    write_text("s.trs", "[uklad]\r\nu_dr_st_roz=101000\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.trs"), "plik"));
    EXPECT_EQ(Form1.sg_FirstSump, (std::array<bool, 6>{true, false, true, false, false, false}));
    EXPECT_EQ(Form1.sg_LastSump, (std::array<bool, 6>{})); // read with the first key, missing: empty

    // Both lengths are off on purpose. "01" sets the second mark and leaves the other four false;
    // of "0000011111" only the first six characters count, so just the last mark is set.
    write_text("t.trs", "[uklad]\r\nu_dr_st_roz=01\r\nu_dr_st_zam=0000011111\r\n");
    ASSERT_TRUE(czytaj_opcje(path("t.trs"), "plik"));
    EXPECT_EQ(Form1.sg_FirstSump, (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_EQ(Form1.sg_LastSump, (std::array<bool, 6>{false, false, false, false, false, true}));

    // The second key is looked at only when the first is present. Here it stands alone, so its six
    // ones are ignored and the marks from the previous file remain.
    write_text("z.trs", "[uklad]\r\nu_dr_st_zam=111111\r\n");
    ASSERT_TRUE(czytaj_opcje(path("z.trs"), "plik"));
    EXPECT_EQ(Form1.sg_LastSump, (std::array<bool, 6>{false, false, false, false, false, true}));
}

// The page is taken also while the plant page is off, so that the project saves the page
// it was saved with: it used to keep the page another project had left, and a project
// saved with page 1 and the plant page off came back with page 0.
TEST_F(ProjectKeysTest, TheStoredPageIsTakenAndItsFiguresRefreshed)
{
    struct Case {
        const char *value;
        bool plant_page;
        int page;
        int refreshed; // -1: none
    };
    // A number that is no page, 5 or -1, ends on page 0 and sends no signal. Text that is no
    // number counts as 0, which is a page, so it does send one.
    const Case cases[] = {
        {"1", true, 1, 1}, {"1", false, 1, 1}, {"0", true, 0, 0}, {"5", true, 0, -1},
        {"-1", true, 0, -1}, {"x", true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.plant_page ? " shown" : " hidden"));
        int refreshed = -1;
        // Serves as the connection's context. It is declared after refreshed and so destroyed
        // before it, which cuts the connection while the captured variable still exists and leaves
        // no listener for the next case.
        QObject plant_page;
        QObject::connect(&project_notifier(), &ProjectNotifier::treatment_plant_page_read, &plant_page,
                         [&refreshed](int page) { refreshed = page; });
        // Clears the page left by the previous case, so a 1 can only come from this file.
        Form1.PageControl2.ActivePageIndex = 0;
        // The project's own switch of the plant page is read before the page.
        write_text("a.trs", QString("[inne]\r\noczyszczalnia=%1\r\n[uklad]\r\nu_active=%2\r\n")
                                .arg(c.plant_page ? 1 : 0)
                                .arg(c.value));
        ASSERT_TRUE(czytaj_opcje(path("a.trs"), "plik"));
        EXPECT_EQ(Form1.PageControl2.ActivePageIndex, c.page);
        EXPECT_EQ(refreshed, c.refreshed);
    }
}

// Covers both ends and bad text: 9 trenches come down to 6, a trench length of 2 goes up to 6, a
// width of 0 becomes 1 and the text "x" becomes 1. The area of -4 ends at 20, the same figure a
// missing key gives.
TEST_F(ProjectKeysTest, SliderValuesOutsideTheirRangeAreMovedIntoIt)
{
    write_text("r.trs", "[uklad]\r\nu_dr_niti=9\r\nu_dr_nitd=2\r\nu_fi_szer=0\r\nu_dr_ilpol=x\r\nu_fi_powi=-4\r\n");
    ASSERT_TRUE(czytaj_opcje(path("r.trs"), "plik"));
    EXPECT_EQ(Form1.tb_DrainageTrenchAmount, 6);
    EXPECT_EQ(Form1.tb_DrainageTrenchLength, 6);
    EXPECT_EQ(Form1.tb_SandFilterWidth, 1);
    EXPECT_EQ(Form1.se_DrainageBedsAmount, 1);
    EXPECT_EQ(Form1.se_SandFilterMinArea, 20);
}

TEST_F(ProjectKeysTest, ThePipeSystemCounterIsReadWithTheProjectOnly)
{
    write_text("s.ini", "[inne]\r\nnext_typosz_id=7\r\n");
    // Differs from the 7 in the file, so it is plain which of the two readings changed the
    // counter.
    biezacy_projekt.next_typosz_id = 12;
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    EXPECT_EQ(biezacy_projekt.next_typosz_id, 12); // a settings file hands out no ids again
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "plik"));
    EXPECT_EQ(biezacy_projekt.next_typosz_id, 7);
}

// The language of a project file's language-bound sections belongs to the project read,
// not to the program: another project put in force (a new one, one made in memory) writes
// the sections of the language in force and takes nothing of the file read before.
TEST_F(ProjectKeysTest, TheLanguageOfTheSectionsIsTheProjectsOwn)
{
    const QString in_force = settings_language();
    // Picks whichever of the two languages is not in force, so the test does not depend on the
    // starting language.
    const QString other = in_force == QStringLiteral("english") ? QStringLiteral("polski") : QStringLiteral("english");
    QStringList lines = save_project("own.trs");
    // Without a language-bound section in the saved file the renaming below would change nothing
    // and the test would prove nothing.
    ASSERT_TRUE(lines.join('\n').contains(QStringLiteral("table_content_") + in_force));
    // Turns the file into one saved under the other language by rewriting section headers only.
    // With polski in force, "[table_content_polski]" loses its last 7 characters, the name and the
    // bracket, and gets "english]" instead.
    for (QString &line : lines)
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char('_') + in_force + QLatin1Char(']')))
            line = line.left(line.size() - in_force.size() - 1) + other + QLatin1Char(']');
    write_text("foreign.trs", lines.join("\r\n") + "\r\n");

    ASSERT_TRUE(czytaj_opcje(path("foreign.trs"), "plik"));
    EXPECT_EQ(project_settings_language(), other);

    // Replacing the project record alone must bring back the language in force, so the language
    // read from a file may not be kept anywhere outside that record.
    biezacy_projekt = projekt{};
    EXPECT_EQ(project_settings_language(), in_force);
    const QStringList written = save_project("after.trs");
    EXPECT_TRUE(written.join('\n').contains(QStringLiteral("table_content_") + in_force));
    EXPECT_FALSE(written.join('\n').contains(QStringLiteral("table_content_") + other));
}
