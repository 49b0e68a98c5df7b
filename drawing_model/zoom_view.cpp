/*
 * Converts between drawing points and pixels, and moves the shown window by fitting, zooming,
 * re-centring and panning. Both conversions read current_params, and the view operations rewrite
 * it. set_parameters makes the first fit and sets the flag without which Zoom, ReCentre and pan
 * refuse to work. Zoom, ReCentre and zoom_to_rect save the old view for Zoom_Prev before changing
 * it, then store the new one for My_Prev.
 */
#include "drawing_model/zoom_view.h"

#include <cmath>
#include <limits>

namespace {

// A scale that fits span drawing units into room pixels; 1 for a zero span.
double fitting_scale(double room, double span) { return span == 0.0 ? 1.0 : room / std::fabs(span); }

// The window of half spans half_w and half_h around (cx, cy), which becomes its centre.
void centre_window(params &c, double cx, double cy, double half_w, double half_h)
{
    c.xmid = cx;
    c.ymid = cy;
    c.xmin = cx - half_w;
    c.xmax = cx + half_w;
    c.ymin = cy - half_h;
    c.ymax = cy + half_h;
}

bool in_pixel_range(double v)
{
    // Tested before the casts in real_to_screen, because converting a double outside the int range
    // is undefined; NaN and infinities fail too.
    return std::isfinite(v) && v >= double(std::numeric_limits<int>::min()) &&
           v <= double(std::numeric_limits<int>::max());
}

} // namespace

// The caller sets p.xmid and p.ymid first and passes a positive s, which is divided by here.
void Zoom_view::set_window_around(params &p, double s, QSize area)
{
    p.xscale = s;
    p.yscale = s;
    centre_window(p, p.xmid, p.ymid, area.width() / 2.0 / s, area.height() / 2.0 / s);
}

void Zoom_view::set_parameters(double xmn, double xmx, double ymn, double ymx, int xm, int ym, QSize area)
{
    const double w = area.width() - 2.0 * xm;
    const double h = area.height() - 2.0 * ym;
    // The smaller scale lets both directions fit. Extents of 100 by 20 in 220 by 120 pixels with
    // margins of 10 give min(200/100, 100/20) = 2, and the window becomes 110 by 60 units.
    double s = std::min(fitting_scale(w, xmx - xmn), fitting_scale(h, ymx - ymn));
    // A paint area smaller than its margins would give a mirrored view.
    if (!(s > 0.0) || !std::isfinite(s))
        s = 1.0;
    params p;
    p.xmid = (xmx + xmn) / 2.0;
    p.ymid = (ymx + ymn) / 2.0;
    set_window_around(p, s, area);
    original_params = p;
    current_params = p;
    initialized = true;
}

QPointF Zoom_view::real_to_screen_f(Point3D p) const
{
    const params &c = current_params;
    return {(p.x - c.xmin) * c.xscale, (c.ymax - p.y) * c.yscale};
}

std::optional<QPoint> Zoom_view::real_to_screen(Point3D p, pMatrix ocs) const
{
    if (ocs)
        p = transform_point(*ocs, p);
    const QPointF f = real_to_screen_f(p);
    const double x = std::nearbyint(f.x());
    const double y = std::nearbyint(f.y());
    if (!in_pixel_range(x) || !in_pixel_range(y))
        return std::nullopt;
    return QPoint(int(x), int(y));
}

Point2D Zoom_view::screen_to_real(QPointF p1) const
{
    const params &c = current_params;
    return {p1.x() / c.xscale + c.xmin, c.ymax - p1.y() / c.yscale};
}

bool Zoom_view::Zoom(double factor)
{
    if (!initialized || !(factor > 0.0))
        return false;
    previous_params = current_params;
    params &c = current_params;
    c.xscale /= factor;
    c.yscale /= factor;
    // Scale and window change inversely, so the window keeps its size in pixels: factor 2 halves
    // the scale and doubles the spans. The centre comes from the edges, which also brings xmid and
    // ymid back to the middle.
    centre_window(c, (c.xmin + c.xmax) / 2.0, (c.ymin + c.ymax) / 2.0, (c.xmax - c.xmin) * factor / 2.0,
                  (c.ymax - c.ymin) * factor / 2.0);
    store_my_params();
    return true;
}

// Only one step is kept: a second call in a row restores the same view again.
bool Zoom_view::Zoom_Prev()
{
    if (!previous_params.is_set())
        return false;
    current_params = previous_params;
    store_my_params();
    return true;
}

bool Zoom_view::My_Prev()
{
    if (!my_params.is_set())
        return false;
    current_params = my_params;
    return true;
}

bool Zoom_view::ReCentre(QPointF m)
{
    if (!initialized)
        return false;
    // The point must be read before the window moves, since the conversion uses current_params.
    const Point2D p = screen_to_real(m);
    previous_params = current_params;
    params &c = current_params;
    centre_window(c, p.x, p.y, (c.xmax - c.xmin) / 2.0, (c.ymax - c.ymin) / 2.0);
    store_my_params();
    return true;
}

bool Zoom_view::pan(QPointF m, double jedn)
{
    if (!initialized || !(jedn > 0.0))
        return false;
    const Point2D p = screen_to_real(m);
    params &c = current_params;
    const double dx = c.xmid - p.x;
    const double dy = c.ymid - p.y;
    c.xmid += dx * c.xscale / jedn;
    c.ymid += dy * c.yscale / jedn;
    c.xmin += dx;
    c.xmax += dx;
    c.ymin += dy;
    c.ymax += dy;
    store_my_params();
    return true;
}

void Zoom_view::zoom_to_rect(double x1, double x2, double y1, double y2, QSize area)
{
    previous_params = current_params;
    const double d = std::min(area.width(), area.height());
    // An area of 800 by 400 and a rectangle of 100 by 50 give min(400/100, 400/50) = 4, so the
    // window shows 200 by 100 units.
    double s = std::min(fitting_scale(d, x2 - x1), fitting_scale(d, y2 - y1));
    if (!(s > 0.0) || !std::isfinite(s))
        s = 1.0;
    params &c = current_params;
    c.xmid = (x1 + x2) / 2.0;
    c.ymid = (y1 + y2) / 2.0;
    set_window_around(c, s, area);
    store_my_params();
}
