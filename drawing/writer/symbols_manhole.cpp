// The manhole or chamber of a node: its section in the profile sheet and the manhole
// view, its plan circles in the scheme, the fittings row inside it, the inflow plan and
// the inflow marks.
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/model/error_list.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_parameters.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/block_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/text_classes.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

using namespace symbole;

namespace {

constexpr char16_t separator_wlotow = 30;
constexpr char16_t blad_studzienki = u's';

// The items of a list whose items each end with the character 30.
QStringList pozycje(const QString &lista)
{
    QStringList out = lista.split(QChar(separator_wlotow));
    if (!out.isEmpty() && out.back().isEmpty())
        out.pop_back();
    return out;
}

int zaokraglij_w_gore(double v) { return int(std::floor(v + 0.5)); }

// The chamber of an inspection or water-meter chamber node, from its comment.
void komora_z_komentarza(const DrawingInputs &in, mat_studzienka &m, const wezel &w)
{
    m.fittings.clear();
    m.max_extension_count = 0;
    m.extension_count = 0;
    m.height_all = 0;
    const int d = zaokraglij_w_gore(wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")) * 1000.0);
    m.diameter = uint16_t(d == 0 ? 200 : std::clamp(d, 0, 65535));
    m.cover_diameter = m.cover_height = m.cone_height = 0;
    m.height_bottom2inlet = m.cover_distance_from_border = m.extension_height = m.height_above_terrain = 0;
    const double s2 = wyc_kol(w.kom, w.obiekt, QStringLiteral("s2"));
    const double dno_min = std::min(w.dno.s1, w.dno.s2);
    m.height_ordinate = int32_t(std::nearbyint((s2 != 2000.0 ? s2 : dno_min) * 1000.0));
    m.rzedna_dna = m.height_ordinate / 1000.0;
    const double wys = (std::max(w.terp_ef.s1, w.terp_ef.s2) - std::min(m.rzedna_dna, dno_min)) * 1000.0;
    m.wysokosc_obliczona = wys > 0 ? uint16_t(std::min(std::nearbyint(wys), 65535.0)) : uint16_t(0);
    m.wloty_dna.clear();
    m.katy_wylotow.clear();
    m.korekta_wysokosci = 0;
    m.wloty_wezly = QString(QChar(separator_wlotow));
    const bool wodomierzowa = w.obiekt == QLatin1String("wodomierzowa");
    m.liczba_armatury = wodomierzowa ? 3 : 0;
    m.kind = wodomierzowa ? QChar(u'w') : QChar(u's');
    m.thickness = m.bottom_thickness = uint16_t(std::nearbyint(in.przekroj_grubosc_scianki * 10000.0));
    m.do_odswiezenia2 = 1;
    m.filter_diameter = m.filter_top_to_pipe_bottom_distance = 0;
}

// One manhole drawing: the node, the manhole's record and where it stands. X0, Y0: the
// bottom-left corner of its section (profile sheet, or the manhole view when S); la: the
// drawing units a metre across; D, Dc: its and its cover's diameter; e: the cover's
// distance from the left wall, m.
struct Studzienka {
    const odcinek &o;
    const wezel &w;
    const odcinek &r;
    const wezel &wr;
    // Where node wez_ of the profile drawn stands on the scheme.
    SchemePoint P;
    mat_studzienka &m;
    uint16_t tab_;
    uint16_t wez_;
    int16_t idx;
    bool S;
    double fp, fz;
    double jx, jy, v;
    double D, Dc, e, la;
    double X0, Y0;
};

// The heights and walls of a manhole's section, m: cover Hc, cone Hk, its whole height H
// and the computed one Hw, wall and bottom thickness t, tb; the terrain over it; R, the
// extension rings' height; Wd, double walls (the manhole view, or walls of 5 cm and
// more), j and ww their offsets; aL, aR the mitres of the double walls at the cone.
struct Sciany {
    double Hc, Hk, H, Hw, t, tb, teren;
    double R;
    bool Wd;
    double j, ww;
    double aL, aR;
};

// The record of the node's manhole into the working record: a chamber from the node's
// comment, or the catalogue manhole assigned to the node (a missing one goes to the
// error list). False when nothing is drawn; *idx is then the routine's result.
bool wybierz_studzienke(DrawingRun &run, const odcinek &o, const wezel &w, uint16_t tab_, uint16_t wez_,
                        mat_studzienka &m, int16_t *idx)
{
    const DrawingInputs &in = run.in;
    if (w.obiekt == QLatin1String("rewizyjna") || w.obiekt == QLatin1String("wodomierzowa")) {
        komora_z_komentarza(in, m, w);
    } else if (w.obiekt == QLatin1String("sump")) {
        *idx = run.obiekt_wezla(tab_, wez_);
        if (*idx < 0 || std::size_t(*idx) >= in.project.studzienki.size()) {
            error_spec e;
            e.kod = QChar(blad_studzienki);
            e.klucz = QStringLiteral("brak przypisanej studzienki");
            e.tekst = QStringLiteral("Profil: %1, węzeł: %2").arg(o.nazwa, w.wez);
            e.odcinek_idx = int16_t(tab_);
            e.wezel_idx = int16_t(wez_);
            e.miejsce = error_place_of(tab_, wez_, in.profiles);
            e.kolor = 65535;
            run.blad(e);
            *idx = *idx < 0 ? *idx : int16_t(-1);
            return false;
        }
        m = in.project.studzienki[std::size_t(*idx)];
        m.dane_dodatkowe.nazwa_wezla = run.result.objects.manhole_name(in.project, std::size_t(*idx));
    } else {
        *idx = 0;
        return false;
    }
    if (m.kind == QChar(u'w') && m.fittings.isEmpty()) {
        m.fittings = QStringLiteral("z;wod;z;");
        m.liczba_armatury = 3;
    }
    if (m.diameter == 0)
        return false;
    if (m.cover_diameter == 0)
        m.cover_diameter = m.diameter;
    return true;
}

// The fittings row inside the manhole: profile sheet and scheme. In the profile sheet a
// lifted row has a drop pipe on either side.
void armatura_studzienki(DXF_Writer &wr_, const Studzienka &k, bool z_boku)
{
    const DrawingRun &run = wr_.run;
    const mat_studzienka &m = k.m;
    if (k.S || m.fittings.isEmpty())
        return;
    const wezel &w = k.w;
    const wezel &wr = k.wr;
    const double fp = k.fp, fz = k.fz, v = k.v, la = k.la;
    const double d = k.wez_ == 0 ? fz : std::max(fp, fz);
    const double s = wr_.srednica_symbolu(d / 1000.0 * v, z_boku);
    const double n = m.liczba_armatury;
    double x0 = 0.0, y0 = 0.0, kat = 0.0;
    if (z_boku) {
        x0 = run.przesuniecie_x(k.r) + wr.linia_b - n * s / 2;
        y0 = (w.dno.s1 - wr_.run.poziom_porownawczy + fz / 2000.0) * v + m.korekta_wysokosci / 1000.0 * v;
        if (m.korekta_wysokosci != 0) {
            const double lift = m.korekta_wysokosci / 1000.0;
            wr_.zetka(k.wez_, true, 0, 0, x0 - fp / 2000.0 * la, fp, fp, fp, w.dno.s1, w.dno.s1 + lift);
            wr_.zetka(k.wez_, true, 1, 0, x0 + fz / 2000.0 * la + n * s, fz, fz, fz, w.dno.s1 + lift, w.dno.s1);
        }
    } else {
        x0 = k.P.dx - n * s / 2;
        y0 = k.P.dy;
        kat = k.P.kierunek;
    }
    QStringList kody = m.fittings.split(QLatin1Char(';'));
    if (!kody.isEmpty() && kody.back().isEmpty())
        kody.pop_back();
    if (!kody.isEmpty() && kody.size() <= 256 && wr_.run.klasa_wlaczona(klasa_obi_symb, k.tab_))
        rzad_armatury(wr_, kody, x0, y0, s, fz, kat, {k.P.dx, k.P.dy, 0}, z_boku, k.wez_);
}

// The manhole in the scheme: its circle and its cover's, once per drawing.
void plan_studzienki(DXF_Writer &wr_, const Studzienka &k)
{
    const DrawingRun &run = wr_.run;
    const mat_studzienka &m = k.m;
    if (m.do_odswiezenia2 == 0 || (k.idx >= 0 && !wr_.run.studzienki_w_schemacie.insert(k.idx).second))
        return;
    const double D = k.D, Dc = k.Dc, e = k.e;
    const double W = run.wsp_x_rysunku(k.r);
    const SchemePoint &P = k.P;
    circle_of_class(wr_, {P.dx, P.dy, 0}, D / 2 * W, klasa_obi);
    if (m.cover_diameter != m.diameter) {
        const Point3D P0{P.dx, P.dy, 0};
        const Point3D c = DXF_Writer::wspl_obrot(P0, {P.dx - (D / 2 - e - Dc / 2) * W, P.dy, 0}, P.kierunek);
        circle_of_class(wr_, c, Dc / 2 * W, klasa_obi);
    }
}

// The extension rings up to the terrain (their count goes back to the catalogue), and the
// heights and walls of the section.
Sciany nadbudowa_i_sciany(DXF_Writer &wr_, const Studzienka &k)
{
    const DrawingInputs &in = wr_.in;
    mat_studzienka &m = k.m;
    const wezel &w = k.w;
    const double v = k.v, la = k.la, Dc = k.Dc, e = k.e, X0 = k.X0, Y0 = k.Y0;
    Sciany c{};
    c.Hc = m.cover_height / 1000.0;
    c.Hk = m.cone_height / 1000.0;
    c.H = m.height_all / 1000.0;
    c.Hw = m.wysokosc_obliczona / 1000.0;
    c.t = m.thickness / 10000.0;
    c.tb = m.bottom_thickness / 10000.0;
    c.teren = std::max(w.terp_ef.s1, w.terp_ef.s2);
    const double H = c.H, t = c.t, teren = c.teren;

    // 1. extension rings
    double F = std::nearbyint(teren * 1000.0 + m.height_above_terrain - m.rzedna_dna * 1000.0 - m.height_all);
    if (F < 0)
        F = 0;
    c.R = 0.0;
    m.extension_count = 0;
    if (m.height_all != 0 && m.max_extension_count >= 0 && F > 0) {
        const uint16_t n = wr_.nadbudowa(X0 + e * la, Y0 + H * v,
                                         (teren + m.height_above_terrain / 1000.0 - m.rzedna_dna - H) * v, Dc,
                                         m.extension_height / 1000.0, 0, k.wez_, m.max_extension_count, t);
        c.R = F / 1000.0;
        m.extension_count = int8_t(std::min<uint16_t>(n, 127));
    }
    if (k.idx >= 0)
        wr_.run.result.manhole_rings.push_back({k.idx, m.extension_count});
    // 2. wall mode
    c.Wd = k.S || m.thickness >= 500;
    c.j = c.Wd ? 0.0 : -t;
    c.ww = c.Wd ? 1.0 : 0.0;
    // mitres of the double walls at the cone
    const double Hk = c.Hk;
    const auto mitra = [&](double poziomo) {
        if (Hk == 0)
            return t;
        const double A = poziomo == 0 ? 90.0 : std::atan(Hk * v / (poziomo * la)) * 180.0 / M_PI;
        return t * std::tan((90.0 - A) / 2.0 * M_PI / 180.0);
    };
    c.aL = mitra(e);
    c.aR = mitra(k.D - Dc - e);
    return c;
}

// The cover, left out of the soil hatching.
void pokrywa(DXF_Writer &wr_, const Studzienka &k, const Sciany &c)
{
    const double v = k.v, la = k.la, Dc = k.Dc, e = k.e, X0 = k.X0, Y0 = k.Y0;
    const double t = c.t, j = c.j, ww = c.ww;
    const auto L = [&](double ax, double ay, double bx, double by) {
        wr_.line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_obi);
    };
    // 3. cover
    const double yc = Y0 + (j + std::max(c.Hw, c.H) + (1 - ww) * t) * v;
    L(X0 + (e - ww * t) * la, yc, X0 + (e + Dc + ww * t) * la, yc);
    L(X0 + e * la, yc - 0.01 * v, X0 + (e + Dc) * la, yc - 0.01 * v);
    wr_.run.kreskowanie_wykluczenia.push_back(
        {Point2D{X0 + (e - ww * t) * la, 0.0}, Point2D{X0 + (e + Dc + ww * t) * la, 0.0}});
}

// The filter and the pipe inside the chamber; in the manhole view they keep their
// heights above the chamber's bottom.
void filtr_komory(DXF_Writer &wr_, const Studzienka &k, const Sciany &c)
{
    const mat_studzienka &m = k.m;
    const wezel &w = k.w;
    if (m.filter_diameter == 0)
        return;
    const double v = k.v, la = k.la, D = k.D, Dc = k.Dc, e = k.e, X0 = k.X0, Y0 = k.Y0, fp = k.fp;
    const double H = c.H, t = c.t, teren = c.teren;
    const bool S = k.S;
    const bool pl2r = k.o.pl2r_wart != 0;
    const auto L = [&](double ax, double ay, double bx, double by) {
        wr_.line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_obi);
    };
    const double Df = m.filter_diameter / 1000.0;
    const double dno_wyl = pl2r ? w.dno.s2 : w.dno.s1;
    double h = 0.0;
    if (m.filter_top_to_pipe_bottom_distance == 0) {
        h = m.height_all == 0 ? teren - dno_wyl : H + m.rzedna_dna - dno_wyl;
        if (S)
            h -= t;
    }
    const double yf = Y0 + (w.dno.s2 - m.rzedna_dna) * v;
    wr_.rysuj_filtr({pl2r ? X0 + (e + Dc) * la : X0 + (e + Df) * la, yf, 0}, Df, h, (w.dno.s2 - m.rzedna_dna) * 0.5,
                    h != 0, la, v);
    if (pl2r) {
        L(X0 + (e + Dc) * la, yf, X0 + D * la, yf);
        L(X0 + (e + Dc) * la, yf + w.fi.s1 / 1000.0 * v, X0 + D * la, yf + w.fi.s1 / 1000.0 * v);
    } else {
        const double yp = Y0 + (w.dno.s1 - m.rzedna_dna) * v;
        L(X0 + e * la, yp, X0, yp);
        L(X0 + e * la, yp + fp / 1000.0 * v, X0, yp + fp / 1000.0 * v);
    }
}

