/*
 * Tests the choice of the language, the paths and titles that follow from it, the shipped user
 * guides and the complete language setup. The setup tests put language files into a temporary
 * program folder, run setup_language and then read the program-wide state it leaves: the title,
 * the file paths, the encodings, the messages and the column texts. Because that state outlives a
 * test, the fixture resets it before and after. Receivers on the project notifier record in which
 * order the program is told of a change.
 */
#include "core/columns/column_model.h"
#include "external_tools_support.h"
#include "trasomat_paths.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/settings/language_setup.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/ui.h"
#include "qt_gtest_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The case table below keeps references to these locales, so they must outlive it.
const QLocale polish_system(QLocale::Polish, QLocale::Poland);
const QLocale english_system(QLocale::English, QLocale::UnitedStates);
const QLocale german_system(QLocale::German, QLocale::Germany);

// Index 0 stands for English and 1 for Polish. Another number, such as -1, 2 or -7, leaves the
// choice to the system: a Polish locale gives Polish, and the English and German ones give
// English.
TEST(LanguageChoice, StoredIndexElseTheSystemLanguage)
{
    struct Case {
        int stored;
        const QLocale &system;
        const char *language;
        const char *title;
    } cases[] = {
        {-1, polish_system, "polski", "Trasomat"},
        {-1, english_system, "english", "Profilo"},
        {-1, german_system, "english", "Profilo"},
        {0, polish_system, "english", "Profilo"},   // a stored choice beats the system
        {1, german_system, "polski", "Trasomat"},
        {2, polish_system, "polski", "Trasomat"},   // names no item: the system decides
        {2, german_system, "english", "Profilo"},
        {-7, polish_system, "polski", "Trasomat"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " on " << c.system.name().toStdString());
        EXPECT_EQ(choose_language(c.stored, c.system), c.language);
        EXPECT_EQ(program_title(choose_language(c.stored, c.system)), c.title);
    }
}

TEST(LanguageChoice, FileNamesAndCaption)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir("lang"));
    EXPECT_EQ(language_file_path(program.path(), "english"), program.path() + "/lang/english.lng");
    // The guide lies in the program's data folder, else in that of the source tree.
    EXPECT_EQ(help_file_path(program.path(), program.path() + "/lang/polski.lng"),
              QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/help/polski.html");
    // Creating the empty folder is enough to change the answer: the program's own data folder is
    // taken by its presence, without the guide being in it.
    ASSERT_TRUE(QDir(program.path()).mkdir("data"));
    EXPECT_EQ(help_file_path(program.path(), program.path() + "/lang/polski.lng"),
              program.path() + "/data/help/polski.html");
    // Without a project the caption is the framed title alone. With one, the file name follows
    // without its folder.
    EXPECT_EQ(main_window_caption("Profilo", ""), "___Profilo___");
    EXPECT_EQ(main_window_caption("Trasomat", "/home/a/projekty/sieć.trs"), QString::fromUtf8("___Trasomat___ - sieć.trs"));
}

// The guide opened by Help: one per language file, valid HTML, with the workflow's sections
// and the sections the object editor's help button opens.
TEST(UserGuide, ShipsInEachLanguageWithItsSections)
{
    const struct {
        const char *language;
        QStringList object_sections;
        const char *title;
    } guides[] = {
        {"polski", {"obiekty_studzienki", "obiekty_osadniki", "typoszereg", "dane_do_tabeli"}, "Trasomat"},
        {"english", {"objects_manholes", "objects_tanks", "pipe_system", "data_table_formats"}, "Profilo"},
    };
    const QStringList workflow{"okna", "profil", "opisy", "rysunek", "druk", "eksport", "kosztorys", "klawisze"};
    QStringList paths;
    for (const auto &guide : guides) {
        SCOPED_TRACE(guide.language);
        // The folder is empty, so help_file_path falls back to the guides of the source tree,
        // which are the ones to be checked.
        QTemporaryDir program;
        // A bare file name is enough here: the guide is found by the language file's base name, so
        // "polski.lng" leads to polski.html.
        const QString path = help_file_path(program.path(), QString::fromLatin1(guide.language) + ".lng");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<title>") + guide.title));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"guide.css\">")));
        // The style sheet is linked by a relative name, so it has to lie in the same folder as the
        // guide.
        EXPECT_TRUE(QFileInfo(QFileInfo(path).dir().filePath("guide.css")).isFile());
        for (const QString &section : workflow + guide.object_sections) {
            EXPECT_TRUE(html.contains("id=\"" + section + "\"")) << section.toStdString();
            // The workflow sections also need a link within the page that leads to them. For the
            // object sections the anchor alone is required. The workflow names are the same in
            // both guides, while the object sections have names of their own in each language.
            if (workflow.contains(section))
                EXPECT_TRUE(html.contains("href=\"#" + section + "\"")) << section.toStdString();
        }
        paths << path;
    }
    for (const QString &path : paths)
        EXPECT_CHECKER_ACCEPTS(external_tools::validate_html(path));
}

