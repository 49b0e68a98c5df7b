#include "fuzz/checks/fuzz_checks.h"

#include "core/model/project_state.h"
#include "drawing_model/drawing_error.h"
#include "files/dxf_import/dxf_import.h"
#include "files/dxf_import/dxf_plan_reader.h"
#include "fuzz/checks/fuzz_check_support.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

// A point of the plan; of a node, as the numbers of its coordinates give it (0 where one is
// not given: a node holds no coordinate of 0, core/records/plan_point.h).
using DrawnPoint = std::pair<double, double>;

std::set<DrawnPoint> points_of(const std::vector<DxfChain> &chains)
{
    std::set<DrawnPoint> out;
    for (const DxfChain &c : chains)
        for (const Point3D &p : c)
            out.insert({p.x + 0.0, p.y + 0.0});
    return out;
}

// The chains of one layer: finite points, joined without losing one, and imported as
// profiles that hold every point of the plan and no other.
FuzzViolation layer_whole(FreshProgramState &state, const DxfPlanText &text, const QString &layer)
{
    std::vector<DxfChain> chains;
    try {
        chains = read_dxf_plan_chains(text, layer, -1);
    } catch (const DXF_read_exception &) {
        return std::nullopt; // reported to the user with its line
    }
    std::size_t read_points = 0;
    for (const DxfChain &c : chains)
        for (const Point3D &p : c) {
            ++read_points;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return QStringLiteral("a point that is no number");
        }
    const std::set<DrawnPoint> plan = points_of(chains);
    std::size_t chains_before = 0;
    for (const DxfChain &c : chains)
        chains_before += c.empty() ? 0 : 1;
    join_dxf_chains(chains);
    std::size_t joined_points = 0, chains_after = 0;
    for (const DxfChain &c : chains) {
        joined_points += c.size();
        chains_after += c.empty() ? 0 : 1;
    }
    if (joined_points != read_points - (chains_before - chains_after))
        return QStringLiteral("joining %1 chains of %2 points left %3 points").arg(chains_before).arg(read_points).arg(joined_points);
    if (points_of(chains) != plan)
        return QStringLiteral("joining changed the points of the plan");

    state.reset();
    DxfImportChoices choices;
    choices.layer = layer;
    if (!import_dxf_chains(chains, choices))
        return std::nullopt; // more lines or vertices than a project holds: reported
    std::set<DrawnPoint> nodes;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            nodes.insert({w.wspl.number(PlanAxis::x), w.wspl.number(PlanAxis::y)});
    if (nodes != plan)
        return QStringLiteral("the %1 plan points became %2 node points").arg(plan.size()).arg(nodes.size());
    return std::nullopt;
}

} // namespace

// The DXF plan import: the layers of any bytes, then the lines of (some of) them.
FuzzViolation check_dxf_plan(const QByteArray &input)
{
    FreshProgramState state;
    const DxfPlanText text = dxf_plan_text(input);
    QStringList layers;
    try {
        layers = dxf_plan_layers(text);
    } catch (const DXF_read_exception &) {
        return std::nullopt;
    }
    layers.removeDuplicates();
    for (qsizetype i = 0; i < layers.size() && i < 3; ++i)
        if (auto violation = layer_whole(state, text, layers[i]))
            return QStringLiteral("layer '%1': ").arg(shown(layers[i])) + *violation;
    return std::nullopt;
}
