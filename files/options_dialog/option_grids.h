#pragma once
#include "core/state/string_grid_state.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// How the user edits the grids of the options dialog: which keys a cell takes, what an
// emptied cell becomes, the keys that add, insert and delete rows, the switches a click
// toggles, and the entries of the line-class, band and rule lists the grids edit in place.
// Every routine works on the grid's state (StringGridState) or on the list; the window
// only turns its events into these calls and shows the grid again.

// The keys the grids react to outside the editor.
enum class GridKey { down, insert, del, space, enter, other };

// "ţ" for a cell that does not hold it, "¨" for one that does.
QString toggled_mark(const QString &cell);
bool mark_is_on(const QString &cell);

// ---- layers (topcje.sag_Layers) ----

// Whether a typed character is taken: the name (column 1) takes "$", "-", "_", digits and
// the letters A-Z, a-z; colour (2) and pen width (4) digits only. Backspace is always taken.
bool layer_char_allowed(int col, QChar c);
// An emptied colour or width becomes "1", an emptied lock "¨".
void layer_finish_edit(StringGridState &grid, int col, int row);
// A key outside the editor: Down on the last row adds a row; Insert before, and Delete of,
// row 2 and below (the base layer stays first). The row numbers are written again after
// every key. True when rows changed.
bool layer_key(StringGridState &grid, GridKey key);
// The popup menu: add at the end, insert before the current row, delete the current row
// (both from row 2 on). These leave the numbers and the lock column alone.
void layer_menu_add(StringGridState &grid);
void layer_menu_insert(StringGridState &grid);
void layer_menu_delete(StringGridState &grid);
// A row dragged from `from` to `to` (row 1, the base layer, stays first); the numbers are
// written again.
void layer_move(StringGridState &grid, int from, int to);
// Leaving the grid: from the last row up to row 1, a row without colour gets "1" when it
// has a name and is removed when it has none.
void layer_leave(StringGridState &grid);
// A line type chosen from the in-cell list for the current cell: a dashed type (any but
// the first) sets the pen width to its right to "1".
void layer_set_line_type(StringGridState &grid, int item);

// ---- line classes (definicje_linii, shown in the line grid) ----

inline constexpr int first_user_line_row = 16;

// Toggles `rysuj` (column 1) or `flaga` (column 4) of the class of `row`.
bool line_toggle(int row, int col);
// Finishing an edit: colour (column 2) := the number, 1 when empty; layer (3) := the text,
// "0" when empty.
void line_finish_edit(int row, int col, const QString &text);
// A user class (drawn, on layer "0", colour 1, for every network) at index `nr`, or at
// the end when `last` or `nr` is past the end.
void line_add(int nr, bool last);
// Removes the user class of index `nr` after the question; the fixed classes stay.
bool line_delete(int nr);
// The class of `row` draws the band titled `title` (from the in-cell list of band titles).
void line_set_band(int row, const QString &title);
// The titles of the "user" bands from the second band on: the in-cell list of column 0.
QStringList zaladuj_nazwy_linii();

// ---- text classes (topcje.sag_Fonts) ----

// Every column takes digits only.
bool font_char_allowed(QChar c);
// An emptied cell takes its column's default (1 "19", 2 "1", 3 "4", 4 "70"); the width
// (column 4) always ends with "%".
void font_finish_edit(StringGridState &grid, int col, int row);

// ---- crossing colours (topcje.sag_CrossingsFonts) ----

inline constexpr int max_crossing_grid_rows = 100;

bool crossing_char_allowed(int col, QChar c);
void crossing_finish_edit(StringGridState &grid, int col, int row);
// Delete empties the only media row or removes the current one; Insert and Down (on the
// last row) add a row while the grid holds fewer than 100 rows; Space toggles column 1.
bool crossing_key(StringGridState &grid, GridKey key);

// ---- bands (wiersze_pod_profilem, shown in the band grid) ----

// A "user" band at index `title_nr` (at the end when `last` or past the end).
void title_add(int title_nr, bool last);
// A built-in band is hidden; a "user" band removed after the question. False when nothing
// changed.
bool title_delete(int title_nr);
// Column 1 shown, 5 "Węzeł", 8 "Łącz" (refused with a message while "Węzeł" is on).
bool band_toggle(int row, int col);
// Column 2 opis, 3 jednostka, 6 tekst, 7 height ("%" dropped). A height that is no whole
// number of 0 to 255 is reported and the band keeps its height; false then.
bool band_finish_edit(int row, int col, const QString &text);
// Moves the band of grid row `from` to grid row `to`.
void band_move(int from, int to);
void band_set_precision(int row, int item);

// ---- rules (reguly_uzytkownika, shown in topcje.sag_Rules) ----

// A rule that is on, for every network, in a light random colour.
void rule_add(int rule_nr, bool last);
bool rule_delete(int rule_nr);
// Column 1 toggles `aktywna`. Adds a first rule when there is none.
bool rule_toggle(int row);
// Column 3 komunikat, 4 warunek; the first edit of an empty list adds the rule first.
void rule_finish_edit(int row, int col, const QString &text);
// Column 2: the colour dialog; true when a colour was taken.
bool rule_choose_colour(int row);
// The network filter of the rule of `row`, or of the line class.
QString rule_media(int row);
void rule_set_media(int row, const QString &filter);
QString line_media(int row);
void line_set_media(int row, const QString &filter);

// ---- columns (topcje.sag_DataTable) ----

// The slope unit chosen in cb_GradientMode goes into column 3 of the slope column's row:
// the language text of "Gradient" + item number of section Columns_units, default "%".
void data_table_set_gradient_unit(int item);
// The flow unit "volume/time" goes into the rows of both flow columns.
void data_table_set_flow_unit(int volume_item, int time_item);

// ---- utility-kind filter (tMedia) ----

inline constexpr int media_count = 7;
// Which network types a filter takes: all for "a" or an empty filter, else its letters.
std::array<bool, media_count> media_checks(const QString &filter);
// "a" when all are ticked, else the ticked letters each followed by ","; "" for none.
QString media_filter(const std::array<bool, media_count> &checks);

// ---- colour chooser (tkolory) ----

// The colour index of a cell of the three palette grids.
inline int main_colour_index(int col) { return col + 1; }
inline int palette_colour_index(int col, int row) { return 10 * col + row + 10; }
inline int grey_colour_index(int col) { return 250 + col; }
