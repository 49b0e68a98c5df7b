#include "drawing/writer/dxf_writer.h"

#include "annotations/crossings_editor.h"
#include "annotations/table_editors.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/model/simple_entities.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "templates/tag_engine.h"

#include <cmath>

namespace {

Point3D pozycja(const wezel &w) { return Point3D{w.dx, w.dy, 0.0}; }

// The colour of row `wiersz` of the options' font grid.
uint16_t kolor_czcionki_schematu(int wiersz) { return uint16_t(topcje.sag_Fonts.cell(2, wiersz).trimmed().toInt()); }

// A place of the profile on the drawn scheme: its segment k and its point p. Places in the
// hidden middle of a shortened segment, outside the profile or at its last node have none.
struct Miejsce {
    bool jest = false;
    uint16_t k = 0;
    Point3D p;
    double dno = no_ordinate;
};

Miejsce miejsce_na_schemacie(uint16_t profil, double pikieta_wezla, double odleglosc)
{
    const odcinek &o = odcinki[profil];
    Miejsce m;
    const double s = pikieta_wezla + odleglosc + (odleglosc == 0.0 ? 0.01 : 0.0);
    const Point3D q = rzedna_dna(s, profil);
    m.dno = q.x;
    const long k = std::lround(q.y);
    if (k < 0 || size_t(k) + 1 >= o.wezly.size())
        return m;
    m.k = uint16_t(k);
    const double T = opcja_TrimLength;
    const double H = T / 2.0 - 0.2;
    const double D = o.wezly[m.k].dlug;
    double r = odleglosc - (o.wezly[m.k].odl - pikieta_wezla);
    if (D > T) {
        if (H < r && r < D - T / 2.0 + 0.2)
            return m;
        if (r >= D - T / 2.0)
            r -= D - T;
    }
    m.p = DXF_Writer::przesun_punkt(pozycja(o.wezly[m.k]), pozycja(o.wezly[m.k + 1u]), r * o.wsp_x_rysunku, false);
    m.jest = true;
    return m;
}

} // namespace

