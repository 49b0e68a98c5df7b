/*
 * Renders a grid as an HTML table or as tab-separated text and saves either one. table_html walks
 * the rows and has cell_html build each cell, which takes its tag and attributes from the cell's
 * position and its content from styled, where the text is escaped. Both save functions build the
 * whole text in memory first and pass it to save_text, so they share one encoding and one way of
 * reporting errors.
 */
#include "files/export/table_export.h"

#include "core/helpers/text_helpers.h"
#include "platform/text_file.h"

#include <array>
#include <utility>

namespace {

const QString line_break = QStringLiteral("\r\n");

QString escaped(const QString &text)
{
    // Each source character is replaced once, so the ampersand of an inserted entity is not
    // escaped in turn.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString alignment_attribute(const ExportTable &table, int col)
{
    // The sign is tested first because the cast would turn -1 into a huge index. A column beyond
    // the list gets no attribute, just like a left-aligned one.
    if (col < 0 || std::size_t(col) >= table.alignment.size())
        return QString();
    switch (table.alignment[std::size_t(col)]) {
    case ColumnAlignment::right: return QStringLiteral(" align=right");
    case ColumnAlignment::centre: return QStringLiteral(" align=center");
    case ColumnAlignment::left: break;
    }
    return QString();
}

// The font's style tags around the text, opened in the order bold, italic, strike-out,
// underline and closed in the reverse order.
QString styled(const QString &text, const ExportTable::FontStyle &font)
{
    const std::array<std::pair<bool, const char *>, 4> tags{
        {{font.bold, "b"}, {font.italic, "i"}, {font.strike_out, "strike"}, {font.underline, "u"}}};
    QString out;
    for (const auto &[on, tag] : tags)
        if (on)
            out += QStringLiteral("<%1>").arg(QLatin1String(tag));
    // Only the text is escaped; escaping the finished string would show the style tags as
    // characters.
    out += escaped(text);
    for (auto t = tags.rbegin(); t != tags.rend(); ++t)
        if (t->first)
            out += QStringLiteral("</%1>").arg(QLatin1String(t->second));
    return out;
}

QString cell_html(const ExportTable &table, int row, int col)
{
    // Either position is enough: with one title row and one title column, cells (0, 3) and (3, 0)
    // are titles and (1, 1) is data. Titles get the background in place of the column's alignment.
    const bool title = row < table.fixed_rows || col < table.fixed_cols;
    const QString tag = title ? QStringLiteral("th") : QStringLiteral("td");
    QString out = QLatin1Char('<') + tag;
    if (!title)
        out += alignment_attribute(table, col);
    else
        out += QStringLiteral(" bgcolor=#eee");
    out += QLatin1Char('>');
    const QString &text = table.rows[row][col];
    if (!text.isEmpty())
        out += styled(text, table.font);
    return out + QStringLiteral("</") + tag + QLatin1Char('>') + line_break;
}

bool save_text(const QString &path, const QString &text, QString *error)
{
    return platform::write_text_file(path, text, platform::TextEncoding::Utf8, true, error);
}

} // namespace

QString table_html(const ExportTable &table)
{
    QString out = QStringLiteral(
                      "<table width=\"100%\" border=1 style=\"border: solid 1 #000; border-collapse: collapse\">")
                  + line_break;
    for (int row = 0; row < table.rows.size(); ++row) {
        out += QStringLiteral("<tr>") + line_break;
        // The row's own length is the bound, so a shorter row gives fewer cells and no read past
        // its end.
        for (int col = 0; col < table.rows[row].size(); ++col)
            out += cell_html(table, row, col);
        out += QStringLiteral("</tr>") + line_break + line_break;
    }
    return out + QStringLiteral("</table>") + line_break;
}

QString table_tsv(const ExportTable &table) { return tab_separated_text(table.rows); }

bool save_table_html(const QString &path, const ExportTable &table, QString *error)
{
    return save_text(path, table_html(table), error);
}

bool save_table_tsv(const QString &path, const ExportTable &table, QString *error)
{
    return save_text(path, table_tsv(table), error);
}