// The cone and the shaft of a manhole with a cover, a cone or a narrower cover, with the
// filter inside.
void stozek_i_komin(DXF_Writer &wr_, const Studzienka &k, const Sciany &c)
{
    const mat_studzienka &m = k.m;
    if (m.cover_height == 0 && m.cone_height == 0 && m.cover_diameter == m.diameter)
        return;
    const double v = k.v, la = k.la, D = k.D, Dc = k.Dc, e = k.e, X0 = k.X0, Y0 = k.Y0;
    const double Hw = c.Hw, t = c.t, j = c.j, ww = c.ww, aL = c.aL, aR = c.aR;
    const bool Wd = c.Wd;
    const auto L = [&](double ax, double ay, double bx, double by) {
        wr_.line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_obi);
    };
    // 4. cone and shaft
    const double b = Hw - c.Hc - c.Hk - c.R;
    const double cc = Hw - c.Hc - c.R;
    L(X0, Y0 + (j + b) * v, X0 + e * la, Y0 + (j + cc) * v);
    L(X0 + (e + Dc) * la, Y0 + (j + cc) * v, X0 + D * la, Y0 + (j + b) * v);
    if (Wd) {
        L(X0 - t * la, Y0 + (aL + j + b) * v, X0 - ww * t * la + e * la, Y0 + (aL + j + cc) * v);
        L(X0 + (e + Dc + t) * la, Y0 + (aR + j + cc) * v, X0 + (D + t) * la, Y0 + (aR + j + b) * v);
    }
    // 7. filter
    filtr_komory(wr_, k, c);
    L(X0 + e * la, Y0 + (Hw + j) * v, X0 + e * la, Y0 + (j + cc) * v);
    if (Wd)
        L(X0 + (e - ww * t) * la, Y0 + (Hw + j) * v, X0 + (e - ww * t) * la, Y0 + (j + cc + aL) * v);
    L(X0 + (e + Dc) * la, Y0 + (j + cc) * v, X0 + (e + Dc) * la, Y0 + (j + Hw) * v);
    if (Wd)
        L(X0 + (e + Dc + ww * t) * la, Y0 + (aR + j + cc) * v, X0 + (e + Dc + ww * t) * la, Y0 + (j + Hw) * v);
}

