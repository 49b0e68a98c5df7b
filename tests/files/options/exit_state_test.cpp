/*
 * Checks what the program writes to its settings file at exit and what the next start reads back
 * from it. The tests fill global form, folder and column state, turn it into key updates or a
 * written file, then reset that state and read the file again, so a value that returns can only
 * have come from the file. Start-up reading is split in two: read_start_window_settings brings
 * back the window, recent files and folders, and czytaj_opcje the column layout. Other tests cover
 * which file is chosen, its encoding, its end line, silent failure, and the removal of the
 * autosave file.
 */
#include "files/settings/settings_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "files/open_save/autosave.h"
#include "files/options/exit_state_reader.h"
#include "files/options/exit_state_writer.h"
#include "files/options/window_choices.h"
#include "files/options/settings_end_mark.h"
#include "files/settings/settings_reader.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

// Both folders are globals that the exit writer stores as usertrsdir and usercalcdir. The fixture
// gives them known values before each test and empties them afterwards, so that nothing leaks into
// the next one.
class ExitStateTest : public SettingsTest {
protected:
    ExitStateTest()
    {
        katalog_projektow = "/dok/projekty/";
        katalog_kosztorysow = "/dok/kosztorysy/";
    }
    ~ExitStateTest() override
    {
        katalog_projektow.clear();
        katalog_kosztorysow.clear();
    }

    // Gives the encoding along with the parsed document, which lets a test check how a file was
    // stored as well as what it holds.
    platform::IniFile file(const QString &name) const { return platform::read_ini_file(path(name)); }
};

ExitWindowState sample_state()
{
    // Position 15, 25 and size 1024 by 700, not maximized; the last field comes out as
    // window_state_max=0.
    ExitWindowState state;
    state.window = {15, 25, 1024, 700, false};
    return state;
}

// Puts recognisable values into the form globals the exit writer collects from. Just three of the
// five hide toggles are pressed, so ukryj_oslonowe and ukryj_granice stay 0 and a toggle stored
// under the wrong key shows up.
void fill_form()
{
    current_printer = 2;
    tObjects.cb_Description = "studnia ż";
    tObjects.cb_InListShowDesc = true;
    tkolizje.rg_PipeOrdinateMode = 1;
    tMaterials.rg_SearchWide = 0;
    Form1.sb_LockTabShifting.Down = true;
    Form1.tb_HideCrossing.Down = true;
    Form1.tb_HideCrossSections.Down = true;
    Form1.tb_HidePageBorders.Down = true;
    Form1.PM_rec.Hints = {"/p/ą.trs", "/p/b.trs", "", ""};
    Form1.pm_rec_metryka.Hints = {"/m/1.tsm", "", "", ""};
    Form1.pm_rec_skojarzone.Hints = {"/t/a.wzr", "/t/b.wzr", "/t/c.wzr", "/t/d.wzr"};
    katalog_importu_dxf = "/dxf/";
}

} // namespace

