#include "drawing/writer/profile_details_state.h"

#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"

std::vector<teren> teren_roboczy;
std::vector<std::array<Point3D, 2>> kreskowanie_odcinki;
std::vector<std::array<Point2D, 2>> kreskowanie_wykluczenia;
std::vector<std::array<Point3D, 2>> kreskowanie_wynik;
uint8_t tryb_jednej_linii = 0;
QStringList lista_legendy;
std::vector<uint8_t> budynki_narysowane;

bool klasa_wlaczona(int n, uint16_t p)
{
    if (n < 0 || size_t(n) >= definicje_linii.size() || p >= odcinki.size())
        return false;
    const linia_def &d = definicje_linii[size_t(n)];
    if (!d.rysuj)
        return false;
    return d.profile == QLatin1String("a") || d.profile.contains(QString(odcinki[p].networktype) + QLatin1Char(','));
}

double sheet_x_node(uint16_t p, uint16_t i)
{
    if (p >= odcinki.size() || i >= odcinki[p].wezly.size())
        return 0.0;
    return odcinki[p].przesuniecie_x + odcinki[p].wezly[i].linia_b;
}

double sheet_x_chainage(uint16_t p, double s)
{
    if (p >= odcinki.size())
        return 0.0;
    return odcinki[p].przesuniecie_x + godl_bs(s, p);
}

double sheet_y(uint16_t p, double v)
{
    const double poziom = p < odcinki.size() ? odcinki[p].poziom_wart : 0.0;
    return (v - poziom) * wsp_pionowy;
}

void reset_profile_details_state()
{
    teren_roboczy.clear();
    kreskowanie_odcinki.clear();
    kreskowanie_wykluczenia.clear();
    kreskowanie_wynik.clear();
    tryb_jednej_linii = 0;
    lista_legendy.clear();
    budynki_narysowane.clear();
}
