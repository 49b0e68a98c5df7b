#pragma once
#include "files/settings/format/settings_block.h"

// The blocks of the language-bound lists: user rules, value lists, sheet titles and
// numbers, column captions and crossing colours, each in a section named after the
// language (<lang>) whose default is the language file's section; and the title list of
// the title block. install_settings_blocks() registers them.
//
// Read in modes "opcje" and "lang" (never from a project file); written whole in mode
// "opcje" (the sheet titles also in mode "plik") and key by key in mode "opcje".

SettingsBlock user_rules_block();      // Rules_<lang>: reguly_uzytkownika
SettingsBlock value_lists_block();     // autofilling_<lang>: najczestsze_wartosci
SettingsBlock sheet_titles_block();    // drawing_titles_<lang>: sheet titles and numbers
SettingsBlock column_captions_block(); // Columns_<lang>: nazwy_kolumn
SettingsBlock title_list_block();      // nazwa_rys: items of the title block's title list (written only)
SettingsBlock crossing_colours_block(); // CrossingColors_<lang>: topcje.sag_CrossingsFonts, media_kolizji
