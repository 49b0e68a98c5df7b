/*
 * Stores grid cells as a list of rows and keeps every row exactly cols_ cells wide, which is why
 * checking a column against cols_ is enough before indexing. Resizing and inserting rows both keep
 * that width; the current cell in Col and Row is left as it is.
 */
#include "core/state/string_grid_state.h"

#include <algorithm>

StringGridState::StringGridState(int col_count, int row_count, int fixed_rows) : FixedRows(fixed_rows), Row(fixed_rows)
{
    set_col_count(col_count);
    set_row_count(row_count);
}

void StringGridState::set_row_count(int count)
{
    count = std::max(count, 0);
    while (row_count() > count)
        rows_.removeLast();
    while (row_count() < count)
        rows_.append(QStringList(cols_, QString()));
}

void StringGridState::set_col_count(int count)
{
    cols_ = std::max(count, 0);
    for (QStringList &cells : rows_) {
        while (cells.size() > cols_)
            cells.removeLast();
        while (cells.size() < cols_)
            cells.append(QString());
    }
}

QString StringGridState::cell(int col, int row) const
{
    if (row < 0 || row >= row_count() || col < 0 || col >= cols_)
        return QString();
    return rows_[row][col];
}

void StringGridState::set_cell(int col, int row, const QString &text)
{
    if (row < 0 || row >= row_count() || col < 0 || col >= cols_)
        return;
    rows_[row][col] = text;
}

QStringList StringGridState::row(int row) const
{
    if (row < 0 || row >= row_count())
        return QStringList();
    return rows_[row];
}

// Writes the whole row: cells missing from a short list are emptied and surplus ones are ignored.
// With 4 columns, a list of 2 clears columns 2 and 3.
void StringGridState::set_row(int row, const QStringList &cells)
{
    for (int col = 0; col < cols_; ++col)
        set_cell(col, row, col < cells.size() ? cells[col] : QString());
}

void StringGridState::insert_row(int row)
{
    // The row count itself is a valid place here and appends, unlike in delete_row.
    if (row < 0 || row > row_count())
        return;
    rows_.insert(row, QStringList(cols_, QString()));
}

void StringGridState::delete_row(int row)
{
    if (row < 0 || row >= row_count())
        return;
    rows_.removeAt(row);
}

void StringGridState::clear_rows(int from_row)
{
    for (int row = std::max(from_row, 0); row < row_count(); ++row)
        rows_[row].fill(QString());
}
