#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>

// Lookups of nodes across profiles and of the object records that belong to a node. Two
// nodes are the same node when their names `wez` are equal, compared exactly. Indices
// outside the project give the "not found" answer.

// The index of the object record of node `node_idx` of profile `tab_idx`: for a tank-like
// node the first entry of the profile's `osadniki` whose `nr` is the node's `id`; for a
// node whose kind, lower-cased, is "sump", the first project manhole (`studzienki`) whose
// `nazwa_wezla` equals the node's non-empty name, else the first whose `inlets` holds the
// node's key (see inlets_hold); a manhole found by its key takes the node's name as its
// `nazwa_wezla` when the node has one. The result, -1 for none, is also stored in the
// node's `obiekt_idx`; a profile without nodes gives -1 and stores nothing.
int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx);

// The node named `node_name`: profiles are visited in index order, `current_prof` only
// with `search_all`, and node `current_node` of `current_prof` is skipped (-1 skips none);
// the first matching node of each profile replaces the result, so the answer is the first
// match of the last profile holding one. x is the profile index, y the node index;
// (-1, -1) when none matches.
QPoint znajdz_wezel(const QString &node_name, bool search_all, uint16_t current_prof, int32_t current_node);

// True when some profile of more than two nodes has an inner node (neither its first nor
// its last) named exactly `wez_`.
bool czy_wezel_wewn(const QString &wez_);

// True when both nodes exist, none of their four plan coordinates is 0, and the x
// coordinates are equal and the y coordinates are equal (compared exactly).
bool czy_wezly_takie_same_wspl(uint16_t prof_idx1, uint16_t prof_idx2, uint16_t wez_idx1, uint16_t wez_idx2);

// The key by which a manhole lists a node it serves: the profile's `idp`, "|" and the
// node's `id`, in decimal.
QString inlet_key(uint16_t idp, uint16_t id);

// Separator that ends each key in a manhole's `inlets` (the last key may lack it).
inline constexpr char16_t inlet_separator = u'\x1E';

// True when one whole key of `inlets` is the key of (idp, id): "3|12" is held by
// "3|12" + U+001E but not by "13|125" + U+001E. Blanks around a key are ignored.
bool inlets_hold(const QString &inlets, uint16_t idp, uint16_t id);
