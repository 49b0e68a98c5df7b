#pragma once
#include <QString>
#include <cstdint>

// Main part of a material or catalogue object (object-file keys in brackets).
struct mat_main {
    QString nazwa;         // name [name]
    int32_t indeks = 0;    // index; for a pipe system its id
    uint8_t jednostka = 0; // unit code, shown as text by the cost estimate
    double ilosc = 0.0;    // quantity
    double ilosc2 = 0.0;   // second quantity; both are summed when equal items merge
};
