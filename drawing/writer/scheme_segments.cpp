/*
 * Draws one step of a profile's walk over the scheme: the node, the segment to the next node and
 * what belongs to them. The step carries the positions and shortenings already worked out, and the
 * code here turns them into a tank, a pipe or a set of parallel drains, then adds the segment
 * label, a building's vent and the node's symbols. A profile may be walked from either end, so
 * whatever depends on the profile's own order, such as segment indices and flow, is converted from
 * the walking direction. The pipe colour is set first because the later drawing reads it through
 * the line class.
 */
#include "drawing/writer/scheme.h"

#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/writer_state.h"
#include "files/options/value_lists.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"
#include "templates/tag_engine.h"

#include <cmath>

namespace {

// The segment label pattern in force.
QString opis_odcinka_schematu(const DrawingInputs &in) { return wzor_opisu_schematu(in.view.cb_SectionDescription, preview_section_list); }

tekst tekst_schematu(DrawingRun &r, const QString &tresc)
{
    tekst t;
    t.tresc = tresc;
    return r.teksty(t, QStringLiteral("t_sch"));
}

Point3D w_kierunku(Point3D p, double a_stopnie, double l)
{
    const double a = a_stopnie * M_PI / 180.0;
    return Point3D{p.x + l * std::cos(a), p.y + l * std::sin(a), 0.0};
}

} // namespace

