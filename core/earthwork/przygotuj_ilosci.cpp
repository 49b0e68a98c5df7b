/*
 * Queues the preparation as closures that run strictly in order over the global `odcinki`, each
 * stage reading what the earlier ones left there. The splitter below cuts the profile-by-profile
 * stages into shares, and a step keeps its place between parts. The form that runs at once
 * executes the same steps with an unlimited share size, so both forms follow one path.
 */
#include "core/earthwork/przygotuj_ilosci.h"

#include "core/earthwork/pro_stat.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "platform/progress.h"

#include <algorithm>
#include <limits>
#include <memory>

std::vector<std::pair<std::size_t, std::size_t>> profile_shares(long long nodes_per_share)
{
    return profile_shares(odcinki, nodes_per_share);
}

std::vector<std::pair<std::size_t, std::size_t>> profile_shares(const std::vector<odcinek> &profiles, long long nodes_per_share)
{
    std::vector<std::pair<std::size_t, std::size_t>> shares;
    // Places travel on as uint16_t, so places 0 to 65535 are covered; a later one would wrap round
    // to the first profiles.
    const std::size_t count = std::min<std::size_t>(profiles.size(), std::size_t(UINT16_MAX) + 1);
    long long nodes = 0;
    for (std::size_t p = 0; p < count; ++p) {
        // A share closes only once it is full: with a limit of 10, profiles of 4, 7 and 3 nodes
        // count 5, 8 and 4, giving [0, 2) and [2, 3).
        if (shares.empty() || nodes >= nodes_per_share) {
            shares.emplace_back(p, p);
            nodes = 0;
        }
        // The extra one lets profiles without nodes fill a share too.
        nodes += (long long)profiles[p].wezly.size() + 1;
        shares.back().second = p + 1;
    }
    return shares;
}

platform::WorkStep profile_by_profile_step(long long nodes_per_step, std::function<void(std::size_t)> each)
{
    return profile_by_profile_step(odcinki, nodes_per_step, std::move(each));
}

platform::WorkStep profile_by_profile_step(const std::vector<odcinek> &profiles, long long nodes_per_step,
                                           std::function<void(std::size_t)> each)
{
    auto shares = std::make_shared<std::vector<std::pair<std::size_t, std::size_t>>>();
    auto next = std::make_shared<std::size_t>(0);
    return [shares, next, nodes_per_step, &profiles, each = std::move(each)] {
        // Taken at the first run, since earlier steps may still fill or change the profiles when
        // the queue is built.
        if (*next == 0)
            *shares = profile_shares(profiles, nodes_per_step);
        if (*next >= shares->size())
            return false;
        const auto [first, end] = (*shares)[(*next)++];
        // The shares are not taken again between parts, so the second bound covers a list that has
        // become shorter meanwhile.
        for (std::size_t p = first; p < end && p < profiles.size(); ++p)
            each(p);
        return *next < shares->size();
    };
}

platform::WorkSteps przygotuj_ilosci_steps(bool clear_last_row, platform::ProgressRun *bar, long long nodes_per_step)
{
    // The bar is captured as a bare pointer and must outlive the steps.
    const auto step = [bar](int steps) {
        if (bar)
            bar->step(steps);
    };
    platform::WorkSteps steps;
    steps.push_back(platform::one_part([] { zeruj_studzienki(); }));
    platform::append_steps(steps, przelicz_przeplywy_steps(nodes_per_step));
    steps.push_back(platform::one_part([step] { step(10); }));
    steps.push_back(recompute_profiles_step(clear_last_row, nodes_per_step));
    steps.push_back(platform::one_part([step] { step(40); }));
    // The profiles as the recomputation left them, share by share.
    steps.push_back(profile_by_profile_step(nodes_per_step, [](std::size_t p) {
        if (odcinki[p].wezly.size() <= 1)
            return;
        odswiez_odl(uint16_t(p), u'a');
        odswiez_studzienki_profilu(uint16_t(p));
    }));
    steps.push_back(platform::one_part([] { oblicz_dlugosci(QStringLiteral("all")); }));
    platform::append_steps(steps, pro_stat_steps(nodes_per_step));
    steps.push_back(platform::one_part([step] { step(40); }));
    return steps;
}

void przygotuj_ilosci(bool clear_last_row, platform::ProgressRun *bar)
{
    platform::run_steps(przygotuj_ilosci_steps(clear_last_row, bar, std::numeric_limits<long long>::max()));
}
