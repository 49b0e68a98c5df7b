/*
 * Writes the basic shapes of the drawing (lines, texts, frames, arrows, scale bars, level marks
 * and dimensions) and works out how far a pipe is cut back at a node. The shapes end in
 * line_of_class, text_of or rect, which put flat entities into IO_Chan on the layer that
 * warstwa_dxf gives. Sizes are in metres of the sheet and are multiplied by run.jedn_na_metr_x and
 * _y, which write_header sets, so the header has to come first. trim_by collects what is known of
 * a node in one record and passes it through an ordered list of rules.
 */
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/state/topcje_state.h"
#include "drawing_model/text_entities.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <cmath>
#include <optional>

namespace {

// The sign of v, with 0 for 0, so that a missing extent gives no direction.
double znak(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

} // namespace

// A class number below zero or past the end of the line classes is drawn as klasa_koment instead
// of being dropped.
void DXF_Writer::line_of_class(Point3D a, Point3D b, int klasa)
{
    if (klasa < 0 || size_t(klasa) >= run.in.line_classes.size())
        klasa = klasa_koment;
    const linia_def &def = run.klasa_linii(size_t(klasa));
    a.z = 0.0;
    b.z = 0.0;
    Line_(a, b, def.kolor).write_to_DXF(IO_Chan, run.warstwa_dxf(def.warstwa));
}

// The height is the caller's, in drawing units; t.wysokosc is not read here, which lets podzialka
// write at 0.7 of the style's height. For the centred texts of wymiar, p is the start of the text
// and ap its middle.
void DXF_Writer::text_of(const tekst &t, Point3D p, Point3D ap, double height, int hor_align, int rotation)
{
    // A text of blanks shows nothing and only gets in a CAD user's way.
    if (t.tresc.trimmed().isEmpty())
        return;
    p.z = 0.0;
    ap.z = 0.0;
    Text_(Point3D{0, 0, 1}, p, ap, t.tresc, height, t.szerokosc, t.kolor_tekstu, hor_align, rotation)
        .write_to_DXF(IO_Chan, run.warstwa_dxf(t.warstwa_tekstu));
}

// t and l are offsets down and to the right of tab, h and w the size, all in drawing units. The
// four characters of krawedzie stand for the top, right, bottom and left edge, and "1" draws the
// edge: "0111" leaves the top open. A mask of another length draws all four.
void DXF_Writer::rect(float t, float l, float h, float w, Point3D tab, uint16_t kolor, const QString &warstwa,
                      const QString &krawedzie)
{
    const QString maska = krawedzie.size() == 4 ? krawedzie : QStringLiteral("1111");
    const Point3D lg{tab.x + l, tab.y - t, 0.0};
    const Point3D pg{tab.x + l + w, tab.y - t, 0.0};
    const Point3D pd{tab.x + l + w, tab.y - (t + h), 0.0};
    const Point3D ld{tab.x + l, tab.y - (t + h), 0.0};
    const Point3D krawedz[4][2] = {{lg, pg}, {pg, pd}, {pd, ld}, {ld, lg}};
    for (int i = 0; i < 4; ++i)
        if (maska[i] == QLatin1Char('1'))
            Line_(krawedz[i][0], krawedz[i][1], kolor).write_to_DXF(IO_Chan, run.warstwa_dxf(warstwa));
}

// Draws the shaft and a head of two strokes. The head sits at (kx, ky) when l2r is set, else at
// (px, py).
void DXF_Writer::arrow(double px, double py, double kx, double ky, bool l2r, uint16_t layer_idx)
{
    const Point3D S = l2r ? Point3D{px, py, 0} : Point3D{kx, ky, 0};
    const Point3D E = l2r ? Point3D{kx, ky, 0} : Point3D{px, py, 0};
    line_of_class(S, E, layer_idx);
    const double L = in.symbol_ratio * 0.4 * run.jedn_na_metr_x;
    // Q lies on the shaft, L back from the tip. Turning it by -15 degrees gives one stroke, and
    // turning that result by 30 gives the other at +15, so the head is even about the shaft.
    const Point3D Q = przesun_punkt(E, S, L, false);
    const Point3D H1 = wspl_obrot(E, Q, -15.0);
    line_of_class(H1, E, layer_idx);
    const Point3D H2 = wspl_obrot(E, H1, 30.0);
    line_of_class(H2, E, layer_idx);
}

// Goes l from p1, or from p2 with od_konca, in the direction from p1 to p2; with od_konca a
// positive l therefore leads beyond p2. Example: p1 (0, 0), p2 (-3, 4) and l 5 give cosine 0.6,
// sine 0.8 and signs -1 and 1, so the result is (-3, 4).
Point3D DXF_Writer::przesun_punkt(Point3D p1, Point3D p2, double l, bool od_konca)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    // These values serve a vertical direction, where dy / dx cannot be formed; sy alone then tells
    // up from down. For two equal points sy is 0 and the start comes back, but for rounding.
    double a = M_PI / 2;
    double sx = 1.0;
    if (dx != 0.0) {
        // The absolute value keeps the angle between 0 and 90 degrees; sx and sy put the quadrant
        // back.
        a = std::abs(std::atan(dy / dx));
        sx = znak(dx);
    }
    const double sy = znak(dy);
    const Point3D start = od_konca ? p2 : p1;
    return Point3D{start.x + std::cos(a) * l * sx, start.y + std::sin(a) * l * sy, 0.0};
}

