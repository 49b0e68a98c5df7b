#include "drawing/writer/dxf_writer.h"

#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/records/oslonowa.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/crossing_colours.h"
#include "files/styles/drawing_styles.h"
#include "templates/crossing_label.h"
#include "templates/tag_engine.h"

#include <cmath>

namespace {

// Where node i of profile `profil` stands on the scheme being laid out.
Point3D pozycja(const DrawingRun &run, uint16_t profil, size_t i)
{
    const SchemePoint p = run.na_schemacie(profil, i);
    return Point3D{p.dx, p.dy, 0.0};
}

// The colour of row `wiersz` of the options' font grid.
uint16_t kolor_czcionki_schematu(const DrawingInputs &in, int wiersz) { return uint16_t(in.options.sag_Fonts.cell(2, wiersz).trimmed().toInt()); }

// A place of the profile on the drawn scheme: its segment k and its point p. Places in the
// hidden middle of a shortened segment, outside the profile or at its last node have none.
struct Miejsce {
    bool jest = false;
    uint16_t k = 0;
    Point3D p;
    double dno = no_ordinate;
};

Miejsce miejsce_na_schemacie(const DrawingRun &run, uint16_t profil, double pikieta_wezla, double odleglosc)
{
    const DrawingInputs &in = run.in;
    const odcinek &o = in.profiles[profil];
    Miejsce m;
    const double s = pikieta_wezla + odleglosc + (odleglosc == 0.0 ? 0.01 : 0.0);
    const Point3D q = rzedna_dna(s, profil, in.profiles, in.slope_sign);
    m.dno = q.x;
    const long k = std::lround(q.y);
    if (k < 0 || size_t(k) + 1 >= o.wezly.size())
        return m;
    m.k = uint16_t(k);
    const double T = in.trim_length;
    const double H = T / 2.0 - 0.2;
    const double D = o.wezly[m.k].dlug;
    double r = odleglosc - (o.wezly[m.k].odl - pikieta_wezla);
    if (D > T) {
        if (H < r && r < D - T / 2.0 + 0.2)
            return m;
        if (r >= D - T / 2.0)
            r -= D - T;
    }
    m.p = DXF_Writer::przesun_punkt(pozycja(run, profil, m.k), pozycja(run, profil, m.k + 1u), r * run.wsp_x_rysunku(o), false);
    m.jest = true;
    return m;
}

// The annotations of profile `profil` on the scheme: its drawing factor f, the trim
// length T of shortened segments and the half gap H around their hidden middle, its
// last node, the class of the marks.
struct AdnotacjeSchematu {
    DXF_Writer &w;
    const odcinek &o;
    uint16_t profil;
    double f, T, H;
    size_t ostatni;
    const linia_def &znacznik;

    // Text `tresc` in the scheme's text class, in colour `kolor`.
    tekst styl(const QString &tresc, uint16_t kolor) const
    {
        tekst t;
        t.tresc = tresc;
        t = w.run.teksty(t, QStringLiteral("t_sch"));
        t.kolor_tekstu = kolor;
        return t;
    }
    void linia(Point3D a, Point3D b, uint16_t kolor) const
    {
        Line_(a, b, kolor).write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(znacznik.warstwa));
    }
    // The line through the pipe at angle kat, 2 × f long: its ends E1 (at -(180 - kat))
    // and E2 (at kat).
    void linia_pod_katem(const Miejsce &m, double kat, Point3D &E1, Point3D &E2) const
    {
        const Point3D mm = DXF_Writer::przesun_punkt(m.p, pozycja(w.run, profil, m.k + 1u), f, false);
        E1 = DXF_Writer::wspl_obrot(m.p, mm, kat < 0 ? kat + 180.0 : -(180.0 - kat));
        E2 = DXF_Writer::wspl_obrot(m.p, mm, kat);
    }
};

// The piece of a protective tube on segment k (from node k to k1 = k + 1): it runs from
// A to B. A shortened segment shows its ends only: a piece within the hidden middle is
// hidden (ukryty), one ending in a visible end is fitted to it (dopasowany); dalej_nic:
// the tube ends on this segment at the profile's end; na_wezle_k1: it reaches node k1.
struct KawalekOslonowej {
    Point3D A, B;
    bool dopasowany = false;
    bool ukryty = false;
    bool na_wezle_k1 = false;
    bool dalej_nic = false;
};

