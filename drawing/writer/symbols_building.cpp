// Building-like nodes: the section through the outer wall (footing, floor slabs, wall,
// roof) or the wall line in the scheme, and what the kind adds at the wall: a water-meter
// set or building entry with its connection pipe, a gutter with its downpipe, a cabinet.
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

#include "core/helpers/number_helpers.h"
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

// One building drawing: node nr_odc of profile nr_tab (the building's variables by index
// through num and txt), the side of the wall the building stands on (prawa, s = -1 to its
// right), the node's drawing x Xn, the drawing units a metre to the left (kL), right (kR),
// on the building's side (kb) and the other (ko); the terrain Tm at the wall and its
// drawing y Zt, the pipe's drawn diameter Dp and its invert Zi above P; the wall W8 and
// footing W9 widths, footing height W10, floor thickness W3, wall top W4, roof slope W6
// with `dach`; the floor levels, given or the terrain's; the footing's bottom Yf.
struct BudynekRys {
    DXF_Writer &wr;
    const odcinek &o;
    const wezel &w;
    const odcinek &r;
    uint16_t nr_tab, nr_odc;
    bool z_boku, kierunek;
    double v, jx, pw;
    bool ostatni, pierwszy;
    double L2;
    bool prawa;
    double s, Xn, kL, kR, kb, ko, Tm, Zt, Dp, Zi;
    double W3, W4, W6, W8, W9, W10;
    bool dach;
    bool podane;
    std::vector<Poziom> poziomy;
    double W0, F, Yf;
    bool zestaw, wejscie;
    double c;

    double num(int i, uint8_t level = 1) const { return object_variable_number(int8_t(i), nr_tab, nr_odc, level, wr.in.profiles); }
    void L(double ax, double ay, double bx, double by, int klasa = klasa_obi) const
    {
        wr.line_of_class({ax, ay, 0}, {bx, by, 0}, klasa);
    }
};

// What the wall section leaves for the kind's additions: the wall's height H above the
// terrain and the lowest floor level Llow.
struct WysokosciBudynku {
    double H = 0.0;
    double Llow = 0.0;
};

// The floor slabs at their levels beside the wall, each with its ordinate (unless marked
// "x"); *Lt the top level, *Llow the lowest, *stropy whether a slab was drawn.
void stropy_budynku(const BudynekRys &k, double *Lt, double *Llow, bool *stropy)
{
    if (!k.podane && k.L2 == -1.5)
        return;
    const double s = k.s, kb = k.kb, v = k.v, jx = k.jx, L2 = k.L2, W3 = k.W3, c = k.c;
    const double x1 = k.Xn - s * k.W8 / 2 * kb;
    for (const Poziom &p : k.poziomy) {
        const double y = (p.wartosc - k.pw) * v;
        k.L(x1, y, x1 - s * std::abs(L2) * kb, y);
        if (W3 > 0)
            k.L(x1, y - W3 * v, x1 - s * std::abs(L2) * kb, y - W3 * v);
        if (!p.bez_opisu)
            k.wr.symb_rzedna(float(x1 - (s * 0.5 + 0.7 + c * 0.2) * s * jx), float(y),
                             p.zerowy ? QStringLiteral("0=") + platform::format_f(p.wartosc)
                                      : platform::format_f(p.wartosc),
                             true, true, false);
        if (!*stropy)
            *Llow = p.wartosc;
        *stropy = true;
        *Lt = p.wartosc;
    }
}

