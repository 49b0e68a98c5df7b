#pragma once

// The program's rounding mode. Every rounding of a real to an integer (money in hundredths,
// rates, scales, pixel sizes, the rounding helpers) follows it: upward while `euro_rounding`
// is on, to nearest with a tie to the even integer while it is off. It is a plain flag read
// by these helpers; the process's floating-point environment is never changed, so
// truncation, floor, ceiling and number texts are not affected.
namespace platform {

// On by default, as the settings default has it; the settings reader sets it.
bool euro_rounding();
void set_euro_rounding(bool upward);

// Sets the mode for the lifetime of the object and restores the previous one (tests).
class ScopedEuroRounding {
public:
    explicit ScopedEuroRounding(bool upward);
    ~ScopedEuroRounding();
    ScopedEuroRounding(const ScopedEuroRounding &) = delete;
    ScopedEuroRounding &operator=(const ScopedEuroRounding &) = delete;

private:
    bool previous_;
};

// y moved onto the nearest integer when it lies within binary noise of it: 1e-9, or four
// units in the last place of y when that is larger. So 1.1 * 100 = 110.00000000000001
// becomes 110, while 123456789.1 and 400000000000.1 keep their fractions. Non-finite
// values are returned as they are.
double snap_to_integer(double y);

// y (snapped as above) rounded to an integer in the mode in force. Non-finite values are
// returned as they are; a zero result is +0.
double round_in_mode(double y);

// The same on the 80-bit extended type (money in hundredths). The noise snapped away is
// that of the double inputs the amounts are made of: 1e-9, or four units in the last place
// of y taken as a double.
long double snap_to_integer(long double y);
long double round_in_mode(long double y);

} // namespace platform
