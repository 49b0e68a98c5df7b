#pragma once
#include <cstdint>

// Appending one profile to another. Every annotation and tank stays on the node it
// belongs to, and the links that other profiles' crossings and the project's manholes
// hold to nodes that change profile are re-pointed.

// Appends source profile `odc_nr_2` to the end of target profile `odc_nr_1`. The joint is
// merged when the source's first node bears the name of the target's last node, or, both
// unnamed, the same non-zero plan coordinates; the merged node keeps the target's node
// and takes the source's first segment. The other source nodes are appended with new ids
// (one above the target's largest, upwards) and chainages running on from the target's,
// and copies of all the source's annotations and tanks follow, linked through the map of
// old to new ids (a link the map lacks becomes 0), as do the scheme's values of the
// appended nodes. Then the source is deleted (`usun_skopiowany`) or left without nodes;
// a profile joined to itself gets its own nodes appended once more. With `przelicz_ct`
// the target is recomputed, its annotation chainages refreshed and the grid recoloured.
// An empty target or source, an index outside the project or a result of more nodes than
// a profile holds changes nothing.
void profil_polacz(uint16_t odc_nr_1, uint16_t odc_nr_2, bool przelicz_ct, bool usun_skopiowany);

// The command "Dołącz do profilu...", once the user chose `target` in the profile search:
// appends the active profile to it and deletes the active profile.
void join_active_profile_to(uint16_t target);