// The section through the outer wall: the footing (with its ordinate when its depth is
// given), the floor slabs, the wall and the roof.
WysokosciBudynku sciana_budynku(const BudynekRys &k, double L0)
{
    const double s = k.s, v = k.v, jx = k.jx, Xn = k.Xn, kL = k.kL, kR = k.kR, kb = k.kb, ko = k.ko, Zt = k.Zt;
    const double W4 = k.W4, W6 = k.W6, W8 = k.W8, W9 = k.W9, W10 = k.W10, Yf = k.Yf, L2 = k.L2;
    double Lt = L0;
    WysokosciBudynku h;
    bool stropy = false;
    k.L(Xn - W9 / 2 * kL, Yf, Xn + W9 / 2 * kR, Yf);
    if (k.W0 != 0) {
        k.L(Xn - s * (W9 / 2 * ko + 0.05 * jx), Yf, Xn - s * (W9 / 2 * ko + 1.4 * jx), Yf, klasa_koment);
        k.wr.symb_rzedna(float(Xn - s * (W9 / 2 * ko + 0.7 * jx) - s * 0.2 * k.c * jx - 0.5 * jx), float(Yf),
                         platform::format_f(k.Tm - k.F), true, true, false);
    }
    stropy_budynku(k, &Lt, &h.Llow, &stropy);
    k.L(Xn - W9 / 2 * kL, Yf, Xn - W9 / 2 * kL, Yf + W10 * v);
    k.L(Xn + W9 / 2 * kR, Yf, Xn + W9 / 2 * kR, Yf + W10 * v);
    k.L(Xn - W9 / 2 * kL, Yf + W10 * v, Xn - W8 / 2 * kL, Yf + W10 * v);
    k.L(Xn + W9 / 2 * kR, Yf + W10 * v, Xn + W8 / 2 * kR, Yf + W10 * v);
    const double H = std::max(1 * v, (Lt - k.pw) * v - Zt);
    h.H = H;
    const double rr = k.dach ? tg(W6) * W8 / 2 : 0.0;
    k.L(Xn - W8 / 2 * kL, Yf + W10 * v, Xn - W8 / 2 * kL, Zt + H + (s * rr + W4) * v);
    k.L(Xn + W8 / 2 * kR, Yf + W10 * v, Xn + W8 / 2 * kR, Zt + H + (W4 - s * rr) * v);
    if (k.dach) {
        const double a = W8 / 2 + 0.4;
        const double b = W8 / 2 + std::abs(L2);
        const double ya = Zt + H + (W4 - tg(W6) * a) * v;
        const double yb = Zt + H + (W4 + tg(W6) * b) * v;
        if (kL == kR) {
            k.L(Xn + s * a * ko, ya, Xn - s * b * ko, yb);
        } else {
            k.L(Xn + s * a * ko, ya, Xn, Zt + H + W4 * v);
            k.L(Xn - s * b * kb, yb, Xn, Zt + H + W4 * v);
        }
    }
    if (!stropy)
        h.Llow = Lt != 0 ? Lt : k.Tm;
    return h;
}

// The wall line of the building in the scheme, turned by variable 11.
void sciana_w_planie(const BudynekRys &k)
{
    const SchemePoint w = k.wr.run.na_schemacie(k.nr_tab, k.nr_odc);
    const Point3D P0{w.dx, w.dy, 0};
    const Point3D q{P0.x + 0.7 * k.wr.run.wsp_poziomy, P0.y, 0};
    const double W11 = k.num(11);
    k.wr.line_of_class(DXF_Writer::wspl_obrot(P0, q, w.kierunek + W11 - 180), DXF_Writer::wspl_obrot(P0, q, w.kierunek + W11),
                       klasa_obi);
}

// What a kind adds at the wall, for the building's wall heights h: its tube height l
// (m), its offset oo along the pipe (m), the symbol size S, the connection's level Ym.
struct DodatekBudynku {
    WysokosciBudynku h;
    double l, oo, S, Ym;
};

