#pragma once
#include "platform/text_encoding.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// The language setup: runs once when the main window is first shown (all windows exist by
// then) and again whenever the user picks another item of the options dialog's list
// `cb_Language`. The steps that belong to windows and to the settings reader are handed
// in as hooks; a hook left empty is skipped.

struct LanguageSetupInput {
    // At start-up: the integer `lang` of section `inne` of the default settings file
    // (trasomat.ini in the configuration folder; -1 when the key is missing), which becomes
    // the selection of `cb_Language`. nullopt when the user picked an item: the selection
    // `topcje.cb_Language` is then used as it stands.
    std::optional<int> stored_lang;
    QLocale system = QLocale::system();
    // katalog_programu, which holds the "lang" and "help" folders; empty: the folder of
    // the executable (platform::program_folder()).
    QString program_folder;
    // The open project's file, for the main window's caption; empty when untitled.
    QString plik_projektu;
};

struct LanguageSetupHooks {
    // Hourglass cursor on (true) and off (false).
    std::function<void(bool busy)> busy_cursor;
    // kodowanie_plikow := the language file's encoding.
    std::function<void(platform::TextEncoding encoding)> set_kodowanie_plikow;
    // czytaj_opcje in mode "lang" on the project's own settings file, else the default one.
    std::function<void()> reread_language_settings;
    // Translates every window from `caption_table` (just filled from the language file).
    std::function<void()> translate_windows;
    // przypisz_kolumny(0, 0): lays out the node grid's columns with the new captions.
    std::function<void()> lay_out_columns;
    std::function<void(const QString &caption)> set_main_window_caption;
};

// Chooses the language (stored index, else the system's language) and sets
// `topcje.cb_Language`, `nazwa_programu` (also the application title) and `plik_jezyka`.
// When the language file is missing, shows "msg_LangFileMissing" with the full path and
// returns false: texts, windows, column captions, help file and settings stay as they were.
// Otherwise sets the help file, reads the file in its own encoding into `teksty_jezyka`,
// the column captions and units and the caption table, runs the hooks and returns true.
bool setup_language(const LanguageSetupInput &input, const LanguageSetupHooks &hooks);