// The walls and the bottom of the section, and the bottom's ordinate where it differs
// from the pipes' inverts.
void sciany_i_dno(DXF_Writer &wr_, const Studzienka &k, const Sciany &c)
{
    const DrawingInputs &in = wr_.in;
    const mat_studzienka &m = k.m;
    const wezel &w = k.w;
    const double v = k.v, la = k.la, D = k.D, X0 = k.X0, Y0 = k.Y0, jx = k.jx;
    const double H = c.H, Hw = c.Hw, t = c.t, tb = c.tb, j = c.j, ww = c.ww, aL = c.aL, aR = c.aR;
    const bool Wd = c.Wd;
    const auto L = [&](double ax, double ay, double bx, double by) {
        wr_.line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_obi);
    };
    // 5. walls
    const double Hx = m.height_all != 0 && m.max_extension_count >= 0 ? H : Hw;
    const double T = Y0 + (j + Hx - c.Hc - c.Hk) * v;
    const bool dno = m.without_bottom == 0;
    const bool cienka_z_dnem = !Wd && tb != 0 && m.thickness < 500;
    double yl = Y0;
    if (k.wez_ + 1u == k.o.wezly.size() && m.diameter == 110 && m.kind == QChar(u'n'))
        yl = Y0 + fi(k.tab_, int32_t(k.wez_) - 1, QStringLiteral("s2"), in.profiles) / 1000.0 * v;
    if (cienka_z_dnem)
        yl = Y0 - tb * v;
    L(X0, yl, X0, T);
    if (Wd) {
        L(X0 - t * la, dno ? yl - tb * v : yl, X0 - t * la, T + aL * v);
        if (!dno)
            L(X0 - t * la, yl, X0, yl);
    }
    const double yr = cienka_z_dnem ? Y0 - tb * v : Y0;
    L(X0 + D * la, T, X0 + D * la, yr);
    if (Wd) {
        L(X0 + (D + t) * la, T + aR * v, X0 + (D + t) * la, dno ? Y0 - tb * v : Y0);
        if (!dno)
            L(X0 + (D + t) * la, Y0, X0 + D * la, Y0);
    }
    // 6. bottom
    if (dno) {
        L(X0, Y0, X0 + D * la, Y0);
        if (Wd || tb != 0)
            L(X0 - ww * t * la, Y0 - tb * v, X0 + (D + ww * t) * la, Y0 - tb * v);
    }
    // 8. bottom ordinate, where it says other than the lower invert's: ordinates compared
    // as the sheet writes them, so that an invert that differs from the bottom in a digit
    // the file or the drawing never shows adds no second mark of the same figure.
    const QString bottom = tekst_wyswietlany(m.rzedna_dna, 2);
    if (in.options.cb_ChamberBottomOrdinate && tekst_wyswietlany(std::min(w.dno.s1, w.dno.s2), 2) != bottom) {
        wr_.symb_rzedna(float(X0 + D * la + 0.1 * jx), float(Y0), bottom, true, true, false);
        wr_.line_of_class({X0 + (D + t) * la, Y0, 0}, {X0 + (D + t) * la + 0.4 * jx, Y0, 0}, klasa_koment);
    }
}

