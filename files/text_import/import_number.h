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

// The pair of an imported field: import_pair, none when a side lies beyond the measures of
// a network (beyond_measures).
std::optional<dwie_wart> import_field_pair(QStringView field);
