#pragma once
#include "core/records/dane_pod_profil.h"
#include "core/state/string_grid_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The bands of the table drawn under every profile: the list, the text form of one band
// in the settings, project and language files, the built-in rows, the lookup of a band
// and the filling of the options dialog's band grid.
//
// Band row text: eleven fields joined by "¤" (U+00A4): f0 widoczny, f1 flaga1, f2 flaga2
// ("1" or "0"), f3 precyzja, f4 nazwa, f5 jednostka, f6 tekst, f7 opis, f8 klucz,
// f9 wysokosc (decimal), f10 flaga3 ("1" or "0"). Missing trailing fields take the
// defaults of dane_pod_profil.

// The bands in table order (element 0 is the top row). Never longer than max_bands.
extern std::vector<dane_pod_profil> wiersze_pod_profilem;

// TitleNr's answer when no band matches. The list holds at most max_bands bands, so 255
// never names a band.
inline constexpr int no_band = 255;
inline constexpr int max_bands = 255;

// The separator of the fields of a band row.
inline constexpr QChar band_field_separator{char16_t(0x00A4)};

// Highest index into the precision list "0" … "0.005" (TopcjeState::cb_Precision_items()).
inline constexpr int max_band_precision = 8;

// Empties the list (tests, start-up).
void reset_wiersze_pod_profilem();

// One band row parsed; nullopt for an empty text. A precision that is no integer of 0 to
// 8, or a height that is no integer of 0 to 255, takes the field's default (2, 100) and
// sets *malformed.
std::optional<dane_pod_profil> parse_band_row(const QString &text, bool *malformed = nullptr);
// The row text of a band. "¤" inside a text field would shift the fields after it when
// read back; it is written as a blank.
QString band_row_text(const dane_pod_profil &band);

// Parses one band row text and appends the band to wiersze_pod_profilem (nothing for an
// empty text or when the list is full). True when a band was appended.
bool dodaj_parametry_wiersza_tabeli(const QString &wiersz);

// Index of the first band whose klucz equals title_id exactly (when title_id is not
// empty) or whose opis equals title_desc with the letters A to Z folded to lower case
// (when title_desc is not empty); no_band when none matches.
int TitleNr(const QString &title_id, const QString &title_desc);
// The same over any band list.
int title_nr_in(const std::vector<dane_pod_profil> &bands, const QString &title_id, const QString &title_desc);

// The text with the letters A to Z in lower case, every other character unchanged.
QString fold_ascii_letters(const QString &text);

// The title a band shows on the sheet. The project keeps its bands in the words it was
// saved with; a title that is the default title of its key in the language file of a
// language of the program (section `TableContent`) shows as that key's default title in
// the language in force, so that a project saved under one language prints in the words
// of the other. A title of the user's own, and one of a key that no language file or the
// one in force lacks, stands as it is.
QString band_title_shown(const dane_pod_profil &band);

// The eight bands the program carries in Polish: the band key, the key of the language
// file's section TableContent whose row holds that band, and the built-in row text.
struct BuiltInBand {
    const char16_t *klucz;
    const char16_t *language_key;
    const char16_t *row;
};
inline constexpr int built_in_band_count = 8;
const std::array<BuiltInBand, built_in_band_count> &built_in_bands();

// Appends, in the built-in order, each built-in band whose key no band of the list has
// (keys compared with A to Z folded), parsed from the text `language_row` gives for the
// band's language-file key and its built-in row (the default).
using LanguageRowLookup = std::function<QString(const QString &language_key, const QString &built_in_row)>;
void append_missing_built_in_bands(std::vector<dane_pod_profil> &bands, const LanguageRowLookup &language_row);

// Fills the options dialog's band grid from the list: row count = bands + 1; for band i,
// row i + 1: number, "ţ"/"¨" shown, opis, jednostka, precision text, "ţ"/"¨" flaga2,
// tekst for a "user" band else nazwa, height with "%", join switch. Row 0 (the titles)
// is left alone; an empty list leaves the title row only.
void RefreshSag_TableContent(StringGridState &grid);
void fill_band_grid(StringGridState &grid, const std::vector<dane_pod_profil> &bands);
// An empty band grid with its Polish column titles.
StringGridState initial_band_grid();
