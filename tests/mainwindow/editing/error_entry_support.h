#pragma once
#include "core/model/error_list.h"
#include "core/model/project_state.h"

// Adds an entry to the project error list, as a check does: the kinds about a node name
// node `wezel` of profile `odcinek` by its ids, where both exist; a profile with one node
// ('2') names the profile.
inline void add_error_entry(QChar kod, const QString &klucz, const QString &tekst, int odcinek, int wezel,
                            uint32_t kolor = 0x00FFFF)
{
    error_spec e;
    e.kod = kod;
    e.klucz = klucz;
    e.tekst = tekst;
    e.odcinek_idx = int16_t(odcinek);
    e.wezel_idx = int16_t(wezel);
    e.kolor = kolor;
    const bool profile = odcinek >= 0 && std::size_t(odcinek) < odcinki.size();
    if (kod == u'2' && profile)
        e.miejsce = error_place_of(std::size_t(odcinek), std::nullopt, odcinki);
    else if (QStringLiteral("rulms").contains(kod) && profile && wezel >= 0 &&
             std::size_t(wezel) < odcinki[std::size_t(odcinek)].wezly.size())
        e.miejsce = error_place_of(std::size_t(odcinek), std::size_t(wezel), odcinki);
    error_add(e);
}
