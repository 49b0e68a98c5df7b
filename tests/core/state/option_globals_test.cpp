/*
 * Moves the option globals away from their defaults, resets them and checks that the defaults are
 * back.
 */
#include "core/state/option_globals.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionGlobals, ResetGivesTheDefaultsOfAMissingSettingsFile)
{
    // Each value set here differs from the default expected below, so a reset that missed one
    // would fail.
    opcja_odstep = 1;
    opcja_zaokrag = 9;
    opcja_SymbolSizeRatio = 50;
    wspolczynnik_symboli = 0.1;
    przelicznik_przeplywu = 24;
    opcja_dane_wys = 16;
    opcja_zaglebienie = 1;
    media_kolizji = {"gaz"};
    reset_option_globals();
    EXPECT_EQ(opcja_odstep, 15);
    EXPECT_EQ(opcja_zaokrag, 2);
    EXPECT_EQ(opcja_SymbolSizeRatio, 100);
    EXPECT_DOUBLE_EQ(wspolczynnik_symboli, 0.2);
    EXPECT_DOUBLE_EQ(przelicznik_przeplywu, 1.0);
    EXPECT_EQ(opcja_dane_wys, 10);
    EXPECT_EQ(opcja_zaglebienie, 0); // key "zaglebienie" on
    // Not changed beforehand, so only the value is checked.
    EXPECT_EQ(opcja_przepad_od, 500);
    EXPECT_EQ(znak_spadku, 1);
    EXPECT_EQ(opcja_kolor_tla_automatu, QColor(0xFF, 0xFF, 0xDC));
    EXPECT_TRUE(media_kolizji.isEmpty());
}

} // namespace
