/*
 * Walks a pattern once from left to right, copying plain text and replacing conversions by
 * arguments. The argument's own type decides first: a text goes in as it stands, a number is
 * written by the conversion letter. Inserted text lands in the output and is not scanned, so a "%"
 * in an argument has no effect.
 */
#include "core/helpers/pattern_format.h"

#include "platform/number_format.h"

#include <cmath>

namespace {
QString number_text(QChar conversion, int precision, double value)
{
    switch (conversion.unicode()) {
    case u'g':
        return platform::format_general(value);
    case u'f':
        return platform::format_fixed(value, precision < 0 ? 2 : precision);
    case u'd': {
        // Truncates toward zero, so -2.7 gives -2; infinities and NaN are written as 0.
        const long long whole = std::isfinite(value) ? static_cast<long long>(std::trunc(value)) : 0;
        return precision <= 0 ? QString::number(whole) : platform::format_padded(whole, precision);
    }
    default:
        return platform::format_general(value);
    }
}
} // namespace

QString format_pattern(const QString &pattern, const std::vector<pattern_arg> &args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        if (pattern.at(i + 1) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        int precision = -1;
        if (pattern.at(j) == u'.') {
            ++j;
            int digits = 0;
            bool any = false;
            // The bound stops the number at 399 at most, so it cannot overflow. With "%.400f"
            // reading stops after "40", the next "0" is no known conversion, and the pattern stays
            // in the text.
            while (j < n && pattern.at(j).isDigit() && digits < 40) {
                digits = digits * 10 + pattern.at(j).digitValue();
                any = true;
                ++j;
            }
            // A point without digits, as in "%.f", leaves the precision at -1, which means two
            // decimals.
            if (any)
                precision = digits;
        }
        if (j >= n) {
            out += pattern.mid(i);
            break;
        }
        const QChar conversion = pattern.at(j);
        const bool known = conversion == u's' || conversion == u'g' || conversion == u'f' || conversion == u'd';
        // No argument is used up here, so in "%x %s" the first argument still goes to "%s".
        if (!known || next >= args.size()) {
            out += pattern.mid(i, j - i + 1);
            i = j;
            continue;
        }
        const pattern_arg &arg = args[next++];
        if (const QString *text = std::get_if<QString>(&arg))
            out += *text;
        else if (conversion == u's')
            out += platform::format_general(std::get<double>(arg));
        else
            out += number_text(conversion, precision, std::get<double>(arg));
        i = j;
    }
    return out;
}
