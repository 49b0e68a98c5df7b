/*
 * Recomputes the earthworks and extremes of each profile that has nodes and gathers them into the
 * project's figures, in shares so that a long project can be worked through step by step. The
 * first step resets the figures. Each share then prepares a profile's terrain lines, computes its
 * volumes, derives its statistics and folds them into the project, in that order, as each stage
 * reads the one before. The last step turns extremes that no profile supplied into 0. Between
 * steps the position and the object lookup live in a state shared by copies of the step function.
 */
#include "core/earthwork/pro_stat.h"

#include "core/columns/column_model.h"
#include "core/earthwork/objetosc.h"
#include "core/earthwork/przygotuj_ilosci.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/model/project_state.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/queries/node_naming.h"
#include "core/recompute/terrain_lines.h"
#include "core/records/sentinels.h"
#include "core/state/traport_state.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {
// A project row that takes over the extreme of the profiles: the profile's value and the
// node where it occurs; `largest` for a maximum, else a minimum.
struct ExtremeRow {
    std::size_t row;
    double odcinek::*value;
    double odcinek::*node;
    bool largest;
};

// The first number is the row in the project's arrays. Row 10 has no start value of its own: it
// begins at 0, which suits a longest segment that is never negative. Rows 8 and 9 are sums and so
// are missing here.
constexpr std::array<ExtremeRow, 5> extreme_rows{{
    {4, &odcinek::zaglebienie_maks, &odcinek::nr_zaglebienia_maks, true},
    {5, &odcinek::zaglebienie_min, &odcinek::nr_zaglebienia_min, false},
    {6, &odcinek::spadek_maks, &odcinek::nr_spadku_maks, true},
    {7, &odcinek::spadek_min, &odcinek::nr_spadku_min, false},
    {10, &odcinek::odcinek_maks, &odcinek::nr_odcinka_maks, true},
}};

void reset_project_figures(projekt &pr)
{
    pr.stat_projektu.fill(0.0);
    pr.stat_projektu_wezly.fill(0.0);
    pr.stat_projektu_profile.fill(0.0);
    // Start values that any real figure beats, so that the first profile counted sets the row.
    pr.stat_projektu[4] = maximum_start;
    pr.stat_projektu[5] = minimum_start;
    pr.stat_projektu[6] = maximum_start;
    pr.stat_projektu[7] = minimum_start;
    for (std::size_t s : earthwork_total_slots)
        pr.sumy_profili[s] = 0.0;
    pr.suma_objetosci_osadnikow = 0.0;
    pr.suma_wykopow_osadnikow = 0.0;
    pr.ilosc_kolizji = 0;
}

void prepare_lines(std::vector<odcinek> &profiles, uint16_t tab)
{
    for (uint8_t mode : {line_mode::existing_terrain, line_mode::line_1, line_mode::line_2, line_mode::design_terrain})
        keep_terrain_line(profiles, tab, mode);
}

// Needs at least one node: front() and back() are read, and size() - 1 would wrap around on an
// empty list.
void profile_statistics(std::vector<odcinek> &profiles, uint16_t tab)
{
    odcinek &o = profiles[tab];
    o.zaglebienie_maks = max(pozycje_kolumn[LogicalColumn::zag], tab, profiles);
    o.zaglebienie_min = min(pozycje_kolumn[LogicalColumn::zag], tab, profiles);
    o.spadek_maks = max(pozycje_kolumn[LogicalColumn::spad], tab, profiles);
    // A profile without any slope reports 0 instead of the start value. The minimum keeps what min
    // returned.
    if (o.spadek_maks == maximum_start)
        o.spadek_maks = 0.0;
    o.spadek_min = min(pozycje_kolumn[LogicalColumn::spad], tab, profiles);
    o.dlugosc_pikietazu = o.wezly.back().odl - o.wezly.front().odl;
    o.ilosc_odcinkow = static_cast<double>(o.wezly.size() - 1);
    o.odcinek_maks = std::max(0.0, max(pozycje_kolumn[LogicalColumn::dlug], tab, profiles));
}

