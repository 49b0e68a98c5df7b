#pragma once
#include <cstdint>

// Splitting a profile in two at an inner node and appending one profile to another.
// Both keep every annotation and tank on the node it belongs to, and re-point the links
// that other profiles' crossings and the project's manholes hold to nodes that change
// profile.

// Splits profile `odc_nr_` at its inner node `wez_nr_` (0 < wez_nr_ < last): the profile
// keeps nodes 0 .. wez_nr_, and a copy inserted right after it (core/profile_operations.h,
// `profil_duplikuj`) keeps nodes wez_nr_ .. last with their ids, chainages counted from 0.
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

// Appends source profile `odc_nr_2` to the end of target profile `odc_nr_1`. The joint is
// merged when the source's first node bears the name of the target's last node, or, both
// unnamed, the same non-zero plan coordinates; the merged node keeps the target's node
// and takes the source's first segment. The other source nodes are appended with new ids
// (one above the target's largest, upwards) and chainages running on from the target's,
// and copies of all the source's annotations
// and tanks follow, linked through the map of old to new ids (a link the map lacks
// becomes 0). Then the source is deleted (`usun_skopiowany`) or left without nodes; a
// profile joined to itself gets its own nodes appended once more. With `przelicz_ct` the
// target is recomputed, its annotation chainages refreshed and the grid recoloured. An
// empty target or source, an index outside the project or a result of more nodes than a
// profile holds changes nothing.
void profil_polacz(uint16_t odc_nr_1, uint16_t odc_nr_2, bool przelicz_ct, bool usun_skopiowany);

// The command "Rozdziel w bieżącym węźle na dwa profile": splits the active profile at the
// node of the grid's current row, recomputing both parts, then rebuilds the tabs at the
// active profile's position.
void split_at_current_node();

// The command "Dołącz do profilu...", once the user chose `target` in the profile search:
// appends the active profile to it and deletes the active profile.
void join_active_profile_to(uint16_t target);
