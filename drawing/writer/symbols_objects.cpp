// Riser, water tank, wall passage and cabinet.
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

using namespace symbole;

namespace {

// Variable idx of the node read as a number; an empty or malformed value counts as 0 and
// the riser is still drawn.
double liczba_zmiennej(const DrawingInputs &in, uint16_t tab, uint16_t wez, int idx)
{
    double v = 0.0;
    // The cast to int8_t means idx has to stay within the range of a signed byte; the callers here
    // pass 0 to 6.
    const QString t = wyciag_var(int8_t(idx), tab, wez, false, 1, in.profiles).trimmed();
    // The finite test also turns infinities and NaN into 0, so they never reach the coordinates
    // computed from this value.
    if (!platform::parse_number(t, &v) || !std::isfinite(v))
        return 0.0;
    return v;
}

// A flag counts as set only when the trimmed text is exactly "1"; an empty value, "true" or "01"
// reads as clear.
bool flaga(const DrawingInputs &in, uint16_t tab, uint16_t wez, int idx)
{
    return wyciag_var(int8_t(idx), tab, wez, false, 1, in.profiles).trimmed() == QLatin1String("1"); }

// A closed rectangle of four LINEs, half sizes hx along and hy across, centred on c and
// turned by kat degrees.
void prostokat_obrocony(DXF_Writer &w, Point3D c, double hx, double hy, double kat, int klasa)
{
    // Corners are laid out unturned around c, starting lower left and going round in order, and
    // each is then turned about c. The order matters because the loop joins neighbours.
    const Point3D r[4] = {DXF_Writer::wspl_obrot(c, {c.x - hx, c.y - hy, 0}, kat),
                          DXF_Writer::wspl_obrot(c, {c.x + hx, c.y - hy, 0}, kat),
                          DXF_Writer::wspl_obrot(c, {c.x + hx, c.y + hy, 0}, kat),
                          DXF_Writer::wspl_obrot(c, {c.x - hx, c.y + hy, 0}, kat)};
    // The modulo closes the outline: side 3 runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i)
        w.line_of_class(r[i], r[(i + 1) % 4], klasa);
}

} // namespace

