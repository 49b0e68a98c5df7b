// Pipe bends: an arc true to size in metres, kept as a block and inserted at the view's
// unequal scales, so that it shows as the correctly distorted curve.
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

#include "core/queries/bends.h"
#include "drawing_model/block_entities.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <cmath>

namespace {

// The unsigned angle about c from the circle's rightmost point (radius r) to b, degrees.
double kat_od_poziomu(Point3D c, double r, Point3D b) { return kat_srodkowy(c, Point3D{c.x + r, c.y, 0}, b); }

// DXF numbers take a decimal point whatever the locale.
QString liczba_g(double v) { return platform::format_general_dot(v); }
QString liczba_5(double v) { return platform::format_fixed_dot(v, 5); }

} // namespace

// Undoes the drawing scales about p1, builds the true circle there and lets the insert apply the
// scales again. Returns the BLOCK text even when that block was already listed, or an empty string
// when the profile or node index is out of range.
QString DXF_Writer::linia_jako_luk(Point3D p1, Point3D p2, uint16_t odc_, uint8_t line_color_idx, bool draw_arrow,
                                   bool rys_kote, bool rys_profil)
{
    // The profile comes from the run's state; odc_ indexes the nodes within it.
    const uint16_t p = run.rysowany_profil;
    if (p >= in.profiles.size() || odc_ >= in.profiles[p].wezly.size())
        return {};
    const odcinek &o = in.profiles[p];
    const wezel &w = o.wezly[odc_];
    double F = rys_profil ? w.linia_a : run.wsp_x_rysunku(o);
    // F divides below and is also the insert's x scale, so zero becomes 1.
    if (F == 0.0)
        F = 1.0;
    const double R = rys_profil ? w.rad : w.rad_h;
    const double wsp = run.wsp_pionowy != 0.0 ? run.wsp_pionowy : 1.0;
    p1.z = 0.0;
    // The chord's end in unscaled metres from p1. With p1 = (10, 2), p2 = (30, 12), F = 2 and wsp
    // = 5 it is (20, 4), and the insert brings it back to (30, 12).
    const Point3D p2b{p1.x + (p2.x - p1.x) / F, p1.y + (p2.y - p1.y) / wsp, 0};
    const Point3D C = rys_profil ? Point3D{p1.x + w.luk_dx, p1.y + w.luk_dy, 0} : circle_center(p1, p2b, R);

    // The arc has a lowest or highest point between its ends only when the centre lies between
    // them.
    if (rys_kote && p1.x < C.x && C.x < p2b.x) {
        const double xm = p1.x + (C.x - p1.x) * w.linia_a - 0.1 * run.jedn_na_metr_y;
        // The signed R gives the bottom of a sag and the top of a crest with one formula.
        const double ym = p1.y + (C.y - p1.y) * run.wsp_pionowy - R * run.wsp_pionowy;
        symb_rzedna(float(xm), float(ym), platform::format_fixed(ym / wsp + run.poziom_porownawczy, 2), true, true, false);
    }

    // The arc runs counter-clockwise: below its centre up to the chord's end (a sag,
    // R > 0), or above it from the chord's end on (a crest).
    const double m = kat_od_poziomu(C, std::abs(R), p2b);
    const double theta = kat_srodkowy(C, p1, p2b);
    double a0, a1;
    // With m = 80 and theta = 20 a sag runs from 260 to 280 degrees, a crest from 80 to 100.
    if (R > 0) {
        a0 = 360.0 - m - theta;
        a1 = 360.0 - m;
    } else {
        a0 = m;
        a1 = m + theta;
    }

    // An index past the last line class takes the last one.
    const linia_def &kl = run.klasa_linii(std::min<size_t>(line_color_idx, run.in.line_classes.size() - 1));
    const QString warstwa = run.warstwa_dxf(kl.warstwa);
    const QString kolor = QString::number(kl.kolor);
    const QString nazwa = QStringLiteral("ARC_%1_%2_%3").arg(p).arg(odc_).arg(line_color_idx);
    // Group codes and values alternate, so they must stay paired. The block's base point is p1,
    // which therefore stays in place under any scale.
    const QStringList linie{QStringLiteral("  0"), QStringLiteral("BLOCK"), QStringLiteral("  8"), warstwa,
                            QStringLiteral(" 62"), kolor, QStringLiteral("  2"), nazwa, QStringLiteral(" 70"),
                            QStringLiteral("     0"), QStringLiteral(" 10"), liczba_g(p1.x), QStringLiteral(" 20"),
                            liczba_g(p1.y), QStringLiteral("  3"), nazwa, QStringLiteral("  1"), QString(),
                            QStringLiteral("  0"), QStringLiteral("ARC"), QStringLiteral("  8"), warstwa,
                            QStringLiteral(" 62"), kolor, QStringLiteral(" 10"), liczba_g(C.x), QStringLiteral(" 20"),
                            liczba_g(C.y), QStringLiteral(" 40"), liczba_5(std::abs(R)), QStringLiteral(" 50"),
                            liczba_5(a0), QStringLiteral(" 51"), liczba_5(a1), QStringLiteral("  0"),
                            QStringLiteral("ENDBLK")};
    const QString blok = linie.join(QStringLiteral("\r\n"));
    // A block name may be defined only once; the insert below is written on every call.
    if (!run.nazwy_blokow_dxf.contains(nazwa)) {
        run.nazwy_blokow_dxf.insert(nazwa);
        run.lista_blokow_dxf.append(blok);
    }

    Insert_(Point3D{0, 0, 1}, p1, Point3D{F, run.wsp_pionowy, 0}, 0.0, kl.kolor, {}, nazwa)
        .write_to_DXF(IO_Chan, warstwa);

    if (draw_arrow) {
        const double jx = run.jedn_na_metr_x;
        const double m2 = kat_od_poziomu(C, std::abs(R), p1);
        Point3D A = przesun_punkt(p1, C, 0.7 * jx, false);
        arrow(A.x, A.y, p1.x, p1.y, true, klasa_koment);
        Point3D B = przesun_punkt(p1, C, 0.1 * jx, false);
        tekst t;
        t.tresc = QStringLiteral("R%1 m").arg(platform::format_general(std::abs(R)));
        t = run.teksty(t, QStringLiteral("t_pro"));
        // The arrow is already drawn, so this shift moves only the text off its line.
        const double d = (R > 0 ? -0.02 : 0.02) * jx;
        A.x += d;
        B.x += d;
        // The text runs from p1 towards the centre: for m2 = 100 a sag gives 440 % 360 = 80
        // degrees, a crest 280.
        const long obrot = R > 0 ? std::lround(360.0 - m2 + 180.0) % 360 : std::lround(m2 + 180.0) % 360;
        text_of(t, B, A, t.wysokosc * 0.7 * jx, 0, int(obrot));
    }
    return blok;
}

