#pragma once
#include "core/state/string_grid_state.h"

#include <QString>
#include <QStringList>

#include <functional>

// How a window entry of the language file changes a component. Inside such values the
// separators are the two-character sequences "\n" (items, rows) and "\r" (caption,
// columns): a backslash and a letter, not control characters.

// The item separator "\n" and the column separator "\r" as they stand in the file.
QString language_item_separator();
QString language_column_separator();

// Item list rule (drop-down lists, list boxes, tab strips, tree nodes, radio-group items):
// the value is cut at each "\n"; piece i replaces item i when there is such an item, an
// empty piece included, except that the last piece (after the last "\n") replaces its
// item only when it is not empty. Items are never added or removed.
QStringList apply_item_list(const QStringList &items, const QString &value);

// Check list boxes: every item replaced, but only when the number of pieces equals the
// number of items; otherwise the items stay as they are.
QStringList apply_check_list(const QStringList &items, const QString &value);

// A radio group's value: its caption, "\r", then the items. Without "\r" the caption
// stays and the whole value is the item list.
struct RadioGroupTexts {
    QString caption;
    QStringList items;
};
RadioGroupTexts apply_radio_group(const RadioGroupTexts &current, const QString &value);

// Table rule (string grids): the value is cut at each "\r" into the pieces of columns 0,
// 1, 2, ...; each column piece at each "\n" into the pieces of rows 0, 1, 2, .... Every
// piece that is not empty and whose cell lies inside the grid is handed to `set`; empty
// pieces leave their cells alone.
void for_each_table_piece(const QString &value, int col_count, int row_count,
                          const std::function<void(int col, int row, const QString &text)> &set);

// The table rule on a grid kept as state.
void apply_table(StringGridState &grid, const QString &value);
