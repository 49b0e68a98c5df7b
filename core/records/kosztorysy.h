#pragma once
#include "core/records/koszt_element.h"
#include "core/records/koszt_material.h"
#include "core/records/koszt_pozycja.h"
#include "core/records/koszt_wartosc.h"
#include "core/records/kosztorys.h"
#include "core/records/stawki.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The project's cost state: the options and calculation parameters of the cost estimates,
// the open estimates and their totals, the price catalogue and the summaries. Money in
// hundredths.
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
    koszt_wartosc wartosc_wszystkich;   // totals of all open estimates
    ::stawki stawki;                    // the calculation parameters
    QString typ_kosztorysu;             // kind of estimate
    QString szablon_kosztorysu;         // calculation scheme used to generate an estimate
    QString plik_biblioteki;            // position library
    QString plik_katalogu;              // price catalogue
    QString lista_katalogow;            // catalogue references of all positions, sorted, ", " between
    std::vector<kosztorys> otwarte_kosztorysy; // the open estimates in tab order
    std::vector<koszt_material> katalog_rms;   // the price catalogue
    std::vector<koszt_material> lista_r;       // three lists written with the parameters
    std::vector<koszt_material> lista_m;       // that no operation fills
    std::vector<koszt_material> lista_s;
    std::vector<koszt_material> zestawienie_r; // labour summary
    std::vector<koszt_material> zestawienie_m; // material summary
    std::vector<koszt_material> zestawienie_s; // equipment summary
};

// The cost state, from start-up to exit.
extern kosztorysy kosztorysy_projektu;
// Index of the current estimate (the selected tab) in `otwarte_kosztorysy`.
extern uint16_t biezacy_kosztorys;
// The elements of all open estimates merged, as of the last computation.
extern std::vector<koszt_element> super_elementy;
// The entries of the position library file.
extern std::vector<koszt_pozycja> biblioteka_knr;
// The position editor's working copy; while an element is edited its `opis`, `spec` and
// `ilosc` carry the element's name, technical-terms link and multiplier.
extern koszt_pozycja edytowana_pozycja;
// The catalogue file last loaded as the catalogue (empty for a new catalogue).
extern QString plik_rms;
// A digest of the bytes of `plik_rms` as the catalogue last read or wrote them: empty while
// the catalogue does not hold that file's items (a new catalogue, one never read whole).
extern QByteArray plik_rms_skrot;

// Puts the cost state and the other cost globals back to zero or empty, as at start-up.
void reset_kosztorysy_projektu();
