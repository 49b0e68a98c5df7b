#pragma once
#include <QString>
#include <cstdint>

struct mat_osadnik;
struct wezel;

// Tank-like objects of nodes: a node of a tank-like kind (group "osadnikopodobne") keeps
// its object as the record of its profile's `osadniki` whose `nr` is the node's `id`. The
// object occupies the segment that starts at the node.

// The run length of a tank record, mm: its `length`, or its `width` when the length is 0.
double dlugosc_osadnika(const mat_osadnik &rekord);

// The fall rule: the node takes the run length as its segment length `dlug` (m) and, when
// that length is not 0, the fall between the inlet and outlet bottoms over it as its slope
// `spad` (%, signed by `znak_spadku`). A record of no length leaves the slope as it was.
void spadek_osadnika(wezel &w, const mat_osadnik &rekord);

// The index of the first node of profile `odcinek` whose kind, lower-cased, contains
// `obiekt` lower-cased; 0 when none does and for a profile without nodes or outside the
// project (so 0 also stands for a match at the first node).
uint16_t obiekt_szuk(const QString &obiekt, uint16_t odcinek);

// Removes a tank record of profile tab: record idx_, or (idx_ -1) the record of node wez.
// An index outside the profile's list, or a node without a record, changes nothing. No
// question is asked, whatever `bez_potwierdzenia` says.
void usun_osadnik(uint16_t tab, uint16_t wez, bool bez_potwierdzenia, int idx_);

// Removes the tank records of profile odc_ whose node (a node with `id` equal to the
// record's `nr`) no longer holds a tank-like kind. Records whose `nr` matches no node stay.
void usun_nieuzywane_osadniki(uint16_t odc_);
