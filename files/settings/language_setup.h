#pragma once
#include <QLocale>
#include <QString>

#include <optional>

// The language setup: runs once when the main window is first shown (all windows exist by
// then) and again whenever the user picks another item of the options dialog's list
// `cb_Language`. The windows translate themselves and the grid lays its columns out again
// when told language_changed.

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
};

// Chooses the language (stored index, else the system's language) and sets
// `topcje.cb_Language`, `nazwa_programu` (also the application title) and `plik_jezyka`.
// When the language file is missing, shows "msg_LangFileMissing" with the full path and
// returns false: texts, windows, column captions, help file and settings stay as they were.
// Otherwise, while the views show the program busy (busy_changed), sets the help file and
// `kodowanie_jezyka` and `kodowanie_plikow` to the file's encoding, reads the file in that
// encoding into `teksty_jezyka`, the column captions and units and the caption table,
// installs Qt's own translation of the language (files/language/qt_translation.h),
// reads the settings that depend on the language again (mode "lang" of the settings file
// in force) and tells language_changed; then tells caption_changed (the title is new) and returns true.
bool setup_language(const LanguageSetupInput &input);
