/*
 * Formats numbers, points and truth values as text. File numbers use a fixed "." notation, while
 * coordinates in descriptions follow the system separator.
 */
#include "drawing_model/dxf_text.h"

#include "platform/decimal_digits.h"
#include "platform/locale.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

namespace {

QString coordinate_text(double value)
{
    if (value == 0.0)
        value = 0.0; // no "-0.00"
    if (!std::isfinite(value) || value == 0.0)
        return platform::format_fixed(value, 2);
    // The decimal exponent of the value once rounded to seven significant digits.
    const int exponent = platform::significant_digits(value, 7).exponent;
    // The exponent is taken after rounding, so 9999999.6, which rounds up to 1E7, already gets the
    // exponent form.
    if (exponent >= 7)
        return platform::format_significant(value, 7);
    // Only digits within the seven significant ones are computed, and zeros fill the rest:
    // 123456.78 has exponent 5, so it gets one decimal, "123456.8", and is padded to "123456.80".
    const int decimals = std::min(2, 6 - exponent);
    QString text = platform::format_fixed(value, decimals);
    if (decimals == 0)
        text += platform::decimal_separator();
    for (int shown = decimals; shown < 2; ++shown)
        text += QChar('0');
    return text;
}

} // namespace

QString float_to_dxf(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0"); // also for -0
    return platform::format_drawing_number(value);
}

QString point_to_text(Point3D p)
{
    return QStringLiteral("(") + coordinate_text(p.x) + QStringLiteral(", ") + coordinate_text(p.y)
           + QStringLiteral(", ") + coordinate_text(p.z) + QStringLiteral(")");
}

QString bool_to_text(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
