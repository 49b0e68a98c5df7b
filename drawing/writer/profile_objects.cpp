// The node loop of the profile sheet: at each node the object that stands there, then
// the pipe segment to the next node. The pipe colour of each segment is line class 1's
// colour while its node is visited; the configured colour comes back afterwards.
#include "drawing/writer/dxf_writer.h"

#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/recompute/flow_summation.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/block_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <cmath>

namespace {

// Line class 1 as configured again when the node loop ends however it ends.
class KolorRury {
public:
    explicit KolorRury(DrawingRun &run) : run_(run) {}
    ~KolorRury() { run_.kolor_rury_klasy(); }
    KolorRury(const KolorRury &) = delete;
    KolorRury &operator=(const KolorRury &) = delete;

private:
    DrawingRun &run_;
};

} // namespace

uint16_t kolor_rury_sieci(QChar networktype, uint16_t inny)
{
    const size_t siec = getflowindex(networktype);
    return siec < kolory_sieci.size() ? kolory_sieci[siec] : inny;
}

namespace {

// The pipe colour of the segment at node k: the pipe system's CAD colour when pipes take
// the colour of their system and the node has one, else the default.
uint16_t kolor_odcinka(const DrawingInputs &in, const wezel &w, uint16_t domyslny)
{
    if (in.options.rg_PipeLineColor == 1 && w.typosz_idx >= 0 && w.typosz_idx2 >= 0 &&
        size_t(w.typosz_idx) < in.project.typoszeregi.size())
        return in.project.typoszeregi[size_t(w.typosz_idx)].dane_dodatkowe.kolor_cad;
    return domyslny;
}

} // namespace

void DXF_Writer::rysuj_wezly_i_rury()
{
    const uint16_t p = run.rysowany_profil;
    if (p >= in.profiles.size() || run.in.line_classes.size() <= size_t(klasa_obi + 1))
        return;
    if (!run.klasa_linii(klasa_rura).rysuj && !run.klasa_linii(2).rysuj)
        return;
    const KolorRury kolor(run);
    for (size_t k = 0; k < in.profiles[p].wezly.size(); ++k) {
        run.kolor_rury(kolor_odcinka(in, in.profiles[p].wezly[k], run.domyslny_kolor_rury));
        run.tryb_jednej_linii = in.options.cb_1PipeLine ? 1 : 0;
        // A tank-like node gets its tank and nothing else of the node's objects; the pipe
        // from the tank's outlet to the next node is drawn as any other segment.
        if (jest_zbiornikowy(in.profiles[p].wezly[k].obiekt))
            rysuj_zbiornik_wezla(uint16_t(k));
        else
            rysuj_obiekt_wezla(uint16_t(k));
        rysuj_rure(uint16_t(k));
    }
}

