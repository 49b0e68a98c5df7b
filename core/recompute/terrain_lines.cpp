#include "core/recompute/terrain_lines.h"

#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_variables.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr int8_t building_width_variable = 8;
constexpr int8_t ditch_width_variable = 1;

struct ModeColumns {
    dwie_wart wezel::*entered;
    dwie_wart wezel::*effective;
};

std::optional<ModeColumns> columns_of(uint8_t mode)
{
    switch (mode) {
    case line_mode::existing_terrain: return ModeColumns{&wezel::ter, &wezel::ter_ef};
    case line_mode::invert: return ModeColumns{&wezel::dno, &wezel::dno};
    case line_mode::line_1: return ModeColumns{&wezel::lin, &wezel::lin_ef};
    case line_mode::line_2: return ModeColumns{&wezel::lin2, &wezel::lin2_ef};
    case line_mode::design_terrain: return ModeColumns{&wezel::terp, &wezel::terp_ef};
    case line_mode::volumes: return ModeColumns{&wezel::ter_ef, &wezel::terp_ef};
    default: return std::nullopt;
    }
}

constexpr uint8_t kept_modes[] = {line_mode::existing_terrain, line_mode::line_1, line_mode::line_2,
                                  line_mode::design_terrain};

teren node_vertex(const wezel &node, uint16_t index, ModeColumns columns, uint8_t mode)
{
    teren v;
    v.odl = node.odl;
    v.wart_wpis = node.*columns.entered;
    v.wart = node.*columns.effective;
    const double empty = opcja_zero;
    if (mode != line_mode::volumes) {
        if (v.wart_wpis.s1 != empty)
            v.wart.s1 = v.wart_wpis.s1;
        if (v.wart_wpis.s2 != empty)
            v.wart.s2 = v.wart_wpis.s2;
    } else {
        v.lewa = node.zag_ter.s1;
        v.prawa = node.zag_ter.s2;
    }
    v.aktywny = 1;
    v.nr_wezla = index;
    return v;
}

// Half-widths of the objects drawn across the line: a building's width or, on the
// existing terrain, a ditch's, scaled by the segments' drawing lengths per metre.
void add_half_widths(std::vector<teren> &line, const std::vector<odcinek> &profiles, uint16_t tab, uint8_t mode)
{
    const std::vector<wezel> &nodes = profiles[tab].wezly;
    // What an object text draws across the line, told once for each text: a profile holds
    // few of them.
    struct Kind {
        QString obiekt;
        bool ditch;
        bool building;
    };
    std::vector<Kind> kinds;
    const auto kind_of = [&kinds, mode](const QString &obiekt) -> const Kind & {
        for (const Kind &k : kinds)
            if (k.obiekt == obiekt)
                return k;
        kinds.push_back({obiekt, mode == line_mode::existing_terrain && obiekt.toLower().contains(QStringLiteral("rów")),
                         jest_obiekt2(obiekt, QStringLiteral("budynkopodobne"))});
        return kinds.back();
    };
    for (std::size_t i = 0; i < line.size() && i < nodes.size(); ++i) {
        const wezel &node = nodes[i];
        const Kind &kind = kind_of(node.obiekt);
        const bool ditch = kind.ditch;
        if (!ditch && !kind.building)
            continue;
        const auto index = static_cast<uint16_t>(i);
        const double width = object_variable_number(
            ditch ? ditch_width_variable : building_width_variable, tab, index, node_variables, profiles);
        line[i].prawa = width * node.linia_a / 2.0;
        line[i].lewa = i == 0 ? line[i].prawa : width * nodes[i - 1].linia_a / 2.0;
    }
}

enum class OrdinateUse { none, own, following_existing };

