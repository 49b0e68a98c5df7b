/*
 * Gives the option tests a known start. The constructor fills the column tables that the fake's
 * inline getters and setters then read and change, so each fake object carries its own columns.
 * The option variables themselves are global, which is why a separate function resets them all and
 * sets the decimal separator.
 */
#include "core/state/option_test_support.h"

#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "platform/locale.h"

FakeOptionLinks::FakeOptionLinks()
{
    const char *caption[27] = {"Teren istn.", "Rzędna rury", "Zagłębienie", "Długość", "Spadek", "Rura", "Materiał",
                               "Średnica", "Odległość", "Obiekt", "Komentarz", "Węzeł", "Teren proj.", "Kąt załamania",
                               "Linia", "Linia2", "Kolizje", "Rury osłonowe", "Szerokość", "Przepływ z odc.",
                               "Przepływ", "Skala X", "Wspł. X", "Wspł. Y", "Calc 1", "Promień gięcia V",
                               "Promień gięcia H"};
    const char *unit[27] = {"m n.p.m.", "m n.p.m.", "m", "m", "%", "-", "-", "mm", "m", "-", "-", "-", "m n.p.m.", "°",
                            "m n.p.m.", "m n.p.m.", "szt.", "szt.", "m", "m3/h", "m3/h", "1:", "-", "-", "?", "m", "m"};
    const int decimal[27] = {2, 2, 2, 2, 1, 0, 0, 0, 2, 0, 0, 0, 2, 3, 2, 2, 0, 0, 2, 3, 3, 0, 3, 3, 2, 2, 2};
    const int width[27] = {75, 75, 62, 50, 50, 30, 58, 58, 58, 105, 205, 39, 75, 75,
                           75, 75, 75, 75, 75, 80, 80, 50, 50, 50, 50, 50, 50};
    // Logical id of each code.
    const int logical[27] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 14, 12, 13, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int c = 0; c < 27; ++c) {
        captions[c] = QString::fromUtf8(caption[c]);
        units[c] = QString::fromUtf8(unit[c]);
        decimals[c] = decimal[c];
        widths[c] = width[c];
        // Slots 0 to 13 hold their own number, later slots hold it plus 100: slot 14 holds 114.
        order[c] = c < 14 ? c : c + 100;
        // Inverts the table: code 12 has logical id 18, so entry 18 becomes 12. The ids must stay
        // a permutation of 0 to 26, or one slot would overwrite another.
        slot_of_logical[logical[c]] = c;
    }
}

QString FakeOptionLinks::language_text(const QString &section, const QString &key, const QString &fallback) const
{
    // One key has a text of its own, so a test can tell a looked-up text from a fallback.
    if (section == "MostUsedValues" && key == "muv_Default")
        return "Default";
    return fallback;
}

void reset_option_state(QChar separator)
{
    platform::set_decimal_separator(separator);
    reset_option_globals();
    reset_topcje_state();
    reset_form1_state();
    reset_sg1_state();
}
