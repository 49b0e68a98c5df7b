#pragma once
#include "core/records/dwie_wart.h"

#include <QString>
#include <optional>

// The pair of a cell text as the codec of value_pair_codec.h reads it, or none when the
// text, or a half of a pair, is no number (an empty half of a pair reads 0). Shows nothing.
// Implemented with the codec (value_pair_codec.cpp).
std::optional<dwie_wart> read_pair(const QString &oryg);
