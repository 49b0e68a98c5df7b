#pragma once
#include "core/records/dwie_wart.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

// Value pairs as cell texts: "left/right", or one number when both sides are equal.
// Numbers are written with the system decimal separator; in input "." and "," are both
// taken as the decimal separator.

// The largest magnitude a measure of a network may have (an ordinate, a length, a slope, a
// coordinate, a diameter, a distance): beyond it a value is no measure, and the sums and
// products the recomputation makes of such values (chainages, lengths from coordinates,
// length times slope) run past the range of doubles. Every road a user's number enters by
// (typing, pasting, the bulk change, the column exchange, the profile panel, object
// variables, the annotation tables, the treatment-plant page, the options dialog and the
// settings file, the text and DXF imports) holds to it.
inline constexpr double max_measure_magnitude = 1e15;
// Whether x lies beyond max_measure_magnitude; a value that is not finite does too.
inline bool beyond_measures(double x) { return !(std::abs(x) <= max_measure_magnitude); }
// Whether either side of a pair does.
inline bool beyond_measures(const dwie_wart &w) { return beyond_measures(w.s1) || beyond_measures(w.s2); }

// The rule of a number in the project file, which the writer and the reader share: a
// number the file holds is finite and at most max_computed_magnitude in magnitude. That
// lies far beyond what the program works out from measures and saves (a chainage summed
// over a profile, a level from lengths times slopes, below 1e40), and is small enough that
// products of a few such numbers stay within the range of doubles. The reader notes a
// number beyond it and reads the field's default; a save stops before it would write one;
// and what the program works out from the numbers it holds (a chainage summed from plan
// places of a file, a level from lengths times slopes) is brought within it
// (within_computation), so that a project read in saves and opens again as it stands.
inline constexpr double max_computed_magnitude = 1e100;
// Whether x lies beyond max_computed_magnitude; a value that is not finite does too.
inline bool beyond_computation(double x) { return !(std::abs(x) <= max_computed_magnitude); }
// Whether either side of a pair does.
inline bool beyond_computation(const dwie_wart &w) { return beyond_computation(w.s1) || beyond_computation(w.s2); }
// x brought within the rule: a number beyond it becomes the nearest one within
// (±max_computed_magnitude), a value that is no number 0.
inline double within_computation(double x)
{
    return std::isnan(x) ? 0.0 : std::clamp(x, -max_computed_magnitude, max_computed_magnitude);
}

// Which side of a pair a caller wants: left, right, the smaller (the left on a tie) or
// the larger (the right on a tie).
enum class PairSide : uint8_t { s1, s2, min, max };
// The selector texts "s1", "s2", "min", "max"; none for anything else.
std::optional<PairSide> pair_side_from_text(const QString &co);

// The message shown for a text that is not a number: "Niepoprawny format danych:" (key
// "msg_WrongDataFormat"), a blank, a carriage return and the text set off by double quotes.
QString number_format_error_text(const QString &text);

// Cell text of a pair with `zao` decimals: one number when the sides are equal after
// rounding to nine decimals, else "l/p", also when both sides print alike ("2,00/2,00"
// for 2 and 2,004 with two decimals): the text shows that the sides differ.
QString zlacz(double l, double p, uint8_t zao);
inline QString zlacz(const dwie_wart &w, uint8_t zao) { return zlacz(w.s1, w.s2, zao); }

// One side of a cell text. With a "/": an empty half reads 0 and a half that is not a
// number makes the result 0 without a message. Without one: a text that is not a number
// shows the number-format error and reads 0.
double wyciag(const QString &oryg, PairSide co);
// The same with a selector text; an unknown selector gives 0.
double wyciag(const QString &oryg, const QString &co);
// Both sides of a cell text at once: what wyciag gives for "s1" and "s2", with at most
// one message.
dwie_wart parse_pair(const QString &oryg);
// The pair of a cell text when every part of it reads as a number (an empty half of a
// pair reads 0), without a message; none otherwise.
std::optional<dwie_wart> pair_if_numbers(const QString &oryg);

// One side of a pair; when both sides are equal, the left one whatever the selector.
double wyciag2(const dwie_wart &oryg, PairSide co);

// A pair whose left side is `nowa_lewa` and whose right side follows it when the old
// sides were equal, else keeps the old right side.
dwie_wart nwsta(double nowa_lewa, const dwie_wart &stare_2_wart);

// Re-formats a cell text with `miejsca` decimals, each side of a pair separately. An
// empty text, or a text of which any part is not a number, gives an empty text.
// The program passes the option `opcja_zaokrag`.
QString zaokr(const QString &oryg, uint8_t miejsca);
