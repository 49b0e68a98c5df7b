// The pipe segments of the profile sheet: the pipe as one line or two, bends, the flow
// arrow, bedding, surround and axis, second diameters, steps at diameter changes and the
// lines of drainage beds.
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/queries/bends.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/language/option_copy_links.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <cmath>

namespace {

// Objects a pipe reaching the node is shortened at by the next segment's scale.
bool skraca_wlasna_skala(const QString &obiekt)
{
    static const char *const rodzaje[] = {"przejscie", "zawor",        "zasuwa", "nawiertka",
                                          "trójnik",   "rurociąg",     "hydrant nadz.", "hydrant podz.",
                                          "sump",      "rewizyjna",    "wodomierzowa"};
    const QString k = obiekt.toLower();
    for (const char *r : rodzaje)
        if (k.contains(QString::fromUtf8(r)))
            return true;
    return false;
}

// One pipe segment of the profile sheet: from node k (n) to node k + 1 (nx) of profile p.
// The pipe runs from x1 to x2 (trimmed by t1 and t2 at the symbols of its ends), its main
// line from y1 to y2, c1 and c2 the slope over the trims; klasa1: the pipe class is
// drawn; luk: the segment is a vertical bend.
struct RuraRys {
    DXF_Writer &w;
    uint16_t p, k;
    const odcinek &o;
    const wezel &n;
    const wezel &nx;
    bool ostatni_odcinek;
    double jx, jy, wsp;
    bool klasa1, tunel, luk, zbiornik, drenaz;
    double t1 = 0.0, t2 = 0.0, x1 = 0.0, x2 = 0.0, c1 = 0.0, c2 = 0.0, y1 = 0.0, y2 = 0.0;

