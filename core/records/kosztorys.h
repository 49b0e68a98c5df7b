#pragma once
#include "core/records/koszt_element.h"
#include "core/records/koszt_wartosc.h"
#include "core/records/projekt_dane.h"
#include "core/records/stawki.h"

#include <QString>

#include <cstdint>
#include <vector>

// One open cost estimate: one tab of the estimate window.
struct kosztorys {
    bool zmieniony = false; // modified since it was opened or saved
    int8_t znak = 1;        // +1 normal, -1 negative estimate, 0 the differential estimate
    int32_t stawka_rg = 0;  // hourly labour rate in hundredths, copied by every computation
    QString plik;           // its estimate file; empty until saved
    koszt_wartosc wartosc;  // totals of the estimate
    ::stawki stawki;        // copy of the global rates made by every computation
    projekt_dane dane;      // project particulars of the estimate
    std::vector<koszt_element> elementy;
};