// Turns px about p0 by kat_ degrees, counterclockwise when positive with y pointing up: (1, 0)
// about (0, 0) by 90 gives (0, 1).
Point3D DXF_Writer::wspl_obrot(Point3D p0, Point3D px, double kat_)
{
    const double a = kat_ * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Point3D{p0.x + c * (px.x - p0.x) - s * (px.y - p0.y), p0.y + s * (px.x - p0.x) + c * (px.y - p0.y), 0.0};
}

void DXF_Writer::podzialka(Point3D wspl_, uint32_t skala_)
{
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const QStringList &jednostki = TopcjeState::cb_jedn_items();
    // The unit is taken by its place in the list that cb_jedn chooses from: in the table of
    // write_header place 3 is 1000 mm and place 6 is 1000000 mm. Scales under 1:100000 are
    // labelled in metres, the others in kilometres.
    const bool metry = skala_ / 100000.0 < 1.0;
    const QString jednostka = jednostki.value(metry ? 3 : 6);
    // The bar is jx units wide. At the 100000 / (scale * jednostka_mm) units a metre of
    // write_header it spans scale / 100 metres, so 500 is labelled 5 and 200000 is labelled 2 with
    // the larger unit.
    const double c = metry ? skala_ / 100.0 : skala_ / 100000.0;

    const Point3D R{wspl_.x - 1.2 * jx, wspl_.y, 0.0};
    const linia_def &kl = run.klasa_linii(klasa_koment);
    rect(0, 0, float(0.1 * jy), float(1.0 * jx), R, kl.kolor, kl.warstwa, QStringLiteral("0111"));

    tekst t;
    t.tresc = platform::format_general(c) + jednostka;
    t = run.teksty(t, QStringLiteral("t_pro"));
    const Point3D P{R.x + 0.05 * jx, wspl_.y - 0.05 * jy, 0.0};
    text_of(t, P, P, t.wysokosc * 0.7 * jx, 0, 0);
}