// The connection pipe of a water-meter set or building entry in the profile sheet: the
// fittings of the set, the pipe rising from the invert into the building, its protective
// tube through the wall.
void przylacze_z_boku(const BudynekRys &k, const DodatekBudynku &d)
{
    const DrawingInputs &in = k.wr.in;
    const double s = k.s, v = k.v, Xn = k.Xn, kL = k.kL, kR = k.kR, kb = k.kb, ko = k.ko, Dp = k.Dp, Zi = k.Zi;
    const double W8 = k.W8, S = d.S, oo = d.oo, h = d.l, Ym = d.Ym;
    const double m1 = k.wr.run.tryb_jednej_linii;
    const double kk = in.view.rg_PipeOrdinateMode;
    const bool dwie = !jedna_linia(in);
    const bool pierwszy = k.pierwszy, ostatni = k.ostatni;
    const uint16_t nr_odc = k.nr_odc;
    DXF_Writer &wr = k.wr;
    const double xc = Xn - s * (W8 / 2 + 0.7) * kb - s * 1.5 * S + oo * ko;
    const double y = Ym + 0.5 * Dp;
    if (k.zestaw) {
        wr.zawor(float(xc - 2 * s * S), float(y), 0, true, true, nr_odc);
        wr.zawor(float(xc - S), float(y), 0, false, true, nr_odc);
        wr.wodomierz(float(xc), float(y), 0, true, nr_odc);
        wr.zawor(float(xc + S), float(y), 0, false, true, nr_odc);
    }
    const double xa = Xn - s * (W8 / 2 + 0.7) * kb + oo * ko;
    const double y1 = Ym + m1 * kk * Dp / 2;
    const double start = k.wejscie && s * oo > 0 ? Xn - s * (W8 / 2 + 0.2) * kb : xa;
    const double xb = xa + s * 0.4 * kb;
    const double xr = xb + s * (v != 0 ? Dp / v : 0.0) * kb;
    k.L(start, y1, xb, y1, klasa_rura);
    if (dwie)
        k.L(start, y1 + Dp, xr, y1 + Dp, klasa_rura);
    const double z = Zi * v + m1 * kk * Dp / 2;
    if (dwie)
        k.L(xr, y1 + Dp, xr, Zi * v + Dp, klasa_rura);
    k.L(xb, y1, xb, z, klasa_rura);
    double xt = 0.0, xt2 = 0.0;
    if (h > 0) {
        xt = xb - (1 - m1) * s * (h - (v != 0 ? Dp / v : 0.0)) / 2 * kb - m1 * s * h / 2 * kb;
        xt2 = xt + s * h * kb;
        const double ye = k.podane ? Ym - 0.8 * v : Ym + Dp / 2 + h / 2 * v;
        const double ye2 = k.podane ? Ym - 0.8 * v : Ym + Dp / 2 - h / 2 * v;
        k.L(xt2, Zi * v + Dp / 2 + h / 2 * v, xt2, ye, klasa_oslon);
        k.L(xt, Zi * v + Dp / 2 - h / 2 * v, xt, ye2, klasa_oslon);
    }
    const auto laczy = [&](double x) { return (pierwszy && x < Xn) || (ostatni && x > Xn); };
    if (laczy(xb))
        k.L(Xn, z, xb, z, klasa_rura);
    if (dwie && laczy(xr))
        k.L(Xn, z + Dp, xr, z + Dp, klasa_rura);
    if (h > 0 && (pierwszy || ostatni)) {
        const double xw = pierwszy ? Xn + W8 / 2 * kR : Xn - W8 / 2 * kL;
        const double yb = Zi * v + Dp / 2 - h / 2 * v;
        const auto przez = [&](double x) {
            return (pierwszy && x < Xn + W8 / 2 * kR) || (ostatni && x > Xn - W8 / 2 * kL);
        };
        if (przez(xt))
            k.L(xw, yb, xt, yb, klasa_oslon);
        if (przez(xt2))
            k.L(xw, yb + h * v, xt2, yb + h * v, klasa_oslon);
    }
}

// The connection in the scheme: the pipe to the set, the set's fittings along the pipe.
void przylacze_w_planie(const BudynekRys &k, const DodatekBudynku &d)
{
    DXF_Writer &wr = k.wr;
    const SchemePoint w = wr.run.na_schemacie(k.nr_tab, k.nr_odc);
    const double s = k.s, S = d.S, oo = d.oo, wp = wr.run.wsp_poziomy;
    const uint16_t nr_odc = k.nr_odc;
    const Point3D P0{w.dx, w.dy, 0};
    const double a = w.kierunek + (k.prawa ? 0.0 : 180.0);
    if (wp != 0 && std::abs(oo) < 1.5 - 1.5 * S / wp)
        wr.line_of_class(P0, DXF_Writer::wspl_obrot(P0, {P0.x + 1.5 * wp - 1.5 * S - s * oo * wp, P0.y, 0}, a),
                         klasa_rura);
    const Point3D C = DXF_Writer::wspl_obrot(P0, {P0.x + 1.5 * wp - s * oo * wp, P0.y, 0}, a);
    if (!k.zestaw)
        return;
    const auto at = [&](double x) { return DXF_Writer::wspl_obrot(C, {x, C.y, 0}, w.kierunek); };
    const float kat = float(w.kierunek);
    Point3D p = at(C.x - 2 * s * S);
    wr.zawor(float(p.x), float(p.y), kat, true, false, nr_odc);
    p = at(C.x - S);
    wr.zawor(float(p.x), float(p.y), kat, false, false, nr_odc);
    p = at(C.x);
    wr.wodomierz(float(p.x), float(p.y), kat, false, nr_odc);
    p = at(C.x + S);
    wr.zawor(float(p.x), float(p.y), kat, false, false, nr_odc);
}

void przylacze_budynku(const BudynekRys &k, const DodatekBudynku &d)
{
    if (k.z_boku)
        przylacze_z_boku(k, d);
    else
        przylacze_w_planie(k, d);
}

