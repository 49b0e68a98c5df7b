#pragma once
#include <array>
#include <cassert>
#include <cstddef>

// Slots of the 14-value earthwork arrays (`objetosci` of a profile, `objetosci_odcinka`
// of a node, `sumy_profili` of the project). Slots 3, 4 and 10 are not used; 7 and 8
// are used by a node's segment only.
namespace slot {
inline constexpr std::size_t powierzchnia_darni = 0;      // turf area, m2
inline constexpr std::size_t powierzchnia_scian = 1;      // trench wall area, m2
inline constexpr std::size_t objetosc_wykopow = 2;        // excavation, m3
inline constexpr std::size_t objetosc_obsypki = 5;        // side fill, m3
inline constexpr std::size_t objetosc_podsypki = 6;       // bedding, m3
inline constexpr std::size_t szerokosc_podsypki = 7;      // bedding width, m
inline constexpr std::size_t szerokosc_obsypki = 8;       // side fill width, m
inline constexpr std::size_t dlugosc_drenazu = 9;         // drain length, m
inline constexpr std::size_t objetosc_nasypow = 11;       // embankment, m3
inline constexpr std::size_t objetosc_wymiany = 12;       // soil exchange, m3
inline constexpr std::size_t powierzchnia_uzbrojenia = 13; // infrastructure area, m2
} // namespace slot

inline constexpr std::size_t earthwork_slot_count = 14;
using earthwork_values = std::array<double, earthwork_slot_count>;

// The earthwork of one node's segment, indexed by `slot` like `earthwork_values` but
// without room for the three unused slots: it is held once per node. An unused slot reads
// as 0 and is never written.
class segment_earthwork {
public:
    static constexpr bool used(std::size_t s) { return s < earthwork_slot_count && s != 3 && s != 4 && s != 10; }

    double &operator[](std::size_t s)
    {
        assert(used(s));
        return values_[position(s)];
    }
    double operator[](std::size_t s) const { return used(s) ? values_[position(s)] : 0.0; }
    void fill(double v) { values_.fill(v); }

    friend bool operator==(const segment_earthwork &, const segment_earthwork &) = default;

private:
    static constexpr std::size_t position(std::size_t s) { return s - (s > 4 ? 2 : 0) - (s > 10 ? 1 : 0); }

    std::array<double, earthwork_slot_count - 3> values_{};
};
