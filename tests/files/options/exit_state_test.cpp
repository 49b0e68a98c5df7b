#include "files/settings/settings_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "files/options/exit_state_reader.h"
#include "files/options/exit_state_writer.h"
#include "files/settings/settings_reader.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>

namespace {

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

    platform::IniFile file(const QString &name) const { return platform::read_ini_file(path(name)); }
};

ExitWindowState sample_state()
{
    ExitWindowState state;
    state.window = {15, 25, 1024, 700, false};
    state.current_printer = 2;
    state.tObjects.cb_Description = "studnia ż";
    state.tObjects.cb_InListShowDesc = true;
    state.tkolizje.rg_PipeOrdinateMode = 1;
    state.tMaterials.rg_SearchWide = 0;
    return state;
}

void fill_form()
{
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
    EXPECT_EQ(written[17 + 26], "Dane/ind_26=126");
    EXPECT_EQ(written[17 + 27], "Dane_szer/width_0=" + QString::number(szerokosci_kolumn_biezace[ColumnCode::ter]));
    EXPECT_EQ(written.mid(71, 4), QStringList({"pliki/plik1=/p/ą.trs", "pliki/plik2=/p/b.trs", "pliki/plik3=",
                                               "pliki/plik4="}));
    EXPECT_EQ(written[75], "pliki_metryka/plik1=/m/1.tsm");
    EXPECT_EQ(written[79], "pliki_skojarzone/plik1=/t/a.wzr");
    EXPECT_EQ(written.mid(83), QStringList({"inne/usertrsdir=/dok/projekty/", "inne/usercalcdir=/dok/kosztorysy/"}));

    ExitWindowState no_description = sample_state();
    no_description.tObjects.cb_Description.clear();
    EXPECT_EQ(exit_settings_updates(no_description).size(), updates.size() - 1);
}

TEST_F(ExitStateTest, WindowRecentFilesFoldersAndColumnsComeBackAtTheNextStart)
{
    fill_form();
    kolejnosc_kolumn.values[0] = 1;
    kolejnosc_kolumn.values[1] = 0;
    szerokosci_kolumn_biezace[ColumnCode::kom] = 333;
    rebuild_column_maps();
    const column_order order = kolejnosc_kolumn;
    const auto widths = szerokosci_kolumn_biezace;
    const Form1State written = Form1;
    ASSERT_TRUE(write_exit_settings(sample_state()));

    reset_settings_state();
    katalog_projektow.clear();
    const MainWindowBounds bounds = read_start_window_settings(QSize(1920, 1080));
    EXPECT_EQ(bounds, sample_state().window);
    EXPECT_EQ(Form1.PM_rec, written.PM_rec);
    EXPECT_EQ(Form1.pm_rec_metryka, written.pm_rec_metryka);
    EXPECT_EQ(Form1.pm_rec_skojarzone, written.pm_rec_skojarzone);
    EXPECT_EQ(katalog_projektow, "/dok/projekty/");
    EXPECT_EQ(katalog_kosztorysow, "/dok/kosztorysy/");
    EXPECT_EQ(kodowanie_ustawien, platform::TextEncoding::Utf8);

    ASSERT_TRUE(czytaj_opcje(default_settings_file(), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, order);
    EXPECT_EQ(szerokosci_kolumn_biezace, widths);
}

TEST_F(ExitStateTest, TheStartDefaultsAreAMaximizedScreenSizedWindowAndTheDocumentFolders)
{
    katalog_dokumentow = "/dok/";
    write_text("trasomat.ini", "[inne]\r\nwindow_state_max=x\r\nwindow_pos_x=abc\r\n", platform::TextEncoding::Ansi,
               false);
    const MainWindowBounds bounds = read_start_window_settings(QSize(1280, 800));
    EXPECT_EQ(bounds, (MainWindowBounds{0, 0, 1280, 800, true}));
    EXPECT_EQ(katalog_projektow, "/dok/projects/");
    EXPECT_EQ(katalog_kosztorysow, "/dok/calculations/");
    EXPECT_EQ(kodowanie_ustawien, platform::TextEncoding::Ansi);
}

TEST_F(ExitStateTest, AnAnsiFileKeepsItsEncodingItsOtherLinesAndNoUtfKey)
{
    const QString text = "; komentarz\r\n[inne]\r\nodstep=15\r\nwindow_pos_x=1\r\n[warstwy]\r\nw1=Łąka\r\n"
                         "[format]\r\njednostka=2\r\n";
    write_text("trasomat.ini", text, platform::TextEncoding::Ansi, false);
    fill_form();
    Form1.PM_rec.Hints[0] = "/p/żółw.trs";
    ASSERT_TRUE(write_exit_settings(sample_state()));

    const QByteArray raw = bytes("trasomat.ini");
    EXPECT_FALSE(raw.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(raw.startsWith("; komentarz\r\n[inne]\r\nodstep=15\r\nwindow_pos_x=15\r\n"));
    const platform::IniFile ini = file("trasomat.ini");
    EXPECT_EQ(ini.encoding, platform::TextEncoding::Ansi);
    EXPECT_FALSE(ini.document.has_key("format", "utf"));
    EXPECT_EQ(ini.document.value("warstwy", "w1"), "Łąka");
    EXPECT_EQ(ini.document.value("format", "jednostka"), "2");
    EXPECT_EQ(ini.document.value("pliki", "plik1"), "/p/żółw.trs");
    EXPECT_EQ(ini.document.value("inne", "ObjectDescription"), "studnia ż");
}

TEST_F(ExitStateTest, AUtf8FileAndANewFileAreUtf8WithTheirMarkAndUtfKey)
{
    write_text("trasomat.ini", "[format]\r\nutf=1\r\n[inne]\r\nObjectDescription=stary opis\r\n");
    ExitWindowState state = sample_state();
    state.tObjects.cb_Description.clear();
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

TEST_F(ExitStateTest, TheProjectsOwnSettingsFileIsWrittenWhenItExists)
{
    write_text("own.ini", "[inne]\r\nodstep=9\r\n");
    biezacy_projekt.plik_ustawien = path("own.ini");
    EXPECT_EQ(exit_settings_file(), path("own.ini"));
    ASSERT_TRUE(write_exit_settings(sample_state()));
    EXPECT_EQ(file("own.ini").document.value("inne", "window_pos_y"), "25");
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
    ASSERT_TRUE(QDir(dir_.path()).mkdir("trasomat.ini")); // in the place of the settings file
    EXPECT_FALSE(write_exit_settings(sample_state()));

    katalog_konfiguracji = path("no/such/folder/");
    EXPECT_FALSE(write_exit_settings(sample_state()));
    EXPECT_TRUE(ui_.fake.messages.empty());
}

TEST_F(ExitStateTest, TheAutosaveFileIsDeleted)
{
    write_text("autosave.~tr", "[format]\r\n");
    delete_autosave_file();
    EXPECT_FALSE(QFile::exists(path("autosave.~tr")));
    delete_autosave_file(); // none there: nothing happens
}
