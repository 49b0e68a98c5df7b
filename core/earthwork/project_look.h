#pragma once
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "platform/work_steps.h"

#include <vector>

// A look at a project (the preview, a drawing, a printout, an export, the statistics) reads
// the project as the commands left it and writes nothing into it. What it reads that the
// project does not hold, or holds only as the last command worked it out (the manholes
// computed from the profiles, the profiles' lengths and the drawing positions of their
// nodes at the scales in force, the statistics and the earthwork volumes, the kept lines),
// it works out in a copy of its own: this one. What a look finds for the program to keep
// reaches the project only through its result (the drawing's DrawingResult).
struct ProjectLook {
    std::vector<odcinek> profiles;
    projekt project;
};

// The steps that make `look` a look at `profiles` and `project` (a project whose profiles
// the commands left recomputed and whose flows they left summed): the record and the
// profiles copied, then worked out in the copy what a look reads that the project file
// does not keep: the manholes from a reset, computed from the profiles of more than one
// node, the profiles' lengths and their nodes' drawing positions, the statistics and the
// earthwork volumes (pro_stat), and the manholes of one-node profiles found again. The
// work profile by profile cut into parts of about `nodes_per_step` nodes. The steps refer
// to the three while they run; nothing changes `profiles` and `project` meanwhile.
platform::WorkSteps project_look_steps(const std::vector<odcinek> &profiles, const projekt &project, ProjectLook &look,
                                       long long nodes_per_step);

// A look at `profiles` and `project` made at once.
ProjectLook project_look(const std::vector<odcinek> &profiles, const projekt &project);
