// Tank-like objects (settling tanks, separators, filter beds, treatment plants, LPG tanks
// and the built-in tank models): their sections, plan, covers, shafts and filters.
#include "drawing/writer/dxf_writer.h"

#include "core/objects/node_lookup.h"
#include "core/objects/node_tanks.h"
#include "core/objects/object_kinds.h"
#include "core/objects/osadniki_katalog.h"
#include "core/queries/ordinates.h"
#include "core/records/mat_osadnik.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/writer_state.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace symbole;

namespace {

// The tank record of node wez of the profile being drawn: the profile's record for a
// tank-like kind, else the built-in model named by the kind. False when there is none.
bool rekord_osadnika(const DrawingRun &r, uint16_t wez, mat_osadnik &os)
{
    // o is the profile being drawn, so wez has to be a valid index here: this function does not
    // check it, and dlugosc_zbiornika tests the range before calling.
    const odcinek &o = r.rysowany();
    const QString &kind = o.wezly[wez].obiekt;
    if (jest_obiekt2(kind, QStringLiteral("osadnikopodobne"))) {
        // The node's index into the profile's own tank list. A negative or too large index counts
        // as no tank, and os is left as the caller passed it.
        const int16_t idx = r.obiekt_wezla(r.rysowany_profil, wez);
        if (idx < 0 || std::size_t(idx) >= o.osadniki.size())
            return false;
        os = o.osadniki[std::size_t(idx)];
        return true;
    }
    // The built-in models are looked up by the lower-cased kind, and a name of "nil" in the filled
    // record is the sign that no model matched. By then os has already been written to, so callers
    // must go by the return value.
    osadniki_sotra_dane(kind.toLower(), os);
    if (os.dane_glowne.nazwa == QLatin1String("nil"))
        return false;
    // A built-in model is drawn without a foundation, with full-height partitions and without a
    // third cover: zero is what the drawing code below reads as "none" for the foundation and the
    // cover, and as "from top to bottom" for a partition's height.
    os.distance_to_next = 0;
    os.basement_width = 0;
    os.basement_length = 0;
    os.basement_height = 0;
    os.partition1_height = 0;
    os.partition2_height = 0;
    mat_osadnik_wlaz &c3 = os.pokrywy[2];
    c3.width = c3.length = c3.distance_from_left = c3.extension_height = c3.height = c3.filter_diameter = 0;
    return true;
}

// An arc angle of the unrotated plan turned with it by kat_ degrees.
double kat_luku(double k, double kat_)
{
    // Only the whole degrees are wrapped to 360 and the fraction is added afterwards. For k = 90
    // and kat_ = 300.5: 390 wraps to 30, and the result is 30.5.
    const double cala = std::trunc(kat_);
    return std::fmod(cala + k, 360.0) + (kat_ - cala);
}

// Where the pipe arriving at node wez ends in the profile sheet (before a drop pipe).
double x_konca_rury(const DrawingRun &r, uint16_t wez)
{
    const DrawingRun &run = r;
    const odcinek &o = r.rysowany();
    // No pipe arrives at the first node, so the position comes from the sheet's offset and the
    // node's own linia_b.
    if (wez == 0)
        return run.przesuniecie_x(o) + o.wezly[0].linia_b;
    // The pipe arriving at node wez is entry wez - 1. When no end has been recorded for it the
    // answer is 0.0, not an error.
    return size_t(wez) - 1 < r.x_rys_koniec.size() ? r.x_rys_koniec[size_t(wez) - 1] : 0.0;
}

void przedzial(DrawingRun &r, double x1, double x2)
{
    // Just the x values carry the range left out of the hatching; y is a filler of 0.
    r.kreskowanie_wykluczenia.push_back({Point2D{x1, 0.0}, Point2D{x2, 0.0}});
}

// One tank drawing: the record and its dimensions (mm; a round tank's length is its
// width), the node, the scales skx and sky (drawing units a mm across and up), S the
// manhole view, profil_sheet the profile sheet, podwojne double walls, przepad a drop
// between the node's two inverts.
struct ZbiornikRys {
    // rysuj_osadnik fills this struct by position, so the order of the fields must match its
    // initialiser. os is a copy, while wr, o and w are references that must outlive the struct.
    DXF_Writer &wr;
    mat_osadnik os;
    const odcinek &o;
    const wezel &w;
    uint16_t odc_nr_;
    int32_t L, W;
    bool okragly;
    int32_t H, Hin, Hout, D, Rt1, Rt2, Rb;
    // The wall thickness in mm; the record keeps tenths of a mm, so thickness 1200 gives T = 120.
    double T;
    // The height of the tallest cover. H includes it, so the body of the tank is H - C high.
    int32_t C;
    bool S, profil_sheet, podwojne;
    double skx, sky;
    bool przepad;

