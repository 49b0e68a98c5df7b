#pragma once
#include "core/records/przekroj.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The soil profile of a cross section: its layers in order, each with a name, a depth and
// a symbol, and the depth of the groundwater table. The dialog edits rows of texts; these
// routines fill them from a cross section, take soil types from the soil list into them
// and write them back.

// Separator after each entry of the stored layer texts `geo1`, `geo2`, `geo3`.
inline constexpr char16_t soil_separator = u'\x1E';
// Most layers a cross section holds.
inline constexpr int max_soil_layers = 255;
// Longest layer name, in characters.
inline constexpr int max_soil_name = 64;

// The soil types the program knows without a list file, each "name|symbol".
const QStringList &wbudowana_lista_gruntow();

// The soil list file of a language ("polski", "english"): the configuration folder's
// "lang/geo_" + language + ".txt".
QString plik_listy_gruntow(const QString &language);
// The language whose soil list is read: the one chosen in the options, "polski" when none.
QString soil_list_language();

// The lines of a soil list file: a byte-order mark selects UTF-8 or UTF-16, otherwise the
// file is in the system code page; blank lines are skipped. None when the file cannot be
// read.
std::optional<QStringList> czytaj_liste_gruntow(const QString &path);
// The items of a soil list file's bytes, as czytaj_liste_gruntow reads them.
QStringList soil_list_items(const QByteArray &bytes);

struct SoilRow {
    QString name;
    QString depth;
    QString symbol;
    bool operator==(const SoilRow &) const = default;
};

// The dialog's rows: always at least one (an empty row when the section has no layers).
struct SoilProfileRows {
    std::vector<SoilRow> rows{SoilRow{}};
    int current = 0; // the row the soil list's gestures act on
};

// The rows of a cross section's layers, depths shown with the system decimal separator.
SoilProfileRows rows_of(const przekroj &p);
// The groundwater field: empty when not given, else the depth's shortest text.
QString water_text(const przekroj &p);

// A soil list item into the rows: the item splits at its first "|" into name and symbol.
// `na_koncu` adds a row at the end and makes it current; `dolacz` joins the name and
// symbol to those of the current row with ", " when it has a name; otherwise the current
// row's name and symbol are replaced. An empty depth becomes "0"; a name is cut to 64.
void add_layer(SoilProfileRows &rows, const QString &item, bool na_koncu, bool dolacz);

// Cuts a name to its first 64 characters.
QString cut_soil_name(const QString &name);

// What OK found.
enum class SoilSave {
    saved,
    bad_water,      // the groundwater text is no number, or beyond measures; nothing was written
    too_many_rows,  // more layer rows than a section holds; nothing was written
};

// Writes the rows and the groundwater text into cross section p. Rows whose name and depth
// are both empty are dropped first; the separator character of the stored texts becomes a
// blank inside a cell, so that every row stays one layer. Everything is checked before anything is written:
// a groundwater text that is no number or beyond the measures of a network (beyond_measures),
// or more than 255 layer rows, writes nothing and
// tells the user. The layers are written when more than one row is left or the only one
// has a name and a depth; otherwise the section is left without layers. An empty
// groundwater text stores "not given".
SoilSave zapisz_profil(przekroj &p, SoilProfileRows rows, const QString &water);
