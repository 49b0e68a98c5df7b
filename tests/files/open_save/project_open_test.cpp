#include "files/open_save/open_save_test_support.h"
#include "trasomat_paths.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/new_project.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "files/project/project_file.h"
#include "files/options/settings_project.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/settings/settings_writer.h"
#include "notification_log_support.h"
#include "platform/file_access.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tuple>

namespace {

class OpenTest : public OpenSaveTest {
protected:
    // A project file of one profile whose first line (a comment) has `length` characters,
    // with LF line breaks and no byte-order mark.
    QString long_first_line_file(int length)
    {
        const QString name = QStringLiteral("long%1.trs").arg(length);
        write_text(name,
                   QStringLiteral(";") + QString(length - 1, QChar('x'))
                       + "\n[p0]\nnazwa=Długa\nwiersze=4\nwez=A¤B¤\n[format]\nutf=1\nwersja=2026.08\n",
                   platform::TextEncoding::Utf8, false);
        return path(name);
    }
};

TEST_F(OpenTest, OpensAProjectIntoAFreshStateUnderItsName)
{
    make_small_project();
    const QString file = save_as_file("a.trs");
    const NotificationLog log;
    odcinki.assign(1, odcinek{});
    zmiany_niezapisane = 1;
    Form1.a_ProjectSave.Enabled = true;

    ASSERT_TRUE(otworz(file));
    EXPECT_EQ(node_names(), QStringList({"K1,K2,K3,K4", "B1,B2,K2"}));
    EXPECT_EQ(odcinki[0].kolizje.size(), 1u);
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
    EXPECT_EQ(log.count("caption_changed"), 1);
    EXPECT_EQ(log.count("project_replaced"), 1); // the window lists the tabs anew
    EXPECT_EQ(kodowanie_plikow, platform::TextEncoding::Utf8);
    // The active profile is recomputed: chainages follow from the plan coordinates.
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[3].odl, 120.0);
}

// The backup holds the file's own bytes as they were read, whatever their encoding: the
// writer's UTF-8, an older project in Windows-1250 (read decoded) and a 1.x text file.
TEST_F(OpenTest, KeepsABackupCopyOfTheBytesReadOnlyWithTheOption)
{
    make_small_project();
    const QString saved = save_as_file("a.trs");
    QString ansi = QString::fromUtf8(bytes("a.trs"));
    ASSERT_TRUE(ansi.contains(QString::fromUtf8("Kanał")) && ansi.contains("utf=1"));
    ansi.replace("utf=1", "utf=0");
    write_text("ansi.trs", ansi, platform::TextEncoding::Ansi, false);
    write_text("old.txt",
               "112,4\n110,2\n2,2\n50\n\nPVC\n200\n0\n\nKanał\n"
               "111,9\n109,7\n2,2\n40\n0,5\nPVC\n200\n50\n\n\n$$$\n",
               platform::TextEncoding::Ansi, false);
    ASSERT_FALSE(bytes("ansi.trs").isValidUtf8());
    for (const QString name : {"a.trs", "ansi.trs", "old.txt"}) {
        for (const bool backup : {true, false}) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << (backup ? "" : ", no backup"));
            QFile::remove(path(name + ".bak"));
            topcje.cb_AutoBackup = backup;
            ASSERT_TRUE(otworz(path(name)));
            EXPECT_TRUE(ui_.fake.messages.empty()) << shown("warning").join(" | ").toStdString();
            EXPECT_EQ(QFileInfo::exists(path(name + ".bak")), backup);
            if (backup)
                EXPECT_TRUE(bytes(name + ".bak") == bytes(name));
        }
    }
    EXPECT_EQ(saved, path("a.trs"));
}