void DXF_Writer::rysuj_obiekt_wezla(uint16_t k)
{
    const uint16_t p = run.rysowany_profil;
    const odcinek &o = in.profiles[p];
    const wezel &n = o.wezly[k];
    const double jx = run.jedn_na_metr_x;
    const double wsp = run.wsp_pionowy;
    const auto Y = [this](double v) { return run.y_rzednej(v); };
    const double X = x_wezla(run, in.profiles[p], k);
    const auto fi_w = [this, p](int32_t i) { return fi(p, i, QStringLiteral("s1"), in.profiles); };
    const double fmax = std::max(fi_w(int32_t(k) - 1), fi_w(k));
    const double ya = Y(fmax / 2000.0 + mniejsza(n.dno));
    const QString ob = n.obiekt.toLower();
    const auto ma = [&ob](const char *s) { return ob.contains(QString::fromUtf8(s)); };

    if (run.klasa_wlaczona(klasa_obi)) {
        rysuj_symbol_obiektu(k);
        // The chambers of drainage beds, library blocks with their extension rings.
        const linia_def &k7 = run.klasa_linii(klasa_koment);
        const double wx = run.wsp_x_rysunku(o);
        const auto komora = [&](const char *blok, Point3D at, double dx, double y_nadb) {
            Insert_(Point3D{0, 0, 1}, at, Point3D{wx / 100.0, wsp / 100.0, 0}, 0.0, k7.kolor, {},
                    QString::fromLatin1(blok))
                .write_to_DXF(IO_Chan, QStringLiteral("0"));
            nadbudowa_komory(k, X - dx * wx, Y(y_nadb), (wieksza(n.terp_ef) - mniejsza(n.dno) - 0.405) * wsp, 0.32,
                             0.25);
        };
        if (ob.contains(blok_obiektu(QStringLiteral("rozdz"))))
            komora("SLRR", {X, Y(n.dno.s2), 0}, 0.16, n.dno.s2 + 0.405);
        if (ob.contains(blok_obiektu(QStringLiteral("zamyk")))) {
            komora("SLRBOU", {X, Y(n.dno.s1), 0}, 0.16, n.dno.s1 + 0.405);
            if (in.view.cb_DrainagePiezometer) {
                Insert_(Point3D{0, 0, 1}, {X, Y(n.dno.s1), 0}, Point3D{n.linia_a / 100.0, wsp / 100.0, 0}, 0.0,
                        k7.kolor, {}, QStringLiteral("PIEZO"))
                    .write_to_DXF(IO_Chan, QStringLiteral("0"));
                nadbudowa_komory(k, X + 0.222522 * n.linia_a, Y(n.dno.s2 + 0.405), (wieksza(n.zag) - 0.405) * wsp,
                                 0.2, 2.0);
            }
        }
        if (ob.contains(blok_obiektu(QStringLiteral("zbier"))))
            komora("SLRCOLV", {X, Y(n.dno.s1 - 1.1), 0}, 0.166119, n.dno.s2 + 0.405);
    }

    // Branch connections: the branch's cross-section, its ordinate off the pipe's axis
    // and the strokes joining it to the pipe.
    if (run.klasa_wlaczona(klasa_obi_symb) && (ma("rurociąg") || ma("trójnik") || ma("nawiertka"))) {
        const bool surowa3 = !wyciag_var(3, p, k, true, 1, in.profiles).isEmpty();
        const double R = object_variable_number(int8_t(surowa3 ? -1 : 1), p, k, 1, in.profiles);
        const double r = object_variable_number(0, p, k, 1, in.profiles) / 2000.0;
        const linia_def &k11 = run.klasa_linii(klasa_obi);
        Insert_(Point3D{0, 0, 1}, {X, Y(R), 0}, Point3D{n.linia_a * r, r * wsp, 0}, 0.0, k11.kolor, {},
                QStringLiteral("KOLIZJA"))
            .write_to_DXF(IO_Chan, run.warstwa_dxf(k11.warstwa));
        const QString rz = platform::format_fixed(R, 4);
        if (rz != platform::format_fixed(fi_w(int32_t(k) - 1) / 2000.0 + n.dno.s1, 4) &&
            rz != platform::format_fixed(fi_w(k) / 2000.0 + n.dno.s2, 4))
            symb_rzedna(float(X - 0.25 * jx), float(Y(R)), platform::format_f(R), true, false, false);
        const bool nawiertka = ma("nawiertka");
        if (nawiertka) {
            const double d = wyciag_var(2, p, k, false, 1, in.profiles).trimmed() == QLatin1String("1") ? -1.0 : 1.0;
            const double w = srednica_symbolu(fmax / 1000.0 * wsp, true);
            rysuj_zasuwe(X - (w / 2.0 + r * run.wsp_x_rysunku(o)) * d, ya, k);
        }
        if (!wyciag_var(1, p, k, true, 1, in.profiles).trimmed().isEmpty() || !wyciag_var(3, p, k, true, 1, in.profiles).trimmed().isEmpty()) {
            const double f = fi_w(k);
            const double a = n.dno.s1;
            if (!in.options.cb_1PipeLine) {
                const double e = k > 0 ? 1.0 : -1.0;
                const double u = R >= fmax / 2000.0 + a ? -1.0 : 1.0;
                const double y1 = Y(R + u * r);
                const double xa = X + f * u * e / 2000.0 * n.linia_a;
                const double xb = X - f * u * e / 2000.0 * n.linia_a;
                line_of_class({xa, y1, 0}, {xa, Y(a + f / 1000.0), 0}, klasa_rura);
                line_of_class({xb, y1, 0}, {xb, Y(a), 0}, klasa_rura);
                if (!nawiertka)
                    line_of_class({X + f * e / 2000.0 * n.linia_a, Y(a + f / 2000.0 * (u + 1)), 0},
                                  {xb, Y(a + f / 2000.0 * (u + 1)), 0}, klasa_rura);
                else if ((k == 0 || size_t(k) + 1 == o.wezly.size()) && r > f / 2000.0)
                    line_of_class({X - f * e / 2000.0 * n.linia_a, Y(a - f / 2000.0 * (u - 1)), 0},
                                  {X - e * r * n.linia_a, Y(a - f / 2000.0 * (u - 1)), 0}, klasa_rura);
            } else {
                line_of_class({X, Y(R) + r * wsp, 0},
                              {X, Y(a + f * (run.tryb_jednej_linii * in.view.rg_PipeOrdinateMode) / 2000.0), 0}, klasa_rura);
            }
        }
    }

    rysuj_armature_wezla(k, ya);

    // A crossing noted in the node's comment.
    const double rz = wyc_kol(n.kom, QStringLiteral("kolizja"), QStringLiteral("s1"));
    if (rz != 0.0)
        kolizje(float(n.odl * run.wsp_x_rysunku(o) + run.przesuniecie_x(o)), float(Y(rz)), rz,
                wyc_kol(n.kom, QStringLiteral("kolizja"), QStringLiteral("s2")), 0, p, true);
}