// Draws a stem, a slanted stroke and a shelf at the point, upward or, with flip_horz, downward.
// Without pisz_rzedna the mark stays and only the text is left out.
void DXF_Writer::symb_rzedna(float wspl_x, float wspl_y, const QString &rzedna, bool pisz_rzedna, bool horz,
                             bool flip_horz)
{
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const double s = flip_horz ? -1.0 : 1.0;
    const double b = 0.4 * jy;
    const double x = wspl_x;
    const double y = wspl_y;
    const double w = run.miara().text_width(rzedna);
    tekst t;
    t.tresc = rzedna;
    t = run.teksty(t, QStringLiteral("t_kom"));
    line_of_class({x + b / 4, y, 0}, {x + b / 4, y + s * 0.6 * jy, 0}, klasa_koment);
    line_of_class({x + b / 4, y, 0}, {x, y + s * b / 2, 0}, klasa_koment);
    // With horz the text lies along the shelf, so the shelf grows with the measured width; an
    // upright text needs only a short fixed one.
    const double e = horz ? 0.8 * w / 45.0 : 0.15;
    line_of_class({x, y + s * b / 2, 0}, {x + jx * e, y + s * b / 2, 0}, klasa_koment);
    if (!pisz_rzedna)
        return;
    const double tx = horz ? x + b / 4 + 0.06 * jx : x + 0.05 * jx;
    // Below the point the text's own height is taken off as well, since the text rises from its
    // insertion point and would otherwise run into the shelf.
    const double ty = flip_horz ? y - (b / 2 + 0.06 * jy) - t.wysokosc * jx : y + b / 2 + 0.06 * jy;
    text_of(t, {tx, ty, 0}, {tx, ty, 0}, t.wysokosc * jx, 0, horz ? 0 : 90);
}

// dlug_m is a length in the ground, scaled here by the vertical or the profile's horizontal
// factor. A negative one runs down or to the left from pocz, while the text shows it without its
// sign.
void DXF_Writer::wymiar(Point3D pocz, double dlug_m, bool pisz_pocz, bool pisz_kon, bool pionowy, uint16_t proc_wys)
{
    // A dimension of no length has nothing to show.
    if (dlug_m == 0.0)
        return;
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    // Half the length of an end mark, in metres of the sheet; proc_wys is a percentage, so 100
    // gives 0.1 and 50 gives 0.05.
    const double t = proc_wys * 0.1 / 100.0;
    pocz.z = 0.0;
    // With no profile at rysowany_profil the factor is 0: vertical dimensions do not use it, a
    // horizontal one shrinks to its start point.
    const double wsp_x =
        run.rysowany_profil < in.profiles.size() ? run.wsp_x_rysunku(in.profiles[run.rysowany_profil]) : 0.0;
    const Point3D E = pionowy ? Point3D{pocz.x, pocz.y + dlug_m * run.wsp_pionowy, 0}
                              : Point3D{pocz.x + dlug_m * wsp_x, pocz.y, 0};

    // An end mark is a bar across the dimension line with a slanted stroke through the same point.
    const auto kreska = [&](Point3D q) {
        if (pionowy) {
            line_of_class({q.x - t * jx, q.y, 0}, {q.x + t * jx, q.y, 0}, klasa_koment);
            line_of_class({q.x - t * jx, q.y + 0.5 * t * jx, 0}, {q.x + t * jx, q.y - 0.5 * t * jx, 0},
                          klasa_koment);
        } else {
            line_of_class({q.x, q.y - t * jy, 0}, {q.x, q.y + t * jy, 0}, klasa_koment);
            line_of_class({q.x - 0.5 * t * jx, q.y - t * jy, 0}, {q.x + 0.5 * t * jx, q.y + t * jy, 0},
                          klasa_koment);
        }
    };
    if (pisz_pocz)
        kreska(pocz);
    if (pisz_kon)
        kreska(E);

    tekst opis;
    opis.tresc = platform::format_f(std::abs(dlug_m));
    opis = run.teksty(opis, QStringLiteral("t_pro"));
    const double wys = opis.wysokosc * jx;
    if (pionowy) {
        // The drawn length in metres of the sheet. For 0.4 m at 1:100 with jednostka_mm 1 the
        // factor is 1000 and g is 0.4.
        const double g = std::abs(dlug_m) * run.wsp_pionowy * run.jednostka_mm / 1000.0;
        Point3D P{pocz.x + opis.odstep_do * jx, pocz.y + 0.5 * dlug_m * run.wsp_pionowy, 0};
        // Under half a metre of sheet the text has no room beside the line. A leader runs from the
        // middle out to the left and then 0.5 m against the direction of the dimension, and the
        // text is centred on that last stretch; sg keeps this right for negative lengths.
        if (g < 0.5) {
            const Point3D M{pocz.x, pocz.y + 0.5 * dlug_m * run.wsp_pionowy, 0};
            const double sg = znak(dlug_m);
            const Point3D L1{pocz.x - 0.2 * jx, M.y - sg * 0.1 * jy, 0};
            line_of_class(M, L1, klasa_koment);
            line_of_class({L1.x, L1.y - sg * 0.5 * jy, 0}, L1, klasa_koment);
            P = Point3D{L1.x + opis.odstep_do * jx, L1.y - sg * 0.25 * jy, 0};
        }
        const double W = run.miara().text_width(opis.tresc);
        // The text is turned by 90 degrees and runs upward, so it starts half its width below P;
        // szerokosc narrows or widens that width as a percentage.
        text_of(opis, {P.x, P.y - 0.5 * W * opis.szerokosc / 100.0 * jy, 0}, P, wys, 1, 90);
    } else {
        const Point3D P{pocz.x + 0.5 * dlug_m * wsp_x, pocz.y - opis.odstep_do * jy, 0};
        text_of(opis, run.wspl_a(P, 0, QStringLiteral("x"), opis.tresc, opis.szerokosc), P, wys, 1, 0);
    }
    line_of_class(pocz, E, klasa_koment);
}

