/*
 * Answers Qt's views from the shared grid state (`sg1`, `odcinki`, `aktywny_profil`) at each call
 * and keeps no cell contents of its own. A grid column is first turned into a logical column, and
 * `data` then hands the request on by role to the text, look or hint functions. Edits leave
 * through `setData` to the commit. The size last announced is the only state held here, and
 * `refresh` compares it with the current one to choose between a repaint and a full reset.
 */
#include "mainwindow/ui/node_table_model.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/cells/cell_text.h"
#include "files/cells/cell_text_hint.h"
#include "files/cells/cell_text_style.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "platform/ui.h"

#include <QBrush>
#include <QFont>

namespace {

Qt::Alignment alignment_of(ColumnAlignment a)
{
    switch (a) {
    case ColumnAlignment::left: return Qt::AlignLeft | Qt::AlignVCenter;
    case ColumnAlignment::right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::centre: break;
    }
    return Qt::AlignCenter;
}

// Titles keep 8 points whatever the font size of the grid.
QFont title_font()
{
    QFont font;
    font.setPointSize(8);
    return font;
}

int node_count()
{
    // An `aktywny_profil` past the end of `odcinki` counts as a profile with no nodes, so callers
    // need no check of their own.
    return aktywny_profil < odcinki.size() ? static_cast<int>(odcinki[aktywny_profil].wezly.size()) : 0;
}

} // namespace

NodeTableModel::NodeTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int NodeTableModel::rowCount(const QModelIndex &parent) const
{
    // `sg1` counts its title rows too, the model does not: 12 rows with 2 fixed ones give 10. A
    // valid parent gets 0 because cells of a table have no children.
    return parent.isValid() ? 0 : sg1.RowCount - sg1.FixedRows;
}

int NodeTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : sg1.ColCount; }

std::optional<LogicalColumn> NodeTableModel::column_at(int col) const
{
    const auto slot = grid_column_slot(col);
    return slot ? logical_in_slot(*slot) : std::nullopt;
}

QVariant NodeTableModel::cell_text(int row, LogicalColumn l) const { return sg1_cell_text(row, l); }

QVariant NodeTableModel::cell_look(int row, LogicalColumn l, int role) const
{
    // `row` is a model row and `sg1.Row` includes the fixed rows: with 2 fixed rows, model row 3
    // is current when `sg1.Row` is 5.
    const bool current = topcje.cb_ActiveRowColor && row + sg1.FixedRows == sg1.Row;
    const CellStyle s = styl_komorki(aktywny_profil, row, l);
    switch (role) {
    case Qt::BackgroundRole: return QBrush(current ? opcja_active_row_color : s.background);
    // An empty variant leaves the text colour to the view's palette.
    case Qt::ForegroundRole: return s.foreground.isValid() ? QVariant(QBrush(s.foreground)) : QVariant();
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(opcja_dane_wys);
        font.setBold(s.bold);
        return font;
    }
    default: return {};
    }
}

QVariant NodeTableModel::data(const QModelIndex &index, int role) const
{
    const auto l = index.isValid() ? column_at(index.column()) : std::nullopt;
    if (!l)
        return role == Qt::BackgroundRole ? QVariant(QBrush(Qt::white)) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cell_text(index.row(), *l);
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignment_of(wyrownanie_kolumn[code_of(*l)]));
    case Qt::ToolTipRole:
        // This check comes before the narrowing to `uint16_t`, and it also leaves the single row
        // of a profile without nodes (row 0, count 0) without a hint.
        if (index.row() >= node_count())
            return {};
        return podpowiedz_komorki(aktywny_profil, static_cast<uint16_t>(index.row()), *l);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: return cell_look(index.row(), *l, role);
    default: return {};
    }
}

Qt::ItemFlags NodeTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && column_at(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool NodeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const std::optional<GridSlot> slot = index.isValid() ? grid_column_slot(index.column()) : std::nullopt;
    if (role != Qt::EditRole || !slot || !column_at(index.column()))
        return false;
    // A profile without nodes gets its first node from the first value typed (commit_cell_edit).
    commit_cell_edit(cell_edit_place(index.row()), *slot, value.toString());
    return true;
}

QVariant NodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const auto l = column_at(section);
    switch (role) {
    case Qt::DisplayRole:
        if (!l)
            return QString();
        return nazwy_kolumn[code_of(*l)] + QChar(u'\n') + jednostki_kolumn[code_of(*l)];
    case Qt::ToolTipRole: return l ? QVariant(podpowiedz_naglowka(code_of(*l))) : QVariant();
    case Qt::FontRole: return title_font();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default: return {};
    }
}

// The stored sizes start at -1, which matches no real count, so the first call goes through the
// reset.
void NodeTableModel::refresh()
{
    // Same size: the view keeps its cursor, selection and scrolling.
    if (rows_ == rowCount() && columns_ == columnCount()) {
        repaint();
        return;
    }
    relayout();
}

void NodeTableModel::relayout()
{
    // The new size is stored inside the reset, so views that query the model when it ends find
    // `rows_shown` and `columns_shown` up to date.
    beginResetModel();
    rows_ = rowCount();
    columns_ = columnCount();
    endResetModel();
}

void NodeTableModel::repaint()
{
    // With no rows or no columns there is no valid corner index to announce.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void NodeTableModel::current_row_moved(int old_row, int new_row)
{
    if (!topcje.cb_ActiveRowColor || columnCount() == 0)
        return;
    // Either row may lie outside the grid, for instance an old row that has since been removed; it
    // is then skipped.
    for (int row : {old_row, new_row})
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