// In plan the riser is a plain circle. From the side it is built around the vertical axis x, with
// heights measured up from the pipe invert t. Variable 0 is the diameter in millimetres, variables
// 1 and 2 are heights in metres, and variables 3 to 6 are flags choosing the details.
void DXF_Writer::pion(uint16_t nr_tab, uint16_t nr_odc, bool z_boku)
{
    const odcinek &o = profil(in, nr_tab);
    const wezel &w = o.wezly[nr_odc];
    const double d = liczba_zmiennej(in, nr_tab, nr_odc, 0) / 1000.0;
    if (!z_boku) {
        const SchemePoint P = run.na_schemacie(nr_tab, nr_odc);
        circle_of_class(*this, {P.dx, P.dy, 0}, d * run.wsp_poziomy / 2, klasa_dno_wyk, klasa_rura);
        return;
    }
    const double h1 = liczba_zmiennej(in, nr_tab, nr_odc, 1);
    const double h2 = liczba_zmiennej(in, nr_tab, nr_odc, 2);
    const bool f3 = flaga(in, nr_tab, nr_odc, 3), f4 = flaga(in, nr_tab, nr_odc, 4), f5 = flaga(in, nr_tab, nr_odc, 5),
               f6 = flaga(in, nr_tab, nr_odc, 6);
    const double v = run.wsp_pionowy;
    const double la = w.linia_a;
    const double jx = run.jedn_na_metr_x;
    const bool ostatni = nr_odc + 1u == o.wezly.size();
    // The last node has no pipe after it, so diameter and invert come from the pipe that arrives
    // there: index nr_odc - 1 and dno.s2.
    const double oo = (ostatni ? fi(nr_tab, int32_t(nr_odc) - 1, QStringLiteral("s1"), in.profiles) : w.fi.s1) / 1000.0;
    const double t = ((ostatni ? w.dno.s2 : w.dno.s1) - run.poziom_porownawczy) * v;
    // Mirrors the pipe stub: +1 points it right towards the next node, -1 points it left at the
    // last node. Horizontal offsets multiplied by u flip together, so a new line on the stub side
    // needs it too.
    const double u = ostatni ? -1.0 : 1.0;
    const double x = run.przesuniecie_x(o) + w.linia_b;
    // The height h1 starts at the pipe crown, not the invert: with oo = 0.2 and h1 = 1.0 the top
    // lies 1.2 m above the invert.
    const double top = t + (oo + h1) * v;
    const auto L = [&](double ax, double ay, double bx, double by) { line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_rura); };

    // Two slopes rise from d either side of the axis and meet 0.05 m above the top.
    if (f4) {
        L(x - d * la, top, x, top + 0.05 * v);
        L(x + d * la, top, x, top + 0.05 * v);
    }
    if (f3) {
        // E is the low end of a slanted stroke 0.4 m high whose middle lies h2 below the top. With
        // oo = 0.2, h1 = 3 and h2 = 1 it falls from 2.4 to 2.0 m, centred on 2.2.
        const double E = t + (oo + h1 - h2 - 0.2) * v;
        L(x - 0.3 * la, E + 0.4 * v, x + 0.3 * la, E);
        // An empty text for variable 2 suppresses the dimension, although h2 would still read as 0
        // and the stroke is still drawn.
        if (!wyciag_var(2, nr_tab, nr_odc, true, 1, in.profiles).trimmed().isEmpty())
            wymiar({x + 0.4 * jx, t + (oo + h1 - h2) * v, 0}, h2, true, true, true, 15);
    }
    if (!jedna_linia(in)) {
        // The wall on the stub side starts at the pipe crown and the far wall at the invert, which
        // leaves the opening for the stub. With f5 both start higher, at 2 and 1.5 diameters, to
        // meet the slanted connection drawn below.
        L(x + u * d / 2 * la, f5 ? t + 2 * oo * v : t + oo * v, x + u * d / 2 * la, top);
        L(x - u * d / 2 * la, f5 ? t + 1.5 * oo * v : t, x - u * d / 2 * la, top);
        if (f5 && f6) {
            L(x, t + oo * v, x - u * d / 2 * la, t + oo * v);
            L(x - u * d / 2 * la, t + oo * v, x - u * d / 2 * la, t);
            L(x + 1.5 * u * d * la, t, x - 0.5 * u * d * la, t);
            L(x - u * d / 2 * la, t + 1.5 * oo * v, x, t + oo * v);
            L(x + u * d / 2 * la, t + 2 * oo * v, x + 1.5 * u * d * la, t + oo * v);
        } else if (f5) {
            L(x + 1.5 * u * d * la, t, x + u * d * la, t);
            L(x - u * d / 2 * la, t + 1.5 * oo * v, x + u * d * la, t);
            L(x + u * d / 2 * la, t + 2 * oo * v, x + 1.5 * u * d * la, t + oo * v);
        } else {
            // Straight connection: the invert line runs on to the far wall, while the crown line
            // stops at the near wall, where the opening is. Both end 1.5 d from the axis.
            L(x - u * d / 2 * la, t, x + 1.5 * u * d * la, t);
            L(x + u * d / 2 * la, t + oo * v, x + 1.5 * u * d * la, t + oo * v);
            if (f6)
                L(x - u * (d / 2 * la + 0.02 * jx), t + oo * v, x - u * (d / 2 * la + 0.02 * jx), t);
        }
        return;
    }
    // k counts half diameters above the invert, so 0 draws the single line at the invert, 1 at the
    // pipe axis and 2 at the crown.
    const double k = double(run.tryb_jednej_linii) * in.view.rg_PipeOrdinateMode;
    // With f5 the riser starts half a diameter higher, where the slanted stub drawn last meets it.
    // For oo = 0.2 and k = 0 that is 0.1 m above the invert.
    const double m = f5 ? k + 1 : k;
    L(x, t + m * oo / 2 * v, x, top);
    if (f6 || !f5)
        L(x + 1.5 * u * d * la, t + k * oo / 2 * v, x, t + k * oo / 2 * v);
    if (f5)
        L(x + 1.5 * u * d * la, t + k * oo / 2 * v, x, t + (k + 1) * oo / 2 * v);
}

