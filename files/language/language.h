#pragma once
#include "platform/ini_document.h"
#include "platform/text_encoding.h"

#include <QLocale>
#include <QString>

#include <utility>
#include <vector>

// The language of the program: which of the two language files is used, the program
// title and the help file that go with it, and where the files lie.
//
// The languages are the items of the options dialog's list `cb_Language`, by index:
// 0 "english", 1 "polski". The stored choice (key `lang` of section `inne`) is that index;
// -1, a missing key or an index that names no item means the system's default language.

// Full path of the current language file; empty before the first language setup.
extern QString plik_jezyka;
// Encoding of the current language file (the settings reader reads default sections from
// the language file in it).
extern platform::TextEncoding kodowanie_jezyka;
// "Trasomat" for Polish, "Profilo" for any other language; also the application title and
// the caption of every message box.
extern QString nazwa_programu;
// The application's help file for the current language.
extern QString help_file;

// Resets the globals above (tests).
void reset_language_state();

// True when the system's default language is Polish.
bool is_polish_system(const QLocale &system);
// The index of `cb_Language` the stored value selects: the value itself when it names an
// item, else the item of the system's language ("polski" for Polish, else "english").
int language_index(int stored_lang, const QLocale &system);
// The name of that item: "english" or "polski".
QString choose_language(int stored_lang, const QLocale &system);
// "Trasomat" when the language is "polski", else "Profilo".
QString program_title(const QString &language);

// The folder of the language files: "lang" in the program folder; when the program folder
// has none (a program run from its build folder), "lang" of the source tree when present.
QString language_folder(const QString &program_folder);
// The language folder, the language name and ".lng".
QString language_file_path(const QString &program_folder, const QString &language);
// The user guide of a language: "help/<language>.html" in the program's data folder ("data"
// of the program folder; when the program folder has none, "data" of the source tree when
// present), <language> being the name of the language file without ".lng".
QString help_file_path(const QString &program_folder, const QString &language_file);
// Opens the user guide `file` (at `topic`, an anchor, when given) in the desktop's browser.
// When the file is missing, or the desktop cannot open it (no opener, no browser, an opener
// that ends with an error: told when it ends), the user is told so together with where the
// guide is. True when the guide was handed to the desktop's opener.
bool open_user_guide(const QString &file, const QString &topic);
// The main window's caption: "___<title>___", or "___<title>___ - <file name>" when a
// project file is named (its folder left out).
QString main_window_caption(const QString &title, const QString &plik_projektu);

// The language file of every item of `cb_Language` (its lower-case name and its contents),
// from the folder of the language file in use (the program's language folder before one
// is): what a value the project keeps in the words of one language is recognised by under
// another. Read once for a folder; a missing file has no sections.
struct LanguageFiles {
    QString folder;
    std::vector<std::pair<QString, platform::IniDocument>> files;
};
const LanguageFiles &every_language_file();
