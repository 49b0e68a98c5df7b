#pragma once
#include "core/model/owned_cache.h"
#include "core/records/earthwork_slots.h"
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_stat.h"
#include "core/records/mat_studzienka.h"
#include "core/records/network_types.h"
#include "core/records/projekt_dane.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Statistics rows are numbered 1 to 10; index 0 of these arrays is not used.
using project_statistics = std::array<double, 11>;

// Most pipe systems a project holds.
inline constexpr int max_pipe_systems = 100;

struct KeptNodeNames; // core/model/node_name_index.cpp
namespace platform {
class IniDocument;
}

// The project record (the one instance is `biezacy_projekt`).
struct projekt {
    projekt_dane dane_proj;
    std::vector<mat_stat> zestawienie; // bill of materials of the whole project
    std::array<std::vector<mat_stat>, network_type_count> zestawienia_sieci; // by network index
    project_statistics stat_projektu{};         // project-wide value of each statistics row
    project_statistics stat_projektu_wezly{};   // node index where the extreme occurs
    project_statistics stat_projektu_profile{}; // profile index where it occurs
    std::vector<mat_studzienka> studzienki;     // the project's manholes and sumps
    std::vector<mat_rura_typosz> typoszeregi;   // the project's pipe systems, at most 100
    uint16_t next_typosz_id = 0;                // id of the next new pipe system
    double suma_objetosci_osadnikow = 0.0;
    double suma_wykopow_osadnikow = 0.0;
    uint16_t ilosc_przejsc = 0;                 // wall passages counted by the bill of materials
    uint16_t ilosc_wcinek = 0;                  // pipe joins counted by the bill of materials
    uint16_t ilosc_pompowni = 0;                // pump stations counted by the bill of materials
    uint16_t ilosc_kolizji = 0;                 // crossings of the drawn profiles
    // Bill of materials: the pump sumps it found (profile index, node index), one per node name.
    std::vector<std::pair<uint16_t, uint16_t>> studzienki_przepompowni;
    std::vector<QPoint> pozycje_kosztorysu;     // working list of the estimate generation
    double offx_profil = 0.0;                   // drawing offset of the profile view
    double offy_profil = 0.0;
    double offx_przekroj = 0.0;                 // drawing offset of the cross-section view
    double offy_przekroj = 0.0;
    int16_t glowny_profil = -1;                 // index of the main profile, -1 none
    earthwork_values sumy_profili{};            // `objetosci` summed over the drawn profiles
    uint8_t rozne_skale = 0;                    // the drawn profiles use different scales (drawing writer)
    QString plik_ustawien;                      // bound settings file; empty = the default one
    // The language of the language-bound sections (bands, line titles) the project file was
    // read with; empty for a project not read from a file with such sections, and once the
    // language was switched.
    QString settings_sections_language;
    // The project file as read, when its sections are of another language than the one in
    // force: the settings it shows without reading them back come from it on saving.
    std::shared_ptr<const platform::IniDocument> foreign_settings;
    // The project's node names by name, kept from one edit to the next (node_name_index.h);
    // none in a copy of the record.
    OwnedCache<KeptNodeNames> node_names;
};
