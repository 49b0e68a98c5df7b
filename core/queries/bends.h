#pragma once
#include "core/model/project_state.h"
#include "geometry/angles.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <cstdint>

// Plane geometry of pipe bends and deflection angles. Angles in degrees, lengths in metres.
// The routines that read a profile's nodes build on these; they read the profiles given.

inline constexpr double full_turn = 6.283185307179586477;

// Signed angle at p2 between the direction p1->p2 (times mnoz, +1 or -1) and p2->p3, in
// 0..180 by magnitude. Negative when p1->p2->p3 turns counter-clockwise (p3 left of the line
// p1->p2, whatever mnoz), else positive. 0 when either direction is a zero vector.
// With mnoz = +1 it is a pipe's deflection (0 for a straight run); with mnoz = -1 the angle
// between the segments p2->p1 and p2->p3.
double kat_skalarny(Point2D p1, Point2D p2, Point2D p3, int8_t mnoz);

// Centre (z = 0) of the circle of radius |r| through p1 and p2: left of the direction
// p1->p2 for r >= 0 (above the chord in a profile: a sag bend), right of it for r < 0 (a
// crest). When no such circle exists (p1 = p2, or |r| below half the chord) the middle of
// the chord is returned: the centre of the smallest circle through both points.
Point3D circle_center(Point3D p1, Point3D p2, double r);

// Central angle of the arc from p1 to p2 about pcent: 2 asin((|p1 - p2| / 2) / |p1 - pcent|).
// 0 when pcent = p1 or the sine leaves [-1, 1]; a sine past 1 by rounding alone counts as 1.
double kat_srodkowy(Point3D pcent, Point3D p1, Point3D p2);

// The radius a segment's bend uses: the one of rad (vertical) and rad_h (horizontal) that
// is set, the larger of the two as signed numbers when both are, 0 when neither is.
double bend_radius(double rad, double rad_h);

// Whether a segment of length dlug has a usable bend: typ 'v' checks rad, 'h' checks
// rad_h, 'a' either; a radius counts when it is not 0 and dlug < 2 |radius|. Any other
// typ gives false.
bool bend_is_valid(double dlug, double rad, double rad_h, char typ);

// Whether a circle of radius |r| passes through both ends of a chord of length chord:
// r not 0, chord above 0 and at most 2 |r| (up to rounding).
bool arc_fits_chord(double r, double chord);

// The bend of radius r through (p1x, p1y) and (p2x, p2y): (centre x, centre y, arc length),
// the arc length carrying the sign of r. A bend that cannot exist (r = 0, coincident ends,
// or a chord longer than 2 |r|, as when the height difference of the ends is large) gives
// (0, 0, 0), the same answer as a segment without a valid bend.
Point3D parametry_luku_r(double r, double p1x, double p2x, double p1y, double p2y);

// Routines on the segments of the profiles in `odcinki`. A segment is stored at its start
// node; a profile or node index outside the project names no segment.

// Whether the segment starting at node node_ of profile tab_ has a usable bend (typ 'v'
// vertical radius `rad`, 'h' horizontal `rad_h`, 'a' either; see bend_is_valid). The
// last node starts no segment, and a segment of no length has no bend: both give false.
bool arc_is_valid(uint16_t tab_, uint16_t node_, char typ, const std::vector<odcinek> &profiles);

// The bend of segment odc_ of profile tab_ through (p1x, p1y) and (p2x, p2y), with the
// radius of bend_radius(`rad`, `rad_h`): (centre x, centre y, signed arc length);
// (0, 0, 0) when the bend cannot exist or the segment does not.
Point3D parametry_luku(uint16_t tab_, uint16_t odc_, double p1x, double p2x, double p1y, double p2y);

// Horizontal scale denominator used when the drawing's own scale is unusable: a text
// that is not a positive number.
inline constexpr uint32_t fallback_scale_x = 100;

// X-scale denominator of segment odc_ of profile tab_: the node's `scale` when above 0;
// else the profile's `pskalax` when `pskala` is set and it is above 0; else the drawing's
// horizontal profile scale, cell (1, 1) of `topcje.sag_DrawingProperties`, as a whole
// number, or `fallback_scale_x` when that cell holds no positive number. Never 0.
uint32_t skalaX(uint16_t tab_, uint16_t odc_, const std::vector<odcinek> &profiles);
