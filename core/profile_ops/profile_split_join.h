#pragma once
#include <cstdint>

// Splitting a profile in two at an inner node. Both parts keep every annotation and tank
// on the node it belongs to, and the links that other profiles' crossings and the
// project's manholes hold to nodes that change profile are re-pointed (appending one
// profile to another: core/profile_ops/profile_split_join_append.h).

// Splits profile `odc_nr_` at its inner node `wez_nr_` (0 < wez_nr_ < last): the profile
// keeps nodes 0 .. wez_nr_, and a copy inserted right after it (core/profile_operations.h,
// `profil_duplikuj`) keeps nodes wez_nr_ .. last with their ids, chainages counted from 0;
// each part keeps the scheme's values of its own nodes.
// At the joint, an existing terrain not entered (exactly 0) is taken from the terrain in
// effect, and the first part's last node loses its deflection angle. With
// `porzadkuj_edytory` annotations are first re-anchored to a node of the part that holds
// their position (one at or beyond the last node to the last node), then annotations and
// tanks are distributed: the first part keeps those on nodes before the split node, the
// second those on the split node and after it. With `przelicz_ct` both parts are
// recomputed (also when nothing was split). Returns true when the profile was split; a
// node that is not inner, a profile index outside the project or a full project
// (`max_profiles`) split nothing.
bool profil_podziel(uint16_t odc_nr_, uint16_t wez_nr_, bool przelicz_ct, bool porzadkuj_edytory);

// The command "Rozdziel w bieżącym węźle na dwa profile": splits the active profile at the
// node of the grid's current row, recomputing both parts, then rebuilds the tabs at the
// active profile's position.
void split_at_current_node();