// Pins the order of the updates as well as their values. The list is 17 keys of [inne], 27 slots
// of [Dane], 27 widths, three menus of four recent files and the two folders: 17 + 27 + 27 + 12 +
// 2 = 85. The fixed indexes below follow from that, so a key added in the middle shifts those
// after it.
TEST_F(ExitStateTest, KeysAreWrittenInOrderWithTheirValues)
{
    fill_form();
    const auto updates = exit_settings_updates(sample_state());
    QStringList written;
    for (const auto &u : updates)
        written << u.section + "/" + u.key + "=" + u.value;
    const QStringList head = written.mid(0, 17);
    EXPECT_EQ(head, QStringList({"inne/userdxfimportdir=/dxf/", "inne/ObjectDescription=studnia ż",
                                 "inne/current_printer=2", "inne/window_pos_x=15", "inne/window_pos_y=25",
                                 "inne/window_width=1024", "inne/window_height=700", "inne/window_state_max=0",
                                 "inne/zablokuj_zakladki=1", "inne/rzedna_dna_kolizji=1",
                                 "inne/materialy_szukaj_wszedzie=0", "inne/ukryj_kolizje=1", "inne/ukryj_oslonowe=0",
                                 "inne/ukryj_przekroje=1", "inne/ukryj_granice=0", "inne/ukryj_podzial_na_strony=1",
                                 "inne/pokazuj_opisy_zamiast_nazw=1"}));
    EXPECT_EQ(written[17], "Dane/ind_0=0");
    // The last slot belongs to the panel, whose entries are stored as 100 plus the column code:
    // code 26 becomes 126.
    EXPECT_EQ(written[17 + 26], "Dane/ind_26=126");
    EXPECT_EQ(written[17 + 27], "Dane_szer/width_0=" + QString::number(szerokosci_kolumn_biezace[ColumnCode::ter]));
    // Recent files start at 17 + 27 + 27 = 71. Empty places are written too, which lets a
    // shortened list overwrite older entries.
    EXPECT_EQ(written.mid(71, 4), QStringList({"pliki/plik1=/p/ą.trs", "pliki/plik2=/p/b.trs", "pliki/plik3=",
                                               "pliki/plik4="}));
    EXPECT_EQ(written[75], "pliki_metryka/plik1=/m/1.tsm");
    EXPECT_EQ(written[79], "pliki_skojarzone/plik1=/t/a.wzr");
    EXPECT_EQ(written.mid(83), QStringList({"inne/usertrsdir=/dok/projekty/", "inne/usercalcdir=/dok/kosztorysy/"}));

    // An empty description yields no update at all, so the list is one shorter and whatever the
    // file holds for that key stays.
    tObjects.cb_Description.clear();
    EXPECT_EQ(exit_settings_updates(sample_state()).size(), updates.size() - 1);
}

