#pragma once
#include <QString>

// The project particulars: seventeen texts, each with its key in section `dane_proj`.
// The same record is part of each cost estimate.
struct projekt_dane {
    QString inwestor;
    QString inor_miejscowosc; // investor's town
    QString inor_kod;         // investor's postcode
    QString inor_poczta;      // investor's post office
    QString obiekt;
    QString inwestycja;
    QString miejscowosc;
    QString kod;
    QString poczta;
    QString gmina;
    QString dzialka;          // plot number
    QString branza;           // trade
    QString nr_zlecenia;      // order number
    QString data;
    QString wlas1;
    QString wlas2;
    QString wlas3;
    friend bool operator==(const projekt_dane &, const projekt_dane &) = default;
};