// Opening refreshed the ".bak" copy before it read the file: a damaged project replaced
// the good backup and opened without a word (a 4001-byte backup became the file cut to
// 1333 bytes). The backup is refreshed only after a clean reading now; a file cut before
// its settings block is no project and is refused, one cut later opens with a warning.
TEST_F(OpenTest, ADamagedFileIsReportedAndLeavesTheGoodBackupAlone)
{
    topcje.cb_AutoBackup = true;
    make_small_project();
    const QString file = save_as_file("a.trs");
    const QByteArray good = bytes("a.trs");
    ASSERT_TRUE(otworz(file));
    ASSERT_EQ(bytes("a.trs.bak"), good);
    const struct {
        const char *what;
        qsizetype size;
        bool opens;
        const char *message;
    } cases[] = {
        {"cut before its settings", good.indexOf("[sumps]"), false, "error"},
        {"cut inside the last line", good.size() - 5, true, "warning"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ui_.fake.messages.clear();
        QFile cut(file);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(good.left(c.size));
        cut.close();
        age_file(file + ".bak", 3);
        EXPECT_EQ(otworz(file), c.opens);
        EXPECT_EQ(shown(c.message).size(), 1);
        EXPECT_EQ(bytes("a.trs.bak"), good);
    }
}

// A file that is no project opened as an empty project with no message, under its name.
TEST_F(OpenTest, AFileThatIsNoProjectIsRefusedWhateverItsExtension)
{
    QByteArray program("\x7f" "ELF\x02\x01\x01");
    program += QByteArray(3000, '\0') + "[p0]\n";
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"a program", program},
        {"a line of text", "Lista zakupów: chleb, masło\r\n"},
    };
    make_small_project();
    plik_projektu = path("mine.trs");
    for (const auto &c : cases) {
        for (const char *ext : {".trs", ".txt"}) {
            SCOPED_TRACE(std::string(c.what) + ext);
            ui_.fake.messages.clear();
            const QString name = QStringLiteral("other") + ext;
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
            file.close();
            EXPECT_FALSE(otworz(path(name)));
            EXPECT_EQ(shown("error").size(), 1);
            EXPECT_EQ(plik_projektu, path("mine.trs"));
            EXPECT_EQ(node_names(), QStringList({"K1,K2,K3,K4", "B1,B2,K2"}));
        }
    }
}

TEST_F(OpenTest, FileKindsFollowTheExtensionWhateverTheCase)
{
    const struct {
        const char *file;
        ProjectFileKind kind;
    } cases[] = {
        {"/p/a.trs", ProjectFileKind::project},  {"/p/A.TRS", ProjectFileKind::project},
        {"/p/autosave.~tr", ProjectFileKind::project}, {"/p/x.txt", ProjectFileKind::old_text},
        {"/p/X.Txt", ProjectFileKind::old_text}, {"/p/a.trs.bak", ProjectFileKind::unknown},
        {"/p/a.trs.err", ProjectFileKind::unknown}, {"/p/noextension", ProjectFileKind::unknown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(project_file_kind(c.file), c.kind);
    }
}

// A conversion error used to end the reading half-way with the project "under the new
// name": the next cursor move set the modified flag and Save wrote the truncated project
// over the user's file. A file the reader refuses now leaves the project, its name and
// both files as they were.
TEST_F(OpenTest, AFileThatFailsToLoadLeavesTheOpenProjectAndItsName)
{
    make_small_project();
    const QString mine = save_as_file("mine.trs");
    plik_projektu = mine;
    zmiany_niezapisane = 1;
    odcinki[0].wezly[0].wez = QStringLiteral("K1 changed");
    write_text("bad.trs", "[p0]\r\nnazwa=zły\r\nwiersze=70000\r\nwez=A¤\r\n[p1]\r\nnazwa=drugi\r\n");
    const QByteArray bad_before = bytes("bad.trs");

    EXPECT_FALSE(otworz(path("bad.trs")));
    EXPECT_EQ(shown("error").size(), 1);
    EXPECT_EQ(plik_projektu, mine);
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_EQ(node_names(), QStringList({"K1 changed,K2,K3,K4", "B1,B2,K2"}));

    ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_EQ(bytes("bad.trs"), bad_before);
    ASSERT_TRUE(otworz(mine));
    EXPECT_EQ(odcinki[0].wezly[0].wez, "K1 changed");
}

// A file that is neither .trs, .~tr nor .txt used to be "not read", leaving an empty
// project under its name, which a later save wrote over (say) the user's backup copy.
TEST_F(OpenTest, AFileOfAnotherKindIsRefusedBeforeTheProjectIsCleared)
{
    make_small_project();
    const QString file = save_as_file("a.trs");
    plik_projektu = file;
    ASSERT_TRUE(QFile::copy(file, file + ".bak"));
    const QByteArray backup = bytes("a.trs.bak");

    EXPECT_FALSE(otworz(file + ".bak"));
    ASSERT_EQ(shown("error").size(), 1);
    EXPECT_TRUE(shown("error").front().contains("a.trs.bak"));
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(node_names().size(), 2);
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_EQ(bytes("a.trs.bak"), backup);
}

// Opening used to save a file whose first line has 100 or more characters back over
// itself: opening changed the user's file. Nothing is written now, whatever the line.
TEST_F(OpenTest, OpeningNeverWritesTheFileItOpens)
{
    topcje.cb_AutoBackup = false;
    for (const int length : {99, 100, 250}) {
        SCOPED_TRACE(length);
        const QString file = long_first_line_file(length);
        age_file(file, 3);
        const QByteArray before = bytes(QFileInfo(file).fileName());
        const QDateTime stamp = QFileInfo(file).lastModified();
        ASSERT_TRUE(otworz(file));
        EXPECT_EQ(odcinki[0].nazwa, "Długa");
        EXPECT_EQ(node_names(), QStringList({"A,B"}));
        EXPECT_EQ(bytes(QFileInfo(file).fileName()), before);
        EXPECT_EQ(QFileInfo(file).lastModified(), stamp);
    }
}

// A UTF-8 file without a byte-order mark used to be read as Windows-1250 (and its Polish
// letters garbled) because only the mark was looked at; [format] utf=1 says UTF-8 too.
TEST_F(OpenTest, AUtf8FileWithoutAByteOrderMarkKeepsItsPolishLetters)
{
    const QString file = path("utf8.trs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/utf8_without_bom.trs", file));
    const QByteArray before = bytes("utf8.trs");
    ASSERT_TRUE(otworz(file));
    EXPECT_EQ(odcinki[0].nazwa, "Łąka ęś");
    EXPECT_EQ(bytes("utf8.trs"), before);
}