void DXF_Writer::schemat_wezel(const schemat_krok &k)
{
    const odcinek &o = in.profiles[k.profil];
    const wezel &w = o.wezly[k.wezel];
    const double u = run.jedn_na_metr_x;
    const double f = run.wsp_x_rysunku(o);
    const QString rodzaj = w.obiekt.toLower();
    const int i = k.wezel;
    // Segment j runs from node j to node j + 1, so a backward walk from node 5 draws segment 4. At
    // node 0 walked backwards the value wraps, so it may be used only where a next node exists.
    const uint16_t j = uint16_t(k.naprzod ? i : i - 1);

    // The pipe colour of the node stands in line class 1 while the node is drawn.
    uint16_t kolor = kolor_profilu_;
    // The pipe series' own colour applies only when the option asks for it and the node refers to
    // an existing series; otherwise the profile's colour stays.
    if (in.options.rg_PipeLineColor == 1 && w.typosz_idx >= 0 && w.typosz_idx2 >= 0 &&
        size_t(w.typosz_idx) < in.project.typoszeregi.size())
        kolor = in.project.typoszeregi[size_t(w.typosz_idx)].dane_dodatkowe.kolor_cad;
    // This has to come before the first entity in the pipe class, since the colour is looked up at
    // each drawing call. It is not restored here; the next node sets its own.
    if (in.line_classes.size() > klasa_rura)
        run.kolor_rury(kolor);

    const auto okrag = [&](Point3D c, double r, int klasa) {
        const linia_def &def = run.klasa_linii(size_t(klasa));
        Circle_(Point3D{0, 0, 1}, c, r, def.kolor).write_to_DXF(IO_Chan, run.warstwa_dxf(def.warstwa));
    };
    const auto opis_odcinka = [&](Point3D a, Point3D b, uint16_t odc, bool nad) {
        const QString tresc = wypelnij_linie(opis_odcinka_schematu(in), QStringLiteral("htm"), run.tagi(k.profil, odc, 0, 0));
        tekst_ukosny(a, b, tekst_schematu(run, tresc), nad);
    };

    // A tank is drawn from its node along the segment; the segment has no pipe of its own.
    const bool zbiornik_tu = k.naprzod && jest_zbiornikowy(w.obiekt);
    // The tank takes up the segment that follows it in profile order, so a backward walk meets
    // that segment one step early, at node i, with the tank at i - 1. The ma_nastepny test keeps
    // that index from falling below 0.
    const bool zbiornik_dalej = !k.naprzod && k.ma_nastepny && jest_zbiornikowy(o.wezly[size_t(i - 1)].obiekt);
    if (zbiornik_tu || zbiornik_dalej) {
        const wezel &z = zbiornik_tu ? w : o.wezly[size_t(i - 1)];
        // Either way the tank points from its own node along its segment, hence the half turn when
        // it is reached from the far end.
        if (zbiornik_tu)
            rysuj_osadnik(k.P_i.x, k.P_i.y, k.a, false, uint16_t(i));
        else
            rysuj_osadnik(k.P_n.x, k.P_n.y, k.a + 180.0, false, uint16_t(i - 1));
        const QString opis = jest_obiekt2(z.obiekt, QStringLiteral("osadnikopodobne")) ? z.kom : z.obiekt;
        tekst_ukosny(k.P_i, k.P_n, tekst_schematu(run, opis), true);
    } else if (k.ma_nastepny) {
        const bool drenaz = czy_jest_drenaz(k.profil, uint16_t(i), in.profiles, in.project);
        // A drainage run draws its own circle in schemat_drenaz, and the kinds listed here are
        // left without this one.
        if (!drenaz && !jest_obiekt2(w.obiekt, QStringLiteral("vars")) && rodzaj != QLatin1String("sump") &&
            rodzaj != QLatin1String("rewizyjna") && rodzaj != QLatin1String("wodomierzowa"))
            okrag(k.P_i, k.t0 * f, klasa_rura);
        if (drenaz) {
            schemat_drenaz(k);
        } else {
            broken_line(k.q1, k.q2, k.P_i, k.P_n, 0.0, klasa_rura, j, true, true);
            if (in.options.cb_MarkFlowDirect && (in.options.cb_MarkFlowDirectOnEverySectionOnScheme || k.pierwszy)) {
                // The arrow lies 0.1 to the left of the pipe, from 0.1 to 0.4 past its start, so
                // it keeps clear of the node's circle.
                const Point3D lewo = w_kierunku(Point3D{}, k.a + 90.0, 0.1 * u);
                const Point3D bliski = w_kierunku(k.q1, k.a, 0.1 * u);
                const Point3D daleki = w_kierunku(k.q1, k.a, 0.4 * u);
                // pl2r_wart is relative to the profile's order, so its meaning turns round when
                // the walk goes backwards.
                const bool l2r = k.naprzod ? o.pl2r_wart != 0 : o.pl2r_wart == 0;
                arrow(bliski.x + lewo.x, bliski.y + lewo.y, daleki.x + lewo.x, daleki.y + lewo.y, l2r,
                      klasa_koment);
            }
            if (in.options.cb_ProfilesNamesOnScheme && k.pierwszy)
                tekst_ukosny(k.P_i, k.P_n, tekst_schematu(run, o.nazwa), false);
        }
        opis_odcinka(k.P_i, k.P_n, j, false);
    }

    // The vent of a building that drains into a tank.
    if (rodzaj.contains(QLatin1String("budynek")) && in.view.e_VentLength.trimmed() != QLatin1String("0") &&
        size_t(i) + 1 < o.wezly.size()) {
        const wezel &nast = o.wezly[size_t(i) + 1];
        if (nast.obiekt.contains(blok_obiektu(QStringLiteral("osadn"))) ||
            nast.obiekt.toLower() == QLatin1String("osadnik")) {
            const SchemePoint np = run.na_schemacie(k.profil, size_t(i) + 1);
            // The vent always goes to node i + 1. Walking backwards, P_n is node i - 1, so the
            // position has to come from the layout instead.
            const Point3D E = k.naprzod ? k.P_n : Point3D{np.dx, np.dy, 0.0};
            // The rotations have opposite signs because the helper points face each other; both
            // ends therefore land on the same side, 0.3 m from the pipe.
            Point3D w1 = wspl_obrot(k.P_i, przesun_punkt(k.P_i, E, 0.3 * f, false), -90.0);
            const Point3D w2 = wspl_obrot(E, przesun_punkt(E, k.P_i, 0.3 * f, false), 90.0);
            tekst_ukosny(w1, w2, tekst_schematu(run, QStringLiteral("went. wysoka PCV110")), false);
            // A negative distance moves the start away from w2, lengthening the vent by 0.1 m for
            // an inside wall; otherwise it is shortened by as much. The text was placed before
            // this shift.
            w1 = przesun_punkt(w1, w2, in.view.rb_VentWallInside ? -0.1 * f : 0.1 * f, false);
            okrag(w1, 0.02 * f, klasa_koment);
            // The offset matches the 0.3 m shift and its side, so the cut of a long segment falls
            // on the vent's line and not on the pipe.
            broken_line(w1, w2, k.P_i, E, -0.3 * f, klasa_rura, uint16_t(i), true, true);
        }
    }

    schemat_symbole(k);

    // A node without shortening would have no visible mark, so it gets a dot, except for fittings
    // and risers.
    if (k.t0 == 0.0 && !jest_obiekt2(w.obiekt, QStringLiteral("armatura")) && rodzaj != QLatin1String("pion"))
        okrag(k.P_i, 0.02 * f, klasa_koment);
}

