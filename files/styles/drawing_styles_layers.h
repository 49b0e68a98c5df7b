#pragma once
#include "core/state/string_grid_state.h"
#include "core/state/topcje_state.h"

#include <QString>
#include <QStringList>

// The layer table of the drawing, kept in the options dialog's grid topcje.sag_Layers:
// rows 1 and on, columns 0 number, 1 name, 2 colour (DXF colour index), 3 line type (an
// item of TopcjeState::cb_LineType_items()), 4 pen width, 5 locked ("ţ"/"¨"). Row 1 is
// the base layer.
//
// Stored value of one layer: name, colour, line-type index, pen width and lock mark
// joined by U+001E.

// The name when column 1 of a row 1 and below holds it exactly (letter case included);
// "0" for any other name and for an empty one. Every layer the drawing writes goes
// through it. The grid is the options' layer grid.
QString valid_warstwa(const QString &warstwa, const StringGridState &grid);

// The names of column 1, rows 1 and below, in row order: the items of the dialog's
// in-cell layer list.
QStringList layer_names();

// Writes the row number into column `kol` of every row from `row_from` to the last.
void przenumeruj_grida(StringGridState &grid, int kol, int row_from);

// The fields of a stored value (split_list_text at U+001E) with the missing trailing ones
// supplied: line type "0" when fewer than three, width "1" when fewer than four, lock "¨"
// when fewer than five.
QStringList padded_layer_fields(QStringList fields);

// Columns 1 to 5 from the first five of `fields`. A colour that is no colour index (0 to
// 256), a line type that is no item index, a width that is no number or a lock that is
// neither mark takes its default (`default_colour`, the first line type, "1", "¨") and
// sets *malformed. An empty width is "1".
QStringList layer_cells(const QStringList &fields, const QString &default_colour, bool *malformed);

// The stored value of grid row `row`; a line type that is no item is stored as 0, and
// U+001E inside a cell as a blank.
QString layer_value(const StringGridState &grid, int row);
