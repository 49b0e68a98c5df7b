#pragma once
#include "files/settings/format/settings_block.h"

#include <QString>
#include <QStringList>

#include <array>

// Sheet titles and numbers: row 3 (title) and row 4 (number) of topcje.sag_DrawingProperties,
// column 1 the profile sheet, 2 the cross-section sheet, 3 the network scheme. Stored in
// section drawing_titles_<lang> under these keys; the language file's section
// TitlesBelowProfile gives their defaults, else the built-in ones.
struct SheetTitleKey {
    QString key;
    int col;
    int row;
    QString default_text;
};
const std::array<SheetTitleKey, 6> &sheet_title_keys();

// Scale titles: column 0 of rows 1 (horizontal) and 2 (vertical) of
// topcje.sag_DrawingProperties, the words the profile sheet puts before its scales
// ("Skala pozioma 1:1000"). Not stored in the settings: the sheet-title block fills them
// from the language file's section TitlesBelowProfile, else the built-in ones.
struct ScaleTitleKey {
    QString key;
    int row;
    QString default_text;
};
const std::array<ScaleTitleKey, 2> &scale_title_keys();

// The settings block of the sheet titles and numbers, section drawing_titles_<lang>. Read
// in modes "opcje" and "lang" (never from a project file), from the settings file's
// section, else the language file's section of that name; written whole in modes "opcje"
// and "plik" and key by key in mode "opcje". install_settings_blocks() registers it.
SettingsBlock sheet_titles_block();
// The settings block of the title list `Form1.tabs0`, section nazwa_rys (keys naz1, naz2,
// ... and nazcount): written only, while the list exists. install_settings_blocks()
// registers it.
SettingsBlock title_list_block();