// fi_rury is in drawing units, like the result. In the side view with two-line pipes the symbol
// must stand out past the pipe: a symbol of 200 on a pipe of 250 becomes 280, while in the plan it
// stays 200.
double DXF_Writer::srednica_symbolu(double fi_rury, bool z_boku) const
{
    const double s = in.symbol_ratio * run.jedn_na_metr_x;
    return z_boku && !in.options.cb_1PipeLine ? std::max(s, 1.12 * fi_rury) : s;
}

namespace {

// Node nr_wez of profile nr_odc as the trim rules see it: its kind k (lower case), the
// side view or the plan, the side the pipe comes from, the larger diameter D of its two
// pipes and the leaving one d (mm), half the symbol size r, the drawing units a metre F
// (the node's in the side view, the profile's in the plan), its catalogue manhole st.
struct Przyciecie {
    // The record holds references to the writer and its profiles, so it may not outlive the
    // trim_by call that builds it.
    const DXF_Writer &wr;
    const odcinek &o;
    const wezel &w;
    QString k;
    uint16_t nr_odc, nr_wez;
    bool z_boku, z_lewej;
    bool rewizyjna_dokladnie, ostatni, przepad;
    double D, d, r, F;
    // Null unless the kind contains "sump" and the node has a valid manhole index; the rules have
    // to test it.
    const mat_studzienka *st = nullptr;

