/*
 * Converts pipe sizes between four parallel lists, where the lengths and indexes of one size are
 * joined by "|", and a flat table with a row per length. pipe_size_rows unfolds the lists and
 * pipe_size_lists folds them back, while pipe_size_text and paste_pipe_sizes carry the rows
 * through tab-separated text. A constant catalogue of fittings, with helpers for ";" lists of
 * codes, stands beside them.
 */
#include "objects/pipe_size_table.h"

std::vector<PipeSizeRow> pipe_size_rows(const mat_rura_typosz &t)
{
    std::vector<PipeSizeRow> rows;
    for (int j = 0; j < t.srednice.size(); ++j) {
        // value() gives an empty string past the end, so a list shorter than the sizes is read
        // without a range error; a size without lengths gets no row.
        const QString length_item = t.dlugosci.value(j);
        if (length_item.isEmpty())
            continue;
        const QStringList lengths = length_item.split(QChar('|'));
        const QStringList indexes = t.indeksy.value(j).split(QChar('|'));
        for (int k = 0; k < lengths.size(); ++k) {
            PipeSizeRow row;
            // Later rows leave size and thickness blank, which pipe_size_lists reads as a
            // continuation: "3|6" gives two rows, the second with just a length and its index.
            if (k == 0) {
                row[0] = t.srednice.at(j);
                row[1] = t.grubosci.value(j);
            }
            row[2] = lengths.at(k);
            row[3] = indexes.value(k);
            rows.push_back(row);
        }
    }
    if (rows.empty())
        rows.push_back({});
    return rows;
}

void pipe_size_lists(const std::vector<PipeSizeRow> &rows, mat_rura_typosz &t)
{
    t.srednice.clear();
    t.grubosci.clear();
    t.dlugosci.clear();
    t.indeksy.clear();
    size_t i = 0;
    QString above;
    while (i < rows.size()) {
        const QString size = rows[i][0].trimmed();
        if (size.isEmpty() || size == above) {
            ++i;
            continue;
        }
        QStringList lengths, indexes;
        size_t j = i;
        for (; j < rows.size() && (j == i || rows[j][0].trimmed().isEmpty() || rows[j][0].trimmed() == size); ++j) {
            if (rows[j][2].trimmed().isEmpty())
                continue;
            lengths << rows[j][2].trimmed();
            // The index goes in even when empty, so that both lists keep the same positions:
            // lengths 3 and 6 with an index A on the first row give "3|6" and "A|".
            indexes << rows[j][3].trimmed();
        }
        if (!lengths.isEmpty()) {
            t.srednice << size;
            t.grubosci << rows[i][1].trimmed();
            t.dlugosci << lengths.join(QChar('|'));
            t.indeksy << indexes.join(QChar('|'));
        }
        above = rows[j - 1][0].trimmed().isEmpty() ? size : rows[j - 1][0].trimmed();
        i = j;
    }
}

QString pipe_size_text(const std::vector<PipeSizeRow> &rows)
{
    QStringList lines;
    for (const PipeSizeRow &row : rows)
        lines << QStringList(row.begin(), row.end()).join(QChar('\t'));
    return lines.join(QChar('\n')) + QChar('\n');
}

void paste_pipe_sizes(std::vector<PipeSizeRow> &rows, int row, int col, const QString &text)
{
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QChar('\n'));
    // Text from pipe_size_text ends in a line break, which split turns into an empty last item;
    // kept, it would paste a blank row.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        const size_t r = size_t(std::max(0, row) + i);
        if (rows.size() <= r)
            rows.resize(r + 1);
        const QStringList cells = lines.at(i).split(QChar('\t'));
        // Cells beyond the fourth column are dropped: three cells pasted at column 2 fill columns
        // 2 and 3.
        for (int c = 0; c < cells.size() && col + c < 4; ++c)
            rows[r][size_t(std::max(0, col) + c)] = cells.at(c);
    }
}

const std::vector<FittingEntry> &fittings_catalogue()
{
    static const std::vector<FittingEntry> entries{{"r", QStringLiteral("rura")},
                                                   {"wod", QStringLiteral("wodomierz")},
                                                   {"zas", QStringLiteral("zasuwa")},
                                                   {"z", QStringLiteral("zawór")},
                                                   {"zz", QStringLiteral("zawór zwrotny")}};
    return entries;
}

QString fitting_name(const QString &code)
{
    for (const FittingEntry &e : fittings_catalogue())
        if (e.code == code)
            return e.name;
    return QStringLiteral("brak");
}

// SkipEmptyParts drops the empty piece after the closing ";" that fittings_text writes.
QStringList fitting_codes(const QString &text) { return text.split(QChar(';'), Qt::SkipEmptyParts); }

QString fittings_text(const QStringList &codes)
{
    QString text;
    for (const QString &c : codes)
        text += c + QChar(';');
    return text;
}
