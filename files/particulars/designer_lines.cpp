/*
 * Converts designer rows between grid cells and settings lines named "proj" plus the row number. A
 * line holds the cells in column order, each ended by "¤", and reading relies on that closing
 * separator. Grid rows and columns count from 1, while the cell lists in between count from 0.
 */
#include "files/particulars/designer_lines.h"

#include "core/state/string_grid_state.h"
#include "files/particulars/project_particulars.h"
#include "platform/ini_document.h"

namespace {
const QChar separator(0x00A4); // "¤"
// Four separators stand for four empty cells, so a missing key reads as an empty row and clears
// what the grid held.
const QString empty_line = QString(4, separator);
} // namespace

// A list that is too short is padded with empty cells: "A" and "B" give "A¤B¤¤¤".
QString designer_line(const QStringList &cells)
{
    QString line;
    for (int col = 0; col < designer_cols; ++col)
        line += list_field_value(col < cells.size() ? cells[col] : QString()) + separator;
    return line;
}

QStringList split_designer_line(const QString &line)
{
    QStringList cells;
    QString rest = line;
    for (int col = 0; col < designer_cols; ++col) {
        const qsizetype at = rest.indexOf(separator);
        // A cell counts only when a separator ends it. The result still gets designer_cols
        // entries, which lets czytaj_kadra index it without a check.
        if (at < 0) {
            cells.append(QString());
            continue;
        }
        cells.append(rest.left(at));
        rest.remove(0, at + 1);
    }
    return cells;
}

void czytaj_kadra(const platform::IniDocument &document, const QString &section, StringGridState &grid)
{
    for (int row = 1; row <= designer_rows; ++row) {
        const QString line = document.value(section, QStringLiteral("proj%1").arg(row), empty_line);
        const QStringList cells = split_designer_line(line);
        for (int col = 1; col <= designer_cols; ++col)
            grid.set_cell(col, row, cells[col - 1]);
    }
}

// Rows without data are written too, so the output has a line for each designer row.
void zapisz_kadra_ll(const StringGridState &grid, QStringList &lines)
{
    for (int row = 1; row <= designer_rows; ++row) {
        QStringList cells;
        for (int col = 1; col <= designer_cols; ++col)
            cells.append(grid.cell(col, row));
        lines.append(QStringLiteral("proj%1=").arg(row) + designer_line(cells));
    }
}

void clear_designers(StringGridState &grid)
{
    for (int row = 1; row <= designer_rows; ++row)
        for (int col = 1; col <= designer_cols; ++col)
            grid.set_cell(col, row, QString());
}
