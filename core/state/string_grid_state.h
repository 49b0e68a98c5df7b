#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The cells of an editable grid whose contents are themselves the stored values (layer
// table, text classes, crossing colours, sheet scales and titles, company data). Cells
// are addressed as the grid does: column first, then row; row 0 is the title row.
// Reading outside the grid gives an empty text and writing outside it does nothing, so
// no caller can index past the table.
class StringGridState {
public:
    StringGridState() = default;
    StringGridState(int col_count, int row_count, int fixed_rows = 1);

    int row_count() const { return static_cast<int>(rows_.size()); }
    int col_count() const { return cols_; }
    // Growing adds empty cells; shrinking drops the cells beyond the new size.
    void set_row_count(int count);
    void set_col_count(int count);

    QString cell(int col, int row) const;
    void set_cell(int col, int row, const QString &text);
    // One row's cells, column 0 first (empty list outside the grid).
    QStringList row(int row) const;
    void set_row(int row, const QStringList &cells);

    // Inserts an empty row before `row` (at the end when `row` is the row count).
    void insert_row(int row);
    // Removes a row; later rows move up one place.
    void delete_row(int row);
    // Empties every cell from `from_row` on, keeping the row count.
    void clear_rows(int from_row);

    int FixedRows = 1;
    // The current cell.
    int Col = 0;
    int Row = 1;

    bool operator==(const StringGridState &other) const = default;

private:
    int cols_ = 0;
    QList<QStringList> rows_;
};
