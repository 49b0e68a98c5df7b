#include "drawing/writer/scheme.h"

#include "core/columns/column_model.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/writer_state.h"
#include "files/options/value_lists.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"
#include "templates/tag_engine.h"
#include "core/recompute/flow_summation.h"
#include "core/records/network_types.h"
#include "core/state/topcje_state.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {

const QChar znak_listy{char16_t(0x00A4)}; // ends every name of a profile's scheme list

bool do_rysowania(const odcinek &o) { return o.rysuj != 0 && o.dlugosc != 0.0; }

bool jest_sump(const wezel &w) { return w.obiekt.toLower().contains(QLatin1String("sump")); }

double zaokraglij_polowki_do_parzystej(double x)
{
    const double r = std::round(x);
    return std::abs(x - std::trunc(x)) == 0.5 ? 2.0 * std::round(x / 2.0) : r;
}

// The invert with the decimals of the invert column, in the system's number format.
QString rzedna_tekst(const DrawingInputs &in, double v) { return platform::format_fixed(v, in.column_decimals[LogicalColumn::dno]); }

// The lowest invert at the node; an inspection chamber whose bottom parameter differs from
// its size may reach deeper.
double najnizsze_dno(const wezel &w)
{
    double v = wyciag2(w.dno, PairSide::min);
    if (w.obiekt.toLower().contains(QLatin1String("rewizyjna"))) {
        const double s2 = wyc_kol(w.kom, w.obiekt, QStringLiteral("s2"));
        if (s2 != wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")))
            v = std::min(v, s2);
    }
    return v;
}

// Where the next profile attaches: the placed profile and its node, and at which end.
struct Polaczenie {
    bool jest = false;
    uint16_t profil = 0;
    uint16_t wezel = 0;
    bool przy_pierwszym = true;
};

// Where the unplaced profiles may attach, kept up to date as profiles are placed, so that
// finding the next one costs no search over every placed profile's names.
//
// An unplaced profile P (with nodes) attaches at its first or last node, named n, to a
// profile Q that is placed (or never to be placed) with its drawing switch on, a scheme
// list that is not empty, P's network type, n followed by "¤" in its list text (exact
// letter case), and an entry equal to n regardless of letter case: at Q's first such
// entry e. Of all these, the placed profile with the longest list wins; ties go to the
// lowest P, its first node before its last, and the lowest Q.
class AttachmentIndex {
public:
    AttachmentIndex(const std::vector<odcinek> &profiles, const std::vector<SchemeProfile> &layout)
        : profiles_(profiles), layout_(layout)
    {
        ends_.resize(profiles_.size());
        for (size_t i = 0; i < profiles_.size(); ++i) {
            const odcinek &P = profiles_[i];
            if (layout_[i].w_schemacie != 0 || P.wezly.empty())
                continue;
            for (uint8_t end = 0; end < 2; ++end) {
                const QString &name = end == 0 ? P.wezly.front().wez : P.wezly.back().wez;
                if (!name.isEmpty())
                    waiting_[case_insensitive_key(name)].ends.push_back({uint16_t(i), end});
            }
        }
        for (size_t q = 0; q < profiles_.size(); ++q)
            if (layout_[q].w_schemacie == 1)
                offer_list(uint16_t(q));
    }

    // Profile q has been placed: it attaches nowhere any more, and its list is complete.
    void placed(uint16_t q)
    {
        for (uint8_t end = 0; end < 2; ++end)
            if (const Candidate &k = ends_[q][end]; k.found)
                queue_.erase({-k.entries, q, end});
        ends_[q] = {};
        offer_list(q);
    }

    // The attachment the walk takes next; sets `current` to its profile.
    Polaczenie best(uint16_t &current) const
    {
        Polaczenie p;
        if (queue_.empty())
            return p;
        const auto [entries, profile, end] = *queue_.begin();
        const Candidate &k = ends_[profile][end];
        const odcinek &Q = profiles_[k.profile];
        const qsizetype last = qsizetype(Q.wezly.size()) - 1;
        p.jest = true;
        p.profil = k.profile;
        p.wezel = uint16_t(layout_[k.profile].kierunek_schematu == -1 ? std::abs(k.entry - last) : k.entry);
        p.przy_pierwszym = end == 0;
        current = profile;
        return p;
    }

private:
    struct End {
        uint16_t profile;
        uint8_t end; // 0 first node, 1 last node
    };
    struct Candidate {
        bool found = false;
        qsizetype entries = 0; // entries of the placed profile's list
        uint16_t profile = 0;  // the placed profile
        qsizetype entry = 0;   // its first entry named like the end
    };

    // The names of profile q's list offered to the unplaced profiles' ends named alike.
    void offer_list(uint16_t q)
    {
        const odcinek &Q = profiles_[q];
        const QString &list = layout_[q].lista_schematu;
        if (Q.rysuj == 0 || list.isEmpty())
            return;
        const QStringView text(list);
        const qsizetype entries = text.count(znak_listy) + (text.endsWith(znak_listy) ? 0 : 1);
        qsizetype e = 0;
        for (const QStringView entry : text.tokenize(znak_listy)) {
            if (e == entries)
                break;
            const auto waiting = waiting_.find(case_insensitive_key(entry.toString()));
            if (waiting != waiting_.end() && waiting->last_offered_by != q) {
                waiting->last_offered_by = q; // the first entry of the name counts
                for (const End &c : waiting->ends)
                    check(c, q, entry, e, entries);
            }
            ++e;
        }
    }

    // End c may attach at entry e (named `entry`) of placed profile q's list.
    void check(End c, uint16_t q, QStringView entry, qsizetype e, qsizetype entries)
    {
        const odcinek &P = profiles_[c.profile];
        const odcinek &Q = profiles_[q];
        if (layout_[c.profile].w_schemacie != 0 || c.profile == q || P.networktype != Q.networktype)
            return;
        const QString &name = c.end == 0 ? P.wezly.front().wez : P.wezly.back().wez;
        if (entry != name && !layout_[q].lista_schematu.contains(name + znak_listy))
            return;
        propose(c, {true, entries, q, e});
    }

    void propose(End c, const Candidate &offered)
    {
        Candidate &k = ends_[c.profile][c.end];
        if (k.found && (offered.entries < k.entries || (offered.entries == k.entries && offered.profile > k.profile)))
            return;
        if (k.found)
            queue_.erase({-k.entries, c.profile, c.end});
        k = offered;
        queue_.insert({-k.entries, c.profile, c.end});
    }

    struct Waiting {
        std::vector<End> ends;
        int last_offered_by = -1; // the placed profile whose list offered the name last
    };
    const std::vector<odcinek> &profiles_;
    const std::vector<SchemeProfile> &layout_;
    QHash<QString, Waiting> waiting_;                          // unplaced ends by the key of their name
    std::vector<std::array<Candidate, 2>> ends_;               // the best attachment of each end
    std::set<std::tuple<qsizetype, uint16_t, uint8_t>> queue_; // ends with one, best first
};

// The profile the scheme starts with: the main profile when it is drawn, else the drawn
// profile with the most nodes (the first of equal ones), else profile 0.
uint16_t profil_startowy(const DrawingInputs &in)
{
    const int16_t glowny = in.project.glowny_profil;
    if (glowny >= 0 && size_t(glowny) < in.profiles.size() && in.profiles[size_t(glowny)].rysuj != 0)
        return uint16_t(glowny);
    uint16_t start = 0;
    size_t najwiecej = 0;
    for (size_t i = 0; i < in.profiles.size(); ++i)
        if (do_rysowania(in.profiles[i]) && in.profiles[i].wezly.size() >= 1 && in.profiles[i].wezly.size() - 1 > najwiecej) {
            najwiecej = in.profiles[i].wezly.size() - 1;
            start = uint16_t(i);
        }
    return start;
}

// The names that profile o, which this drawing does not place, offers to the profiles
// placed after it: where a walk placed it before (its list is not empty), the names of its
// nodes as they stand now, each followed by "¤", in the order of that walk. An attachment
// finds its node by the place of its name in the list, so the list must name the nodes o
// has: the list that walk left named them as they stood then, and a node deleted,
// inserted or renamed since left an entry without its node, or at another.
QString lista_wezlow_obecnych(const odcinek &o)
{
    QString lista;
    if (o.lista_schematu.isEmpty())
        return lista;
    const size_t n = o.wezly.size();
    for (size_t k = 0; k < n; ++k)
        lista += o.wezly[o.kierunek_schematu == -1 ? n - 1 - k : k].wez + znak_listy;
    return lista;
}

size_t liczba_umieszczonych(const std::vector<SchemeProfile> &uklad)
{
    return size_t(std::count_if(uklad.begin(), uklad.end(), [](const SchemeProfile &o) { return o.w_schemacie == 1; }));
}

// The label data of node i walked on profile `profil`: its own values, or, at the node
// where the profile joins one drawn before, an addition to that node's values.
void dane_opisu(DrawingRun &run, uint16_t profil, size_t i, const Polaczenie &pol)
{
    const DrawingInputs &in = run.in;
    SchemeLayout &uklad = run.result.scheme;
    const odcinek &o = in.profiles[profil];
    const wezel &w = o.wezly[i];
    const double v = najnizsze_dno(w);
    const double teren = wyciag2(w.ter_ef, PairSide::max);
    if (pol.jest) {
        const odcinek &op = in.profiles[pol.profil];
        const wezel &q = op.wezly[pol.wezel];
        if (w.wez == q.wez) {
            opis_wezla_schematu &qs = uklad.for_write(pol.profil, q.id, op.opisy_schematu);
            qs.rzedna_terenu_maks = std::max(qs.rzedna_terenu_maks, teren);
            if (!jest_sump(q))
                qs.rzedna_dna_wezla = std::min(qs.rzedna_dna_wezla, v);
            qs.rzedne_dna += QStringLiteral("_") + rzedna_tekst(in, i == 0 ? w.dno.s2 : w.dno.s1);
            uklad.for_write(profil, w.id, o.opisy_schematu).w_schemacie_wezel = 0;
            return;
        }
    }
    opis_wezla_schematu &s = uklad.for_write(profil, w.id, o.opisy_schematu);
    s.rzedna_terenu_maks = teren;
    if (!jest_sump(w))
        s.rzedna_dna_wezla = v;
    s.w_schemacie_wezel = 1;
    const bool koniec = i == 0 || i + 1 == o.wezly.size();
    s.rzedne_dna = w.dno.s1 == w.dno.s2 && koniec
                       ? rzedna_tekst(in, w.dno.s1)
                       : rzedna_tekst(in, w.dno.s1) + QStringLiteral("_") + rzedna_tekst(in, w.dno.s2);
}

// Where profile o starts on the scheme, and its start direction (z, degrees): at the node
// where it joins a profile placed before; without coordinates at its own start point (the
// first profile placed) or right of everything drawn so far (kotwica_x, the largest x);
// else at its first node's coordinates. u and u_y: drawing units a metre.
Point3D poczatek_profilu(const DrawingRun &run, const odcinek &o, const Polaczenie &pol, bool cos_umieszczono, double u, double u_y,
                         double kotwica_x)
{
    const DrawingInputs &in = run.in;
    const double f = run.wsp_x_rysunku(o);
    if (pol.jest) {
        const SchemePoint q = run.na_schemacie(pol.profil, pol.wezel);
        return {q.dx, q.dy, q.kierunek + o.startAngle};
    }
    if (o.wezly.size() < 2 || (o.wezly[1].wsplx == o.wezly[0].wsplx && o.wezly[1].wsply == o.wezly[0].wsply)) {
        // Without coordinates a profile goes to the right of everything drawn so far;
        // the first one placed (normally the start profile) stands at its own start
        // point, also when the start profile itself is not drawn.
        const double x = !cos_umieszczono ? o.startX * u / 10.0 : in.odstep * u / 10.0 + kotwica_x + o.startX * u / 10.0;
        return {x, o.startY * u_y / 10.0, o.startAngle};
    }
    return {o.wezly[0].wsplx * f, o.wezly[0].wsply * f, o.startAngle};
}

// The walk along one profile being placed: forward (s = 1) from its first node, or
// backward from its last where it joins at its last node; (x, y) the current point, a the
// current direction in degrees.
struct MarszSchematu {
    uint16_t profil;
    const Polaczenie &pol;
    bool naprzod;
    int s, n;
    double f, T;
    double x, y, a;
};

// Step k of the walk: node i (k-th in the walk's order) gets its scheme point, direction
// and trim, its label data and its name in the profile's list; the walk goes on along its
// segment, shortened segments by the trim length. The step's geometry for drawing.
schemat_krok krok_marszu(DXF_Writer &w, MarszSchematu &m, int k)
{
    const DrawingInputs &in = w.in;
    const odcinek &o = in.profiles[m.profil];
    const int i = m.naprzod ? k : m.n - 1 - k;
    const wezel &wz = o.wezly[size_t(i)];
    const double f = m.f;
    const double t0 = w.trim_by(m.profil, uint16_t(i), false, false, int16_t(m.s));
    const Point3D P_i{m.x, m.y, 0.0};
    if (wz.kat != 0.0)
        m.a -= wz.kat;
    const double ar = m.a * M_PI / 180.0;
    const Point3D q1{m.x + t0 * f * std::cos(ar), m.y + t0 * f * std::sin(ar), 0.0};
    w.run.result.scheme.profiles[m.profil].points[size_t(i)] = SchemePoint{m.x, m.y, m.a};
    w.run.result.scheme.for_write(m.profil, wz.id, o.opisy_schematu).skrocenie = t0;
    w.run.result.scheme.profiles[m.profil].lista_schematu += wz.wez + znak_listy;
    dane_opisu(w.run, m.profil, size_t(i), m.pol);

    double L = m.T;
    if (m.naprzod)
        L = wz.dlug;
    else if (i > 0)
        L = o.wezly[size_t(i) - 1].dlug;
    L = std::min(L, m.T);
    m.x = zaokraglij_do(8, m.x + std::cos(ar) * L * f);
    if (std::fmod(zaokraglij_polowki_do_parzystej(m.a), 180.0) != 0.0)
        m.y = m.y + std::sin(ar) * L * f;

    const int nast = i + m.s;
    const bool ma_nastepny = nast >= 0 && nast < m.n;
    schemat_krok krok;
    krok.profil = m.profil;
    krok.wezel = uint16_t(i);
    krok.P_i = P_i;
    krok.P_n = ma_nastepny ? Point3D{m.x, m.y, 0.0} : P_i;
    krok.q1 = q1;
    krok.t0 = t0;
    krok.a = m.a;
    krok.naprzod = m.naprzod;
    krok.ma_nastepny = ma_nastepny;
    krok.pierwszy = k == 0;
    if (ma_nastepny) {
        krok.t1 = w.trim_by(m.profil, uint16_t(nast), false, true, int16_t(m.s));
        krok.q2 = Point3D{m.x - krok.t1 * f * std::cos(ar), m.y - krok.t1 * f * std::sin(ar), 0.0};
    }
    return krok;
}

} // namespace

