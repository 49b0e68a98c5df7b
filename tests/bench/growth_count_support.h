#pragma once
// The growth of what a user repeats, counted: an operation runs at a size n and at 4n, and
// the instructions it executes at 4n may be at most five times those at n (a linear cost
// gives four, n log n about 4.7, a quadratic one sixteen). The instructions are counted by
// valgrind's callgrind, which the test runs its program under, each test in a process of
// its own: only the measured call is counted (the client requests of valgrind/callgrind.h
// bracket it), and the count is the same on any machine however busy, so that one run of
// each size tells. Where valgrind is missing the test fails under CI and is skipped
// elsewhere, saying why. Timing is for the benchmarks (bench/).
#include <cstdint>
#include <functional>
#include <optional>

namespace growth {

inline constexpr double most_growth = 5.0;

// Whether this process runs under callgrind to count (otherwise the test runs itself so).
bool counting_here();

// Runs the current test again in a process of its own under callgrind, which counts; its
// output (the counts) joins this one's, and its failures fail this test.
void count_in_a_process_of_its_own();

// The instructions `run` executes, counted by callgrind; none where no count was written.
std::optional<std::uint64_t> instructions(const std::function<void()> &run);

// An operation at a size: `set_up(size)` makes the project and `prepare` readies the run
// (neither counted), `run` is what is counted.
struct Operation {
    std::function<void(int)> set_up;
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};

// Whether the instructions of `op` at 4n over those at n stay within `most`, printing
// both counts and the ratio. A run at n comes first uncounted: what the process does only
// once (tables made on first use) is no size's cost.
bool grows_linearly(const char *what, int n, const Operation &op, double most = most_growth);

} // namespace growth