// The drains of a drainage run: N lines parallel to the segment, S metres apart, with the
// end bar across their ends.
void DXF_Writer::schemat_drenaz(const schemat_krok &k)
{
    const odcinek &o = in.profiles[k.profil];
    const double f = run.wsp_x_rysunku(o);
    const double S = in.rozstaw_drenow;
    const int N = std::clamp(in.view.tb_DrainageTrenchAmount, 1, 6);
    const linia_def &rura = run.klasa_linii(klasa_rura);
    const auto okrag = [&](Point3D c, double r) {
        Circle_(Point3D{0, 0, 1}, c, r, rura.kolor).write_to_DXF(IO_Chan, run.warstwa_dxf(rura.warstwa));
    };
    okrag(k.P_i, k.t0 * f);
    // b is the one-based number of the drain on the segment's axis: the highest one with its first
    // sump switched on, or 2 when none is.
    int b = 2;
    for (int r = 0; r < N; ++r)
        if (in.view.sg_FirstSump[size_t(r)])
            b = r + 1;
    // A positive l goes to the right of the walking direction, a negative one to the left.
    const auto boczny = [&](Point3D p, double l) { return wspl_obrot(p, Point3D{p.x + l, p.y, 0.0}, k.a - 90.0); };
    for (int r = 0; r < N; ++r) {
        // Drain r answers to switch N - 1 - r. With N = 3 and b = 2 the drains get idx 1, 0 and
        // -1, thus S to the right, on the axis and S to the left.
        const int idx = N - r - b;
        const Point3D s0 = boczny(k.P_i, idx * S * f);
        const double ar = k.a * M_PI / 180.0;
        const Point3D s_r{s0.x + k.t0 * f * std::cos(ar), s0.y + k.t0 * f * std::sin(ar), 0.0};
        Point3D e_r = boczny(k.P_n, idx * S * f);
        // The anchor gathers the largest x and smallest y of the drains' ends. It is only widened
        // here, and before a sump shortens e_r.
        kotwica_schematu_.x = std::max({kotwica_schematu_.x, s_r.x, e_r.x});
        kotwica_schematu_.y = std::min({kotwica_schematu_.y, s_r.y, e_r.y});
        if (in.view.sg_LastSump[size_t(N - 1 - r)]) {
            // The circle keeps the full end point as its centre; only then is the drain cut back
            // to the circle's edge.
            okrag(e_r, k.t1 * f);
            e_r = przesun_punkt(e_r, s_r, k.t1 * f, false);
        }
        broken_line(s_r, e_r, s_r, e_r, in.trim_length / run.jednostka_mm, klasa_rura, k.wezel, true, true);
        // A drain without a first sump of its own gets the segment label and a link from its start
        // to the edge of the node's circle.
        if (!in.view.sg_FirstSump[size_t(N - 1 - r)]) {
            tekst t;
            t.tresc = wypelnij_linie(opis_odcinka_schematu(in), QStringLiteral("htm"), run.tagi(k.profil, k.wezel, 0, 0));
            tekst_ukosny(s_r, e_r, run.teksty(t, QStringLiteral("t_sch")), true);
            line_of_class(s_r, przesun_punkt(k.P_i, s_r, k.t0 * f, false), klasa_rura);
        }
    }
    if (in.view.cb_IsEndBar) {
        // These are the idx values of the first and last drain, r = 0 and r = N - 1, so the bar
        // spans (N - 1) * S: 3 m for three drains 1.5 m apart.
        const Point3D z1 = boczny(k.P_n, (N - b) * S * f);
        const Point3D z2 = boczny(k.P_n, (1 - b) * S * f);
        line_of_class(z1, z2, klasa_rura);
        if (in.view.cb_DrainageEndBar) {
            tekst t;
            t.tresc = wypelnij_linie(QStringLiteral("@_td_material@_td_diameter, L=") +
                                         platform::format_general((N - 1) * S) + QStringLiteral(" m"),
                                     QStringLiteral("txt"), run.tagi(k.profil, k.wezel, 0, 0));
            tekst_ukosny(z1, z2, run.teksty(t, QStringLiteral("t_sch")), false);
        }
    }
}

// The node's symbols in plan, by its kind; the routines given only the node place the
// symbol at the node's scheme position and direction.
void DXF_Writer::schemat_symbole(const schemat_krok &k)
{
    const odcinek &o = in.profiles[k.profil];
    const wezel &w = o.wezly[k.wezel];
    const QString rodzaj = w.obiekt.toLower();
    // Kinds are matched by part of the lower-cased name and the tests are independent, so one node
    // can get several symbols.
    const auto ma = [&rodzaj](const char *s) { return rodzaj.contains(QLatin1String(s)); };
    const uint16_t p = k.profil;
    const uint16_t i = k.wezel;
    const double x = k.P_i.x;
    const double y = k.P_i.y;
    if (jest_obiekt2(w.obiekt, QStringLiteral("budynkopodobne")))
        budynek(p, i, false, k.naprzod);
    if (ma("szafka"))
        szafka(p, i, float(x), float(y), 0, 0, 0, false);
    if (ma("przejscie"))
        przejscie(p, i, false);
    if (ma("zasuwa") || ma("nawiertka"))
        zasuwa(x, y, k.a, false, i);
    if (ma("zawor"))
        zawor(float(x), float(y), float(k.a), false, false, i);
    if (ma("grupa"))
        grupa_armatury(x, y, p, i, false);
    if (ma("hydrant"))
        hydrant(false, i);
    if (ma("zdroj"))
        zdroj(false, i);
    if (ma("odpowietrznik"))
        odpowietrznik(false, i);
    if (ma("spust"))
        spust(false, i);
    if (ma("pion"))
        pion(p, i, false);
    if (ma("zbiornikw"))
        reservoir(p, i, false);
    // A sump beside a drainage run, on either side, gets no manhole symbol. The i > 0 test comes
    // first so that i - 1 cannot wrap.
    const bool drenaz_obok = (i > 0 && czy_jest_drenaz(p, uint16_t(i - 1), in.profiles, in.project)) || czy_jest_drenaz(p, i, in.profiles, in.project);
    if (ma("wodomierzowa") || ma("rewizyjna") || (ma("sump") && !drenaz_obok))
        studzienka(p, i, false);
}
