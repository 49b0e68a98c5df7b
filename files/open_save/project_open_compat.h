#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The compatibility fixes for files of older program versions (`zgodnosc_wstecz`), over
// every node of every profile. Files below version 213 (`wersja` of the file): in a
// hydrant's comment every "@" becomes "@/1", and a trench width of 0 on both sides takes
// the default trench width of the options (`e_szer`). Every file: a node named with "*"
// (the older mark of a node whose ordinates are interpolated) loses the entered values of
// each line whose interpolation option is on (existing and design terrain, lines 1 and 2),
// and the "*" of its name.
// `names_marked`, when not empty, tells for each profile whether a node name may hold "*"
// (LoadedProject); a profile it tells holds none is not looked at for it.
void zgodnosc_wstecz(uint16_t wersja, const std::vector<bool> &names_marked = {});

struct odcinek;
struct wezel;
// What an opening does with a node of a saved file whose name holds the mark "*" (above):
// its entered values to interpolate cleared and the name written without the mark. For
// every node a saved file brings into the project, not only an opening's.
void clear_interpolated_entries(wezel &w);
// Clears the entered values of node `w` of each line whose interpolation option is on
// (existing and design terrain, lines 1 and 2), so that the recomputation interpolates
// them: what the "*" mark of a name stands for.
void clear_entries_to_interpolate(wezel &w);
// Whether the fixes would change anything of profile `o` of a file of version `wersja`;
// `marked` false where the reading told that no node name of it holds "*".
bool compat_fixes_change(uint16_t wersja, const odcinek &o, bool marked = true);
// The same told before the profile's nodes are read: whether the fixes may change it.
bool compat_fixes_may_change(uint16_t wersja, bool marked);
// Whether profile p may hold a node name with "*" by what the reading told
// (`names_marked`, empty where it told nothing).
bool names_may_be_marked(const std::vector<bool> &names_marked, std::size_t p);
