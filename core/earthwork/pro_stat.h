#pragma once
#include "core/state/traport_state.h"
#include "platform/work_steps.h"

#include <vector>

struct odcinek;
struct projekt;

// Statistics of every profile and of the project. For each profile with nodes, in index
// order: its terrain lines are prepared (existing, line 1, line 2, design), its earthwork
// quantities computed (`objetosc`), and its statistics set: `zaglebienie_maks`,
// `zaglebienie_min`, `spadek_maks`, `spadek_min` (absolute slopes), `dlugosc_pikietazu`,
// `ilosc_odcinkow`, `odcinek_maks` and the nodes of the extremes. Only the drawn
// profiles (`rysuj`) enter the project figures of `biezacy_projekt`: `stat_projektu`
// rows 4 to 10 with the node and profile of each extreme (the first profile wins a tie),
// `sumy_profili`, the tank sums and `ilosc_kolizji`; a row no profile filled reads 0.
// Profiles without nodes keep their previous statistics.
// Requires what `objetosc` requires: every profile recomputed and the manhole entries
// refreshed. A project without profiles changes nothing.
void pro_stat();
// The same in steps (platform/work_steps.h): the profiles in shares of about
// `nodes_per_step` nodes (profile_shares), the project's figures reset before the first
// and finished after the last.
platform::WorkSteps pro_stat_steps(long long nodes_per_step);
// The same over `profiles` and `project` (which the steps refer to while they run).
platform::WorkSteps pro_stat_steps(std::vector<odcinek> &profiles, projekt &project, long long nodes_per_step);

// The statistics window's profile list: every profile name and, with more than one
// profile, the item for all marked profiles, which is selected (else the only profile is).
TraportState::ComboList statistics_profile_list();
