#include "core/model/kept_lines.h"

#include "core/model/project_state.h"

#include <bit>

namespace {
// The bit of a kept mode in `lines_let_go`; 0 for a mode that is not kept.
uint8_t let_go_bit(uint8_t mode)
{
    switch (mode) {
    case line_mode::existing_terrain: return 1;
    case line_mode::line_1: return 2;
    case line_mode::line_2: return 4;
    case line_mode::design_terrain: return 8;
    default: return 0;
    }
}

// What builds a line let go: given by whoever let one go, so that it is there whenever
// a bit is set.
LineBuilder builder_of_let_go_lines = nullptr;
// A line was let go since build_let_go_lines last built every line of the profiles it was
// handed: a check that mostly finds nothing costs nothing then. (Profiles elsewhere, a copy
// of those, read their lines built for each read.)
bool some_line_let_go = false;

template <class Profile> auto kept_line_of(Profile &profile, uint8_t mode) -> decltype(&profile.linia_terenu)
{
    switch (mode) {
    case line_mode::existing_terrain: return &profile.linia_terenu;
    case line_mode::line_1: return &profile.linia1;
    case line_mode::line_2: return &profile.linia2;
    case line_mode::design_terrain: return &profile.linia_terenu_proj;
    default: return nullptr;
    }
}
} // namespace

std::vector<teren> *kept_line(odcinek &profile, uint8_t mode) { return kept_line_of(profile, mode); }

void keep_line(odcinek &profile, uint8_t mode, std::vector<teren> line)
{
    std::vector<teren> *kept = kept_line(profile, mode);
    if (!kept)
        return;
    *kept = std::move(line);
    profile.lines_let_go &= uint8_t(~let_go_bit(mode));
}

void let_go_line(odcinek &profile, uint8_t mode, LineBuilder builder)
{
    std::vector<teren> *kept = kept_line(profile, mode);
    if (!kept || !builder)
        return;
    builder_of_let_go_lines = builder;
    std::vector<teren>().swap(*kept);
    profile.lines_let_go |= let_go_bit(mode);
    some_line_let_go = true;
}

const std::vector<teren> &kept_terrain_line(uint16_t tab, uint8_t mode, std::vector<odcinek> &profiles)
{
    static const std::vector<teren> none;
    if (tab >= profiles.size())
        return none;
    odcinek &profile = profiles[tab];
    std::vector<teren> *kept = kept_line(profile, mode);
    if (!kept)
        return none;
    if ((profile.lines_let_go & let_go_bit(mode)) && builder_of_let_go_lines)
        keep_line(profile, mode, builder_of_let_go_lines(profiles, tab, mode));
    return *kept;
}

const std::vector<teren> &kept_terrain_line(uint16_t tab, uint8_t mode, const std::vector<odcinek> &profiles)
{
    static const std::vector<teren> none;
    if (tab >= profiles.size())
        return none;
    const odcinek &profile = profiles[tab];
    const std::vector<teren> *kept = kept_line_of(profile, mode);
    if (!kept)
        return none;
    if ((profile.lines_let_go & let_go_bit(mode)) && builder_of_let_go_lines) {
        thread_local std::vector<teren> built[4];
        std::vector<teren> &buffer = built[std::countr_zero(let_go_bit(mode))];
        buffer = builder_of_let_go_lines(profiles, tab, mode);
        return buffer;
    }
    return *kept;
}

void build_let_go_lines(std::vector<odcinek> &profiles)
{
    if (!some_line_let_go)
        return;
    some_line_let_go = false;
    for (std::size_t tab = 0; tab < profiles.size() && tab <= UINT16_MAX; ++tab)
        build_let_go_lines(profiles, tab);
}

void build_let_go_lines(std::vector<odcinek> &profiles, std::size_t tab)
{
    if (tab < profiles.size() && tab <= UINT16_MAX && profiles[tab].lines_let_go != 0)
        for (const uint8_t mode : {line_mode::existing_terrain, line_mode::line_1, line_mode::line_2,
                                   line_mode::design_terrain})
            kept_terrain_line(uint16_t(tab), mode, profiles);
}
