// The anchor of a node symbol and the fittings of pressure networks: gate valve, valve
// and check valve, hydrant, standpipe, drain, air valve, water meter and a row of fittings.
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"

#include <algorithm>
#include <cmath>

using namespace symbole;

namespace {

// The terrain height of node odc_ of the profile being drawn: its larger design terrain.
double wys_terenu(const DrawingRun &r, uint16_t odc_)
{
    const wezel &w = r.rysowany().wezly[odc_];
    // Metres above the sheet's datum times the vertical scale, so the result is a drawing y that
    // the symbols use directly. Terrain at 102.50 over a datum of 100 gives 2.5 * wsp_pionowy.
    return (std::max(w.terp_ef.s1, w.terp_ef.s2) - r.poziom_porownawczy) * r.wsp_pionowy;
}

// The pipe diameter comes in millimetres and is scaled by the vertical factor in the scheme as
// well as in the profile; srednica_symbolu then turns it into the symbol's size.
double rozmiar(const DXF_Writer &w, double d_mm, bool z_boku)
{
    return w.srednica_symbolu(d_mm / 1000.0 * w.run.wsp_pionowy, z_boku);
}

} // namespace

// The returned z is not a height: it carries the rotation angle in degrees, which callers pass on
// to wspl_obrot. In the profile it is 0, so the same rotated drawing code serves both views.
Point3D DXF_Writer::wspl(bool z_boku, uint16_t nr_wez_)
{
    const odcinek &o = run.rysowany();
    const wezel &w = o.wezly[nr_wez_];
    if (!z_boku) {
        const SchemePoint P = run.na_schemacie(run.rysowany_profil, nr_wez_);
        return {P.dx, P.dy, P.kierunek};
    }
    const double d = fi_wezla(in, run.rysowany_profil, nr_wez_);
    // k moves the anchor up the pipe in half diameters: 0 is the invert, 1 the axis, 2 the top.
    // With d = 200 and k = 1 the anchor lies 0.1 m above the lower invert. Pipes drawn with two
    // lines use the axis.
    const double k = jedna_linia(in) ? in.view.rg_PipeOrdinateMode : 1;
    return {run.przesuniecie_x(o) + w.linia_b, run.wsp_pionowy * (std::min(w.dno.s1, w.dno.s2) - run.poziom_porownawczy + k * d / 2000.0),
            0.0};
}

void DXF_Writer::zasuwa(double wspl_x, double wspl_y, double kat_, bool z_boku, uint16_t odc_)
{
    const double x = wspl_x;
    const double y = wspl_y;
    const float dm = float(fi_wezla(in, run.rysowany_profil, odc_) / 1000.0);
    const double s = srednica_symbolu(dm * run.wsp_pionowy, z_boku);
    // In the profile the valve is made at least 1.2 pipe diameters high so that it stands out
    // beyond the pipe's two lines. Only the height grows; the width stays s.
    const double v = z_boku ? std::max(s, 1.2 * dm * run.wsp_pionowy) : s;
    const Point3D P0{x, y, 0};
    // Ends are given as if the symbol lay level and are then turned about its centre. The box and
    // stem below bypass this, so they stay upright whatever kat_ is.
    const auto L = [&](double ax, double ay, double bx, double by) {
        line_of_class(wspl_obrot(P0, {ax, ay, 0}, kat_), wspl_obrot(P0, {bx, by, 0}, kat_), klasa_obi_symb);
    };
    if (z_boku) {
        const double ht = wys_terenu(run, odc_);
        const linia_def &kl = run.klasa_linii(klasa_obi_symb);
        rect(0, 0, float(0.6 * s), float(s), {x - s / 2, ht, 0}, kl.kolor, kl.warstwa, QStringLiteral("1111"));
        line_of_class({x, y, 0}, {x, ht - 0.3 * s, 0}, klasa_obi_symb);
        line_of_class({x - 0.3 * s, ht - 0.3 * s, 0}, {x + 0.3 * s, ht - 0.3 * s, 0}, klasa_obi_symb);
    }
    // At scales smaller than 1:1000 a single upright tick, 0.1 m long at the vertical scale,
    // stands in for the two triangles. The box and stem drawn above remain.
    if (run.rysowany().pskalax > 1000) {
        L(x, y - 0.05 * run.wsp_pionowy, x, y + 0.05 * run.wsp_pionowy);
        return;
    }
    // Two upright sides and two crossing diagonals make the pair of triangles that meet at (x, y).
    L(x - s / 2, y, x - s / 2, y + v / 2);
    L(x - s / 2, y, x - s / 2, y - v / 2);
    L(x + s / 2, y + v / 2, x + s / 2, y - v / 2);
    L(x - s / 2, y + v / 2, x + s / 2, y - v / 2);
    L(x - s / 2, y - v / 2, x + s / 2, y + v / 2);
}

