#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <cstdint>

// Auto-fill of a node's slope, material, diameter and trench width from the options of the
// page "Autouzupełnianie" (`topcje`) and from the node before it. Only empty values are
// filled: a slope of exactly 0, an empty material, a diameter or width pair of 0/0.

// The material new nodes get: the first entry of the most-used materials list
// (`najczestsze_wartosci`[0]), its text before the first "¤"; the whole text when the
// list holds one entry without a "¤".
QString domyslny_material();

// Fills node `wez_` of profile `tab_`. `co_` is the grid slot just edited, or all: only the
// values of that column are considered. A node alone in its profile and any node with
// `force` take the option values; where the options say "jak w poprzednim węźle" other
// nodes copy the node before them, and the first node of a longer profile is left as it
// is. The trench width "jak w poprzednim węźle" is copied even with `force`. Option texts are read with the system decimal
// separator; a text that is not a number counts as the option's default (slope 2.00 %,
// diameter 110 mm, width 0.5 m, addition 0.5 m). Indices outside the project do nothing.
void autouzupelnianie(uint16_t tab_, uint16_t wez_, GridSlot co_, bool force);
