#pragma once
#include "core/records/koszt_pozycja.h"
#include "core/records/koszt_wartosc.h"
#include "core/records/stawki.h"

#include <QString>

#include <vector>

// One element of a cost estimate: a named list of positions.
struct koszt_element {
    QString opis;        // name of the element
    QString spec;        // link to the technical terms of the works (a document or its section)
    double ilosc = 1.0;  // multiplier of the element's net value (not of its R, M, S values)
    ::stawki stawki;     // the estimate's rates, copied by every computation
    std::vector<koszt_pozycja> pozycje;
    koszt_wartosc wartosc;
};
