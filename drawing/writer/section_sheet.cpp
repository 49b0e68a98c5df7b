#include "drawing/writer/dxf_writer.h"

#include "core/columns/column_model.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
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
#include "core/state/topcje_state.h"
#include "drawing_model/block_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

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

dim rura(const DrawingInputs &in, const QString &etykieta, double y, double srednica)
{
    dim d;
    d.etykieta = etykieta;
    d.miara = y;
    d.miara2 = srednica;
    return d;
}

// The active profile comes back whatever way the sheet ends.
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
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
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

// The sheet's factors: drawing units a metre across (jx) and up (jy), the vertical
// factor wp and the profile's horizontal one wx; (x0, y0) the axis of the section at its
// base line.
struct ArkuszPrzekroju {
    double jx, jy, wp, wx, x0, y0;
    bool widok_studzienki;
};

// The place of the section: its profile, node N (the node of the manhole drawn, after
// the choice between the two ends of the segment) and S (the node whose segment holds
// the section), the manhole record m, the terrain T, design terrain Tp and invert R
// there, its chainage x and its distance from node S; komora: a chamber is drawn.
struct MiejscePrzekroju {
    uint16_t prof = 0;
    int32_t N = -1;
    int32_t S = -1;
    int32_t m = -1;
    double T = no_ordinate, Tp = no_ordinate, R = no_ordinate;
    double x = 0.0;
    double odleglosc = 0.0;
    bool komora = false;
};

// What the section shows: its layers bottom up and its pipes end-on; przy_wezle: at a
// node (both sides' terrain), depth the trench's depth, drenaz a drainage run; B the
// chamber's bottom and st its catalogue manhole.
struct UkladPrzekroju {
    std::vector<dim> warstwy;
    std::vector<dim> rury;
    bool przy_wezle = false;
    double depth = 0.0;
    bool drenaz = false;
    double B = 0.0;
    const mat_studzienka *st = nullptr;
};

QString rodzaj(const odcinek &o, int32_t i) { return o.wezly[size_t(i)].obiekt.toLower(); }

const mat_studzienka *sump(const DrawingInputs &in, int32_t s)
{
    return s >= 0 && size_t(s) < in.project.studzienki.size() ? &in.project.studzienki[size_t(s)] : nullptr;
}

// The crossing block of a pipe of diameter `srednica` seen end-on, its bottom at p.
void kolo(DXF_Writer &w, const ArkuszPrzekroju &a, Point3D p, double srednica)
{
    const DrawingInputs &in = w.in;
    const linia_def &def = w.run.klasa_linii(klasa_obi_symb);
    Insert_(Point3D{0, 0, 1}, p, Point3D{a.wx * srednica / 2000.0, a.wp * srednica / 2000.0, 1.0}, 0.0, def.kolor, {},
            QStringLiteral("KOLIZJA"))
        .write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(def.warstwa));
}

// The manhole view's place: the first connection of manhole Tag - 100 (the sheet then
// shows its profile). False when the manhole or its connection does not exist.
bool miejsce_studzienki(const DrawingInputs &in, MiejscePrzekroju &p)
{
    p.m = in.view.tb_PreviewSump.Tag >= 100 ? in.view.tb_PreviewSump.Tag - 100 : -1;
    if (p.m < 0 || size_t(p.m) >= in.project.studzienki.size())
        return false;
    QString polaczone = in.project.studzienki[size_t(p.m)].wloty_wezly;
    polaczone.replace(QChar(char16_t(0x1E)), QLatin1Char('\n'));
    const QStringList pierwsza = polaczone.trimmed().section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('|'));
    if (pierwsza.size() < 2)
        return false;
    bool ok1 = false, ok2 = false;
    const uint idp = pierwsza[0].trimmed().toUInt(&ok1);
    const uint id = pierwsza[1].trimmed().toUInt(&ok2);
    const int32_t prof = ok1 ? profil_id2idx(uint16_t(idp), in.profiles) : -1;
    if (prof < 0 || !ok2)
        return false;
    p.N = node_id2idx(uint16_t(prof), uint16_t(id), in.profiles);
    if (p.N < 0 || size_t(p.N) >= in.profiles[size_t(prof)].wezly.size())
        return false;
    p.prof = uint16_t(prof);
    const wezel &w = in.profiles[p.prof].wezly[size_t(p.N)];
    p.T = wyciag2(w.ter_ef, PairSide::max);
    p.Tp = wyciag2(w.terp_ef, PairSide::max);
    p.R = wyciag2(w.dno, PairSide::min);
    p.komora = true;
    return true;
}

