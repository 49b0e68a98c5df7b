/*
 * Turns the text of a project file's values into numbers, number pairs and colours. Conversion
 * tries the cheapest form first: a digit scan that copies nothing, then a copy into a small stack
 * buffer, then the general parser for text that is long, empty or not ASCII. The plain converters
 * return nullopt for text they cannot read and report nothing. The functions given a
 * ProjectReadLog add the warning with its line number, and they or their callers put a default in
 * place. FieldReader applies both layers to the fields of one list value, telling an absent field
 * from an empty one.
 */
#include "files/project/project_reader_fields.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "files/project/project_file_format.h"
#include "platform/colour_text.h"
#include "platform/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
// A trimmed ASCII number text of fewer than 64 characters, "," read as ".".
template <typename Char> std::optional<double> read_short_ascii(const Char *text, size_t size)
{
    // Callers pass 1 to 63 characters, so the buffer cannot overflow and reading *start is
    // defined. No terminator is needed, since from_chars works on a range.
    char buffer[64];
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<char16_t>(text[i]);
        if (c > 127)
            return std::nullopt;
        buffer[i] = c == u',' ? '.' : char(c);
    }
    const char *start = buffer;
    const char *end = buffer + size;
    // from_chars takes no leading plus, so "+5" is read as "5". The plus stays before another
    // sign, because dropping it would let "+-5" pass as -5.
    if (*start == '+' && end - start > 1 && start[1] != '-' && start[1] != '+')
        ++start;
    double v = 0.0;
    const auto [ptr, error] = std::from_chars(start, end, v, std::chars_format::general);
    // The whole text has to be used up, so "12x" fails. from_chars also accepts "inf" and "nan",
    // which the last test turns away.
    if (error != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Must not exceed the size of the buffer in read_short_ascii, which is written there as a number
// of its own.
constexpr size_t short_number = 64;

bool is_ascii(std::string_view bytes)
{
    // Where char is signed, a byte above 0x7F is negative and would pass the comparison without
    // the cast.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool is_field_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Char> std::optional<long long> plain_integer(const Char *text, size_t size)
{
    const bool negative = size > 0 && text[0] == Char('-');
    const size_t first = negative ? 1 : 0;
    // Eighteen digits fit a long long, so the loop below needs no overflow check. An empty text
    // and a lone "-" stop here too.
    if (size == first || size - first > 18)
        return std::nullopt;
    long long v = 0;
    for (size_t i = first; i < size; ++i) {
        if (text[i] < Char('0') || text[i] > Char('9'))
            return std::nullopt;
        v = v * 10 + (text[i] - Char('0'));
    }
    return negative ? -v : v;
}
} // namespace

std::optional<long long> read_plain_integer(std::string_view utf8) { return plain_integer(utf8.data(), utf8.size()); }

std::optional<long long> read_plain_integer(QStringView text)
{
    return plain_integer(text.utf16(), size_t(text.size()));
}

std::optional<double> read_real(QStringView text)
{
    // Node columns hold most of a file's numbers: plain ASCII texts are converted here
    // without building strings; anything else goes the general way.
    const QStringView t = text.trimmed();
    if (t.isEmpty() || size_t(t.size()) >= short_number) {
        double v = 0.0;
        if (!parse_number_any_separator(text.toString(), &v))
            return std::nullopt;
        return v;
    }
    return read_short_ascii(t.utf16(), size_t(t.size()));
}

// Reads a number from the start of the range and returns the place just past it, so more text may
// follow; on nullptr *out is untouched. A plus, a blank or an exponent is not taken, and a
// separator needs digits on both sides. For "12,50/3" the mantissa is 1250 and fraction 2, giving
// 12.5 and a pointer to the slash.
const char *scan_plain_decimal(const char *p, const char *end, double *out)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char *const first = p;
    std::uint64_t mantissa = 0;
    // The cast makes one comparison enough: a character below '0' wraps to a large value, as '/'
    // becomes 255.
    while (p < end && static_cast<unsigned char>(*p - '0') < 10)
        mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
    const ptrdiff_t integer_digits = p - first;
    if (integer_digits == 0)
        return nullptr;
    ptrdiff_t fraction = 0;
    if (p < end && (*p == '.' || *p == ',')) {
        const char *const fraction_start = ++p;
        while (p < end && static_cast<unsigned char>(*p - '0') < 10)
            mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
        fraction = p - fraction_start;
        if (fraction == 0)
            return nullptr;
    }
    // Past 19 digits the integer may have wrapped: those go the general way, unread here.
    if (integer_digits + fraction > 19 || mantissa > (std::uint64_t(1) << 53))
        return nullptr;
    // A mantissa up to 2^53 and these powers of ten are exact as doubles, so the single division
    // rounds once and gives the nearest double. At least one digit is before the separator, so
    // fraction is at most 18 here.
    const double value = double(mantissa) / powers[fraction];
    *out = negative ? -value : value;
    return p;
}

namespace {
// A whole text in the writer's form of a number; nullopt for any other text.
std::optional<double> plain_decimal(std::string_view t)
{
    double v = 0.0;
    const char *const end = t.data() + t.size();
    const char *const after = t.empty() ? nullptr : scan_plain_decimal(t.data(), end, &v);
    // An empty view may hold a null pointer, making end equal to the null `after`; the second test
    // keeps that from counting as a number.
    return after == end && after ? std::optional<double>(v) : std::nullopt;
}
} // namespace