Point3D DXF_Writer::uloz_schemat(bool rysuj)
{
    kotwica_schematu_ = Point3D{-1e10, 1e10, 0.0};
    if (in.line_classes.size() > 1)
        kolor_klasy_rury_ = run.klasa_linii(1).kolor;
    kolor_profilu_ = kolor_klasy_rury_;

    std::vector<SchemeProfile> &uklad = run.result.scheme.profiles;
    uklad.clear();
    uklad.reserve(in.profiles.size());
    for (const odcinek &o : in.profiles) {
        const bool rysowany = do_rysowania(o);
        uklad.push_back({uint8_t(rysowany ? 0 : 1), rysowany ? QString() : lista_wezlow_obecnych(o), o.kierunek_schematu});
    }

    AttachmentIndex attachments(in.profiles, uklad);
    const uint16_t start = profil_startowy(in);
    uint16_t biezacy = start;
    bool nastepny_wolny = false;
    bool cos_umieszczono = false;
    while (!in.profiles.empty() && liczba_umieszczonych(uklad) <= in.profiles.size() - 1) {
        Polaczenie pol;
        if (nastepny_wolny) {
            for (size_t i = 0; i < in.profiles.size(); ++i)
                if (uklad[i].w_schemacie == 0) {
                    biezacy = uint16_t(i);
                    break;
                }
            nastepny_wolny = false;
        } else if (uklad[biezacy].w_schemacie == 1) {
            pol = attachments.best(biezacy);
        }
        const odcinek &o = in.profiles[biezacy];
        if (!do_rysowania(o) || uklad[biezacy].w_schemacie == 1 || o.wezly.empty()) {
            nastepny_wolny = true;
            continue;
        }

        // Placing the profile.
        run.rysowany_profil = biezacy;
        uklad[biezacy].lista_schematu.clear();
        // The nodes stand where they stood until the walk reaches them.
        std::vector<SchemePoint> &punkty = uklad[biezacy].points;
        punkty.reserve(o.wezly.size());
        for (const wezel &wz : o.wezly)
            punkty.push_back({wz.dx, wz.dy, wz.kierunek});
        if (rysuj && in.options.rg_PipeLineColor == 2) {
            const uint8_t idx = getflowindex(o.networktype);
            if (idx < kolory_sieci.size())
                kolor_profilu_ = kolory_sieci[idx];
        }
        const Point3D p0 =
            poczatek_profilu(run, o, pol, cos_umieszczono, run.jedn_na_metr_x, run.jedn_na_metr_y, kotwica_schematu_.x);
        const bool naprzod = !(pol.jest && !pol.przy_pierwszym);
        uklad[biezacy].kierunek_schematu = int16_t(naprzod ? 1 : -1);
        MarszSchematu m{biezacy, pol, naprzod, naprzod ? 1 : -1, int(o.wezly.size()),
                        run.wsp_x_rysunku(o), in.trim_length, p0.x, p0.y, p0.z};
        for (int k = 0; k < m.n; ++k) {
            const schemat_krok krok = krok_marszu(*this, m, k);
            // The ends of the segments drawn: after the walk's last node the walk's point
            // has gone on by the trim length (2 km by default) where nothing is drawn.
            kotwica_schematu_.x = std::max({kotwica_schematu_.x, krok.P_i.x, krok.P_n.x});
            kotwica_schematu_.y = std::min({kotwica_schematu_.y, krok.P_i.y, krok.P_n.y});
            if (rysuj)
                schemat_wezel(krok);
        }
        if (rysuj)
            schemat_adnotacje(biezacy);
        uklad[biezacy].w_schemacie = 1;
        attachments.placed(biezacy);
        cos_umieszczono = true;
    }
    run.result.scheme.laid_out = true;
    return kotwica_schematu_;
}

