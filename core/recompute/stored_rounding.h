#pragma once
#include "core/records/dwie_wart.h"
#include "core/records/stored_number.h"

#include <type_traits>

// The rule of the recomputation that follows from what the project file keeps of a number
// (as_stored, core/records/stored_number.h).
//
// The file keeps value pairs and slopes to `pair_digits` significant digits and the other
// real numbers to `real_digits`. The values read back differ from those written by up to
// half a unit in their last kept digit, and a value computed from them differs from the
// one computed before the save by what those differences carry into it: a depth is the
// difference of two ordinates whose last kept digit lies far above its own, an invert under
// a kept slope takes the slope's rounding times the length. So a recomputation keeps the
// value a field holds where the computed one agrees with it within the rounding of what it
// is computed from and of its own (`keep_unless_moved`): a project saved and opened comes
// back with the values it was saved with, and every later recomputation finds them so. A
// real change of a value lies far beyond that.

// Half a unit in the last of `digits` significant digits of `value`; 0 for 0 and for a
// value that is no number.
double stored_rounding(double value, int digits = pair_digits);

// `held` takes `computed` unless the two agree within twice `carried` (what the rounding
// of the stored values it is computed from carries into it) and the rounding of the field
// itself (`digits`).
void keep_unless_moved(double &held, double computed, double carried, int digits = pair_digits);

// Whether `held` stays for `computed` on the field's own rounding alone, whatever the
// stored values carry into it: the two are finite and differ by less than half a unit in
// the last of `digits` digits of the larger, found from the values without their decades.
// A value a profile opened from its file holds differs from the one computed from the
// others by their rounding, far less than that, so that the recomputation of such a
// profile works out no rounding for the nodes an edit did not move.
bool kept_on_own_rounding(double held, double computed, int digits);

// The last part of the rule, once the field's own rounding alone did not keep `held`.
void keep_within_rounding(double &held, double computed, double carried, int digits);

// The same, with what the rounding carries worked out by `carried()` only where the
// computed value differs from the one held by more than its own rounding covers: a
// recomputation of a settled profile finds most values as they are, or as they came from
// the file. `carried()` is never negative, and a number wherever `computed` is one.
template <class Carried, class = std::enable_if_t<std::is_invocable_r_v<double, Carried>>>
void keep_unless_moved(double &held, double computed, Carried carried, int digits = pair_digits)
{
    if (held != computed && !kept_on_own_rounding(held, computed, digits))
        keep_within_rounding(held, computed, double(carried()), digits);
}

// The same for both values of a pair computed as a - b, a + b or a copy of a, where a and b
// are value pairs the file keeps.
void keep_difference(dwie_wart &held, const dwie_wart &a, const dwie_wart &b);
void keep_sum(dwie_wart &held, const dwie_wart &a, const dwie_wart &b);
void keep_copy(dwie_wart &held, const dwie_wart &a);
