#pragma once
#include <QString>
#include <cstdint>

// Colour value as the files store it: 0x00BBGGRR.
using colour_value = uint32_t;
inline constexpr colour_value colour_white = 0x00FFFFFFu;

// Additional part of a material or catalogue object (object-file keys in brackets).
struct mat_adds {
    QString opis;         // [description]
    QString producent;    // [producer]
    QString typ;          // object kind: "pipe", "sump", a tank-like kind ... [type]
    QString indeks_kat;   // catalogue index [index]
    QString nazwa_wezla;  // name of the node the object is attached to
    QString material;     // [material]
    QString data;         // [date]
    uint16_t nr = 0;      // item number; for an object read for a node, the node's id
    uint8_t ukryty = 0;   // [hide]
    colour_value kolor = colour_white; // [color]
    uint8_t kolor_cad = 0; // CAD colour index nearest to `kolor`
};
