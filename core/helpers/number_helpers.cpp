/*
 * Rounds numbers, writes them as text and cleans or filters what is typed into number fields. Text
 * output goes through decimal digit strings instead of binary arithmetic, so ties are decided on
 * the decimals a user would see. The separator is asked from the platform at each call, and typed
 * text is first brought to that separator, then searched or parsed.
 */
#include "core/helpers/number_helpers.h"

#include "platform/decimal_digits.h"
#include "platform/locale.h"
#include "platform/number_format.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Binary noise of a computed value lies far below this many significant digits.
constexpr int shown_significant_digits = 12;

double power_of_ten(int n)
{
    // Powers up to 1e22 are exact in a double; the table keeps std::pow from adding an error of
    // its own in the usual range.
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? exact[n] : std::pow(10.0, n);
}

// Digits with n + 2 decimals, then half toward +inf at n decimals.
platform::DecimalDigits display_digits(double x, int n)
{
    // The two extra decimals absorb binary error before the tie is decided: 1.245 at n = 2 becomes
    // 1.2450 first, then 1.25.
    return platform::round_half_up(platform::fixed_digits(x, n + 2), n);
}

// x to 12 significant digits (ties away from zero), written out as an exact decimal.
platform::DecimalDigits snapped_digits(double x)
{
    const platform::SignificantDigits s = platform::significant_digits(x, shown_significant_digits);
    const int point = s.exponent + 1; // digits before the decimal point
    const int count = int(s.digits.size());
    platform::DecimalDigits d;
    d.negative = s.negative;
    // The exponent places the point: 0.05 has exponent -2, so point is -1 and one zero goes before
    // its digits in the fraction.
    if (point <= 0) {
        d.fraction = std::string(std::size_t(-point), '0') + s.digits;
    } else if (point >= count) {
        d.whole = s.digits + std::string(std::size_t(point - count), '0');
    } else {
        d.whole = s.digits.substr(0, std::size_t(point));
        d.fraction = s.digits.substr(std::size_t(point));
    }
    return d;
}

// The value of the digits (a whole number where the callers use it), read the same
// under any locale.
double to_double(const platform::DecimalDigits &d)
{
    const std::string text = (d.negative ? "-" : "") + d.whole + "." + d.fraction;
    // Stays 0.0 when from_chars cannot read the text or the value is out of range.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool is_ascii_digit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

QChar refuse()
{
    platform::ui().beep();
    return QChar(0);
}

} // namespace

double zaokraglij_do(int n, double x)
{
    if (n < 0 || !std::isfinite(x))
        return x;
    const double scale = power_of_ten(n);
    const double scaled = x * scale;
    // The negated test also catches NaN, which arises for x = 0 when n is so large that the scale
    // is infinite.
    if (!(std::fabs(scaled) < 9223372036854775807.0))
        return x;
    return platform::round_in_mode(scaled) / scale;
}

QString formatuj_liczbe(int n, double x)
{
    // The limits keep n + 2 and -n below from overflowing for extreme arguments.
    n = std::clamp(n, -128, 127);
    if (!std::isfinite(x))
        return platform::format_fixed(x, 0);
    const QChar separator = platform::decimal_separator();
    if (n >= 0)
        return display_digits(x, n).text(separator);
    // For n = -7, k is 2 and there are 20 steps in a unit: 1.03 becomes 20.6, rounds to 21 and
    // gives 21 / 20 = 1.05.
    const int k = -n - 5;
    const double steps_per_unit = 2.0 * power_of_ten(k - 1);
    const double scaled = x * steps_per_unit;
    // A finite x can still overflow here, as 1e300 does with n = -128, and is then written as
    // infinity.
    if (!std::isfinite(scaled))
        return platform::format_fixed(scaled, 0);
    const double on_grid = to_double(display_digits(scaled, 0)) / steps_per_unit;
    return display_digits(on_grid, std::max(k, 0)).text(separator);
}

QString tylko_cyfry(const QString &text)
{
    QString out = QStringLiteral("0");
    for (const QChar c : text)
        if (is_ascii_digit(c))
            out += c;
    return out;
}

QString popraw_separator(const QString &text)
{
    const QChar separator = platform::decimal_separator();
    const auto other_separator = [separator](QChar c) {
        return (c == QChar('.') || c == QChar(',')) && c != separator;
    };
    // A text with nothing to change is shared, not copied.
    const auto first = std::find_if(text.cbegin(), text.cend(), other_separator);
    if (first == text.cend())
        return text;
    QString out = text;
    for (qsizetype i = first - text.cbegin(); i < out.size(); ++i)
        if (other_separator(out.at(i)))
            out[i] = separator;
    return out;
}

bool parse_number_any_separator(const QString &text, double *out)
{
    return platform::parse_number(popraw_separator(text), out);
}

QString kwota_na_grosze(const QString &kwota)
{
    // Without this case an empty amount would get two zeros appended and come out as "000".
    if (kwota.isEmpty())
        return QStringLiteral("0");
    const QString text = popraw_separator(kwota);
    const qsizetype at = text.indexOf(platform::decimal_separator());
    if (at < 0)
        return tylko_cyfry(text + QStringLiteral("00"));
    QString hundredths;
    // Stops at the second digit or the first other character, so further decimals are cut and not
    // rounded: "12,345" gives "01234".
    for (qsizetype i = at + 1; i < text.size() && hundredths.size() < 2 && is_ascii_digit(text.at(i)); ++i)
        hundredths += text.at(i);
    return tylko_cyfry(text.left(at) + hundredths.leftJustified(2, QChar('0')));
}

QChar filtr_liczby(QChar key, const QString &field_text)
{
    const QChar separator = platform::decimal_separator();
    // Must come before the comparison below, so that either key counts as the separator and a
    // second one is refused.
    if (key == QChar('.') || key == QChar(','))
        key = separator;
    if (key == separator)
        return field_text.contains(separator) ? refuse() : key;
    return filtr_calkowitej(key);
}

QChar filtr_calkowitej(QChar key)
{
    if (key == QChar(8) || key == QChar(13) || key == QChar('-') || is_ascii_digit(key))
        return key;
    return refuse();
}

QString tekst_liczby(double x, uint8_t precyzja)
{
    constexpr uint8_t first_step = 6; // "0.5"
    constexpr uint8_t last_step = 8;  // "0.005"
    // Values above 8 are not steps and fall through to plain decimals, so 9 means nine decimals.
    if (precyzja >= first_step && precyzja <= last_step)
        return formatuj_liczbe(-int(precyzja), x);
    return tekst_wyswietlany(x, precyzja);
}

QString tekst_wyswietlany(double x, int n) { return tekst_wyswietlany(x, n, platform::decimal_separator()); }

QString tekst_wyswietlany(double x, int n, QChar separator)
{
    n = std::max(n, 0);
    // Zero has no leading significant digit and a non-finite x has no digits, so both skip the
    // snapping.
    if (!std::isfinite(x) || x == 0.0)
        return platform::format_fixed_dot(x, n).replace(QLatin1Char('.'), separator);
    platform::DecimalDigits magnitude = snapped_digits(x);
    // round_half_up moves ties toward +inf; working on the magnitude and restoring the sign turns
    // that into away from zero, so -0.95 at one decimal gives "-1.0".
    const bool negative = magnitude.negative;
    magnitude.negative = false;
    platform::DecimalDigits shown = platform::round_half_up(magnitude, n);
    shown.negative = negative;
    return shown.text(separator);
}
