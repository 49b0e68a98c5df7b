// The user line classes along the profile: each draws the values of the band titled
// with its name as a polyline, optionally following the drawn pipe's ends.
#include "drawing/writer/dxf_writer.h"

#include "core/objects/object_kinds.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "templates/band_fill.h"

namespace {

// The first user line class; the classes before it are the program's own.
constexpr size_t pierwsza_klasa_uzytkownika = fixed_line_class_count;

} // namespace

// Goes through the classes after the program's own, finds for each the band whose title equals the
// class name, and joins that band's node values span by span. A class without such a band is
// skipped.
void DXF_Writer::rysuj_linie_uzytkownika()
{
    const uint16_t p = run.rysowany_profil;
    if (run.in.line_classes.size() <= pierwsza_klasa_uzytkownika || p >= in.profiles.size())
        return;
    const odcinek &o = in.profiles[p];
    const std::vector<wezel> &w = o.wezly;
    const double wsp = run.wsp_pionowy;
    const double zero = in.zero;
    const auto Y = [this](double v) { return run.y_rzednej(v); };
    const auto X = [this, &o](size_t i) { return x_wezla(run, o, uint16_t(i)); };
    for (size_t c = pierwsza_klasa_uzytkownika; c < run.in.line_classes.size(); ++c) {
        if (!run.klasa_wlaczona(int(c)))
            continue;
        const linia_def &def = run.klasa_linii(c);
        const int b = title_nr_in(in.bands, QString(), def.nazwa);
        if (b < 0 || size_t(b) >= in.bands.size())
            continue;
        const BandValues v = copy2temp(QStringLiteral("user"), p, in.bands[size_t(b)], run.projekt_tagow);
        // Text cannot be plotted, and a list shorter than the nodes would be read past its end at
        // k + 1.
        if (v.textual || v.temp.size() < w.size())
            continue;
        for (size_t k = 0; k + 1 < w.size(); ++k) {
            const dwie_wart &a = v.temp[k];
            const dwie_wart &e = v.temp[k + 1];
            // One missing value at either end leaves a gap over the whole span.
            if (a.s1 == zero || a.s2 == zero || e.s1 == zero || e.s2 == zero)
                continue;
            Point3D p1, p2;
            // With flaga set, the line ends where the pipe was drawn to end, so x_rys_poczatek and
            // x_rys_koniec must be filled beforehand. The ordinates follow the slope over the
            // trimmed length: a trim of 0.5 at a spad of 2 shifts the end by 0.01 before vertical
            // scaling.
            if (def.flaga) {
                const double t1 = trim_by(p, uint16_t(k), true, false, -1);
                const double t2 = trim_by(p, uint16_t(k + 1), true, true, -1);
                const double x1 = k < run.x_rys_poczatek.size() ? run.x_rys_poczatek[k] : 0.0;
                const double x2 = k + 1 < run.x_rys_koniec.size() ? run.x_rys_koniec[k + 1] : 0.0;
                p1 = {x1, Y(a.s2) - in.slope_sign * 0.01 * t1 * w[k].spad * wsp, 0};
                p2 = {x2, Y(e.s1) + in.slope_sign * 0.01 * t2 * w[k].spad * wsp, 0};
            } else {
                p1 = {X(k), Y(a.s2), 0};
                // The end comes from the length of the span and its scale, not from the x of the
                // next node.
                p2 = {X(k) + w[k].dlug * w[k].linia_a, Y(e.s1), 0};
            }
            // Replaces just the x found above, so at a building the line starts 0.25 from the
            // node, times the span's scale, at an unchanged height.
            if (jest_obiekt2(w[k].obiekt, QStringLiteral("budynkopodobne")))
                p1.x = X(k) + 0.25 * w[k].linia_a;
            if (jest_obiekt2(w[k + 1].obiekt, QStringLiteral("budynkopodobne")))
                p2.x = X(k + 1) - 0.25 * w[k].linia_a;
            line_of_class(p1, p2, int(c));
            // Two different values at a node are joined by a vertical line for the "studzienki"
            // kinds alone; elsewhere the step stays open.
            if (a.s1 != a.s2 && jest_obiekt2(w[k].obiekt, QStringLiteral("studzienki")))
                line_of_class({X(k), Y(a.s1), 0}, {X(k), Y(a.s2), 0}, int(c));
        }
    }
}