// The counterpart of the fixture below, which creates a "lang" folder so that this fallback does
// not apply.
TEST(LanguageChoice, ProgramWithoutLangFolderUsesTheSourceTree)
{
    QTemporaryDir program;
    EXPECT_EQ(language_folder(program.path()), QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang");
}

// Start-up and language switches on a program folder of the test's own.
class LanguageSetupTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in the program-wide state, so that a caption or
    // message found later comes from this test's own setup.
    void SetUp() override
    {
        reset_language_state();
        reset_topcje_state();
        reset_column_layout();
        clear_teksty_jezyka();
        caption_table.clear();
        ASSERT_TRUE(program_.isValid());
        // With this folder in place the setup looks here and not in the source tree, so a language
        // that a test does not install is really missing.
        ASSERT_TRUE(QDir(program_.path()).mkdir("lang"));
    }
    void TearDown() override
    {
        // Some tests set this encoding by hand, so it is put back here along with the language
        // state.
        kodowanie_plikow = platform::TextEncoding::Utf8;
        reset_language_state();
        reset_topcje_state();
        reset_column_layout();
        clear_teksty_jezyka();
        caption_table.clear();
    }

    // Copies one of the shipped language files into the test's program folder.
    void install(const QString &language)
    {
        const QString from = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/" + language + ".lng";
        // QFile::copy does not overwrite, so a language can be installed once per test. A failed
        // ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(QFile::copy(from, lang_path(language))) << from.toStdString();
    }
    void write(const QString &language, const QByteArray &bytes)
    {
        // Opening for writing truncates the file, so a test may write the same language
        // repeatedly. The destructor closes the file, and the bytes are on disk before the setup
        // reads them.
        QFile file(lang_path(language));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString lang_path(const QString &language) const { return program_.path() + "/lang/" + language + ".lng"; }

    // Plays a program start: the stored choice and the system language are both passed in. A pick
    // by the user is played by leaving these two at their defaults, as in
    // UserPickUsesTheSelectionAsItStands.
    bool start(int stored_lang, const QLocale &system = polish_system)
    {
        LanguageSetupInput input;
        input.stored_lang = stored_lang;
        input.system = system;
        input.program_folder = program_.path();
        return setup_language(input);
    }

    QTemporaryDir program_;
    QString plik_projektu_;
    // The notifier outlives the test, so receivers are tied to this object and disconnected when
    // it is destroyed. It is declared last and therefore goes first, before plik_projektu_, which
    // one receiver reads.
    QObject views_; // the context of the test's receivers of the notifier
};

TEST_F(LanguageSetupTest, PolishSystemWithoutStoredChoiceGetsPolish)
{
    install("polski");
    ASSERT_TRUE(start(-1, polish_system));
    // The stored -1 has been replaced by the index of the language that was chosen.
    EXPECT_EQ(topcje.cb_Language, 1);
    EXPECT_EQ(nazwa_programu, "Trasomat");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Trasomat");
    EXPECT_EQ(plik_jezyka, lang_path("polski"));
    EXPECT_EQ(help_file, QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/help/polski.html");
    EXPECT_EQ(kodowanie_jezyka, platform::TextEncoding::Utf8);
    EXPECT_EQ(read_lang_msg("msg_FileSaveQuestion", "?"), QString::fromUtf8("Czy zapisać bieżące dane?"));
    EXPECT_EQ(nazwy_kolumn[ColumnCode::kat], QString::fromUtf8("Kąt załamania"));
}

TEST_F(LanguageSetupTest, StoredZeroGivesEnglishEvenOnAPolishSystem)
{
    install("english");
    // Collects the notifications in the order they arrive, together with the state visible to a
    // receiver at that moment. Reading the state after the setup would not show whether it was
    // ready in time.
    std::vector<QString> steps;
    ProjectNotifier *notifier = &project_notifier();
    QObject::connect(notifier, &ProjectNotifier::busy_changed, &views_,
                     [&](bool busy) { steps.push_back(busy ? "busy" : "idle"); });
    QObject::connect(notifier, &ProjectNotifier::language_changed, &views_, [&] {
        steps.push_back(kodowanie_jezyka == platform::TextEncoding::Utf8 ? "utf8" : "ansi");
        // The windows are translated and the columns laid out from the new file's texts.
        steps.push_back(caption_table.caption("twstaw_tab", "twstaw_tab", "Wstaw profil"));
        steps.push_back("columns " + nazwy_kolumn[ColumnCode::ter]);
    });
    QObject::connect(notifier, &ProjectNotifier::caption_changed, &views_, [&] {
        steps.push_back(main_window_caption(QGuiApplication::applicationDisplayName(), plik_projektu_));
    });
    plik_projektu_ = program_.path() + "/siec.trs";
    // Set to Ansi beforehand, so the "utf8" step cannot be this value carried over to
    // kodowanie_jezyka.
    kodowanie_plikow = platform::TextEncoding::Ansi;

    ASSERT_TRUE(start(0, polish_system));
    EXPECT_EQ(topcje.cb_Language, 0);
    EXPECT_EQ(nazwa_programu, "Profilo");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Profilo");
    EXPECT_EQ(help_file, QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/help/english.html");
    EXPECT_EQ(read_lang_msg("msg_FileSaveQuestion", "?"), "Save the current data?");
    EXPECT_EQ(read_lang_msg("d_ProjectSave", "?"), "Save project");
    EXPECT_EQ(jednostki_kolumn[ColumnCode::kol], "pcs");
    // Encoding, captions and column texts must be in place before language_changed, because
    // windows are redrawn from them in that signal. It falls between busy and idle, and the window
    // caption follows at the end.
    EXPECT_EQ(steps, (std::vector<QString>{"busy", "utf8", "Insert profile", "columns Ground exist.", "idle",
                                           "___Profilo___ - siec.trs"}));
}

TEST_F(LanguageSetupTest, UserPickUsesTheSelectionAsItStands)
{
    install("polski");
    install("english");
    ASSERT_TRUE(start(0));
    // The selection has to be changed before the setup runs. The input below carries no stored
    // choice, so the setup takes the language from here.
    topcje.cb_Language = 1;
    LanguageSetupInput pick;
    pick.program_folder = program_.path();
    ASSERT_TRUE(setup_language(pick));
    EXPECT_EQ(nazwa_programu, "Trasomat");
    EXPECT_EQ(nazwy_kolumn[ColumnCode::ter], "Teren istn.");
}

TEST_F(LanguageSetupTest, MissingFileAtStartUpReportsThePathAndKeepsPolishDefaults)
{
    // Takes the place of the user interface while in scope, so the notice is recorded and can be
    // read back through ui.fake.
    platform::ScopedScriptedUi ui;
    bool translated = false;
    QObject::connect(&project_notifier(), &ProjectNotifier::language_changed, &views_, [&] { translated = true; });
    EXPECT_FALSE(start(-1, polish_system));
    EXPECT_EQ(ui.fake.texts("notice"),
              QStringList{QString::fromUtf8("Brak pliku z wybraną wersją językową: \n\r") + lang_path("polski")});
    // A failed setup does not announce a language, so the windows are not translated from an empty
    // table. The title is set all the same.
    EXPECT_FALSE(translated);
    EXPECT_EQ(nazwa_programu, "Trasomat");
    EXPECT_TRUE(help_file.isEmpty());
    EXPECT_EQ(read_lang_msg("msg_FileSaveQuestion", "Czy zapisać bieżące dane?"),
              QString::fromUtf8("Czy zapisać bieżące dane?"));
    EXPECT_EQ(nazwy_kolumn, default_column_captions);
}

TEST_F(LanguageSetupTest, MissingFileOnASwitchChangesOnlyTitleAndPath)
{
    platform::ScopedScriptedUi ui;
    install("english");
    ASSERT_TRUE(start(0));
    // Remembered before the failing switch, which has to leave the path of the guide as it is.
    const QString english_help = help_file;
    EXPECT_FALSE(start(1));
    // An ASSERT, because the next check reads the first notice.
    ASSERT_EQ(ui.fake.texts("notice").size(), 1);
    // The message of the language still loaded names the missing file.
    EXPECT_EQ(ui.fake.texts("notice")[0], "The file of the chosen language is missing: \n\r" + lang_path("polski"));
    // Title and path already belong to the chosen language, while the guide, the messages and the
    // columns remain those of the one that was loaded.
    EXPECT_EQ(nazwa_programu, "Trasomat");
    EXPECT_EQ(plik_jezyka, lang_path("polski"));
    EXPECT_EQ(help_file, english_help);
    EXPECT_EQ(read_lang_msg("msg_FileSaveQuestion", "?"), "Save the current data?");
    EXPECT_EQ(nazwy_kolumn[ColumnCode::ter], "Ground exist.");
}

TEST_F(LanguageSetupTest, EncodingFollowsTheFormatKey)
{
    // The Polish letters have different bytes in the two encodings, so a file read in the wrong
    // one would not give this text back.
    const QString text = QString::fromUtf8("[messages]\nmsg_A=Zażółć gęślą jaźń\n");
    struct Case {
        const char *name;
        QByteArray bytes;
        platform::TextEncoding encoding;
    } cases[] = {
        {"no format key, system code page", platform::encode(text, platform::TextEncoding::Ansi),
         platform::TextEncoding::Ansi},
        {"utf=0", platform::encode("[format]\nutf=0\n" + text, platform::TextEncoding::Ansi),
         platform::TextEncoding::Ansi},
        {"utf=1", platform::encode("[format]\nutf=1\n" + text, platform::TextEncoding::Utf8),
         platform::TextEncoding::Utf8},
        {"utf=1 after the texts, with a mark", "\xEF\xBB\xBF" + platform::encode(text + "[format]\nutf=1\n",
                                                                                   platform::TextEncoding::Utf8),
         platform::TextEncoding::Utf8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write("polski", c.bytes);
        // Starts from the encoding that the case does not expect, so a language file read in the
        // encoding left over from before would be noticed.
        kodowanie_plikow = platform::TextEncoding::Ansi == c.encoding ? platform::TextEncoding::Utf8
                                                                      : platform::TextEncoding::Ansi;
        ASSERT_TRUE(start(1));
        EXPECT_EQ(kodowanie_jezyka, c.encoding);
        // The settings of the language are read again last, so the files after them are
        // read in the settings file's encoding.
        EXPECT_EQ(kodowanie_plikow, platform::read_ini_file(current_settings_file()).encoding);
        EXPECT_EQ(read_lang_msg("msg_A", "?"), QString::fromUtf8("Zażółć gęślą jaźń"));
    }
}

TEST_F(LanguageSetupTest, MessagesComeBeforeDialogsAndMissingColumnsKeepTheLanguageBefore)
{
    install("english");
    ASSERT_TRUE(start(0));
    // "dialogs" stands before "messages" on purpose: the section decides which msg_Both is found,
    // not the position in the file. Of the columns just one caption is given, and there is no
    // section for units.
    write("polski", "[format]\nutf=1\n"
                    "[dialogs]\nmsg_Both=from dialogs\nd_Only=dialog\n"
                    "[messages]\nmsg_Both=from messages\nmsg_Empty=\n"
                    "[Columns]\nTerOrd=Teren\n");
    ASSERT_TRUE(start(1));
    EXPECT_EQ(read_lang_msg("msg_Both", "?"), "from messages");
    EXPECT_EQ(read_lang_msg("d_Only", "?"), "dialog");
    // An entry that is present but empty is a text, so the default "?" does not replace it.
    EXPECT_EQ(read_lang_msg("msg_Empty", "?"), "");
    // Texts of the language before are gone; a missing column key keeps its caption.
    EXPECT_EQ(read_lang_msg("msg_FileSaveQuestion", "domyślny"), QString::fromUtf8("domyślny"));
    EXPECT_EQ(nazwy_kolumn[ColumnCode::ter], "Teren");
    // "Depth" is the caption from the English file loaded first. Columns are thus overlaid on the
    // texts in effect, whereas messages are replaced as a whole.
    EXPECT_EQ(nazwy_kolumn[ColumnCode::zag], "Depth");
    EXPECT_EQ(jednostki_kolumn[ColumnCode::ter], "m a.s.l.");
}

} // namespace
