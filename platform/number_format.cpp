/*
 * Turns doubles and integers into text and number text back into values. The public formatters are
 * thin fronts that choose digits, separator and the smallest plain exponent, then pass the work to
 * a fixed or a general routine. The general one builds its characters with "." in a caller's
 * buffer, trying a short integer route before the full digit conversion, and the separator is put
 * in afterwards. Parsing reads the same separator and writes its result only on success.
 */
#include "platform/number_format.h"

#include "platform/decimal_digits.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
QString non_finite_text(double value)
{
    return QString::fromLatin1(std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
}

QString fixed_text(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return non_finite_text(value);
    return fixed_digits(value, decimals).text(separator);
}

// A value of at most three decimals (levels, depths and flows as typed) into `out` without
// a conversion of the double: when value is the double nearest to m / 1000 for an integer
// m, and m has at most `digits` (at most 15) digits, no other decimal of that many digits
// lies as near to value, so m's digits are the rounded ones. Returns 0 for other values.
int few_decimals_chars(double value, int digits, char *out)
{
    constexpr int decimals = 3;
    const double scaled = value * 1000.0;
    // The negated comparison also turns away NaN, and the bound keeps m within exact integers and
    // long long.
    if (digits > 15 || !(std::fabs(scaled) < 1e15))
        return 0;
    const double m = std::nearbyint(scaled);
    // Dividing back proves that m / 1000 is this very double: 0.1 + 0.2 gives m = 300, but 0.3 is
    // another double, so the full conversion takes over.
    if (m == 0.0 || m / 1000.0 != value)
        return 0;
    char text[24];
    int n = int(std::to_chars(text, text + sizeof text, std::llabs(static_cast<long long>(m))).ptr - text);
    int fraction = decimals;
    // Drops zeros after the point only: 1200 gives m = 1200000 and stops at "1200" with fraction
    // 0. As m is not zero, a nonzero digit always remains.
    while (fraction > 0 && text[n - 1] == '0') {
        --n;
        --fraction;
    }
    if (n > digits)
        return 0;
    char *p = out;
    if (value < 0)
        *p++ = '-';
    if (n > fraction) {
        p = std::copy(text, text + n - fraction, p);
    } else {
        *p++ = '0';
    }
    if (fraction > 0) {
        *p++ = '.';
        // Zeros between the point and the first digit: 0.05 gives m = 50, stripped to "5" with
        // fraction 2, so one zero goes in and the text is "0.05".
        p = std::fill_n(p, std::max(fraction - n, 0), '0');
        p = std::copy(text + std::max(n - fraction, 0), text + n, p);
    }
    return int(p - out);
}

// The general format with "." into `out`; returns its length.
int general_chars_with(double value, int digits, int smallest_plain, char *out)
{
    char *p = out;
    const auto put = [&p](const char *text) {
        while (*text)
            *p++ = *text++;
    };
    if (!std::isfinite(value)) {
        put(std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
        return int(p - out);
    }
    // Negative zero compares equal too, so it loses its sign here.
    if (value == 0.0) {
        *p++ = '0';
        return 1;
    }
    digits = std::clamp(digits, 1, 40);
    // No exponent check is needed before this: the smallest value accepted is 0.001, above both
    // plain limits in use, and the whole part cannot exceed `digits`.
    if (const int n = few_decimals_chars(value, digits, out))
        return n;
    char d[max_significant_digits];
    bool negative = false;
    int exponent = 0;
    const int n = significant_digits(value, digits, d, &negative, &exponent);
    if (negative)
        *p++ = '-';
    // Digits before the point beyond the precision, or a small value: exponent form.
    if (exponent + 1 > digits || exponent < smallest_plain) {
        *p++ = d[0];
        if (n > 1) {
            *p++ = '.';
            p = std::copy(d + 1, d + n, p);
        }
        *p++ = 'E';
        if (exponent < 0)
            *p++ = '-';
        p = std::to_chars(p, p + 8, std::abs(exponent)).ptr;
    } else if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        // With exponent -4 and digits "12", three zeros follow the point: "0.00012".
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy(d, d + n, p);
    } else {
        const int whole = exponent + 1;
        p = std::copy(d, d + std::min(whole, n), p);
        // Zeros fill the whole places that the returned digits do not reach, so the magnitude
        // stays right.
        if (n < whole)
            p = std::fill_n(p, whole - n, '0');
        if (n > whole) {
            *p++ = '.';
            p = std::copy(d + whole, d + n, p);
        }
    }
    return int(p - out);
}

// Plain notation from 10^smallest_plain on, exponent form below it.
QString general_text(double value, int digits, QChar separator, int smallest_plain = -5)
{
    char buffer[general_chars_capacity];
    const int n = general_chars_with(value, digits, smallest_plain, buffer);
    if (separator == QLatin1Char('.'))
        return QString::fromLatin1(buffer, n);
    // A Latin-1 separator is one byte, so it can be swapped in the buffer; a wider one must wait
    // until the text is a QString.
    if (separator.unicode() < 0x100) {
        std::replace(buffer, buffer + n, '.', char(separator.unicode()));
        return QString::fromLatin1(buffer, n);
    }
    QString out = QString::fromLatin1(buffer, n);
    out.replace(QLatin1Char('.'), separator);
    return out;
}
} // namespace

QString format_fixed_dot(double value, int decimals) { return fixed_text(value, decimals, QChar('.')); }

QString format_fixed(double value, int decimals) { return fixed_text(value, decimals, decimal_separator()); }

QString format_f(double value) { return format_fixed(value, 2); }

QString format_general_dot(double value) { return general_text(value, 15, QChar('.')); }

QString format_general(double value) { return general_text(value, 15, decimal_separator()); }

QString format_significant(double value, int digits) { return general_text(value, digits, decimal_separator()); }

QString format_significant_dot(double value, int digits) { return general_text(value, digits, QChar('.')); }

// The limit of -4 makes 0.00005 "5E-5" here, where the other general formats give "0.00005".
QString format_drawing_number(double value) { return general_text(value, 15, QChar('.'), -4); }

QString format_g10(double value) { return general_text(value, 10, decimal_separator()); }

// No terminating zero is written; the returned length alone marks the end.
int general_chars(double value, int digits, char *out) { return general_chars_with(value, digits, -5, out); }

QString format_padded(long long value, int digits)
{
    char buffer[64];
    // A negative precision would count as none given, hence the lower bound; 40 digits and a sign
    // fit the buffer. With 0 digits the value 0 gives an empty text.
    std::snprintf(buffer, sizeof buffer, "%.*lld", std::clamp(digits, 0, 40), value);
    return QString::fromLatin1(buffer);
}

bool parse_number(const QString &text, double *out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar sep = decimal_separator();
    if (sep != QChar('.')) {
        // With "," as separator "1.5" is refused, because after the replacement below it could not
        // be told from "1,5".
        if (t.contains(QChar('.')))
            return false;
        t.replace(sep, QChar('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool parse_int(const QString &text, long long *out)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    // A number outside the range of long long fails here as well, leaving *out as it was.
    if (!ok)
        return false;
    *out = v;
    return true;
}

} // namespace platform
