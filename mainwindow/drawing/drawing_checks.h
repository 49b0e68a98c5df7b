#pragma once
#include <QString>

#include <vector>

// The checks a drawing run makes before it recomputes the project.

// Removes the entries of the kinds the run checks anew ('l', 'm', 's', 'd', '2', 'r'),
// then adds a '2' entry for every profile of exactly one node and an 'r' entry for every
// node whose vertical bend radius is not 0 and at most half its segment's length
// (|dlug| >= |2 rad|).
void drawing_error_checks();

// A cell of the options' drawing grid and the text it held.
struct DrawingScaleCell {
    int col = 0;
    int row = 0;
    QString text;
};

// The scale cells of the options' drawing grid (columns 1 to 3: profile, cross section,
// scheme; rows 1 and 2: horizontal and vertical) that hold no number, or zero, become "100"
// for the drawing; the cells so replaced, with what they held.
std::vector<DrawingScaleCell> reset_drawing_scale_cells();
