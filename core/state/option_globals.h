#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Option globals: filled by the settings reader and by the options dialog's take-back
// (contr2var), read by computations and the drawing. Each default below is the one the
// settings reader gives a missing key; reset_option_globals() restores all of them.
// Options that are not globals live in the control states `topcje` and `Form1`.

// Format, rounding and table display.
extern uint8_t opcja_zaokrag;             // decimal places of rounded values; 2
extern QString opcja_calc_column_formula; // formula of the computed column user1; empty
extern int8_t znak_spadku;                // +1, or -1 when a positive slope means a rising pipe
extern uint8_t opcja_dane_wys;            // font size of the node grid, points; 10
extern uint8_t opcja_zero;                // value that marks an empty numeric node field; 0
extern uint8_t opcja_acad;                // add entity handles to the drawing file; 0

// Drawing.
extern uint8_t opcja_odstep;                // gap between profiles, mm; 15
extern uint8_t opcja_TableTitleColumnWidth; // title column of the band table, mm; 0 = measured
extern double opcja_TrimLength;             // scheme: segments longer than this are shortened, m; 2000
extern uint16_t opcja_draw_axis_from;       // pipe axis drawn from this diameter, mm; 0
extern double opcja_AODDistanceFrom;        // comparison level this far below the lowest ordinate, m; 6
extern uint8_t opcja_AODDependency;         // the ordinate it is measured from (0 terrain, 1 design terrain, 2 pipe)
extern uint8_t opcja_SymbolSizeRatio;       // size of fitting symbols, percent; 100
extern double wspolczynnik_symboli;         // derived: opcja_SymbolSizeRatio × 0.2 / 100; 0.2

// Trench, cross section and drainage, all in metres.
extern double opcja_podsypka;                   // bedding layer; 0
extern double opcja_obsypka;                    // pipe surround layer; 0
extern uint8_t opcja_jest_nachylenie_skarpy;    // the trench has sloped sides; 1
extern double opcja_nachylenie_skarpy;          // side slope 1:n; 1
extern double opcja_dodatek_do_szer_skarpy;     // addition to the embankment width; 0
extern double opcja_wys_drenaz_piasek;          // sand layer of drainage beds; 0.4
extern double opcja_wys_drenaz_zwir;            // gravel layer of drainage beds; 0.3
extern double opcja_rozstaw_drenow;             // spacing of drainage pipes; 1.5
extern double opcja_przekroj_grubosc_scianki;   // sump wall thickness in cross sections; 0.05
extern double opcja_przekroj_szerokosc_rozkopu; // working space beside a pit; 0.2
extern uint8_t ilosc_zloz;                      // number of drainage beds of the treatment plant; 1

extern uint16_t opcja_przepad_od; // drop threshold in a manhole, mm; 500
// 0: depths are measured to the pipe invert; 1: to the chosen pipe reference. Settings
// key `zaglebienie` holds the opposite switch; 0 by default.
extern uint8_t opcja_zaglebienie;

// Flow unit factor: a flow in m³/h times this gives the chosen unit; 1 (m³/h).
extern double przelicznik_przeplywu;

// Colours of computed cells and of the active grid row.
extern QColor opcja_kolor_tla_automatu; // "$00DCFFFF"
extern QColor opcja_active_row_color;   // "$00F5F5F5"

// Folder of the last imported DXF plan; the settings reader puts the program's folder
// here when the key is missing. Empty after a reset.
extern QString katalog_importu_dxf;

// The fourteen most-used value lists, items joined by "¤", and the copy that the options
// dialog edits (taken back by contr2var).
constexpr int liczba_list_wartosci = 14;
extern std::array<QString, liczba_list_wartosci> najczestsze_wartosci;
extern std::array<QString, liczba_list_wartosci> najczestsze_wartosci_edycja;

// Crossing media of the crossing-colour grid, row r at index r - 1, letters A-Z folded
// to lower case.
extern QStringList media_kolizji;

// Restores every global above to its default.
void reset_option_globals();

// Flow unit factor for the item indexes of the volume list ("m3", "dm3", "cm3", "mm3")
// and the time list ("d", "h", "min.", "s"): 10^(3·volume) / hours-per-unit. An index
// outside its list counts as m3 or as h.
double flow_unit_factor(int volume_item, int time_item);
// Symbol scale from the size ratio in percent (100 % gives 0.2).
double symbol_size_factor(int ratio_percent);
