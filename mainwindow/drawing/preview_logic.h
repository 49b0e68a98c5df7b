#pragma once
#include "geometry/point2d.h"

#include <QString>
#include <cstdint>
#include <vector>

// What the drawing preview decides without its window: the coordinates text and the zoom
// limits.

// " x: " x, a line break, " y: " y; each rounded to eight significant digits and shown with
// three decimals and the system separator (exponent form beyond eight digits before the
// point).
QString coordinates_text(Point2D p);

// 10^k for the options' drawing unit k ("mm" = 0 when none is chosen).
double drawing_unit_factor();

// Zooming in stops at 1000 pixels per millimetre of drawing, zooming out at 0.00001: the
// preview fits the view instead.
bool zoom_in_allowed(double xscale);
bool zoom_out_allowed(double xscale);

// The view or hide button pressed last; emptied when a project is opened, so that the
// first button after it fits the view.
extern QString ostatni_przycisk_podgladu;

// The band menu of the preview: one item per band of the table under the profile, in band
// order, with the band's title and whether it is shown.
struct BandMenuItem {
    QString caption;
    bool checked = false;
};
std::vector<BandMenuItem> pm_TableContentItems();
// Shows or hides band `index` and saves the choice ("close" keys) into the settings file
// in use. False for an index outside the band list.
bool pm_TableContentToggle(int index);
