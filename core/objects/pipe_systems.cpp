#include "core/objects/pipe_systems.h"

#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"
#include "platform/rounding.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>

TtPipeSystemState tPipeSystem;

void reset_tpipesystem_state() { tPipeSystem = TtPipeSystemState(); }

QString pipe_size_text(double fi_s1, double fi_s2)
{
    if (fi_s1 != fi_s2)
        return platform::format_fixed(fi_s1, 0) + QChar(u'/') + platform::format_fixed(fi_s2, 0);
    // The digits of the rounded size however large it is; + 0.0 makes a rounded -0 a 0.
    return platform::format_fixed(platform::round_in_mode(fi_s1) + 0.0, 0);
}

void TtPipeSystemState::odswiez()
{
    const int selected = lb_System.ItemIndex < 0 ? 0 : lb_System.ItemIndex;
    lb_System.Items.clear();
    for (const mat_rura_typosz &system : biezacy_projekt.typoszeregi)
        lb_System.Items << QStringLiteral("%1=%2").arg(system.dane_glowne.indeks).arg(system.dane_glowne.nazwa);
    lb_System.ItemIndex = selected < lb_System.Items.size() ? selected : -1;
}

namespace {
int32_t system_position(int32_t id)
{
    const std::vector<mat_rura_typosz> &systems = biezacy_projekt.typoszeregi;
    for (std::size_t k = 0; k < systems.size(); ++k)
        if (systems[k].dane_glowne.indeks == id)
            return static_cast<int32_t>(k);
    return -1;
}
} // namespace

// The place of a size among a system's sizes, by the system's place and the node's two
// diameters: the sizes are matched by their text, and a project's nodes share a few sizes,
// so each is formatted and looked for once a pass.
int32_t PipeSystemLinks::place(int32_t system, const dwie_wart &fi)
{
    const Key key{system, std::bit_cast<uint64_t>(fi.s1), std::bit_cast<uint64_t>(fi.s2)};
    if (const auto known = places_.find(key); known != places_.end())
        return known->second;
    const QStringList &sizes = biezacy_projekt.typoszeregi[std::size_t(system)].srednice;
    const QString text = pipe_size_text(fi.s1, fi.s2);
    int32_t found = -1;
    for (qsizetype k = 0; k < sizes.size(); ++k)
        if (sizes[k].compare(text, Qt::CaseInsensitive) == 0) {
            found = static_cast<int32_t>(k);
            break;
        }
    places_.emplace(key, found);
    return found;
}

void PipeSystemLinks::relink(wezel &node, const odcinek &profile)
{
    if (biezacy_projekt.typoszeregi.empty()) {
        node.typosz_idx = -1;
        node.typosz_idx2 = -1;
        return;
    }
    const int32_t id = node.tidx == -1 ? profile.main_typosz_id : node.tidx;
    node.typosz_idx = system_position(id);
    if (node.typosz_idx < 0)
        return;
    node.typosz_idx2 = place(node.typosz_idx, node.fi);
}

std::optional<QString> linked_material(const wezel &node)
{
    const std::vector<mat_rura_typosz> &systems = biezacy_projekt.typoszeregi;
    if (!topcje.cb_Material || systems.empty() || node.typosz_idx < 0 || node.typosz_idx2 < 0 ||
        static_cast<std::size_t>(node.typosz_idx) >= systems.size())
        return std::nullopt;
    return systems[static_cast<std::size_t>(node.typosz_idx)].dane_dodatkowe.material;
}

namespace {
// The index range [first, last) that -1 (all) or one index selects out of `count`.
std::pair<std::size_t, std::size_t> selected_range(int index, std::size_t count)
{
    if (index < 0)
        return {0, count};
    const auto at = static_cast<std::size_t>(index);
    return at < count ? std::pair{at, at + 1} : std::pair{count, count};
}
} // namespace

void TtPipeSystemState::odswiez_idx_w_odc(int odc_, int wez_)
{
    const auto [first_profile, end_profile] = selected_range(odc_, odcinki.size());
    PipeSystemLinks links;
    for (std::size_t p = first_profile; p < end_profile; ++p) {
        odcinek &profile = odcinki[p];
        const auto [first_node, end_node] = selected_range(wez_, profile.wezly.size());
        for (std::size_t i = first_node; i < end_node; ++i)
            links.relink(profile.wezly[i], profile);
    }
}
