#pragma once
#include "core/columns/column_ids.h"

#include <QAbstractTableModel>
#include <optional>

// The node grid `sg1` as a table model: one row per node of the active profile (one empty
// row for a profile without nodes), one column per grid column of the column layout.
// Texts come from `sg1_cells`, which makes those of the rows drawn (and of any other row
// read) from the records shown at the last refresh; colours, fonts and hints are computed
// when a cell is drawn. An edited cell goes to the commit, which changes the
// records; the records and the layout are changed elsewhere, and `refresh` / `relayout`
// tell the views.
class NodeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit NodeTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Every cell of a column is edited; the end of an edit commits the text (sg1AfterEdit).
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Horizontal: the caption and, under it, the unit of the column (the two title rows).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The logical column shown by a grid column; none for the empty column.
    std::optional<LogicalColumn> column_at(int col) const;

    // The texts or the row count changed.
    void refresh();
    // The rows and columns the views were last told of.
    int rows_shown() const { return rows_; }
    int columns_shown() const { return columns_; }
    // The columns were laid out again.
    void relayout();
    // The text of one cell changed: its views (and an editor open on it) show it again.
    void cell_changed(const QModelIndex &index) { emit dataChanged(index, index); }
    // Colours changed: every cell is drawn again.
    void repaint();
    // The current row moved from `old_row` (model rows): both rows are drawn again.
    void current_row_moved(int old_row, int new_row);

private:
    QVariant cell_text(int row, LogicalColumn l) const;
    QVariant cell_look(int row, LogicalColumn l, int role) const;

    int rows_ = -1; // the size the views were last told
    int columns_ = -1;
};
