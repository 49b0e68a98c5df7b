/*
 * Translates unit codes to texts and back through one fixed table, searched row by row in both
 * directions. The two directions are not exact inverses, because codes without a row share one
 * fallback text.
 */
#include "core/records/koszt_jednostki.h"

#include <array>
#include <utility>

namespace {
constexpr uint8_t first_code = 20;
constexpr uint8_t last_code = 190;

const std::array<std::pair<uint8_t, const char16_t *>, 24> &unit_texts()
{
    static const std::array<std::pair<uint8_t, const char16_t *>, 24> table{{
        {20, u"szt."},     {21, u"otwór"},  {33, u"kg"},     {34, u"t"},         {40, u"m"},
        {43, u"km"},       {45, u"dm"},     {46, u"cm"},     {50, u"m2"},        {52, u"ha"},
        {60, u"m3"},       {66, u"dm3"},    {90, u"kpl"},    {101, u"odcinek"},  {107, u"przepust"},
        {108, u"pomiar"},  {110, u"zestaw"}, {123, u"miejsce"}, {125, u"element"}, {148, u"m-g"},
        {149, u"r-g"},     {172, u"próba"}, {178, u"przyłącze"}, {190, u"kurs"},
    }};
    return table;
}

// The text of a code in the table; empty for a code without one.
QString table_text(uint8_t code)
{
    for (const auto &[c, text] : unit_texts())
        if (c == code)
            return QString::fromUtf16(text);
    return QString();
}
} // namespace

QString koszt_jedn2txt(uint8_t dig_unit)
{
    // A code without a row, such as 22, shows as "szt.", which reads back as 20, so a round trip
    // through the text changes it.
    const QString text = table_text(dig_unit);
    return text.isEmpty() ? QStringLiteral("szt.") : text;
}

uint8_t koszt_txt2jedn(const QString &txt_unit)
{
    // Walks the codes and not the table rows, so the gaps take part: 20 and 21 have texts, which
    // makes 22 the first match for an empty text.
    for (int code = first_code; code <= last_code; ++code)
        if (table_text(uint8_t(code)) == txt_unit)
            return uint8_t(code);
    return first_code;
}