    void L_(double ax, double ay, double bx, double by) const
    {
        wr.line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_obi);
    }
    void luk(Point3D c, double r, double sa, double ea) const { arc_of_class(wr, c, r, sa, ea, klasa_obi); }
};

// The tank's section in the profile sheet or the manhole view: X0, Y its left wall at the
// inlet's invert, Yb its bottom, Yt its top, XR its right wall, Ts and Tv the wall
// thickness across and up, nad_gora the inlet above the top, d the diameter of the pipe
// arriving, C12 the higher of the first two covers.
struct PrzekrojZbiornika {
    // These are drawing units, already scaled, unlike the mm values of ZbiornikRys; d and C12 stay
    // in mm.
    double X0, Y, Yb, Yt, XR, Ts, Tv;
    bool nad_gora;
    double d;
    int32_t C12;
};

// The plan of the tank turned by kat_ about (odl, y_): a circle, or the rounded outline
// with its partitions; the covers; the foundation.
void plan_zbiornika(const ZbiornikRys &k, double odl, double y_, double kat_)
{
    DXF_Writer &wr = k.wr;
    const mat_osadnik &os = k.os;
    const int32_t L = k.L, W = k.W;
    const double skx = k.skx, sky = k.sky;
    const Point3D P0{odl, y_, 0};
    const double X0 = odl;
    const double Y = y_;
    const double XR = X0 + L * skx;
    // Everything is laid out unrotated, with the length along x and the width symmetric about y_,
    // and each point is turned about the middle of the left end just before drawing. New geometry
    // must go through R, Lr or Ar to turn with the rest.
    const auto R = [&](double x, double y) { return DXF_Writer::wspl_obrot(P0, {x, y, 0}, kat_); };
    const auto Lr = [&](double ax, double ay, double bx, double by) { wr.line_of_class(R(ax, ay), R(bx, by), klasa_obi); };
    const auto Ar = [&](double cx, double cy, double r, double sa, double ea) {
        // Turning the centre is not enough for an arc: its start and end angles have to turn by
        // the same kat_, or the corners would no longer meet the sides.
        arc_of_class(wr, R(cx, cy), r, kat_luku(sa, kat_), kat_luku(ea, kat_), klasa_obi);
    };
    const double hw = W / 2.0 * sky;
    if (k.okragly) {
        circle_of_class(wr, R(X0 + W / 2.0 * skx, Y), W / 2.0 * sky, klasa_obi);
    } else {
        // A distance of 0 from the left end means that the partition does not exist.
        for (uint16_t d : {os.partition1_left, os.partition2_left})
            if (d != 0)
                Lr(X0 + d * skx, Y - hw, X0 + d * skx, Y + hw);
        // The straight sides stop r short of each corner and quarter arcs of that radius close the
        // gaps, so the sides and arcs must be changed together.
        const double r = k.Rb * skx;
        Lr(X0, Y - hw + r, X0, Y + hw - r);
        Ar(X0 + r, Y + hw - r, r, 90, 180);
        Ar(X0 + r, Y - hw + r, r, 180, 270);
        Lr(X0 + r, Y + hw, XR - r, Y + hw);
        Ar(XR - r, Y + hw - r, r, 0, 90);
        Lr(XR, Y + hw - r, XR, Y - hw + r);
        Lr(X0 + r, Y - hw, XR - r, Y - hw);
        Ar(XR - r, Y - hw + r, r, 270, 360);
    }
    // Width 0 marks an unused cover slot. A cover with a length is a rectangle, one without is a
    // circle with the width as its diameter: distance 200 and width 600 put the centre 500 mm from
    // the left end.
    for (const mat_osadnik_wlaz &p : os.pokrywy) {
        if (p.width == 0)
            continue;
        const double dl = p.distance_from_left;
        const double pw = p.width / 2.0 * sky;
        if (p.length != 0) {
            const double x1 = X0 + dl * skx, x2 = X0 + (dl + p.length) * skx;
            Lr(x1, Y - pw, x1, Y + pw);
            Lr(x1, Y + pw, x2, Y + pw);
            Lr(x1, Y - pw, x2, Y - pw);
            Lr(x2, Y - pw, x2, Y + pw);
        } else {
            circle_of_class(wr, R(X0 + (dl + p.width / 2.0) * skx, Y), p.width / 2.0 * sky, klasa_obi);
        }
    }
    const int32_t BL = os.basement_length;
    const int32_t BW = os.basement_width;
    // A record without a foundation has nothing to outline.
    if (BL == 0 && BW == 0)
        return;
    if (BL != 0 || BW == W) {
        // The foundation is centred on the tank and sticks out equally at both ends. With L = 2000
        // and BL = 2400, x1 lies 200 mm before the left end and x2 at 2200 mm, 200 mm past the
        // right one.
        const double x1 = X0 - (BL - L) / 2.0 * skx, x2 = X0 + (L + BL) / 2.0 * skx;
        const double bw = BW / 2.0 * sky;
        Lr(x1, Y - bw, x1, Y + bw);
        Lr(x2, Y - bw, x2, Y + bw);
        Lr(x1, Y + bw, x2, Y + bw);
        Lr(x1, Y - bw, x2, Y - bw);
    } else {
        // A foundation with a width but no length is round, with BW as its diameter, about the
        // same centre as a round tank.
        circle_of_class(wr, R(X0 + W / 2.0 * skx, Y), BW / 2.0 * sky, klasa_obi);
    }
}