    double Y(double v) const { return w.run.y_rzednej(v); }
    double X(size_t i) const { return x_wezla(w.run, w.in.profiles[p], uint16_t(i)); }
    double fi_w(int32_t i) const { return fi(p, i, QStringLiteral("s1"), w.in.profiles); }
    // A line of the segment: a bend where the segment has one, else a straight line.
    void linia(double ya, double yb, int klasa, bool strzalka, bool kota) const
    {
        if (luk)
            w.linia_jako_luk({x1, ya, 0}, {x2, yb, 0}, k, uint8_t(klasa), strzalka, kota, true);
        else
            w.line_of_class({x1, ya, 0}, {x2, yb, 0}, klasa);
    }
};

// 1. The pipe stops short of the symbols at its ends; at a tank-like node it starts at
// the tank's outlet wall. Where each node's pipe lines start and end goes into the run.
// False when a tank fills the segment and leaves no pipe to draw.
bool konce_rury(RuraRys &r)
{
    DXF_Writer &w = r.w;
    const uint16_t p = r.p, k = r.k;
    const wezel &n = r.n, &nx = r.nx;
    r.t1 = r.zbiornik ? std::max(w.trim_by(p, k, true, false, -1), w.run.dlugosc_zbiornika(k))
                      : w.trim_by(p, k, true, false, -1);
    r.t2 = w.trim_by(p, k + 1, true, true, -1);
    r.x1 = r.X(k) + r.t1 * n.linia_a;
    const double f = skraca_wlasna_skala(nx.obiekt) ? nx.linia_a : n.linia_a;
    r.x2 = r.X(k + 1) - r.t2 * f;
    if (w.run.x_rys_poczatek.size() != r.o.wezly.size()) {
        w.run.x_rys_poczatek.resize(r.o.wezly.size(), 0.0);
        w.run.x_rys_koniec.resize(r.o.wezly.size(), 0.0);
    }
    w.run.x_rys_poczatek[k] = r.x1;
    w.run.x_rys_koniec[size_t(k) + 1] = r.x2;
    if (k == 0)
        w.run.x_rys_koniec[0] = r.X(0) - r.t1 * n.linia_a;
    if (r.ostatni_odcinek)
        w.run.x_rys_poczatek[size_t(k) + 1] = r.X(k + 1) + r.t2 * nx.linia_a;
    return !(r.zbiornik && r.x2 - r.x1 <= 1e-9 * std::max(1.0, std::abs(r.x2)));
}

// 3. The levels of the (main) pipe line: its bottom, axis or top as the pipe-ordinate
// mode and the line mode say; a tunnel's floor.
void poziomy_rury(RuraRys &r)
{
    const DrawingInputs &in = r.w.in;
    const wezel &n = r.n, &nx = r.nx;
    r.c1 = in.slope_sign * 0.01 * r.t1 * n.spad * r.wsp;
    r.c2 = in.slope_sign * 0.01 * r.t2 * n.spad * r.wsp;
    if (r.tunel) {
        r.y1 = r.Y(n.dno.s2 - n.fi.s1 / 1000.0 + 0.11);
        r.y2 = r.Y(nx.dno.s1 - n.fi.s1 / 1000.0 + 0.11);
    } else {
        const double tryb = r.w.run.tryb_jednej_linii;
        const double m = in.view.rg_PipeOrdinateMode;
        const double off = r.fi_w(r.k) * tryb * m / 2000.0;
        r.y1 = r.Y(off + n.dno.s2) - r.c1;
        r.y2 = r.Y(off + nx.dno.s1) + r.c2;
    }
}

// 2. The flow direction, once per profile.
void kierunek_przeplywu(const RuraRys &r)
{
    const DrawingRun &run = r.w.run;
    const DrawingInputs &in = r.w.in;
    if (r.k != 0 || !in.options.cb_MarkFlowDirect)
        return;
    const double jx = r.jx, wsp = r.wsp;
    const double px = r.x1 + 0.1 * jx;
    const double py = r.y1 + r.fi_w(0) / 1000.0 * wsp + 0.1 * r.jy;
    const double wx = run.wsp_x_rysunku(r.o) != 0.0 ? run.wsp_x_rysunku(r.o) : 1.0;
    r.w.arrow(px, py, r.x1 + 0.4 * jx, py - in.slope_sign * r.n.spad / 100.0 * 0.3 * jx * wsp / wx, r.o.pl2r_wart != 0,
              klasa_koment);
}

// 4. The main line; 6. the cascade at the node (a tank draws its own drop pipe); 7. the
// bedding under the pipe; 8. the top of the surround; 9. the axis, from the configured
// diameter on.
void rura_z_otoczeniem(const RuraRys &r)
{
    const DrawingInputs &in = r.w.in;
    DXF_Writer &w = r.w;
    const wezel &n = r.n, &nx = r.nx;
    const uint16_t p = r.p, k = r.k;
    const double x1 = r.x1, x2 = r.x2, y1 = r.y1, y2 = r.y2, wsp = r.wsp;
    if (r.klasa1)
        r.linia(y1, y2, klasa_rura, n.rad < 0, n.rad > 0);
    if (jest_kaskada(p, k, in.profiles, in.active_profile, in.view) && !r.zbiornik && !jest_obiekt2(n.obiekt, QStringLiteral("studzienki")) &&
        n.obiekt != QLatin1String("szafka")) {
        const double fi_przed = r.fi_w(int32_t(k) - 1);
        w.zetka(k, true, 0, 0, r.X(k), fi_przed, n.fi.s1, std::max(fi_przed, n.fi.s1), n.dno.s1, n.dno.s2);
    }
    if (w.run.klasa_wlaczona(klasa_dno_wyk) && !(in.podsypka == 0.0 && w.run.klasa_linii(klasa_rura).rysuj) && !r.drenaz)
        w.line_of_class({x1, y1 - in.podsypka * wsp, 0}, {x2, y2 - in.podsypka * wsp, 0}, klasa_dno_wyk);
    if (w.run.klasa_wlaczona(klasa_obsyp) && in.obsypka != 0.0 && !r.drenaz) {
        const double d = (n.fi.s2 / 1000.0 + in.obsypka) * wsp;
        w.line_of_class({x1, y1 + d, 0}, {x2, y2 + d, 0}, klasa_obsyp);
    }
    double od_srednicy = 0.0;
    parse_number_any_separator(in.options.e_DrawAxisFrom.trimmed(), &od_srednicy);
    if (w.run.klasa_wlaczona(klasa_os_rury) && n.fi.s1 >= od_srednicy) {
        const double ya1 = r.Y(r.fi_w(k) / 2000.0 + n.dno.s2) - r.c1;
        const double ya2 = r.Y(r.fi_w(k) / 2000.0 + nx.dno.s1) + r.c2;
        r.linia(ya1, ya2, klasa_os_rury, false, false);
    }
}

// 10.1 A second, larger diameter below; 10.2 the top line of two-line pipes, whose ends
// go to *ya and *yb (the main line's with one-line pipes).
void gorna_linia_rury(const RuraRys &r, double *ya, double *yb)
{
    const DrawingInputs &in = r.w.in;
    const wezel &n = r.n, &nx = r.nx;
    const double dfi = (n.fi.s2 - n.fi.s1) / 2000.0 * r.wsp;
    if (n.fi.s2 != n.fi.s1)
        r.linia(r.y1 - dfi, r.y2 - dfi, klasa_rura, false, n.rad < 0);
    *ya = r.y1;
    *yb = r.y2;
    if (in.options.cb_1PipeLine)
        return;
    if (r.tunel) {
        *ya = r.Y(n.dno.s2 + 0.11);
        *yb = r.Y(nx.dno.s1 + 0.11);
    } else {
        *ya = r.Y(n.fi.s1 / 1000.0 + n.dno.s2) - r.c1;
        *yb = r.Y(r.fi_w(r.k) / 1000.0 + nx.dno.s1) + r.c2;
    }
    r.linia(*ya, *yb, klasa_rura, n.rad > 0, n.rad < 0);
}

// 10.3 Steps where the diameter changes at a node without object.
void stopnie_srednicy(const RuraRys &r)
{
    const wezel &n = r.n, &nx = r.nx;
    const QString ob = nx.obiekt.toLower();
    const bool bez_obiektu = ob.isEmpty() || ob == QLatin1String("spust") || ob == QLatin1String("odpowietrznik");
    if (nx.fi.s1 == n.fi.s1 || r.ostatni_odcinek || jest_kaskada(r.p, r.k + 1, r.w.in.profiles, r.w.in.active_profile, r.w.in.view) || !bez_obiektu)
        return;
    const double xs = r.X(r.k + 1);
    if (nx.dno.s1 != nx.dno.s2)
        r.w.line_of_class({xs, r.Y(nx.dno.s1), 0}, {xs, r.Y(nx.dno.s2), 0}, klasa_rura);
    const double g1 = n.fi.s1 / 1000.0 + nx.dno.s1;
    const double g2 = nx.fi.s1 / 1000.0 + nx.dno.s2;
    if (g1 != g2)
        r.w.line_of_class({xs, r.Y(g1), 0}, {xs, r.Y(g2), 0}, klasa_rura);
}

// 10.5 The chamber lines of a drainage bed ending at a collecting node, or running from a
// manhole of kind "r" (the manhole the node loop drew last, as it left the run's record) to
// a sump of kind "n"; 10.6 the gravel and sand layers of a drainage bed, each with its
// height.
void loze_drenazu(const RuraRys &r, double ya, double yb)
{
    const DrawingInputs &in = r.w.in;
    DXF_Writer &w = r.w;
    const wezel &n = r.n, &nx = r.nx;
    const double x1 = r.x1, x2 = r.x2, wsp = r.wsp, jx = r.jx;
    const bool zbieraczy = nx.obiekt.toLower().contains(blok_obiektu(QStringLiteral("zbier")));
    QChar rodzaj;
    if (r.w.run.studzienka_robocza.kind == QLatin1Char('r') && nx.obiekt == QLatin1String("sump")) {
        const int16_t idx = r.w.run.obiekt_wezla(r.p, r.k + 1);
        if (idx >= 0 && size_t(idx) < in.project.studzienki.size())
            rodzaj = in.project.studzienki[size_t(idx)].kind;
    }
    if (zbieraczy || rodzaj == QLatin1Char('n')) {
        const double xe = x2 + 0.35 * n.linia_a;
        w.line_of_class({x1, ya - 1.1 * wsp, 0}, {xe, yb - 1.1 * wsp, 0}, klasa_rura);
        w.line_of_class({x1, ya - 1.21 * wsp, 0}, {xe, yb - 1.21 * wsp, 0}, klasa_rura);
    }
    if (zbieraczy || !r.drenaz || !in.view.cb_MarkDrainageLayersOnDrawing)
        return;
    double a = ya - (r.tunel ? n.fi.s1 / 1000.0 * wsp : 0.0);
    double b = yb - (r.tunel ? n.fi.s1 / 1000.0 * wsp : 0.0);
    const auto warstwa = [&](double wys, const char *klucz, const char *domyslny) {
        if (wys == 0.0)
            return;
        a -= wys * wsp;
        b -= wys * wsp;
        w.line_of_class({x1, a, 0}, {x2, b, 0}, klasa_dno_wyk);
        tekst t;
        t.tresc =
            language_file_text(QStringLiteral("form1"), QString::fromLatin1(klucz), QString::fromUtf8(domyslny)) +
            QStringLiteral(" h=") + platform::format_f(wys);
        t = w.run.teksty(t, QStringLiteral("t_kom"));
        const Point3D at{x1 + 0.5 * jx, a, 0};
        w.text_of(t, at, at, (t.wysokosc - 0.05) * jx, 0, 0);
    };
    warstwa(in.wys_drenaz_zwir, "l_GravelLayerHeight", "żwir");
    warstwa(in.wys_drenaz_piasek, "l_SandLayerHeight", "piasek");
}

} // namespace