void DXF_Writer::schemat_opisy_wezlow()
{
    const double u = run.jedn_na_metr_x;
    const double u_y = run.jedn_na_metr_y;
    for (size_t p = 0; p < in.profiles.size(); ++p) {
        const odcinek &o = in.profiles[p];
        if (!do_rysowania(o) || p >= run.result.scheme.profiles.size() || run.result.scheme.profiles[p].w_schemacie != 1)
            continue;
        for (size_t i = 0; i < o.wezly.size(); ++i) {
            const wezel &w = o.wezly[i];
            if (run.result.scheme.of(p, w.id, o.opisy_schematu).w_schemacie_wezel == 0)
                continue;
            const bool sump = jest_sump(w);
            const QString wzor = sump ? wzor_opisu_schematu(in.view.cb_NodeWithSumpDescription, preview_node_with_sump_list)
                                      : wzor_opisu_schematu(in.view.cb_NodeDescription, preview_node_list);
            const QString opis =
                wypelnij_linie(wzor, QStringLiteral("htm"), run.tagi(int32_t(p), int32_t(i), 0, sump ? 11111 : 0));
            if (opis.isEmpty())
                continue;
            const QStringList linie = opis.split(QStringLiteral("\\P"));
            const SchemePoint punkt = run.na_schemacie(p, i);
            const Point3D wez{punkt.dx, punkt.dy, 0.0};
            for (qsizetype n = 0; n < linie.size(); ++n) {
                tekst t;
                t.tresc = linie[n];
                t = run.teksty(t, QStringLiteral("t_sch"));
                Point3D b{punkt.dx + t.odstep_do * u, punkt.dy + 3.0 * t.wysokosc * u_y, 0.0};
                b = wspl_obrot(wez, b, punkt.kierunek - std::abs(w.kat) * 0.5 + 180.0);
                b.y -= double(n) * (t.wysokosc - t.odstep_do) * u_y;
                text_of(t, b, b, t.wysokosc * u, 0, 0);
                if (n + 1 < linie.size()) {
                    b.y += 0.5 * t.odstep_do * u;
                    line_of_class(b, Point3D{b.x + 0.7 * u, b.y, 0.0}, 7);
                }
            }
        }
    }
}

