// The geotechnical sections of a profile on its sheet: a soil column at each section's
// chainage with its layers, terrain ordinate, name and groundwater, and the soil symbols
// in the legend.
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <utility>

namespace {

// Compares without regard to case, so a soil met in several layers or sections is listed once, in
// the spelling met first.
void dodaj_do_legendy(QStringList &lista_legendy, const QString &linia)
{
    if (!lista_legendy.contains(linia, Qt::CaseInsensitive))
        lista_legendy.append(linia);
}

// The soil symbol and name of a layer as legend lines: "symbol - name", one per pair
// when both are lists joined by commas of the same length, none when the lengths differ.
void legenda_warstwy(QStringList &lista_legendy, const QString &symbol, const QString &nazwa)
{
    const QString wzor = QStringLiteral("c2=   %1 - %2");
    // Symbols "A,B" with names "sand,clay" give the two lines "A - sand" and "B - clay". When just
    // one of the two strings holds a comma, nothing is split and both go whole into a single line.
    if (symbol.contains(QLatin1Char(',')) && nazwa.contains(QLatin1Char(','))) {
        const QStringList s = symbol.split(QLatin1Char(','));
        const QStringList n = nazwa.split(QLatin1Char(','));
        if (s.size() != n.size())
            return;
        for (qsizetype i = 0; i < s.size(); ++i)
            dodaj_do_legendy(lista_legendy, wzor.arg(s[i].trimmed(), n[i].trimmed()));
        return;
    }
    dodaj_do_legendy(lista_legendy, wzor.arg(symbol, nazwa));
}

} // namespace

