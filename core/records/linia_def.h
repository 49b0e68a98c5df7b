#pragma once
#include <QString>
#include <cstdint>

// The style of one line class of the drawing: fields f0 to f6 of one settings line.
struct linia_def {
    QString klucz;        // f1
    QString nazwa;        // f2
    QString warstwa;      // f5, layer
    QString profile;      // f4, network filter: "a" = all, else letters each followed by ","
    uint16_t kolor = 0;   // f3, CAD colour index (256 = by layer)
    uint8_t rysuj = 0;    // f0, drawn
    uint8_t flaga = 0;    // f6, the line takes the pipe's colour ("Jak rura")
};
