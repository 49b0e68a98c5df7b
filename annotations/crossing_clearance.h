#pragma once
#include "core/records/kolizja.h"

#include <cstdint>
#include <optional>

class IdIndex;
class PointLookup;

// The clearance check of crossings: the link refresh of a crossing linked to a node of
// another profile, and the clearance figures between the crossing utility and the pipe.

// A crossing is linked when `pol_odcinek_id` is set and is not its own profile's `idp`.
bool kolizja_polaczona(const kolizja &k, uint16_t tab);
// The index of the profile `idp` a link names: as `profiles` (the profiles' index by `idp`,
// made once for many crossings) gives it where that profile bears the id, as a search of
// the profiles finds it otherwise (no index, one made before the profiles changed, an id
// it does not hold); none where no profile bears it.
std::optional<uint16_t> linked_profile_index(uint16_t idp, const IdIndex *profiles);

// The link refresh: the medium (the linked profile's network name: a medium that names
// that network in any language of the program stays, another one takes the name in the
// language in force), bottom ordinate and dimensions from the linked place; a place outside the linked profile empties the medium
// and zeroes them. A link whose profile or node is gone changes nothing. A linked profile
// whose network letter is none of the seven gives an empty medium. The linked profile is
// found as linked_profile_index finds it.
void odswiez_polaczenie(kolizja &k, uint16_t tab, const IdIndex *profiles = nullptr);
// The link refresh of every linked crossing of the project, as a look at the drawing makes
// it. The program runs it after every pass over the networks (set_after_network_pass) and
// at the end of a main window command, so that a look finds nothing to change.
void odswiez_polaczenia_kolizji();

// The clearance figures of crossing k of profile tab at its chainage.
struct ClearanceFigures {
    double O = 0.0;     // designed pipe bottom at the crossing; `no_ordinate` outside
    double I = 0.0;     // bottom of the crossing utility (raised by its height's slope term)
    double H = 0.0;     // vertical clearance (positive means clear)
    bool below = false; // the crossing lies below the pipe
    int segment = 0;    // the pipe segment at the crossing
};
// Stores `rzedna_rury` and, when the net clearance (to the pipe's outer wall or its
// protective tube) is computed and not positive, `h_netto`. The pipe's invert is found by
// `points` (profile tab's) when given.
ClearanceFigures oblicz_odstep(kolizja &k, uint16_t tab, const PointLookup *points = nullptr);

// The check of every crossing of profile tab (the drawing runs it for each profile):
// crossings with no node are skipped; each other gets its link refreshed, its net
// clearance reset to "not computed", its figures, `h_pionowe` (signed: negative below
// the pipe, 0 when it fails, `no_ordinate` outside), and an error-list entry when it
// fails ('l', unless it is to be removed) or lies outside the profile ('m'). The caller
// removes the old 'l' and 'm' entries first. `profiles` finds the linked profiles, as for
// odswiez_polaczenie.
void przelicz_kolizje(uint16_t tab, const IdIndex *profiles = nullptr);