    // Matches a part of the kind, so several rules can apply to one node and their order matters.
    bool ma(QStringView x) const { return k.contains(x); }
    // Turns drawing units into metres; a factor of 0 gives 0 instead of a division by zero.
    double przez_F(double v) const { return F != 0.0 ? v / F : 0.0; }
    double v(int i, uint8_t level = 1) const { return object_variable_number(int8_t(i), nr_odc, nr_wez, level, wr.in.profiles); }
    QString surowa(int i) const { return wyciag_var(int8_t(i), nr_odc, nr_wez, true, 1, wr.in.profiles); }
    QString tekst_v(int i) const { return wyciag_var(int8_t(i), nr_odc, nr_wez, false, 1, wr.in.profiles).trimmed(); }
};

using Wynik = std::optional<double>;

// The trim at a catalogue manhole: to its cover's edge where the pipe runs under the
// cover, else to its wall.
Wynik przy_studzience(const Przyciecie &c)
{
    if (!c.st)
        return std::nullopt;
    const mat_studzienka *st = c.st;
    // The height of the straight wall in mm, without cover and cone: 2000 with a cover of 150 and
    // a cone of 600 leaves 1250. On a manhole bottom at 100.00 the wall then ends at 101.25, and a
    // pipe at 101.30 is trimmed to the cover.
    const double h = double(st->wysokosc_obliczona) - st->cover_height - st->cone_height;
    const double dno = c.z_lewej ? c.w.dno.s1 : c.w.dno.s2;
    // The cover may sit off centre, so its two edges differ. With a diameter of 1200, a border
    // distance of 100 and a cover of 600, the left edge is 0.5 m from the axis and the right one
    // 0.1 m.
    if (h / 1000.0 + st->rzedna_dna <= dno)
        return c.z_lewej ? (st->diameter / 2.0 - st->cover_distance_from_border) / 1000.0
                         : (st->cover_distance_from_border + st->cover_diameter - st->diameter / 2.0) / 1000.0;
    return st->diameter / 2.0 / 1000.0;
}

// A fittings row inside a water-meter chamber or a manhole: its symbols, and in the side
// view with two-line pipes the passage or drop it stands over.
Wynik przy_armaturze(const Przyciecie &c)
{
    const DrawingInputs &in = c.wr.in;
    const bool wodomierzowa = c.ma(u"wodomierzowa");
    const mat_studzienka *st = c.st;
    // A manhole of kind 'w' takes part only when its flaga_w is set; the other kinds do so without
    // it.
    if (!wodomierzowa && !(st && (st->kind != QLatin1Char('w') || st->flaga_w != 0)))
        return std::nullopt;
    // The row counts three symbols in a water-meter chamber, else liczba_pol, each taking half a
    // symbol: 3 with r 100 and F 1000 gives 0.3 m.
    const double n = wodomierzowa ? 3.0 : double(st->liczba_pol);
    double wynik = n * c.przez_F(c.r);
    if (c.z_boku && !in.options.cb_1PipeLine && !wodomierzowa && st && st->kind == QLatin1Char('w')) {
        const uint16_t rysowany_profil = c.wr.run.rysowany_profil;
        const odcinek &rys = in.profiles[rysowany_profil < in.profiles.size() ? rysowany_profil : c.nr_odc];
        const bool przepad_rys =
            c.nr_wez < rys.wezly.size() && rys.wezly[c.nr_wez].dno.s1 != rys.wezly[c.nr_wez].dno.s2;
        // With a passage the diameter of the pipe on the asked side is added, which on the left is
        // the pipe before the node. With a drop only the leaving side grows.
        if (st->przejscie_rury != 0)
            wynik += fi(c.nr_odc, c.z_lewej ? int32_t(c.nr_wez) - 1 : c.nr_wez, QStringLiteral("s1"), in.profiles) / 1000.0;
        else if (przepad_rys && !c.z_lewej)
            wynik += c.d / 1000.0;
    }
    return wynik;
}

// A water-meter set or building entry at the profile's first or last node: the
// connection's offset (variable 1 of level 2) beyond the node.
Wynik przy_przylaczu(const Przyciecie &c)
{
    if (!c.ma(u"zestaw wodomierzowy") && !c.ma(u"wejscie do budynku"))
        return std::nullopt;
    const double Q = c.v(1, 2);
    if (Q == 0.0)
        return std::nullopt;
    const double r = c.r, d = c.d;
    const uint16_t nr_wez = c.nr_wez;
    std::optional<double> q;
    if (!c.z_boku) {
        const double wsp_poziomy = c.wr.run.wsp_poziomy;
        // Only an offset that points out of the profile counts: positive at the first node,
        // negative at the last, where subtracting it makes it a length. With r 100 and a factor of
        // 1000, Q 4 at the start and Q -4 at the end both give 4 + 0.3 - 1.5 = 2.8.
        if (nr_wez == 0 && !c.z_lewej && Q > 0)
            q = Q + 3.0 * r / wsp_poziomy - 1.5;
        else if (c.ostatni && c.z_lewej && Q < 0)
            q = 3.0 * r / wsp_poziomy - 1.5 - Q;
    } else {
        if (nr_wez == 0 && !c.z_lewej && Q > 0)
            q = fi(c.nr_odc, 0, QStringLiteral("s1"), c.wr.in.profiles) / 1000.0 + Q - 0.5 * c.v(8) - 0.3;
        else if (c.ostatni && c.z_lewej && Q < 0)
            q = d / 1000.0 - Q - 0.5 * c.v(8) - 0.3;
    }
    // A wsp_poziomy of 0 makes q infinite or not a number, and the rule then does not apply. A
    // short offset can fall below zero, as 1 + 0.3 - 1.5 = -0.2 does, and is raised to 0.
    if (q && std::isfinite(*q))
        return std::max(0.0, *q);
    return std::nullopt;
}

// A tapping saddle, at horizontal scales of 1:1000 and larger: the symbol in the plan,
// half the main's diameter and the notch on the tapped side in the side view.
Wynik przy_nawiertce(const Przyciecie &c)
{
    const DrawingRun &run = c.wr.run;
    const DrawingInputs &in = c.wr.in;
    double skala_x = 0.0;
    // A scale cell that cannot be read ends the rule just as a scale of 1:2000 does.
    if (!c.ma(u"nawiertka") ||
        !parse_number_any_separator(in.options.sag_DrawingProperties.cell(1, 1).trimmed(), &skala_x) || skala_x > 1000)
        return std::nullopt;
    if (!c.z_boku) {
        const uint16_t rysowany_profil = c.wr.run.rysowany_profil;
        const double wx = run.wsp_x_rysunku(in.profiles[rysowany_profil < in.profiles.size() ? rysowany_profil : c.nr_odc]);
        return wx != 0.0 ? c.r / wx : 0.0;
    }
    const QString v2 = c.tekst_v(2);
    // Variable 2 names the tapped side: "0" the left, "1" the right. Only that side gets the notch
    // on top of half the diameter.
    const bool z_boku_wcinki = (c.z_lewej && v2 == QLatin1String("0")) || (!c.z_lewej && v2 == QLatin1String("1"));
    return c.v(0) / 2000.0 + (z_boku_wcinki && c.w.linia_a != 0.0 ? 2.0 * c.r / c.w.linia_a : 0.0);
}

// A pipeline or, in the side view, a tee: half the pipe, or half its own given diameter
// where that is larger.
Wynik przy_rurociagu(const Przyciecie &c)
{
    if (!c.ma(u"rurociąg") && !(c.ma(u"trójnik") && c.z_boku))
        return std::nullopt;
    if (!c.surowa(1).isEmpty())
        return c.d / 2000.0;
    if (c.v(0) > c.d)
        return c.v(0) / 2000.0;
    // An empty result leaves the trim of an earlier rule in force.
    return std::nullopt;
}

// The trim rules by the node's kind, in order: the last rule that applies gives the trim
// (0 when none applies).
Wynik (*const reguly_przyciecia[])(const Przyciecie &) = {
    // a drop at a tank-like node or a separator in the side view
    [](const Przyciecie &c) -> Wynik {
        if (c.z_boku && c.przepad && !c.rewizyjna_dokladnie &&
            (c.ma(u"epurbloc") || c.ma(u"sl-sg") || c.ma(u"sl-fe") ||
             jest_obiekt2(c.w.obiekt, QStringLiteral("osadnikopodobne"))))
            return 0.15;
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"szafkb"))
            return c.z_boku ? 3.0 * c.d / 1000.0 + 0.425 : 0.125;
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"lpg_tank") && c.przepad && !c.rewizyjna_dokladnie)
            return c.d / 1000.0 + 0.1;
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"sl-rr") || c.ma(u"sl-rcolv") || c.ma(u"sl-rbou"))
            return 0.15;
        return std::nullopt;
    },
    // a cascade with two-line pipes in the side view
    [](const Przyciecie &c) -> Wynik {
        // The kind that is exactly "lpg_tank" is kept out here; otherwise d / 2000 would replace
        // the larger trim that the tank rule above gives at a drop.
        if (!jest_obiekt2(c.w.obiekt, QStringLiteral("studzienki")) && jest_kaskada(c.nr_odc, c.nr_wez, c.wr.in.profiles, c.wr.in.active_profile, c.wr.in.view) &&
            !c.wr.in.options.cb_1PipeLine && c.z_boku && c.k != QLatin1String("lpg_tank"))
            return c.d / 2000.0;
        return std::nullopt;
    },
    przy_studzience,
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"rewizyjna"))
            return wyc_kol(c.w.kom, c.w.obiekt, QStringLiteral("s1")) / 2.0;
        return std::nullopt;
    },
    przy_armaturze,
    przy_przylaczu,
    przy_nawiertce,
    przy_rurociagu,
    [](const Przyciecie &c) -> Wynik {
        // Counts the parts between semicolons, half a symbol for each: "a;b;c" gives 3. An empty
        // text still counts as one part.
        if (c.k == QLatin1String("grupa"))
            return c.surowa(0).split(QLatin1Char(';')).size() * c.przez_F(c.r);
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"zawor") || c.ma(u"zasuwa"))
            return c.przez_F(c.r);
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"przejscie"))
            return (c.z_boku ? 0.125 : 0.25) * c.przez_F(c.r);
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        // The right side is cut three times as far as the left: a diameter of 110 mm gives 0.055 m
        // on the left and 0.165 m on the right.
        if (c.ma(u"pion") && c.z_boku)
            return c.v(0) * (c.z_lewej ? 1.0 : 3.0) / 2000.0;
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"hydrant") && c.tekst_v(1) == QLatin1String("0"))
            return c.przez_F(c.r);
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"szafka"))
            return c.z_boku ? 3.0 * c.d / 1000.0 + 0.05 : 0.125;
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        if (c.ma(u"rynna"))
            return c.v(0, 2) / 1000.0 + 0.5 * c.v(8) + 0.05 + 0.1;
        return std::nullopt;
    },
    [](const Przyciecie &c) -> Wynik {
        // Half the leaving pipe and 0.1 m more: 160 mm gives 0.18 m.
        if (c.ma(u"zbiornikw") && c.z_boku)
            return c.d / 2000.0 + 0.1;
        return std::nullopt;
    },
};

} // namespace

