/*
 * Cuts a value of the language file into pieces and lays them over the texts a component already
 * has. The list rules change a copy and return it; the radio-group rule takes off the caption and
 * gives the rest to the item list rule, while the table rule hands its pieces to a callback, which
 * apply_table points at a grid.
 */
#include "files/language/language_rules.h"

QString language_item_separator() { return QStringLiteral("\\n"); }
QString language_column_separator() { return QStringLiteral("\\r"); }

QStringList apply_item_list(const QStringList &items, const QString &value)
{
    QStringList result = items;
    const QStringList pieces = value.split(language_item_separator());
    const qsizetype last = pieces.size() - 1;
    // Items A, B, C with the value "X\n\n" give the pieces X, empty, empty: A becomes X, B becomes
    // empty and C stays, its piece being the last.
    for (qsizetype i = 0; i <= last && i < result.size(); ++i) {
        if (i < last || !pieces[i].isEmpty())
            result[i] = pieces[i];
    }
    return result;
}

QStringList apply_check_list(const QStringList &items, const QString &value)
{
    const QStringList pieces = value.split(language_item_separator());
    // An empty value still counts as one piece, so it blanks a list of one item.
    return pieces.size() == items.size() ? pieces : items;
}

RadioGroupTexts apply_radio_group(const RadioGroupTexts &current, const QString &value)
{
    RadioGroupTexts result = current;
    // Only the first "\r" divides; a later one stays in the item texts.
    const qsizetype cut = value.indexOf(language_column_separator());
    QString list = value;
    if (cut >= 0) {
        result.caption = value.left(cut);
        list = value.mid(cut + language_column_separator().size());
    }
    result.items = apply_item_list(current.items, list);
    return result;
}

void for_each_table_piece(const QString &value, int col_count, int row_count,
                          const std::function<void(int col, int row, const QString &text)> &set)
{
    const QStringList columns = value.split(language_column_separator());
    for (int col = 0; col < columns.size() && col < col_count; ++col) {
        const QStringList rows = columns[col].split(language_item_separator());
        for (int row = 0; row < rows.size() && row < row_count; ++row) {
            if (!rows[row].isEmpty())
                set(col, row, rows[row]);
        }
    }
}

void apply_table(StringGridState &grid, const QString &value)
{
    for_each_table_piece(value, grid.col_count(), grid.row_count(),
                         [&grid](int col, int row, const QString &text) { grid.set_cell(col, row, text); });
}