OrdinateUse ordinate_use(const rzedne_npm &ordinate, uint8_t mode)
{
    if (ordinate.odleglosc == 0.0)
        return OrdinateUse::none;
    const uint8_t linia = ordinate.linia;
    switch (mode) {
    case line_mode::existing_terrain:
    case line_mode::line_1:
    case line_mode::line_2:
        return linia == mode ? OrdinateUse::own : OrdinateUse::none;
    case line_mode::design_terrain:
        if (linia == rzedne_npm::existing_terrain && topcje.cb_TerrainProj &&
            topcje.cb_AutoTerrainProjLikeTerrainExist == 1)
            return OrdinateUse::following_existing;
        if (linia == rzedne_npm::design_terrain && !topcje.cb_TerrainProj)
            return OrdinateUse::own;
        return OrdinateUse::none;
    case line_mode::volumes:
        return linia == rzedne_npm::existing_terrain || linia == rzedne_npm::design_terrain
                   ? OrdinateUse::own
                   : OrdinateUse::none;
    default:
        return OrdinateUse::none;
    }
}

teren ordinate_vertex(const rzedne_npm &ordinate, uint16_t index, uint8_t mode, OrdinateUse use)
{
    teren v;
    v.odl = ordinate.pikieta_wezla + ordinate.odleglosc;
    const dwie_wart pair{ordinate.rzedna1, ordinate.rzedna2};
    const dwie_wart empty{double(opcja_zero), double(opcja_zero)};
    v.wart_wpis = pair;
    v.wart = pair;
    if (mode == line_mode::volumes) {
        if (ordinate.linia == rzedne_npm::existing_terrain)
            v.wart = empty;
        else
            v.wart_wpis = empty;
    }
    v.aktywny = 0;
    v.opis = use == OrdinateUse::following_existing ? QStringLiteral("^*") + ordinate.opis
                                                    : ordinate.opis.text();
    v.nr_wezla = index;
    return v;
}

void add_ordinates(std::vector<teren> &line, const odcinek &profile, uint8_t mode)
{
    for (std::size_t k = 0; k < profile.rzedne.size() && k < UINT16_MAX; ++k) {
        const OrdinateUse use = ordinate_use(profile.rzedne[k], mode);
        if (use != OrdinateUse::none)
            line.push_back(ordinate_vertex(profile.rzedne[k], static_cast<uint16_t>(k), mode, use));
    }
}

// Chainage order; a chainage that is no number goes last. Stable, so at equal chainages
// node vertices stay before ordinate vertices and ordinates keep their order.
// The first `nodes` vertices are the nodes', the others the extra ordinates'.
void sort_by_chainage(std::vector<teren> &line, std::size_t nodes)
{
    const auto before = [](const teren &a, const teren &b) {
        if (std::isnan(a.odl))
            return false;
        return std::isnan(b.odl) || a.odl < b.odl;
    };
    if (std::is_sorted(line.begin(), line.end(), before))
        return;
    // The nodes come in chainage order as a rule: the few ordinates are sorted and merged
    // in, which gives what sorting the whole line gives.
    const auto ordinates = line.begin() + std::ptrdiff_t(std::min(nodes, line.size()));
    if (std::is_sorted(line.begin(), ordinates, before)) {
        std::stable_sort(ordinates, line.end(), before);
        std::inplace_merge(line.begin(), ordinates, line.end(), before);
        return;
    }
    std::stable_sort(line.begin(), line.end(), before);
}

std::vector<teren> built_line(const std::vector<odcinek> &profiles, uint16_t tab, uint8_t idx_)
{
    std::vector<teren> line;
    const std::optional<ModeColumns> columns = columns_of(idx_);
    if (tab >= profiles.size() || !columns)
        return line;
    const odcinek &profile = profiles[tab];
    const std::size_t n = std::min<std::size_t>(profile.wezly.size(), UINT16_MAX);
    line.reserve(idx_ == line_mode::invert ? n : n + profile.rzedne.size());
    for (std::size_t i = 0; i < n; ++i)
        line.push_back(node_vertex(profile.wezly[i], static_cast<uint16_t>(i), *columns, idx_));
    if (idx_ == line_mode::invert)
        return line;
    if (idx_ != line_mode::volumes)
        add_half_widths(line, profiles, tab, idx_);
    if (!line.empty())
        add_ordinates(line, profile, idx_);
    sort_by_chainage(line, n);
    return line;
}
} // namespace