// Draws a circle with a T-shaped handle; zwrotny adds a line across the circle. In the profile
// kat_ is ignored and the handle points straight up.
void DXF_Writer::zawor(float wspl_x, float wspl_y, float kat_, bool zwrotny, bool z_boku, uint16_t odc_)
{
    const double s = rozmiar(*this, fi(run.rysowany_profil, odc_, QStringLiteral("s1"), in.profiles), z_boku);
    const double a = z_boku ? 0.0 : kat_;
    const Point3D C{wspl_x, wspl_y, 0};
    const auto na_okregu = [&](double kat, double r) {
        return Point3D{C.x + r * std::cos(kat * M_PI / 180.0), C.y + r * std::sin(kat * M_PI / 180.0), 0};
    };
    circle_of_class(*this, C, s / 2, klasa_obi_symb);
    if (zwrotny)
        line_of_class(na_okregu(a + 90, s / 2), na_okregu(a - 90, s / 2), klasa_obi_symb);
    // The handle starts on the circle's edge, s / 2 from the centre, and ends at 0.75 * s. For s =
    // 1 and a = 0 it runs from 0.5 to 0.75 above the centre, under a bar reaching 0.4 to each
    // side.
    const Point3D koniec = na_okregu(a + 90, 0.75 * s);
    line_of_class(na_okregu(a + 90, s / 2), koniec, klasa_obi_symb);
    const Point3D r{0.4 * s * std::cos(a * M_PI / 180.0), 0.4 * s * std::sin(a * M_PI / 180.0), 0};
    line_of_class({koniec.x - r.x, koniec.y - r.y, 0}, {koniec.x + r.x, koniec.y + r.y, 0}, klasa_obi_symb);
}

void DXF_Writer::hydrant(bool z_boku, uint16_t odc_)
{
    const Point3D A = wspl(z_boku, odc_);
    const double x = A.x;
    const double y = A.y;
    const double a = A.z;
    const double s = rozmiar(*this, fi_wezla(in, run.rysowany_profil, odc_), z_boku);
    const QString kind = run.rysowany().wezly[odc_].obiekt.toLower();
    // The type text was lowercased, so the match ignores case. A "nadz." hydrant has its box 0.8 m
    // above the terrain, the others at terrain level.
    const double h = wys_terenu(run, odc_) + (kind.contains(QStringLiteral("nadz.")) ? 0.8 * run.wsp_pionowy : 0.0);
    // f is either 0 or 1 and shifts the circle up by f * s. With 1 the centre is at y + s and its
    // lower edge at y + s / 2, exactly where the short branch from the pipe ends.
    const double f = wyciag_var(1, run.rysowany_profil, odc_, false, 1, in.profiles) == QLatin1String("1") ? 1.0 : 0.0;
    const auto L = [&](double ax, double ay, double bx, double by) {
        line_of_class(wspl_obrot(A, {ax, ay, 0}, a), wspl_obrot(A, {bx, by, 0}, a), klasa_obi_symb);
    };
    if (z_boku) {
        const linia_def &kl = run.klasa_linii(klasa_obi_symb);
        rect(0, 0, float(0.6 * s), float(s), {x - s / 2, h, 0}, kl.kolor, kl.warstwa, QStringLiteral("1111"));
        // The stem begins at the top of the circle, y + 0.5 * s or y + 1.5 * s depending on f, so
        // it never crosses the symbol.
        line_of_class({x, y + s / 2 + f * s, 0}, {x, h - 0.3 * s, 0}, klasa_obi_symb);
        line_of_class({x - 0.3 * s, h - 0.3 * s, 0}, {x + 0.3 * s, h - 0.3 * s, 0}, klasa_obi_symb);
    }
    if (f == 1.0)
        L(x, y, x, y + s / 2);
    circle_of_class(*this, wspl_obrot(A, {x, y + f * s, 0}, a), s / 2, klasa_obi_symb);
    // The slash reaches about 0.71 * s from the centre, past the radius of 0.5 * s, so its ends
    // show outside the circle.
    if (kind.contains(QStringLiteral("podz.")))
        L(x - 0.56 * s, y + f * s - 0.44 * s, x + 0.56 * s, y + f * s + 0.44 * s);
}

