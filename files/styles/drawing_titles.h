#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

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

// The title list of the title block (the drop-down list "tabs0" it may create on the main
// window): the title block installs a source of its items; the source gives nullopt while
// the list does not exist. The settings writers store the items in section nazwa_rys
// (keys naz1, naz2, ... and nazcount) only while the list exists.
using TitleListSource = std::function<std::optional<QStringList>()>;
void set_title_list_source(TitleListSource source);
std::optional<QStringList> title_list_items();
