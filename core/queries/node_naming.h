#pragma once
#include <QString>
#include <cstdint>

// Default names of new nodes and the captions by which nodes and profiles are listed in
// pickers and exports. Indices outside the project give an empty text.

// The next node name for the prefix `suger`: the prefix followed by b + 1, b being the
// largest whole number that follows the prefix's length in a node name holding the
// prefix (0 when none); cut to 9 characters. The names scanned are those of the active
// profile, or of all profiles when `cb_WholeProjectNodeIncrementation` is on. An empty
// prefix counts every name that is a whole number.
QString inkrem(const QString &suger);

// Caption of a node in pickers: name " - " comment when either is non-empty, else the
// distance column's caption, ": " and the chainage with two decimals and " m".
QString tworz_nazwe_wezla(uint16_t profil_nr, uint16_t wezel_nr);
// The node's name; when empty, the profile's `idp`, "." and the node's `id` (the node
// identifier of the hydraulic exports).
QString tworz_nazwe_wezla_short(uint16_t profil_nr, uint16_t wezel_nr);
// The node's name; when empty, its chainage with two decimals.
QString tworz_nazwe_wezla_short_new(uint16_t profil_nr, uint16_t wezel_nr);

// The captions of tworz_nazwe_wezla for every node of the profile, each followed by a
// carriage return and line feed; empty for a profile without nodes.
QString tworz_liste_wezlow(uint16_t profil_nr);

// Every profile name followed by a carriage return and line feed; with `AddAllProfile` and
// more than one profile, one more line "wszystkie zaznaczone profile" (language key
// "msg_AllMarkedProfiles").
QString tworz_liste_profili(bool AddAllProfile);
