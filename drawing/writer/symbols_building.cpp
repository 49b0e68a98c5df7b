// Building-like nodes: the section through the outer wall (footing, floor slabs, wall,
// roof) or the wall line in the scheme, and what the kind adds at the wall: a water-meter
// set or building entry with its connection pipe, a gutter with its downpipe, a cabinet.
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/writer_state.h"
#include "platform/number_format.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace symbole;

namespace {

struct Poziom {
    double wartosc = 0.0;
    bool bez_opisu = false; // marked "x": drawn without its ordinate label
    bool zerowy = false;    // floor level 0 of the building
};

double tg(double stopnie) { return std::tan(stopnie * M_PI / 180.0); }

// The floor levels of the text of "floors_levels", lowest first; a text of "0" gives the
// terrain ordinate tm marked "x". An entry that is not a number is left out.
std::vector<Poziom> poziomy_stropow(const QString &tekst, double tm, bool *podane)
{
    QString t = tekst.trimmed();
    *podane = t != QLatin1String("0");
    if (!*podane)
        t = QStringLiteral("x") + platform::format_f(tm);
    t = popraw_separator(t);
    std::vector<Poziom> out;
    for (QString wpis : t.split(QRegularExpression(QStringLiteral("[;\r\n]")), Qt::SkipEmptyParts)) {
        wpis = wpis.trimmed();
        if (wpis.isEmpty())
            continue;
        Poziom p;
        p.bez_opisu = wpis.contains(QLatin1Char('x'), Qt::CaseInsensitive);
        wpis.remove(QLatin1Char('x'), Qt::CaseInsensitive);
        wpis = wpis.trimmed();
        p.zerowy = wpis.size() > 1 && wpis[0] == QLatin1Char('0') && wpis[1].isDigit();
        double v = 0.0;
        if (!platform::parse_number(wpis, &v) || !std::isfinite(v))
            continue;
        // Levels are kept to centimetres.
        if (!platform::parse_number(platform::format_f(v), &p.wartosc))
            p.wartosc = v;
        out.push_back(p);
    }
    std::stable_sort(out.begin(), out.end(), [](const Poziom &a, const Poziom &b) { return a.wartosc < b.wartosc; });
    return out;
}

} // namespace

