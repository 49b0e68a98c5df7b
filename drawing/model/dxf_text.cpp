/*
 * Formats numbers, points and flags as text in two styles. float_to_dxf gives the compact form
 * with a dot for the drawing file, while point_to_text shows three coordinates limited to seven
 * significant digits. Both styles pass their exponent forms through tidy_exponent.
 */
#include "drawing/model/dxf_text.h"

#include "platform/locale.h"
#include "platform/number_format.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// "1.5e+15" -> "1.5E15", "1e-05" -> "1E-5"; texts without an exponent stay as they are.
QString tidy_exponent(const QString &text)
{
    const qsizetype e = text.indexOf(QChar('e'));
    if (e < 0)
        return text;
    const QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    QString sign;
    if (exponent.startsWith(QChar('-')))
        sign = QStringLiteral("-");
    if (exponent.startsWith(QChar('-')) || exponent.startsWith(QChar('+')))
        exponent.remove(0, 1);
    // The last digit stays, so an exponent of "00" becomes "0" and not an empty text.
    while (exponent.size() > 1 && exponent.startsWith(QChar('0')))
        exponent.remove(0, 1);
    return mantissa + QChar('E') + sign + exponent;
}

QString with_system_separator(QString text)
{
    const QChar sep = platform::decimal_separator();
    if (sep != QChar('.'))
        text.replace(QChar('.'), sep);
    return text;
}

// Decimal exponent of |value| once rounded to seven significant digits.
int exponent_at_seven_digits(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6e", value);
    const char *e = std::strchr(buffer, 'e');
    return e ? std::atoi(e + 1) : 0;
}

QString coordinate_text(double value)
{
    if (value == 0.0)
        value = 0.0; // no "-0.00"
    if (!std::isfinite(value) || value == 0.0)
        return platform::format_fixed(value, 2);
    // The exponent is taken after rounding: 9999999.6 rounds to 1.000000e+07, so it takes the
    // exponent form and shows as "1E7".
    const int exponent = exponent_at_seven_digits(value);
    if (exponent >= 7) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.7g", value);
        return with_system_separator(tidy_exponent(QString::fromLatin1(buffer)));
    }
    // Decimals shrink as the whole part grows: 123456.789 has exponent 5 and gets one decimal,
    // 1234567 has exponent 6 and gets none.
    const int decimals = std::min(2, 6 - exponent);
    QString text = platform::format_fixed(value, decimals);
    if (decimals == 0)
        text += platform::decimal_separator();
    // Places lost to that limit are filled with zeros, so one decimal gains one zero and none
    // gains two after the separator added above.
    for (int shown = decimals; shown < 2; ++shown)
        text += QChar('0');
    return text;
}

} // namespace

QString float_to_dxf(double value)
{
    // Infinity and NaN are written as 0 as well, so the file gets a number whatever the input.
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0"); // also for -0
    if (std::fabs(value) < 1e-4) {
        // The drawing file switches to the exponent form below 0.0001, earlier than the
        // general number format of the rest of the program (below 0.00001).
        char buffer[64];
        // 0.00005 prints as "5e-05" and is tidied to "5E-5".
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return tidy_exponent(QString::fromLatin1(buffer));
    }
    QString text = tidy_exponent(platform::format_general_dot(value));
    text.replace(QChar(','), QChar('.'));
    return text;
}

QString point_to_text(Point3D p)
{
    return QStringLiteral("(") + coordinate_text(p.x) + QStringLiteral(", ") + coordinate_text(p.y)
           + QStringLiteral(", ") + coordinate_text(p.z) + QStringLiteral(")");
}

QString bool_to_text(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
