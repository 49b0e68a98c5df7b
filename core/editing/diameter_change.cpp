#include "core/editing/diameter_change.h"

#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/queries/ordinates.h"
#include "core/state/option_globals.h"

#include <algorithm>
#include <vector>

namespace {

// One side of a node and the diameter of the pipe it shows: the inlet (s1) that of the
// pipe arriving, the outlet (s2) that of the pipe leaving.
struct NodeSide {
    uint16_t node;
    bool outlet;
    double diameter;
};

double side_diameter(uint16_t tab, uint16_t node, bool outlet)
{
    static const QString first_value = QStringLiteral("s1");
    return fi(tab, outlet ? int32_t(node) : int32_t(node) - 1, first_value, odcinki);
}

std::vector<NodeSide> sides_around(uint16_t tab, uint16_t n)
{
    std::vector<NodeSide> sides;
    const std::size_t count = odcinki[tab].wezly.size();
    const std::size_t first = n > 0 ? n - 1u : 0u;
    const std::size_t last = std::min<std::size_t>(count - 1, std::size_t(n) + 1u);
    for (std::size_t i = first; i <= last; ++i)
        for (bool outlet : {false, true})
            sides.push_back({uint16_t(i), outlet, side_diameter(tab, uint16_t(i), outlet)});
    return sides;
}

} // namespace

void store_diameter(uint16_t tab, uint16_t n, const dwie_wart &fi_new)
{
    if (tab >= odcinki.size() || n >= odcinki[tab].wezly.size())
        return;
    const std::vector<NodeSide> before = sides_around(tab, n);
    odcinki[tab].wezly[n].fi = fi_new;
    tPipeSystem.odswiez_idx_w_odc(tab, n);
    const double k = odcinki[tab].rzedna;
    const double z = opcja_zaglebienie;
    for (const NodeSide &side : before) {
        const double now = side_diameter(tab, side.node, side.outlet);
        if (now == side.diameter)
            continue;
        // A smaller pipe with its top kept lies higher: its invert rises and so its invert
        // depth falls by the change of half the diameter per step of the reference.
        const double offset = (side.diameter - now) * k / 2000.0;
        wezel &w = odcinki[tab].wezly[side.node];
        (side.outlet ? w.dno.s2 : w.dno.s1) += offset;
        (side.outlet ? w.zag.s2 : w.zag.s1) -= offset * z;
    }
}