// The partitions, the left wall (open where the inlet enters it) and the top-left corner.
void lewa_strona_zbiornika(const ZbiornikRys &k, const PrzekrojZbiornika &q)
{
    const double skx = k.skx, sky = k.sky, X0 = q.X0, Y = q.Y, Yb = q.Yb, Yt = q.Yt, Ts = q.Ts, Tv = q.Tv;
    const int32_t Rt1 = k.Rt1, Rb = k.Rb, D = k.D;
    const bool podwojne = k.podwojne;
    // 1. partitions
    const auto przegroda = [&](uint16_t d, int16_t h) {
        if (d == 0)
            return;
        const double x = X0 + d * skx;
        // The sign of h picks the end the partition is fixed to: h = 800 stands 800 mm up from the
        // bottom, h = -800 hangs 800 mm down from the top, and 0 spans the full height.
        k.L_(x, h > 0 ? Yb + h * sky : Yt, x, h < 0 ? Yt + h * sky : Yb);
    };
    przegroda(k.os.partition1_left, k.os.partition1_height);
    przegroda(k.os.partition2_left, k.os.partition2_height);
    // 2. left wall
    if (q.nad_gora) {
        // With the inlet over the top no pipe crosses this wall, so it runs unbroken between the
        // two corners. The inner line of a double wall is shifted by Ts across and shortened by Tv
        // at both ends.
        k.L_(X0, Yt - Rt1 * skx, X0, Yb + Rb * skx);
        if (podwojne)
            k.L_(X0 + Ts, Yt - Rt1 * skx - Tv, X0 + Ts, Yb + Rb * skx + Tv);
    } else {
        // In the profile sheet the lower part stops at the invert, which leaves a gap of one pipe
        // diameter up to Y + D * sky. The manhole view has no gap: there the lower part reaches
        // the pipe's top, where the upper part begins.
        const double dol = k.S ? Y + D * sky : Y;
        k.L_(X0, dol, X0, Yb + Rb * skx);
        if (podwojne)
            k.L_(X0 + Ts, dol, X0 + Ts, Yb + Rb * skx + Tv);
        // The upper part is skipped when the pipe's top reaches the rounded corner or goes above
        // it, since the line would then run backwards.
        if (Yt - Rt1 * skx > Y + D * sky) {
            k.L_(X0, Y + D * sky, X0, Yt - Rt1 * skx);
            if (podwojne)
                k.L_(X0 + Ts, Y + D * sky, X0 + Ts, Yt - Rt1 * skx - Tv);
        }
    }
    // 3. top-left corner
    if (Rt1 != 0) {
        // The radius is scaled by skx in both directions, because an arc has one radius. The wall
        // and the top therefore also stop at Rt1 * skx, even in the vertical direction, and would
        // miss the arc's ends with sky.
        k.luk({X0 + Rt1 * skx, Yt - Rt1 * skx, 0}, Rt1 * skx, 90, 180);
        if (podwojne)
            k.luk({X0 + Rt1 * skx + Ts, Yt - Rt1 * skx - Tv, 0}, Rt1 * skx, 90, 180);
    }
}