void DXF_Writer::rysuj_rure(uint16_t k)
{
    const uint16_t p = run.rysowany_profil;
    if (p >= in.profiles.size() || size_t(k) + 1 >= in.profiles[p].wezly.size())
        return;
    const odcinek &o = in.profiles[p];
    const wezel &n = o.wezly[k];
    RuraRys r{*this,
              p,
              k,
              o,
              n,
              o.wezly[size_t(k) + 1],
              size_t(k) + 2 == o.wezly.size(),
              run.jedn_na_metr_x,
              run.jedn_na_metr_y,
              run.wsp_pionowy,
              run.klasa_wlaczona(klasa_rura),
              n.mat.toLower() == QLatin1String("tunel"),
              arc_is_valid(p, k, 'v', in.profiles),
              jest_zbiornikowy(n.obiekt),
              false};
    if (!konce_rury(r))
        return;
    poziomy_rury(r);
    kierunek_przeplywu(r);
    r.drenaz = czy_jest_drenaz(p, k, in.profiles, in.project);
    rura_z_otoczeniem(r);
    if (r.klasa1) {
        double ya = 0.0, yb = 0.0;
        gorna_linia_rury(r, &ya, &yb);
        stopnie_srednicy(r);
        // 10.4 A second, larger diameter above.
        if (n.fi.s2 != n.fi.s1) {
            run.tryb_jednej_linii = in.options.cb_1PipeLine ? 1 : 2;
            const double d = (n.fi.s2 - n.fi.s1) / (run.tryb_jednej_linii * 1000.0) * run.wsp_pionowy;
            r.linia(ya + d, yb + d, klasa_rura, false, n.rad < 0);
        }
        loze_drenazu(r, ya, yb);
    }
    rysuj_przepad(k);
}