// Works out for each section the drawn bottom fY and the height D of its column, then measures the
// name, water and layers from these two. The column's top is at fY + D * wsp throughout, so a
// change to either value moves everything attached to it.
void DXF_Writer::rysuj_przekroje_geotechniczne()
{
    const uint16_t p = run.rysowany_profil;
    if (in.view.tb_HideCrossSections.Down || p >= in.profiles.size())
        return;
    const odcinek &o = in.profiles[p];
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const double wsp = run.wsp_pionowy;
    const double P = run.poziom_porownawczy;
    const auto ramka = [this](double x1, double y1, double x2, double y2) {
        line_of_class({x1, y1, 0}, {x2, y2, 0}, klasa_koment);
    };
    const auto napis = [this, jx](const QString &tresc, double x, double y) {
        tekst t;
        t.tresc = tresc;
        t = run.teksty(t, QStringLiteral("t_kom"));
        text_of(t, {x, y, 0}, {x, y, 0}, t.wysokosc * jx, 0, 0);
        return t.wysokosc;
    };

    for (const przekroj &pr : o.przekroje) {
        if (pr.wezel_id == 0)
            continue;
        const double s = pr.pikieta_wezla + pr.odleglosc;
        const double T = run.punkty.of(p).terrain(s);
        const double Tp = run.punkty.of(p).design_terrain(s);
        // Without a terrain line at the section there is nothing to stand the column on.
        if (T == no_ordinate && Tp == no_ordinate)
            continue;
        // The higher of the two terrains, or the one that exists; the case with neither has
        // already been skipped.
        const double Tmax = T == no_ordinate ? Tp : (Tp == no_ordinate ? T : std::max(T, Tp));
        const double x = x_pikiety(run, p, s);
        const bool woda = pr.woda != groundwater_not_given;

        // Takes one entry per string of warstwy_3, in the same order, because the layer loop below
        // reads it by the same index.
        std::vector<double> grubosci;
        for (const QString &g : pr.warstwy_3) {
            double v = 0.0;
            parse_number_any_separator(g.trimmed(), &v);
            grubosci.push_back(v);
        }
        // The column is 0.1 longer than the sum of its layers, or 1.0 long without layers, and
        // reaches at least 0.1 below the water. Layers of 0.5 and 1.2 give 1.8; water at depth 2.5
        // raises that to 2.6.
        double D = 1.0;
        if (!pr.warstwy_3.isEmpty()) {
            D = 0.1;
            for (double g : grubosci)
                D += g;
        }
        if (woda)
            D = std::max(D, pr.woda + 0.1);

        const double ponad = (Tmax - P) * wsp + 0.3 * jy;
        double fY;
        // fY is the bottom of the column. It stands above the terrain when the option asks for it,
        // or when there is no existing terrain to hang it from. Otherwise its top, fY + D * wsp,
        // falls on the existing terrain and a separate line above the ground marks the section.
        if (in.options.cb_GeoCrossAboveTerrainLine || T == no_ordinate) {
            fY = ponad;
        } else {
            fY = (T - P - D) * wsp;
            const double ya = ponad + 0.5 * wsp;
            ramka(x, ya, x, ya + 2 * wsp);
        }
        ramka(x, fY, x, fY + D * wsp);

        if (!pr.nazwa.isEmpty()) {
            tekst t;
            t.tresc = pr.nazwa;
            t = run.teksty(t, QStringLiteral("t_kom"));
            // The name is raised when the column ends less than about a metre below the water.
            // With D = 2.6 and water at 2.5 the test is 2.6 <= 3.45, and the name goes up by 1.56
            // * jy.
            const double yt = ponad + (woda && D <= pr.woda + 0.95 ? 0.6 * D * jy : 0.0);
            const Point3D at{x + t.odstep_do * jx, yt, 0};
            text_of(t, at, at, t.wysokosc * jx, 0, 90);
        }

        if (woda) {
            // The water depth is measured down from the column's top. As D is at least pr.woda +
            // 0.1, the level stays above the column's bottom.
            const double yw = (D - pr.woda) * wsp + fY;
            ramka(x - 0.9 * jx, yw, x, yw);
            const double h = napis(platform::format_f(pr.woda), x - 0.9 * jx, yw + 0.05 * jy);
            // The ordinate of the water is counted from the existing terrain, so with design
            // terrain alone just the depth is written. The height returned for the first text sets
            // the second one clear below the line.
            if (T != no_ordinate)
                napis(platform::format_f(T - pr.woda), x - 0.9 * jx, yw - (h + 0.1) * jy);
            poziom_wody({x - 0.1 * jx, yw, 0}, true);
        }

        if (pr.warstwy_3.isEmpty())
            continue;
        const double yT = fY + D * wsp;
        ramka(x - 0.1 * jx, yT, x + 0.15 * jx, yT);
        if (T != no_ordinate)
            symb_rzedna(float(x - 0.15 * jx), float(yT), platform::format_f(T), true, true, false);

        // y walks down from the top and after each layer stands at that layer's lower boundary,
        // where the tick is drawn.
        double y = yT;
        double C = 0.0;
        for (qsizetype k = 0; k < pr.warstwy_3.size(); ++k) {
            const double t_k = grubosci[size_t(k)];
            // value() returns an empty string past the end of a list, so a layer may lack a name
            // or a symbol.
            const QString nazwa = pr.warstwy_1.value(k);
            const QString symbol = pr.warstwy_2.value(k);
            const QString opis = symbol.isEmpty() ? nazwa : symbol;
            tekst t;
            double ly;
            // Layers of 0.5 and 1.2 are captioned 0.5 and 1.2 at mid-layer in this mode, and 0.5
            // and 1.7, the depth reached so far, at the lower boundary in the other.
            if (in.options.cb_InGeoCrossDescriptionsInMiddle) {
                y -= t_k * wsp;
                t.tresc = platform::format_f(t_k) + QLatin1Char(' ') + opis;
                t = run.teksty(t, QStringLiteral("t_kom"));
                ly = y + t_k / 2.0 * wsp - 0.6 * t.wysokosc * jy;
            } else {
                C += t_k;
                t.tresc = platform::format_f(C) + QLatin1Char(' ') + opis;
                t = run.teksty(t, QStringLiteral("t_kom"));
                y -= t_k * wsp;
                ly = y - 0.6 * t.wysokosc * jy;
                const double linia = 1.2 * t.wysokosc * jx;
                // A layer thinner than a line of text has its caption lowered by the shortfall: a
                // line of 0.24 in a layer drawn 0.10 high moves down by 0.14.
                if (linia > t_k * wsp)
                    ly -= linia - t_k * wsp;
            }
            ramka(x, y, x + 0.15 * jx, y);
            const Point3D at{x + 0.17 * jx, ly, 0};
            text_of(t, at, at, t.wysokosc * jx, 0, 0);
            if (!symbol.isEmpty())
                legenda_warstwy(run.lista_legendy, symbol, nazwa);
        }
    }
}