// The inflow plan next to the manhole: a circle with a ray for each inflow angle, labelled
// with its angle and how many inflows share it.
void plan_wlotow(DXF_Writer &wr_, const Studzienka &k)
{
    const DrawingInputs &in = wr_.in;
    if (!in.options.cb_ManholeInletsSchemeNextToManhole)
        return;
    const mat_studzienka &m = k.m;
    const wezel &w = k.w;
    const double v = k.v, la = k.la, D = k.D, X0 = k.X0, Y0 = k.Y0, jx = k.jx, Hw = m.wysokosc_obliczona / 1000.0;
    double rr = 0.2 * jx;
    Point3D c{X0 + D / 2 * la, Y0 + Hw * v + 0.4 * jx, 0};
    if (k.S) {
        rr = 1 * jx;
        const double mt = std::min(std::min(w.ter_ef.s1, w.ter_ef.s2), std::min(w.terp_ef.s1, w.terp_ef.s2));
        c = {X0 - 4 * rr, Y0 + (mt - m.rzedna_dna) * v - 2 * rr, 0};
    }
    circle_of_class(wr_, c, rr, klasa_obi);
    QStringList katy = pozycje(m.wloty_katy);
    if (!m.katy_wylotow.isEmpty()) {
        const QString kk = m.katy_wylotow.section(QLatin1Char('/'), 2, 2).trimmed();
        double a = 90.0;
        if (!kk.isEmpty() && !parse_number_any_separator(kk, &a))
            a = std::nan("");
        if (std::isfinite(a))
            katy << platform::format_general(180.0 - a);
    }
    QStringList rozne;
    QList<int> ile;
    for (const QString &kat : katy) {
        const qsizetype i = rozne.indexOf(kat.trimmed());
        if (i < 0) {
            rozne << kat.trimmed();
            ile << 1;
        } else {
            ++ile[i];
        }
    }
    tekst styl;
    styl = wr_.run.teksty(styl, QStringLiteral("t_kol"));
    for (qsizetype i = 0; i < rozne.size() && i < 256; ++i) {
        bool ok = false;
        const int a = rozne[i].toInt(&ok);
        if (!ok) // an angle that is not a whole number cannot be drawn; the others are
            continue;
        const Point3D koniec = DXF_Writer::wspl_obrot(c, {c.x + rr + 0.05 * jx, c.y, 0}, a + 180.0);
        line_colour_layer(wr_, c, koniec, klasa_koment, klasa_obi);
        const int am = a % 360;
        QString opis = am == 0 || am == 180 || am == -180 ? QString() : QString::number(std::abs(180 - am));
        if (ile[i] > 1)
            opis += QStringLiteral("x") + QString::number(ile[i]);
        if (opis.isEmpty())
            continue;
        tekst t_ = styl;
        t_.tresc = opis;
        Point3D p = koniec;
        const double rad = a * M_PI / 180.0;
        if (180 - a > 0)
            p.y -= std::abs(std::sin(rad)) * 0.15 * v;
        if (std::abs(180 - a) > 90)
            p.x -= (std::abs(std::cos(rad)) * 0.13 + wr_.run.miara().text_height(opis) * 1.5 / 100.0) * jx;
        wr_.text_of(t_, p, p, styl.wysokosc * jx, 0, 0);
    }
}

