#pragma once
#include "platform/work_steps.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {
class ProgressRun;
}
struct odcinek;
struct projekt;

// The one preparation of the project's quantities that every consumer runs before it reads
// them (the statistics window, the bill of materials, the estimate, the document
// templates and the drawing), so that all of them give the same excavation, bedding,
// surround and fill: the flows summed, every profile of more than one node recomputed
// (`clear_last_row` as `recompute_profiles` takes it), and for each of them the chainages
// of its annotations and its manholes computed anew from a reset (`zeruj_studzienki`,
// `odswiez_studzienki_profilu`), then the lengths with the X scales and the earthwork
// quantities with the statistics (`pro_stat`). `bar`, when given, advances by 10 after the
// flows, 40 after the recomputation and 40 at the end.
void przygotuj_ilosci(bool clear_last_row, platform::ProgressRun *bar = nullptr);

// The same in steps (platform/work_steps.h), each part short at a large project: the work
// done profile by profile cut into parts of about `nodes_per_step` nodes.
platform::WorkSteps przygotuj_ilosci_steps(bool clear_last_row, platform::ProgressRun *bar, long long nodes_per_step);

// The profiles in shares of consecutive places [first, end), each of about `nodes_per_share`
// nodes (at least one profile), as they stand now.
std::vector<std::pair<std::size_t, std::size_t>> profile_shares(long long nodes_per_share);
std::vector<std::pair<std::size_t, std::size_t>> profile_shares(const std::vector<odcinek> &profiles, long long nodes_per_share);

// A step that goes over the profiles share by share (the shares taken when it first runs),
// a share a part, calling `each` with the place of every profile of the share.
platform::WorkStep profile_by_profile_step(long long nodes_per_step, std::function<void(std::size_t)> each);
// The same over `profiles`, which the step refers to while it runs.
platform::WorkStep profile_by_profile_step(const std::vector<odcinek> &profiles, long long nodes_per_step,
                                           std::function<void(std::size_t)> each);