// The inlet stub through a thick wall, over the top or after a drop, the drop pipe, and
// the top.
void wlot_i_gora_zbiornika(const ZbiornikRys &k, const PrzekrojZbiornika &q)
{
    const wezel &w = k.w;
    const double skx = k.skx, sky = k.sky, X0 = q.X0, Y = q.Y, Yt = q.Yt, Ts = q.Ts, Tv = q.Tv, T = k.T, d = q.d;
    const int32_t Rt1 = k.Rt1, Rt2 = k.Rt2, L = k.L, D = k.D;
    const bool przepad = k.przepad;
    // 4. inlet stub
    if (k.profil_sheet && (T > 50 || k.H - q.C12 < k.Hin || przepad)) {
        // After a drop the stub starts one diameter past the end of the arriving pipe, because the
        // drop pipe, centred half a diameter past that end, takes up the space between. d is in mm
        // and linia_a is units a metre, hence the 1000.
        const double xs = przepad ? x_konca_rury(k.wr.run, k.odc_nr_) + d / 1000.0 * w.linia_a : X0;
        // An inlet over the top is led on to the left edge of the first cover; otherwise it
        // crosses a wall thicker than 50 mm or stops at the outer face.
        const double xe = q.nad_gora ? X0 + k.os.pokrywy[0].distance_from_left * skx : (T > 50 ? X0 + Ts : X0);
        k.L_(xs, Y, xe, Y);
        k.L_(xs, Y + D * sky, xe, Y + D * sky);
    }
    // 5. drop pipe
    if (przepad)
        k.wr.zetka(k.odc_nr_, true, 0, 0, x_konca_rury(k.wr.run, k.odc_nr_) + d / 2000.0 * w.linia_a, d, d, d, w.dno.s1,
                   w.dno.s2);
    // 6. top
    k.L_(X0 + Rt1 * skx, Yt, X0 + (L - Rt2) * skx, Yt);
    // Radius 0 is a square corner: the top then runs right up to the wall and no arc is needed.
    if (Rt2 != 0)
        k.luk({X0 + (L - Rt2) * skx, Yt - Rt2 * skx, 0}, Rt2 * skx, 0, 90);
    if (k.podwojne) {
        k.L_(X0 + Rt1 * skx + Ts, Yt - Tv, X0 + (L - Rt2) * skx - Ts, Yt - Tv);
        if (Rt2 != 0)
            k.luk({X0 + (L - Rt2) * skx - Ts, Yt - Rt2 * skx - Tv, 0}, Rt2 * skx, 0, 90);
    }
}

// The covers (the manhole view shows the first, centred); left out of the soil hatching,
// the whole tank when it lies less than 10 cm under the terrain.
void pokrywy_zbiornika(const ZbiornikRys &k, const PrzekrojZbiornika &q)
{
    const wezel &w = k.w;
    const double skx = k.skx, X0 = q.X0, XR = q.XR, Ts = q.Ts;
    const bool S = k.S;
    // 7. cover depth
    const float e = float((w.ter_ef.s1 - w.dno.s1) - (k.H - k.Hin - k.C) / 1000.0);
    // A shallow tank is excluded from the hatching over its full length at once, so the loop below
    // adds ranges for single covers only when e is over 0.1.
    if (!(e > 0.1f))
        przedzial(k.wr.run, X0, XR);
    // 8. covers
    bool pierwsza = true;
    for (const mat_osadnik_wlaz &p : k.os.pokrywy) {
        // An empty slot does not use up the first place: the manhole view shows the first cover
        // that has a width, whichever slot it is in.
        if (p.width == 0 || (S && !pierwsza))
            continue;
        pierwsza = false;
        mat_osadnik_wlaz c = p;
        // The view looks along the tank, so the distance from the left end means nothing here, and
        // the cover is centred on the width: W = 1600 with a cover of 600 gives 500. The change is
        // made on a copy, and the record stays as it was.
        if (S)
            c.distance_from_left = uint16_t(std::nearbyint((k.W - c.width) / 2.0));
        const Point3D pp{X0 + c.distance_from_left * skx, q.Yt, 0};
        k.wr.rysuj_wlaz(c, k.os, pp, k.odc_nr_, uint16_t(k.C), k.podwojne);
        if (e > 0.1f) {
            const double E = c.length != 0 ? c.length : c.width;
            const double wt = k.podwojne ? Ts : 0.0;
            // The range left out follows the cover's own extent, widened by the wall thickness on
            // both sides when the walls are drawn double.
            przedzial(k.wr.run, pp.x - wt, pp.x + E * skx + wt);
        }
    }
}