void DXF_Writer::write_entities_schemat()
{
    const uint16_t aktywny = in.active_profile;
    IO_Chan.text(0, QStringLiteral("SECTION"));
    IO_Chan.text(2, QStringLiteral("ENTITIES"));
    const Point3D kotwica = uloz_schemat(true);
    run.kolor_rury_klasy();
    schemat_opisy_wezlow();
    // The title table below the right end of what was placed, shifted by the shown
    // profile's start point.
    const bool cos_umieszczono = kotwica.x > -1e9;
    if (cos_umieszczono && aktywny < in.profiles.size() && !in.profiles[aktywny].wezly.empty() && !in.view.tb_bezmetryki.Down) {
        const odcinek &o = in.profiles[aktywny];
        const double u = run.jedn_na_metr_x;
        const double u_y = run.jedn_na_metr_y;
        const double w = szerokosc_metryki(in.title_block);
        write_infotable({kotwica.x - w / 25.0 * u - o.startX * u / 10.0, kotwica.y - u_y - o.startY * u_y / 10.0, 0.0});
    }
    IO_Chan.text(0, QStringLiteral("ENDSEC"));
}

SchemeLayout oblicz_pozycje_schematu(const DrawingInputs &in)
{
    // The positions a drawing of the scheme places, whatever view the inputs show.
    Form1State widok_schematu = in.view;
    widok_schematu.tb_PreviewProfile.Down = false;
    widok_schematu.tb_PreviewScheme.Down = true;
    widok_schematu.tb_PreviewCrossSection.Down = false;
    widok_schematu.tb_PreviewSump.Down = false;
    DXF_Writer writer(QString(), in_view(in, widok_schematu));
    writer.write_header();
    writer.uloz_schemat(false);
    writer.porzuc();
    return std::move(writer.run.result.scheme);
}