// A gutter: its downpipe down the wall into the pipe (in the scheme a circle), with the
// roof's gutter on a pitched roof.
void rynna_budynku(const BudynekRys &k, const DodatekBudynku &d)
{
    const DrawingRun &run = k.wr.run;
    DXF_Writer &wr = k.wr;
    const wezel &w = k.w;
    const double s = k.s, v = k.v, Xn = k.Xn, ko = k.ko, Zt = k.Zt, Dp = k.Dp, W4 = k.W4, W6 = k.W6, W8 = k.W8;
    const double l = d.l, H = d.h.H, wp = wr.run.wsp_poziomy;
    const bool dach = k.dach;
    const double Tr = wr.trim_by(k.nr_tab, k.nr_odc, true, true, 1);
    if (!k.z_boku) {
        const SchemePoint P = run.na_schemacie(k.nr_tab, k.nr_odc);
        const Point3D P0{P.dx, P.dy, 0};
        const Point3D p = DXF_Writer::wspl_obrot(P0, {P0.x + s * Tr * wp - s * l * wp, P0.y, 0},
                                                 P.kierunek * (k.kierunek ? 1.0 : -1.0));
        circle_of_class(wr, p, l * v, klasa_rura);
        return;
    }
    const double wx = run.wsp_x_rysunku(k.r);
    double y_top = Zt + H + W4 * v;
    if (dach)
        y_top -= (tg(W6) * (W8 / 2 + 0.4) + 0.4) * v;
    const double z2 = w.zag.s2;
    const double x1 = Xn + s * (W8 / 2 + 0.05) * ko;
    k.L(x1, Zt - z2 * v + (l + 0.1) * ko, x1, y_top, klasa_rura);
    if (dach) {
        const double f = 0.715 - W6 / 45 * 0.03 + 0.03;
        k.L(x1, y_top, x1 + s * f * 0.4 * ko, y_top + f * 0.4 * v, klasa_rura);
        const Point3D g1{x1 + s * l * ko, y_top - tg(W6 / 2) * l * wx, 0};
        const Point3D g2{g1.x + s * 0.28 * ko, g1.y + 0.28 * v, 0};
        wr.line_of_class(g1, g2, klasa_rura);
        arc_of_class(wr, {g2.x - 0.05 * l * ko, g2.y + l * ko, 0}, l * wx, 180, 360, klasa_rura);
    }
    const double sa = 225 - 45 * s, ea = 315 - 45 * s;
    arc_of_class(wr, {Xn + s * Tr * ko, Zt - z2 * v + (l + 0.1) * ko, 0}, (l + 0.1) * ko, sa, ea, klasa_rura);
    const double x2 = Xn + s * (W8 / 2 + 0.05 + l) * ko;
    k.L(x2, Zt - z2 * v + Dp + 0.1 * ko, x2, y_top - (dach ? tg(W6 / 2) * l * wx : 0.0), klasa_rura);
    arc_of_class(wr, {Xn + s * Tr * ko, Zt - z2 * v + Dp + 0.1 * ko, 0}, 0.1 * ko, sa, ea, klasa_rura);
}

// A cabinet on the wall.
void szafka_budynku(const BudynekRys &k, const DodatekBudynku &)
{
    const wezel &w = k.w;
    const double d1 = fi(k.nr_tab, k.nr_odc, QStringLiteral("s1"), k.wr.in.profiles);
    k.wr.szafka(k.nr_tab, k.nr_odc, float(k.Xn + k.s * (k.W8 / 2 + 0.125) * k.ko), float((w.dno.s1 - k.pw) * k.v),
                float(w.ter_ef.s1 - k.pw), float(-k.s * d1), float(k.s * d1), k.z_boku);
}

// What the kinds add at the wall, in the order they are drawn.
struct DodatekRodzaju {
    bool (*jest)(const BudynekRys &k);
    void (*rysuj)(const BudynekRys &k, const DodatekBudynku &d);
};

const DodatekRodzaju dodatki_budynku[] = {
    {[](const BudynekRys &k) { return k.zestaw || k.wejscie; }, przylacze_budynku},
    {[](const BudynekRys &k) { return k.w.obiekt == QLatin1String("rynna"); }, rynna_budynku},
    {[](const BudynekRys &k) { return k.w.obiekt == QLatin1String("szafkb"); }, szafka_budynku},
};

