#pragma once
#include <cstdint>

// The rate block of a cost estimate: VAT and the overhead and profit percentages, in
// percent (65.0 means 65 %), VAT as a whole percent.
struct stawki {
    uint8_t n_vat = 0;   // VAT
    double n_kpR = 0.0;  // indirect costs on labour
    double n_kzM = 0.0;  // purchase costs on material (no settings key)
    double n_kpS = 0.0;  // indirect costs on equipment
    double n_zR = 0.0;   // profit on labour
    double n_zM = 0.0;   // profit on material
    double n_zS = 0.0;   // profit on equipment
    double n_zkpR = 0.0; // profit on the indirect costs of labour
    double n_zkzM = 0.0; // profit on the purchase costs of material (no settings key)
    double n_zkpS = 0.0; // profit on the indirect costs of equipment
    bool operator==(const stawki &) const = default;
};