void DXF_Writer::zdroj(bool z_boku, uint16_t odc_)
{
    const Point3D A = wspl(z_boku, odc_);
    const double x = A.x;
    const double y = A.y;
    const double a = z_boku ? 0.0 : A.z;
    const double s = rozmiar(*this, fi_wezla(in, run.rysowany_profil, odc_), z_boku);
    // r is the y of the circle's centre: 0.8 m above the terrain in the profile, one symbol size
    // from the node in the scheme. The riser stops s / 2 short of it, at the circle's edge.
    const double r = z_boku ? wys_terenu(run, odc_) + 0.8 * run.wsp_pionowy : y + s;
    const auto L = [&](double ax, double ay, double bx, double by) {
        line_of_class(wspl_obrot(A, {ax, ay, 0}, a), wspl_obrot(A, {bx, by, 0}, a), klasa_obi_symb);
    };
    L(x, y, x, r - s / 2);
    circle_of_class(*this, wspl_obrot(A, {x, r, 0}, a), s / 2, klasa_obi_symb);
    L(x - 0.7 * s, r, x - 0.5 * s, r);
    L(x + 0.7 * s, r, x + 0.5 * s, r);
    L(x, r + 0.5 * s, x, r + 0.7 * s);
}

void DXF_Writer::spust(bool z_boku, uint16_t odc_)
{
    Point3D A = wspl(z_boku, odc_);
    // wspl gives the pipe's axis when pipes have two lines, so the anchor drops to the lower
    // invert and the drain hangs from the pipe's bottom. This must come before x and y are read
    // from A.
    if (z_boku && !jedna_linia(in)) {
        const wezel &w = run.rysowany().wezly[odc_];
        A.y = (std::min(w.dno.s1, w.dno.s2) - run.poziom_porownawczy) * run.wsp_pionowy;
    }
    const double x = A.x;
    const double y = A.y;
    const double a = A.z;
    const double s = rozmiar(*this, fi_wezla(in, run.rysowany_profil, odc_), z_boku);
    const double jy = run.jedn_na_metr_y;
    const auto R = [&](double px, double py) { return wspl_obrot(A, {px, py, 0}, a); };
    line_of_class(R(x - s / 2, y - 0.02 * jy), R(x, y - 0.1 * jy), klasa_obi_symb);
    line_of_class(R(x + s / 2, y - 0.02 * jy), R(x, y - 0.1 * jy), klasa_obi_symb);
    const Point3D p = R(x, y - 0.1 * jy);
    const Point3D k = R(x, y - 0.3 * jy);
    arrow(p.x, p.y, k.x, k.y, true, klasa_obi_symb);
}

void DXF_Writer::odpowietrznik(bool z_boku, uint16_t odc_)
{
    const Point3D A = wspl(z_boku, odc_);
    // Unlike the drain, the arrow has a fixed length of 0.3 m and does not depend on the pipe's
    // diameter.
    const Point3D k = wspl_obrot(A, {A.x, A.y + 0.3 * run.jedn_na_metr_y, 0}, A.z);
    arrow(A.x, A.y, k.x, k.y, true, klasa_obi_symb);
}