TEST_F(OpenTest, TheProjectsOwnSettingsFileIsInForceElseTheDefaultOne)
{
    write_text("trasomat.ini", "[inne]\r\nBackup=0\r\n");
    write_text("own.ini", "[inne]\r\nBackup=1\r\nszerokosc=0.8\r\n");
    make_small_project();
    save_as_file("plain.trs");
    biezacy_projekt.plik_ustawien = path("own.ini");
    save_as_file("bound.trs");

    ASSERT_TRUE(otworz(path("bound.trs")));
    EXPECT_TRUE(topcje.cb_AutoBackup);
    EXPECT_EQ(biezacy_projekt.plik_ustawien, path("own.ini"));
    ASSERT_TRUE(otworz(path("plain.trs")));
    EXPECT_FALSE(topcje.cb_AutoBackup);
    EXPECT_TRUE(biezacy_projekt.plik_ustawien.isEmpty());
}

// The first grid column moved to the end of the side panel, as the grid's menu moves it.
column_order first_column_moved_to_the_panel(column_order order)
{
    const uint8_t first = order[GridSlot(0)];
    for (uint8_t s = 0; s + 1 < column_count; ++s)
        order[GridSlot(s)] = order[GridSlot(uint8_t(s + 1))];
    order[GridSlot(uint8_t(column_count - 1))] = uint8_t(first + 100);
    return order;
}

// The columns as the user arranged them in this run are kept only at exit: an opening
// that reads the same settings file keeps them, so that the project saves again as it was
// saved (its column count), and one bound to another settings file takes that file's.
TEST_F(OpenTest, ColumnsArrangedInThisRunStayOverAnOpeningFromTheSameSettingsFile)
{
    write_text("trasomat.ini", "[inne]\r\nBackup=0\r\n");
    write_text("own.ini", "[inne]\r\nBackup=1\r\n");
    make_small_project();
    biezacy_projekt.plik_ustawien = path("own.ini");
    save_as_file("bound.trs");
    biezacy_projekt.plik_ustawien.clear();
    save_as_file("plain.trs");
    ASSERT_TRUE(otworz(path("plain.trs")));
    const column_order read = kolejnosc_kolumn;
    const column_order arranged = first_column_moved_to_the_panel(read);
    ASSERT_TRUE(valid_column_order(arranged));
    kolejnosc_kolumn = arranged;
    kolumny_ulozone = true;
    rebuild_column_maps();
    const QString saved = save_as_file("arranged.trs");
    const QByteArray bytes = *platform::read_file_bytes(saved);
    ASSERT_TRUE(otworz(saved));
    EXPECT_EQ(kolejnosc_kolumn, arranged);
    EXPECT_EQ(*platform::read_file_bytes(save_as_file("arranged.trs")), bytes);
    ASSERT_TRUE(otworz(path("bound.trs")));
    EXPECT_EQ(kolejnosc_kolumn, read);
}

