#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_list_fields.h"

#include <QStringList>

#include <optional>

// The annotation lines of a profile section: every "ko" line (crossings), then "ro"
// (protective tubes), "pr" (cross sections), "te" (terrain descriptions), "gr" (plot
// boundaries) and "rz" (extra ordinates), each key the prefix and the entry's index from
// 0, the fields in the order of project_list_fields.h.
void write_profile_lists(const odcinek &o, QStringList &lines);

// `act(line, entries)` for each annotation line of profile `o` (const or not) and the
// profile's entries of its kind, in the order they are written.
template <typename Profile, typename Act>
void for_every_list(Profile &o, Act &&act)
{
    act(crossing_line, o.kolizje);
    act(tube_line, o.oslonowe);
    act(section_line, o.przekroje);
    act(terrain_line, o.opisy_terenu);
    act(boundary_line, o.granice);
    act(ordinate_line, o.rzedne);
}

// The first real field of the profile's annotation lines beyond the rule of the file
// (beyond_computation), named by its line's key and the field ("ko2 rzedna"); none when
// every one passes.
struct ListNumberBeyond {
    QString key;
    double value = 0.0;
};
std::optional<ListNumberBeyond> profile_list_number_beyond_file(const odcinek &o);
