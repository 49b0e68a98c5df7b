#pragma once
#include "core/columns/column_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// A grid as the table exports see it: its cell texts as shown, its title rows and title
// columns, each column's alignment and the grid font's style, which is the same for
// every cell.
struct ExportTable {
    struct FontStyle {
        bool bold = false;
        bool italic = false;
        bool strike_out = false;
        bool underline = false;
    };

    QList<QStringList> rows; // row 0 first, every row as many cells as there are columns
    int fixed_rows = 0;      // title rows at the top
    int fixed_cols = 0;      // title columns at the left
    std::vector<ColumnAlignment> alignment; // by column; a column without one is left-aligned
    FontStyle font;
};

// The table as HTML (`Contents2HTML`): one bordered table element of the page's full width,
// no page head or body around it. Title cells are `th` on a light grey background, data
// cells `td` aligned like their column; a non-empty cell carries the font's style tags.
// Cell texts are escaped (&, <, >, "), so that a comment cannot break the table or bring
// in markup. Lines end with CR LF.
QString table_html(const ExportTable &table);

// The table as tab-separated text, title rows and title columns included: one line per
// row, ended by CR LF (tab_separated_text).
QString table_tsv(const ExportTable &table);

// Writes the HTML or the tab-separated text as a UTF-8 file with a byte-order mark
// through the whole-file writer. On failure *error (when given) receives the reason and
// the previous file is left as it was.
bool save_table_html(const QString &path, const ExportTable &table, QString *error = nullptr);
bool save_table_tsv(const QString &path, const ExportTable &table, QString *error = nullptr);
