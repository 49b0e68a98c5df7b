// Where the node loop of the profile sheet hands a node to the symbol routines, all in
// the side view.
#include "drawing/writer/dxf_writer.h"

#include "core/objects/object_kinds.h"
#include "core/queries/ordinates.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"

#include <cmath>
#include <limits>

namespace {

// The index is signed because the caller passes k - 1, which is -1 at the first node.
double fi_w(const DrawingInputs &in, uint16_t p, int32_t i) { return fi(p, i, QStringLiteral("s1"), in.profiles); }

} // namespace

void DXF_Writer::rysuj_zbiornik_wezla(uint16_t k)
{
    const uint16_t p = run.rysowany_profil;
    // The line class is tested here, before the drawing routine is called.
    if (!run.klasa_wlaczona(klasa_obi))
        return;
    const wezel &n = in.profiles[p].wezly[k];
    rysuj_osadnik(n.linia_b, run.y_rzednej(n.dno.s2), 0.0, true, k);
}

void DXF_Writer::rysuj_symbol_obiektu(uint16_t k)
{
    const uint16_t p = run.rysowany_profil;
    const wezel &n = in.profiles[p].wezly[k];
    if (jest_obiekt2(n.obiekt, QStringLiteral("budynkopodobne"))) {
        // The building leaves the top of its leader line in gora_budynku; a value left
        // from before this run must not count.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        run.gora_budynku = nan;
        budynek(p, k, true, true);
        // Grows the list to one slot per node of this profile, so that index k is in range. New
        // slots hold NaN, which tells a node without a recorded top from one whose top is at 0;
        // slots already present keep their values.
        if (run.gory_budynkow.size() < in.profiles[p].wezly.size())
            run.gory_budynkow.resize(in.profiles[p].wezly.size(), nan);
        run.gory_budynkow[k] = run.gora_budynku;
    }
    // Tested apart from the building check above, so a node whose kind satisfies both gets both
    // symbols. The kind is lowered first because contains() is case-sensitive here.
    const QString ob = n.obiekt.toLower();
    if (ob.contains(QLatin1String("rewizyjna")) || ob.contains(QLatin1String("wodomierzowa")) ||
        ob.contains(QLatin1String("sump")))
        studzienka(p, k, true);
}

// Draws through nadbudowa and hands the number it returns to the run under the current profile and
// node. A direct call to nadbudowa would leave that number uncounted.
void DXF_Writer::nadbudowa_komory(uint16_t k, double wspl_x, double wspl_y, double wys, double fi,
                                  double wys_nadb_metrach)
{
    const uint16_t pierscienie = nadbudowa(wspl_x, wspl_y, wys, fi, wys_nadb_metrach, 0, k, 0, 0.0);
    run.policz_pierscienie(run.rysowany_profil, k, pierscienie);
}

void DXF_Writer::rysuj_zasuwe(double wspl_x, double wspl_y, uint16_t k) { zasuwa(wspl_x, wspl_y, 0.0, true, k); }

// The tests are separate and not an else chain: a kind that contains both "zasuwa" and "hydrant"
// draws both, in the order of the tests below. k must be a valid node of the profile being drawn,
// as it is not checked.
void DXF_Writer::rysuj_armature_wezla(uint16_t k, double os_y)
{
    const uint16_t p = run.rysowany_profil;
    const odcinek &o = in.profiles[p];
    const wezel &n = o.wezly[k];
    const QString ob = n.obiekt.toLower();
    // Looks for the word anywhere in the lowered name, so the words passed in must be lower case
    // themselves; "zbiornikw" is written that way for this reason.
    const auto ma = [&ob](const char *s) { return ob.contains(QString::fromUtf8(s)); };
    const double X = x_wezla(run, o, k);
    if (ma("zawor"))
        zawor(float(X), float(os_y), 0.0f, false, true, k);
    if (ma("zasuwa"))
        zasuwa(X, os_y, 0.0, true, k);
    if (ma("hydrant"))
        hydrant(true, k);
    if (ma("grupa"))
        grupa_armatury(X, os_y, p, k, true);
    if (ma("zdroj"))
        zdroj(true, k);
    if (ma("odpowietrznik"))
        odpowietrznik(true, k);
    if (ma("spust"))
        spust(true, k);
    // The last two numbers are the fi values for index k - 1 and for index k, the two sides of the
    // node.
    if (ma("szafka"))
        szafka(p, k, float(X), float(run.y_rzednej(std::min(n.dno.s1, n.dno.s2))),
               float(std::max(n.ter_ef.s1, n.ter_ef.s2) - run.poziom_porownawczy), float(fi_w(in, p, int32_t(k) - 1)),
               float(fi_w(in, p, k)), true);
    if (ma("przejscie"))
        przejscie(p, k, true);
    if (ma("pion"))
        pion(p, k, true);
    if (ma("zbiornikw"))
        reservoir(p, k, true);
}
