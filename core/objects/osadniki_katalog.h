#pragma once
#include "core/records/mat_osadnik.h"

#include <QString>

// The built-in catalogue of twenty tank-like products (settling tanks, filter beds and
// separators) that need no object file: a node whose object text names one of them gets
// its record from here.

// Fills `rekord` from the model whose name, lower-cased, equals `nazwa` exactly (callers
// pass the node's object text lower-cased): name, hidden flag, volume, dimensions, inlet
// and outlet bottoms, inlet diameter, top and bottom radii, wall thickness 60 and covers
// 1 and 2. The other fields keep what the caller put there. When no model has that name,
// only the record's name changes, to "nil".
void osadniki_sotra_dane(const QString &nazwa, mat_osadnik &rekord);
