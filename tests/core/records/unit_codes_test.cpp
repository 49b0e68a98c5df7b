#include "core/records/koszt_jednostki.h"

#include <gtest/gtest.h>

TEST(KosztJedn2txt, CodesWithATextAndTheRest)
{
    const std::pair<uint8_t, const char *> cases[] = {
        {20, "szt."}, {40, "m"}, {60, "m3"}, {149, "r-g"}, {178, "przyłącze"}, {190, "kurs"},
        // Codes without a text, inside and outside the range of the table.
        {22, "szt."}, {0, "szt."}, {191, "szt."}, {255, "szt."},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(koszt_jedn2txt(code), QString::fromUtf8(text)) << int(code);
}