// The footing's depth below the terrain: variable 0, from the zero floor level when
// variable 7 says so; without it 0.6 m under the pipe, raised to clear the lowest floor.
double glebokosc_fundamentu(const BudynekRys &k, double L0, const Poziom *zerowy, bool od_zerowego)
{
    const DrawingInputs &in = k.wr.in;
    const wezel &w = k.w;
    double F = k.W0;
    if (F == 0) {
        F = (in.options.cb_CalculateDepthToProjGroundLevel ? w.terp_ef.s1 : w.ter_ef.s1) - w.dno.s1 + 0.6;
        if (k.Zt - (F - k.W10) * k.v > (L0 - k.W3 - k.pw) * k.v)
            F = k.Tm - L0 + 2 * k.W10;
    } else if (od_zerowego && zerowy) {
        F = F - (zerowy->wartosc - k.Tm);
    }
    return F;
}

} // namespace

void DXF_Writer::budynek(uint16_t nr_tab, uint16_t nr_odc, bool z_boku, bool kierunek)
{
    const odcinek &o = in.profiles[nr_tab];
    const wezel &w = o.wezly[nr_odc];
    if (!jest_obiekt2(w.obiekt, QStringLiteral("budynkopodobne")))
        return;
    const odcinek &r = run.rysowany();
    const double v = run.wsp_pionowy;
    const double pw = run.poziom_porownawczy;
    const auto num = [&](int i, uint8_t level = 1) { return object_variable_number(int8_t(i), nr_tab, nr_odc, level, in.profiles); };
    const auto txt = [&](int i) { return wyciag_var(int8_t(i), nr_tab, nr_odc, false, 1, in.profiles).trimmed(); };
    const double L2 = num(2);
    const bool ostatni = nr_odc + 1u == o.wezly.size();
    const bool prawa = (ostatni && L2 == -1.5) || L2 > 0;
    const double kL = r.wezly[nr_odc > 0 ? nr_odc - 1 : 0].linia_a;
    const double kR = r.wezly[nr_odc].linia_a;
    const dwie_wart &ter = in.options.cb_CalculateDepthToProjGroundLevel ? w.terp_ef : w.ter_ef;
    const double Tm = prawa ? ter.s2 : ter.s1;
    const QString kind = w.obiekt.toLower();
    const bool zestaw = kind.contains(QStringLiteral("zestaw wodomierzowy"));
    const bool wejscie = kind.contains(QStringLiteral("wejscie do budynku"));
    BudynekRys k{*this,
                 o,
                 w,
                 r,
                 nr_tab,
                 nr_odc,
                 z_boku,
                 kierunek,
                 v,
                 run.jedn_na_metr_x,
                 pw,
                 ostatni,
                 nr_odc == 0,
                 L2,
                 prawa,
                 prawa ? -1.0 : 1.0,
                 run.przesuniecie_x(r) + r.wezly[nr_odc].linia_b,
                 kL,
                 kR,
                 prawa ? kR : kL,
                 prawa ? kL : kR,
                 Tm,
                 (Tm - pw) * v,
                 fi(nr_tab, prawa ? int32_t(nr_odc) - 1 : nr_odc, QStringLiteral("s1"), in.profiles) / 1000.0 * v,
                 (prawa ? w.dno.s2 : w.dno.s1) - pw,
                 num(3),
                 num(4),
                 num(6),
                 num(8),
                 num(9),
                 num(10),
                 txt(5) == QLatin1String("1"),
                 false,
                 {},
                 num(0),
                 0.0,
                 0.0,
                 zestaw,
                 wejscie,
                 zestaw || wejscie ? 1.0 : 0.0};
    k.poziomy = poziomy_stropow(wyciag_var(1, nr_tab, nr_odc, false, 1, in.profiles), Tm, &k.podane);
    const double L0 = k.poziomy.empty() ? Tm : k.poziomy.front().wartosc;
    const Poziom *zerowy = nullptr;
    for (const Poziom &p : k.poziomy)
        if (p.zerowy && !zerowy)
            zerowy = &p;
    k.F = glebokosc_fundamentu(k, L0, zerowy, k.W0 != 0 && txt(7) == QLatin1String("1"));
    k.Yf = k.Zt - k.F * v;
    run.gora_budynku = k.Yf;

    DodatekBudynku d{};
    if (z_boku) {
        d.h = sciana_budynku(k, L0);
    } else {
        sciana_w_planie(k);
        d.h.Llow = L0 != 0 ? L0 : Tm;
    }
    d.l = k.num(0, 2) / 1000.0;
    d.oo = k.num(1, 2);
    d.S = srednica_symbolu(fi_wezla(in, nr_tab, nr_odc) / 1000.0 * v, z_boku);
    d.Ym = (d.h.Llow - pw + 0.8) * v;
    for (const DodatekRodzaju &dodatek : dodatki_budynku)
        if (dodatek.jest(k))
            dodatek.rysuj(k, d);
}
