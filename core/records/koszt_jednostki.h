#pragma once
#include <QString>

#include <cstdint>

// The unit codes of the cost records: an 8-bit code on every position, component, catalogue
// item and material-list entry, shown by its text ("m" is 40, "m3" 60, "szt." 20).

// The text of a unit code; "szt." for a code without text.
QString koszt_jedn2txt(uint8_t dig_unit);
// The first code from 20 to 190 whose text equals `txt_unit` exactly, a code without text
// counting as the empty text (so "" gives 22); 20 when none does.
uint8_t koszt_txt2jedn(const QString &txt_unit);
