#pragma once
#include "core/model/kept_lines.h"
#include "core/records/teren.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Prepared lines of a profile: one vertex per node, merged with the profile's extra
// ordinates of the same quantity and sorted by chainage. Four of them are kept in the
// profile (`linia_terenu`, `linia_terenu_proj`, `linia1`, `linia2`); every preparation
// also returns its line to the caller; a reader of a kept line takes it through
// kept_terrain_line (kept_lines.h).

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
// The same for profile tab of `profiles`.
std::vector<teren> przygotuj_linie_terenu(std::vector<odcinek> &profiles, uint16_t tab, uint8_t idx_);
// The vertices of the line of mode idx_ of profile tab from the vertex of node `first` to
// that of node `last` (first < last), as the line przygotuj_linie_terenu builds holds them
// between those two (node vertices before ordinate vertices at one chainage), without the
// half-widths; none where the nodes' chainages do not rise with the nodes (or are no
// numbers), or for an unknown mode. Nothing is kept.
std::optional<std::vector<teren>> line_between(uint16_t tab, uint8_t idx_, std::size_t first, std::size_t last);

// The same line kept in the profile only (for the kept modes), without a copy returned.
void keep_terrain_line(uint16_t tab, uint8_t idx_);
void keep_terrain_line(std::vector<odcinek> &profiles, uint16_t tab, uint8_t idx_);
// Frees the four kept lines of profile tab and marks them to be built again when read.
void let_go_kept_lines(uint16_t tab);
void let_go_kept_lines(std::vector<odcinek> &profiles, uint16_t tab);

// While one lives, the kept lines are let go (freed, and marked to be built again when
// read): each line a recomputation prepares at once, and each profile's four lines once
// its statistics have read them. For the pass that brings an opened project to one state:
// a line holds a vertex of about 90 bytes for every node, and most profiles' lines are
// read again only by a drawing, whose run prepares them anew. A reader takes what it took
// before: a line let go is built again from the nodes the statistics built it from, since
// a command that changes them recomputes the profile (which lets its lines go too: what its
// interpolation prepared is the line it started from).
class KeptLinesLetGo {
public:
    KeptLinesLetGo();
    ~KeptLinesLetGo();
    KeptLinesLetGo(const KeptLinesLetGo &) = delete;
    KeptLinesLetGo &operator=(const KeptLinesLetGo &) = delete;

    // Whether one lives.
    static bool in_force();

private:
    bool was_;
};
