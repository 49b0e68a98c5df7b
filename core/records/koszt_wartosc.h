#pragma once
#include <cstdint>
#include <limits>

// The cost computation's amounts are 80-bit extended floats: its roundings are defined on
// that precision, and a narrower type changes them on ties.
static_assert(std::numeric_limits<long double>::digits == 64, "cost amounts need the 80-bit extended type");

// The value accumulator of a position, an element, an estimate and of all open estimates.
// The eighteen amounts are in hundredths; a position's carry up to two further decimals,
// the sums above it whole hundredths. Net, fixed net, VAT and gross are whole hundredths.
struct koszt_wartosc {
    long double wart_r = 0;    // labour: sum over the labour components
    long double wart_m = 0;    // material
    long double wart_s = 0;    // equipment
    long double razem_r = 0;   // labour with its overheads, profits and extra
    long double razem_m = 0;
    long double razem_s = 0;
    long double wart_kpR = 0;  // indirect costs on labour
    long double wart_kzM = 0;  // purchase costs on material
    long double wart_kpS = 0;  // indirect costs on equipment
    long double wart_zR = 0;   // profit on labour
    long double wart_zM = 0;
    long double wart_zS = 0;
    long double wart_zkpR = 0; // profit on the indirect costs of labour
    long double wart_zkzM = 0; // profit on the purchase costs of material
    long double wart_zkpS = 0; // profit on the indirect costs of equipment
    long double dodatek_r = 0; // extra on labour (the position's pomR)
    long double dodatek_m = 0;
    long double dodatek_s = 0;
    int32_t netto = 0;
    int32_t wart_netto = 0;    // fixed net value of a position, 0 = none
    int32_t vat = 0;
    int32_t brutto = 0;
    bool operator==(const koszt_wartosc &) const = default;
};

// An accumulator with every field zero, the fixed net value too.
inline koszt_wartosc wart_zero() { return koszt_wartosc{}; }
