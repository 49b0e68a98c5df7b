#pragma once
// The growth of what a user repeats, counted: an operation runs at a size n and at 4n, and
// the instructions it executes at 4n may be at most five times those at n (a linear cost
// gives four, n log n about 4.7, a quadratic one sixteen). The instructions are counted by
// valgrind's callgrind, which the tests run their program under: the tests a run of the
// program holds run again, together, in one process under callgrind (one start of valgrind
// for all of them), and only the measured calls are counted (the client requests of
// valgrind/callgrind.h bracket them). The count is the same on any machine however busy, so
// that one run of each size tells. Where valgrind is missing the test fails under CI and is
// skipped elsewhere, saying why. Timing is for the benchmarks (bench/).
//
// The ratio of the whole hides a quadratic part that is still small beside the linear
// work at n (a search of every node for each node costs a few instructions a node pair,
// a drawing some hundred thousand a node). So each function's own instructions (not its
// callees') at n and 4n are compared too: what the functions that grow more than the bound
// execute beyond it at 4n is the excess, which may be at most 1 % of the count at 4n (or
// 1 M instructions, for a small count), each function counting from a hundredth of that.
// The C library's allocator and the helpers of the atomics are left out (their work
// follows the heap's layout and the threads' meeting, not the size).
//
// A slow part that is known and not yet mended is held at what it costs where it landed:
// its function's own instructions in the one count where it shows, at n and at 4n, which
// it may pass by a few per cent at most. The function is named as callgrind names it,
// whole: a new call of it elsewhere, a helper named like it, more work inside it all fail,
// and a hold that holds nothing (the part mended, the function renamed) fails too, so that
// it is taken out.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace growth {

inline constexpr double most_growth = 5.0;
// The excess allowed: this share of the count at 4n, or `least_excess` instructions.
inline constexpr double most_excess_share = 0.01;
inline constexpr std::uint64_t least_excess = 1'000'000;

// Whether this process runs under callgrind to count (otherwise the test runs itself so).
bool counting_here();

// Runs the tests of this run that are defined where the current test is (those the
// filter lets through) again, together, in one process under callgrind, which counts,
// once for all of them; then gives the current test's share of that run's output (the
// counts) to this one's, and its failures fail this test.
void count_in_a_process_of_its_own();

// What callgrind counted of a call: the whole, and each function's own instructions.
struct Count {
    std::uint64_t total = 0;
    std::map<std::string, std::uint64_t> own;
};

// The instructions `run` executes, counted by callgrind; none where no count was written.
std::optional<Count> instructions(const std::function<void()> &run);

// How far a held function's own instructions may pass what it landed at.
inline constexpr double held_slack = 0.03;

// A function held at its own instructions at n and 4n in the count named `count` (the
// operation's name, or its name and a step's: "Crossings_OneProfile table"). `function` is
// its whole name as callgrind gives it, demangled, its arguments and clone suffix with it
// ("(unnamed) <library>" for code without a name); each hold says in a comment beside it
// what it holds.
struct Held {
    const char *count;
    const char *function;
    std::uint64_t at_n;
    std::uint64_t at_4n;
};

// A step counted after the operation, on the project it left (its undo, say), readied by
// `prepare` (not counted).
struct Step {
    const char *name;
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};

// An operation at a size: `set_up(size)` makes the project and `prepare` readies the run
// (neither counted), `run` is what is counted, then each of `then` in turn, counted apart.
struct Operation {
    std::function<void(int)> set_up;
    std::function<void()> run;
    std::function<void()> prepare = [] {};
    std::vector<Step> then = {};
    std::vector<Held> held = {}; // in `run` and its steps, each in the count it names
};

// Whether the instructions of `op` (and of each of its steps) at 4n over those at n stay
// within `most`, the functions that grow beyond it add up to no more than the excess
// allowed, and each held function stays within what it is held at, printing the counts,
// the ratio and the excess (and the functions that make it), and the held functions.
// A run at n / 4 comes first uncounted: what the process does only once (tables made on
// first use) is no size's cost.
bool grows_linearly(const char *what, int n, const Operation &op, double most = most_growth);

} // namespace growth
