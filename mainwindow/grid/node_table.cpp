/*
 * Keeps the texts of the node grid and makes one from its record only when it is first read. A
 * refresh sets the row count, drops the old texts, marks the columns shown, evaluates the formula
 * column and blanks the segment cells of the last row, then notifies the views and fills the side
 * panel. The order matters: the row count sizes the table, and the column marks decide whether the
 * formula texts are kept. A kept text does not follow a change of its record until the next
 * refresh.
 */
#include "mainwindow/grid/node_table.h"

#include "core/columns/column_model.h"
#include "core/formula/calc_express.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "files/cells/cell_text.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/side_panel.h"
#include "templates/open_project/formula_column.h"

#include <algorithm>

NodeGridCells sg1_cells;

void reset_sg1_cells() { sg1_cells = NodeGridCells(); }

namespace {

// The texts kept at most: a few screenfuls of every column.
constexpr std::size_t kept_texts = 1u << 14;

// The evaluator of the cell-text function; the grid's own texts never evaluate with it
// (the formula column's texts come from the refresh).
TCalcExpress &cell_evaluator()
{
    static TCalcExpress ce;
    return ce;
}

} // namespace

// Looks in turn at the texts set from outside, the evaluated formula texts and the texts made
// earlier, and only then reads the record. A set text thus hides the record's, which the blanked
// segment cells of the last row rely on.
QString NodeGridCells::text(int node, LogicalColumn l) const
{
    if (node < 0 || node >= rows_ || !filled(l))
        return {};
    if (const auto set = set_texts_.find(key(node, l)); set != set_texts_.end())
        return set->second;
    // The formula column never gets as far as the record: without evaluated texts, as when no
    // formula is set, it reads empty.
    if (l == LogicalColumn::user1)
        return std::size_t(node) < formula_texts_.size() ? formula_texts_[std::size_t(node)] : QString();
    if (const auto made = made_.find(key(node, l)); made != made_.end())
        return made->second;
    QString text = made_text(node, l);
    // Once 16384 texts are kept, a new one is still returned but has to be made again at its next
    // reading.
    if (made_.size() < kept_texts)
        made_.emplace(key(node, l), text);
    return text;
}

QString NodeGridCells::made_text(int node, LogicalColumn l) const
{
    // A row can stand without a node: a profile with no nodes still shows one row.
    if (!tab_ || *tab_ >= odcinki.size() || std::size_t(node) >= odcinki[*tab_].wezly.size())
        return {};
    return tekst_komorki(*tab_, static_cast<uint16_t>(node), l, cell_evaluator());
}

void NodeGridCells::reset(int rows)
{
    rows_ = std::max(rows, 0);
    tab_.reset();
    filled_.reset();
    set_texts_.clear();
    formula_texts_.clear();
    made_.clear();
}

void NodeGridCells::show(uint16_t tab, int rows)
{
    reset(rows);
    tab_ = tab;
}

void NodeGridCells::set_text(int node, LogicalColumn l, QString text)
{
    if (node >= 0 && node < rows_)
        set_texts_.insert_or_assign(key(node, l), std::move(text));
}

const QString *NodeGridCells::set_text_of(int node, LogicalColumn l) const
{
    const auto set = set_texts_.find(key(node, l));
    return set == set_texts_.end() ? nullptr : &set->second;
}

void NodeGridCells::clear() { reset(rows_); }

QString sg1_cell_text(int node, LogicalColumn l)
{
    // A filled column is answered here even when its text is empty, so a blanked cell does not
    // fall through to the record.
    if (sg1_cells.filled(l))
        return sg1_cells.text(node, l);
    if (const QString *set = sg1_cells.set_text_of(node, l))
        return *set;
    const std::size_t nodes = aktywny_profil < odcinki.size() ? odcinki[aktywny_profil].wezly.size() : 0;
    if (node < 0 || std::size_t(node) >= nodes)
        return QString();
    return tekst_komorki(aktywny_profil, static_cast<uint16_t>(node), l);
}

