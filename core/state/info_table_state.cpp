/*
 * Holds the boxes of the title block in one map ordered by number and answers questions about it.
 * The extent functions take a map as argument and all go through last_busy, while first_empty and
 * the two clearing functions work on the global pola_metryki.
 */
#include "core/state/info_table_state.h"

#include "core/state/form1_state.h"

#include <algorithm>

std::map<int, InfoTableBox> pola_metryki;
QString aktywne_pole_tabeli;
bool lista_tytulow = false;

InfoTableBox pole_memo(int left, int top, int width, int height, QStringList linie)
{
    InfoTableBox b;
    b.Left = left;
    b.Top = top;
    b.Width = width;
    b.Height = height;
    b.linie = std::move(linie);
    return b;
}

// The map is ordered by key, so its last entry has the highest number. The final clamp keeps the
// result within 16 bits, so a negative smallest Left comes back as 0.
uint16_t last_busy(const QString &co, const std::map<int, InfoTableBox> &boxes)
{
    if (co == QLatin1String("last"))
        return boxes.empty() ? 0 : uint16_t(boxes.rbegin()->first);
    int wynik = 0;
    if (co == QLatin1String("min_l") || co == QLatin1String("min_t"))
        wynik = 400;
    for (const auto &[numer, pole] : boxes) {
        if (co == QLatin1String("min_l"))
            wynik = std::min(wynik, pole.Left);
        else if (co == QLatin1String("min_t"))
            wynik = std::min(wynik, pole.Top);
        else if (co == QLatin1String("max_r"))
            wynik = std::max(wynik, pole.Left + pole.Width);
        else if (co == QLatin1String("max_b"))
            wynik = std::max(wynik, pole.Top + pole.Height);
        else
            return 0;
    }
    if (co != QLatin1String("min_l") && co != QLatin1String("min_t") && co != QLatin1String("max_r") &&
        co != QLatin1String("max_b"))
        return 0;
    return uint16_t(std::clamp(wynik, 0, 65535));
}

// Boxes at Left 5, Width 50 and Left 60, Width 40 give 100 - 5 = 95.
int szerokosc_metryki(const std::map<int, InfoTableBox> &boxes)
{
    return boxes.empty() ? 0 : last_busy(QStringLiteral("max_r"), boxes) - last_busy(QStringLiteral("min_l"), boxes);
}

int wysokosc_metryki(const std::map<int, InfoTableBox> &boxes)
{
    return boxes.empty() ? 0 : last_busy(QStringLiteral("max_b"), boxes) - last_busy(QStringLiteral("min_t"), boxes);
}

// Gaps are filled first: with boxes 1, 2 and 4 the result is 3.
int first_empty(const QString &)
{
    int n = 1;
    while (pola_metryki.count(n))
        ++n;
    return n;
}

void czysc_tabele()
{
    pola_metryki.clear();
    Form1.tabs0.reset();
}

// Leaves Form1.tabs0 as it is, unlike czysc_tabele.
void reset_info_table_state()
{
    pola_metryki.clear();
    aktywne_pole_tabeli.clear();
    lista_tytulow = false;
}
