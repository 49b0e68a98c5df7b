/*
 * Writes the ENTITIES section of a DXF drawing, going through the project's profiles in order and
 * drawing those marked for it. For each one it first stacks the table bands from top to bottom,
 * then works out the comparison level, then draws boundaries, crossings, terrain lines, nodes with
 * pipes, and casings. The steps pass values to each other through the shared run state, so their
 * order matters and the per-profile parts of that state are reset before drawing starts. Legend,
 * sheet title block and collected texts follow once after the loop.
 */
#include "drawing/writer/dxf_writer.h"

#include <algorithm>

#include "core/earthwork/statistics_extremes.h"
#include "core/model/error_list.h"
#include "core/model/kept_lines.h"
#include "core/queries/ordinates.h"
#include "core/recompute/flow_summation.h"
#include "core/records/network_types.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/profile_sheet_steps.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <utility>

namespace {

// The terrain polyline `linia` as line class `klasa`, when it has more than one vertex.
void teren_klasy(DXF_Writer &w, const std::vector<teren> &linia, uint8_t klasa)
{
    // A single vertex gives no segment, so such a line is skipped.
    if (linia.size() <= 1)
        return;
    // rysuj_teren receives just the class number; the vertices reach it through this working copy,
    // which must be set before the call and is replaced by the next terrain line.
    w.run.teren_roboczy = linia;
    w.rysuj_teren(klasa);
}

// The bands of the profile being drawn, top to bottom; the depth of the table's bottom.
double pasma_profilu(DXF_Writer &w, uint16_t p)
{
    const DrawingInputs &in = w.in;
    std::vector<BandOnSheet> &na_arkuszu = w.run.result.bands;
    // The list only grows and is shared by the profiles, so after the run each entry tells where
    // its band stood in the profile drawn last.
    na_arkuszu.resize(std::max(na_arkuszu.size(), in.bands.size()));
    double B = 0.0;
    for (size_t b = 0; b < in.bands.size(); ++b) {
        const dane_pod_profil &band = in.bands[b];
        // The band with key "hekto" is left out of the stack even when it is visible or marked.
        if ((band.widoczny || band.znacznik) && band.klucz != QLatin1String("hekto")) {
            na_arkuszu[b].rysowany = true;
            na_arkuszu[b].pozycja_y = float(B);
            // The returned depth is the top of the next band. If the first band returns 2.5 and
            // the second is hidden, the third starts at 2.5.
            B = w.dane_pod_profil(w.run.szer_kolumny_tytulow, float(B), band.klucz, p, uint16_t(b));
        } else {
            na_arkuszu[b].rysowany = false;
        }
    }
    return B;
}

// Number of the profile on the open tab, or -1 when the tab index is out of range; -1 matches no
// profile number in the comparison made by the caller.
int profil_w_oknie(const DrawingInputs &in)
{
    const auto &t = in.view.tab_profile;
    return t.TabIndex >= 0 && size_t(t.TabIndex) < t.Profiles.size() ? int(t.Profiles[size_t(t.TabIndex)]) : -1;
}

} // namespace

double x_wezla(const DrawingRun &run, const odcinek &o, size_t i)
{
    // An index past the last node gives the profile's own offset instead of reading outside the
    // list.
    return i < o.wezly.size() ? run.przesuniecie_x(o) + o.wezly[i].linia_b : run.przesuniecie_x(o);
}

// Unlike x_wezla this takes a station, so it also places points that lie between nodes.
double x_pikiety(const DrawingRun &run, uint16_t p, double s)
{
    if (p >= run.in.profiles.size())
        return 0.0;
    return run.przesuniecie_x(run.in.profiles[p]) + run.punkty.of(p).godl(s);
}

