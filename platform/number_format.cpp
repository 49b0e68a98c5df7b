#include "platform/number_format.h"

#include "platform/decimal_digits.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

QString latin1(const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

QString scientific_text(const SignificantDigits &s, QChar separator)
{
    QString out = latin1(s.digits.substr(0, 1));
    if (s.digits.size() > 1)
        out += separator + latin1(s.digits.substr(1));
    out += QChar('E');
    if (s.exponent < 0)
        out += QChar('-');
    out += QString::number(std::abs(s.exponent));
    return out;
}

QString positional_text(const SignificantDigits &s, QChar separator)
{
    if (s.exponent < 0)
        return QString::fromLatin1("0") + separator
               + QString(-s.exponent - 1, QChar('0')) + latin1(s.digits);
    const size_t whole_length = size_t(s.exponent) + 1;
    std::string whole = s.digits.substr(0, std::min(whole_length, s.digits.size()));
    whole.resize(whole_length, '0');
    QString out = latin1(whole);
    if (s.digits.size() > whole_length)
        out += separator + latin1(s.digits.substr(whole_length));
    return out;
}

// Plain notation from 10^smallest_plain on, exponent form below it.
QString general_text(double value, int digits, QChar separator, int smallest_plain = -5)
{
    if (!std::isfinite(value))
        return non_finite_text(value);
    if (value == 0.0)
        return QString::fromLatin1("0");
    digits = std::clamp(digits, 1, 40);
    const SignificantDigits s = significant_digits(value, digits);
    // Digits before the point beyond the precision, or a small value: exponent form.
    const bool exponent_form = s.exponent + 1 > digits || s.exponent < smallest_plain;
    const QString body = exponent_form ? scientific_text(s, separator) : positional_text(s, separator);
    return s.negative ? QChar('-') + body : body;
}
} // namespace

QString format_fixed_dot(double value, int decimals) { return fixed_text(value, decimals, QChar('.')); }

QString format_fixed(double value, int decimals) { return fixed_text(value, decimals, decimal_separator()); }

QString format_f(double value) { return format_fixed(value, 2); }

QString format_general_dot(double value) { return general_text(value, 15, QChar('.')); }

QString format_general(double value) { return general_text(value, 15, decimal_separator()); }

QString format_significant(double value, int digits) { return general_text(value, digits, decimal_separator()); }

QString format_significant_dot(double value, int digits) { return general_text(value, digits, QChar('.')); }

QString format_drawing_number(double value) { return general_text(value, 15, QChar('.'), -4); }

QString format_g10(double value) { return general_text(value, 10, decimal_separator()); }

QString format_padded(long long value, int digits)
{
    char buffer[64];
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
    if (!ok)
        return false;
    *out = v;
    return true;
}

} // namespace platform
