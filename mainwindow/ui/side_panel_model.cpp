/*
 * Answers the view's questions straight from the global panel state, asking for texts, hints and
 * cell looks anew each time, and hands edits on to the panel's own code. The only thing it stores
 * is the row count last announced to the view, by which refresh() tells changed values from
 * changed rows.
 */
#include "mainwindow/ui/side_panel_model.h"

#include "core/state/option_globals.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/side_panel.h"

#include <QBrush>
#include <QFont>

namespace {

constexpr int value_column = 2;

Qt::Alignment panel_column_alignment(int col)
{
    return col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
}

} // namespace

SidePanelModel::SidePanelModel(QObject *parent) : QAbstractTableModel(parent) {}

// A panel grid of 5 rows gives 4 model rows, 0 to 3, which stand for panel rows 1 to 4. A valid
// parent has no rows because the table is flat.
int SidePanelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : p_Panel.sag_Panel.row_count() - 1;
}

int SidePanelModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

Qt::ItemFlags SidePanelModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == value_column && panel_row_slot(index.row() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

// True means that the text was handed over; dataChanged is emitted by refresh(), not here.
bool SidePanelModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    sag_PanelAfterEdit(index.row() + 1, value.toString());
    return true;
}

QVariant SidePanelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return p_Panel.sag_Panel.cell(col, row);
    case Qt::ToolTipRole: return sag_PanelGetHintText(col, row);
    case Qt::TextAlignmentRole: return QVariant::fromValue(panel_column_alignment(col));
    case Qt::BackgroundRole:
        // Caption and unit are the panel's fixed columns.
        return QBrush(col < value_column ? kolor_tytulu_panelu : sag_PanelGetCellParams(col, row).background);
    case Qt::ForegroundRole: {
        const QColor colour = sag_PanelGetCellParams(col, row).foreground;
        // An empty variant leaves the text in the view's own palette colour.
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(opcja_dane_wys);
        font.setBold(col == value_column && sag_PanelGetCellParams(col, row).bold);
        return font;
    }
    default: return {};
    }
}

QVariant SidePanelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

// A reset makes the view drop its current cell, selection and open editor, so refresh() comes here
// only when the number of rows differs.
void SidePanelModel::relayout()
{
    beginResetModel();
    rows_ = rowCount();
    endResetModel();
}

void SidePanelModel::refresh()
{
    // The count starts at -1, so the first refresh lays the rows out.
    if (rows_ != rowCount()) {
        relayout();
        return;
    }
    // With no rows there is no valid last index to announce.
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}
