#pragma once
#include <array>
#include <cassert>
#include <compare>
#include <cstddef>
#include <cstdint>

// The 27 node-table columns are numbered three ways. Each numbering has its own type so
// that one cannot be passed for another:
//  - ColumnCode: the row of the constant column tables (`kody_kolumn` ...), fixed;
//  - LogicalColumn: the column by meaning, fixed; indexes `pozycje_kolumn` and
//    `miejsca_dziesietne_kolumn`;
//  - GridSlot: the position in the user's order `kolejnosc_kolumn` (grid slots first,
//    then the side-panel rows); routines told which column was edited receive a slot.
// Code and logical number differ for terp, kat, lin, lin2, kol, osl and szer.

inline constexpr std::size_t column_count = 27;

enum class ColumnCode : uint8_t {
    ter, dno, zag, dlug, spad, pipe, mat, fi, odl, obiekt, kom, wez, terp, kat,
    lin, lin2, kol, osl, szer, flow, sflow, scale, wsplx, wsply, user1, rad, rad_h
};

enum class LogicalColumn : uint8_t {
    ter, dno, zag, dlug, spad, pipe, mat, fi, odl, obiekt, kom, wez, lin, lin2,
    kat, kol, osl, szer, terp, flow, sflow, scale, wsplx, wsply, user1, rad, rad_h
};

// A display slot 0..26, or 255 meaning "all columns" as an edited-column argument.
struct GridSlot {
    uint8_t value = 0;

    constexpr GridSlot() = default;
    constexpr explicit GridSlot(uint8_t v) : value(v) {}
    static constexpr GridSlot all() { return GridSlot(255); }
    constexpr bool is_all() const { return value == 255; }
    constexpr bool is_valid() const { return value < column_count; }
    friend constexpr auto operator<=>(GridSlot, GridSlot) = default;
};

constexpr std::size_t to_index(ColumnCode c) { return static_cast<std::size_t>(c); }
constexpr std::size_t to_index(LogicalColumn l) { return static_cast<std::size_t>(l); }
constexpr std::size_t to_index(GridSlot s) { return s.value; }

// A table of 27 values indexed by one numbering only.
template <typename Index, typename T>
struct ColumnTable {
    std::array<T, column_count> values{};

    constexpr T &operator[](Index i)
    {
        assert(to_index(i) < column_count);
        return values[to_index(i)];
    }
    constexpr const T &operator[](Index i) const
    {
        assert(to_index(i) < column_count);
        return values[to_index(i)];
    }
    friend constexpr bool operator==(const ColumnTable &, const ColumnTable &) = default;
};

// Every value of a numbering, in order (for loops).
template <typename Index>
constexpr std::array<Index, column_count> all_of()
{
    std::array<Index, column_count> out{};
    for (std::size_t i = 0; i < column_count; ++i)
        out[i] = Index(static_cast<uint8_t>(i));
    return out;
}

// The fixed map between codes and logical numbers.
constexpr LogicalColumn logical_of(ColumnCode c)
{
    constexpr std::array<uint8_t, column_count> map = {0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                       9,  10, 11, 18, 14, 12, 13, 15, 16,
                                                       17, 19, 20, 21, 22, 23, 24, 25, 26};
    return LogicalColumn(map[to_index(c)]);
}

constexpr ColumnCode code_of(LogicalColumn l)
{
    for (ColumnCode c : all_of<ColumnCode>())
        if (logical_of(c) == l)
            return c;
    return ColumnCode::ter; // unreachable: the map is a permutation
}