// The options window's "Przywróć pierwotną" puts the built-in columns in force without
// writing them to the settings file: an opening that reads that file keeps them too, and
// the project saves again as it was saved.
TEST_F(OpenTest, ColumnsOfTheRestoredDefaultsStayOverAnOpening)
{
    write_text("trasomat.ini", "[inne]\r\nBackup=0\r\n");
    make_small_project();
    ASSERT_TRUE(otworz(save_as_file("plain.trs")));
    // The settings file holds the first grid column moved to the end of the panel.
    const column_order arranged = first_column_moved_to_the_panel(kolejnosc_kolumn);
    ASSERT_TRUE(valid_column_order(arranged));
    kolejnosc_kolumn = arranged;
    rebuild_column_maps();
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), QStringLiteral("opcje")));

    restore_default_options();
    ASSERT_EQ(kolejnosc_kolumn, kolejnosc_kolumn_domyslna);
    const QString saved = save_as_file("restored.trs");
    const QByteArray bytes = *platform::read_file_bytes(saved);
    ASSERT_TRUE(otworz(saved));
    EXPECT_EQ(kolejnosc_kolumn, kolejnosc_kolumn_domyslna);
    EXPECT_TRUE(*platform::read_file_bytes(save_as_file("restored.trs")) == bytes);
}

// The project file shows the sheet titles in force, and an opening does not read them back
// from it: one that reads the settings file in force again keeps a title the options window
// put in force without saving it there, so that the project saves again as it was saved,
// under either decimal separator. A project bound to another settings file takes that
// file's titles, and after a fresh start the settings file's titles are in force again.
TEST_F(OpenTest, SheetTitlesPutInForceInThisRunStayOverAnOpeningFromTheSameSettingsFile)
{
    const auto scheme_title = [] { return topcje.sag_DrawingProperties.cell(3, 3); };
    write_text("trasomat.ini", "[drawing_titles_polski]\r\nscheme_title=PLAN\r\n");
    write_text("own.ini", "[drawing_titles_polski]\r\nscheme_title=WŁASNY\r\n");
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        reset_settings_state();
        platform::set_decimal_separator(QChar('.'));
        nowy_projekt();
        ASSERT_EQ(scheme_title(), "PLAN");
        make_small_project();
        biezacy_projekt.plik_ustawien = path("own.ini");
        save_as_file("bound.trs");
        biezacy_projekt.plik_ustawien.clear();
        ASSERT_TRUE(otworz(save_as_file("plain.trs")));
        topcje.sag_DrawingProperties.set_cell(3, 3, " \\P"); // typed, the settings file not saved
        const QString saved = save_as_file("typed.trs");
        const QByteArray bytes = *platform::read_file_bytes(saved);
        ASSERT_TRUE(bytes.contains("scheme_title= \\P\r\n"));

        platform::set_decimal_separator(separator);
        ASSERT_TRUE(otworz(saved));
        EXPECT_EQ(scheme_title(), QStringLiteral(" \\P"));
        platform::set_decimal_separator(QChar('.'));
        EXPECT_TRUE(*platform::read_file_bytes(save_as_file("typed.trs")) == bytes);
        ASSERT_TRUE(otworz(path("bound.trs")));
        EXPECT_EQ(scheme_title(), "WŁASNY");

        reset_settings_state();
        nowy_projekt();
        ASSERT_TRUE(otworz(saved));
        EXPECT_EQ(scheme_title(), "PLAN");
    }
}

