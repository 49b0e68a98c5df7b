#pragma once
#include "files/settings/format/settings_block.h"

#include "core/records/dane_pod_profil.h"
#include "platform/ini_document.h"

#include <QString>

#include <functional>
#include <vector>

// The settings blocks of the band list. install_settings_blocks() registers them.

// Section table_content_<lang>: the band list, read with the settings file (its default
// the language file's TableContent) and with a project file (its default the one of
// trasomat.ini); after a change of language only the bands' names, descriptions and units
// follow the new language, everything else of each band stays. Written with the options, with the
// project and alone at exit of the preview's band menu (mode "close").
SettingsBlock table_content_block();
// Section drawing_titles_<lang>, keys tab_linia_nazwa and tab_linia2_nazwa: the titles of
// the bands keyed "linia" and "linia2", written for other programs; not read.
SettingsBlock band_line_titles_block();

// The bands of keys "tab_0", "tab_1", ... of a section while present. A row that does not
// convert (or a row past the 255th) is named to `malformed` by its key.
std::vector<dane_pod_profil> read_band_section(const platform::IniDocument &document, const QString &section,
                                               const std::function<void(const QString &key)> &malformed);
