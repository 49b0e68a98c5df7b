/*
 * Keeps the working values of the profile sheet as globals and turns nodes, chainages and
 * ordinates into drawn coordinates. The x functions add a profile's offset, while y_rzednej
 * measures from poziom_porownawczy, so the level has to be set before an ordinate is converted.
 * The class checks combine the line definition with the network type of the profile.
 * reset_profile_sheet_state returns the globals defined here to their initial values; a global
 * added here needs a line there too, or its value carries over.
 */
#include "drawing/writer/profile_sheet.h"

#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"

Point3D os_ocs{0.0, 0.0, 1.0};
double poziom_porownawczy = 0.0;
QStringList lista_legendy;
uint16_t domyslny_kolor_rury = 0;
bool pierwszy_profil = false;
bool kolumna_tytulow = false;
double glebokosc_tabeli = 0.0;
uint32_t wysokosc_linijki = 0;
std::vector<teren> teren_roboczy;
std::vector<std::array<Point3D, 2>> kreskowanie_odcinki;
std::vector<std::array<Point2D, 2>> kreskowanie_wykluczenia;
std::vector<std::array<Point3D, 2>> kreskowanie_wynik;
std::vector<uint8_t> podzial_pasma;
std::vector<double> x_rys_poczatek;
std::vector<double> x_rys_koniec;

double x_wezla(const odcinek &o, size_t i)
{
    // An index past the last node gives the profile's offset alone.
    return i < o.wezly.size() ? o.przesuniecie_x + o.wezly[i].linia_b : o.przesuniecie_x;
}

double x_pikiety(uint16_t p, double s)
{
    if (p >= odcinki.size())
        return 0.0;
    return odcinki[p].przesuniecie_x + godl_bs(s, p);
}

// With a level of 100 and wsp_pionowy of 10, ordinate 102.5 is drawn at y = 25.
double y_rzednej(double v) { return (v - poziom_porownawczy) * wsp_pionowy; }

bool klasa_wlaczona(int klasa, const odcinek &o)
{
    if (klasa < 0 || size_t(klasa) >= definicje_linii.size())
        return false;
    const linia_def &d = definicje_linii[size_t(klasa)];
    return d.rysuj != 0 && network_filter_matches(d.profile, o.networktype);
}

bool klasa_wlaczona(int klasa)
{
    return rysowany_profil < odcinki.size() && klasa_wlaczona(klasa, odcinki[rysowany_profil]);
}

void reset_profile_sheet_state()
{
    os_ocs = Point3D{0.0, 0.0, 1.0};
    poziom_porownawczy = 0.0;
    lista_legendy.clear();
    domyslny_kolor_rury = 0;
    pierwszy_profil = false;
    kolumna_tytulow = false;
    glebokosc_tabeli = 0.0;
    wysokosc_linijki = 0;
    teren_roboczy.clear();
    kreskowanie_odcinki.clear();
    kreskowanie_wykluczenia.clear();
    kreskowanie_wynik.clear();
    podzial_pasma.clear();
    x_rys_poczatek.clear();
    x_rys_koniec.clear();
}
