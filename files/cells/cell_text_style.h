#pragma once
#include "core/columns/column_ids.h"

#include <QColor>
#include <cstdint>

// How a node-table cell looks: the background that marks the values the program computes,
// the grey of interpolated terrain, the colours and bold type of pipe systems. The node
// grid and the side panel both draw their value cells with it; it reads the records and
// the options when a cell is drawn, so a change of an option shows at the next repaint.

struct CellStyle {
    QColor background = Qt::white;
    QColor foreground; // invalid: the window-text colour
    bool bold = false;
};

// Light green of a design terrain that departs from the existing terrain.
inline const QColor kolor_terenu_proj_innego{210, 255, 200};

// Background of a whole column (`koloruj_kolumny`): `opcja_kolor_tla_automatu` for the
// columns the program fills from the others (chainage or length, by the distance kept;
// summed flow, counts and the formula column; trench widths and design terrain when set
// to follow; inverts, depths and slopes by the value kept), else white. All white while
// the option `cb_AutoCalculatedCellColor` is off.
QColor kolor_kolumny(LogicalColumn l);

// The cell of node `wez` of profile `tab` in column `l`: the column's background, then the
// rules of single cells (the end nodes, interpolated terrain, pipe systems, bends from
// coordinates, joined flows). A node outside the profile keeps the column's background.
CellStyle styl_komorki(uint16_t tab, int wez, LogicalColumn l);
