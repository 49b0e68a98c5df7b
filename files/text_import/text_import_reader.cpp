#include "files/text_import/text_import_reader.h"

#include "core/helpers/lang_texts.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <cstdint>

namespace {

bool blank_or_control(QChar c) { return c.unicode() <= 0x20 || c.isSpace(); }

QString trimmed_of_controls(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank_or_control(text[from]))
        ++from;
    while (to > from && blank_or_control(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

bool holds_nothing(const QString &line) { return std::all_of(line.begin(), line.end(), blank_or_control); }

} // namespace

ImportFileLines import_file_lines(const QByteArray &bytes)
{
    ImportFileLines out;
    const QStringList all = platform::split_lines(platform::decode_by_content(bytes).text);
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (holds_nothing(all[i]))
            continue;
        out.lines << all[i];
        out.line_numbers.push_back(int(std::min<qsizetype>(i + 1, INT32_MAX)));
    }
    return out;
}

int naglowek_count(const QStringList &lines)
{
    int count = 0;
    for (const QString &line : lines) {
        int letters = 0;
        int digits = 0;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if (u >= u'0' && u <= u'9')
                ++digits;
            else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
                ++letters;
        }
        if (digits > letters)
            break;
        ++count;
    }
    return count;
}

QStringList rozbij_linie(const QString &oryg, const ImportSeparators &separators)
{
    static const QString line_break = QStringLiteral("\r\n");
    QString text = oryg;
    if (separators.cb_Space)
        text.replace(QLatin1Char(' '), line_break);
    if (separators.cb_Tab)
        text.replace(QLatin1Char('\t'), line_break);
    if (separators.cb_Comma)
        text.replace(QLatin1Char(','), line_break);
    if (separators.cb_Semicolon)
        text.replace(QLatin1Char(';'), line_break);
    if (separators.cb_Other && !separators.e_OtherSeparatorValue.isEmpty())
        text.replace(separators.e_OtherSeparatorValue, line_break, Qt::CaseInsensitive);
    QStringList fields = platform::split_lines(trimmed_of_controls(text));
    fields.removeAll(QString());
    return fields;
}

int import_skip_count(const TImportState &state)
{
    return state.cb_SkipHeader ? std::max(state.se_header_count, 0) : 0;
}

ImportLimit import_line_limit(int line_count, int skip, int *value)
{
    if (skip > max_import_header_rows) {
        *value = skip;
        return ImportLimit::header_rows;
    }
    const int data_lines = std::max(line_count - skip, 0);
    if (data_lines > max_import_data_lines) {
        *value = data_lines;
        return ImportLimit::data_lines;
    }
    return ImportLimit::none;
}

ImportRows parse_import_rows(const QStringList &lines, const std::vector<int> &line_numbers, int skip,
                             const ImportSeparators &separators)
{
    ImportRows out;
    out.limit = import_line_limit(int(lines.size()), skip, &out.limit_value);
    if (out.limit != ImportLimit::none)
        return out;
    out.data_lines = std::max(int(lines.size()) - skip, 0);
    out.rows.reserve(std::size_t(out.data_lines));
    out.row_lines.reserve(std::size_t(out.data_lines));
    for (qsizetype i = skip; i < lines.size(); ++i) {
        QStringList fields = rozbij_linie(lines[i], separators);
        if (i == skip) {
            if (fields.size() > max_import_fields) {
                out.limit = ImportLimit::fields;
                out.limit_value = int(fields.size());
                out.rows.clear();
                return out;
            }
            out.field_count = std::max(int(fields.size()), 1);
        }
        if (fields.size() != out.field_count)
            continue;
        out.rows.push_back(std::move(fields));
        out.row_lines.push_back(std::size_t(i) < line_numbers.size() ? line_numbers[std::size_t(i)] : int(i + 1));
    }
    return out;
}

QString import_limit_text(ImportLimit limit, int value)
{
    QString text;
    switch (limit) {
    case ImportLimit::none:
        return {};
    case ImportLimit::header_rows:
        text = read_lang_msg(QStringLiteral("msg_ImportTooManyHeaderRows"),
                             QString::fromUtf8("Można pominąć najwyżej 255 wierszy nagłówkowych (wybrano %d)."));
        break;
    case ImportLimit::fields:
        text = read_lang_msg(QStringLiteral("msg_ImportTooManyFields"),
                             QString::fromUtf8("Pierwszy wiersz danych ma %d kolumn; można importować najwyżej 255."));
        break;
    case ImportLimit::data_lines:
        text = read_lang_msg(QStringLiteral("msg_ImportTooManyLines"),
                             QString::fromUtf8("Plik ma %d wierszy danych; można importować najwyżej 65535."));
        break;
    }
    return text.replace(QStringLiteral("%d"), QString::number(value));
}
