/*
 * Defines the option globals with their start values, a reset that restores them, and two helpers
 * that turn a control's setting into a factor. wspolczynnik_symboli and przelicznik_przeplywu hold
 * results of those helpers, so they must be set again when the setting behind them changes.
 */
#include "core/state/option_globals.h"

#include <cmath>

uint8_t opcja_zaokrag = 2;
QString opcja_calc_column_formula;
int8_t znak_spadku = 1;
uint8_t opcja_dane_wys = 10;
uint8_t opcja_zero = 0;
uint8_t opcja_acad = 0;

uint8_t opcja_odstep = 15;
uint8_t opcja_TableTitleColumnWidth = 0;
double opcja_TrimLength = 2000.0;
uint16_t opcja_draw_axis_from = 0;
double opcja_AODDistanceFrom = 6.0;
uint8_t opcja_AODDependency = 0;
uint8_t opcja_SymbolSizeRatio = 100;
double wspolczynnik_symboli = 0.2;

double opcja_podsypka = 0.0;
double opcja_obsypka = 0.0;
uint8_t opcja_jest_nachylenie_skarpy = 1;
double opcja_nachylenie_skarpy = 1.0;
double opcja_dodatek_do_szer_skarpy = 0.0;
double opcja_wys_drenaz_piasek = 0.4;
double opcja_wys_drenaz_zwir = 0.3;
double opcja_rozstaw_drenow = 1.5;
double opcja_przekroj_grubosc_scianki = 0.05;
double opcja_przekroj_szerokosc_rozkopu = 0.2;
uint8_t ilosc_zloz = 1;

uint16_t opcja_przepad_od = 500;
uint8_t opcja_zaglebienie = 0;

double przelicznik_przeplywu = 1.0;

// Colours are kept as the settings file names them: "$00BBGGRR".
QColor opcja_kolor_tla_automatu(0xFF, 0xFF, 0xDC);
QColor opcja_active_row_color(0xF5, 0xF5, 0xF5);

QString katalog_importu_dxf;

std::array<QString, liczba_list_wartosci> najczestsze_wartosci;
std::array<QString, liczba_list_wartosci> najczestsze_wartosci_edycja;

QStringList media_kolizji;

// Repeats the initial values given at the definitions above; a changed default has to be changed
// in both places.
void reset_option_globals()
{
    opcja_zaokrag = 2;
    opcja_calc_column_formula.clear();
    znak_spadku = 1;
    opcja_dane_wys = 10;
    opcja_zero = 0;
    opcja_acad = 0;

    opcja_odstep = 15;
    opcja_TableTitleColumnWidth = 0;
    opcja_TrimLength = 2000.0;
    opcja_draw_axis_from = 0;
    opcja_AODDistanceFrom = 6.0;
    opcja_AODDependency = 0;
    opcja_SymbolSizeRatio = 100;
    // Reads the ratio, so it must follow its reset; 100 gives 0.2.
    wspolczynnik_symboli = symbol_size_factor(opcja_SymbolSizeRatio);

    opcja_podsypka = 0.0;
    opcja_obsypka = 0.0;
    opcja_jest_nachylenie_skarpy = 1;
    opcja_nachylenie_skarpy = 1.0;
    opcja_dodatek_do_szer_skarpy = 0.0;
    opcja_wys_drenaz_piasek = 0.4;
    opcja_wys_drenaz_zwir = 0.3;
    opcja_rozstaw_drenow = 1.5;
    opcja_przekroj_grubosc_scianki = 0.05;
    opcja_przekroj_szerokosc_rozkopu = 0.2;
    ilosc_zloz = 1;

    opcja_przepad_od = 500;
    opcja_zaglebienie = 0;
    // Items 0 and 1 are the first volume unit per hour, which gives 1.0.
    przelicznik_przeplywu = flow_unit_factor(0, 1);

    opcja_kolor_tla_automatu = QColor(0xFF, 0xFF, 0xDC);
    opcja_active_row_color = QColor(0xF5, 0xF5, 0xF5);
    katalog_importu_dxf.clear();
    najczestsze_wartosci.fill(QString());
    najczestsze_wartosci_edycja.fill(QString());
    media_kolizji.clear();
}

// Each step in the volume list multiplies by 1000. Volume item 1 per second gives 1000 * 1 / 3600,
// about 0.278.
double flow_unit_factor(int volume_item, int time_item)
{
    // Hours in one unit of the time list (day, hour, minute, second) as a fraction.
    static constexpr double hours_num[] = {24.0, 1.0, 1.0, 1.0};
    static constexpr double hours_den[] = {1.0, 1.0, 60.0, 3600.0};
    // An index outside the list, such as -1 for no selection, becomes volume item 0 or the hour,
    // which also keeps the array access within its four entries.
    const int k = (volume_item >= 0 && volume_item <= 3) ? volume_item : 0;
    const int t = (time_item >= 0 && time_item <= 3) ? time_item : 1;
    return std::pow(10.0, 3 * k) * hours_num[t] / hours_den[t];
}

// Scales linearly: 50 percent gives 0.1.
double symbol_size_factor(int ratio_percent) { return ratio_percent * 0.2 / 100.0; }
