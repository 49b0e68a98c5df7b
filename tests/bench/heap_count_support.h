#pragma once
// The bytes the program holds on the heap, counted at every allocation and release of this
// test program (its malloc, calloc, realloc, free and the aligned forms are ours and hand
// the work to the C library's own): a figure that follows only what the program asks for,
// whatever else the machine runs, and the most it held since the count of the peak was
// restarted. A block counts with the bytes the C library made usable in it (at least those
// asked for), as it is given and taken back.
#include <cstdint>

namespace heap_count {

// Whether this build counts (not under AddressSanitizer, which keeps the heap itself).
bool available();

// The bytes in blocks allocated and not yet released.
std::int64_t held();

// The most `held()` was since the last restart_peak() (or since the start).
std::int64_t peak();

// The peak starts again from what is held now.
void restart_peak();

} // namespace heap_count
