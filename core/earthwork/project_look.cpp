#include "core/earthwork/project_look.h"

#include "core/earthwork/pro_stat.h"
#include "core/earthwork/przygotuj_ilosci.h"
#include "core/objects/manholes.h"
#include "core/recompute/recompute_lengths.h"

#include <limits>

platform::WorkSteps project_look_steps(const std::vector<odcinek> &profiles, const projekt &project, ProjectLook &look,
                                       long long nodes_per_step)
{
    platform::WorkSteps steps;
    steps.push_back(platform::one_part([&look, &profiles, &project] {
        look.project = project;
        look.profiles.clear();
        look.profiles.reserve(profiles.size());
        zeruj_studzienki(look.project);
    }));
    // The profiles copied in parts: a copy of every profile at once takes fresh memory of
    // the size of the project.
    steps.push_back(profile_by_profile_step(profiles, nodes_per_step, [&look, &profiles](std::size_t p) {
        look.profiles.push_back(profiles[p]);
    }));
    steps.push_back(profile_by_profile_step(look.profiles, nodes_per_step, [&look](std::size_t p) {
        if (look.profiles[p].wezly.size() > 1)
            odswiez_studzienki_profilu(look.profiles, look.project, uint16_t(p));
    }));
    steps.push_back(platform::one_part([&look] { oblicz_dlugosci(look.profiles, QStringLiteral("all")); }));
    platform::append_steps(steps, pro_stat_steps(look.profiles, look.project, nodes_per_step));
    // A profile of one node has no quantities, but the views find its manhole all the same
    // (which names a manhole found by its inlet after the node).
    steps.push_back(profile_by_profile_step(look.profiles, nodes_per_step, [&look](std::size_t p) {
        if (look.profiles[p].wezly.size() <= 1)
            odswiez_nazwy_studzienek(look.profiles, look.project, uint16_t(p));
    }));
    return steps;
}

ProjectLook project_look(const std::vector<odcinek> &profiles, const projekt &project)
{
    ProjectLook look;
    platform::run_steps(project_look_steps(profiles, project, look, std::numeric_limits<long long>::max()));
    return look;
}