void DXF_Writer::budynek(uint16_t nr_tab, uint16_t nr_odc, bool z_boku, bool kierunek)
{
    odcinek &o = odcinki[nr_tab];
    wezel &w = o.wezly[nr_odc];
    if (!jest_obiekt2(w.obiekt, QStringLiteral("budynkopodobne")))
        return;
    const odcinek &r = rysowany();
    const double v = wsp_pionowy;
    const double jx = jedn_na_metr_x;
    const double pw = poziom_porownawczy;
    const auto num = [&](int i, uint8_t level = 1) { return object_variable_number(int8_t(i), nr_tab, nr_odc, level); };
    const auto txt = [&](int i) { return wyciag_var(int8_t(i), nr_tab, nr_odc, false, 1).trimmed(); };
    const bool ostatni = nr_odc + 1u == o.wezly.size();
    const bool pierwszy = nr_odc == 0;
    const double L2 = num(2);
    const bool prawa = (ostatni && L2 == -1.5) || L2 > 0;
    const double s = prawa ? -1.0 : 1.0;
    const double Xn = r.przesuniecie_x + r.wezly[nr_odc].linia_b;
    const double kL = r.wezly[nr_odc > 0 ? nr_odc - 1 : 0].linia_a;
    const double kR = r.wezly[nr_odc].linia_a;
    const double kb = prawa ? kR : kL;
    const double ko = prawa ? kL : kR;
    const dwie_wart &ter = topcje.cb_CalculateDepthToProjGroundLevel ? w.terp_ef : w.ter_ef;
    const double Tm = prawa ? ter.s2 : ter.s1;
    const double Zt = (Tm - pw) * v;
    const double Dp = fi(nr_tab, prawa ? int32_t(nr_odc) - 1 : nr_odc, QStringLiteral("s1")) / 1000.0 * v;
    const double Zi = (prawa ? w.dno.s2 : w.dno.s1) - pw;
    const double W3 = num(3), W4 = num(4), W6 = num(6), W8 = num(8), W9 = num(9), W10 = num(10);
    const bool dach = txt(5) == QLatin1String("1");

    bool podane = false;
    const std::vector<Poziom> poziomy = poziomy_stropow(wyciag_var(1, nr_tab, nr_odc, false, 1), Tm, &podane);
    const double L0 = poziomy.empty() ? Tm : poziomy.front().wartosc;
    const Poziom *zerowy = nullptr;
    for (const Poziom &p : poziomy)
        if (p.zerowy && !zerowy)
            zerowy = &p;

    // Footing depth below the terrain.
    const double W0 = num(0);
    double F = W0;
    if (F == 0) {
        F = (topcje.cb_CalculateDepthToProjGroundLevel ? w.terp_ef.s1 : w.ter_ef.s1) - w.dno.s1 + 0.6;
        if (Zt - (F - W10) * v > (L0 - W3 - pw) * v)
            F = Tm - L0 + 2 * W10;
    } else if (txt(7) == QLatin1String("1") && zerowy) {
        F = F - (zerowy->wartosc - Tm);
    }
    const double Yf = Zt - F * v;
    gora_budynku = Yf;

    const auto L = [&](double ax, double ay, double bx, double by, int klasa = klasa_obi) {
        line_of_class({ax, ay, 0}, {bx, by, 0}, klasa);
    };
    const QString kind = w.obiekt.toLower();
    const bool zestaw = kind.contains(QStringLiteral("zestaw wodomierzowy"));
    const bool wejscie = kind.contains(QStringLiteral("wejscie do budynku"));
    const double c = zestaw || wejscie ? 1.0 : 0.0;

    double Lt = L0;
    double Llow = 0.0;
    bool stropy = false;
    double H = 0.0;
    if (z_boku) {
        L(Xn - W9 / 2 * kL, Yf, Xn + W9 / 2 * kR, Yf);
        if (W0 != 0) {
            L(Xn - s * (W9 / 2 * ko + 0.05 * jx), Yf, Xn - s * (W9 / 2 * ko + 1.4 * jx), Yf, klasa_koment);
            symb_rzedna(float(Xn - s * (W9 / 2 * ko + 0.7 * jx) - s * 0.2 * c * jx - 0.5 * jx), float(Yf),
                        platform::format_f(Tm - F), true, true, false);
        }
        if (podane || L2 != -1.5) {
            const double x1 = Xn - s * W8 / 2 * kb;
            for (const Poziom &p : poziomy) {
                const double y = (p.wartosc - pw) * v;
                L(x1, y, x1 - s * std::abs(L2) * kb, y);
                if (W3 > 0)
                    L(x1, y - W3 * v, x1 - s * std::abs(L2) * kb, y - W3 * v);
                if (!p.bez_opisu)
                    symb_rzedna(float(x1 - (s * 0.5 + 0.7 + c * 0.2) * s * jx), float(y),
                                p.zerowy ? QStringLiteral("0=") + platform::format_f(p.wartosc)
                                         : platform::format_f(p.wartosc),
                                true, true, false);
                if (!stropy)
                    Llow = p.wartosc;
                stropy = true;
                Lt = p.wartosc;
            }
        }
        L(Xn - W9 / 2 * kL, Yf, Xn - W9 / 2 * kL, Yf + W10 * v);
        L(Xn + W9 / 2 * kR, Yf, Xn + W9 / 2 * kR, Yf + W10 * v);
        L(Xn - W9 / 2 * kL, Yf + W10 * v, Xn - W8 / 2 * kL, Yf + W10 * v);
        L(Xn + W9 / 2 * kR, Yf + W10 * v, Xn + W8 / 2 * kR, Yf + W10 * v);
        H = std::max(1 * v, (Lt - pw) * v - Zt);
        const double rr = dach ? tg(W6) * W8 / 2 : 0.0;
        L(Xn - W8 / 2 * kL, Yf + W10 * v, Xn - W8 / 2 * kL, Zt + H + (s * rr + W4) * v);
        L(Xn + W8 / 2 * kR, Yf + W10 * v, Xn + W8 / 2 * kR, Zt + H + (W4 - s * rr) * v);
        if (dach) {
            const double a = W8 / 2 + 0.4;
            const double b = W8 / 2 + std::abs(L2);
            const double ya = Zt + H + (W4 - tg(W6) * a) * v;
            const double yb = Zt + H + (W4 + tg(W6) * b) * v;
            if (kL == kR) {
                L(Xn + s * a * ko, ya, Xn - s * b * ko, yb);
            } else {
                L(Xn + s * a * ko, ya, Xn, Zt + H + W4 * v);
                L(Xn - s * b * kb, yb, Xn, Zt + H + W4 * v);
            }
        }
    } else {
        const Point3D P0{w.dx, w.dy, 0};
        const Point3D q{P0.x + 0.7 * wsp_poziomy, P0.y, 0};
        const double W11 = num(11);
        line_of_class(wspl_obrot(P0, q, w.kierunek + W11 - 180), wspl_obrot(P0, q, w.kierunek + W11), klasa_obi);
    }
    if (!stropy)
        Llow = Lt != 0 ? Lt : Tm;

    // What the kind adds at the wall.
    const double h = num(0, 2) / 1000.0;
    const double oo = num(1, 2);
    const double d = fi_wezla(nr_tab, nr_odc);
    const double S = srednica_symbolu(d / 1000.0 * v, z_boku);
    const double Ym = (Llow - pw + 0.8) * v;
    const double m1 = tryb_jednej_linii;
    const double k = Form1.rg_PipeOrdinateMode;
    const bool dwie = !jedna_linia();
    const double wp = wsp_poziomy;

    if (zestaw || wejscie) {
        if (z_boku) {
            const double xc = Xn - s * (W8 / 2 + 0.7) * kb - s * 1.5 * S + oo * ko;
            const double y = Ym + 0.5 * Dp;
            if (zestaw) {
                zawor(float(xc - 2 * s * S), float(y), 0, true, true, nr_odc);
                zawor(float(xc - S), float(y), 0, false, true, nr_odc);
                wodomierz(float(xc), float(y), 0, true, nr_odc);
                zawor(float(xc + S), float(y), 0, false, true, nr_odc);
            }
            const double xa = Xn - s * (W8 / 2 + 0.7) * kb + oo * ko;
            const double y1 = Ym + m1 * k * Dp / 2;
            const double start = wejscie && s * oo > 0 ? Xn - s * (W8 / 2 + 0.2) * kb : xa;
            const double xb = xa + s * 0.4 * kb;
            const double xr = xb + s * (v != 0 ? Dp / v : 0.0) * kb;
            L(start, y1, xb, y1, klasa_rura);
            if (dwie)
                L(start, y1 + Dp, xr, y1 + Dp, klasa_rura);
            const double z = Zi * v + m1 * k * Dp / 2;
            if (dwie)
                L(xr, y1 + Dp, xr, Zi * v + Dp, klasa_rura);
            L(xb, y1, xb, z, klasa_rura);
            double xt = 0.0, xt2 = 0.0;
            if (h > 0) {
                xt = xb - (1 - m1) * s * (h - (v != 0 ? Dp / v : 0.0)) / 2 * kb - m1 * s * h / 2 * kb;
                xt2 = xt + s * h * kb;
                const double ye = podane ? Ym - 0.8 * v : Ym + Dp / 2 + h / 2 * v;
                const double ye2 = podane ? Ym - 0.8 * v : Ym + Dp / 2 - h / 2 * v;
                L(xt2, Zi * v + Dp / 2 + h / 2 * v, xt2, ye, klasa_oslon);
                L(xt, Zi * v + Dp / 2 - h / 2 * v, xt, ye2, klasa_oslon);
            }
            const auto laczy = [&](double x) { return (pierwszy && x < Xn) || (ostatni && x > Xn); };
            if (laczy(xb))
                L(Xn, z, xb, z, klasa_rura);
            if (dwie && laczy(xr))
                L(Xn, z + Dp, xr, z + Dp, klasa_rura);
            if (h > 0 && (pierwszy || ostatni)) {
                const double xw = pierwszy ? Xn + W8 / 2 * kR : Xn - W8 / 2 * kL;
                const double yb = Zi * v + Dp / 2 - h / 2 * v;
                const auto przez = [&](double x) {
                    return (pierwszy && x < Xn + W8 / 2 * kR) || (ostatni && x > Xn - W8 / 2 * kL);
                };
                if (przez(xt))
                    L(xw, yb, xt, yb, klasa_oslon);
                if (przez(xt2))
                    L(xw, yb + h * v, xt2, yb + h * v, klasa_oslon);
            }
        } else {
            const Point3D P0{w.dx, w.dy, 0};
            const double a = w.kierunek + (prawa ? 0.0 : 180.0);
            if (wp != 0 && std::abs(oo) < 1.5 - 1.5 * S / wp)
                line_of_class(P0, wspl_obrot(P0, {P0.x + 1.5 * wp - 1.5 * S - s * oo * wp, P0.y, 0}, a), klasa_rura);
            const Point3D C = wspl_obrot(P0, {P0.x + 1.5 * wp - s * oo * wp, P0.y, 0}, a);
            if (zestaw) {
                const auto at = [&](double x) { return wspl_obrot(C, {x, C.y, 0}, w.kierunek); };
                const float kat = float(w.kierunek);
                Point3D p = at(C.x - 2 * s * S);
                zawor(float(p.x), float(p.y), kat, true, false, nr_odc);
                p = at(C.x - S);
                zawor(float(p.x), float(p.y), kat, false, false, nr_odc);
                p = at(C.x);
                wodomierz(float(p.x), float(p.y), kat, false, nr_odc);
                p = at(C.x + S);
                zawor(float(p.x), float(p.y), kat, false, false, nr_odc);
            }
        }
    }

    if (w.obiekt == QLatin1String("rynna")) {
        const double l = h;
        const double Tr = trim_by(nr_tab, nr_odc, true, true, 1);
        if (!z_boku) {
            const Point3D P0{w.dx, w.dy, 0};
            const Point3D p = wspl_obrot(P0, {P0.x + s * Tr * wp - s * l * wp, P0.y, 0},
                                         w.kierunek * (kierunek ? 1.0 : -1.0));
            circle_of_class(*this, p, l * v, klasa_rura);
        } else {
            const double wx = r.wsp_x_rysunku;
            double y_top = Zt + H + W4 * v;
            if (dach)
                y_top -= (tg(W6) * (W8 / 2 + 0.4) + 0.4) * v;
            const double z2 = w.zag.s2;
            const double x1 = Xn + s * (W8 / 2 + 0.05) * ko;
            L(x1, Zt - z2 * v + (l + 0.1) * ko, x1, y_top, klasa_rura);
            if (dach) {
                const double f = 0.715 - W6 / 45 * 0.03 + 0.03;
                L(x1, y_top, x1 + s * f * 0.4 * ko, y_top + f * 0.4 * v, klasa_rura);
                const Point3D g1{x1 + s * l * ko, y_top - tg(W6 / 2) * l * wx, 0};
                const Point3D g2{g1.x + s * 0.28 * ko, g1.y + 0.28 * v, 0};
                line_of_class(g1, g2, klasa_rura);
                arc_of_class(*this, {g2.x - 0.05 * l * ko, g2.y + l * ko, 0}, l * wx, 180, 360, klasa_rura);
            }
            const double sa = 225 - 45 * s, ea = 315 - 45 * s;
            arc_of_class(*this, {Xn + s * Tr * ko, Zt - z2 * v + (l + 0.1) * ko, 0}, (l + 0.1) * ko, sa, ea, klasa_rura);
            const double x2 = Xn + s * (W8 / 2 + 0.05 + l) * ko;
            L(x2, Zt - z2 * v + Dp + 0.1 * ko, x2, y_top - (dach ? tg(W6 / 2) * l * wx : 0.0), klasa_rura);
            arc_of_class(*this, {Xn + s * Tr * ko, Zt - z2 * v + Dp + 0.1 * ko, 0}, 0.1 * ko, sa, ea, klasa_rura);
        }
    }

    if (w.obiekt == QLatin1String("szafkb")) {
        const double d1 = fi(nr_tab, nr_odc, QStringLiteral("s1"));
        szafka(nr_tab, nr_odc, float(Xn + s * (W8 / 2 + 0.125) * ko), float((w.dno.s1 - pw) * v),
               float(w.ter_ef.s1 - pw), float(-s * d1), float(s * d1), z_boku);
    }
}