// The outlet stub in the profile sheet, the floor's ordinate, the right wall (open where
// the outlet leaves it), the bottom with its corners.
void prawa_strona_i_dno_zbiornika(const ZbiornikRys &k, const PrzekrojZbiornika &q)
{
    const DrawingInputs &in = k.wr.in;
    const wezel &w = k.w;
    const mat_osadnik &os = k.os;
    const double skx = k.skx, sky = k.sky, X0 = q.X0, Y = q.Y, Yb = q.Yb, Yt = q.Yt, XR = q.XR, Ts = q.Ts, Tv = q.Tv;
    const double T = k.T, jx = k.wr.run.jedn_na_metr_x;
    const int32_t L = k.L, D = k.D, Hin = k.Hin, Hout = k.Hout, Rt2 = k.Rt2, Rb = k.Rb;
    const bool podwojne = k.podwojne;
    // 9. outlet stub
    const double Yo = Y - (Hin - Hout) * sky;
    const mat_osadnik_wlaz &c2 = os.pokrywy[1];
    if (k.profil_sheet && w.obiekt != QLatin1String("lpg_tank") &&
        (c2.filter_diameter != 0 || T > 50 || (q.nad_gora && k.odc_nr_ + 2 < int(k.o.wezly.size())))) {
        double s = 10 * sky;
        double xi = X0 + (L - T) * skx;
        // The stub falls 2% towards the outlet: s is how much higher its inner end lies, 2.4 mm
        // for a wall of 120 mm.
        if (T > 50)
            s = T * 0.02 * sky;
        // With a filter, or an inlet above the body under the first two covers, the stub starts at
        // the right edge of the second cover instead of the wall's inner face, and the 2% fall is
        // taken over that longer way. This overrides the value set for a thick wall.
        if (c2.filter_diameter != 0 || k.H - q.C12 < Hin) {
            s = (L - c2.distance_from_left - c2.width) * 0.02 * sky;
            xi = X0 + (c2.distance_from_left + c2.width) * skx;
        }
        k.L_(XR, Yo, xi, Yo + s);
        k.L_(XR, Yo + D * sky, xi, Yo + s + D * sky);
    }
    // 10. floor ordinate
    if (in.options.cb_TankBottomOrdinate) {
        // The ordinate is printed in metres, as the node's s2 invert less the inlet's height over
        // the floor: 100.50 with Hin = 1500 gives 99.00.
        k.wr.symb_rzedna(float(XR + 0.1 * jx), float(Yb), platform::format_f(w.dno.s2 - Hin / 1000.0), true, true,
                         false);
        k.wr.line_of_class({XR, Yb, 0}, {XR + 0.4 * jx, Yb, 0}, klasa_koment);
    }
    // 11. right wall
    if (q.nad_gora) {
        k.L_(XR, Yt - Rt2 * skx, XR, Yb + Rb * skx);
        if (podwojne)
            k.L_(XR - Ts, Yt - Rt2 * skx - Tv, XR - Ts, Yb + Rb * skx + Tv);
    } else {
        // The top of the outlet pipe, that is Yo + D * sky.
        const double otwor = Y - (Hin - Hout - D) * sky;
        // The part above the outlet is drawn when there is an outlet and its top lies below the
        // rounded corner. With Hout 0 or less there is no opening, and y1 below starts the one
        // unbroken wall at the corner.
        if (Hout > 0 && otwor < Yt - Rt2 * skx) {
            k.L_(XR, Yt - Rt2 * skx, XR, otwor);
            if (podwojne)
                k.L_(XR - Ts, Yt - Rt2 * skx - Tv, XR - Ts, otwor);
        }
        // The profile sheet starts the lower part at the outlet's invert, leaving the opening
        // free; the manhole view starts it at the pipe's top, so both parts join.
        const double y1 = Hout <= 0 ? Yt - Rt2 * skx : (k.S ? otwor : Yo);
        k.L_(XR, y1, XR, Yb + Rb * skx);
        if (podwojne)
            k.L_(XR - Ts, y1, XR - Ts, Yb + Rb * skx + Tv);
    }
    // 12. bottom-right corner
    if (Rb != 0) {
        k.luk({XR - Rb * skx, Yb + Rb * skx, 0}, Rb * skx, 270, 0);
        if (podwojne)
            k.luk({XR - Rb * skx - Ts, Yb + Rb * skx + Tv, 0}, Rb * skx, 270, 0);
    }
    // 13. bottom
    k.L_(X0 + (L - Rb) * skx, Yb, X0 + Rb * skx, Yb);
    if (Rb != 0)
        k.luk({X0 + Rb * skx, Yb + Rb * skx, 0}, Rb * skx, 180, 270);
    if (podwojne) {
        k.L_(X0 + (L - Rb) * skx - Ts, Yb + Tv, X0 + Rb * skx + Ts, Yb + Tv);
        if (Rb != 0)
            k.luk({X0 + Rb * skx + Ts, Yb + Rb * skx + Tv, 0}, Rb * skx, 180, 270);
    }
}

