#pragma once
#include "core/records/teren.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

struct odcinek;

// The state and the coordinate mapping of the profile sheet, shared by every routine that
// draws on it (the band table, the captions, the terrain, the pipes, the node objects, the
// annotations and the descriptions).
//
// Sheet coordinates: y = 0 is the top edge of the band table of every profile; the table
// lies below it, the profile above. Along profile p the drawn x of chainage s is
// przesuniecie_x + godl_bs(s, p); an ordinate v is drawn at (v - P) * wsp_pionowy, P being
// the comparison level of the profile being drawn.

// The extrusion axis of every entity of the sheet, and the alignment point passed for
// left-aligned texts: (0, 0, 1).
extern Point3D os_ocs;
// The comparison level P of the profile being drawn, metres above datum.
extern double poziom_porownawczy;
// Legend lines "key=text" ("a1=" title, "b1="/"b2=" terrain descriptions, "c1="/"c2="
// soils), sorted and written after the last profile; emptied at the end of every run.
extern QStringList lista_legendy;
// The pipe colour of segments that have none of their own: line class 1's colour at the
// start of the run, or the network type's colour.
extern uint16_t domyslny_kolor_rury;
// The profile being drawn is the first drawn profile of the project (*first*), and a
// title column stands before it (*title*).
extern bool pierwszy_profil;
extern bool kolumna_tytulow;
// Depth of the bottom edge of the band table of the profile being drawn, table units.
extern double glebokosc_tabeli;
// Height of the vertical ruler, whole decimetres above P, kept from profile to profile.
extern uint32_t wysokosc_linijki;

// Working copy of one prepared polyline for the terrain routine, which empties it.
extern std::vector<teren> teren_roboczy;
// Ground segments still to hatch (z = 0; both x 0: void), excluded x intervals (the first
// point's y a tag: -(10 + j) for terrain description j, 0 or more for symbols) and the
// segments cut out of tagged intervals (the first point's z the tag). Emptied per profile.
extern std::vector<std::array<Point3D, 2>> kreskowanie_odcinki;
extern std::vector<std::array<Point2D, 2>> kreskowanie_wykluczenia;
extern std::vector<std::array<Point3D, 2>> kreskowanie_wynik;

// Division marks of the band table, one per node of the profile being drawn: a division
// line stands at the node. Shared by the bands of one profile.
extern std::vector<uint8_t> podzial_pasma;
// Where the pipe line leaving each node of the profile being drawn starts and where the
// line arriving at it ends (drawing x; at the first node the end of the pipe's trim to
// its left, at the last node the start to its right), one per node, set as the pipes
// are drawn; 0 where no pipe set it in this run.
extern std::vector<double> x_rys_poczatek;
extern std::vector<double> x_rys_koniec;

// x of node i of profile p (przesuniecie_x + linia_b).
double x_wezla(const odcinek &o, size_t i);
// x of chainage s along profile p.
double x_pikiety(uint16_t p, double s);
// y of ordinate v on the profile being drawn.
double y_rzednej(double v);
// Line class `klasa` is drawn for profile o: its switch is on and its network filter
// takes o's network type.
bool klasa_wlaczona(int klasa, const odcinek &o);
// The same for the profile being drawn.
bool klasa_wlaczona(int klasa);

// The length, m, that the tank of tank-like node `wez` of the profile being drawn takes
// of the segment starting there (the tank stands right of the node); 0 for a node with
// no tank record. The rest of the segment is pipe from the tank's outlet.
double dlugosc_zbiornika(uint16_t wez);

// The pipe colour of network type `networktype`; `inny` for a letter of no network type
// (the temporary profiles of the plan import).
uint16_t kolor_rury_sieci(QChar networktype, uint16_t inny);

// Every global of the sheet back to its start.
void reset_profile_sheet_state();
