#pragma once
#include <QString>
#include <cstdint>

// One band of the table drawn under a profile, read from one settings line of fields
// f0 to f10 joined by U+00A4. The defaults are those of a line that lacks the field.
// A band is drawn when `widoczny` or `znacznik` is set and its key is not "hekto".
struct dane_pod_profil {
    QString klucz = QStringLiteral("user");      // f8
    QString nazwa = QStringLiteral("Nazwa");     // f4
    QString opis = QStringLiteral("Opis");       // f7; may hold "@r", "@flow_unit", "@slope_unit"
    QString tekst;                               // f6, custom text
    QString jednostka = QStringLiteral("jedn."); // f5
    // f3: index into "0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.5", "0.05",
    // "0.005"; the last three are rounding steps.
    uint8_t precyzja = 2;
    uint8_t widoczny = 0;   // f0 = "1"
    uint8_t znacznik = 0;   // run time: an automatic drawing option found data for the band
    uint8_t flaga1 = 1;     // f1 = "1"
    uint8_t flaga2 = 1;     // f2 = "1": the band's value is given at the nodes
    uint8_t rysowany = 0;   // run time: drawn on the current sheet
    uint8_t rozne = 0;      // run time: the band's values differ between the drawn profiles
    uint8_t flaga3 = 0;     // f10 = "1"
    uint8_t wysokosc = 100; // f9, band height in percent
    float pozycja_y = 0.0f; // run time: vertical position on the current sheet
};
