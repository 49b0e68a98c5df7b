#pragma once
#include "core/records/teren.h"

#include "core/model/project_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The prepared lines a profile keeps for those who read them (the statistics, the
// ordinates of the terrain at a chainage, the drawing): `linia_terenu`,
// `linia_terenu_proj`, `linia1` and `linia2`, by line mode. A kept line may be let go
// (freed, and marked in `lines_let_go`); whoever reads it takes it here, built again from
// the profile's nodes first when it was let go.

// The profile's kept line of a mode; nullptr for a mode that is not kept.
std::vector<teren> *kept_line(odcinek &profile, uint8_t mode);

// Builds profile tab of `profiles`'s line of a mode from its nodes.
using LineBuilder = std::vector<teren> (*)(const std::vector<odcinek> &profiles, uint16_t tab, uint8_t mode);

// Stores `line` as the profile's kept line of a kept mode.
void keep_line(odcinek &profile, uint8_t mode, std::vector<teren> line);
// Frees the profile's kept line of a kept mode, to be built by `builder` when next read.
void let_go_line(odcinek &profile, uint8_t mode, LineBuilder builder);

// The kept line of a mode of profile tab of `profiles`, as a
// reader takes it: built again first when it was let go, and kept. Empty for a profile
// index outside the project or a mode that is not kept.
const std::vector<teren> &kept_terrain_line(uint16_t tab, uint8_t mode, std::vector<odcinek> &profiles);
// The same line for a reader that leaves the profiles as they are (the drawing): the kept
// line as it stands; a line let go is built for this read alone, into a buffer of its mode
// that the next such read of that mode reuses, and is not kept. Whoever hands profiles to
// such readers builds their lines first (build_let_go_lines), so that they read what they
// would have kept.
const std::vector<teren> &kept_terrain_line(uint16_t tab, uint8_t mode, const std::vector<odcinek> &profiles);

// Builds and keeps every line let go of `profiles`.
void build_let_go_lines(std::vector<odcinek> &profiles);
// The same for profile tab alone: a caller that goes through the profiles in parts.
void build_let_go_lines(std::vector<odcinek> &profiles, std::size_t tab);
