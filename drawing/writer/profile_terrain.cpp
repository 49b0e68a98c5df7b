// The ground of the profile sheet: the terrain and auxiliary lines, the soil hatching
// under the existing terrain and the ditches cut into it.
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/records/teren_opis.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The ditch's water depth that means "no water".
constexpr double bez_wody = 111.0;

// A missing value is stored as the number in.zero, hence the exact comparison.
bool pusta(const DrawingInputs &in, double v) { return v == double(in.zero); }

// Recognises the mark left by wyklucz_z_kresek, which sets both ends to x = 0; the z of the mark
// is not looked at.
bool void_segment(const std::array<Point3D, 2> &s) { return s[0].x == 0.0 && s[1].x == 0.0; }

// The band of a line's values: existing terrain, line 1, line 2, design terrain.
QString klucz_pasma(uint8_t idx_)
{
    switch (idx_) {
    case 0: return QStringLiteral("teren");
    case 3: return QStringLiteral("linia");
    case 4: return QStringLiteral("linia2");
    case 8: return QStringLiteral("teren_proj");
    default: return {};
    }
}

// The band of key `klucz` when it is drawn (shown, or shown automatically), else null.
const dane_pod_profil *pasmo_rysowane(const DrawingInputs &in, const QString &klucz)
{
    const int k = title_nr_in(in.bands, klucz, QString());
    if (k < 0 || size_t(k) >= in.bands.size())
        return nullptr;
    const dane_pod_profil &b = in.bands[size_t(k)];
    // Returns a pointer into in.bands itself, because the caller gets the band's index back by
    // subtracting the start of the array. A pointer to a copy would break that.
    return b.widoczny || b.znacznik ? &b : nullptr;
}

// Stricter than pasmo_rysowane: a band that has just znacznik set does not count here.
bool pasmo_terenu_widoczne(const DrawingInputs &in)
{
    const int k = title_nr_in(in.bands, QStringLiteral("teren"), QString());
    return k >= 0 && size_t(k) < in.bands.size() && in.bands[size_t(k)].widoczny;
}

// The value of a vertex between nodes in its line's band: a division across the band and
// the value before (and, when it differs, after) the vertex.
void wartosc_w_pasmie(DXF_Writer &w, uint8_t idx_, const teren &v, double x)
{
    const DrawingInputs &in = w.in;
    const dane_pod_profil *b = pasmo_rysowane(in, klucz_pasma(idx_));
    if (!b)
        return;
    // The index is needed because the run keeps band positions by number, not by key.
    const double y_pasma = w.run.pozycja_pasma(size_t(b - in.bands.data()));
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
    const double H = b->wysokosc / 100.0;
    if (w.run.klasa_wlaczona(klasa_koment))
        w.line_of_class({x, -(y_pasma + H) * jy, 0}, {x, -y_pasma * jy, 0}, klasa_koment);
    double g = 0.0;
    parse_number_any_separator(in.options.sag_Fonts.cell(1, 1), &g); // the height of "t_pro"
    const auto pisz = [&](double wart, bool przed) {
        tekst t;
        t.tresc = tekst_liczby(wart, b->precyzja);
        t.rodzaj_elementu = QLatin1Char('t');
        t = w.run.teksty(t, QStringLiteral("t_pro"));
        // The value before the vertex stands to the left of the division and the one after it to
        // the right.
        const double ax = przed ? x - t.odstep_od * jx : x + t.odstep_do * jx;
        const Point3D A{ax, -(y_pasma + g / 38.0) * jy, 0};
        const Point3D P = w.run.wspl_a(A, y_pasma, QStringLiteral("y"), t.tresc, t.szerokosc);
        w.text_of(t, P, A, t.wysokosc * jx, 1, 90);
    };
    pisz(v.wart.s1, true);
    // A vertex with 101.2 on both sides gets one text; 101.2 and 101.5 get two, one on each side
    // of the division.
    if (v.wart.s2 != v.wart.s1)
        pisz(v.wart.s2, false);
}

