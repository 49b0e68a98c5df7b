#pragma once
#include "core/records/koszt_material.h"
#include "core/records/stawki.h"

#include <QString>

#include <cstdint>
#include <vector>

// The project's cost state: the options and calculation parameters of the cost estimates
// and the summaries written with them. Money in hundredths.
struct kosztorysy {
    uint8_t metoda_obliczen = 0;        // 0 "Uproszczona", 1 "Szczegółowa", 2 "Nie przeliczaj"
    bool tylko_aktywny = false;         // printouts and summaries of the current estimate only
    bool parametry_w_projekcie = false; // the parameters travel with the project file, not each estimate file
    bool jednolita_stawka = false;      // one hourly rate for all labour
    bool komunikat_ignorowanych = false; // report the ignored items after generating an estimate
    bool numeracja_ciagla = false;      // position numbers run on across elements
    bool korekta_zaokraglen = false;    // stored and shown only
    int32_t stawka_rg = 0;              // hourly labour rate, hundredths
    double wsp_m = 0.0;                 // correction factor of material prices
    double wsp_s = 0.0;                 // correction factor of equipment prices
    ::stawki stawki;                    // the calculation parameters
    QString typ_kosztorysu;             // kind of estimate
    QString szablon_kosztorysu;         // calculation scheme used to generate an estimate
    QString plik_biblioteki;            // position library
    QString plik_katalogu;              // price catalogue
    std::vector<koszt_material> lista_m;       // material list (stored with the parameters)
    std::vector<koszt_material> lista_s;       // equipment list (stored with the parameters)
    std::vector<koszt_material> zestawienie_r; // labour summary
};

// The cost state, from start-up to exit.
extern kosztorysy kosztorysy_projektu;
// Puts every field back to zero or empty, as at start-up.
void reset_kosztorysy_projektu();
