/*
 * Works out the plan geometry of pipe bends: deflection angles, arc centres and lengths, whether a
 * bend fits its segment, and the X scale of a segment. The arc functions build on each other: the
 * chord is checked against the radius, the centre is found from the chord, and the central angle
 * from the centre. Input without a usable result, such as coinciding points, a zero radius or a
 * missing node, gives zero, the chord's middle, the origin point or false instead of an error.
 */
#include "core/queries/bends.h"

#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/state/topcje_state.h"
#include "geometry/vector_ops.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Relative slack for a sine or a half chord that passes its limit by rounding alone.
constexpr double rounding_slack = 1e-12;
} // namespace

// `mnoz` scales the first arm: 1 gives the deflection, -1 the angle between the arms. For (0,0),
// (10,0), (20,10) they are -45 and -135 degrees.
double kat_skalarny(Point2D p1, Point2D p2, Point2D p3, int8_t mnoz)
{
    const double ux = mnoz * (p2.x - p1.x);
    const double uy = mnoz * (p2.y - p1.y);
    const double vx = p3.x - p2.x;
    const double vy = p3.y - p2.y;
    const double lu = std::sqrt(ux * ux + uy * uy);
    const double lv = std::sqrt(vx * vx + vy * vy);
    if (lu == 0.0 || lv == 0.0)
        return 0.0;
    // The cosine may pass -1 or 1 by rounding (a run that doubles back): clamp it, so a
    // reversal gives 180 and not 0.
    const double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
    const double magnitude = std::acos(cosine) * degrees_per_radian;
    // Written as a negation so that a NaN gives 0 as well.
    if (!(magnitude > 0.0))
        return 0.0;
    // The sign comes from the cross product of the unscaled arms, so `mnoz` does not affect it. A
    // left turn, with y upwards, is negative.
    const double turn = (p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x);
    return turn > 0.0 ? -magnitude : magnitude;
}

// The sign of `r` picks the side of the chord. From (0,0) to (6,0) with r = 5 the half chord is 3
// and the height 4, so the centre is (3,4); with r = -5 it is (3,-4).
Point3D circle_center(Point3D p1, Point3D p2, double r)
{
    const Point3D a = r >= 0.0 ? p2 : p1;
    const Point3D b = r >= 0.0 ? p1 : p2;
    const Point3D middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0};
    const double d = distance_2d(a, b);
    const double h_squared = r * r - (d / 2.0) * (d / 2.0);
    // Coinciding points would divide by zero below, and a chord as long as the diameter or longer
    // leaves no height, so the middle stands in for the centre.
    if (d == 0.0 || !(h_squared > 0.0))
        return middle;
    const double h = std::sqrt(h_squared);
    return {middle.x + h * (b.y - a.y) / d, middle.y + h * (a.x - b.x) / d, 0.0};
}

double kat_srodkowy(Point3D pcent, Point3D p1, Point3D p2)
{
    const double radius = distance_3d(p1, pcent);
    if (radius == 0.0)
        return 0.0;
    // The sine of half the angle: chord 6 and radius 5 give 0.6, so the angle is about 73.74
    // degrees. It cannot pass 180, so the shorter arc is meant.
    double f = (distance_3d(p1, p2) / 2.0) / radius;
    if (f > 1.0 && f <= 1.0 + rounding_slack)
        f = 1.0;
    if (!(f >= -1.0 && f <= 1.0))
        return 0.0;
    return 2.0 * std::asin(f) * degrees_per_radian;
}

double bend_radius(double rad, double rad_h)
{
    // Zero means no bend in that plane and is kept out of the maximum, where it would beat a
    // negative radius: 0 and -40 give -40.
    if (rad == 0.0)
        return rad_h;
    if (rad_h == 0.0)
        return rad;
    return std::max(rad, rad_h);
}

bool bend_is_valid(double dlug, double rad, double rad_h, char typ)
{
    // The segment must be strictly shorter than the diameter: length 10 fits radius 6 but not
    // radius 5.
    const bool vertical = rad != 0.0 && dlug < 2.0 * std::fabs(rad);
    const bool horizontal = rad_h != 0.0 && dlug < 2.0 * std::fabs(rad_h);
    switch (typ) {
    case 'v':
        return vertical;
    case 'h':
        return horizontal;
    case 'a':
        return vertical || horizontal;
    default:
        return false;
    }
}

bool arc_fits_chord(double r, double chord)
{
    // Unlike bend_is_valid, this accepts a half circle: chord 10 fits radius 5, with slack for
    // rounding.
    return r != 0.0 && chord > 0.0 && chord / 2.0 <= std::fabs(r) * (1.0 + rounding_slack);
}

Point3D parametry_luku_r(double r, double p1x, double p2x, double p1y, double p2y)
{
    const Point3D p1{p1x, p1y, 0.0};
    const Point3D p2{p2x, p2y, 0.0};
    if (!arc_fits_chord(r, distance_2d(p1, p2)))
        return origin_point;
    const Point3D centre = circle_center(p1, p2, r);
    const double alpha = kat_srodkowy(centre, p1, p2);
    // The third coordinate carries the arc length, not a height, and it takes the sign of `r`.
    return {centre.x, centre.y, r * full_turn * alpha / 360.0};
}

namespace {
uint32_t drawing_scale_x()
{
    const QString cell = topcje.sag_DrawingProperties.cell(1, 1);
    double value = 0.0;
    if (!platform::parse_number(cell, &value))
        return fallback_scale_x;
    value = std::round(value);
    // Checked before the cast, because converting a double outside the target's range is
    // undefined. A cell of 0.4 rounds to 0 and gets the fallback.
    if (!(value >= 1.0 && value <= static_cast<double>(UINT32_MAX)))
        return fallback_scale_x;
    return static_cast<uint32_t>(value);
}
} // namespace

bool arc_is_valid(uint16_t tab_, uint16_t node_, char typ, const std::vector<odcinek> &profiles)
{
    const wezel *w = node_at(tab_, node_, profiles);
    // The last node starts no segment, so it has no arc. The sum is computed in unsigned int and
    // does not wrap at 65535.
    if (!w || node_ + 1u >= profiles[tab_].wezly.size() || !(w->dlug > 0.0))
        return false;
    return bend_is_valid(w->dlug, w->rad, w->rad_h, typ);
}

Point3D parametry_luku(uint16_t tab_, uint16_t odc_, double p1x, double p2x, double p1y, double p2y)
{
    const wezel *w = node_at(tab_, odc_, odcinki);
    if (!w)
        return origin_point;
    return parametry_luku_r(bend_radius(w->rad, w->rad_h), p1x, p2x, p1y, p2y);
}

// The node's own scale comes first, then the profile's if `pskala` is on, then the drawing's. A
// node with scale 0 in such a profile with `pskalax` 200 gets 200.
uint32_t skalaX(uint16_t tab_, uint16_t odc_, const std::vector<odcinek> &profiles)
{
    if (const wezel *w = node_at(tab_, odc_, profiles); w && w->scale > 0)
        return static_cast<uint32_t>(w->scale);
    if (tab_ < profiles.size()) {
        const odcinek &profile = profiles[tab_];
        if (profile.pskala != 0 && profile.pskalax > 0)
            return static_cast<uint32_t>(profile.pskalax);
    }
    return drawing_scale_x();
}
