#include "drawing/writer/dxf_writer.h"

#include "core/columns/column_model.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/queries/lookups.h"
#include "core/queries/node_lookup_description.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/model/block_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One entry of the sheet's layer list or pipe list.
struct dim {
    QString etykieta;
    double miara = 0.0;
    double miara2 = 0.0;
    double rzedna_spodu = 0.0;
    uint8_t klasa_linii = 0;
    uint8_t z_opisem = 0;
    uint8_t jest_teren = 0;
};

dim warstwa(const QString &klucz, const char *domyslny, double grubosc, double spod, int klasa)
{
    dim d;
    if (!klucz.isEmpty())
        d.etykieta = read_lang_msg(klucz, QString::fromUtf8(domyslny));
    d.miara = grubosc;
    d.rzedna_spodu = spod;
    d.klasa_linii = uint8_t(klasa);
    d.z_opisem = klucz.isEmpty() ? 0 : 1;
    return d;
}

dim linia_terenu(const QString &klucz, const char *domyslny, double rzedna, int klasa)
{
    dim d = warstwa(klucz, domyslny, 0.0, rzedna, klasa);
    d.jest_teren = 1;
    return d;
}

dim rura(const QString &etykieta, double y, double srednica)
{
    dim d;
    d.etykieta = etykieta;
    d.miara = y;
    d.miara2 = srednica;
    return d;
}

// The active profile comes back whatever way the sheet ends.
class PrzywrocAktywny {
public:
    PrzywrocAktywny() : zapisany_(aktywny_profil) {}
    ~PrzywrocAktywny() { aktywny_profil = zapisany_; }
    PrzywrocAktywny(const PrzywrocAktywny &) = delete;
    PrzywrocAktywny &operator=(const PrzywrocAktywny &) = delete;

private:
    uint16_t zapisany_;
};

bool jest_rzedna(double v) { return v != no_ordinate; }

// A described leader of the sheet: its label (styled "t_opi") stands over the leader's
// horizontal part, left of the section; the leader ends at (x_kon, y_cel), the layer or
// the pipe it describes.
struct Etykieta {
    tekst t;
    double x_kon = 0.0;
    double y_cel = 0.0;
    double y = 0.0; // the leader's horizontal part, placed by rozsun_etykiety
};

// Places the labels bottom up, each where it describes unless the label below is closer
// than one and a half text heights plus a gap: then just above that one. Whatever the
// scale squeezes the layers together, the labels clear each other.
void rozsun_etykiety(const DrawingRun &r, std::vector<Etykieta> &etykiety)
{
    std::stable_sort(etykiety.begin(), etykiety.end(),
                     [](const Etykieta &a, const Etykieta &b) { return a.y_cel < b.y_cel; });
    for (size_t i = 0; i < etykiety.size(); ++i) {
        Etykieta &e = etykiety[i];
        e.y = e.y_cel;
        if (i > 0) {
            const Etykieta &pod = etykiety[i - 1];
            const double odstep = 1.6 * std::max(e.t.wysokosc, pod.t.wysokosc) * r.jedn_na_metr_y;
            e.y = std::max(e.y, pod.y + odstep);
        }
    }
}

// The leaders from xa, each with its label; a label moved off its place gets a leader
// that bends at xb down or up to what it describes.
void pisz_etykiety(DXF_Writer &w, const std::vector<Etykieta> &etykiety, double xa, double xb)
{
    const double jx = w.jedn_na_metr_x;
    const double jy = w.jedn_na_metr_y;
    for (const Etykieta &e : etykiety) {
        if (e.y == e.y_cel) {
            w.line_of_class({xa, e.y, 0}, {e.x_kon, e.y, 0}, klasa_koment);
        } else {
            w.line_of_class({xa, e.y, 0}, {xb, e.y, 0}, klasa_koment);
            w.line_of_class({xb, e.y, 0}, {e.x_kon, e.y_cel, 0}, klasa_koment);
        }
        const Point3D p{xa + e.t.odstep_do * jx, e.y + 0.5 * e.t.wysokosc * jy, 0};
        w.text_of(e.t, p, p, e.t.wysokosc * jx, 0, 0);
    }
}

} // namespace