// The inflow marks on the section: the crossing block of each inflow of another profile,
// and the height above the bottom of each inflow whose invert no pipe here has.
void znaczniki_wlotow(DXF_Writer &wr_, const Studzienka &k)
{
    const DrawingInputs &in = wr_.in;
    if (!in.options.cb_MarkInlets)
        return;
    const mat_studzienka &m = k.m;
    const wezel &w = k.w;
    const double v = k.v, la = k.la, D = k.D, X0 = k.X0, Y0 = k.Y0, jx = k.jx;
    QStringList rz, sr, zr;
    if (!m.wloty_wezly.isEmpty() && in.profiles.size() > 1) {
        rz = pozycje(m.wloty_dna);
        sr = pozycje(m.wloty_srednice);
        zr = pozycje(m.wloty_wezly);
        if (!zr.isEmpty() && zr.front().isEmpty())
            zr.pop_front();
    }
    if (!m.katy_wylotow.isEmpty()) {
        const QString o1 = m.katy_wylotow.section(QLatin1Char('/'), 0, 0).trimmed();
        const QString d1 = m.katy_wylotow.section(QLatin1Char('/'), 1, 1).trimmed();
        rz << (o1.isEmpty() ? platform::format_general(m.rzedna_dna) : o1);
        sr << (d1.isEmpty() ? QStringLiteral("160") : d1);
        zr << QStringLiteral("0|0");
    }
    if (rz.size() != sr.size() || rz.size() != zr.size() || rz.isEmpty() || rz.size() > 256)
        return;
    tekst styl;
    styl = wr_.run.teksty(styl, QStringLiteral("t_kol"));
    bool kolor_ok = false;
    const int kolor = in.options.sag_Fonts.cell(2, 4).trimmed().toInt(&kolor_ok);
    const linia_def &k12 = wr_.run.klasa_linii(klasa_obi_symb);
    const QString dno1 = platform::format_fixed(w.dno.s1, 4);
    const QString dno2 = platform::format_fixed(w.dno.s2, 4);
    const QString dno_st = platform::format_fixed(m.rzedna_dna, 2);
    for (qsizetype i = 0; i < rz.size(); ++i) {
        double oo = 0.0, dd = 0.0;
        // An entry that is not a number is left out; the others are drawn.
        if (!parse_number_any_separator(rz[i].trimmed(), &oo) || !parse_number_any_separator(sr[i].trimmed(), &dd))
            continue;
        const int p = zr[i].contains(QLatin1Char('|')) ? zr[i].section(QLatin1Char('|'), 0, 0).trimmed().toInt() : 0;
        if (p != k.r.idp) {
            const Point3D at{X0 + D / 2 * la, Y0 + (oo - m.rzedna_dna) * v + dd / 2000.0 * v, 0};
            Insert_({0, 0, 1}, at, {dd * la / 2000.0, dd * v / 2000.0, 1.0}, 0.0, k12.kolor, {}, QStringLiteral("KOLIZJA"))
                .write_to_DXF(wr_.IO_Chan, wr_.run.warstwa_dxf(k12.warstwa));
        }
        const QString tx = rz[i].trimmed();
        if (tx != dno1 && tx != dno2 && tx != dno_st) {
            const double y = Y0 + (oo - m.rzedna_dna) * v;
            wr_.line_of_class({X0 + 0.05 * jx, y, 0}, {X0 + 0.3 * jx, y, 0}, klasa_koment);
            tekst t_ = styl;
            t_.tresc = QStringLiteral("+") + platform::format_f(oo - m.rzedna_dna);
            if (kolor_ok)
                t_.kolor_tekstu = uint16_t(kolor);
            const Point3D p3{X0 + 0.25 * jx, y, 0};
            wr_.text_of(t_, p3, p3, styl.wysokosc * jx, 0, 90);
        }
    }
}

} // namespace

