#pragma once
#include "core/records/teren.h"

#include <cstdint>
#include <vector>

// Prepared lines of a profile: one vertex per node, merged with the profile's extra
// ordinates of the same quantity and sorted by chainage. Four of them are kept in the
// profile (`linia_terenu`, `linia_terenu_proj`, `linia1`, `linia2`); every preparation
// also returns its line to the caller.

// Modes of przygotuj_linie_terenu: the quantity of the line.
namespace line_mode {
inline constexpr uint8_t existing_terrain = 0; // `ter` / `ter_ef`, kept in `linia_terenu`
inline constexpr uint8_t invert = 1;           // `dno`, nodes only, not kept
inline constexpr uint8_t line_1 = 3;           // `lin` / `lin_ef`, kept in `linia1`
inline constexpr uint8_t line_2 = 4;           // `lin2` / `lin2_ef`, kept in `linia2`
inline constexpr uint8_t design_terrain = 8;   // `terp` / `terp_ef`, kept in `linia_terenu_proj`
// Existing terrain in effect as the entered pair and design terrain in effect as the pair
// in effect, with the depths below the terrain as half-widths; not kept.
inline constexpr uint8_t volumes = 50;
} // namespace line_mode

// Builds and returns the line of mode idx_ for profile tab and, for the kept modes, keeps
// a copy in the profile. Node vertices take the mode's entered pair and its pair in
// effect, where every entered half that differs from `opcja_zero` replaces the half in
// effect (not in mode 50). Half-widths (drawing units) come from the width of a
// building-like object (variable 8) or, in mode 0, of a ditch (variable 1). Extra ordinates
// at a distance other than 0 join the line of their own quantity; the design-terrain line
// takes the existing-terrain ordinates instead (their labels marked "^*") when the design
// terrain always follows the existing terrain, and its own only when it does not follow it.
// A profile without nodes gives an empty line (kept empty too); a profile index outside the
// project or an unknown mode give an empty line and keep nothing.
std::vector<teren> przygotuj_linie_terenu(uint16_t tab, uint8_t idx_);
// The same line kept in the profile only (for the kept modes), without a copy returned.
void keep_terrain_line(uint16_t tab, uint8_t idx_);

// While one lives, the auxiliary lines (`linia1`, `linia2`) that draw no stretch are not
// kept: for a pass that prepares the lines for the statistics alone, since only a drawing
// reads them further, once its run has prepared them again. What a look asks of them
// (whether they hold data) stays as it was.
class IdleAuxiliaryLinesNotKept {
public:
    IdleAuxiliaryLinesNotKept();
    ~IdleAuxiliaryLinesNotKept();
    IdleAuxiliaryLinesNotKept(const IdleAuxiliaryLinesNotKept &) = delete;
    IdleAuxiliaryLinesNotKept &operator=(const IdleAuxiliaryLinesNotKept &) = delete;

private:
    bool was_;
};