namespace {

void notify_grid() { project_notifier().notify(&ProjectNotifier::grid_changed); }

// The columns the grid shows, by logical number.
std::vector<LogicalColumn> grid_columns()
{
    std::vector<LogicalColumn> out;
    for (int col = 0; col < uklad_kolumn.grid_columns; ++col)
        if (const auto slot = grid_column_slot(col))
            out.push_back(*logical_in_slot(*slot));
    return out;
}

void set_row_count(std::size_t nodes)
{
    // With 2 title rows and 5 nodes the count is 7, and a cursor on row 9 comes to row 6. A
    // profile without nodes still gets one row, so that the clamps have a valid range.
    const int current = sg1.Row;
    sg1.RowCount = sg1.FixedRows + std::max<int>(static_cast<int>(nodes), 1);
    sg1.Row = std::clamp(current, sg1.FixedRows, sg1.RowCount - 1);
    sg1.TopRow = std::clamp(sg1.TopRow, sg1.FixedRows, sg1.RowCount - 1);
}

// Every refresh stores the formula column of every node, wherever the column stands; the
// grid keeps the texts when it shows the column.
void store_formula_values(uint16_t tab, TCalcExpress &ce)
{
    if (opcja_calc_column_formula.isEmpty())
        return;
    const bool shown = sg1_cells.filled(LogicalColumn::user1);
    std::vector<wezel> &nodes = odcinki[tab].wezly;
    std::vector<QString> texts;
    if (shown)
        texts.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        FormulaCell cell = formula_cell_filled(tab, static_cast<uint16_t>(i), ce);
        // A formula that was not evaluated leaves the stored value as it was. Its text is appended
        // all the same, since the texts are found by node index.
        if (cell.evaluated)
            nodes[i].user1 = cell.value;
        if (shown)
            texts.push_back(std::move(cell.text));
    }
    sg1_cells.set_formula_texts(std::move(texts));
}

void fill_columns(uint16_t tab, const std::vector<LogicalColumn> &columns, TCalcExpress &ce)
{
    // The marks come first: the formula step reads them to decide whether to keep its texts.
    for (LogicalColumn l : columns)
        sg1_cells.mark_filled(l);
    store_formula_values(tab, ce);
}

void clear_segment_cells(int last_node)
{
    // Covers the segment columns outside the grid too, so that they are blank when laid into it
    // later. Only the texts change, not the records.
    for (LogicalColumn l : all_of<LogicalColumn>())
        if (kolumna_odcinka(l))
            sg1_cells.set_text(last_node, l, QString());
}

// Whether the grid's cursor stands in a segment cell of the last node, where the values of
// the segment that an appended node will start are typed.
bool at_next_segment(std::size_t nodes)
{
    if (sg1.current_node() != static_cast<int>(nodes) - 1)
        return false;
    const std::optional<GridSlot> slot = grid_column_slot(sg1.Col);
    const std::optional<LogicalColumn> l = slot ? logical_in_slot(*slot) : std::nullopt;
    return l && kolumna_odcinka(*l);
}

} // namespace

void odswiez_dane(uint16_t from_tab, uint16_t to_tab, bool clear_last_row)
{
    const std::size_t nodes = from_tab < odcinki.size() ? odcinki[from_tab].wezly.size() : 0;
    set_row_count(nodes);
    sg1_cells.show(from_tab, sg1.RowCount - sg1.FixedRows);
    if (nodes > 0) {
        TCalcExpress ce;
        fill_columns(from_tab, grid_columns(), ce);
        if (clear_last_row || !at_next_segment(nodes))
            clear_segment_cells(static_cast<int>(nodes) - 1);
    }
    notify_grid();
    odcinek_2_panel(sg1.Row - sg1.FixedRows);
}

void odswiez_dane_aktywnego() { odswiez_dane(aktywny_profil, aktywny_profil, false); }

void czysc_dane()
{
    sg1_cells.clear();
    notify_grid();
}

void koloruj_kolumny() { project_notifier().notify(&ProjectNotifier::column_colours_changed); }

void sg1SelectCell(int col, int row)
{
    sg1.select_cell(col, row);
    notify_grid();
    odcinek_2_panel(sg1.Row - sg1.FixedRows);
}