void DXF_Writer::write_entities_przekroj()
{
    const PrzywrocAktywny przywroc;
    IO_Chan.text(0, QStringLiteral("SECTION"));
    IO_Chan.text(2, QStringLiteral("ENTITIES"));
    rysowany_profil = aktywny_profil;
    xl_tytulu_ = -4.0 * jedn_na_metr_x;
    yw_tytulu_ = 0.0;
    rysuj_przekroj();
    // The title table keeps its place while the view's shifts move the section.
    if (aktywny_profil < odcinki.size() && !odcinki[aktywny_profil].wezly.empty() && !Form1.tb_bezmetryki.Down) {
        const double jx = jedn_na_metr_x;
        const double jy = jedn_na_metr_y;
        const double w_t = szerokosc_metryki();
        write_infotable({xl_tytulu_ - w_t / 25.0 * jx - biezacy_projekt.offx_przekroj * jx / 10.0,
                         yw_tytulu_ - 0.5 * jy - biezacy_projekt.offy_przekroj * jy / 10.0, 0.0});
    }
    IO_Chan.text(0, QStringLiteral("ENDSEC"));
}

// The section or manhole at its place; nothing when the place does not exist (no section
// chosen, no manhole, or a manhole whose connection names a vanished profile or node).
void DXF_Writer::rysuj_przekroj()
{
    const double jx = jedn_na_metr_x;
    const double jy = jedn_na_metr_y;
    const double wp = wsp_pionowy;
    const bool widok_studzienki = Form1.tb_PreviewSump.Down;
    if (aktywny_profil >= odcinki.size())
        return;
    const double wx = odcinki[rysowany_profil].wsp_x_rysunku;
    const double x0 = -7.0 * jx;
    // The base line stands clear of the title table under it.
    const double h_t = wysokosc_metryki();
    const double y0 = (h_t / 25.0 + 3.0) * jy + biezacy_projekt.offy_przekroj * jy / 10.0;

    // Choosing the place.
    uint16_t prof = aktywny_profil;
    int32_t N = -1;
    int32_t m = -1;
    double T = no_ordinate, Tp = no_ordinate, R = no_ordinate;
    double x = 0.0;
    double odleglosc = 0.0;
    bool komora = false;
    if (widok_studzienki) {
        m = Form1.tb_PreviewSump.Tag >= 100 ? Form1.tb_PreviewSump.Tag - 100 : -1;
        if (m < 0 || size_t(m) >= biezacy_projekt.studzienki.size())
            return;
        QString polaczone = biezacy_projekt.studzienki[size_t(m)].wloty_wezly;
        polaczone.replace(QChar(char16_t(0x1E)), QLatin1Char('\n'));
        const QStringList pierwsza = polaczone.trimmed().section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('|'));
        if (pierwsza.size() < 2)
            return;
        bool ok1 = false, ok2 = false;
        const uint idp = pierwsza[0].trimmed().toUInt(&ok1);
        const uint id = pierwsza[1].trimmed().toUInt(&ok2);
        const int32_t p = ok1 ? profil_id2idx(uint16_t(idp)) : -1;
        if (p < 0 || !ok2)
            return;
        N = node_id2idx(uint16_t(p), uint16_t(id));
        if (N < 0 || size_t(N) >= odcinki[size_t(p)].wezly.size())
            return;
        prof = uint16_t(p);
        aktywny_profil = prof;
        const wezel &w = odcinki[prof].wezly[size_t(N)];
        T = wyciag2(w.ter_ef, PairSide::max);
        Tp = wyciag2(w.terp_ef, PairSide::max);
        R = wyciag2(w.dno, PairSide::min);
        komora = true;
    } else {
        const odcinek &o = odcinki[prof];
        const int k = Form1.cb_CrossSections;
        if (k < 0 || size_t(k) >= o.przekroje.size())
            return;
        odleglosc = o.przekroje[size_t(k)].odleglosc;
        x = o.przekroje[size_t(k)].pikieta_wezla + odleglosc;
        T = rzedna_terenu(x, prof);
        Tp = rzedna_terenu_proj(x, prof);
        const Point3D q = rzedna_dna(x, prof);
        R = q.x;
        N = int32_t(std::lround(q.y));
        if (N < 0 || size_t(N) >= o.wezly.size() || !jest_rzedna(R))
            return;
    }
    const odcinek &o = odcinki[prof];
    const int32_t S = N;
    const auto rodzaj = [&](int32_t i) { return o.wezly[size_t(i)].obiekt.toLower(); };
    const auto sump = [&](int32_t s) -> const mat_studzienka * {
        return s >= 0 && size_t(s) < biezacy_projekt.studzienki.size() ? &biezacy_projekt.studzienki[size_t(s)]
                                                                        : nullptr;
    };

    if (!widok_studzienki) {
        double d1 = no_ordinate, d2 = no_ordinate;
        const int16_t s1 = rodzaj(N) == QLatin1String("sump") ? znajdz_obiekt(prof, uint16_t(N)) : int16_t(-1);
        if (sump(s1))
            d1 = (x - o.wezly[size_t(N)].odl) - sump(s1)->diameter / 2.0 / 1000.0;
        const bool jest_nast = size_t(N) + 1 < o.wezly.size();
        const int16_t s2 =
            jest_nast && rodzaj(N + 1) == QLatin1String("sump") ? znajdz_obiekt(prof, uint16_t(N + 1)) : int16_t(-1);
        if (sump(s2))
            d2 = (o.wezly[size_t(N) + 1].odl - x) - sump(s2)->diameter / 2.0 / 1000.0;
        if (sump(s1) || sump(s2)) {
            if (d2 < d1 || d1 == no_ordinate) {
                ++N;
                m = s2;
                d1 = d2;
            } else {
                m = s1;
            }
        }
        const wezel &w = o.wezly[size_t(N)];
        komora = ((rodzaj(N) == QLatin1String("rewizyjna") || rodzaj(N) == QLatin1String("wodomierzowa")) &&
                  odleglosc <= wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")) / 2.0) ||
                 d1 < 0.0;
        if (!komora)
            m = -1;
    }
    // The section's ordinates are drawn from its profile's comparison level.
    poziom_porownawczy = poziom_porownawczy_profilu(prof);
    const wezel &wN = o.wezly[size_t(N)];
    const wezel &wS = o.wezly[size_t(S)];
    const mat_studzienka *st = rodzaj(N) == QLatin1String("sump") ? sump(m) : nullptr;
    double B = 0.0;
    if (st) {
        B = st->rzedna_dna;
    } else {
        const double v = wyc_kol(wN.kom, wN.obiekt, QStringLiteral("s2"));
        B = v == 2000.0 ? wyciag2(wN.dno, PairSide::min) : v;
    }
    if (jest_obiekt2(wN.obiekt, QStringLiteral("osadnikopodobne"))) {
        rysuj_osadnik(0.0, (wN.dno.s2 - poziom_porownawczy) * wp, 0.0, true, uint16_t(N));
        if (!widok_studzienki)
            yw_tytulu_ = y0;
        return;
    }

    std::vector<dim> warstwy;
    std::vector<dim> rury;
    const bool przy_wezle = widok_studzienki || odleglosc == 0.0;
    double depth = 0.0;
    bool drenaz = false;
    const auto kolo = [&](Point3D p, double srednica) {
        const linia_def &def = definicje_linii[klasa_obi_symb];
        Insert_(Point3D{0, 0, 1}, p, Point3D{wx * srednica / 2000.0, wp * srednica / 2000.0, 1.0}, 0.0, def.kolor, {},
                QStringLiteral("KOLIZJA"))
            .write_to_DXF(IO_Chan, warstwa_dxf(def.warstwa));
    };

    if (komora) {
        studzienka(prof, uint16_t(N), true);
        dim kom;
        kom.miara = st ? st->wysokosc_obliczona / 1000.0
                       : std::max(0.0, wyciag2(wN.ter_ef, PairSide::max) -
                                           std::min(B, wyciag2(wN.dno, PairSide::min)));
        kom.rzedna_spodu = std::min(wyciag2(wN.dno, PairSide::min), B);
        kom.klasa_linii = klasa_rura;
        kom.z_opisem = 1;
        warstwy.push_back(kom);
        const double a1 = fi(prof, N - 1, QStringLiteral("s1")), a2 = fi(prof, N - 1, QStringLiteral("s2"));
        const double b1 = fi(prof, N, QStringLiteral("s1")), b2 = fi(prof, N, QStringLiteral("s2"));
        rury.push_back(rura(QStringLiteral("sl"), (wN.dno.s1 - B) * wp + y0, a1));
        if (a1 != a2)
            kolo({x0, (kom.miara - (wN.ter_ef.s1 - wN.dno.s1)) * wp + y0 + a1 / 2000.0 * wp, 0}, a2);
        if (!(a1 == b1 && a2 == b2 && wN.dno.s1 == wN.dno.s2)) {
            rury.push_back(rura(QStringLiteral("sp"), (wN.dno.s2 - B) * wp + y0, b1));
            if (b1 != b2)
                kolo({x0, (kom.miara - (wN.ter_ef.s2 - wN.dno.s2)) * wp + y0 + b1 / 2000.0 * wp, 0}, b2);
        }
    } else {
        const double f = wN.fi.s1;
        double P = y0;
        const double podsypka = opcja_podsypka;
        const double obsypka = opcja_obsypka;
        // A drainage run that ends at a collecting manhole has a 0.7 m sand layer on this
        // sheet; the option itself keeps its value.
        double piasek = opcja_wys_drenaz_piasek;
        const double zwir = opcja_wys_drenaz_zwir;
        depth = wyciag2(wN.zag, PairSide::max) + podsypka;
        const bool jest_nast = size_t(N) + 1 < o.wezly.size();
        const QString nast = jest_nast ? rodzaj(N + 1) : QString();
        const QString fi_tekst = platform::format_general(f);
        if (rodzaj(N).contains(blok_obiektu(QStringLiteral("rozdz"))) &&
            nast.contains(blok_obiektu(QStringLiteral("zbier")))) {
            const double L0 = R + f / 1000.0 - zwir - piasek - 0.15;
            warstwy.push_back(warstwa(QStringLiteral("msg_Foil"), "folia", 0.0, L0, klasa_rura));
            warstwy.push_back(warstwa(QStringLiteral("msg_Gravel"), "żwir gran. 20-40 mm", 0.15, L0, klasa_rura));
            warstwy.push_back(warstwa(QStringLiteral("msg_Geotextile"), "geowłóknina", 0.0, L0 + 0.15, klasa_rura));
            rury.push_back(rura(fi_tekst, P, f));
            P = y0 + 0.15 * wp;
        }
        drenaz = czy_jest_drenaz(prof, uint16_t(N));
        if (drenaz) {
            const bool zbierajaca = nast.contains(QLatin1String("sl-rcolv"));
            if (zbierajaca || piasek > 0) {
                if (zbierajaca)
                    piasek = 0.7;
                warstwy.push_back(warstwa(QStringLiteral("msg_Sand"), "piasek", piasek,
                                          R + f / 1000.0 - zwir - piasek, klasa_dno_wyk));
                P += piasek * wp;
            }
            warstwy.push_back(
                warstwa(QStringLiteral("msg_Gravel"), "żwir gran. 20-40 mm", zwir, R + f / 1000.0 - zwir, klasa_rura));
            if (obsypka != 0.0)
                warstwy.push_back(warstwa(QString(), "", obsypka, R, klasa_rura));
            P += (zwir - f / 1000.0) * wp;
        } else if (podsypka != 0.0) {
            // The bedding field of the options; a text that is no number counts as the
            // bedding option itself.
            double pole = podsypka;
            if (!parse_number_any_separator(topcje.e_podsypka.trimmed(), &pole))
                pole = podsypka;
            P += pole * wp;
            warstwy.push_back(warstwa(QStringLiteral("msg_Bedding"), "podsypka", podsypka, R - podsypka, klasa_dno_wyk));
        }
        if (f > 0)
            rury.push_back(rura(fi_tekst, P, f));
        if (wN.fi.s1 != wN.fi.s2) {
            P += f / 2000.0 * wp;
            kolo({x0, P, 0}, wN.fi.s2);
        }
        if (!drenaz && (obsypka != 0.0 || f > 0))
            warstwy.push_back(
                warstwa(QStringLiteral("msg_Sidefill"), "obsypka", f / 1000.0 + obsypka, R, klasa_rura));
        if (drenaz)
            warstwy.push_back(warstwa(QStringLiteral("msg_Geotextile"), "geowłóknina", 0.0, R + f / 1000.0, klasa_rura));
        if (jest_rzedna(T))
            warstwy.push_back(warstwa(QStringLiteral("msg_Subsoil"), "grunt rodzimy", T - R - f / 1000.0 - obsypka,
                                      R + f / 1000.0, klasa_ter));
    }

    // Ground lines: at the place, or both sides of the node.
    const double ter1 = przy_wezle ? wN.ter_ef.s1 : T;
    if (jest_rzedna(ter1))
        warstwy.push_back(linia_terenu(QStringLiteral("msg_GroundExisting"), "teren istniejący", ter1, klasa_ter));
    if (przy_wezle && wN.ter_ef.s1 != wN.ter_ef.s2 && jest_rzedna(wN.ter_ef.s2))
        warstwy.push_back(linia_terenu(QStringLiteral("msg_GroundExisting"), "teren istniejący", wN.ter_ef.s2, klasa_ter));
    const double z = opcja_zero;
    const bool Tp_puste = !jest_rzedna(Tp) || Tp == z;
    const bool bez_projektowanego = (wN.terp_ef.s1 == z || wN.terp_ef.s1 == wN.ter_ef.s1) &&
                                    (wN.terp_ef.s2 == z || wN.terp_ef.s2 == wN.ter_ef.s2) && (Tp == T || Tp_puste);
    if (!bez_projektowanego) {
        const double terp1 = przy_wezle ? wN.terp_ef.s1 : Tp;
        if (!(wN.ter_ef.s1 == wN.terp_ef.s1 && Tp == T) && jest_rzedna(terp1) && !(!przy_wezle && Tp_puste))
            warstwy.push_back(linia_terenu(QStringLiteral("msg_GroundProjected"), "teren projektowany", terp1, klasa_terp));
        if (wN.terp_ef.s1 != wN.terp_ef.s2 && wN.ter_ef.s2 != wN.terp_ef.s2)
            warstwy.push_back(
                linia_terenu(QStringLiteral("msg_GroundProjected"), "teren projektowany", wN.terp_ef.s2, klasa_terp));
    }

    // Widths.
    double W = wS.szer.s2;
    double Wmin = wyciag2(wS.szer, PairSide::min);
    double Wmax = wyciag2(wS.szer, PairSide::max);
    if (komora) {
        W = st ? st->diameter / 1000.0 + 2.0 * st->thickness / 10000.0 : wyc_kol(wN.kom, wN.obiekt, QStringLiteral("s1"));
        Wmin = Wmax = W;
    }
    const double sg = wS.szer.s1 == wS.szer.s2 ? 1.0 : (wS.szer.s1 > wS.szer.s2 ? 1.0 : -1.0);
    const double grubosc_sciany = m >= 0 && sump(m) ? sump(m)->thickness / 10000.0 : 0.0;

    // The layers, bottom up.
    const double xd = m >= 0 ? x0 + 0.5 * (grubosc_sciany + W) * wx + 1.5 * jx : x0 + 0.5 * Wmax * wx + 1.5 * jx;
    xl_tytulu_ = xd + 0.4 * jx;
    const double xa = x0 - 0.5 * Wmax * wx - 6.0 * jx;
    std::vector<Etykieta> etykiety; // the labels of the layers and the pipes
    const QString jednostka = jednostki_kolumn[ColumnCode::ter];
    double acc = 0.0;
    double y = y0;
    for (size_t i = 0; i < warstwy.size(); ++i) {
        dim &d = warstwy[i];
        const double h = i + 1 < warstwy.size() ? acc + d.miara : acc;
        d.miara2 = depth == 0.0 ? 0.0 : (Wmax - Wmin) / 2.0 * h / depth;
        if (d.miara > 0)
            wymiar({xd, y, 0}, d.miara, i == 0, true, true, 100);
        const double scianka = (0.5 * W + sg * d.miara2) * wx;
        if (d.miara != 0.0 && !komora) {
            line_of_class({x0 + scianka, y, 0}, {x0 + scianka, y + d.miara * wp, 0}, d.klasa_linii);
            line_of_class({x0 - scianka, y, 0}, {x0 - scianka, y + d.miara * wp, 0}, d.klasa_linii);
        }
        if (d.z_opisem == 1) {
            if (d.miara == 0.0)
                y = (d.rzedna_spodu - warstwy.front().rzedna_spodu) * wp + y0;
            double pol = scianka;
            const bool nasyp = d.jest_teren && d.rzedna_spodu == Tp && !przy_wezle && Tp > T &&
                               opcja_jest_nachylenie_skarpy != 0;
            if (d.jest_teren) {
                pol = nasyp ? ((0.5 * Wmax + sg * d.miara2) + opcja_dodatek_do_szer_skarpy) * wx : scianka + 0.5 * jx;
                symb_rzedna(float(x0), float(y),
                            platform::format_f(d.rzedna_spodu) + QLatin1Char(' ') + jednostka, true, true, false);
            }
            line_of_class({x0 + pol, y, 0}, {x0 - pol, y, 0}, d.klasa_linii);
            if (nasyp) {
                const double dol = y - 0.02 * wp + (T - Tp) * wp;
                const double lx = x0 - 0.5 * Wmax * wx - opcja_dodatek_do_szer_skarpy * wx;
                line_of_class({lx, y, 0}, {lx - std::abs(T - Tp) * opcja_nachylenie_skarpy * wx, dol, 0}, klasa_terp);
                if (!drenaz) {
                    const double Wr = std::max(W, wS.szer.s1);
                    const double px = x0 + 0.5 * Wr * wx + opcja_dodatek_do_szer_skarpy * wx;
                    line_of_class({px, y, 0}, {px + std::abs(T - Tp) * opcja_nachylenie_skarpy * wx, dol, 0},
                                  klasa_terp);
                }
            }
        }
        if (!d.etykieta.isEmpty() && d.miara >= 0) {
            Etykieta e;
            e.t.tresc = d.etykieta;
            e.t = teksty(e.t, QStringLiteral("t_opi"));
            e.x_kon = x0 - 0.5 * Wmax * wx + (d.miara == 0.0 ? -0.7 : 0.7) * jx;
            e.y_cel = y + 0.5 * d.miara * wp;
            etykiety.push_back(e);
        }
        y += d.miara * wp;
        acc += d.miara;
    }

    // The pipes seen end-on, with their labels.
    for (size_t j = 0; j < rury.size(); ++j) {
        const dim &r = rury[j];
        if (!topcje.e_PipeDescription.isEmpty()) {
            Etykieta e;
            e.t.tresc = uzupelnij_opis(topcje.e_PipeDescription, S, prof, widok_studzienki ? 0.0 : odleglosc,
                                       r.etykieta.startsWith(QLatin1Char('s')),
                                       r.etykieta.size() > 1 && r.etykieta[1] == QLatin1Char('l'));
            e.t = teksty(e.t, QStringLiteral("t_opi"));
            e.x_kon = x0 - 0.1 * jx;
            e.y_cel = r.miara;
            etykiety.push_back(e);
        }
        kolo({x0, r.miara + r.miara2 / 2000.0 * wp, 0}, r.miara2);
    }
    rozsun_etykiety(*this, etykiety);
    pisz_etykiety(*this, etykiety, xa, x0 - 0.5 * Wmax * wx - 1.5 * jx);

    // The width of the trench or chamber under it all.
    Point3D dol{x0 - 0.5 * W * wx, y0 - 0.8 * jy, 0};
    if (m >= 0)
        dol.y -= grubosc_sciany * wp;
    wymiar(dol, W, true, true, false, 100);
    yw_tytulu_ = dol.y;
}