// The angle argument is unnamed and unused; the rotation is taken from the node's own anchor,
// which makes it 0 in the profile.
void DXF_Writer::wodomierz(float wspl_x, float wspl_y, float, bool z_boku, uint16_t odc_)
{
    const double s = rozmiar(*this, fi(run.rysowany_profil, odc_, QStringLiteral("s1"), in.profiles), z_boku);
    const double a = wspl(z_boku, odc_).z;
    const double q = run.rysowany().pl2r_wart != 0 ? 1.0 : -1.0;
    const Point3D C{wspl_x, wspl_y, 0};
    circle_of_class(*this, C, s / 2, klasa_obi_symb, klasa_dno_wyk);
    // The two turns differ by 180 degrees, so P1 and P2 lie on opposite sides of the centre, each
    // at distance s. The arrow passes through the centre and sticks out s / 2 beyond the circle at
    // both ends; q = -1 mirrors it left to right.
    const Point3D P1 = wspl_obrot(C, {C.x + q * s, C.y, 0}, a + 60 * q);
    const Point3D P2 = wspl_obrot(C, {C.x + q * s, C.y, 0}, a - 120 * q);
    arrow(P2.x, P2.y, P1.x, P1.y, true, klasa_obi_symb);
}

// Lays the codes out from x0 in cells of width s along y0, then turns each cell's centre about P0
// by kat. An empty or unknown code draws nothing but still takes its cell, so later symbols keep
// their places.
void symbole::rzad_armatury(DXF_Writer &w, const QStringList &kody, double x0, double y0, double s, double d_r,
                            double kat, Point3D P0, bool z_boku, uint16_t wez)
{
    const DrawingInputs &in = w.in;
    const double k = in.view.rg_PipeOrdinateMode;
    for (qsizetype i = 0; i < kody.size(); ++i) {
        const QString kod = kody[i].trimmed();
        const double xl = x0 + i * s;
        const Point3D c = DXF_Writer::wspl_obrot(P0, {xl + s / 2, y0, 0}, kat);
        if (kod == QLatin1String("zas")) {
            // The valve is asked for in its scheme form even in a section, which leaves out the
            // box at the terrain and the stem.
            w.zasuwa(c.x, c.y, kat, false, wez);
        } else if (kod == QLatin1String("z") || kod == QLatin1String("zz")) {
            w.zawor(float(c.x), float(c.y), float(kat), kod == QLatin1String("zz"), z_boku, wez);
        } else if (kod == QLatin1String("wod")) {
            w.wodomierz(float(c.x), float(c.y), float(kat), z_boku, wez);
        } else if (kod == QLatin1String("r")) {
            if (z_boku) {
                // y is the pipe's lower line, half a diameter under the row's axis. In single-line
                // mode the last term raises it by k half diameters, so k = 1 puts the one line on
                // the axis. Otherwise the second line follows d_r higher.
                const double y = y0 - d_r / 2000 * w.run.wsp_pionowy + d_r * (w.run.tryb_jednej_linii * k) / 2000 * w.run.wsp_pionowy;
                w.line_of_class({xl + s, y, 0}, {xl, y, 0}, klasa_obi_symb);
                if (!jedna_linia(in))
                    w.line_of_class({xl + s, y + d_r / 1000 * w.run.wsp_pionowy, 0}, {xl, y + d_r / 1000 * w.run.wsp_pionowy, 0},
                                    klasa_obi_symb);
            } else {
                w.line_of_class(DXF_Writer::wspl_obrot(P0, {xl, y0, 0}, kat),
                                DXF_Writer::wspl_obrot(P0, {xl + s, y0, 0}, kat), klasa_obi_symb);
            }
        }
    }
}

uint16_t DXF_Writer::grupa_armatury(double wspl_x, double wspl_y, uint16_t tab_, uint16_t wez_, bool z_boku)
{
    const QString lista = wyciag_var(0, tab_, wez_, true, 1, in.profiles);
    const QStringList kody = lista.split(QLatin1Char(';'));
    // The emptiness test is on the text, because splitting an empty string still gives one empty
    // item.
    if (lista.isEmpty() || kody.size() > 256 || !run.klasa_wlaczona(klasa_obi_symb, tab_))
        return 0;
    const double d = wez_ == 0 ? fi(tab_, 0, QStringLiteral("s1"), in.profiles) : fi_wezla(in, tab_, wez_);
    const double s = rozmiar(*this, d, z_boku);
    const SchemePoint P = run.na_schemacie(tab_, wez_);
    // The row is centred on wspl_x: three codes with s = 0.5 start 0.75 to its left. In the scheme
    // it is then turned about the node's point P.
    rzad_armatury(*this, kody, wspl_x - kody.size() * s / 2, wspl_y, s, d, z_boku ? 0.0 : P.kierunek, {P.dx, P.dy, 0},
                  z_boku, wez_);
    return 0;
}