// The piece of the tube from dp to e metres after node k on segment k, for a tube that
// starts at chainage c and is `dlugosc` long.
KawalekOslonowej kawalek_oslonowej(const AdnotacjeSchematu &a, size_t k, double dp, double e, double c,
                                   double dlugosc)
{
    const odcinek &o = a.o;
    const double f = a.f, H = a.H;
    const wezel &wk = o.wezly[k];
    const Point3D Pk = pozycja(a.w.run, a.profil, k), Pk1 = pozycja(a.w.run, a.profil, k + 1);
    const double D = wk.dlug;
    const bool skrocony = D > a.T;
    const auto od_k = [&](double x) { return DXF_Writer::przesun_punkt(Pk, Pk1, x * f, false); };
    const auto od_k1 = [&](double x) { return DXF_Writer::przesun_punkt(Pk, Pk1, x * f, true); };
    KawalekOslonowej q;
    bool start_w_przerwie = false;
    if (dp < H) {
        q.A = od_k(dp);
    } else if (skrocony && dp <= D - H) {
        q.A = od_k1(-H);
        start_w_przerwie = true;
    } else if (skrocony) {
        q.A = od_k1(dp - D);
        q.dopasowany = true;
    } else {
        q.A = od_k(dp);
    }
    if (skrocony && e < H) {
        q.B = od_k(e);
        q.dopasowany = true;
    } else if (skrocony && e <= D - H) {
        q.B = od_k(H);
        q.dopasowany = true;
        q.ukryty = start_w_przerwie;
    } else if (e > D - H && c + std::abs(dlugosc) > o.wezly[a.ostatni].odl) {
        q.B = od_k1(e - D);
        q.na_wezle_k1 = e == D;
        q.dalej_nic = true;
    } else if (e > D - H) {
        q.B = od_k1(-std::max(0.0, D - e));
        q.na_wezle_k1 = D - e <= 0.0;
    } else {
        q.B = od_k(e);
    }
    return q;
}

// Protective tube j: two lines along the pipe, piece by piece over the segments, the
// tube's description along its first piece.
void rura_oslonowa_schematu(const AdnotacjeSchematu &a, size_t j)
{
    const DrawingInputs &in = a.w.in;
    DXF_Writer &wr = a.w;
    const odcinek &o = a.o;
    const oslonowa &r = o.oslonowe[j];
    const double f = a.f, T = a.T, H = a.H;
    const size_t ostatni = a.ostatni;
    const double poczatek = r.pikieta_wezla + r.odleglosc;
    const double c = std::min(poczatek, poczatek + r.dlugosc);
    long k = std::lround(rzedna_dna(c, a.profil, in.profiles, in.slope_sign).y);
    if (k < 0)
        k = 0;
    double d = c - (size_t(k) < o.wezly.size() ? o.wezly[size_t(k)].odl : 0.0);
    double R = std::abs(r.dlugosc);
    bool pierwszy = true;
    while (R > 0 && size_t(k) <= ostatni) {
        bool koniec = false;
        if (size_t(k) == ostatni) {
            --k;
            d += o.wezly[size_t(k)].dlug;
            koniec = true;
        }
        const wezel &wk = o.wezly[size_t(k)];
        const wezel &wk1 = o.wezly[size_t(k) + 1];
        const Point3D Pk = pozycja(a.w.run, a.profil, size_t(k)), Pk1 = pozycja(a.w.run, a.profil, size_t(k) + 1);
        const double D = wk.dlug;
        const double dp = pierwszy ? d : 0.0;
        const double e = dp + R;
        KawalekOslonowej q = kawalek_oslonowej(a, size_t(k), dp, e, c, r.dlugosc);
        Point3D &A = q.A;
        Point3D &B = q.B;
        if (dp == 0.0)
            A = DXF_Writer::przesun_punkt(A, B, a.w.run.result.scheme.of(a.profil, wk.id, o.opisy_schematu).skrocenie * f, false);
        if (q.na_wezle_k1)
            B = DXF_Writer::przesun_punkt(B, A, a.w.run.result.scheme.of(a.profil, wk1.id, o.opisy_schematu).skrocenie * f, false);

        if (!q.ukryty) {
            const double w = r.srednica / 2000.0 * f;
            for (const double strona : {1.0, -1.0}) {
                const Point3D a1 = DXF_Writer::wspl_obrot(A, DXF_Writer::przesun_punkt(A, B, w, false), strona * 90.0);
                const Point3D b1 =
                    DXF_Writer::wspl_obrot(B, DXF_Writer::przesun_punkt(B, A, w, false), -strona * 90.0);
                if (T >= R || q.dopasowany)
                    wr.line_of_class(a1, b1, klasa_koment);
                else
                    wr.broken_line(a1, b1, Pk, Pk1, strona * w, klasa_koment, uint16_t(k), dp < H, e > D - H);
            }
        }
        R -= std::min(R, D - dp);
        if (pierwszy) {
            const QString opis = in.view.cb_ProtectingPipeDescLikeInEditor
                                     ? uzupelnij_opis(r.opis, r)
                                     : wypelnij_linie(in.view.e_ProtectingPipeDescription, QStringLiteral("txt"), wr.run.tagi(a.profil, int32_t(j), 0, -1));
            wr.tekst_ukosny(A, B, a.styl(opis, kolor_czcionki_schematu(in, 6)), false);
        }
        pierwszy = false;
        ++k;
        if (koniec || q.dalej_nic)
            break;
    }
}

