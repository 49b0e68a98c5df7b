#pragma once
#include <array>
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
