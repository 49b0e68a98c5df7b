#pragma once
#include <QString>
#include <variant>
#include <vector>

// One argument of a format pattern: a number or a text.
using pattern_arg = std::variant<double, QString>;

// Fills a format pattern as the runtime's Format does, with the system decimal separator:
// "%s" a text; "%g" the shortest general form (15 significant digits); "%f" two decimals,
// "%.Nf" N decimals; "%d" a whole number, "%.Nd" padded with zeros to N digits; "%%" a
// "%". Arguments are taken in order; a number given for "%s" is written in the general
// form and a text given for a number conversion is written as it stands. A conversion
// without an argument left, or one the function does not know, stays in the text.
QString format_pattern(const QString &pattern, const std::vector<pattern_arg> &args);
