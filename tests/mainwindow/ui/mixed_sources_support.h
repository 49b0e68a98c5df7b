#pragma once
// A generated project of mixed sources, as a day's work makes one: a network read from a
// survey in a national grid (its first node beyond 10^7 m), branches typed in without
// coordinates and joined by name to the nodes of the mains (their nodes at 0, 0), a node
// left empty inside a profile, a profile whose terrain was never entered, crossings and
// node objects (manholes, tees, pump stations, as the generator places them); the survey's
// terrain to the millimetre, as a survey gives it. Brought to
// the state the program keeps a project in before it is written.
#include "bench/project_generator.h"
#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/drawing/draw_make.h"

#include <QString>

#include <algorithm>
#include <cstdint>

inline bool write_mixed_source_project(uint32_t seed, const QString &path)
{
    ProjectShape shape;
    shape.nodes = 180;
    shape.profiles_per_type = 2;
    shape.seed = seed;
    generate_project(shape);
    // The survey: every node of the profiles that keep their coordinates, far out.
    const double east = 6540870.98 + 1e7 * (seed % 3), north = 5760153.23 + 1e7 * (seed % 2);
    const auto typed = [](const odcinek &o) { return &o != &odcinki.front() && o.idp % 2 == 0; };
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly) {
            if (typed(o)) {
                w.wspl = PlanPoint();
            } else {
                w.wspl = PlanPoint::of(w.wspl.unchecked().x + east, w.wspl.unchecked().y + north);
                if (w.ter.s1 != opcja_zero)
                    w.ter.s1 += 0.004;
            }
        }
    // A profile whose terrain was never entered (the last one), with a node left empty
    // inside it; with an even seed the terrain entered is neither interpolated nor
    // extrapolated, so that nothing fills that node's terrain in.
    if (seed % 2 == 0)
        topcje.cb_InterpolationGroundExists = topcje.cb_ExtrapolationGroundExists = false;
    odcinek &bare = odcinki.back();
    for (wezel &w : bare.wezly)
        w.ter = w.terp = {double(opcja_zero), double(opcja_zero)};
    if (bare.wezly.size() > 2) {
        wezel empty = czysty_wezel();
        uint16_t id = 0;
        for (const wezel &w : bare.wezly)
            id = std::max(id, w.id);
        empty.id = uint16_t(id + 1);
        bare.wezly.insert(bare.wezly.begin() + 1, empty);
    }
    uzgodnij_projekt(false, false, nullptr);
    return write_project_file(path).ok;
}
