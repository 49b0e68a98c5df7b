#pragma once
#include "core/recompute/stored_rounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the rule of the file's rounding (stored_rounding.h) kept a value with, by the
// value's place in the profile. The rule reads nothing but the value held and the stored
// values it is computed from, so where a recomputation finds them all as they were, bit
// for bit, the rule keeps the value again, and the rounding is not worked out: in a
// profile opened from its file most values differ from those computed from the others by
// the rounding of the file, and an edit moves the values of a few nodes. The records are
// compared by value, so they are never stale: a place holds what the last recomputation
// of the profile gave it, and whatever moved a value since only means the rule is worked
// out there again. One set serves one value of the recomputation of one profile, and is
// held by it (recompute_memory.h).
template <std::size_t N>
class KeptRecords {
public:
    using Values = std::array<double, N>; // the value held first, then what the rule reads

    // Whether the rule kept the value held at place i with these very values.
    bool kept_before(std::size_t i, const Values &values) const
    {
        return i < records_.size() && records_[i].kept && records_[i].bits == bits_of(values);
    }

    // Remembers what the rule was given at place i of a profile of `count` places, and
    // whether it kept the value held.
    void note(std::size_t i, std::size_t count, const Values &values, bool kept)
    {
        if (i >= records_.size())
            records_.resize(std::max(i + 1, count));
        records_[i] = {bits_of(values), kept};
    }

    // Forgets every record, keeping the room they took.
    void clear() { records_.clear(); }

private:
    struct Record {
        std::array<std::uint64_t, N> bits{};
        bool kept = false;
    };

    static std::array<std::uint64_t, N> bits_of(const Values &values)
    {
        std::array<std::uint64_t, N> bits{};
        for (std::size_t k = 0; k < N; ++k)
            bits[k] = std::bit_cast<std::uint64_t>(values[k]);
        return bits;
    }

    std::vector<Record> records_;
};

// keep_unless_moved for a value at place i of a profile of `count` places, whose rule
// reads only `values` (the value held first): kept as before where the rule kept it with
// the same values. No records (a profile that keeps none): the rule alone.
template <std::size_t N, class Carried>
void keep_unless_moved_at(KeptRecords<N> *records, std::size_t i, std::size_t count,
                          const typename KeptRecords<N>::Values &values, double &held, double computed,
                          Carried carried, int digits = pair_digits)
{
    if (held == computed)
        return;
    if (!records) {
        keep_unless_moved(held, computed, carried, digits);
        return;
    }
    if (records->kept_before(i, values))
        return;
    const std::uint64_t was = std::bit_cast<std::uint64_t>(held);
    keep_unless_moved(held, computed, carried, digits);
    records->note(i, count, values, std::bit_cast<std::uint64_t>(held) == was);
}