// The values at the chainage of a vertex between nodes that no line gave yet: the pipe
// ordinate and the depths there (options) and the chainage.
void wartosci_na_odleglosci(DXF_Writer &w, uint8_t idx_, const teren &v, double x)
{
    const DrawingInputs &in = w.in;
    const uint16_t p = w.run.rysowany_profil;
    const double s = v.odl;
    // Chainages are compared as text with five decimals, which makes tiny rounding differences
    // between lines harmless. rysuj_teren adds the chainage after this call, so the line drawn
    // first supplies the values.
    if (w.run.opisane_odleglosci.contains(platform::format_fixed(s, 5)))
        return;
    const int wiersz = in.options.cb_TextColorInTableLikeForType ? 7 : 1; // "t_terd", else "t_pro"
    long long kolor_v = 0;
    platform::parse_int(in.options.sag_Fonts.cell(2, wiersz).trimmed(), &kolor_v);
    // Limited to the range of uint16_t, as a larger or negative number in the font table would
    // otherwise wrap to an unrelated colour.
    const uint16_t kolor = uint16_t(std::clamp<long long>(kolor_v, 0, 65535));
    const QString t = QStringLiteral("t");
    // The returned point is a pair of results, not a position: x is the pipe ordinate at s and y
    // the index of the pipe there, which fi needs.
    const Point3D rura = w.run.punkty.of(p).invert(s, in.slope_sign);
    const double R = rura.x;
    const double f = fi(p, int32_t(std::lround(rura.y)), QStringLiteral("s1"), in.profiles);
    const double ref = in.profiles[p].rzedna;
    // Outside the pipe there is no pipe ordinate and no depth.
    if (R != no_ordinate) {
        if (in.options.cb_PipeOrdinateWhereExtraTerrainOrdinate) {
            const double a = in.options.cb_AlwaysShowBottomPipe ? 0.0 : 1.0;
            // rzedna moves the ordinate up from the bottom in halves of the diameter, with the
            // 2000 also turning millimetres into metres. For f = 200 and rzedna = 1 the shift is
            // 0.1, so a bottom of 98.50 is written as 98.60; when the bottom is always shown, a =
            // 0 and it stays 98.50.
            const double rz = R + f * ref * a / 2000.0;
            w.wpisz_wartosc_pod_profil(s, rz, rz, QStringLiteral("dno"), t, kolor);
        }
        if (in.options.cb_PipeDepthWhereExtraTerrainOrdinate) {
            // Depths are reduced by the same kind of shift, scaled by in.zaglebienie. Terrain
            // 100.00 over a bottom of 98.50 with f = 200 and both factors 1 gives 1.50 - 0.10 =
            // 1.40.
            const double korekta = f * in.zaglebienie * ref / 2000.0;
            const auto glebokosc = [&](const QString &klucz, dwie_wart teren_) {
                const int k = title_nr_in(in.bands, klucz, QString());
                if (k < 0 || size_t(k) >= in.bands.size() || !in.bands[size_t(k)].widoczny)
                    return;
                // If the terrain is missing on either side, no depth is written, since the
                // sentinel would enter the subtraction as a real height.
                if (teren_.s1 == no_ordinate || teren_.s2 == no_ordinate)
                    return;
                const dane_pod_profil &b = in.bands[size_t(k)];
                const double y_pasma = w.run.pozycja_pasma(size_t(k));
                if (w.run.klasa_wlaczona(klasa_koment))
                    w.line_of_class({x, -(y_pasma + b.wysokosc / 100.0) * w.run.jedn_na_metr_y, 0},
                                    {x, -y_pasma * w.run.jedn_na_metr_y, 0}, klasa_koment);
                w.wpisz_wartosc_pod_profil(s, teren_.s1 - R - korekta, teren_.s2 - R - korekta, klucz, t, kolor);
            };
            const auto wzdluz = [&](bool wlasna, double z_linii) {
                // A vertex of the very line the depth is measured from brings its own two values
                // and so keeps a step in the ground. For a vertex of another line the single value
                // found at s serves both sides.
                return wlasna ? v.wart : dwie_wart{z_linii, z_linii};
            };
            glebokosc(QStringLiteral("zaglebienie_terp"), wzdluz(idx_ == 8, w.run.punkty.of(p).design_terrain(s)));
            glebokosc(QStringLiteral("zaglebienie"), in.options.cb_CalculateDepthToProjGroundLevel
                                                         ? wzdluz(idx_ == 8, w.run.punkty.of(p).design_terrain(s))
                                                         : wzdluz(idx_ == 0, w.run.punkty.of(p).terrain(s)));
        }
    }
    // Written outside the pipe as well, because the chainage needs no pipe ordinate.
    w.wpisz_wartosc_pod_profil(s, s, s, QStringLiteral("odleglosc"), t, kolor);
}

} // namespace

