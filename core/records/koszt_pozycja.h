#pragma once
#include "core/records/koszt_material.h"
#include "core/records/koszt_wartosc.h"

#include <QString>

#include <cstdint>
#include <vector>

// One position of an estimate element, and one entry of the position library.
struct koszt_pozycja {
    QString klucz;     // key: the position's section name in the position library
    QString kat_nazwa; // catalogue name ("AW", "KNR 2-01", ...)
    QString kat_nr;    // catalogue number
    QString opis;      // description
    QString knr_nr;    // free reference text
    QString par1;      // description of the extra parameter asked for on insertion
    QString spec;      // link to the technical terms of the works (a document or its section)
    double ilosc = 0.0;     // quantity
    double par1_wart = 0.0; // value of the extra parameter
    std::vector<koszt_material> materialy; // components, in order
    koszt_wartosc wartosc;
    uint16_t kat_tab = 0;
    uint16_t kat_jedn = 20; // unit code of the position
    uint16_t pomR = 0;      // extras in hundredths of a percent (1050 = 10.50 %)
    uint16_t pomM = 0;
    uint16_t pomS = 0;
    uint8_t kat_kol = 0;
    uint8_t kat_wer = 0;
    uint32_t kolor = 0xFFFFFF; // colour of a library entry in the library list (white)
};

// The reference text of a position: with a catalogue table, the catalogue name and number
// and table-column-row ("KNR 2-01 0101-0203"); else the free reference `knr_nr` when it is
// not empty; else the catalogue name.
QString koszt_zwroc_knr(const koszt_pozycja &poz_);
