#pragma once
#include "core/records/mat_adds.h"

#include <QString>
#include <cstdint>

// One user check rule: fields f0 to f4 of one settings line.
struct rule_def {
    QString komunikat;  // f2, message with "@s", "@n", "@vl", "@vr", "@vmin", "@vmax"
    QString warunek;    // f3, left operand, one of ">=", "<=", ">", "<", "=", right operand
    QString media;      // f4, network filter as `linia_def::profile`
    colour_value kolor = 0; // f1
    uint8_t aktywna = 0;    // f0, rule on
};