void DXF_Writer::reservoir(uint16_t nr_tab, uint16_t nr_odc, bool z_boku)
{
    const odcinek &o = profil(in, nr_tab);
    const wezel &w = o.wezly[nr_odc];
    const double W = run.wsp_x_rysunku(o);
    if (!z_boku) {
        const SchemePoint P = run.na_schemacie(nr_tab, nr_odc);
        circle_of_class(*this, {P.dx, P.dy, 0}, 0.5 * W, klasa_obi_symb);
        return;
    }
    const double v = run.wsp_pionowy;
    const double q = nr_odc + 1u == o.wezly.size() ? -1.0 : 1.0;
    const double c = w.fi.s1 / 1000.0;
    const double xc = w.odl * W + run.przesuniecie_x(o);
    const double T = (w.ter_ef.s1 - run.poziom_porownawczy) * v;
    const linia_def &kl = run.klasa_linii(klasa_obi_symb);
    // The y passed is terrain level plus the full 1.5 m height, and the x is half a width left of
    // centre.
    rect(0, 0, float(1.5 * v), float(W), {xc - 0.5 * W, T + 1.5 * v, 0}, kl.kolor, kl.warstwa, QStringLiteral("1111"));
    line_colour_layer(*this, {xc - 0.5 * W, T + 1.05 * v, 0}, {xc + 0.5 * W, T + 1.05 * v, 0}, klasa_koment, klasa_obi_symb);
    poziom_wody({xc - 0.1 * W, T + 1.05 * v, 0}, true);

    const double zag = w.zag.s2;
    // The pipe comes down from the terrain and bends towards q. This outer wall lies on the side
    // away from the bend, c / 2 from the axis. Its arc centre is c / 2 + 0.1 beyond the axis, so
    // the radius has to be c + 0.1 for line and arc to meet. The arc bottoms out at depth zag.
    const double x1 = xc - q * c / 2 * W;
    const double y1 = T - zag * v + (c + 0.1) * W;
    line_of_class({x1, y1, 0}, {x1, T, 0}, klasa_rura);
    arc_of_class(*this, {xc + q * (c / 2 + 0.1) * W, y1, 0}, (c + 0.1) * W, 225 - 45 * q, 315 - 45 * q, klasa_rura);
    // The inner wall shares the arc centre's x but has radius 0.1, and its lowest point is one
    // diameter above the outer one. With c = 0.2 the radii are 0.3 and 0.1.
    const double x2 = xc + q * c / 2 * W;
    const double y2 = T - (zag - c) * v + 0.1 * W;
    line_of_class({x2, y2, 0}, {x2, T, 0}, klasa_rura);
    arc_of_class(*this, {xc + q * (c / 2 + 0.1) * W, y2, 0}, 0.1 * W, 225 - 45 * q, 315 - 45 * q, klasa_rura);
}

void DXF_Writer::przejscie(uint16_t nr_tab, uint16_t nr_odc, bool z_boku)
{
    const odcinek &o = profil(in, nr_tab);
    const wezel &w = o.wezly[nr_odc];
    const double dm = fi_wezla(in, nr_tab, nr_odc) / 1000.0;
    const double v = run.wsp_pionowy;
    const double s = srednica_symbolu(fi(nr_tab, nr_odc, QStringLiteral("s1"), in.profiles) / 1000.0 * v, z_boku);
    // The symbol size is converted back from drawing units to metres, because each view applies
    // its own scale below. A zero vertical scale gives size 0 instead of a division by zero.
    const double g = v != 0.0 ? s / v : 0.0;
    const double p = g / 2;
    const double q = g / 4;
    const double H = 1.5 * dm;
    if (z_boku) {
        const double x = run.przesuniecie_x(o) + w.linia_b;
        // The lower of the two inverts plus half the diameter gives the height on which the
        // rectangle is centred.
        const double yc = (std::min(w.dno.s1, w.dno.s2) + dm / 2 - run.poziom_porownawczy) * v;
        const linia_def &kl = run.klasa_linii(klasa_obi);
        rect(0, 0, float(H * v), float(q * w.linia_a), {x - q / 2 * w.linia_a, yc + H / 2 * v, 0}, kl.kolor,
             kl.warstwa, QStringLiteral("1111"));
        return;
    }
    const SchemePoint P = run.na_schemacie(nr_tab, nr_odc);
    prostokat_obrocony(*this, {P.dx, P.dy, 0}, q * run.wsp_poziomy / 2, p * run.wsp_poziomy / 2, P.kierunek, klasa_rura);
}