// Draws the segments first, then the steps, descriptions and band values of the vertices. The
// segments of the existing terrain are also stored for kreskuj_teren, which therefore has to run
// after this method.
void DXF_Writer::rysuj_teren(uint8_t idx_)
{
    std::vector<teren> linia;
    // Swapping empties teren_roboczy before the early return, so a line too short to draw does not
    // leak into the next one.
    linia.swap(run.teren_roboczy);
    if (linia.size() < 2)
        return;
    const uint16_t p = run.rysowany_profil;
    std::vector<double> x_rys(linia.size());
    // An active vertex takes the x of its node; the others are placed by chainage.
    for (size_t i = 0; i < linia.size(); ++i)
        x_rys[i] = linia[i].aktywny ? x_wezla(run, in.profiles[p], linia[i].nr_wezla) : x_pikiety(run, p, linia[i].odl);

    const bool pomocnicza = idx_ == 3 || idx_ == 4;
    for (size_t a = 0; a + 1 < linia.size(); ++a) {
        const teren &va = linia[a];
        const teren &vb = linia[a + 1];
        // One missing value among the four leaves a gap in an auxiliary line, in place of a stroke
        // down to the number that stands for "missing".
        if (pomocnicza && (pusta(in, va.wart.s1) || pusta(in, va.wart.s2) || pusta(in, vb.wart.s1) || pusta(in, vb.wart.s2)))
            continue;
        // A segment runs from the value after vertex a to the value before vertex b, each moved by
        // that vertex's side offset. With values 101.0/100.4 at a and 100.0/100.2 at b it goes
        // from 100.4 to 100.0.
        const Point3D p1{x_rys[a] + va.prawa, run.y_rzednej(va.wart.s2), 0};
        const Point3D p2{x_rys[a + 1] - vb.lewa, run.y_rzednej(vb.wart.s1), 0};
        line_of_class(p1, p2, idx_);
        if (idx_ == klasa_ter)
            run.kreskowanie_odcinki.push_back({p1, p2});
    }

    for (size_t i = 0; i < linia.size(); ++i) {
        const teren &v = linia[i];
        // Joins the two values of a step by a vertical line. With a side offset the neighbouring
        // segments end at different x, so no vertical is drawn.
        if (v.lewa == 0.0 && v.prawa == 0.0 && v.wart.s1 != v.wart.s2)
            line_of_class({x_rys[i], run.y_rzednej(v.wart.s1), 0}, {x_rys[i], run.y_rzednej(v.wart.s2), 0}, idx_);
        const bool kopia =
            idx_ == 8 && !v.aktywny && v.opis.startsWith(QLatin1String("^*")) && pasmo_terenu_widoczne(in);
        if (!v.opis.isEmpty() && !kopia) {
            tekst t;
            t.tresc = v.opis.startsWith(QLatin1String("^*")) ? v.opis.mid(2) : v.opis;
            t.rodzaj_elementu = QLatin1Char('t');
            t.pozycja = x_rys[i];
            t.pozycja_2 = run.y_rzednej(std::min(v.wart.s1, v.wart.s2)) - 0.02 * run.jedn_na_metr_y;
            run.teksty(t, QStringLiteral("t_terd"));
        }
        if (!v.aktywny) {
            wartosc_w_pasmie(*this, idx_, v, x_rys[i]);
            if (!kopia)
                wartosci_na_odleglosci(*this, idx_, v, x_rys[i]);
        }
        // Has to follow the call above, which would otherwise find the chainage already recorded
        // and write nothing.
        if (!kopia)
            run.opisane_odleglosci.insert(platform::format_fixed(v.odl, 5));
    }
}

// The exclusions come first because they cut kreskowanie_odcinki in place and move the tagged
// pieces to kreskowanie_wynik. The default hatching then covers what remains, and the pieces taken
// out get their own type. Segments marked void have zero length and so produce no strokes.
void DXF_Writer::kreskuj_teren()
{
    if (run.kreskowanie_odcinki.empty() || run.rysowany_profil >= in.profiles.size())
        return;
    const odcinek &o = in.profiles[run.rysowany_profil];
    for (const auto &w : run.kreskowanie_wykluczenia)
        wyklucz_z_kresek(w[0], w[1]);
    if (o.domysl_typ_kresk != 0 && o.domysl_typ_kresk < rodzaje_kreskowania.size())
        for (const auto &s : run.kreskowanie_odcinki)
            kreskuj_teren_zielony(s[0], s[1], rodzaje_kreskowania[o.domysl_typ_kresk]);
    for (auto s : run.kreskowanie_wynik) {
        if (!(s[0].z < 0))
            continue;
        // A tag of -10 stands for description 0 and -12 for description 2; tags nearer to zero
        // give a negative j and are skipped. The tag travels in z and is cleared before drawing.
        const long j = std::lround(std::abs(s[0].z)) - 10;
        s[0].z = 0.0;
        if (j < 0 || size_t(j) >= o.opisy_terenu.size())
            continue;
        const QString &rodzaj = o.opisy_terenu[size_t(j)].kreskowanie;
        if (rodzaj != rodzaje_kreskowania[0])
            kreskuj_teren_zielony(s[0], s[1], rodzaj);
    }
}