void DXF_Writer::rysuj_przepad(uint16_t k)
{
    const uint16_t p = run.rysowany_profil;
    const odcinek &o = in.profiles[p];
    const wezel &n = o.wezly[k];
    if (n.obiekt != QLatin1String("sump"))
        return;
    const int16_t idx = run.obiekt_wezla(p, k);
    if (idx < 0 || size_t(idx) >= in.project.studzienki.size())
        return;
    const mat_studzienka &st = in.project.studzienki[size_t(idx)];
    const double rd = st.rzedna_dna;
    if (std::abs(std::max(n.dno.s1, n.dno.s2) - rd) <= in.przepad_od / 1000.0 && !st.drop)
        return;
    const double a = przepad(p, k, rd, in.profiles, in.slope_sign).x;
    if (a == 0.0)
        return;
    const double jx = run.jedn_na_metr_x;
    const auto Y = [this](double v) { return run.y_rzednej(v); };
    const double s = rd < n.dno.s1 && k > 0 && in.slope_sign * o.wezly[k - 1].spad > 0 ? -1.0 : 1.0;
    const double e = s < 0 ? n.dno.s1 : n.dno.s2;
    const double r = a / 1000.0 * n.linia_a;
    const double c = st.drop_corr_y / 1000.0;
    const double q = run.tryb_jednej_linii * in.view.rg_PipeOrdinateMode / 2000.0;
    const double x_pocz = k < run.x_rys_poczatek.size() ? run.x_rys_poczatek[k] : 0.0;
    const double x_kon = k < run.x_rys_koniec.size() ? run.x_rys_koniec[k] : 0.0;
    double h0 = (x_pocz - x_kon) / 2.0 + st.thickness / 10000.0 * n.linia_a;
    if (st.drop_inside)
        h0 -= 2.0 * (a + 10.0) / 1000.0 * n.linia_a;
    const double xc = x_wezla(run, in.profiles[p], k) + s * h0;
    const linia_def &k1 = run.klasa_linii(klasa_rura);
    const auto luk = [&](double cy, double promien) {
        Arc_(Point3D{0, 0, 1}, Point3D{xc, cy, 0}, promien, 225.0 + 45.0 * s, 315.0 + 45.0 * s, k1.kolor)
            .write_to_DXF(IO_Chan, run.warstwa_dxf(k1.warstwa));
    };
    const bool dwie_linie = !in.options.cb_1PipeLine;
    if (dwie_linie) {
        const double cy = Y(rd + c + a / 1000.0) + r;
        line_of_class({xc + s * r, cy, 0}, {xc + s * r, Y(e), 0}, klasa_rura);
        luk(cy, r);
    }
    const double cy2 = Y(rd + c + a * q) + 2 * r;
    line_of_class({xc + 2 * s * r, cy2, 0}, {xc + 2 * s * r, Y(e + a * q), 0}, klasa_rura);
    luk(cy2, 2 * r);
    if (st.drop_corr_y != 0) {
        symb_rzedna(float(xc - 0.6 * jx), float(Y(rd + c)), platform::format_fixed(rd + c, 2), true, false, false);
        line_of_class({xc, Y(rd + c), 0}, {xc + 2 * s * r - 0.2 * jx, Y(rd + c), 0}, klasa_koment);
    }
    if (st.thickness >= 501) {
        const double w = st.thickness / 10000.0 * n.linia_a;
        if (dwie_linie)
            line_of_class({xc, Y(rd + c + n.fi.s1 / 1000.0), 0}, {xc - s * w, Y(rd + c + n.fi.s1 / 1000.0), 0},
                          klasa_rura);
        const double yw = Y(rd + c + fi(p, k, QStringLiteral("s1"), in.profiles) * q);
        line_of_class({xc, yw, 0}, {xc - s * w, yw, 0}, klasa_rura);
    }
}

