#pragma once

// The mapping of a drawing window onto device pixels (the preview panel, a printed page):
// pixel x = (x - xmin) * xscale, pixel y = (ymax - y) * yscale, y growing downwards.
// A record with a zero scale counts as unset.
struct params {
    double xscale = 0; // pixels per drawing unit
    double yscale = 0;
    double xmin = 0; // the drawing window shown, drawing units
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    double xmid = 0; // the window's centre
    double ymid = 0;
};