// Protective tubes, on a profile of more than one node.
void rury_oslonowe_schematu(const AdnotacjeSchematu &a)
{
    if (a.ostatni == 0)
        return;
    for (size_t j = 0; j < a.o.oslonowe.size(); ++j)
        if (a.o.oslonowe[j].wezel_id != 0)
            rura_oslonowa_schematu(a, j);
}

// Cross sections: a short mark to the right of the pipe with the section's name.
void przekroje_schematu(const AdnotacjeSchematu &a)
{
    DXF_Writer &wr = a.w;
    for (const przekroj &p : a.o.przekroje) {
        if (p.wezel_id == 0)
            continue;
        const Miejsce m = miejsce_na_schemacie(a.w.run, a.profil, p.pikieta_wezla, p.odleglosc);
        if (!m.jest)
            continue;
        const Point3D dalej = DXF_Writer::przesun_punkt(m.p, pozycja(a.w.run, a.profil, m.k + 1u), a.f, false);
        const Point3D koniec = DXF_Writer::wspl_obrot(m.p, dalej, -90.0);
        wr.line_of_class(m.p, koniec, klasa_koment);
        wr.tekst_ukosny(m.p, koniec, a.styl(p.nazwa, wr.run.teksty(tekst{}, QStringLiteral("t_sch")).kolor_tekstu), false);
    }
}

// Crossing j: a line through the pipe at the crossing's angle (in its medium's colour when
// the options say so), its label, a cross when it is to be removed.
void kolizja_schematu(const AdnotacjeSchematu &a, size_t j)
{
    const DrawingInputs &in = a.w.in;
    DXF_Writer &wr = a.w;
    const kolizja &kol = a.o.kolizje[j];
    if (kol.pol_odcinek_id != 0) {
        const int32_t inny = profil_id2idx(kol.pol_odcinek_id, in.profiles);
        if (inny < 0 || in.profiles[size_t(inny)].rysuj != 0)
            return;
    }
    const Miejsce m = miejsce_na_schemacie(a.w.run, a.profil, kol.pikieta_wezla, kol.odleglosc);
    if (!m.jest || m.dno == no_ordinate)
        return;
    Point3D E1, E2;
    a.linia_pod_katem(m, kol.kat, E1, E2);
    // The row of the medium's colour; 0 (the grid's title row) for a medium not listed.
    const int g = crossing_colour_row(kol.medium, in.crossing_media, in.crossing_media_of_other_languages);
    const bool wg_medium = in.options.cb_CrossingsColorByMediumType;
    uint16_t kolor = a.znacznik.kolor;
    if (wg_medium && g > 0)
        kolor = uint16_t(in.options.sag_CrossingsFonts.cell(2, g).trimmed().toInt());
    a.linia(E1, E2, kolor);
    uint16_t kolor_opisu = kolor_czcionki_schematu(in, kol.projektowana ? 5 : 4);
    if (wg_medium &&
        (!kol.projektowana || in.options.sag_CrossingsFonts.cell(1, g) == QString(QChar(char16_t(0x00A8)))))
        kolor_opisu = kolor;
    const QString opis = in.view.cb_CrossingDescLikeInEditor
                             ? uzupelnij_opis_kolizji(kol.opis, j, a.profil, a.w.run.projekt_tagow)
                             : wypelnij_linie(in.view.e_CrossingDescription, QStringLiteral("txt"), a.w.run.tagi(a.profil, int32_t(j), 0, -1));
    wr.tekst_ukosny(m.p, E2, a.styl(opis, kolor_opisu), false);
    if (kol.do_usuniecia) {
        const Point3D c = DXF_Writer::przesun_punkt(m.p, E1, 0.85 * a.f, false);
        const Point3D e = DXF_Writer::przesun_punkt(c, E1, 0.15 * a.f, false);
        wr.line_of_class(DXF_Writer::wspl_obrot(c, e, 60.0), DXF_Writer::wspl_obrot(c, e, 240.0), klasa_koment);
        wr.line_of_class(DXF_Writer::wspl_obrot(c, e, -60.0), DXF_Writer::wspl_obrot(c, e, -240.0), klasa_koment);
    }
}