void add_to_project(projekt &pr, const odcinek &o, std::size_t p)
{
    pr.stat_projektu[8] += o.dlugosc_pikietazu;
    pr.stat_projektu[9] += o.ilosc_odcinkow;
    for (const ExtremeRow &r : extreme_rows) {
        const double v = o.*r.value;
        // The comparison is strict, so on equal values the earlier profile keeps the row: 3.2 in
        // profiles 0 and 2 stays with profile 0.
        if (r.largest ? v > pr.stat_projektu[r.row] : v < pr.stat_projektu[r.row]) {
            pr.stat_projektu[r.row] = v;
            pr.stat_projektu_wezly[r.row] = o.*r.node;
            pr.stat_projektu_profile[r.row] = static_cast<double>(p);
        }
    }
    for (std::size_t s : earthwork_total_slots)
        pr.sumy_profili[s] += o.objetosci[s];
    pr.suma_objetosci_osadnikow += o.objetosc_osadnikow;
    pr.suma_wykopow_osadnikow += o.objetosc_wykopu_osadnikow;
    // Summed in the wider type and then capped, as the counter has 16 bits: 65530 + 10 is stored
    // as 65535 instead of wrapping to 4.
    const std::size_t crossings = pr.ilosc_kolizji + o.kolizje.size();
    pr.ilosc_kolizji = static_cast<uint16_t>(std::min<std::size_t>(crossings, std::numeric_limits<uint16_t>::max()));
}

// Must wait until the last share is done, since a 0 written earlier would beat every positive
// minimum still to come.
void clear_unfilled_rows(projekt &pr)
{
    for (std::size_t r : {4, 6})
        if (pr.stat_projektu[r] == maximum_start)
            pr.stat_projektu[r] = 0.0;
    for (std::size_t r : {5, 7})
        if (pr.stat_projektu[r] == minimum_start)
            pr.stat_projektu[r] = 0.0;
}
} // namespace

platform::WorkSteps pro_stat_steps(long long nodes_per_step) { return pro_stat_steps(odcinki, biezacy_projekt, nodes_per_step); }

// The returned function answers true while shares remain. It captures the profiles and the project
// by reference, so both must outlive it.
platform::WorkSteps pro_stat_steps(std::vector<odcinek> &profiles, projekt &project, long long nodes_per_step)
{
    // One lookup of the objects serves every share, made as the first share is taken.
    struct Pass {
        std::optional<EarthworkObjectLookup> lookup;
        std::vector<std::pair<std::size_t, std::size_t>> shares;
        std::size_t next = 0;
    };
    auto pass = std::make_shared<Pass>();
    return {[pass, nodes_per_step, &profiles, &project] {
        // With no profiles the project's figures are left as they were, not reset.
        if (profiles.empty())
            return false;
        projekt &pr = project;
        if (!pass->lookup) {
            reset_project_figures(pr);
            pass->lookup.emplace(profiles, project);
            pass->shares = profile_shares(profiles, nodes_per_step);
        }
        if (pass->next < pass->shares.size()) {
            const auto [first, end] = pass->shares[pass->next++];
            // The bounds are checked again in each step because the shares were worked out in the
            // first one. The 16-bit limit keeps the cast to tab from wrapping onto another
            // profile.
            for (std::size_t p = first; p < end && p < profiles.size() && p <= std::numeric_limits<uint16_t>::max(); ++p) {
                if (profiles[p].wezly.empty())
                    continue;
                const auto tab = static_cast<uint16_t>(p);
                prepare_lines(profiles, tab);
                objetosc(profiles, project, tab, *pass->lookup);
                profile_statistics(profiles, tab);
                // A profile with rysuj off still gets its own figures but stays out of the
                // project's sums and extremes.
                if (profiles[p].rysuj)
                    add_to_project(pr, profiles[p], p);
                // Comes last, once the volumes and statistics have used the lines.
                if (KeptLinesLetGo::in_force())
                    let_go_kept_lines(profiles, tab);
            }
        }
        if (pass->next < pass->shares.size())
            return true;
        clear_unfilled_rows(pr);
        pass->lookup.reset();
        return false;
    }};
}

void pro_stat() { platform::run_steps(pro_stat_steps(std::numeric_limits<long long>::max())); }

// Selects the last entry: "A", "B", each followed by a line break, splits into three parts, the
// empty one is dropped and index 1 is selected. An empty text leaves no items and index -1.
TraportState::ComboList statistics_profile_list()
{
    QStringList items = tworz_liste_profili(true).split(QStringLiteral("\r\n"));
    items.removeLast(); // the text ends with a line break
    const int selected = static_cast<int>(items.size()) - 1;
    return {std::move(items), selected};
}
