#pragma once
#include "core/model/project_state.h"

#include <QString>

#include <cstdint>
#include <vector>

// Small queries over the project's profiles (`odcinki`) shared by the node table, the
// annotation editors, the profile operations and the drawing. They keep no state and only
// read the project. Each is a linear scan in array order; inside a loop over many ids
// build an IdIndex (core/id_index.h) instead. An index outside `odcinki` counts as a
// profile without nodes. Those that a drawing asks take the profiles it draws, the open
// project's by default.

// Node `wez_idx_` of profile `odc_idx_`; null for an index outside the project.
const wezel *node_at(uint16_t odc_idx_, uint16_t wez_idx_, const std::vector<odcinek> &profiles);

// The largest node `id` of profile `odc_idx_`; 0 when the profile has no nodes.
uint16_t max_id(uint16_t odc_idx_);

// Index of the first node of profile `odc_idx_` whose `id` is `id_`; -1 when none has it.
int32_t node_id2idx(uint16_t odc_idx_, uint16_t id_, const std::vector<odcinek> &profiles);

// Index of the first profile whose `idp` is `idp_`; -1 when none has it.
int32_t profil_id2idx(uint16_t idp_, const std::vector<odcinek> &profiles);

// The start node of the segment that holds chainage `odl_` (m): i - 1 for the first node
// i from 1 on whose `odl` is greater than `odl_`, so segments are half-open and a chainage
// before the first node gives 0. -1 when `odl_` lies at or beyond the last node's
// chainage, and for a profile of fewer than two nodes.
int32_t znajdz_wezel_przed_odl(uint16_t odc_idx_, double odl_);

// Crossings of the active profile counted at node `wez` (the grid's count column): those
// placed at a node (`wezel_id` != 0) whose chainage `pikieta_wezla` + `odleglosc` lies in
// the node's segment, closed at both ends, so a crossing at an inner node counts in both
// segments meeting there. At the last node, which starts no segment, the crossings at or
// beyond its chainage. 0 for a node index outside the profile. A search of the sorted
// chainages the profile's crossings keep (CrossingList), not a scan of them.
uint16_t zlicz_kolizje_w_wezle(uint16_t wez);
// The same in profile `tab`.
uint16_t zlicz_kolizje_w_wezle(uint16_t tab, uint16_t wez, const std::vector<odcinek> &profiles);

// Protective tubes of the active profile counted at node `wez`: those placed at a node
// whose start in chainage order (the smaller of `pikieta_wezla` + `odleglosc` and that plus
// the signed `dlugosc`) lies in the node's half-open segment; a tube starting before the
// first node counts at the first node, one starting at or beyond the last node at the last.
uint16_t zlicz_oslonowe_w_wezle(uint16_t wez);
// The same in profile `tab`.
uint16_t zlicz_oslonowe_w_wezle(uint16_t tab, uint16_t wez, const std::vector<odcinek> &profiles);

// Whether profile `odc_idx_` holds data of the optional drawing band `kind` (compared
// exactly): "linia" / "linia2" a stretch of line 1 / line 2 with values at both ends,
// "teren_proj" a design terrain that departs from the existing terrain, "kat" a node
// whose deflection the sheet shows (shown_deflection), "skala" a node with an X scale of
// its own. The prepared polylines must be up to date. False for a profile of fewer than
// two nodes and for any other kind.
// `kolumna` (the grid position of the matching column) is accepted and not used.
bool czy_sa_dane(uint16_t odc_idx_, int kolumna, const QString &kind, std::vector<odcinek> &profiles);
// The same for a reader that leaves the profiles as they are: a line let go is built for
// the read and not kept.
bool czy_sa_dane(uint16_t odc_idx_, int kolumna, const QString &kind, const std::vector<odcinek> &profiles);

// The id a new record takes among records holding `ids`: the largest id + 1. When the
// largest is already 65535, the smallest id from 1 on that none holds, so that an id is
// never 0 and never repeated; 0 only when every id from 1 to 65535 is taken.
uint16_t next_free_id(const std::vector<uint16_t> &ids);