// The cross section's place: the view's section cb_CrossSections of the active profile. False
// when it does not exist or has no invert.
bool miejsce_przekroju(const DrawingInputs &in, MiejscePrzekroju &p)
{
    p.prof = in.active_profile;
    const odcinek &o = in.profiles[p.prof];
    const int k = in.view.cb_CrossSections;
    if (k < 0 || size_t(k) >= o.przekroje.size())
        return false;
    p.odleglosc = o.przekroje[size_t(k)].odleglosc;
    p.x = o.przekroje[size_t(k)].pikieta_wezla + p.odleglosc;
    p.T = rzedna_terenu(p.x, p.prof, in.profiles);
    p.Tp = rzedna_terenu_proj(p.x, p.prof, in.profiles);
    const Point3D q = rzedna_dna(p.x, p.prof, in.profiles, in.slope_sign);
    p.R = q.x;
    p.N = int32_t(std::lround(q.y));
    return p.N >= 0 && size_t(p.N) < o.wezly.size() && jest_rzedna(p.R);
}

// A cross section inside a manhole or chamber shows it: the nearer of the manholes at the
// segment's two ends when the section lies within it, or the node's chamber when the
// section lies within its half width.
void komora_przy_przekroju(const DrawingRun &run, MiejscePrzekroju &p)
{
    const DrawingInputs &in = run.in;
    const odcinek &o = in.profiles[p.prof];
    const int32_t N = p.N;
    double d1 = no_ordinate, d2 = no_ordinate;
    const int16_t s1 = rodzaj(o, N) == QLatin1String("sump") ? run.obiekt_wezla(p.prof, uint16_t(N)) : int16_t(-1);
    if (sump(in, s1))
        d1 = (p.x - o.wezly[size_t(N)].odl) - sump(in, s1)->diameter / 2.0 / 1000.0;
    const bool jest_nast = size_t(N) + 1 < o.wezly.size();
    const int16_t s2 =
        jest_nast && rodzaj(o, N + 1) == QLatin1String("sump") ? run.obiekt_wezla(p.prof, uint16_t(N + 1)) : int16_t(-1);
    if (sump(in, s2))
        d2 = (o.wezly[size_t(N) + 1].odl - p.x) - sump(in, s2)->diameter / 2.0 / 1000.0;
    if (sump(in, s1) || sump(in, s2)) {
        if (d2 < d1 || d1 == no_ordinate) {
            ++p.N;
            p.m = s2;
            d1 = d2;
        } else {
            p.m = s1;
        }
    }
    const wezel &w = o.wezly[size_t(p.N)];
    p.komora = ((rodzaj(o, p.N) == QLatin1String("rewizyjna") || rodzaj(o, p.N) == QLatin1String("wodomierzowa")) &&
                p.odleglosc <= wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")) / 2.0) ||
               d1 < 0.0;
    if (!p.komora)
        p.m = -1;
}

// The chamber drawn by the manhole symbol: one layer, its height, and the pipes at its
// two sides (one where both sides are alike), a second diameter as a crossing block.
void warstwy_komory(DXF_Writer &w, const ArkuszPrzekroju &a, const MiejscePrzekroju &p, UkladPrzekroju &u)
{
    const DrawingInputs &in = w.in;
    const wezel &wN = in.profiles[p.prof].wezly[size_t(p.N)];
    const double B = u.B, wp = a.wp, y0 = a.y0, x0 = a.x0;
    w.studzienka(p.prof, uint16_t(p.N), true);
    dim kom;
    kom.miara = u.st ? u.st->wysokosc_obliczona / 1000.0
                     : std::max(0.0, wyciag2(wN.ter_ef, PairSide::max) - std::min(B, wyciag2(wN.dno, PairSide::min)));
    kom.rzedna_spodu = std::min(wyciag2(wN.dno, PairSide::min), B);
    kom.klasa_linii = klasa_rura;
    kom.z_opisem = 1;
    u.warstwy.push_back(kom);
    const double a1 = fi(p.prof, p.N - 1, QStringLiteral("s1"), in.profiles), a2 = fi(p.prof, p.N - 1, QStringLiteral("s2"), in.profiles);
    const double b1 = fi(p.prof, p.N, QStringLiteral("s1"), in.profiles), b2 = fi(p.prof, p.N, QStringLiteral("s2"), in.profiles);
    u.rury.push_back(rura(in, QStringLiteral("sl"), (wN.dno.s1 - B) * wp + y0, a1));
    if (a1 != a2)
        kolo(w, a, {x0, (kom.miara - (wN.ter_ef.s1 - wN.dno.s1)) * wp + y0 + a1 / 2000.0 * wp, 0}, a2);
    if (!(a1 == b1 && a2 == b2 && wN.dno.s1 == wN.dno.s2)) {
        u.rury.push_back(rura(in, QStringLiteral("sp"), (wN.dno.s2 - B) * wp + y0, b1));
        if (b1 != b2)
            kolo(w, a, {x0, (kom.miara - (wN.ter_ef.s2 - wN.dno.s2)) * wp + y0 + b1 / 2000.0 * wp, 0}, b2);
    }
}

// The trench: the drainage layers (foil, gravel and geotextile under a distributing
// run; sand and gravel for a drainage run) or the bedding, the pipe, the surround and
// the native soil up to the terrain.
void warstwy_wykopu(DXF_Writer &w, const ArkuszPrzekroju &a, const MiejscePrzekroju &p, UkladPrzekroju &u)
{
    const DrawingInputs &in = w.in;
    const odcinek &o = in.profiles[p.prof];
    const int32_t N = p.N;
    const wezel &wN = o.wezly[size_t(N)];
    const double R = p.R, T = p.T, wp = a.wp, y0 = a.y0, x0 = a.x0;
    std::vector<dim> &warstwy = u.warstwy;
    const double f = wN.fi.s1;
    double P = y0;
    const double podsypka = in.podsypka;
    const double obsypka = in.obsypka;
    // A drainage run that ends at a collecting manhole has a 0.7 m sand layer on this
    // sheet; the option itself keeps its value.
    double piasek = in.wys_drenaz_piasek;
    const double zwir = in.wys_drenaz_zwir;
    u.depth = wyciag2(wN.zag, PairSide::max) + podsypka;
    const bool jest_nast = size_t(N) + 1 < o.wezly.size();
    const QString nast = jest_nast ? rodzaj(o, N + 1) : QString();
    const QString fi_tekst = platform::format_general(f);
    if (rodzaj(o, N).contains(blok_obiektu(QStringLiteral("rozdz"))) &&
        nast.contains(blok_obiektu(QStringLiteral("zbier")))) {
        const double L0 = R + f / 1000.0 - zwir - piasek - 0.15;
        warstwy.push_back(warstwa(QStringLiteral("msg_Foil"), "folia", 0.0, L0, klasa_rura));
        warstwy.push_back(warstwa(QStringLiteral("msg_Gravel"), "żwir gran. 20-40 mm", 0.15, L0, klasa_rura));
        warstwy.push_back(warstwa(QStringLiteral("msg_Geotextile"), "geowłóknina", 0.0, L0 + 0.15, klasa_rura));
        u.rury.push_back(rura(in, fi_tekst, P, f));
        P = y0 + 0.15 * wp;
    }
    u.drenaz = czy_jest_drenaz(p.prof, uint16_t(N), in.profiles, in.project);
    if (u.drenaz) {
        const bool zbierajaca = nast.contains(QLatin1String("sl-rcolv"));
        if (zbierajaca || piasek > 0) {
            if (zbierajaca)
                piasek = 0.7;
            warstwy.push_back(
                warstwa(QStringLiteral("msg_Sand"), "piasek", piasek, R + f / 1000.0 - zwir - piasek, klasa_dno_wyk));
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
        if (!parse_number_any_separator(in.options.e_podsypka.trimmed(), &pole))
            pole = podsypka;
        P += pole * wp;
        warstwy.push_back(warstwa(QStringLiteral("msg_Bedding"), "podsypka", podsypka, R - podsypka, klasa_dno_wyk));
    }
    if (f > 0)
        u.rury.push_back(rura(in, fi_tekst, P, f));
    if (wN.fi.s1 != wN.fi.s2) {
        P += f / 2000.0 * wp;
        kolo(w, a, {x0, P, 0}, wN.fi.s2);
    }
    if (!u.drenaz && (obsypka != 0.0 || f > 0))
        warstwy.push_back(warstwa(QStringLiteral("msg_Sidefill"), "obsypka", f / 1000.0 + obsypka, R, klasa_rura));
    if (u.drenaz)
        warstwy.push_back(warstwa(QStringLiteral("msg_Geotextile"), "geowłóknina", 0.0, R + f / 1000.0, klasa_rura));
    if (jest_rzedna(T))
        warstwy.push_back(warstwa(QStringLiteral("msg_Subsoil"), "grunt rodzimy", T - R - f / 1000.0 - obsypka,
                                  R + f / 1000.0, klasa_ter));
}

// The ground lines over it all: at the place, or both sides of the node; the design
// terrain where it differs from the existing one.
void linie_terenu(const DrawingInputs &in, const MiejscePrzekroju &p, UkladPrzekroju &u)
{
    const wezel &wN = in.profiles[p.prof].wezly[size_t(p.N)];
    const double T = p.T, Tp = p.Tp;
    const bool przy_wezle = u.przy_wezle;
    std::vector<dim> &warstwy = u.warstwy;
    const double ter1 = przy_wezle ? wN.ter_ef.s1 : T;
    if (jest_rzedna(ter1))
        warstwy.push_back(linia_terenu(QStringLiteral("msg_GroundExisting"), "teren istniejący", ter1, klasa_ter));
    if (przy_wezle && wN.ter_ef.s1 != wN.ter_ef.s2 && jest_rzedna(wN.ter_ef.s2))
        warstwy.push_back(linia_terenu(QStringLiteral("msg_GroundExisting"), "teren istniejący", wN.ter_ef.s2, klasa_ter));
    const double z = in.zero;
    const bool Tp_puste = !jest_rzedna(Tp) || Tp == z;
    const bool bez_projektowanego = (wN.terp_ef.s1 == z || wN.terp_ef.s1 == wN.ter_ef.s1) &&
                                    (wN.terp_ef.s2 == z || wN.terp_ef.s2 == wN.ter_ef.s2) && (Tp == T || Tp_puste);
    if (bez_projektowanego)
        return;
    const double terp1 = przy_wezle ? wN.terp_ef.s1 : Tp;
    if (!(wN.ter_ef.s1 == wN.terp_ef.s1 && Tp == T) && jest_rzedna(terp1) && !(!przy_wezle && Tp_puste))
        warstwy.push_back(linia_terenu(QStringLiteral("msg_GroundProjected"), "teren projektowany", terp1, klasa_terp));
    if (wN.terp_ef.s1 != wN.terp_ef.s2 && wN.ter_ef.s2 != wN.terp_ef.s2)
        warstwy.push_back(
            linia_terenu(QStringLiteral("msg_GroundProjected"), "teren projektowany", wN.terp_ef.s2, klasa_terp));
}

// The widths of the section: W at the place, Wmin and Wmax of the node's two sides (a
// chamber's own), sg the side that widens, and the manhole's wall.
struct SzerokosciPrzekroju {
    double W, Wmin, Wmax, sg, grubosc_sciany;
};

SzerokosciPrzekroju szerokosci(const DrawingInputs &in, const MiejscePrzekroju &p, const UkladPrzekroju &u)
{
    const odcinek &o = in.profiles[p.prof];
    const wezel &wN = o.wezly[size_t(p.N)];
    const wezel &wS = o.wezly[size_t(p.S)];
    SzerokosciPrzekroju s{};
    s.W = wS.szer.s2;
    s.Wmin = wyciag2(wS.szer, PairSide::min);
    s.Wmax = wyciag2(wS.szer, PairSide::max);
    if (p.komora) {
        s.W = u.st ? u.st->diameter / 1000.0 + 2.0 * u.st->thickness / 10000.0
                   : wyc_kol(wN.kom, wN.obiekt, QStringLiteral("s1"));
        s.Wmin = s.Wmax = s.W;
    }
    s.sg = wS.szer.s1 == wS.szer.s2 ? 1.0 : (wS.szer.s1 > wS.szer.s2 ? 1.0 : -1.0);
    s.grubosc_sciany = p.m >= 0 && sump(in, p.m) ? sump(in, p.m)->thickness / 10000.0 : 0.0;
    return s;
}

// The ground line of layer d at height y, its ordinate marker and, on an embankment, the
// slopes down to the existing terrain; a layer's top line otherwise.
void linia_opisanej_warstwy(DXF_Writer &w, const ArkuszPrzekroju &a, const MiejscePrzekroju &p, const UkladPrzekroju &u, const SzerokosciPrzekroju &s,
                            const dim &d, double y, double scianka)
{
    const DrawingInputs &in = w.in;
    const double x0 = a.x0, wx = a.wx, wp = a.wp, jx = a.jx;
    const double T = p.T, Tp = p.Tp, Wmax = s.Wmax, sg = s.sg, W = s.W;
    const wezel &wS = in.profiles[p.prof].wezly[size_t(p.S)];
    double pol = scianka;
    const bool nasyp =
        d.jest_teren && d.rzedna_spodu == Tp && !u.przy_wezle && Tp > T && in.jest_nachylenie_skarpy != 0;
    if (d.jest_teren) {
        pol = nasyp ? ((0.5 * Wmax + sg * d.miara2) + in.dodatek_do_szer_skarpy) * wx : scianka + 0.5 * jx;
        w.symb_rzedna(float(x0), float(y),
                      platform::format_f(d.rzedna_spodu) + QLatin1Char(' ') + in.column_units[ColumnCode::ter], true,
                      true, false);
    }
    w.line_of_class({x0 + pol, y, 0}, {x0 - pol, y, 0}, d.klasa_linii);
    if (!nasyp)
        return;
    const double dol = y - 0.02 * wp + (T - Tp) * wp;
    const double lx = x0 - 0.5 * Wmax * wx - in.dodatek_do_szer_skarpy * wx;
    w.line_of_class({lx, y, 0}, {lx - std::abs(T - Tp) * in.nachylenie_skarpy * wx, dol, 0}, klasa_terp);
    if (!u.drenaz) {
        const double Wr = std::max(W, wS.szer.s1);
        const double px = x0 + 0.5 * Wr * wx + in.dodatek_do_szer_skarpy * wx;
        w.line_of_class({px, y, 0}, {px + std::abs(T - Tp) * in.nachylenie_skarpy * wx, dol, 0}, klasa_terp);
    }
}

// The layers bottom up: each with its dimension, its walls (not in a chamber), its
// ground or top line, and its label collected into `etykiety`.
void rysuj_warstwy(DXF_Writer &w, const ArkuszPrzekroju &a, const MiejscePrzekroju &p, UkladPrzekroju &u, const SzerokosciPrzekroju &s, double xd,
                   std::vector<Etykieta> &etykiety)
{
    const double x0 = a.x0, y0 = a.y0, wx = a.wx, wp = a.wp, jx = a.jx;
    const double W = s.W, Wmin = s.Wmin, Wmax = s.Wmax, sg = s.sg;
    std::vector<dim> &warstwy = u.warstwy;
    double acc = 0.0;
    double y = y0;
    for (size_t i = 0; i < warstwy.size(); ++i) {
        dim &d = warstwy[i];
        const double h = i + 1 < warstwy.size() ? acc + d.miara : acc;
        d.miara2 = u.depth == 0.0 ? 0.0 : (Wmax - Wmin) / 2.0 * h / u.depth;
        if (d.miara > 0)
            w.wymiar({xd, y, 0}, d.miara, i == 0, true, true, 100);
        const double scianka = (0.5 * W + sg * d.miara2) * wx;
        if (d.miara != 0.0 && !p.komora) {
            w.line_of_class({x0 + scianka, y, 0}, {x0 + scianka, y + d.miara * wp, 0}, d.klasa_linii);
            w.line_of_class({x0 - scianka, y, 0}, {x0 - scianka, y + d.miara * wp, 0}, d.klasa_linii);
        }
        if (d.z_opisem == 1) {
            if (d.miara == 0.0)
                y = (d.rzedna_spodu - warstwy.front().rzedna_spodu) * wp + y0;
            linia_opisanej_warstwy(w, a, p, u, s, d, y, scianka);
        }
        if (!d.etykieta.isEmpty() && d.miara >= 0) {
            Etykieta e;
            e.t.tresc = d.etykieta;
            e.t = w.run.teksty(e.t, QStringLiteral("t_opi"));
            e.x_kon = x0 - 0.5 * Wmax * wx + (d.miara == 0.0 ? -0.7 : 0.7) * jx;
            e.y_cel = y + 0.5 * d.miara * wp;
            etykiety.push_back(e);
        }
        y += d.miara * wp;
        acc += d.miara;
    }
}

// The pipes seen end-on, their labels collected into `etykiety`.
void rysuj_rury(DXF_Writer &w, const ArkuszPrzekroju &a, const MiejscePrzekroju &p, const UkladPrzekroju &u, std::vector<Etykieta> &etykiety)
{
    const DrawingInputs &in = w.in;
    for (const dim &r : u.rury) {
        if (!in.options.e_PipeDescription.isEmpty()) {
            Etykieta e;
            e.t.tresc = uzupelnij_opis(in.options.e_PipeDescription, p.S, p.prof, a.widok_studzienki ? 0.0 : p.odleglosc,
                                       r.etykieta.startsWith(QLatin1Char('s')),
                                       r.etykieta.size() > 1 && r.etykieta[1] == QLatin1Char('l'), in.profiles,
                                       in.slope_sign);
            e.t = w.run.teksty(e.t, QStringLiteral("t_opi"));
            e.x_kon = a.x0 - 0.1 * a.jx;
            e.y_cel = r.miara;
            etykiety.push_back(e);
        }
        kolo(w, a, {a.x0, r.miara + r.miara2 / 2000.0 * a.wp, 0}, r.miara2);
    }
}

} // namespace

void DXF_Writer::write_entities_przekroj()
{
    profil_przekroju_ = in.active_profile;
    IO_Chan.text(0, QStringLiteral("SECTION"));
    IO_Chan.text(2, QStringLiteral("ENTITIES"));
    run.rysowany_profil = in.active_profile;
    xl_tytulu_ = -4.0 * run.jedn_na_metr_x;
    yw_tytulu_ = 0.0;
    rysuj_przekroj();
    // The title table keeps its place while the view's shifts move the section.
    if (profil_przekroju_ < in.profiles.size() && !in.profiles[profil_przekroju_].wezly.empty() &&
        !in.view.tb_bezmetryki.Down) {
        const double jx = run.jedn_na_metr_x;
        const double jy = run.jedn_na_metr_y;
        const double w_t = szerokosc_metryki(in.title_block);
        write_infotable({xl_tytulu_ - w_t / 25.0 * jx - in.project.offx_przekroj * jx / 10.0,
                         yw_tytulu_ - 0.5 * jy - in.project.offy_przekroj * jy / 10.0, 0.0},
                        profil_przekroju_);
    }
    IO_Chan.text(0, QStringLiteral("ENDSEC"));
}

// The section or manhole at its place; nothing when the place does not exist (no section
// chosen, no manhole, or a manhole whose connection names a vanished profile or node).
void DXF_Writer::rysuj_przekroj()
{
    const bool widok_studzienki = in.view.tb_PreviewSump.Down;
    if (in.active_profile >= in.profiles.size())
        return;
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    // The base line stands clear of the title table under it.
    const double h_t = wysokosc_metryki(in.title_block);
    const ArkuszPrzekroju a{jx,
                   jy,
                   run.wsp_pionowy,
                   run.wsp_x_rysunku(in.profiles[run.rysowany_profil]),
                   -7.0 * jx,
                   (h_t / 25.0 + 3.0) * jy + in.project.offy_przekroj * jy / 10.0,
                   widok_studzienki};

    MiejscePrzekroju p;
    if (!(widok_studzienki ? miejsce_studzienki(in, p) : miejsce_przekroju(in, p)))
        return;
    profil_przekroju_ = p.prof;
    p.S = p.N;
    if (!widok_studzienki)
        komora_przy_przekroju(run, p);
    const odcinek &o = in.profiles[p.prof];
    // The section's ordinates are drawn from its profile's comparison level.
    run.poziom_porownawczy = poziom_porownawczy_profilu(p.prof, in.profiles, in.aod_dependency, in.aod_distance);
    const wezel &wN = o.wezly[size_t(p.N)];
    UkladPrzekroju u;
    u.st = rodzaj(o, p.N) == QLatin1String("sump") ? sump(in, p.m) : nullptr;
    if (u.st) {
        u.B = u.st->rzedna_dna;
    } else {
        const double v = wyc_kol(wN.kom, wN.obiekt, QStringLiteral("s2"));
        u.B = v == 2000.0 ? wyciag2(wN.dno, PairSide::min) : v;
    }
    if (jest_obiekt2(wN.obiekt, QStringLiteral("osadnikopodobne"))) {
        rysuj_osadnik(0.0, (wN.dno.s2 - run.poziom_porownawczy) * a.wp, 0.0, true, uint16_t(p.N));
        if (!widok_studzienki)
            yw_tytulu_ = a.y0;
        return;
    }

    u.przy_wezle = widok_studzienki || p.odleglosc == 0.0;
    if (p.komora)
        warstwy_komory(*this, a, p, u);
    else
        warstwy_wykopu(*this, a, p, u);
    linie_terenu(in, p, u);

    const SzerokosciPrzekroju s = szerokosci(in, p, u);
    // The layers, bottom up, their dimensions right of the section.
    const double xd = p.m >= 0 ? a.x0 + 0.5 * (s.grubosc_sciany + s.W) * a.wx + 1.5 * jx
                               : a.x0 + 0.5 * s.Wmax * a.wx + 1.5 * jx;
    xl_tytulu_ = xd + 0.4 * jx;
    std::vector<Etykieta> etykiety; // the labels of the layers and the pipes
    rysuj_warstwy(*this, a, p, u, s, xd, etykiety);
    rysuj_rury(*this, a, p, u, etykiety);
    rozsun_etykiety(run, etykiety);
    pisz_etykiety(*this, etykiety, a.x0 - 0.5 * s.Wmax * a.wx - 6.0 * jx, a.x0 - 0.5 * s.Wmax * a.wx - 1.5 * jx);

    // The width of the trench or chamber under it all.
    Point3D dol{a.x0 - 0.5 * s.W * a.wx, a.y0 - 0.8 * jy, 0};
    if (p.m >= 0)
        dol.y -= s.grubosc_sciany * a.wp;
    wymiar(dol, s.W, true, true, false, 100);
    yw_tytulu_ = dol.y;
}
