#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

struct odcinek;

// Profile lengths and drawing positions, and the node chainages cached in annotations.

// typ "dlugosci": every profile's `dlugosc` (last node's chainage - first node's, 0 without
// nodes). typ "dlugosci_ze_skala": for every drawn profile of more than one node, each
// node's `linia_a` (drawing length per metre of its segment: 100000 / (10^u × the
// segment's X-scale denominator), u the drawing unit of `topcje.cb_jedn`, "mm" when none is
// chosen) and `linia_b` (drawing position of the node within its profile), and the
// profile's `dlugosc_skala`; other profiles get `dlugosc_skala` 0. typ "all": both. Any
// other typ does nothing. Always returns an empty text.
QString oblicz_dlugosci(const QString &typ);
// The same for the profiles given.
QString oblicz_dlugosci(std::vector<odcinek> &profiles, const QString &typ);
// The "dlugosci" part for the profiles given: each one's `dlugosc`.
void oblicz_dlugosci_profili(std::vector<odcinek> &profiles);

// Copies the chainage of each node of profile odc_nr into the annotations attached to it
// (`pikieta_wezla` of those whose `wezel_id` is the node's `id`). co selects the kind:
// 'a' all, 'k' crossings, 'r' extra ordinates, 'g' plot boundaries, 't' terrain
// descriptions, 'p' cross sections, 'o' protective tubes. Annotations whose node is gone
// keep their value; a profile index outside the project does nothing.
void odswiez_odl(uint16_t odc_nr, QChar co);