// The two supports under the tank and its foundation.
void podpory_zbiornika(const ZbiornikRys &k, const PrzekrojZbiornika &q)
{
    const mat_osadnik &os = k.os;
    const double skx = k.skx, sky = k.sky, X0 = q.X0, Yb = q.Yb;
    const int32_t L = k.L, W = k.W;
    // 14, 15. supports
    const auto podpora = [&](double x1, double x2) {
        // Both supports get the height of the first one, so they end on one level, where the
        // foundation begins.
        const double yd = Yb - os.base1_height * sky;
        k.L_(x1, Yb, x1, yd);
        k.L_(x2, Yb, x2, yd);
        k.L_(x1, yd, x2, yd);
    };
    if (os.base1_width != 0) {
        const double x1 = X0 + os.base1_distance_from_left * skx;
        podpora(x1, x1 + os.base1_width * skx);
    }
    // The second support is measured from the right end, so its first x is the right edge and its
    // second the left.
    if (os.base2_width != 0)
        podpora(X0 + (L - os.base2_distance_from_right) * skx,
                X0 + (L - os.base2_distance_from_right - os.base2_width) * skx);
    // 16. foundation
    if (os.basement_height == 0)
        return;
    int32_t BW = os.basement_width;
    int32_t BL = os.basement_length;
    // A missing length is derived: a width alone means a round foundation, whose side view is as
    // long as its diameter, and with neither given the foundation is as long as the tank. L = 2000
    // and BL = 2400 then give edges 200 mm outside the tank on each side.
    if (BW == 0)
        BW = W;
    else if (BL == 0)
        BL = BW;
    if (BL == 0)
        BL = L;
    const double xl = X0 + (L - BL) / 2.0 * skx;
    const double xp = X0 + (L - (L - BL) / 2.0) * skx;
    const double yg = Yb - os.base1_height * sky;
    const double yd = yg - os.basement_height * sky;
    k.L_(xl, yg, xl, yd);
    k.L_(xp, yg, xp, yd);
    k.L_(xl, yg, xp, yg);
    k.L_(xl, yd, xp, yd);
}

} // namespace

// The length in metres of the tank at node wez. A node out of range, a kind that is not a tank and
// a tank without a record all give 0.0, so callers cannot tell these cases apart.
double DrawingRun::dlugosc_zbiornika(uint16_t wez) const
{
    const odcinek &o = rysowany();
    mat_osadnik os;
    if (wez >= o.wezly.size() || !jest_zbiornikowy(o.wezly[wez].obiekt) || !rekord_osadnika(*this, wez, os))
        return 0.0;
    return dlugosc_osadnika(os) / 1000.0;
}

