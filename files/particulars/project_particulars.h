#pragma once
#include "core/records/projekt_dane.h"

#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class IniDocument;
}

// The project particulars in files and on the clipboard. Section `dane_proj` of a project
// file holds the seventeen texts (keys in row order) and then the designer lines
// "proj1" .. "proj10"; an estimate file holds the seventeen texts only.

// The name of that section.
inline const QString particulars_section = QStringLiteral("dane_proj");

// Rows of the particulars, 1 to 17, in the fixed order of the record, the dialog's grid,
// the files and the clipboard.
inline constexpr int particulars_rows = 17;

struct ParticularsRow {
    const char *file_key;      // key in section `dane_proj`
    const char *clipboard_key; // key on the clipboard (differs for rows 11 and 15 to 17)
    QString projekt_dane::*field;
};
// Index 0 is row 1.
extern const std::array<ParticularsRow, particulars_rows> particulars_table;

// Text of row 1 to 17; an empty text outside that range.
QString particulars_text(const projekt_dane &dane, int row);
// Sets the text of row 1 to 17 (as given); nothing outside that range.
void set_particulars_text(projekt_dane &dane, int row, const QString &text);

// A text fit to be stored as one INI value: every line break (CR LF, CR or LF) becomes
// "\P", the way node comments keep theirs. A raw line break would end the line and turn
// the rest of the value into a stray key or section.
QString one_line_value(const QString &text);
// A field of a list joined by "¤" or U+001E: one_line_value() without those separators,
// which would shift every later field when the list is split again.
QString list_field_value(const QString &text);

// A record with all seventeen texts empty.
projekt_dane czysc_dane_proj2();

// The seventeen texts of section `dane_proj`; a missing key (or section) gives an empty text.
projekt_dane czytaj_dane_proj(const platform::IniDocument &document);
// The same from a file on disk, its encoding found by the [format] utf probe. A missing or
// unreadable file gives an empty record.
projekt_dane czytaj_dane_proj(const QString &plikn);

// Appends the seventeen lines "key=text" of `pd` in row order (without the section
// header, which the caller writes). Line breaks in a text are stored as "\P".
void zapisz_dane_proj_ll(const projekt_dane &pd, QStringList &lines);

// The clipboard text of the particulars: seventeen lines "clipboard key=text" in row
// order, each ended by CR LF.
QString particulars_clipboard_text(const projekt_dane &pd);
// The record a clipboard text gives: for each clipboard key, the text after the first "="
// of the first line whose part before "=" is that key (letter case ignored). A key that is
// missing gives an empty text; file keys that differ from the clipboard keys are ignored.
projekt_dane particulars_from_clipboard_text(const QString &text);
