#pragma once
#include "core/model/project_state.h"
#include "core/state/option_globals.h"

#include <QString>
#include <cstdint>

// The pipe description `opis` at node `nr` of profile `nr_tab` with its placeholders
// filled, each at its first occurrence only, in this order:
//   "@m" the node's material;
//   "@d" the diameter (general number form): with `lewa` that of the segment before the
//        node, else the node's `fi`.s1;
//   "@o" the node's `fi`.s2, only when it differs from `fi`.s1;
//   "@r" the invert b with two decimals, unless b is the "no ordinate" value;
//   "@z" the depth t - b with two decimals, unless t or b is the "no ordinate" value.
// At x = the node's chainage + `odl_wez` (m), t is the existing terrain at x and b the pipe
// invert at x when the description is not the sump's own (`is_sump`) and `odl_wez` is not
// 0, else the node's invert before it (`lewa`) or after it. A placeholder whose condition
// fails stays in the text; a node outside the project gives `opis` unchanged. Reads what
// the last recomputation left in the profile.
QString uzupelnij_opis(const QString &opis, int32_t nr, int32_t nr_tab, double odl_wez, bool is_sump, bool lewa,
                       const std::vector<odcinek> &profiles, int8_t slope_sign);
