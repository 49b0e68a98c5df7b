#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "files/language/language.h"
#include "files/open_save/autosave.h"
#include "files/open_save/project_open_state.h"
#include "files/project/project_writer.h"
#include "files/settings/language_setup.h"
#include "global_state_support.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/startup/shutdown.h"
#include "mainwindow/startup/startup.h"
#include "mainwindow/startup/startup_folders.h"
#include "mainwindow/startup/startup_screens.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/cp1250.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using platform::Answer;
using platform::Folder;

// A program started in a temporary home: the registry names a configuration and a
// documents folder there, the program folder has no language files (they come from the
// source tree), and the user interface is scripted.
class StartupTest : public ::testing::Test {
protected:
    StartupTest()
    {
        reset_global_state();
        QDir(dir_.path()).mkpath("config");
        QDir(dir_.path()).mkpath("docs");
        QDir(dir_.path()).mkpath("program");
        registry_.fake.write_string(registry_key, "userconfig_dir_v2", dir_.filePath("config"));
        registry_.fake.write_string(registry_key, "userdocs_dir_v2", dir_.filePath("docs") + "/");
    }
    ~StartupTest() override { reset_global_state(); }

    QString config(const QString &name) const { return dir_.filePath("config/" + name); }
    void write_settings(const QString &text) const
    {
        ASSERT_TRUE(platform::write_text_file(config("trasomat.ini"), text, platform::TextEncoding::Utf8, true));
    }
    // A project of one profile with two nodes written to `file`.
    static void write_project(const QString &file, const char *first_node)
    {
        reset_project_state();
        odcinki[0].wezly.resize(2);
        odcinki[0].wezly[0].wez = QString::fromUtf8(first_node);
        odcinki[0].wezly[1].wez = QStringLiteral("end");
        odcinki[0].wezly[0].id = 1;
        odcinki[0].wezly[1].id = 2;
        ASSERT_TRUE(write_project_file(file).ok);
        reset_project_state();
    }
    void start(const QStringList &arguments)
    {
        FormCreate(QSize(1280, 800));
        FormShow(arguments);
    }

    QTemporaryDir dir_;
    platform::ScopedFakeRegistry registry_;
    platform::ScopedScriptedUi ui_;
    platform::ScopedFolderOverride program_{Folder::Program, dir_.filePath("program")};
    platform::ScopedDecimalSeparator separator_{QChar('.')};
};

TEST_F(StartupTest, FoldersComeFromTheRegistryWithATrailingSlash)
{
    resolve_folders();
    EXPECT_EQ(katalog_konfiguracji, dir_.filePath("config") + "/");
    EXPECT_EQ(katalog_dokumentow, dir_.filePath("docs") + "/");
    EXPECT_EQ(katalog_programu, dir_.filePath("program") + "/");
    EXPECT_TRUE(nazwa_programu.isEmpty());
    registry_.fake.write_string(registry_key, "name", "Trasomat");
    resolve_folders();
    EXPECT_EQ(nazwa_programu, "Trasomat");
}

// Settings used to go to the program's folder while it was writable (a build folder, a
// download folder). Without a registry folder the user's standard folders are taken and
// made, however writable the program's folder is.
TEST_F(StartupTest, AMissingRegistryFolderFallsBackToTheUsersFoldersNeverTheProgramFolder)
{
    registry_.fake.write_string(registry_key, "userconfig_dir_v2", dir_.filePath("nowhere"));
    registry_.fake.values.remove(QString("%1|%2").arg(registry_key.toCaseFolded(), "userdocs_dir_v2"));
    platform::ScopedFolderOverride user(Folder::UserConfig, dir_.filePath("xdg/trasomat"));
    platform::ScopedFolderOverride docs(Folder::Documents, dir_.filePath("xdg/Documents"));
    ASSERT_TRUE(QFileInfo(dir_.filePath("program")).isWritable());
    resolve_folders();
    EXPECT_EQ(katalog_programu, dir_.filePath("program") + "/");
    EXPECT_EQ(katalog_konfiguracji, dir_.filePath("xdg/trasomat") + "/");
    EXPECT_EQ(katalog_dokumentow, dir_.filePath("xdg/Documents") + "/");
    EXPECT_TRUE(QFileInfo(katalog_konfiguracji).isDir());
    EXPECT_TRUE(QFileInfo(katalog_dokumentow).isDir());
}

// A trasomat.ini beside the program is taken over once: copied into a configuration
// folder that has none, never over one that has its own, and read from there.
TEST_F(StartupTest, SettingsBesideTheProgramAreTakenOverOnce)
{
    const QString beside = dir_.filePath("program/trasomat.ini");
    ASSERT_TRUE(platform::write_text_file(beside, "[inne]\r\nwindow_state_max=0\r\nwindow_width=777\r\n",
                                          platform::TextEncoding::Utf8, true));
    const MainWindowBounds bounds = FormCreate(QSize(1280, 800));
    EXPECT_EQ(bounds.Width, 777);
    EXPECT_EQ(platform::read_ini_file(config("trasomat.ini")).document.value("inne", "window_width"), "777");
    EXPECT_TRUE(QFileInfo::exists(beside)); // left where it was

    write_settings("[inne]\r\nwindow_state_max=0\r\nwindow_width=640\r\n");
    EXPECT_FALSE(migrate_program_folder_settings());
    EXPECT_EQ(FormCreate(QSize(1280, 800)).Width, 640);
}