TEST_F(OpenTest, OlderFilesGetTheCompatibilityFixes)
{
    const QString body = "[p0]\r\nnazwa=W\r\nwiersze=4\r\nwez=H1¤H2*¤\r\nobiekt=hydrant nadz.¤¤\r\n"
                         "kom=@2 m¤x@y¤\r\nter=101.5/101.5¤102/102¤\r\nszer=0/0¤0.6/0.6¤\r\n";
    write_text("old.trs", body + "[format]\r\nutf=1\r\n");
    // The interpolation switches are settings of the project file.
    write_text("new.trs", body + "[format]\r\nutf=1\r\nwersja=2026.08\r\n[inne]\r\n"
                                 "interpolacja_teren_istn=0\r\ninterpolacja_teren_proj=0\r\n"
                                 "interpolacja_teren_lin1=0\r\ninterpolacja_teren_lin2=0\r\n");
    write_text("trasomat.ini", "[inne]\r\nszerokosc=0.9\r\n");

    ASSERT_TRUE(otworz(path("old.trs")));
    EXPECT_EQ(wersja_pliku, 0);
    const auto &old_nodes = odcinki[0].wezly;
    EXPECT_EQ(old_nodes[0].kom, "@/12 m");
    EXPECT_EQ(old_nodes[1].kom, "x@y"); // no hydrant
    EXPECT_DOUBLE_EQ(old_nodes[0].szer.s1, 0.9);
    EXPECT_DOUBLE_EQ(old_nodes[1].szer.s1, 0.6);
    EXPECT_EQ(old_nodes[1].wez, "H2");
    EXPECT_DOUBLE_EQ(old_nodes[1].ter.s1, 0.0);

    ASSERT_TRUE(otworz(path("new.trs")));
    EXPECT_EQ(wersja_pliku, 6000);
    EXPECT_EQ(odcinki[0].wezly[0].kom, "@2 m");
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[0].szer.s1, 0.0);
    EXPECT_EQ(odcinki[0].wezly[1].wez, "H2");
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[1].ter.s1, 102.0);
}

// A version 1.x file carries no settings: it opens with those a new project takes, the
// settings file's scales, trench and layers where it holds them and, for the keys only a
// project file holds, their defaults (the version 0 among them, which gives the file the
// fixes of older files). It used to be read as a settings file of its own, so that every
// one of them fell back to its built-in default: the scale 1:200, no bedding nor surround
// (the earthwork volumes wrong) and no layers, which a save then made the project's.
TEST_F(OpenTest, AVersion1FileTakesTheSettingsANewProjectTakes)
{
    const auto layer = [](const QString &name, int colour) {
        return QStringList{name, QString::number(colour), "0", "1", QString(TopcjeState::check_off)}.join(QChar(0x1E));
    };
    write_text("trasomat.ini", "[format]\r\nskalax=500\r\nskalay=50\r\n"
                               "[inne]\r\npodsypka=0.15\r\nobsypka=0.3\r\nszerokosc=0.9\r\n"
                               "[warstwy]\r\nw0=" + layer("0", 7) + "\r\nw1=" + layer("KANAL", 3) +
                                   "\r\nw2=" + layer("OPISY", 5) + "\r\n");
    write_text("old.txt",
               "112,4\n110,2\n2,2\n50\n0,9\nPVC\n200\n0\nstudzienka\nżółty\n"
               "111,9\n109,75\n2,15\n\n\nPVC\n200\n50\n\n\n$$$\n",
               platform::TextEncoding::Ansi, false);
    const auto in_force = [] {
        return std::tuple(topcje.sag_DrawingProperties.cell(1, 1), topcje.sag_DrawingProperties.cell(1, 2),
                          opcja_podsypka, opcja_obsypka, topcje.sag_Layers.row_count());
    };
    nowy_projekt();
    const auto of_a_new_project = in_force();
    ASSERT_EQ(of_a_new_project, std::tuple(QString("500"), QString("50"), 0.15, 0.3, 4));
    const QString description = Form1.e_CrossingDescription;
    Form1.e_CrossingDescription = "@_tk_medium";
    wersja_pliku = 6000;

    ASSERT_TRUE(otworz(path("old.txt")));
    EXPECT_EQ(in_force(), of_a_new_project);
    EXPECT_EQ(Form1.e_CrossingDescription, description);
    EXPECT_EQ(wersja_pliku, 0);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[0].szer.s1, 0.9); // the trench width of older files
    EXPECT_EQ(odcinki[0].wezly[0].kom, "żółty");
    EXPECT_TRUE(biezacy_projekt.plik_ustawien.isEmpty());
}

