/*
 * Splits one order of the table columns between the node grid and the side panel. A move works on
 * a copy of `kolejnosc_kolumn`, and take_order puts the copy in force only when it is valid;
 * przypisz_kolumny then recounts the grid columns and lays out both tables. The conversions
 * between slots and rows read `uklad_kolumn.grid_columns`, so they hold only once that count is
 * set. An order entry of 100 or more belongs to the panel, a smaller one to the grid.
 */
#include "mainwindow/grid/column_layout.h"

#include "core/columns/column_model.h"
#include "core/model/project_notifier.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"

#include <algorithm>

ColumnLayoutState uklad_kolumn;

void reset_column_layout_state() { uklad_kolumn = ColumnLayoutState(); }

namespace {

constexpr int last_slot = static_cast<int>(column_count) - 1;

bool preview_showing() { return Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview; }

int panel_columns() { return static_cast<int>(column_count) - uklad_kolumn.grid_columns; }

void lay_out_panel()
{
    StringGridState &grid = p_Panel.sag_Panel;
    // A panel without columns keeps one empty row, otherwise the clamp of Row below would get an
    // upper bound under its lower one.
    grid.set_row_count(1 + std::max(panel_columns(), 1));
    grid.clear_rows(1);
    for (int row = 1; row < grid.row_count(); ++row) {
        const auto slot = panel_row_slot(row);
        if (!slot)
            continue;
        const ColumnCode c = code_in_slot(kolejnosc_kolumn, *slot);
        grid.set_cell(0, row, nazwy_kolumn[c]);
        grid.set_cell(1, row, jednostki_kolumn[c]);
    }
    grid.Row = std::clamp(grid.Row, 1, grid.row_count() - 1);
}

void lay_out_grid()
{
    sg1.ColCount = std::max(uklad_kolumn.grid_columns, 1);
    sg1.Col = std::clamp(sg1.Col, 0, sg1.ColCount - 1);
    for (int s = 0; s < uklad_kolumn.grid_columns; ++s) {
        const ColumnCode c = code_in_slot(kolejnosc_kolumn, GridSlot(static_cast<uint8_t>(s)));
        // A width of 0 means none is set yet; sg1_column_resized does not store 0, so a width the
        // user chose stays.
        if (szerokosci_kolumn_biezace[c] == 0)
            szerokosci_kolumn_biezace[c] = szerokosci_kolumn[c];
    }
}

// The entry moved to `to` takes the side of its new neighbours where it landed among the
// entries of the other side.
void keep_grid_before_panel(column_order &order, int to)
{
    // One neighbour is enough to look at, as the order was grid first before the move. With 14
    // grid columns, entry 5 moved to slot 20 finds a panel entry on its left and becomes 105;
    // entry 105 moved to slot 3 finds a grid entry on its right and becomes 5.
    const GridSlot at(static_cast<uint8_t>(to));
    const bool panel = order[at] >= 100;
    if (!panel && to > 0 && order[GridSlot(static_cast<uint8_t>(to - 1))] >= 100)
        order[at] = static_cast<uint8_t>(order[at] + 100);
    else if (panel && to < last_slot && order[GridSlot(static_cast<uint8_t>(to + 1))] < 100)
        order[at] = static_cast<uint8_t>(order[at] - 100);
}

// Takes the entry of slot `from` out and puts it at `to`, the entries between shifting
// by one towards `from`.
void move_entry(column_order &order, int from, int to)
{
    auto &v = order.values;
    // Moving slot 2 to 5 turns a b c d e f into a b d e f c; moving 5 to 2 turns it into a b f c d
    // e.
    if (from < to)
        std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    else
        std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

// Puts a changed order in force when it keeps the invariant; an order that would break it
// is not taken.
bool take_order(const column_order &order)
{
    // Checked before anything is assigned, so a refused order also leaves `kolumny_ulozone` as it
    // was.
    if (!valid_column_order(order))
        return false;
    kolejnosc_kolumn = order;
    kolumny_ulozone = true;
    return true;
}

} // namespace

void przypisz_kolumny(bool all_in_panel, bool only_reindex)
{
    // The count and both layouts below read `kolejnosc_kolumn`, so a replaced order has to be in
    // place before them.
    rebuild_column_maps();
    uklad_kolumn.all_in_panel = all_in_panel;
    uklad_kolumn.grid_columns = all_in_panel ? 0 : grid_slot_count(kolejnosc_kolumn);
    lay_out_grid();
    lay_out_panel();
    project_notifier().notify(&ProjectNotifier::grid_layout_changed);
    // lay_out_panel has cleared the panel's rows, so the current node's values are filled in
    // again.
    if (p_Panel.Visible)
        odcinek_2_panel(sg1.Row - sg1.FixedRows);
    if (!only_reindex)
        koloruj_kolumny();
}

void przypisz_kolumny_strony() { przypisz_kolumny(preview_showing(), false); }

std::optional<GridSlot> grid_column_slot(int col)
{
    if (col < 0 || col >= uklad_kolumn.grid_columns)
        return std::nullopt;
    return GridSlot(static_cast<uint8_t>(col));
}

std::optional<GridSlot> panel_row_slot(int row)
{
    if (row < 1 || row > panel_columns())
        return std::nullopt;
    // With 14 grid columns, panel row 1 is slot 14 and row 13 is slot 26.
    return GridSlot(static_cast<uint8_t>(uklad_kolumn.grid_columns + row - 1));
}

std::optional<int> slot_panel_row(GridSlot slot)
{
    if (!slot.is_valid() || slot.value < uklad_kolumn.grid_columns)
        return std::nullopt;
    return slot.value - uklad_kolumn.grid_columns + 1;
}

void sg1ColumnMoved(int from, int to)
{
    if (from < 0 || to < 0 || from > last_slot || to > last_slot || from == to)
        return;
    column_order order = kolejnosc_kolumn;
    move_entry(order, from, to);
    keep_grid_before_panel(order, to);
    take_order(order);
    // Runs for a refused order too: the grid has already moved its column and must be laid out
    // again from the order in force.
    przypisz_kolumny(preview_showing(), true);
}

void sag_PanelRowMoved(int from, int to)
{
    const auto f = panel_row_slot(from);
    const auto t = panel_row_slot(to);
    // While all columns are in the panel its rows cover the grid entries too, so a row move can
    // then change an entry's side.
    if (f && t)
        sg1ColumnMoved(f->value, t->value);
}

void mi_col2panelClick()
{
    const auto x = grid_column_slot(sg1.Col);
    if (!x || uklad_kolumn.grid_columns < 2)
        return;
    column_order order = kolejnosc_kolumn;
    const uint8_t entry = order[*x];
    move_entry(order, x->value, last_slot);
    // The side is changed by value here: entry 5 becomes 105 in the last slot, and the grid
    // entries behind its old slot close up.
    order[GridSlot(last_slot)] = static_cast<uint8_t>(entry + 100);
    if (!take_order(order))
        return;
    przypisz_kolumny(false, false);
    odswiez_dane_aktywnego();
}

void mi_col2dataClick()
{
    const auto y = panel_row_slot(p_Panel.sag_Panel.Row);
    if (!y || uklad_kolumn.all_in_panel || panel_columns() < 2)
        return;
    column_order order = kolejnosc_kolumn;
    const int g = uklad_kolumn.grid_columns;
    const uint8_t entry = order[*y];
    move_entry(order, y->value, g);
    // Slot g is the first one of the panel, so the entry put there becomes the last grid column:
    // with 14 grid columns, entry 105 lands in slot 14 as 5. The test of all_in_panel above
    // matters here, as a row could then hold an entry below 100.
    order[GridSlot(static_cast<uint8_t>(g))] = static_cast<uint8_t>(entry - 100);
    if (!take_order(order))
        return;
    przypisz_kolumny(false, false);
    odswiez_dane_aktywnego();
}

void sg1ColWidthsChanged(const std::vector<int> &widths)
{
    for (int col = 0; col < static_cast<int>(widths.size()); ++col)
        sg1_column_resized(col, widths[static_cast<std::size_t>(col)]);
}

void sg1_column_resized(int col, int width)
{
    const auto slot = grid_column_slot(col);
    if (!slot || width <= 0)
        return;
    const ColumnCode c = code_in_slot(kolejnosc_kolumn, *slot);
    // Widths are kept in 16 bits; a larger one is held at 65535 instead of wrapping round.
    const auto kept = static_cast<uint16_t>(std::min(width, 65535));
    // Once set, the flag stays set; a width equal to the stored one does not set it.
    kolumny_ulozone = kolumny_ulozone || szerokosci_kolumn_biezace[c] != kept;
    szerokosci_kolumn_biezace[c] = kept;
}