void DXF_Writer::szafka(uint16_t nr_tab, uint16_t nr_odc, float wspl_x, float, float wys, float fi_l, float fi_r,
                        bool z_boku)
{
    const odcinek &o = profil(in, nr_tab);
    const wezel &w = o.wezly[nr_odc];
    if (!z_boku) {
        const SchemePoint P = run.na_schemacie(nr_tab, nr_odc);
        prostokat_obrocony(*this, {P.dx, P.dy, 0}, 0.125 * run.wsp_poziomy, 0.3 * run.wsp_poziomy, P.kierunek, klasa_rura);
        return;
    }
    double la_l = o.wezly[nr_odc > 0 ? nr_odc - 1 : 0].linia_a;
    double la_r = w.linia_a;
    // This must precede the zero substitutions below, which can change the sign of fi_l.
    if (fi_l < 0)
        std::swap(la_l, la_r);
    // Zero means "same as the other side", while a negative diameter suppresses its side. So 0 and
    // 63 draw both sides with 63, but 0 and -1 draw neither.
    if (fi_l == 0)
        fi_l = fi_r;
    if (fi_r == 0)
        fi_r = fi_l;
    const double fl = fi_l / 1000.0;
    const double fr = fi_r / 1000.0;
    // tw is 0 in single-line mode, which skips the second wall and cancels the diameter offset of
    // the outermost line.
    const double tw = jedna_linia(in) ? 0.0 : 1.0;
    const double v = run.wsp_pionowy;
    const double x = wspl_x;
    // Height the pipe gains or loses over the bend's horizontal reach, with the slope in percent:
    // fl = 0.1 and a slope of 2 give 0.35 m * 2% = 0.007 m. It is added on the left and subtracted
    // on the right.
    const double hs = in.slope_sign * 0.01 * (3 * fl + 0.05) * w.spad * v;
    const double gora = (wys + 0.5) * v;
    const linia_def &kl = run.klasa_linii(klasa_obi);
    rect(0, 0, float(0.5 * v), float(0.25 * la_l), {x - 0.125 * la_l, (wys + 1.0) * v, 0}, kl.kolor, kl.warstwa,
         QStringLiteral("1111"));
    const auto L = [&](double ax, double ay, double by) { line_of_class({ax, ay, 0}, {ax, by, 0}, klasa_rura); };
    if (fl >= 0) {
        // One scale serves both directions of a radius, since an arc must stay round; the smaller
        // of the two is used.
        const double r = std::min(v, la_l);
        const double K = (w.dno.s1 - run.poziom_porownawczy) * v;
        // y1 and y2 are the centre heights of the outer and inner arcs, which is also where the
        // vertical walls begin. For fl = 0.1 the radii are 0.3 and 0.2 times r.
        const double y1 = 3 * fl * r + K + hs;
        const double y2 = K + fl * v + 2 * fl * r + hs;
        L(x - 0.05 * la_l, y1, gora);
        L(x - 0.04 * la_l, y1, gora);
        if (tw != 0)
            L(x - 0.05 * la_l - fl * la_l, y2, gora);
        L(x - 0.06 * la_l - fl * la_l * tw, y2, gora);
        arc_of_class(*this, {x - (3 * fl + 0.05) * la_l, K + 3 * fl * r + hs, 0}, 3 * fl * r, 270, 0, klasa_rura);
        if (tw != 0)
            arc_of_class(*this, {x - (3 * fl + 0.05) * la_l, y2, 0}, 2 * fl * r, 270, 0, klasa_rura);
    }
    if (fr >= 0) {
        // Mirror image of the left side, using the other invert, the right-hand scale and arcs
        // from 180 to 270 degrees.
        const double r = std::min(v, la_r);
        const double K = (w.dno.s2 - run.poziom_porownawczy) * v;
        const double y1 = 3 * fr * r + K - hs;
        const double y2 = K + fr * v + 2 * fr * r - hs;
        L(x + 0.05 * la_r, y1, gora);
        L(x + 0.04 * la_r, y1, gora);
        if (tw != 0)
            L(x + 0.05 * la_r + fr * la_r, y2, gora);
        L(x + 0.06 * la_r + fr * la_r * tw, y2, gora);
        arc_of_class(*this, {x + (3 * fr + 0.05) * la_r, K + 3 * fr * r - hs, 0}, 3 * fr * r, 180, 270, klasa_rura);
        if (tw != 0)
            arc_of_class(*this, {x + (3 * fr + 0.05) * la_r, y2, 0}, 2 * fr * r, 180, 270, klasa_rura);
    }
}
