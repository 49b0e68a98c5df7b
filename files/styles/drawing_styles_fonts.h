#pragma once
#include <QString>
#include <QStringList>

#include <array>

// The text classes of the drawing and the font face list.
//
// Text classes are rows 1 to 8 of topcje.sag_Fonts; columns 1 "_wys" height (1/100 of a
// drawing unit), 2 "_kol" colour index, 3 "_ods" extra line spacing (1/100), 4 "_sze"
// width factor in percent written with "%", 5 "_war" layer. The settings key of a cell is
// the row's prefix followed by the column's suffix ("pro_wys").

struct TextClass {
    const char *prefix;      // settings key prefix
    const char *writer_name; // the name by which the drawing writer asks for the class
};
inline constexpr int text_class_count = 8;
// Rows 1 to 8 in order: "pro" t_pro, "opi" t_opi, "kom" t_kom, "kol" t_kol, "kolp" t_kolp,
// "osl" t_osl, "dter" t_terd, "sch" t_sch.
const std::array<TextClass, text_class_count> &text_classes();
// The suffixes of columns 1 to 5: "_wys", "_kol", "_ods", "_sze", "_war".
const std::array<const char *, 5> &text_class_suffixes();
// The grid row (1 to 8) of a class named as the drawing writer names it; 0 for none.
int text_class_row(const QString &writer_name);

// Whether a cell text of column `col` (1 to 5) is one the drawing writer can convert:
// height and width positive numbers (the width with or without its "%"), spacing a
// number, colour a colour index 0 to 256; any layer text.
bool valid_text_class_cell(int col, const QString &text);

// The default font folder: the "fonts" folder of the CAD program that opens drawing files
// (platform::fonts()), or empty when no such program is known.
QString default_cad_fonts_folder();

// Rebuilds topcje.cb_fonts: the font files of the folder topcje.lab_kat (names holding a
// ".", in lower case, sorted) followed by the installed faces (platform::fonts(), sorted);
// selects "arial" (any letter case) when the list has it.
void laduj_czcionki();
// Selects the face `nazwa` in topcje.cb_fonts (any letter case). A face the list lacks
// (a font not installed here) is added and selected, so that saving the settings keeps it.
// An empty name selects nothing.
void select_font_face(const QString &nazwa);
