#pragma once
#include "geometry/matrix.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QPointF>
#include <QSize>
#include <optional>

// A view mapping of the preview panel or of a printed page: pixels per drawing unit, the
// drawing window shown and the reference centre. Pixel x = (x - xmin) * xscale, pixel
// y = (ymax - y) * yscale; y grows downwards. A record with a zero scale is unset.
struct params {
    double xscale = 0.0;
    double yscale = 0.0;
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    double xmid = 0.0;
    double ymid = 0.0;

    bool is_set() const { return xscale != 0.0 && yscale != 0.0; }
    bool operator==(const params &) const = default;
};

// The view state of the zoom panel: the fitted view, the view remembered across remakes,
// the current one and the previous one, and the operations that move between them. The
// panel widget owns one and repaints after each change; this class paints nothing.
// Operations that change the view return whether they did (the caller then repaints).
class Zoom_view {
public:
    params original_params;
    params my_params;
    params current_params;
    params previous_params;
    bool initialized = false;
    double zoom_factor = 1.25;

    // Fits the extents into a paint area of `area` pixels with margins xm and ym, keeping
    // the drawing's proportions; the window covers the whole area. A zero span counts as
    // scale 1 in that direction. Sets the fitted and the current view.
    void set_parameters(double xmn, double xmx, double ymn, double ymx, int xm, int ym, QSize area);

    // The pixel of a drawing point (carried through ocs first when given), rounded half to
    // even; nullopt when it falls outside the range of a 32-bit pixel coordinate.
    std::optional<QPoint> real_to_screen(Point3D p, pMatrix ocs) const;
    // The exact pixel of a drawing point, without rounding.
    QPointF real_to_screen_f(Point3D p) const;
    Point2D screen_to_real(QPointF p1) const;

    // Scales the window about its centre: a factor above 1 zooms out.
    bool Zoom(double factor);
    // Back to the view before the last zoom, re-centre or rectangle zoom.
    bool Zoom_Prev();
    // Back to the remembered view; false when none is remembered.
    bool My_Prev();
    // Centres the window on the pixel, keeping its size.
    bool ReCentre(QPointF m);
    // Shifts the window so that the drawing point under pixel m moves to the reference
    // centre; jedn is the drawing unit in millimetres (1, 10, 100, ...).
    bool pan(QPointF m, double jedn);
    // Fits the drawing rectangle into a square of the area's smaller side; the window
    // covers the whole area.
    void zoom_to_rect(double x1, double x2, double y1, double y2, QSize area);
    void store_my_params() { my_params = current_params; }

private:
    void set_window_around(params &p, double s, QSize area);
};
