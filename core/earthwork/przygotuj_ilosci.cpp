#include "core/earthwork/przygotuj_ilosci.h"

#include "core/earthwork/pro_stat.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/recompute/network_joins.h"
#include "core/state/topcje_state.h"
#include "platform/progress.h"

#include <algorithm>
#include <limits>

std::vector<std::pair<std::size_t, std::size_t>> profile_shares(long long nodes_per_share)
{
    std::vector<std::pair<std::size_t, std::size_t>> shares;
    const std::size_t count = std::min<std::size_t>(odcinki.size(), std::size_t(UINT16_MAX) + 1);
    long long nodes = 0;
    for (std::size_t p = 0; p < count; ++p) {
        if (shares.empty() || nodes >= nodes_per_share) {
            shares.emplace_back(p, p);
            nodes = 0;
        }
        nodes += (long long)odcinki[p].wezly.size() + 1;
        shares.back().second = p + 1;
    }
    return shares;
}

std::vector<std::function<void()>> przygotuj_ilosci_steps(bool clear_last_row, platform::ProgressRun *bar,
                                                          long long nodes_per_step)
{
    const auto step = [bar](int steps) {
        if (bar)
            bar->step(steps);
    };
    std::vector<std::function<void()>> steps;
    steps.push_back([step] {
        zeruj_studzienki();
        przelicz_przeplywy();
        step(10);
    });
    const auto shares = profile_shares(nodes_per_step);
    // In array order the profiles are recomputed share by share as one pass takes them.
    if (shares.size() <= 1 || NetworkJoins::outlets_placed() || topcje.cb_WholeProjectNodeIncrementation) {
        steps.push_back([clear_last_row] { recompute_profiles(clear_last_row); });
    } else {
        for (const auto &[first, end] : shares)
            steps.push_back([clear_last_row, first = first, end = end] {
                std::vector<uint16_t> tabs;
                for (std::size_t p = first; p < end && p < odcinki.size(); ++p)
                    if (!odcinki[p].wezly.empty())
                        tabs.push_back(uint16_t(p));
                recompute_listed_profiles(tabs, clear_last_row);
            });
    }
    steps.back() = [recompute = steps.back(), step] {
        recompute();
        step(40);
    };
    for (const auto &[first, end] : shares)
        steps.push_back([first = first, end = end] {
            for (std::size_t p = first; p < end && p < odcinki.size(); ++p) {
                if (odcinki[p].wezly.size() <= 1)
                    continue;
                odswiez_odl(uint16_t(p), u'a');
                odswiez_studzienki_profilu(uint16_t(p));
            }
        });
    steps.push_back([step] {
        oblicz_dlugosci(QStringLiteral("all"));
        pro_stat();
        step(40);
    });
    return steps;
}

void przygotuj_ilosci(bool clear_last_row, platform::ProgressRun *bar)
{
    for (const auto &step : przygotuj_ilosci_steps(clear_last_row, bar, std::numeric_limits<long long>::max()))
        step();
}
