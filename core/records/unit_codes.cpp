/*
 * Turns a unit code into its text by searching a fixed table from the start, with a fallback for
 * codes not found.
 */
#include "core/records/unit_codes.h"

#include <array>
#include <utility>

QString koszt_jedn2txt(uint8_t dig_unit)
{
    // Keep the size equal to the number of rows: a spare element would be code 0 with a null text,
    // and code 0 would then give an empty string instead of the fallback.
    static const std::array<std::pair<uint8_t, const char *>, 24> units{{
        {20, "szt."},      {21, "otwór"},    {33, "kg"},      {34, "t"},        {40, "m"},
        {43, "km"},        {45, "dm"},       {46, "cm"},      {50, "m2"},       {52, "ha"},
        {60, "m3"},        {66, "dm3"},      {90, "kpl"},     {101, "odcinek"}, {107, "przepust"},
        {108, "pomiar"},   {110, "zestaw"},  {123, "miejsce"}, {125, "element"}, {148, "m-g"},
        {149, "r-g"},      {172, "próba"},   {178, "przyłącze"}, {190, "kurs"},
    }};
    for (const auto &[code, text] : units)
        if (code == dig_unit)
            return QString::fromUtf8(text);
    return QStringLiteral("szt.");
}
