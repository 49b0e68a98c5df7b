#include "core/recompute/results_within_file.h"

#include "core/model/value_pair_codec.h"

namespace {
void hold(double &value) { value = within_computation(value); }

void hold(dwie_wart &pair)
{
    hold(pair.s1);
    hold(pair.s2);
}

bool beyond(const dwie_wart &pair) { return beyond_computation(pair.s1) | beyond_computation(pair.s2); }
} // namespace

void hold_within_file(wezel &w)
{
    // One test of every value, without a branch for each: it is made for every node of
    // every recomputation, and almost never fails.
    const bool any = beyond(w.ter) | beyond(w.terp) | beyond(w.dno) | beyond(w.zag) | beyond(w.szer) |
                     beyond_computation(w.dlug) | beyond_computation(w.odl) | beyond_computation(w.spad);
    if (!any) [[likely]]
        return;
    for (dwie_wart *pair : {&w.ter, &w.terp, &w.dno, &w.zag, &w.szer})
        hold(*pair);
    for (double *value : {&w.dlug, &w.odl, &w.spad})
        hold(*value);
}

void hold_within_file(std::vector<wezel> &nodes, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i <= last && i < nodes.size(); ++i)
        hold_within_file(nodes[i]);
}
