/*
 * Turns the text of an imported field into a pair of numbers, trying a quick reading of plain
 * forms first. import_pair splits the field at its first slash and gives each half to read_direct;
 * if either half is not plain, the whole field is read again by pair_if_numbers, so the quick path
 * never decides that a field is bad.
 */
#include "files/text_import/import_number.h"

#include "core/model/value_pair_codec.h"

#include <QString>

#include <charconv>
#include <cmath>

namespace {

// The longest half read directly; longer ones take the general path.
constexpr qsizetype direct_length = 48;

// general is no error: it only sends the field to the slower reading.
enum class Direct { number, general };

bool ascii_blank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// One half of a field: [blanks] ["-"] digits [("." | ",") digits] [("e" | "E") [sign] digits]
// [blanks], read into *out. `general` for anything else, and for a value whose reading
// may differ between readers (beyond the range of doubles, below the normal ones).
Direct read_direct(QStringView text, double *out)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && ascii_blank(text[from].unicode()))
        ++from;
    while (to > from && ascii_blank(text[to - 1].unicode()))
        --to;
    // Each character adds at most one to the buffer, so this length check, made before any
    // copying, keeps the writes inside it.
    if (to - from > direct_length || from == to)
        return Direct::general;
    char buffer[direct_length];
    qsizetype n = 0;
    qsizetype i = from;
    bool nonzero = false;
    const auto digits = [&] {
        const qsizetype start = i;
        for (; i < to && digit(text[i].unicode()); ++i) {
            nonzero = nonzero || text[i] != u'0';
            buffer[n++] = char(text[i].unicode());
        }
        return i > start;
    };
    if (text[i] == u'-')
        buffer[n++] = char(text[i++].unicode());
    if (!digits())
        return Direct::general;
    if (i < to && (text[i] == u'.' || text[i] == u',')) {
        // std::from_chars knows only the point, so "12,5" is copied as "12.5".
        buffer[n++] = '.';
        ++i;
        if (!digits())
            return Direct::general;
    }
    // Taken before the exponent, whose digits also set nonzero: "0e5" must still count as zero.
    const bool mantissa_nonzero = nonzero;
    if (i < to && (text[i] == u'e' || text[i] == u'E')) {
        buffer[n++] = 'e';
        ++i;
        if (i < to && (text[i] == u'+' || text[i] == u'-'))
            buffer[n++] = char(text[i++].unicode());
        if (!digits())
            return Direct::general;
    }
    if (i != to)
        return Direct::general;
    double v = 0.0;
    const auto [end, error] = std::from_chars(buffer, buffer + n, v);
    if (error != std::errc() || end != buffer + n)
        return Direct::general;
    // "1e-310" is below the normal doubles and goes to the general reading; a zero mantissa has to
    // give exactly 0.
    if (mantissa_nonzero ? !std::isnormal(v) : v != 0.0)
        return Direct::general;
    *out = v;
    return Direct::number;
}

} // namespace

std::optional<dwie_wart> import_pair(QStringView field)
{
    const qsizetype slash = field.indexOf(u'/');
    const auto half = [](QStringView text, double *out) {
        // An empty half counts as 0, so "/5" gives 0 and 5.
        if (text.isEmpty()) {
            *out = 0.0;
            return Direct::number;
        }
        return read_direct(text, out);
    };
    dwie_wart pair;
    Direct left = Direct::general;
    Direct right = Direct::general;
    if (slash < 0) {
        // One number without a slash fills both sides. A second slash would fall into the right
        // half and end in the general reading.
        left = right = read_direct(field, &pair.s1);
        pair.s2 = pair.s1;
    } else {
        left = half(field.left(slash), &pair.s1);
        right = half(field.mid(slash + 1), &pair.s2);
    }
    if (left == Direct::number && right == Direct::number)
        return pair;
    return pair_if_numbers(field.toString());
}

std::optional<dwie_wart> import_field_pair(QStringView field)
{
    const auto pair = import_pair(field);
    if (pair && beyond_measures(*pair))
        return std::nullopt;
    return pair;
}