// Takes the x range from pod.x to pdo.x out of the stored segments. pod.y is no coordinate but a
// tag: when negative, the removed piece is kept with the tag in its z, otherwise it is dropped.
// The cases rely on each segment running from left to right.
void DXF_Writer::wyklucz_z_kresek(Point2D pod, Point2D pdo)
{
    const double a = pod.x;
    const double b = pdo.x;
    const double tag = pod.y;
    const auto wynik = [&](Point3D s1, Point3D s2) {
        if (tag < 0) {
            s1.z = tag;
            run.kreskowanie_wynik.push_back({s1, s2});
        }
    };
    // The size is read anew on each pass because a split appends to the list. The ends are copied,
    // as push_back may move the storage. An appended right part starts at b, so none of the cases
    // cuts it again.
    for (size_t i = 0; i < run.kreskowanie_odcinki.size(); ++i) {
        if (void_segment(run.kreskowanie_odcinki[i]))
            continue;
        const Point3D p1 = run.kreskowanie_odcinki[i][0];
        const Point3D p2 = run.kreskowanie_odcinki[i][1];
        // The slope of a vertical segment is set to 0 to avoid dividing by zero.
        const double m = p1.x == p2.x ? 0.0 : (p1.y - p2.y) / (p1.x - p2.x);
        const auto na = [&](double x) { return Point3D{x, p1.y + (x - p1.x) * m, 0}; };
        if (a <= p1.x && p2.x <= b) {
            wynik(p1, p2);
            // Marked void and not erased, so that the positions of the other segments do not shift
            // during the loop.
            run.kreskowanie_odcinki[i] = {Point3D{0, 0, 1}, Point3D{0, 0, 1}};
        } else if (p1.x < a && b < p2.x) {
            // A range of 4 to 7 inside a segment from 2 to 12 leaves 2 to 4 in place, appends 7 to
            // 12 and hands over 4 to 7.
            wynik(na(a), na(b));
            run.kreskowanie_odcinki[i][1] = na(a);
            run.kreskowanie_odcinki.push_back({na(b), p2});
        } else if (a <= p1.x && p1.x < b && b < p2.x) {
            // The range covers the segment's start: 0 to 5 against 2 to 12 removes 2 to 5 and
            // leaves 5 to 12.
            wynik(p1, na(b));
            run.kreskowanie_odcinki[i][0] = na(b);
        } else if (p1.x < a && a < p2.x && p2.x <= b) {
            wynik(na(a), p2);
            run.kreskowanie_odcinki[i][1] = na(a);
        }
    }
}

// Places short slanting strokes along the segment, for the hatching type at index 1 alone; other
// types draw nothing here.
void DXF_Writer::kreskuj_teren_zielony(Point3D p1, Point3D p2, const QString &typ_)
{
    if (typ_ != rodzaje_kreskowania[1])
        return;
    p1.z = 0.0;
    p2.z = 0.0;
    const double L = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double l = 0.07 * run.jedn_na_metr_x;
    const float krok = float(0.03 * run.jedn_na_metr_x);
    // A zero or NaN step would never bring t up to L and the loop would not end; the negated test
    // catches both.
    if (!(krok > 0))
        return;
    size_t k = 0;
    for (float t = 0; t < L; t += krok, ++k) {
        // In units of jedn_na_metr_x the strokes start at 0, 0.03 and 0.06, the one at 0.09 is
        // left out, and 0.12 starts the pattern again.
        if (wzor_kreskowania[k % wzor_kreskowania.size()] != 1)
            continue;
        const Point3D S = przesun_punkt(p1, p2, t, false);
        const Point3D E = wspl_obrot(S, przesun_punkt(p1, p2, t + l, false), -135.0);
        // Strokes whose end would pass the segment's ends in x are dropped, which keeps the
        // hatching off neighbouring ground and excluded ranges.
        if (p1.x <= E.x && E.x <= p2.x)
            line_of_class(S, E, klasa_kreskowanie);
    }
}

