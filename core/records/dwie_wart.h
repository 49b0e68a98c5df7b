#pragma once
#include <algorithm>

// A value pair of a node quantity: `s1` before (left of) the node, `s2` after (right of) it.
// A cell shows it as "s1/s2", or as one number when both sides are equal.
struct dwie_wart {
    double s1 = 0.0;
    double s2 = 0.0;

    friend bool operator==(const dwie_wart &, const dwie_wart &) = default;
};

// The lower and the higher of the two sides.
inline double mniejsza(const dwie_wart &d) { return std::min(d.s1, d.s2); }
inline double wieksza(const dwie_wart &d) { return std::max(d.s1, d.s2); }
