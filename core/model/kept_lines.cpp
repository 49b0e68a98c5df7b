#include "core/model/kept_lines.h"

#include "core/model/project_state.h"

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
} // namespace

std::vector<teren> *kept_line(odcinek &profile, uint8_t mode)
{
    switch (mode) {
    case line_mode::existing_terrain: return &profile.linia_terenu;
    case line_mode::line_1: return &profile.linia1;
    case line_mode::line_2: return &profile.linia2;
    case line_mode::design_terrain: return &profile.linia_terenu_proj;
    default: return nullptr;
    }
}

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
