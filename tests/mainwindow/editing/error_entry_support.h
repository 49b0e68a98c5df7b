#pragma once
#include "core/model/error_list.h"

// Adds an entry to the project error list, as a check does.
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
    error_add(e);
}
