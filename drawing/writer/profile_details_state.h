#pragma once
#include "core/records/teren.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// What the profile sheet's details share while one profile is drawn: the working copy of
// a prepared line, the ground still to be hatched, the intervals cut out of it, the
// single-line switch the symbol routines read and the legend lines. Coordinates of the
// sheet: a node, a chainage and an ordinate of the drawn profile in drawing units.

// The prepared line rysuj_teren draws; the profile sheet copies it in, rysuj_teren
// empties it.
extern std::vector<teren> teren_roboczy;
// Ground segments of the existing terrain line still to be hatched; a segment whose two
// points both have x = 0 is void.
extern std::vector<std::array<Point3D, 2>> kreskowanie_odcinki;
// Intervals cut out of the hatching: [0].x..[1].x; [0].y is the tag, -(10 + j) for
// terrain description j (its stretch is hatched with its own kind), 0 or more for an
// interval only removed (manholes, tanks).
extern std::vector<std::array<Point2D, 2>> kreskowanie_wykluczenia;
// The stretches cut out of tagged intervals; the first point's z carries the tag.
extern std::vector<std::array<Point3D, 2>> kreskowanie_wynik;
// Strokes of the soil hatching: three drawn, one left out.
inline constexpr std::array<uint8_t, 4> wzor_kreskowania{1, 1, 1, 0};
// 1 when pipes are drawn as one line, else 0 (2 while a second diameter above is drawn).
extern uint8_t tryb_jednej_linii;
// The legend: key, "=" and text ("a1=" title, "b1="/"b2=" terrain descriptions,
// "c1="/"c2=" soils); written after the last profile.
extern QStringList lista_legendy;

// Nodes of the drawn profile whose building symbol was drawn in this run (1); only
// they have a leader height of their own.
extern std::vector<uint8_t> budynki_narysowane;

// Whether line class n is drawn for profile p: its switch is set and its network filter
// is "a" or holds the profile's network letter followed by ",".
bool klasa_wlaczona(int n, uint16_t p);
// The drawn x of node i of profile p, of chainage s, and the drawn y of ordinate v.
double sheet_x_node(uint16_t p, uint16_t i);
double sheet_x_chainage(uint16_t p, double s);
double sheet_y(uint16_t p, double v);

// Empties the lists of one profile.
void reset_profile_details_state();