// A version 1.x file arrives with all a new project has: the title block of the default
// template (the sheet went out without one, and the saved project had no "[tabsN]" and no
// "[rozne]"), and its profile named as a new project's in the language in use ("profile1"
// on an English desktop, where it was "profil1").
TEST_F(OpenTest, AVersion1FileHasTheTitleBlockAndTheProfileNameOfANewProject)
{
    ASSERT_TRUE(QDir().mkpath(katalog_konfiguracji + "templates"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/templates/metryka.tsm",
                            katalog_konfiguracji + "templates/metryka.tsm"));
    write_text("trasomat.ini", "[inne]\r\ndefault_infotable_polski=metryka.tsm\r\n");
    write_text("old.txt", "112,4\n110,2\n2,2\n50\n0,9\nPVC\n200\n0\n\n\n111,9\n109,75\n2,15\n\n\nPVC\n200\n50\n\n\n$$$\n",
               platform::TextEncoding::Ansi, false);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Polish");
        if (english)
            load_teksty_jezyka({{"msg_NewProfileName", "profile"}});
        nowy_projekt();
        const QStringList title_block = info_table_lines;
        const QString name = odcinki[0].nazwa;
        ASSERT_FALSE(title_block.isEmpty());
        EXPECT_EQ(name, english ? "profile1" : "profil1");
        make_small_project();
        ASSERT_TRUE(otworz(path("old.txt")));
        EXPECT_EQ(info_table_lines, title_block);
        EXPECT_EQ(odcinki[0].nazwa, name);
        const QByteArray saved = *platform::read_file_bytes(save_as_file("old.trs"));
        EXPECT_TRUE(saved.contains("\r\n[rozne]\r\n"));
        EXPECT_TRUE(saved.contains("\r\n[tabs1]\r\n"));
    }
    clear_teksty_jezyka();
}

TEST_F(OpenTest, TheAutosaveCopyOpensLikeAProjectFile)
{
    make_small_project();
    ASSERT_TRUE(t_SaveTimer());
    reset_project_state();
    topcje.cb_AutoBackup = true;
    ASSERT_TRUE(otworz(autosave_file()));
    EXPECT_EQ(node_names(), QStringList({"K1,K2,K3,K4", "B1,B2,K2"}));
    EXPECT_FALSE(QFileInfo::exists(autosave_file() + ".bak"));
}

using Hints = std::array<QString, 4>;

class RecentOpenTest : public OpenSaveTest {};

TEST_F(RecentOpenTest, ARecentEntryOpensItsFileAndComesFirst)
{
    make_small_project();
    const QString file = save_as_file("b.trs");
    reset_project_state();
    Form1.PM_rec.Hints = {"/x/a.trs", "/x/c.trs", file, ""};
    ASSERT_TRUE(plik1Click(2, QString()));
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(Form1.PM_rec.Hints, Hints({file, "/x/c.trs", "/x/a.trs", ""}));
    EXPECT_EQ(katalog_projektow, dir_.path() + "/");
    EXPECT_EQ(node_names().size(), 2);
}

TEST_F(RecentOpenTest, AMissingRecentFileIsReportedAndNothingOpens)
{
    make_small_project();
    plik_projektu = path("current.trs");
    Form1.PM_rec.Hints = {path("gone.trs"), "", "", ""};
    EXPECT_FALSE(plik1Click(0, QString()));
    ASSERT_EQ(shown("notice").size(), 1);
    EXPECT_EQ(shown("notice").front(), "Pliku nie znaleziono: \n" + path("gone.trs"));
    EXPECT_EQ(plik_projektu, path("current.trs"));
    EXPECT_EQ(node_names().size(), 2);
    EXPECT_FALSE(plik1Click(4, QString()));
}

TEST_F(RecentOpenTest, CancelInTheSaveQuestionKeepsProjectNameAndMenu)
{
    make_small_project();
    const QString file = save_as_file("other.trs");
    plik_projektu = path("current.trs");
    zmiany_niezapisane = 1;
    Form1.PM_rec.Hints = {"/x/a.trs", file, "", ""};
    ui_.fake.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(plik1Click(1, QString()));
    EXPECT_EQ(plik_projektu, path("current.trs"));
    EXPECT_EQ(Form1.PM_rec.Hints, Hints({"/x/a.trs", file, "", ""}));
    EXPECT_EQ(zmiany_niezapisane, 1);
}

} // namespace