std::optional<double> read_real(std::string_view utf8)
{
    // The writer's form needs neither trimming nor a copy.
    if (const auto v = plain_decimal(utf8))
        return v;
    // Text with other characters may still be a number, such as one with a no-break space at its
    // edge, which QStringView::trimmed removes and is_field_blank does not know.
    if (!is_ascii(utf8))
        return read_real(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    std::string_view t = utf8;
    while (!t.empty() && is_field_blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && is_field_blank(t.back()))
        t.remove_suffix(1);
    if (t.empty() || t.size() >= short_number)
        return read_real(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    // The first attempt failed on any surrounding blanks, so the trimmed text gets the quick scan
    // again.
    if (const auto v = plain_decimal(t))
        return v;
    return read_short_ascii(t.data(), t.size());
}

std::optional<long long> read_integer(const QString &text, bool normalise)
{
    long long v = 0;
    if (!platform::parse_int(normalise ? popraw_separator(text) : text, &v))
        return std::nullopt;
    return v;
}

namespace {
// A missing side of a pair counts as zero: "/5" gives 0 and 5. On failure *out keeps its value.
template <typename View> bool read_half(View half, double *out)
{
    if (half.empty()) {
        *out = 0.0;
        return true;
    }
    const auto v = read_real(half);
    if (v)
        *out = *v;
    return v.has_value();
}

// A cell without a slash gives its number to both sides, so "7" is 7 and 7. Only the first slash
// divides: in "1/2/3" the second half is "2/3", which is no number, and the cell fails.
template <typename View> CellPair read_pair(View text, size_t slash)
{
    CellPair cell;
    if (slash == View::npos) {
        const auto v = read_real(text);
        cell.ok = v.has_value();
        cell.value = {v.value_or(0.0), v.value_or(0.0)};
        return cell;
    }
    const View first = text.substr(0, slash);
    const View second = text.substr(slash + 1);
    // Both sides alike (the usual cell) are converted once.
    cell.ok = read_half(first, &cell.value.s1);
    if (cell.ok && second == first)
        cell.value.s2 = cell.value.s1;
    else
        cell.ok = cell.ok && read_half(second, &cell.value.s2);
    // The first side may already be set when the second fails; clearing both keeps a half-read
    // pair from getting out.
    if (!cell.ok)
        cell.value = {};
    return cell;
}
} // namespace

CellPair read_cell_pair(QStringView text)
{
    // indexOf reports no slash as -1, while read_pair expects npos.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    return read_pair(std::u16string_view(text.utf16(), size_t(text.size())),
                     slash < 0 ? std::u16string_view::npos : size_t(slash));
}

CellPair read_cell_pair(std::string_view utf8) { return read_pair(utf8, utf8.find('/')); }

QString out_of_range_text(const QString &value)
{
    return read_lang_msg(QStringLiteral("msg_ProjectValueOutOfRange"), QStringLiteral("Wartość poza zakresem:"))
           + QStringLiteral(" \"") + shown_value(value) + QLatin1Char('"');
}

QString malformed_text(const QString &value) { return number_format_error_text(shown_value(value)); }

// The pair gets one warning even when both sides are out of bounds. Only a side that is itself
// beyond them becomes zero; the other keeps its value.
void hold_to_computation(dwie_wart &value, const QString &text, int line, ProjectReadLog &log)
{
    if (!beyond_computation(value))
        return;
    log.warn(line, out_of_range_text(text));
    for (double *side : {&value.s1, &value.s2})
        if (beyond_computation(*side))
            *side = 0.0;
}

void hold_to_computation(double &value, const QString &text, int line, ProjectReadLog &log)
{
    if (!beyond_computation(value))
        return;
    log.warn(line, out_of_range_text(text));
    value = 0.0;
}

FieldReader::FieldReader(const QString &value, int line, ProjectReadLog &log, bool each_field_ends)
    : value_(value), fields_(split_list_fields(value_, each_field_ends)), line_(line), log_(log)
{
}

// An absent field gives `absent` and an empty one 0, both silently. Malformed text gives `absent`
// and a number beyond computation 0, each with a warning.
double FieldReader::real(int i, double absent) const
{
    if (!has(i))
        return absent;
    const QStringView field = fields_.at(i);
    if (field.isEmpty())
        return 0.0;
    const auto v = read_real(field);
    if (!v) {
        log_.warn(line_, malformed_text(field.toString()));
        return absent;
    }
    double value = *v;
    hold_to_computation(value, field.toString(), line_, log_);
    return value;
}

std::optional<long long> FieldReader::whole(int i, long long min, long long max, bool normalise) const
{
    if (!has(i))
        return std::nullopt;
    const QStringView field = fields_.at(i);
    if (field.isEmpty())
        return 0;
    // The writer's form reads as it stands; normalising leaves it as it is.
    if (const auto v = read_plain_integer(field); v && *v >= min && *v <= max)
        return v;
    // A plain integer outside the range also ends up here, so that the warning is made in one
    // place.
    return read_integer_in(field.toString(), min, max, normalise, line_, log_);
}

// Both bounds are inclusive. Malformed and out-of-range texts get different warnings but the same
// nullopt, which leaves the default to the caller.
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

// Blank text means white and is not reported; text that names no colour also gives white, with a
// warning.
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
    return has(i) ? read_colour(fields_.at(i).toString(), line_, log_) : colour_white;
}

dwie_wart FieldReader::pair(int i) const
{
    if (!has(i) || fields_.at(i).isEmpty())
        return {};
    const CellPair cell = read_cell_pair(fields_.at(i));
    // read_pair has already cleared a failed cell, so after the warning the caller gets zeros.
    if (!cell.ok)
        log_.warn(line_, malformed_text(fields_.at(i).toString()));
    return cell.value;
}
