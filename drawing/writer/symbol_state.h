#pragma once
#include <QString>

#include <cstdint>
#include <vector>

// What the profile composer and the node symbols share while one profile is drawn.

// The pipe line mode of the profile being drawn: 1 while one-line pipes are drawn, 0 with
// two-line pipes at the start of a profile, 2 after a node whose two diameters differ.
extern uint8_t tryb_jednej_linii;

// An interval of the profile sheet's x that the terrain hatching leaves out (the symbols
// set only the x of both points when they do not know the y).
struct przedzial_wykluczenia {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};
// The intervals of the profile being drawn; the composer empties it before each profile.
extern std::vector<przedzial_wykluczenia> kreskowanie_wykluczenia;

// Whether line class `klasa` of definicje_linii is drawn for profile `tab`: its drawing
// flag is set and its network filter is "a" or holds the profile's network letter and ",".
bool klasa_wlaczona(int klasa, uint16_t tab);

// The largest bottom edge ("max_b") or the smallest top edge ("min_t") of the boxes of the
// title table, in the table's units; 0 while the drawing has no title table.
int16_t last_busy(const QString &co);

// The state above back to its start.
void reset_symbol_state();
