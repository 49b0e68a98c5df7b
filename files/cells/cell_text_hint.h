#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <cstdint>

// Hints of the node table, the same in the node grid and the side panel.

// Over a column title or a panel row's caption: the column's caption in the language file
// (section "Columns" under the column's language key, else the key itself) and a blank.
QString podpowiedz_naglowka(ColumnCode c);

// Over the value of node `wez` of profile `tab`: the stored values behind the cell with
// more decimals (terrain and lines in effect, the stored invert and depth, slope, length
// and arc length, chainage, the node's own and joined flows unscaled, coordinates, bend
// radii; of a node given one plan coordinate alone, in the cell of the other, what it takes
// to stand in plan). Empty for the other columns and for a node that does not exist.
QString podpowiedz_komorki(uint16_t tab, uint16_t wez, LogicalColumn l);
