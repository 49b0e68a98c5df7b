#pragma once
// Small helpers the node symbols of the drawing writer share: the line classes they draw
// with, circles and arcs of a class, the view and pipe mode being drawn.
#include "core/model/odcinek.h"
#include "drawing/writer/dxf_writer.h"
#include "files/styles/drawing_styles.h"

#include <cstdint>

namespace symbole {

// The profile of index tab (the caller guarantees it exists).
const odcinek &profil(const DrawingInputs &in, uint16_t tab);
// The larger of the diameters (mm) of the segments arriving at and leaving node wez.
double fi_wezla(const DrawingInputs &in, uint16_t tab, uint16_t wez);
// Whether one-line pipes are drawn.
bool jedna_linia(const DrawingInputs &in);
// Whether the cross-section and manhole view is being drawn.
bool widok_przekroju(const DrawingInputs &in);

// A CIRCLE in the colour of class `klasa_koloru` on the layer of class `klasa_warstwy`.
void circle_of_class(DXF_Writer &w, Point3D c, double r, int klasa_koloru, int klasa_warstwy);
void circle_of_class(DXF_Writer &w, Point3D c, double r, int klasa);
// An ARC from sa to ea degrees counter-clockwise.
void arc_of_class(DXF_Writer &w, Point3D c, double r, double sa, double ea, int klasa);
// A LINE in the colour of one class on the layer of another.
void line_colour_layer(DXF_Writer &w, Point3D a, Point3D b, int klasa_koloru, int klasa_warstwy);

// A row of fittings given by codes ("zas", "z", "zz", "wod", "r"; others leave their
// slot empty), slot i centred at (x0 + (i + 0.5) s, y0) turned about P0 by kat; the
// pipe pieces "r" of the side view are drawn for a pipe of d_r mm.
void rzad_armatury(DXF_Writer &w, const QStringList &kody, double x0, double y0, double s, double d_r, double kat,
                   Point3D P0, bool z_boku, uint16_t wez);

} // namespace symbole
