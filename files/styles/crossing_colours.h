#pragma once
#include "files/settings/format/settings_block.h"

#include <QString>

#include <optional>
#include <vector>

// The colours of crossing labels by medium: rows 1 and on of topcje.sag_CrossingsFonts
// (column 0 medium, 1 "ţ" = existing crossings only / "¨" = all, 2 CAD colour index) and
// beside them media_kolizji, the media with A-Z in lower case (row r at index r - 1).

struct CrossingColour {
    QString medium;
    bool existing_only = false;
    QString colour; // CAD colour index 0 to 256, as the grid shows it
    bool operator==(const CrossingColour &) const = default;
};

// The settings value: medium, "1"/"0", colour, joined by "¤".
QString crossing_colour_value_text(const CrossingColour &row);

// The row of a non-empty settings value; nullopt when it has fewer than three fields. A
// colour that is no CAD colour index (0 to 256) gives 256 (by layer) and clears
// *colour_valid. A medium holding "¤" is read whole: the fields after it are the last two.
std::optional<CrossingColour> parse_crossing_colour_value(const QString &value, bool *colour_valid = nullptr);

// Empties the grid to one empty row and media_kolizji to nothing.
void clear_crossing_colours();
// Puts `row` into the next row of the grid (after the last medium added since
// clear_crossing_colours()) and appends its medium to media_kolizji.
void add_crossing_colour(const CrossingColour &row);

// The row of the crossing colours (1 and on) whose colour a crossing of `medium` takes, so
// that a project draws alike under either language: the row of `medium` among `media`
// (the media of the rows in force) in any letter case; else, when `medium` is, in any
// letter case, the medium of row r of another language's list, row r, if `media` reaches
// it ("gas" of the English list takes the row of "gaz" under Polish); else 0.
int crossing_colour_row(const QString &medium, const QStringList &media, const std::vector<QStringList> &other_languages);

// The media of the crossing colours of every language file but the one in force, each list
// in the order of its rows: the language file's CrossingColors_<lang> section, rows
// without a medium left out as the reading leaves them out. Read once for a folder and a
// language in force.
const std::vector<QStringList> &other_languages_crossing_media();

// The settings block of the crossing colours, section CrossingColors_<lang>
// (topcje.sag_CrossingsFonts, media_kolizji).
// Read in modes "opcje" and "lang" (never from a project file), from the settings file's
// section, else the language file's section of that name; written whole in mode "opcje"
// and key by key in mode "opcje". install_settings_blocks() registers it.
SettingsBlock crossing_colours_block();
