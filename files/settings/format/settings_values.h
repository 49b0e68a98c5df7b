#pragma once
#include "platform/colour_text.h"

#include <QString>

#include <optional>

// Conversions of the value texts of settings files. Readers find what the writers write;
// anything else gives nullopt and the caller takes the key's default.

// An integer: blanks around, an optional sign, then decimal digits, or "$" or "0x"
// followed by hexadecimal digits (at most 8; read as a 32-bit pattern). Decimal values
// must fit in 32 bits.
std::optional<long long> parse_settings_integer(const QString &text);

// A switch: an integer, non-zero = on.
std::optional<bool> parse_settings_switch(const QString &text);

// A real number written with the system separator ("real (s)"). A number beyond the
// measures of a network (beyond_measures) is none, as a malformed one: an option's number
// reaches the project (the nodes appended, the trench figures, the drawing offsets).
std::optional<double> parse_settings_real(const QString &text);
// A real number in which "." and "," both stand for the decimal separator ("real (n)"),
// held to the measures alike.
std::optional<double> parse_settings_decimal_real(const QString &text);
// Whether a number kept as text ("text (n)", a text key of a number) is refused: it is a
// number beyond the measures of a network. A text that is no number is kept as it stands.
bool settings_number_text_beyond(const QString &text);
// A colour name ("clWhite") or "$00BBGGRR".
std::optional<platform::ColourCode> parse_settings_colour(const QString &text);

// How the writers write a real number.
enum class RealFormat {
    general,      // up to 15 significant digits, no trailing zeros ("%g")
    two_decimals, // "%f" and "%.2f"
};

QString settings_switch_text(bool on);
QString settings_real_text(double value, RealFormat format);
QString settings_colour_text(platform::ColourCode code);