int16_t DXF_Writer::studzienka(uint16_t tab_, uint16_t wez_, bool z_boku)
{
    const odcinek &o = profil(in, tab_);
    const wezel &w = o.wezly[wez_];
    const odcinek &r = run.rysowany();
    const wezel &wr = r.wezly[wez_];
    const bool S = widok_przekroju(in);
    mat_studzienka &m = run.studzienka_robocza;
    m.diameter = 0;
    const double fp = fi(tab_, int32_t(wez_) - 1, QStringLiteral("s1"), in.profiles);
    const double fz = fi(tab_, wez_, QStringLiteral("s1"), in.profiles);
    int16_t idx = -1;
    if (!wybierz_studzienke(run, o, w, tab_, wez_, m, &idx))
        return idx;

    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const double v = run.wsp_pionowy;
    const double D = m.diameter / 1000.0;
    const double Dc = m.cover_diameter / 1000.0;
    const double e = (S ? std::nearbyint((m.diameter - m.cover_diameter) / 2.0) : m.cover_distance_from_border) / 1000.0;
    const double la = S ? run.wsp_x_rysunku(r) : wr.linia_a;
    double X0 = 0.0, Y0 = 0.0;
    if (S) {
        X0 = -7 * jx - D / 2 * run.wsp_x_rysunku(r);
        Y0 = in.project.offy_przekroj * jy / 10 + 3 * jy +
             wysokosc_metryki(in.title_block) / 25.0 * jy;
    } else {
        X0 = run.przesuniecie_x(r) + wr.linia_b - D / 2 * la;
        Y0 = (m.rzedna_dna - run.poziom_porownawczy) * v;
    }
    const Studzienka k{o, w, r, wr, run.na_schemacie(run.rysowany_profil, wez_), m, tab_, wez_, idx, S, fp, fz, jx, jy, v, D, Dc, e, la, X0, Y0};

    armatura_studzienki(*this, k, z_boku);
    if (!z_boku) {
        plan_studzienki(*this, k);
        return idx;
    }
    const Sciany c = nadbudowa_i_sciany(*this, k);
    pokrywa(*this, k, c);
    stozek_i_komin(*this, k, c);
    sciany_i_dno(*this, k, c);
    plan_wlotow(*this, k);
    znaczniki_wlotow(*this, k);
    return idx;
}