void DXF_Writer::schemat_adnotacje(uint16_t profil)
{
    odcinek &o = odcinki[profil];
    const double f = o.wsp_x_rysunku;
    const double T = opcja_TrimLength;
    const double H = T / 2.0 - 0.2;
    const size_t ostatni = o.wezly.empty() ? 0 : o.wezly.size() - 1;
    const linia_def &znacznik = definicje_linii[klasa_koment];
    const auto styl = [this](const QString &tresc, uint16_t kolor) {
        tekst t;
        t.tresc = tresc;
        t = teksty(t, QStringLiteral("t_sch"));
        t.kolor_tekstu = kolor;
        return t;
    };
    const auto linia = [&](Point3D a, Point3D b, uint16_t kolor) {
        Line_(a, b, kolor).write_to_DXF(IO_Chan, warstwa_dxf(znacznik.warstwa));
    };

    // Protective tubes: two lines along the pipe, piece by piece over the segments.
    if (!Form1.tb_HideProtectingPipes.Down && ostatni > 0) {
        for (size_t j = 0; j < o.oslonowe.size(); ++j) {
            const oslonowa &r = o.oslonowe[j];
            if (r.wezel_id == 0)
                continue;
            const double poczatek = r.pikieta_wezla + r.odleglosc;
            const double c = std::min(poczatek, poczatek + r.dlugosc);
            long k = std::lround(rzedna_dna(c, profil).y);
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
                const Point3D Pk = pozycja(wk), Pk1 = pozycja(wk1);
                const double D = wk.dlug;
                const bool skrocony = D > T;
                const double dp = pierwszy ? d : 0.0;
                const double e = dp + R;
                const auto od_k = [&](double x) { return przesun_punkt(Pk, Pk1, x * f, false); };
                const auto od_k1 = [&](double x) { return przesun_punkt(Pk, Pk1, x * f, true); };
                bool dopasowany = false;
                bool start_w_przerwie = false;
                Point3D A;
                if (dp < H) {
                    A = od_k(dp);
                } else if (skrocony && dp <= D - H) {
                    A = od_k1(-H);
                    start_w_przerwie = true;
                } else if (skrocony) {
                    A = od_k1(dp - D);
                    dopasowany = true;
                } else {
                    A = od_k(dp);
                }
                Point3D B;
                bool ukryty = false;
                bool na_wezle_k1 = false;
                bool dalej_nic = false;
                if (skrocony && e < H) {
                    B = od_k(e);
                    dopasowany = true;
                } else if (skrocony && e <= D - H) {
                    B = od_k(H);
                    dopasowany = true;
                    ukryty = start_w_przerwie;
                } else if (e > D - H && c + std::abs(r.dlugosc) > o.wezly[ostatni].odl) {
                    B = od_k1(e - D);
                    na_wezle_k1 = e == D;
                    dalej_nic = true;
                } else if (e > D - H) {
                    B = od_k1(-std::max(0.0, D - e));
                    na_wezle_k1 = D - e <= 0.0;
                } else {
                    B = od_k(e);
                }
                if (dp == 0.0)
                    A = przesun_punkt(A, B, o.opisy_schematu.of(wk.id).skrocenie * f, false);
                if (na_wezle_k1)
                    B = przesun_punkt(B, A, o.opisy_schematu.of(wk1.id).skrocenie * f, false);

                if (!ukryty) {
                    const double w = r.srednica / 2000.0 * f;
                    for (const double strona : {1.0, -1.0}) {
                        const Point3D a1 = wspl_obrot(A, przesun_punkt(A, B, w, false), strona * 90.0);
                        const Point3D b1 = wspl_obrot(B, przesun_punkt(B, A, w, false), -strona * 90.0);
                        if (T >= R || dopasowany)
                            line_of_class(a1, b1, klasa_koment);
                        else
                            broken_line(a1, b1, Pk, Pk1, strona * w, klasa_koment, uint16_t(k), dp < H,
                                        e > D - H);
                    }
                }
                R -= std::min(R, D - dp);
                if (pierwszy) {
                    const QString opis = Form1.cb_ProtectingPipeDescLikeInEditor
                                             ? TubeEditor::uzupelnij_opis(r.opis, j, profil)
                                             : wypelnij_linie(Form1.e_ProtectingPipeDescription, QStringLiteral("txt"),
                                                              profil, int32_t(j), 0, -1);
                    tekst_ukosny(A, B, styl(opis, kolor_czcionki_schematu(6)), false);
                }
                pierwszy = false;
                ++k;
                if (koniec || dalej_nic)
                    break;
            }
        }
    }

    // Cross sections: a short mark to the right of the pipe with the section's name.
    if (!Form1.tb_HideCrossSections.Down) {
        for (const przekroj &p : o.przekroje) {
            if (p.wezel_id == 0)
                continue;
            const Miejsce m = miejsce_na_schemacie(profil, p.pikieta_wezla, p.odleglosc);
            if (!m.jest)
                continue;
            const Point3D dalej = przesun_punkt(m.p, pozycja(o.wezly[m.k + 1u]), f, false);
            const Point3D koniec = wspl_obrot(m.p, dalej, -90.0);
            line_of_class(m.p, koniec, klasa_koment);
            tekst_ukosny(m.p, koniec, styl(p.nazwa, teksty(tekst{}, QStringLiteral("t_sch")).kolor_tekstu), false);
        }
    }

    // The line through the pipe at angle kat, 2 × f long: its ends E1 (at -(180 - kat))
    // and E2 (at kat).
    const auto linia_pod_katem = [&](const Miejsce &m, double kat, Point3D &E1, Point3D &E2) {
        const Point3D mm = przesun_punkt(m.p, pozycja(o.wezly[m.k + 1u]), f, false);
        E1 = wspl_obrot(m.p, mm, kat < 0 ? kat + 180.0 : -(180.0 - kat));
        E2 = wspl_obrot(m.p, mm, kat);
    };

    // Crossings: a line through the pipe at the crossing's angle, with its label.
    if (!Form1.tb_HideCrossing.Down) {
        for (size_t j = 0; j < o.kolizje.size(); ++j) {
            const kolizja &kol = o.kolizje[j];
            if (kol.wezel_id == 0)
                continue;
            if (kol.pol_odcinek_id != 0) {
                const int32_t inny = profil_id2idx(kol.pol_odcinek_id);
                if (inny < 0 || odcinki[size_t(inny)].rysuj != 0)
                    continue;
            }
            const Miejsce m = miejsce_na_schemacie(profil, kol.pikieta_wezla, kol.odleglosc);
            if (!m.jest || m.dno == no_ordinate)
                continue;
            Point3D E1, E2;
            linia_pod_katem(m, kol.kat, E1, E2);
            const int g = int(media_kolizji.indexOf(kol.medium.toLower()));
            const bool wg_medium = topcje.cb_CrossingsColorByMediumType;
            uint16_t kolor = znacznik.kolor;
            if (wg_medium && g >= 0)
                kolor = uint16_t(topcje.sag_CrossingsFonts.cell(2, g + 1).trimmed().toInt());
            linia(E1, E2, kolor);
            uint16_t kolor_opisu = kolor_czcionki_schematu(kol.projektowana ? 5 : 4);
            if (wg_medium && (!kol.projektowana ||
                              topcje.sag_CrossingsFonts.cell(1, g + 1) == QString(QChar(char16_t(0x00A8)))))
                kolor_opisu = kolor;
            const QString opis = Form1.cb_CrossingDescLikeInEditor
                                     ? Ttkolizje::uzupelnij_opis(kol.opis, j, profil)
                                     : wypelnij_linie(Form1.e_CrossingDescription, QStringLiteral("txt"), profil,
                                                      int32_t(j), 0, -1);
            tekst_ukosny(m.p, E2, styl(opis, kolor_opisu), false);
            if (kol.do_usuniecia) {
                const Point3D c = przesun_punkt(m.p, E1, 0.85 * f, false);
                const Point3D e = przesun_punkt(c, E1, 0.15 * f, false);
                line_of_class(wspl_obrot(c, e, 60.0), wspl_obrot(c, e, 240.0), klasa_koment);
                line_of_class(wspl_obrot(c, e, -60.0), wspl_obrot(c, e, -240.0), klasa_koment);
            }
        }
    }

    // Plot boundaries: a line through the pipe with the left and right descriptions.
    if (!Form1.tb_HideBoundaryDesc.Down) {
        for (const granica_opis &gr : o.granice) {
            if (gr.wezel_id == 0)
                continue;
            const Miejsce m = miejsce_na_schemacie(profil, gr.pikieta_wezla, gr.odleglosc);
            if (!m.jest)
                continue;
            Point3D E1, E2;
            linia_pod_katem(m, gr.kat, E1, E2);
            line_of_class(E1, E2, klasa_koment);
            const Point3D k0 = pozycja(o.wezly[m.k]);
            const Point3D k1 = pozycja(o.wezly[m.k + 1u]);
            bool s = false;
            if (std::round((k0.x - k1.x) * 1e6) != 0.0) {
                const double y_prostej = k0.y + (k1.y - k0.y) * (E2.x - k0.x) / (k1.x - k0.x);
                s = E2.y > y_prostej;
            } else {
                s = E1.x > E2.x;
            }
            const uint16_t kolor = teksty(tekst{}, QStringLiteral("t_sch")).kolor_tekstu;
            const tekst lewy = styl(gr.opis_lewy, kolor);
            const tekst prawy = styl(gr.opis_prawy, kolor);
            if (k1.y == k0.y) {
                if (k1.x > k0.x)
                    tekst_ukosny(m.p, E1, lewy, false);
                else
                    tekst_ukosny(m.p, E2, lewy, k1.x < k0.x);
                if (k1.x > k0.x)
                    tekst_ukosny(m.p, E1, prawy, true);
                else
                    tekst_ukosny(m.p, E2, prawy, false);
            } else {
                tekst_ukosny(m.p, s ? E1 : E2, lewy, k1.y > k0.y);
                tekst_ukosny(m.p, s ? E1 : E2, prawy, k1.y < k0.y);
            }
        }
    }
}
