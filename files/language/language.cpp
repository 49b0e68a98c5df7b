/*
 * Chooses the program's language and derives from it the title, the language and help file paths
 * and the window caption. A stored index or the system locale leads to a language name, and the
 * name to a file in the language folder. The globals hold the language state in force;
 * every_language_file reads plik_jezyka to find its folder, so that must be set before the call if
 * the files lie elsewhere than in the default folder.
 */
#include "files/language/language.h"

#include <algorithm>

#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

QString plik_jezyka;
platform::TextEncoding kodowanie_jezyka = platform::TextEncoding::Ansi;
QString nazwa_programu = QStringLiteral("Trasomat");
QString help_file;

namespace {
const QString polish = QStringLiteral("polski");
const QString english = QStringLiteral("english");
const QString language_extension = QStringLiteral(".lng");
} // namespace

void reset_language_state()
{
    // These values repeat the initial ones of the globals above; a change to one set must be made
    // in the other, or a reset no longer gives the starting state.
    plik_jezyka.clear();
    kodowanie_jezyka = platform::TextEncoding::Ansi;
    nazwa_programu = QStringLiteral("Trasomat");
    help_file.clear();
}

bool is_polish_system(const QLocale &system) { return system.language() == QLocale::Polish; }

int language_index(int stored_lang, const QLocale &system)
{
    const QStringList &items = TopcjeState::cb_Language_items();
    if (stored_lang >= 0 && stored_lang < items.size())
        return stored_lang;
    // The list must hold both names: indexOf gives -1 for a missing one, and choose_language uses
    // the result as an index without a check.
    return static_cast<int>(items.indexOf(is_polish_system(system) ? polish : english));
}

QString choose_language(int stored_lang, const QLocale &system)
{
    return TopcjeState::cb_Language_items().at(language_index(stored_lang, system));
}

QString program_title(const QString &language)
{
    // Every language other than Polish shares the second title.
    return language == polish ? QStringLiteral("Trasomat") : QStringLiteral("Profilo");
}

QString language_folder(const QString &program_folder)
{
    return shipped_folder(program_folder, QStringLiteral("lang"), QStringLiteral("lang"));
}

QString language_file_path(const QString &program_folder, const QString &language)
{
    return QDir(language_folder(program_folder)).filePath(language + language_extension);
}

QString help_file_path(const QString &program_folder, const QString &language_file)
{
    QString stem = QFileInfo(language_file).fileName();
    // "english.lng" and "english.LNG" both give "help/english.html"; a name without the extension
    // is used whole.
    if (stem.endsWith(language_extension, Qt::CaseInsensitive))
        stem.chop(language_extension.size());
    const QString data = shipped_folder(program_folder, QStringLiteral("data"), QStringLiteral("data"));
    return QDir(data).filePath(QStringLiteral("help/") + stem + QStringLiteral(".html"));
}

bool open_user_guide(const QString &file, const QString &topic)
{
    if (!QFileInfo(file).isFile()) {
        platform::ui().notice(file_missing_text(file));
        return false;
    }
    // The path is captured by value because the opener may call this after open_user_guide has
    // returned and its arguments are gone.
    const auto not_shown = [file] {
        const QString text = read_lang_msg(QStringLiteral("msg_HelpNotOpened"),
                                           QString::fromUtf8("Nie udało się otworzyć podręcznika w przeglądarce.%s"
                                                             "Podręcznik znajduje się w pliku:%s%s"));
        platform::ui().notice(
            fill_placeholders(text, {QStringLiteral("\n"), QStringLiteral("\n"), QDir::toNativeSeparators(file)}));
    };
    // The desktop's opener may fail after it started (no browser for HTML): it says so then.
    if (platform::shell().open_help(file, topic, not_shown))
        return true;
    not_shown();
    return false;
}

QString main_window_caption(const QString &title, const QString &plik_projektu)
{
    const QString framed = QStringLiteral("___%1___").arg(title);
    if (plik_projektu.isEmpty())
        return framed;
    // Both separators: a project path may come from the settings of another system.
    const qsizetype cut = std::max(plik_projektu.lastIndexOf(QChar('/')), plik_projektu.lastIndexOf(QChar('\\')));
    // With no separator cut is -1, so the whole name is taken. "C:\prj\a.prj" has its last one at
    // 6 and gives "a.prj".
    return framed + QStringLiteral(" - ") + plik_projektu.mid(cut + 1);
}

const LanguageFiles &every_language_file()
{
    static bool read = false;
    static LanguageFiles found;
    // The folder of the language file in use comes first, then the set program folder, then the
    // one the platform reports.
    const QString folder = !plik_jezyka.isEmpty()
                               ? QFileInfo(plik_jezyka).absolutePath()
                               : language_folder(katalog_programu.isEmpty() ? platform::program_folder() : katalog_programu);
    // The files are read again only when the folder changes, so edits made to them meanwhile do
    // not show. The result is a reference to the static object, whose contents a later call for
    // another folder replaces.
    if (read && folder == found.folder)
        return found;
    read = true;
    found.folder = folder;
    found.files.clear();
    // Each listed language gets an entry under its lower-case name, in list order, whatever
    // reading its file gives.
    for (const QString &item : TopcjeState::cb_Language_items())
        found.files.emplace_back(item.toLower(),
                                 platform::read_ini_file(QDir(folder).filePath(item + language_extension)).document);
    return found;
}