// Gives in metres how far the pipe on the left or right of the node is cut back. A profile or node
// number out of range gives 0.
double DXF_Writer::trim_by(uint16_t nr_odc, uint16_t nr_wez, bool z_boku, bool z_lewej, int16_t)
{
    if (nr_odc >= in.profiles.size() || nr_wez >= in.profiles[nr_odc].wezly.size())
        return 0.0;
    const odcinek &o = in.profiles[nr_odc];
    const wezel &w = o.wezly[nr_wez];
    // At node 0 the pipe before the node has index -1, so the index has to be signed.
    const double D =
        std::max(fi(nr_odc, int32_t(nr_wez) - 1, QStringLiteral("s1"), in.profiles), fi(nr_odc, nr_wez, QStringLiteral("s1"), in.profiles));
    // The values go in by position and must follow the order of the fields in Przyciecie; st is
    // left out and starts as null.
    Przyciecie c{*this,
                 o,
                 w,
                 w.obiekt.toLower(),
                 nr_odc,
                 nr_wez,
                 z_boku,
                 z_lewej,
                 w.obiekt == QLatin1String("rewizyjna"),
                 nr_wez + 1u == o.wezly.size(),
                 w.dno.s1 != w.dno.s2,
                 D,
                 fi(nr_odc, nr_wez, QStringLiteral("s1"), in.profiles),
                 srednica_symbolu(D / 1000.0 * run.wsp_pionowy, z_boku) / 2.0,
                 z_boku ? w.linia_a : run.wsp_x_rysunku(o)};
    if (c.ma(u"sump")) {
        const int16_t idx = run.obiekt_wezla(nr_odc, nr_wez);
        if (idx >= 0 && size_t(idx) < in.project.studzienki.size())
            c.st = &in.project.studzienki[size_t(idx)];
    }
    double wynik = 0.0;
    // All rules are run, and a later result replaces an earlier one even when it is smaller: 0.1
    // after 0.6 leaves 0.1. A rule that returns 0 also replaces, unlike one that returns nothing,
    // so moving a rule can change the trim.
    for (const auto regula : reguly_przyciecia)
        if (const Wynik v = regula(c))
            wynik = *v;
    return wynik;
}