// Crossings, but those linked to a profile drawn itself.
void kolizje_schematu(const AdnotacjeSchematu &a)
{
    for (size_t j = 0; j < a.o.kolizje.size(); ++j)
        if (a.o.kolizje[j].wezel_id != 0)
            kolizja_schematu(a, j);
}

// Plot boundaries: a line through the pipe with the left and right descriptions, each on
// its side of the pipe.
void granice_schematu(const AdnotacjeSchematu &a)
{
    DXF_Writer &wr = a.w;
    const odcinek &o = a.o;
    for (const granica_opis &gr : o.granice) {
        if (gr.wezel_id == 0)
            continue;
        const Miejsce m = miejsce_na_schemacie(a.w.run, a.profil, gr.pikieta_wezla, gr.odleglosc);
        if (!m.jest)
            continue;
        Point3D E1, E2;
        a.linia_pod_katem(m, gr.kat, E1, E2);
        wr.line_of_class(E1, E2, klasa_koment);
        const Point3D k0 = pozycja(a.w.run, a.profil, m.k);
        const Point3D k1 = pozycja(a.w.run, a.profil, m.k + 1u);
        bool s = false;
        if (std::round((k0.x - k1.x) * 1e6) != 0.0) {
            const double y_prostej = k0.y + (k1.y - k0.y) * (E2.x - k0.x) / (k1.x - k0.x);
            s = E2.y > y_prostej;
        } else {
            s = E1.x > E2.x;
        }
        const uint16_t kolor = wr.run.teksty(tekst{}, QStringLiteral("t_sch")).kolor_tekstu;
        const tekst lewy = a.styl(gr.opis_lewy, kolor);
        const tekst prawy = a.styl(gr.opis_prawy, kolor);
        if (k1.y == k0.y) {
            if (k1.x > k0.x)
                wr.tekst_ukosny(m.p, E1, lewy, false);
            else
                wr.tekst_ukosny(m.p, E2, lewy, k1.x < k0.x);
            if (k1.x > k0.x)
                wr.tekst_ukosny(m.p, E1, prawy, true);
            else
                wr.tekst_ukosny(m.p, E2, prawy, false);
        } else {
            wr.tekst_ukosny(m.p, s ? E1 : E2, lewy, k1.y > k0.y);
            wr.tekst_ukosny(m.p, s ? E1 : E2, prawy, k1.y < k0.y);
        }
    }
}

// The kinds of annotation in the order they are drawn, each unless its hide button is
// down.
struct RodzajAdnotacji {
    bool (*ukryte)(const Form1State &widok);
    void (*rysuj)(const AdnotacjeSchematu &a);
};

const RodzajAdnotacji adnotacje_schematu[] = {
    {[](const Form1State &widok) { return widok.tb_HideProtectingPipes.Down; }, rury_oslonowe_schematu},
    {[](const Form1State &widok) { return widok.tb_HideCrossSections.Down; }, przekroje_schematu},
    {[](const Form1State &widok) { return widok.tb_HideCrossing.Down; }, kolizje_schematu},
    {[](const Form1State &widok) { return widok.tb_HideBoundaryDesc.Down; }, granice_schematu},
};

} // namespace

void DXF_Writer::schemat_adnotacje(uint16_t profil)
{
    const odcinek &o = in.profiles[profil];
    const double T = in.trim_length;
    const AdnotacjeSchematu a{*this,
                              o,
                              profil,
                              run.wsp_x_rysunku(o),
                              T,
                              T / 2.0 - 0.2,
                              o.wezly.empty() ? size_t(0) : o.wezly.size() - 1,
                              run.klasa_linii(klasa_koment)};
    for (const RodzajAdnotacji &r : adnotacje_schematu)
        if (!r.ukryte(in.view))
            r.rysuj(a);
}
