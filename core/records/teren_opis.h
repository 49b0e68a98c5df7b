#pragma once
#include "core/records/entered_text.h"

#include <QString>
#include <array>
#include <cstdint>

// A terrain-description stretch along the profile. Element line "te" + index.
struct teren_opis {
    ListText skrot;             // abbreviation
    ListText opis;              // description
    ListText kreskowanie;       // hatching kind, "grunt" = native soil
    uint16_t wezel_id = 0;      // reference node id
    double dlugosc = 0.0;       // length of the stretch, m
    double pikieta_wezla = 0.0; // cached chainage of the reference node, m
    double odleglosc = 0.0;     // distance from the reference node, m
};

// The blank description of the editor: texts empty, numbers 0.
teren_opis blank_entry(const teren_opis &previous);

// Terrain hatching kinds; `domysl_typ_kresk` of a profile indexes this table.
inline const std::array<QString, 2> rodzaje_kreskowania = {QStringLiteral("brak"),
                                                          QStringLiteral("grunt")};

// The description's label with the first "@l" filled by its length (the general number
// form, the sign kept) and then the first "@s" by its abbreviation. Later occurrences stay
// as they are.
QString uzupelnij_opis(const QString &opis, const teren_opis &r);