void DXF_Writer::rysuj_osadnik(double odl, double y_, double kat_, bool z_boku, uint16_t odc_nr_)
{
    const odcinek &o = in.profiles[run.rysowany_profil];
    const wezel &w = o.wezly[odc_nr_];
    // The node's ring count restarts at 0 because rysuj_wlaz adds the rings of each cover to it;
    // without this, drawing the tank again would count them twice.
    run.policz_pierscienie(run.rysowany_profil, odc_nr_, 0);
    mat_osadnik os;
    if (!rekord_osadnika(run, odc_nr_, os))
        return;
    // For kind 'e' the filter is as wide as the second cover. This has to be set before os is
    // copied into k below, as the drawing steps read the copy.
    if (os.rodzaj_osadnika == 'e')
        os.pokrywy[1].filter_diameter = os.pokrywy[1].width;

    int32_t L = os.length;
    const int32_t W = os.width;
    // A width without a length means a round tank, which from here on is handled as one with L =
    // W.
    const bool okragly = W > 0 && L == 0;
    if (okragly)
        L = W;
    int32_t C = 0;
    for (const mat_osadnik_wlaz &p : os.pokrywy)
        C = std::max<int32_t>(C, p.height);
    // A side view is either the manhole view or the profile sheet, so S and profil_sheet are never
    // both true; in plan both are false.
    const bool S = z_boku && widok_przekroju(in);
    const bool profil_sheet = z_boku && !S;
    ZbiornikRys k{*this,
                  os,
                  o,
                  w,
                  odc_nr_,
                  L,
                  W,
                  okragly,
                  os.height,
                  os.height_inlet_bottom,
                  os.height_outlet_bottom,
                  os.inlet_diameter,
                  os.r_top_s1,
                  os.r_top_s2,
                  os.r_bottom,
                  os.thickness / 10.0,
                  C,
                  S,
                  profil_sheet,
                  S || os.thickness > 500,
                  (profil_sheet ? w.linia_a : run.wsp_poziomy) / 1000.0,
                  run.wsp_pionowy / 1000.0,
                  w.dno.s1 != w.dno.s2 && w.obiekt != QLatin1String("rewizyjna")};

    // The plan needs none of the section's coordinates, and odl and y_ are used as given, without
    // the sheet's offset.
    if (!z_boku) {
        plan_zbiornika(k, odl, y_, kat_);
        return;
    }

    double X0 = run.przesuniecie_x(o) + odl;
    double Y = y_;
    if (S) {
        // The manhole view shows the tank across, so its width takes the place of the length in
        // all the steps that follow.
        k.L = W;
        X0 = -7 * run.jedn_na_metr_x - W / 2000.0 * run.wsp_x_rysunku(o);
        // Adding Hin to the base level makes Y the inlet's invert while the bottom of the tank,
        // Yb, comes to rest on that base level above the title block.
        Y = (wysokosc_metryki(in.title_block) / 25.0 + 1) * run.jedn_na_metr_y +
            in.project.offy_przekroj * run.jedn_na_metr_y / 10.0 + k.Hin * run.wsp_pionowy / 1000.0;
    }
    const double skx = k.skx, sky = k.sky;
    // The heights are measured from the inlet's invert Y: H = 2000, Hin = 1500 and C = 200 put the
    // bottom 1500 mm below it and the top of the body 300 mm above it. The fields are filled by
    // position.
    const PrzekrojZbiornika q{X0,
                              Y,
                              Y - k.Hin * sky,
                              Y + (k.H - k.Hin - C) * sky,
                              X0 + k.L * skx,
                              k.T * skx,
                              k.T * sky,
                              k.H - C < k.Hin, // the inlet lies above the top
                              fi(run.rysowany_profil, odc_nr_, QStringLiteral("s1"), in.profiles),
                              std::max<int32_t>(os.pokrywy[0].height, os.pokrywy[1].height)};
    lewa_strona_zbiornika(k, q);
    wlot_i_gora_zbiornika(k, q);
    pokrywy_zbiornika(k, q);
    prawa_strona_i_dno_zbiornika(k, q);
    podpory_zbiornika(k, q);
}

void DXF_Writer::rysuj_filtr(Point3D p, double f_fi, double fh_nad_dno_rury, double fh_pod_dno_rury, bool rysuj_gore,
                             double skx, double sky)
{
    // p.x is the filter's right side and p.y the pipe's bottom: the outline extends left by the
    // diameter, and up and down by the two heights.
    const double xl = p.x - f_fi * skx;
    const double yt = p.y + fh_nad_dno_rury * sky;
    const double yb = p.y - fh_pod_dno_rury * sky;
    line_of_class({p.x, yt, 0}, {p.x, yb, 0}, klasa_obi);
    line_of_class({xl, yt, 0}, {xl, yb, 0}, klasa_obi);
    line_of_class({p.x, yb, 0}, {xl, yb, 0}, klasa_obi);
    if (rysuj_gore)
        line_of_class({p.x, yt, 0}, {xl, yt, 0}, klasa_obi);
}

