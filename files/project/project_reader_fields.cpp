#include "files/project/project_reader_fields.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "files/project/project_file_format.h"
#include "platform/colour_text.h"
#include "platform/number_format.h"

#include <charconv>
#include <cmath>

std::optional<double> read_real(QStringView text)
{
    // Node columns hold most of a file's numbers: plain ASCII texts are converted here
    // without building strings; anything else goes the general way.
    const QStringView t = text.trimmed();
    char buffer[64];
    if (t.isEmpty() || t.size() >= qsizetype(sizeof buffer)) {
        double v = 0.0;
        if (!parse_number_any_separator(text.toString(), &v))
            return std::nullopt;
        return v;
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c > 127)
            return std::nullopt;
        buffer[i] = c == u',' ? '.' : char(c);
    }
    const char *start = buffer;
    const char *end = buffer + t.size();
    if (*start == '+' && end - start > 1 && start[1] != '-' && start[1] != '+')
        ++start;
    double v = 0.0;
    const auto [ptr, error] = std::from_chars(start, end, v, std::chars_format::general);
    if (error != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long long> read_integer(const QString &text, bool normalise)
{
    long long v = 0;
    if (!platform::parse_int(normalise ? popraw_separator(text) : text, &v))
        return std::nullopt;
    return v;
}

namespace {
bool read_half(QStringView half, double *out)
{
    if (half.isEmpty()) {
        *out = 0.0;
        return true;
    }
    const auto v = read_real(half);
    if (v)
        *out = *v;
    return v.has_value();
}
} // namespace

CellPair read_cell_pair(QStringView text)
{
    CellPair cell;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        const auto v = read_real(text);
        cell.ok = v.has_value();
        cell.value = {v.value_or(0.0), v.value_or(0.0)};
        return cell;
    }
    cell.ok = read_half(text.left(slash), &cell.value.s1) && read_half(text.mid(slash + 1), &cell.value.s2);
    if (!cell.ok)
        cell.value = {};
    return cell;
}

QString out_of_range_text(const QString &value)
{
    return read_lang_msg(QStringLiteral("msg_ProjectValueOutOfRange"), QStringLiteral("Wartość poza zakresem:"))
           + QStringLiteral(" \"") + shown_value(value) + QLatin1Char('"');
}

QString malformed_text(const QString &value) { return number_format_error_text(shown_value(value)); }

FieldReader::FieldReader(const QString &value, int line, ProjectReadLog &log, bool each_field_ends)
    : fields_(split_list_fields(value, each_field_ends)), line_(line), log_(log)
{
}

double FieldReader::real(int i, double absent) const
{
    if (!has(i))
        return absent;
    const QString &field = fields_.at(i);
    if (field.isEmpty())
        return 0.0;
    const auto v = read_real(field);
    if (!v)
        log_.warn(line_, malformed_text(field));
    return v.value_or(absent);
}

std::optional<long long> FieldReader::whole(int i, long long min, long long max, bool normalise) const
{
    if (!has(i))
        return std::nullopt;
    const QString &field = fields_.at(i);
    if (field.isEmpty())
        return 0;
    return read_integer_in(field, min, max, normalise, line_, log_);
}

std::optional<long long> read_integer_in(const QString &text, long long min, long long max, bool normalise, int line,
                                         ProjectReadLog &log)
{
    const auto v = read_integer(text, normalise);
    if (!v)
        log.warn(line, malformed_text(text));
    else if (*v < min || *v > max)
        log.warn(line, out_of_range_text(text));
    else
        return v;
    return std::nullopt;
}

colour_value read_colour(const QString &text, int line, ProjectReadLog &log)
{
    if (text.trimmed().isEmpty())
        return colour_white;
    const auto code = platform::colour_from_text(text);
    if (!code)
        log.warn(line, read_lang_msg(QStringLiteral("msg_ProjectBadColour"), QStringLiteral("Niepoprawny kolor:"))
                           + QStringLiteral(" \"") + shown_value(text) + QLatin1Char('"'));
    return code.value_or(colour_white);
}

colour_value FieldReader::colour(int i) const
{
    return has(i) ? read_colour(fields_.at(i), line_, log_) : colour_white;
}

dwie_wart FieldReader::pair(int i) const
{
    if (!has(i) || fields_.at(i).isEmpty())
        return {};
    const CellPair cell = read_cell_pair(fields_.at(i));
    if (!cell.ok)
        log_.warn(line_, malformed_text(fields_.at(i)));
    return cell.value;
}