std::optional<std::vector<teren>> line_between(uint16_t tab, uint8_t idx_, std::size_t first, std::size_t last)
{
    const std::optional<ModeColumns> columns = columns_of(idx_);
    if (tab >= odcinki.size() || !columns || idx_ == line_mode::volumes)
        return std::nullopt;
    const odcinek &profile = odcinki[tab];
    const std::vector<wezel> &nodes = profile.wezly;
    const std::size_t n = std::min<std::size_t>(nodes.size(), UINT16_MAX);
    // A line of more vertices than the filling goes over is filled whole.
    if (first >= last || last >= n || nodes.size() + profile.rzedne.size() > UINT16_MAX)
        return std::nullopt;
    // The nodes in chainage order: the line keeps them in their own order.
    for (std::size_t i = 0; i < n; ++i)
        if (std::isnan(nodes[i].odl) || (i > 0 && nodes[i].odl < nodes[i - 1].odl))
            return std::nullopt;
    std::vector<teren> line;
    line.reserve(last - first + 1);
    for (std::size_t i = first; i <= last; ++i)
        line.push_back(node_vertex(nodes[i], static_cast<uint16_t>(i), *columns, idx_));
    // The ordinates that the sorted line holds between the two nodes: from the first node's
    // chainage (after the nodes of that chainage) to before the last node's.
    const double from = nodes[first].odl;
    const double to = nodes[last].odl;
    const std::size_t node_count = line.size();
    for (std::size_t k = 0; k < profile.rzedne.size() && k < UINT16_MAX; ++k) {
        const OrdinateUse use = ordinate_use(profile.rzedne[k], idx_);
        if (use == OrdinateUse::none)
            continue;
        teren v = ordinate_vertex(profile.rzedne[k], static_cast<uint16_t>(k), idx_, use);
        if (v.odl >= from && v.odl < to)
            line.push_back(std::move(v));
    }
    sort_by_chainage(line, node_count);
    return line;
}

namespace {
bool kept_lines_let_go = false;
} // namespace

std::vector<teren> przygotuj_linie_terenu(uint16_t tab, uint8_t idx_) { return przygotuj_linie_terenu(odcinki, tab, idx_); }

std::vector<teren> przygotuj_linie_terenu(std::vector<odcinek> &profiles, uint16_t tab, uint8_t idx_)
{
    std::vector<teren> line = built_line(profiles, tab, idx_);
    if (tab < profiles.size()) {
        if (kept_lines_let_go)
            let_go_line(profiles[tab], idx_, built_line);
        else
            keep_line(profiles[tab], idx_, line);
    }
    return line;
}

void keep_terrain_line(uint16_t tab, uint8_t idx_) { keep_terrain_line(odcinki, tab, idx_); }

void keep_terrain_line(std::vector<odcinek> &profiles, uint16_t tab, uint8_t idx_)
{
    // The statistics read the lines they prepare: kept until let go with the profile's.
    if (tab < profiles.size() && kept_line(profiles[tab], idx_))
        keep_line(profiles[tab], idx_, built_line(profiles, tab, idx_));
}

void let_go_kept_lines(uint16_t tab) { let_go_kept_lines(odcinki, tab); }

void let_go_kept_lines(std::vector<odcinek> &profiles, uint16_t tab)
{
    if (tab < profiles.size())
        for (const uint8_t mode : kept_modes)
            let_go_line(profiles[tab], mode, built_line);
}

KeptLinesLetGo::KeptLinesLetGo() : was_(kept_lines_let_go) { kept_lines_let_go = true; }

KeptLinesLetGo::~KeptLinesLetGo() { kept_lines_let_go = was_; }

bool KeptLinesLetGo::in_force() { return kept_lines_let_go; }
