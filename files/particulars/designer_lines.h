#pragma once
#include <QString>
#include <QStringList>

class StringGridState;
namespace platform {
class IniDocument;
}

// The designer table of the project particulars (grid `sag_dane_kadra`): rows 1 to 10,
// columns 1 to 4 (name, office, rights, speciality). It is stored as keys "proj1" to
// "proj10", each the four cells followed by "¤" (section `dane_proj` of a project file,
// section `firma` of a settings file).

inline constexpr int designer_rows = 10;
inline constexpr int designer_cols = 4;

// A stored designer line, "A¤B¤C¤D¤". A cell holding "¤" or a line break would shift the
// later cells or break the file, so each cell is stored through list_field_value().
QString designer_line(const QStringList &cells);
// The four cells of a stored line: each takes the text before the next "¤", which is
// removed with it; once no "¤" is left, the remaining cells are empty.
QStringList split_designer_line(const QString &line);

// Fills columns 1 to 4 of rows 1 to 10 of `grid` from the keys "proj1" .. "proj10" of
// `section`; a missing key gives an empty row.
void czytaj_kadra(const platform::IniDocument &document, const QString &section, StringGridState &grid);
// Appends the ten lines "projN=..." of rows 1 to 10 of `grid`.
void zapisz_kadra_ll(const StringGridState &grid, QStringList &lines);
// Empties columns 1 to 4 of rows 1 to 10 of `grid`.
void clear_designers(StringGridState &grid);