void DXF_Writer::rysuj_wlaz(mat_osadnik_wlaz wl, mat_osadnik os, Point3D p, uint16_t odc_nr_, uint16_t max_wys,
                            bool przekroj)
{
    const odcinek &o = in.profiles[run.rysowany_profil];
    const wezel &w = o.wezly[odc_nr_];
    // The horizontal scale must be picked as in rysuj_osadnik, or the cover would not fit the tank
    // it stands on: the node's own linia_a in the profile sheet, the general scale elsewhere.
    const double skx = (in.view.tb_PreviewProfile.Down ? w.linia_a : run.wsp_poziomy) / 1000.0;
    const double sky = run.wsp_pionowy / 1000.0;
    const double E = wl.length != 0 ? wl.length : wl.width;
    const double T = os.thickness / 10.0;
    const double h = wl.height;
    // The neck stands on p, its left foot on top of the tank's body. A cover of height 0 has no
    // neck, and its rings start directly at p.
    if (h != 0) {
        const double yg = p.y + h * sky;
        line_of_class(p, {p.x, yg, 0}, klasa_obi);
        if (przekroj)
            line_of_class({p.x + T * skx, p.y, 0}, {p.x + T * skx, yg, 0}, klasa_obi);
        line_of_class({p.x + E * skx, p.y, 0}, {p.x + E * skx, yg, 0}, klasa_obi);
        if (przekroj)
            line_of_class({p.x + E * skx - T * skx, p.y, 0}, {p.x + E * skx - T * skx, yg, 0}, klasa_obi);
        line_of_class({p.x, yg, 0}, {p.x + E * skx, yg, 0}, klasa_obi);
    }
    if (wl.filter_diameter > 0) {
        const double Tp = przekroj ? T : 0.0;
        double odl_filtra = wl.filter_top_to_pipe_bottom_distance;
        // Without a given distance the filter reaches from the outlet's invert up to the top of
        // the tank, less the wall thickness when walls are drawn double.
        if (odl_filtra == 0)
            odl_filtra = std::nearbyint(os.height - os.height_outlet_bottom - Tp);
        // The filter hangs at the level of the following node's invert; at the last node, which
        // has no follower, the node's own is used.
        const std::size_t nast = std::min<std::size_t>(odc_nr_ + 1u, o.wezly.size() - 1);
        const Point3D F{p.x + E * skx, (o.wezly[nast].dno.s2 - run.poziom_porownawczy) * run.wsp_pionowy, 0};
        // Below the pipe the filter goes half way to the floor: an outlet at 1400 mm and a wall of
        // 100 mm give 650 mm.
        rysuj_filtr(F, wl.filter_diameter, odl_filtra, (os.height_outlet_bottom - Tp) * 0.5, odl_filtra != 0, skx, sky);
    }
    // The terrain is read at both edges of the cover. A missing value at the left edge falls back
    // to the one at the node, and a missing value at the right edge to whatever the left one ended
    // up as.
    double t1 = run.punkty.of(run.rysowany_profil).design_terrain(w.odl + wl.distance_from_left / 1000.0);
    double t2 = run.punkty.of(run.rysowany_profil).design_terrain(w.odl + (wl.distance_from_left + E) / 1000.0);
    if (t1 == no_ordinate)
        t1 = run.punkty.of(run.rysowany_profil).design_terrain(w.odl);
    // Without a design terrain line the rings reach the node's design terrain, never the
    // line's "no ordinate" mark.
    if (t1 == no_ordinate)
        t1 = std::max(w.terp_ef.s1, w.terp_ef.s2);
    if (t2 == no_ordinate)
        t2 = t1;
    // The higher edge decides, so that the rings reach the terrain on both sides of the cover.
    const double tg = std::max(t1, t2);
    // The height left for the rings, in drawing units: terrain over the invert, less the top of
    // the body over the invert, less the neck. For 1.5 m, 0.3 m and a neck of 200 mm that is 1.0 m
    // times wsp_pionowy. It is 0 or negative when the neck already reaches the terrain.
    const double hr =
        ((tg - w.dno.s2) - (os.height - os.height_inlet_bottom - max_wys) / 1000.0) * run.wsp_pionowy - h * sky;
    const uint16_t n = nadbudowa(p.x, p.y + h * sky, hr, wl.width / 1000.0, wl.extension_height / 1000.0, wl.length,
                                 odc_nr_, wl.max_extension_count, os.thickness / 10000.0);
    // The count is added to what earlier covers of this node left, which relies on rysuj_osadnik
    // having set it to 0 first.
    run.policz_pierscienie(run.rysowany_profil, odc_nr_,
                           uint16_t(run.pierscienie_wezla(run.rysowany_profil, odc_nr_) + n));
    if (hr > 0 && wl.max_extension_count != -1) {
        // The closing line lies on top of the n rings, but no higher than the terrain.
        const double yl = p.y + h * sky + std::min(hr, n * wl.extension_height * sky);
        line_of_class({p.x, yl, 0}, {p.x + E * skx, yl, 0}, klasa_obi);
    }
}