void DXF_Writer::write_entities()
{
    IO_Chan.text(0, QStringLiteral("SECTION"));
    IO_Chan.text(2, QStringLiteral("ENTITIES"));
    run.sprawdz_bledy(QLatin1Char('s'));
    run.sprawdz_bledy(QChar(blad_opisu));
    run.os_ocs = Point3D{0.0, 0.0, 1.0};
    // Colour 7 stands in when class 1 is not configured.
    const uint16_t kolor_klasy_rury = run.in.line_classes.size() > 1 ? run.klasa_linii(1).kolor : 7;
    run.domyslny_kolor_rury = kolor_klasy_rury;
    run.wysokosc_linijki = 0;
    run.krok_pikietazu = 1;
    bool byl_rysowany = false;

    for (size_t idx = 0; idx < in.profiles.size(); ++idx) {
        // The callback is asked for profiles that are not drawn too. A false answer ends just the
        // loop: legend, texts, clean-up and ENDSEC still follow, so the section is closed.
        if (before_profile && !before_profile(idx, in.profiles.size()))
            break;
        const uint16_t p = uint16_t(idx);
        const odcinek &o = in.profiles[idx];
        if (!o.rysuj)
            continue;
        run.pierwszy_profil = !byl_rysowany;
        byl_rysowany = true;
        if (o.dlugosc == 0.0)
            continue;
        // The fallback is the class colour read before the loop, so a network without its own
        // colour does not inherit the one of the profile before it.
        if (in.options.rg_PipeLineColor == 2)
            run.domyslny_kolor_rury = kolor_rury_sieci(o.networktype, kolor_klasy_rury);

        run.kreskowanie_odcinki.clear();
        run.kreskowanie_wynik.clear();
        run.kreskowanie_wykluczenia.clear();
        run.oproznij_materialy(p);
        run.rysowany_profil = p;
        run.kolumna_tytulow = run.pierwszy_profil || in.options.cb_TitleColumnBeforeEveryProfile;
        // These three lists are indexed by node. The pipe pass fills the x lists with the ends of
        // the pipe lines, and the drops at sumps read them back.
        run.podzial_pasma.assign(o.wezly.size(), 0);
        run.x_rys_poczatek.assign(o.wezly.size(), 0.0);
        run.x_rys_koniec.assign(o.wezly.size(), 0.0);

        run.glebokosc_tabeli = pasma_profilu(*this, p);

        if (in.options.l_Distance)
            rzad_pikietazu(*this);
        linie_tabeli(*this);

        // The level is the view's: the profile keeps the one it holds.
        run.poziom_porownawczy = poziom_porownawczy_profilu(p, in.profiles, in.aod_dependency, in.aod_distance);
        // Just the profile on the open tab reports its level to the result; the others use theirs
        // for drawing alone.
        if (profil_w_oknie(in) == int(p))
            run.result.compare_level = run.poziom_porownawczy;

        // Everything drawn from here to the node descriptions is what they stand clear of.
        run.przeszkody.clear(5.0 * run.jedn_na_metr_x);
        IO_Chan.obstacles = &run.przeszkody;
        if (!o.granice.empty() && !in.view.tb_HideBoundaryDesc.Down)
            for (const granica_opis &g : o.granice)
                if (g.wezel_id != 0)
                    granice(g, run.rysowany_profil);
        if (!o.kolizje.empty() && !in.view.tb_HideCrossing.Down)
            for (size_t i = 0; i < o.kolizje.size(); ++i) {
                const kolizja &k = o.kolizje[i];
                // A crossing tied to no node, or whose pipe ordinate holds the "no ordinate"
                // marker, is not drawn.
                if (k.wezel_id == 0 || k.rzedna_rury == no_ordinate)
                    continue;
                // The station is the node's plus the distance from it: 120 and 3.5 give 123.5.
                kolizje(float(x_pikiety(run, p, k.pikieta_wezla + k.odleglosc)), float(run.y_rzednej(k.rzedna)),
                        k.rzedna, k.srednica, uint16_t(i), run.rysowany_profil, false);
            }
        // The result is used as an index into the bands, so no_band has to be ruled out first.
        const int opis_band = title_nr_in(in.bands, QStringLiteral("teren_opis"), QString());
        if (!o.opisy_terenu.empty() && opis_band != no_band &&
            (in.bands[size_t(opis_band)].znacznik || in.bands[size_t(opis_band)].widoczny))
            for (size_t i = 0; i < o.opisy_terenu.size(); ++i)
                if (o.opisy_terenu[i].wezel_id != 0)
                    opisy_terenu(o.opisy_terenu[i], uint16_t(i));
        if (!in.view.tb_HideCrossSections.Down)
            rysuj_przekroje_geotechniczne();

        opis_poziomu_porownawczego(*this);
        opisy_skal(*this);

        if (run.klasa_wlaczona(0)) {
            for (size_t i = 0; i < o.wezly.size(); ++i)
                if (o.wezly[i].obiekt.toLower().contains(QString::fromUtf8("rów")))
                    rowek(uint16_t(i));
            teren_klasy(*this, kept_terrain_line(uint16_t(p), line_mode::existing_terrain, in.profiles), 0);
        }
        if (run.klasa_wlaczona(3))
            teren_klasy(*this, kept_terrain_line(uint16_t(p), line_mode::line_1, in.profiles), 3);
        if (run.klasa_wlaczona(4))
            teren_klasy(*this, kept_terrain_line(uint16_t(p), line_mode::line_2, in.profiles), 4);
        if (run.klasa_wlaczona(8))
            teren_klasy(*this, kept_terrain_line(uint16_t(p), line_mode::design_terrain, in.profiles), 8);

        // Either class is enough, because the node loop draws objects as well as pipes; with class
        // 1 off, rysuj_rure leaves out the pipe lines itself.
        if ((run.in.line_classes.size() > 1 && run.klasa_linii(1).rysuj) ||
            (run.in.line_classes.size() > 2 && run.klasa_linii(2).rysuj))
            rysuj_wezly_i_rury();
        rysuj_linie_uzytkownika();

        krawedz_kolumny_tytulow(*this);
        nazwa_i_linijka(*this);

        if (run.klasa_wlaczona(14))
            kreskuj_teren();
        if (!o.oslonowe.empty() && !in.view.tb_HideProtectingPipes.Down)
            for (size_t i = 0; i < o.oslonowe.size(); ++i)
                if (o.oslonowe[i].wezel_id != 0)
                    oslonowe(o.oslonowe[i], run.poziom_porownawczy, uint16_t(i));
        // Recording stops before the node descriptions are gathered, so they do not become
        // obstacles to one another.
        IO_Chan.obstacles = nullptr;
        zbierz_opisy_wezlow();
    }

    legenda(*this);
    metryka_arkusza(*this);

    if (!run.lista_tekstow.empty())
        rozmiesc_i_pisz_teksty();
    // The clean-up runs whether or not texts were collected: a former run's legend and
    // automatic bands must not reach the next run.
    run.lista_legendy.clear();
    // Emptied after the texts have been placed and written, since that step works from this list.
    run.lista_tekstow.clear();
    run.result.automatic_bands_spent = true;

    IO_Chan.text(0, QStringLiteral("ENDSEC"));
}
