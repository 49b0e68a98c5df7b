/*
 * Converts the value texts of settings keys in both directions. The parsers return nullopt for
 * text they refuse, so a caller can tell a bad value from a valid zero. Switches build on the
 * integer parser, and both real parsers also refuse numbers that beyond_measures rejects.
 */
#include "files/settings/format/settings_values.h"

#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "platform/number_format.h"

#include <cstdint>
#include <limits>

namespace {

std::optional<long long> parse_hex(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const unsigned long long value = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Reinterprets the 32 bits as signed: "FFFFFFFF" gives -1 and "7FFFFFFF" gives 2147483647.
    return static_cast<long long>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

bool all_decimal_digits(QStringView digits)
{
    // Without this test the loop would accept an empty text, such as what remains of a lone "-".
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<long long> parse_settings_integer(const QString &text)
{
    const QString t = text.trimmed();
    QStringView rest(t);
    bool negative = false;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        negative = rest.front() == QLatin1Char('-');
        rest = rest.mid(1);
    }
    // Ten decimal digits hold every 32-bit value and cannot overflow long long. Leading zeros
    // count, so "00000000001" is refused.
    std::optional<long long> value;
    if (rest.startsWith(QLatin1Char('$')))
        value = parse_hex(rest.mid(1));
    else if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = parse_hex(rest.mid(2));
    else if (all_decimal_digits(rest) && rest.size() <= 10)
        value = rest.toLongLong();
    if (!value)
        return std::nullopt;
    // The sign applies after the hex pattern is read: "-$FF" gives -255, and "-$80000000" gives
    // 2147483648, which the check below refuses. Negating in 64 bits avoids overflow.
    const long long signed_value = negative ? -*value : *value;
    if (signed_value < std::numeric_limits<int32_t>::min() || signed_value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return signed_value;
}

std::optional<bool> parse_settings_switch(const QString &text)
{
    const auto value = parse_settings_integer(text);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<double> parse_settings_real(const QString &text)
{
    double value = 0.0;
    if (!platform::parse_number(text, &value) || beyond_measures(value))
        return std::nullopt;
    return value;
}

std::optional<double> parse_settings_decimal_real(const QString &text)
{
    double value = 0.0;
    if (!parse_number_any_separator(text, &value) || beyond_measures(value))
        return std::nullopt;
    return value;
}

bool settings_number_text_beyond(const QString &text)
{
    double value = 0.0;
    // A text that does not parse gives false, so text_key keeps it instead of reporting it.
    return parse_number_any_separator(text.trimmed(), &value) && beyond_measures(value);
}

std::optional<platform::ColourCode> parse_settings_colour(const QString &text)
{
    return platform::colour_from_text(text);
}

QString settings_switch_text(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString settings_real_text(double value, RealFormat format)
{
    return format == RealFormat::two_decimals ? platform::format_f(value) : platform::format_general(value);
}

QString settings_colour_text(platform::ColourCode code) { return platform::colour_to_text(code); }
