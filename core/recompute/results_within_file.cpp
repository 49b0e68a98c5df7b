#include "core/recompute/results_within_file.h"

#include "core/model/value_pair_codec.h"

#include <algorithm>

namespace {
void hold(double &value)
{
    if (beyond_computation(value)) [[unlikely]]
        value = within_computation(value);
}

void hold(dwie_wart &pair)
{
    hold(pair.s1);
    hold(pair.s2);
}
} // namespace

void hold_within_file(wezel &w)
{
    for (dwie_wart *pair : {&w.ter, &w.terp, &w.dno, &w.zag, &w.fi, &w.szer, &w.lin, &w.lin2})
        hold(*pair);
    for (double *value : {&w.dlug, &w.spad, &w.odl, &w.kat, &w.flow, &w.sflow, &w.rad, &w.rad_h})
        hold(*value);
}

void hold_within_file(std::vector<wezel> &nodes, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i <= last && i < nodes.size(); ++i)
        hold_within_file(nodes[i]);
}
