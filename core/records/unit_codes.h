#pragma once
#include <QString>
#include <cstdint>

// Unit codes of the cost records and bills of materials: an 8-bit code whose text is
// shown in tables ("m" is 40, "m3" 60, "szt." 20).

// The text of a unit code; "szt." for a code that has none.
QString koszt_jedn2txt(uint8_t dig_unit);
