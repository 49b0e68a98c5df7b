#pragma once
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"
#include "core/records/mat_stat.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct odcinek;
struct projekt;

// The bill of materials: the list of each profile (`materialy`), of the whole project
// (`zestawienie`, the drawn profiles) and of each network type (`zestawienia_sieci`).
// Item texts come from the language file by key with the Polish text as default.

// The `indeks` of bill items that is no diameter: a drop pipe and the drainage sumps.
inline constexpr int32_t indeks_przepadu = 123;
inline constexpr int32_t indeks_studzienki_rozdzielczej = 9009201;
inline constexpr int32_t indeks_studzienki_zamykajacej = 9009202;
inline constexpr int32_t indeks_studzienki_zbierajacej = 9009203;
inline constexpr int32_t indeks_studzienki_napowietrzajacej = 9009204;

// The mode of the rebuild that lists every pipe in whole metres (estimate generation).
inline constexpr uint16_t zestawienie_w_metrach = 11111;

// Unit codes the bill uses.
inline constexpr uint8_t jedn_szt = 20;
inline constexpr uint8_t jedn_m = 40;
inline constexpr uint8_t jedn_m3 = 60;
inline constexpr uint8_t jedn_kpl = 90;

// Rebuilds every list, the project counters (`ilosc_przejsc`, `ilosc_wcinek`,
// `ilosc_pompowni`), the pump sumps `studzienki_przepompowni` and the node flags `pompa`
// and `trojnik_policzony`. `tab` is a mode, not a profile: zestawienie_w_metrach lists
// pipes in whole metres; any other value cuts pipe-system pipes into stock bars when the
// option "split pipes" is on. Every profile is listed whatever goes wrong: a number that
// does not convert (vent length, riser variables, branch diameters, bar lengths) counts
// as 0 and is named, with its profile and node, in one warning at the end. Returns the
// warning lines (empty when all went well).
QStringList zestawienie_materialow(uint16_t tab);
// The same over `profiles` and `project` (a look's copy of the open project).
QStringList zestawienie_materialow(std::vector<odcinek> &profiles, projekt &project, uint16_t tab);

// Enters an item into the list of profile `tab`: unless the class is 's' (manholes, never
// merged), the last entry of equal text, index and class takes the quantities and the node
// text; otherwise a new entry of that text, unit, index and class is appended. Returns the
// entry's index; a profile outside the project gives 0 and changes nothing.
uint16_t czy_juz_jest_w_zestawieniu_materialow(uint16_t tab, const QString &mat_, uint8_t jedn_, QChar typ_,
                                              double ilosc_, double par1_, const QString &wez_, uint32_t idx);

// The same for a ready pair: unless its class is "s", the first entry of equal text,
// index and class takes both quantities (the node text is not appended); otherwise a copy
// of the pair is appended.
uint16_t czy_juz_jest_w_zestawieniu_materialow2(const mat_main &mmain, const mat_adds &madds, uint16_t tab);