TEST_F(ExitStateTest, WindowRecentFilesFoldersAndColumnsComeBackAtTheNextStart)
{
    fill_form();
    // Exchanging the codes of the first two slots changes the order but keeps it a permutation,
    // which the reader insists on.
    kolejnosc_kolumn.values[0] = 1;
    kolejnosc_kolumn.values[1] = 0;
    szerokosci_kolumn_biezace[ColumnCode::kom] = 333;
    // The maps derived from the order have to be rebuilt after it is edited directly.
    rebuild_column_maps();
    const column_order order = kolejnosc_kolumn;
    const auto widths = szerokosci_kolumn_biezace;
    const Form1State written = Form1;
    ASSERT_TRUE(write_exit_settings(sample_state()));

    // From here the old state is gone. The project folder is emptied by hand so that the reader
    // has to bring it back.
    reset_settings_state();
    katalog_projektow.clear();
    // The screen size passed in is only a fallback: the stored 1024 by 700 must win over 1920 by
    // 1080.
    const MainWindowBounds bounds = read_start_window_settings(QSize(1920, 1080));
    EXPECT_EQ(bounds, sample_state().window);
    EXPECT_EQ(Form1.PM_rec, written.PM_rec);
    EXPECT_EQ(Form1.pm_rec_metryka, written.pm_rec_metryka);
    EXPECT_EQ(Form1.pm_rec_skojarzone, written.pm_rec_skojarzone);
    EXPECT_EQ(katalog_projektow, "/dok/projekty/");
    EXPECT_EQ(katalog_kosztorysow, "/dok/kosztorysy/");
    EXPECT_EQ(kodowanie_ustawien, platform::TextEncoding::Utf8);

    // Column order and widths come back through the general options reader, not through the window
    // settings read above.
    ASSERT_TRUE(czytaj_opcje(default_settings_file(), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, order);
    EXPECT_EQ(szerokosci_kolumn_biezace, widths);
}

TEST_F(ExitStateTest, TheStartDefaultsAreAMaximizedScreenSizedWindowAndTheDocumentFolders)
{
    katalog_dokumentow = "/dok/";
    // Neither value is a number and no size is given. A bad window_state_max counts as maximized,
    // a bad position as 0, and the missing width and height come from the screen size, giving 0,
    // 0, 1280, 800.
    write_text("trasomat.ini", "[inne]\r\nwindow_state_max=x\r\nwindow_pos_x=abc\r\n", platform::TextEncoding::Ansi,
               false);
    const MainWindowBounds bounds = read_start_window_settings(QSize(1280, 800));
    EXPECT_EQ(bounds, (MainWindowBounds{0, 0, 1280, 800, true}));
    // Without stored folders the defaults are built on the document folder, "/dok/" plus a fixed
    // subfolder name.
    EXPECT_EQ(katalog_projektow, "/dok/projects/");
    EXPECT_EQ(katalog_kosztorysow, "/dok/calculations/");
    EXPECT_EQ(kodowanie_ustawien, platform::TextEncoding::Ansi);
}

TEST_F(ExitStateTest, AnAnsiFileKeepsItsEncodingItsOtherLinesAndNoUtfKey)
{
    // Of these keys the exit writer owns only window_pos_x, which goes from 1 to 15 in its place.
    // The comment, odstep, the [warstwy] section and jednostka belong to others and must survive.
    const QString text = "; komentarz\r\n[inne]\r\nodstep=15\r\nwindow_pos_x=1\r\n[warstwy]\r\nw1=Łąka\r\n"
                         "[format]\r\njednostka=2\r\n";
    write_text("trasomat.ini", text, platform::TextEncoding::Ansi, false);
    fill_form();
    Form1.PM_rec.Hints[0] = "/p/żółw.trs";
    ASSERT_TRUE(write_exit_settings(sample_state()));

    // The raw bytes are examined because parsing would hide the byte order mark and the order of
    // the sections.
    const QByteArray raw = bytes("trasomat.ini");
    EXPECT_FALSE(raw.startsWith("\xEF\xBB\xBF"));
    // Every line stays; [format] goes first with the announcement of the end line.
    EXPECT_TRUE(raw.startsWith("; komentarz\r\n[format]\r\njednostka=2\r\nends_with=[koniec]\r\n\r\n"
                               "[inne]\r\nodstep=15\r\nwindow_pos_x=15\r\n"));
    // The closing line is the one announced by ends_with in [format].
    EXPECT_TRUE(raw.endsWith("\r\n[koniec]\r\n"));
    const platform::IniFile ini = file("trasomat.ini");
    EXPECT_EQ(ini.encoding, platform::TextEncoding::Ansi);
    EXPECT_FALSE(ini.document.has_key("format", "utf"));
    EXPECT_EQ(ini.document.value("warstwy", "w1"), "Łąka");
    EXPECT_EQ(ini.document.value("format", "jednostka"), "2");
    // Letters with Polish diacritics have to survive being written in the ANSI encoding and read
    // back.
    EXPECT_EQ(ini.document.value("pliki", "plik1"), "/p/żółw.trs");
    EXPECT_EQ(ini.document.value("inne", "ObjectDescription"), "studnia ż");
}

// Three starting points: a UTF-8 file that has the utf key, one that lacks it, and no file at all.
// Each must end up with utf=1, and a newly created file is UTF-8 from the start.
TEST_F(ExitStateTest, AUtf8FileAndANewFileAreUtf8WithTheirMarkAndUtfKey)
{
    write_text("trasomat.ini", "[format]\r\nutf=1\r\n[inne]\r\nObjectDescription=stary opis\r\n");
    const ExitWindowState state = sample_state();
    tObjects.cb_Description.clear();
    ASSERT_TRUE(write_exit_settings(state));
    EXPECT_TRUE(bytes("trasomat.ini").startsWith("\xEF\xBB\xBF"));
    platform::IniFile ini = file("trasomat.ini");
    EXPECT_EQ(ini.document.value("format", "utf"), "1");
    EXPECT_EQ(ini.document.value("inne", "ObjectDescription"), "stary opis"); // an empty filter keeps it

    // A UTF-8 file with its mark but no key gets the key.
    write_text("trasomat.ini", "[inne]\r\nodstep=1\r\n");
    ASSERT_TRUE(write_exit_settings(state));
    EXPECT_EQ(file("trasomat.ini").document.value("format", "utf"), "1");

    QFile::remove(path("trasomat.ini"));
    ASSERT_TRUE(write_exit_settings(state));
    EXPECT_TRUE(bytes("trasomat.ini").startsWith("\xEF\xBB\xBF"));
    ini = file("trasomat.ini");
    EXPECT_EQ(ini.encoding, platform::TextEncoding::Utf8);
    EXPECT_EQ(ini.document.value("format", "utf"), "1");
    EXPECT_EQ(ini.document.value("inne", "window_width"), "1024");
}

// The project's own settings file is used only while it exists as a regular file. Otherwise
// exit_settings_file falls back to the default file, and the missing one is not created.
TEST_F(ExitStateTest, TheProjectsOwnSettingsFileIsWrittenWhenItExists)
{
    write_text("own.ini", "[inne]\r\nodstep=9\r\n");
    biezacy_projekt.plik_ustawien = path("own.ini");
    EXPECT_EQ(exit_settings_file(), path("own.ini"));
    ASSERT_TRUE(write_exit_settings(sample_state()));
    EXPECT_EQ(file("own.ini").document.value("inne", "window_pos_y"), "25");
    // Writing to the project's file must not create the default one beside it.
    EXPECT_FALSE(QFile::exists(default_settings_file()));

    biezacy_projekt.plik_ustawien = path("gone.ini");
    EXPECT_EQ(exit_settings_file(), default_settings_file());
    ASSERT_TRUE(write_exit_settings(sample_state()));
    EXPECT_FALSE(QFile::exists(path("gone.ini")));
    EXPECT_TRUE(QFile::exists(default_settings_file()));

    biezacy_projekt.plik_ustawien = dir_.path(); // a folder is no settings file
    EXPECT_EQ(exit_settings_file(), default_settings_file());
}

TEST_F(ExitStateTest, AFileThatCannotBeWrittenIsLeftAloneWithoutAMessage)
{
    // A folder bearing the file's name makes the write fail without relying on file permissions.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("trasomat.ini")); // in the place of the settings file
    EXPECT_FALSE(write_exit_settings(sample_state()));

    // The writer does not create missing folders; it reports failure through its return value
    // alone.
    katalog_konfiguracji = path("no/such/folder/");
    EXPECT_FALSE(write_exit_settings(sample_state()));
    EXPECT_TRUE(ui_.fake.messages.empty());
}

// Only this program's own autosave file is deleted; one of another program, or the earlier
// versions' single one, was not offered to this program and stays.
TEST_F(ExitStateTest, OnlyTheProgramsOwnAutosaveFileIsDeleted)
{
    // The timer's save runs first so that there is an autosave file of this program to delete.
    ASSERT_TRUE(t_SaveTimer());
    // Two near namesakes, one without a number and one with the number 1. Both must differ from
    // autosave_file() for the checks below to hold.
    write_text("autosave.~tr", "[format]\r\n");
    write_text("autosave-1.~tr", "[format]\r\n");
    delete_autosave_file();
    EXPECT_FALSE(QFile::exists(autosave_file()));
    EXPECT_TRUE(QFile::exists(path("autosave.~tr")));
    EXPECT_TRUE(QFile::exists(path("autosave-1.~tr")));
    delete_autosave_file(); // none there: nothing happens
}

// The exit writer used to store placeholders for keys the reader never read back
// (current_printer 2 became 0, materialy_szukaj_wszedzie 0 became 1, rzedna_dna_kolizji
// and pokazuj_opisy_zamiast_nazw 1 became 0, ObjectDescription was never read). A file
// that holds every key the exit writer writes, each apart from its default, is read as at
// start-up and written at exit again: it comes out byte for byte the same.
TEST_F(ExitStateTest, EveryKeyWrittenAtExitSurvivesAStartAndAnExit)
{
    const std::map<QString, QString> inne = {
        {"userdxfimportdir", "/dxf/import/"}, {"ObjectDescription", "studnia ż"},
        {"current_printer", "2"},             {"window_pos_x", "15"},
        {"window_pos_y", "25"},               {"window_width", "1024"},
        {"window_height", "700"},             {"window_state_max", "0"},
        {"zablokuj_zakladki", "1"},           {"rzedna_dna_kolizji", "1"},
        {"materialy_szukaj_wszedzie", "0"},   {"ukryj_kolizje", "1"},
        {"ukryj_oslonowe", "1"},              {"ukryj_przekroje", "1"},
        {"ukryj_granice", "1"},               {"ukryj_podzial_na_strony", "1"},
        {"pokazuj_opisy_zamiast_nazw", "1"},  {"usertrsdir", "/dok/moje projekty/"},
        {"usercalcdir", "/dok/moje kosztorysy/"},
    };
    // A stored value for each key: grid columns and panel columns each turned round by one,
    // widths that no column has by default, four recent files per menu.
    auto stored = [&inne](const platform::IniKeyUpdate &key) -> QString {
        // at() throws for a key that has no entry above, so a new [inne] key in the exit writer
        // fails here until it is given a test value.
        if (key.section == "inne")
            return inne.at(key.key);
        // The number after the underscore: ind_5 gives 5. The recent file keys have no underscore
        // and do not use it.
        const int n = key.key.mid(key.key.indexOf('_') + 1).toInt();
        // Grid slots 0 to 13 turn within codes 0 to 13 and panel slots 14 to 26 within 114 to 126:
        // slot 13 gets 0, slot 14 gets 115 and slot 26 gets 114. The result is still a valid
        // order.
        if (key.section == "Dane")
            return QString::number(n < 14 ? (n + 1) % 14 : 114 + (n - 13) % 13);
        // Runs from 41 for column 0 to 223 for column 26, so each width is distinct.
        if (key.section == "Dane_szer")
            return QString::number(41 + 7 * n);
        return "/" + key.section + "/ł" + key.key + ".trs";
    };
    std::vector<platform::IniKeyUpdate> file_keys;
    // The key list is taken from the exit writer itself, so the test follows it when keys are
    // added. The values it gives here are replaced.
    for (platform::IniKeyUpdate key : exit_settings_updates(ExitWindowState{})) {
        key.value = stored(key);
        file_keys.push_back(key);
    }
    // The exit writer adds this key to a UTF-8 file by itself. It has to be there beforehand, or
    // the byte comparison would fail.
    file_keys.push_back({"format", "utf", "1"});
    // mark_settings_end gives the starting file the same end line that the exit writer puts there.
    ASSERT_TRUE(platform::update_ini_keys(path("trasomat.ini"), file_keys, nullptr, platform::TextEncoding::Utf8,
                                          mark_settings_end));
    const QByteArray before = bytes("trasomat.ini");

    // What a start without a settings file gives: every stored value differs from it.
    katalog_konfiguracji = path("empty/");
    ASSERT_TRUE(czytaj_opcje(default_settings_file(), "opcje"));
    std::map<QString, QString> defaults;
    // Passing the defaults through the same writer gives them in the same text form as the stored
    // values, so they can be compared directly.
    for (const auto &key : exit_settings_updates({read_start_window_settings(QSize(1920, 1080))}))
        defaults[key.section + "/" + key.key] = key.value;
    EXPECT_FALSE(defaults.contains("inne/ObjectDescription")); // empty: not written
    // A stored value equal to its default would let a key that is never read pass unnoticed. Keys
    // absent from the defaults, such as format/utf, are skipped.
    for (const auto &key : file_keys) {
        SCOPED_TRACE((key.section + "/" + key.key).toStdString());
        const auto found = defaults.find(key.section + "/" + key.key);
        if (found != defaults.end()) {
            EXPECT_NE(found->second, key.value);
        }
    }
    // Back to the folder with the prepared file; the reset that follows drops the defaults just
    // loaded.
    katalog_konfiguracji = dir_.path() + "/";

    reset_settings_state();
    ExitWindowState at_exit;
    at_exit.window = read_start_window_settings(QSize(1920, 1080));
    ASSERT_TRUE(czytaj_opcje(default_settings_file(), "opcje"));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("\n").toStdString();
    ASSERT_TRUE(write_exit_settings(at_exit));
    EXPECT_EQ(bytes("trasomat.ini"), before);
    const platform::IniDocument after = file("trasomat.ini").document;
    // The byte comparison only says that something differs; this loop names the key.
    for (const auto &key : file_keys) {
        SCOPED_TRACE((key.section + "/" + key.key).toStdString());
        EXPECT_EQ(after.value(key.section, key.key), key.value);
    }
}
