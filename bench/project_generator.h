#pragma once
#include <QString>
#include <cstdint>

// Generated projects for benchmarks and tests: realistic networks of a given size.

struct ProjectShape {
    int nodes = 10000;            // nodes in the whole project (at least 3 per profile)
    int profiles_per_type = 0;    // profiles of each network type; 0: about 1 per 500 nodes, 2 .. 80
    QString network_types = "dkw"; // letters of `litery_sieci`; at most 3 × 80 profiles in all
    uint32_t seed = 20240601;     // the same shape and seed give the same project
    // More profiles than a project file holds (`max_profiles`): a project that lives only
    // in memory, for the growth of a cost in the number of profiles.
    bool beyond_profile_limit = false;
};

// Starts the program afresh (reset_program_state, "." as the decimal separator) and puts a
// generated network in force, with its options and the panel of its active profile:
// per network type, one main collector (profile `glowny_profil` of the first type) and
// branches, each ending at an inner node of an earlier profile of its type (its outlet
// node bears that node's name; water mains sum against the drawing direction, so their
// branches start at the joint). Nodes have plan coordinates (lengths and angles come
// from them), terrain entered at every third node and at the ends with extra ordinates
// between on a gentle surface, inverts graded 1.2 to 6 m deep (sewers at 0.3 to 1 %
// with drops at manholes where the terrain falls faster and pump stations, lifts at
// manholes, where the minimum grade would go deeper than 4 m, water mains at a constant
// cover) and kept by slope, invert or depth, diameters growing downstream, flows,
// manholes, a few tees, ditches and vertical bends, crossings, and two pipe systems
// linked to the nodes. Options: terrain interpolated and extrapolated, design terrain
// following the terrain, trench widths from the diameter with sloped walls, branch
// inverts and terrain adjusted to the pipes they join, drawing unit m at 1:500.
void generate_project(const ProjectShape &shape);

// A project of `nodes` nodes of the default shape, generated and written to `path`; false
// when it cannot be written.
bool write_generated_project(int nodes, const QString &path);

// The number of profiles generate_project makes of each type for a shape.
int profiles_per_type(const ProjectShape &shape);
