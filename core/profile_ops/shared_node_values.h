#pragma once
#include "core/columns/column_ids.h"
#include "core/records/dwie_wart.h"
#include "core/records/mat_adds.h"
#include "core/records/plan_point.h"

#include <QString>
#include <cstdint>
#include <vector>

// Nodes of the same name in different profiles are one node of the network: a value
// edited at it in the profile shown is copied to its namesakes in the other profiles.
// Both routines visit every profile other than the active one whose `rysuj` is on, and in
// it every node named `node_name`; they do nothing when the project has one profile or the
// name is empty. When nodes were changed the status bar tells how many ("msg_NodeIsFound",
// with the name, the count and the caption of the edited column). `nr_wez_ct` is not used.
// `among`, when given, holds every profile that may bear the name (the profiles an edit
// pictured before it wrote): the others are not looked at.

// `kol_id` is the edited column's slot in the node grid: existing terrain sets `ter`,
// design terrain `terp` (both sides); any other column changes nothing. The main profile
// (`glowny_profil`) is left out: its values rule the network.
void zmien_wartosc_wezla(GridSlot kol_id, const dwie_wart &new_value, const QString &node_name, uint16_t nr_wez_ct,
                         const std::vector<uint16_t> *among = nullptr);
// A plan coordinate edited (`kol_id` the slot of the X or the Y coordinate) hands over the
// node's point whole, to namesakes that stand elsewhere or nowhere alike: each takes both
// coordinates, so that none is left with one of them. A point that is not whole is handed
// to none. The main profile is left out, as above.
void zmien_wartosc_wezla(GridSlot kol_id, const PlanPoint &point, const QString &node_name, uint16_t nr_wez_ct,
                         const std::vector<uint16_t> *among = nullptr);

// The object column alone: sets `obiekt` to `new_value`, the main profile included. The
// hint is shown when more than one node was changed.
void zmien_wartosc_wezla_1par(GridSlot kol_id, const QString &new_value, const QString &node_name,
                              uint16_t nr_wez_ct);

// `record` with its texts emptied, `nr` 0, colour white and CAD colour 1; the hidden flag
// `ukryty` keeps its value.
mat_adds czysc_Mat_adds(const mat_adds &record);
