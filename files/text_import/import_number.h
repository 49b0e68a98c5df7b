#pragma once
#include "core/records/dwie_wart.h"

#include <QStringView>

#include <optional>

// The numbers of an imported field, read once per field.

// What pair_if_numbers gives for the field (either decimal separator, "l/p" pairs, an empty
// half reading 0, a number that is not finite being no number), the same double to the
// bit. The common forms (an optional "-", digits, one decimal separator, an exponent) of
// ASCII text are read straight from the characters with std::from_chars; any other text
// is read as pair_if_numbers reads it.
std::optional<dwie_wart> import_pair(QStringView field);

// The largest magnitude an imported number may have: beyond it a value is no measure of a
// network, and sums of such values (chainages, lengths from coordinates) run past the
// range of doubles.
inline constexpr double max_import_magnitude = 1e15;

// The pair of an imported field: import_pair, none when a side lies beyond
// max_import_magnitude.
std::optional<dwie_wart> import_field_pair(QStringView field);