// Draws the ditch as two slopes and a flat bottom around the node, with its water level if it has
// one. The left half is scaled by the linia_a of the preceding node and the right half by that of
// this node, since the two neighbouring spans can be drawn at different lengths.
void DXF_Writer::rowek(uint16_t odc_)
{
    const uint16_t p = run.rysowany_profil;
    if (p >= in.profiles.size() || odc_ >= in.profiles[p].wezly.size())
        return;
    const std::vector<wezel> &w = in.profiles[p].wezly;
    const wezel &n = w[odc_];
    // Moves the water symbol off the middle at the ends of the profile: to one side at the first
    // node, to the other at the last, not at all between. A lone node counts as the last.
    const double e = odc_ + 1u == w.size() ? 1.0 : (odc_ == 0 ? -1.0 : 0.0);
    const double fa = w[odc_ == 0 ? 0 : odc_ - 1].linia_a;
    const double fb = n.linia_a;
    const auto var = [&](int i) { return object_variable_number(int8_t(i), p, odc_, 1, in.profiles); };
    // B is the ordinate of the bottom, T the width at the top, D the width at the bottom, S the
    // sideways shift of the bottom and W the depth of water.
    const double B = var(0), T = var(1), D = var(2), S = var(3) * fa, W = var(4);
    // The horizontal reach of one slope: a top width of 3 and a bottom width of 1 give 1.
    const double h = (T - D) / 2.0;
    const double x0 = x_wezla(run, in.profiles[p], odc_);
    const double yT = run.y_rzednej(n.ter_ef.s1);
    const double yT2 = run.y_rzednej(n.ter_ef.s2);
    const double yB = run.y_rzednej(B);
    const double yW = run.y_rzednej(B + W);
    // The filled share of the ditch's depth, with the vertical scale divided out: 0.5 of water in
    // a ditch 2 deep gives 0.25. A ditch without depth gets 0 in place of a division by zero.
    const double r = yT != yB && run.wsp_pionowy != 0.0 ? W / ((yT - yB) / run.wsp_pionowy) : 0.0;
    const double jx = run.jedn_na_metr_x;

    symb_rzedna(float(x0 + S + D / 2 * fb), float(yB), platform::format_f(B), true, true, false);
    if (W != bez_wody) {
        double od, do_;
        // Compares drawn heights: the water surface is fitted between the slopes just when it does
        // not rise above the left edge of the ditch.
        if (yT - yB >= W * run.wsp_pionowy) {
            poziom_wody({x0 + (1 - r) * S + e * 0.2 * D * fb, yW, 0}, true);
            // At zero depth the ordinate would repeat the one already written for the bottom.
            if (W != 0.0)
                symb_rzedna(float(x0 + D / 2 * fb + S + 0.1), float(yW), platform::format_f(B + W), true, true, false);
            if (W > 0) {
                // The surface widens with r and its shift fades from S at the bottom to 0 at the
                // top. With D = 1, h = 1, r = 0.25, S = 0 and both scales 1 it runs from x0 - 0.75
                // to x0 + 0.75.
                od = x0 - D / 2 * fa + (1 - r) * S - r * h * fa;
                do_ = x0 + D / 2 * fb + (1 - r) * S + r * h * fb;
            } else {
                od = x0 - D / 2 * fa + S;
                do_ = x0 + D / 2 * fb + S;
            }
        } else {
            poziom_wody({x0 - 0.1 * jx, yW, 0}, true);
            if (W != 0.0)
                symb_rzedna(float(x0 + 0.1), float(yW), platform::format_f(B + W), true, true, false);
            // Water above the edge has no slopes to end at, so a short mark centred on the node
            // stands in for the surface.
            od = x0 - 0.2 * jx;
            do_ = x0 + 0.2 * jx;
        }
        line_of_class({od, yW, 0}, {do_, yW, 0}, klasa_koment);
    }
    // The left slope starts from the terrain before the node and the right one from the terrain
    // after it, so a step in the ground at the node is kept.
    line_of_class({x0 - T / 2 * fa, yT, 0}, {x0 - D / 2 * fa + S, yB, 0}, klasa_ter);
    line_of_class({x0 - D / 2 * fa + S, yB, 0}, {x0 + D / 2 * fb + S, yB, 0}, klasa_ter);
    line_of_class({x0 + T / 2 * fb, yT2, 0}, {x0 + D / 2 * fb + S, yB, 0}, klasa_ter);
}