TEST_F(StartupTest, AFreshConfigurationFolderGetsItsObjectsFolder)
{
    resolve_folders();
    EXPECT_TRUE(prepare_configuration_folder());
    EXPECT_TRUE(QFileInfo(config("objects")).isDir());
    // with the catalogue the program ships
    EXPECT_TRUE(QFileInfo::exists(config("objects/studnie/studnia_betonowa_dn1000.tso")));
    EXPECT_TRUE(ui_.fake.messages.empty());

    // A library the user keeps is never touched again.
    QFile::remove(config("objects/studnie/studnia_betonowa_dn1000.tso"));
    EXPECT_TRUE(prepare_configuration_folder());
    EXPECT_FALSE(QFileInfo::exists(config("objects/studnie/studnia_betonowa_dn1000.tso")));
}

TEST_F(StartupTest, TheWindowIsKeptOnTheScreens)
{
    const std::vector<QRect> one{{0, 0, 1920, 1080}};
    const std::vector<QRect> two{{-1920, 0, 1920, 1080}, {0, 0, 1920, 1080}};
    const struct {
        const char *name;
        std::vector<QRect> screens;
        QPoint stored;
        QPoint kept;
    } cases[] = {
        {"far left on one screen", one, {-5000, 100}, {0, 100}},
        {"beyond the right edge", one, {2500, 100}, {0, 100}},
        {"below every screen", one, {100, 1500}, {100, 0}},
        {"above the screens", one, {100, -40}, {100, 0}},
        {"on the left screen of two", two, {-1000, 50}, {-1000, 50}},
        {"left of both", two, {-3000, 50}, {-1920, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowBounds stored{c.stored.x(), c.stored.y(), 800, 600, false};
        const MainWindowBounds kept = keep_on_screens(stored, c.screens);
        EXPECT_EQ(QPoint(kept.Left, kept.Top), c.kept);
        EXPECT_EQ(kept.Width, 800);
    }
}

TEST_F(StartupTest, CreationReadsPlacementRecentFilesAndFolders)
{
    write_settings("[inne]\r\nwindow_state_max=0\r\nwindow_pos_x=10\r\nwindow_width=900\r\n"
                   "[pliki]\r\nplik1=/p/a.trs\r\nplik2=/p/b.trs\r\n");
    const MainWindowBounds bounds = FormCreate(QSize(1280, 800));
    EXPECT_FALSE(bounds.maximized);
    EXPECT_EQ(bounds.Left, 10);
    EXPECT_EQ(bounds.Width, 900);
    EXPECT_EQ(bounds.Height, 800);
    EXPECT_EQ(Form1.PM_rec.Hints[1], "/p/b.trs");
    EXPECT_EQ(katalog_projektow, dir_.filePath("docs") + "/projects/");
    EXPECT_TRUE(plik_projektu.isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_EQ(odcinki.size(), 1u);
}

TEST_F(StartupTest, TheFirstShowSetsUpTheLanguageAndOpensTheCommandLineProject)
{
    write_settings("[inne]\r\nlang=1\r\n");
    const QString file = dir_.filePath("docs/Lipowa.trs");
    write_project(file, "K1");
    start({file, "ignored"});
    EXPECT_EQ(nazwa_programu, "Trasomat");
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(odcinki[0].wezly[0].wez, "K1");
    EXPECT_EQ(Form1.PM_rec.Hints[0], file);
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_TRUE(ui_.fake.texts("ask").isEmpty());
}

// The main window's state follows a language change: the side panel's captions are those
// of the new language.
TEST_F(StartupTest, ALanguageChangeLaysTheColumnsOutWithItsCaptions)
{
    QObject main_window;
    connect_state_mirrors(main_window);
    przypisz_kolumny(false, false);
    const std::optional<int> row = slot_panel_row(pozycje_kolumn[LogicalColumn::flow]);
    ASSERT_TRUE(row);
    const QString polish = p_Panel.sag_Panel.cell(0, *row);
    topcje.cb_Language = 0;
    ASSERT_TRUE(setup_language(LanguageSetupInput{}));
    EXPECT_NE(p_Panel.sag_Panel.cell(0, *row), polish);
    EXPECT_EQ(p_Panel.sag_Panel.cell(0, *row), nazwy_kolumn[ColumnCode::flow]);
}

// The first page shown is no change: a fresh start used to count as modified.
TEST_F(StartupTest, WithoutAProjectTheProgramStartsUntitledAndUnmodified)
{
    start({dir_.filePath("missing.trs")});
    EXPECT_TRUE(plik_projektu.isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
    EXPECT_EQ(Form1.PM_rec.Hints[0], QString());
    // An empty project asks nothing at exit.
    EXPECT_TRUE(FormCloseQuery());
    EXPECT_TRUE(ui_.fake.texts("ask").isEmpty());
}

// A recovered autosave copy used to open unmodified and untitled, and the exit deleted
// "autosave.~tr" without a question: the recovered work was lost. It is now modified, so
// the exit asks whether to save it.
TEST_F(StartupTest, ARecoveredAutosaveIsUntitledModifiedAndAskedAboutAtExit)
{
    write_settings("[inne]\r\nlang=1\r\n");
    const QString file = dir_.filePath("docs/Lipowa.trs");
    write_project(file, "K1");
    write_project(config("autosave.~tr"), "recovered");
    ui_.fake.answers = {Answer::Yes, Answer::Cancel};
    start({file});
    EXPECT_EQ(ui_.fake.texts("ask").front(), "Istnieje niezapisany plik. \nRozpocząć próbę odzyskania go?");
    EXPECT_EQ(odcinki[0].wezly[0].wez, "recovered");
    EXPECT_TRUE(plik_projektu.isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(Form1.a_ProjectSave.Enabled);
    EXPECT_EQ(Form1.PM_rec.Hints[0], QString()) << "the command-line project is not opened";

    EXPECT_FALSE(FormCloseQuery());
    EXPECT_EQ(ui_.fake.texts("ask").size(), 2);
    EXPECT_TRUE(QFileInfo::exists(config("autosave.~tr")));
}

TEST_F(StartupTest, DecliningTheRecoveryOpensTheCommandLineProjectAndTheExitDeletesTheCopy)
{
    const QString file = dir_.filePath("docs/Lipowa.trs");
    write_project(file, "K1");
    write_project(config("autosave.~tr"), "recovered");
    // The file, written without a recomputation, opens recomputed and so modified (the
    // user is told): the exit asks whether to save it, No.
    ui_.fake.answers = {Answer::No, Answer::No};
    start({file});
    EXPECT_EQ(odcinki[0].wezly[0].wez, "K1");
    EXPECT_EQ(ui_.fake.texts("notice").size(), 1);
    EXPECT_EQ(plik_projektu, file);
    EXPECT_TRUE(QFileInfo::exists(config("autosave.~tr")));

    ASSERT_TRUE(FormCloseQuery());
    ExitWindowState state;
    state.window = {20, 30, 1000, 700, false};
    FormClose(state);
    EXPECT_FALSE(QFileInfo::exists(config("autosave.~tr")));
    const platform::IniDocument ini = platform::read_ini_file(config("trasomat.ini")).document;
    EXPECT_EQ(ini.value("pliki", "plik1"), file);
    EXPECT_EQ(ini.value("inne", "window_pos_y"), "30");
    EXPECT_EQ(ini.value("inne", "window_state_max"), "0");
}

// A cut trasomat.ini used to be read silently and the exit wrote the defaults it gave
// into it. Now the start names the file, and a No at exit leaves it as it was.
TEST_F(StartupTest, ADamagedSettingsFileIsNamedAtStartAndLeftAloneAtExitAfterANo)
{
    const QByteArray cut = "[format]\r\nutf=1\r\n[inne]\r\nfirma=Wod-Kan\r\n[linie]\r\nkol";
    ASSERT_TRUE(platform::write_file_bytes(config("trasomat.ini"), cut));
    ui_.fake.answers = {Answer::No};
    start({});
    ASSERT_EQ(ui_.fake.texts("warning").size(), 1) << ui_.fake.texts("warning").join("|").toStdString();
    EXPECT_TRUE(ui_.fake.texts("warning")[0].contains("trasomat.ini"));
    FormClose(ExitWindowState{});
    EXPECT_EQ(ui_.fake.texts("ask").size(), 1);
    EXPECT_EQ(platform::read_file_bytes(config("trasomat.ini")), cut);
}

TEST_F(StartupTest, TheIgnoredItemsAreReadAtStartAndWrittenBackAtExit)
{
    ASSERT_TRUE(platform::write_file_bytes(config("ignored.txt"), platform::encode_cp1250(QString::fromUtf8("rura żeliwna\r\n"))));
    start({});
    EXPECT_EQ(tKosztorysOptions.m_IgnoredList, QStringList{QString::fromUtf8("rura żeliwna")});
    tKosztorysOptions.dodaj_zignorowana("studnia");
    FormClose(ExitWindowState{});
    EXPECT_EQ(platform::read_file_bytes(config("ignored.txt")).value_or("?"),
              platform::encode_cp1250(QString::fromUtf8("rura żeliwna\r\nstudnia\r\n")));
}

} // namespace
