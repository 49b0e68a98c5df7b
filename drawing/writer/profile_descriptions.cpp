// The node descriptions of the profile sheet: one vertical text per node on the table's
// top edge with a leader up to the node's object, and the placement of every collected
// text (descriptions and the labels of terrain, crossings, tubes and boundaries) so that
// neighbours do not overlap.
#include "drawing/writer/dxf_writer.h"

#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "templates/tag_engine.h"

#include <algorithm>
#include <cmath>

namespace {

// The width a text takes across the sheet.
double szerokosc(const DrawingRun &run, const tekst &t)
{
    const double h = t.tresc.isEmpty() ? 0.0 : t.wysokosc;
    return (2.0 * std::min(std::abs(t.odstep_od), std::abs(t.odstep_do)) + h) * run.jedn_na_metr_x;
}

// The gap between a left and a right neighbour.
double odstep(const DrawingRun &run, const tekst &l, const tekst &r)
{
    return topcje.cb_DescriptionOnLeft ? szerokosc(run, r) : szerokosc(run, l);
}

bool opis_wezla(const tekst &t) { return t.rodzaj_elementu.isNull() || t.rodzaj_elementu == QChar(0); }

// The room of node k's description, drawing units: from its foot 0.25 above the table's
// top up to 0.25 below its leader's top or below the bottom of the pipe at the node,
// whichever is lower; an upright description longer than that runs through the pipe and
// the node's object.
double miejsce_opisu(const DrawingRun &run, uint16_t p, uint16_t k, double T)
{
    const odcinek &o = odcinki[p];
    const wezel &n = o.wezly[k];
    const double srednica = std::max(n.fi.s1, n.fi.s2) / 1000.0;
    const double spod_rury = run.y_rzednej(mniejsza(n.dno) - srednica * o.rzedna / 2.0);
    return std::min(T, spod_rury) - 0.5 * run.jedn_na_metr_y;
}

// A description whose lines do not fit their room breaks at blanks into lines that do
// (the lines stand side by side beside the leader). A room that holds fewer than ten
// characters leaves the description as it is, and so does a word longer than the room.
QString zawin_opis(DrawingRun &run, const QString &tresc, double miejsce)
{
    tekst styl;
    styl.pozycja = -1; // styled, not collected
    styl = run.teksty(styl, QStringLiteral("t_kom"));
    const auto dlugosc = [&styl, &run](const QString &s) {
        return styl.szerokosc * text_measurer().text_width(s) / 100.0 * run.jedn_na_metr_x;
    };
    if (tresc.isEmpty() || dlugosc(QString(10, QLatin1Char('0'))) > miejsce)
        return tresc;
    QStringList linie;
    for (const QString &linia : tresc.split(QStringLiteral("\\P"))) {
        if (dlugosc(linia) <= miejsce) {
            linie << linia;
            continue;
        }
        QString biezaca;
        for (const QString &slowo : linia.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString dluzsza = biezaca.isEmpty() ? slowo : biezaca + QLatin1Char(' ') + slowo;
            if (!biezaca.isEmpty() && dlugosc(dluzsza) > miejsce) {
                linie << biezaca;
                biezaca = slowo;
            } else {
                biezaca = dluzsza;
            }
        }
        linie << biezaca;
    }
    return linie.join(QStringLiteral("\\P"));
}

} // namespace

// The top of node k's leader line.
static double gora_opisu(const DrawingRun &run, uint16_t p, uint16_t k)
{
    const odcinek &o = odcinki[p];
    const wezel &n = o.wezly[k];
    const double P = run.poziom_porownawczy;
    const double wsp = run.wsp_pionowy;
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const auto Y = [&run](double v) { return run.y_rzednej(v); };
    const double dno_min = mniejsza(n.dno);
    const QString ob = n.obiekt.toLower();
    const auto ma = [&ob](const char *s) { return ob.contains(QString::fromUtf8(s)); };
    const auto zmienna = [&](int i) { return object_variable_number(int8_t(i), p, k, 1); };

    double T = topcje.cb_VerticalLinesToTerrainLine ? Y(mniejsza(n.ter_ef)) : Y(dno_min) - 0.01 * jx;
    // A building's leader ends where its symbol, drawn in this run, left it.
    if (jest_obiekt2(n.obiekt, QStringLiteral("budynkopodobne")) && k < run.gory_budynkow.size() &&
        std::isfinite(run.gory_budynkow[k]))
        T = run.gory_budynkow[k];
    if (ma("rewizyjna") || ma("wodomierzowa")) {
        const double v = wyc_kol(n.kom, QStringLiteral("rewizja"), QStringLiteral("s2"));
        T = v != 0.0 ? (v - P) * wsp : (dno_min - P - 0.03) * wsp;
        if (ma("wodomierzowa"))
            T -= 0.1 * wsp;
    }
    if (ma("sump")) {
        const int16_t idx = znajdz_obiekt(p, k);
        if (idx >= 0 && size_t(idx) < biezacy_projekt.studzienki.size()) {
            const mat_studzienka &s = biezacy_projekt.studzienki[size_t(idx)];
            T = (s.rzedna_dna - s.bottom_thickness / 10000.0 - P - 0.03) * wsp;
        }
    }
    if (ma("rurociąg") || ma("trójnik") || ma("nawiertka")) {
        const double os = zmienna(1);
        const double d = zmienna(0) / 2000.0;
        if (!topcje.cb_VerticalLinesToTerrainLine)
            T = Y(std::min(dno_min, os - d));
    }
    if (ma("rów"))
        T = (zmienna(0) - P - 0.05) * wsp;
    if (ma("spust"))
        T = Y(dno_min) - 0.33 * jy;
    if (ma("zawor") || (ma("hydrant") && wyciag_var(1, p, k, false, 1) == QLatin1String("0")) || ma("szafka") ||
        ma("przejscie")) {
        if (topcje.cb_1PipeLine) {
            T = Y(dno_min) - wspolczynnik_symboli * 0.5 * jx;
        } else {
            const double f = fi(p, k, QStringLiteral("s1"));
            T = Y(dno_min - std::max(f * 0.25 / 1000.0, wspolczynnik_symboli * 0.5 * jx / wsp));
        }
    }
    if (ob.contains(blok_obiektu(QStringLiteral("rozdz"))) || ob.contains(blok_obiektu(QStringLiteral("zamyk"))))
        T = Y(dno_min - 0.019633);
    if (ob.contains(blok_obiektu(QStringLiteral("zbier"))))
        T = Y(wieksza(n.dno) - 1.113157);
    if (n.obiekt == QLatin1String("kolizja") && n.kom.contains(QLatin1Char('@')))
        T = Y(wyc_kol(n.kom, QStringLiteral("kolizja"), QStringLiteral("s1")));
    return T;
}

void DXF_Writer::zbierz_opisy_wezlow()
{
    const uint16_t p = rysowany_profil;
    if (p >= odcinki.size())
        return;
    const odcinek &o = odcinki[p];
    for (size_t k = 0; k < o.wezly.size(); ++k) {
        const wezel &n = o.wezly[k];
        if (n.dlug == 0.0 && k + 1 != o.wezly.size())
            continue;
        const double T = gora_opisu(*this, p, uint16_t(k));
        QString c = n.kom;
        if (!c.isEmpty()) {
            c = wypelnij_linie(n.kom, QStringLiteral("htm"), p, int32_t(k), 0, 11111);
            const qsizetype at = c.indexOf(QLatin1Char('@'));
            if (at >= 0)
                c.remove(at, 1);
        }
        const auto zawiera = [&n](const char *s) { return n.obiekt.contains(QString::fromUtf8(s)); };
        static const char *const cale[] = {"kolizja", "rewizyjna", "wodomierzowa", "rynna", "zestaw wodomierzowy",
                                           "wejscie do budynku"};
        bool rowne = false;
        for (const char *s : cale)
            rowne = rowne || n.obiekt == QString::fromUtf8(s);
        const bool zachowuje = n.kom.contains(QLatin1Char('@')) &&
                               (zawiera("budynek") || zawiera("rów") || zawiera("rurociąg") || zawiera("trójnik") ||
                                zawiera("hydrant") || rowne);
        const QString ob = n.obiekt.toLower();
        const bool zbiornik = ob.contains(blok_obiektu(QStringLiteral("osadn"))) ||
                              ob.contains(blok_obiektu(QStringLiteral("separ"))) ||
                              ob.contains(blok_obiektu(QStringLiteral("zloze")));
        tekst t;
        t.tresc = zawin_opis(*this, !zachowuje && zbiornik ? n.obiekt : c, miejsce_opisu(*this, p, uint16_t(k), T));
        t.pozycja = x_wezla(odcinki[p], uint16_t(k));
        t.pozycja_2 = T;
        t.znacznik = 1;
        teksty(t, QStringLiteral("t_kom"));
    }
    gory_budynkow.clear();
}

void DXF_Writer::rozmiesc_i_pisz_teksty()
{
    std::vector<tekst> &t = lista_tekstow;
    if (t.empty())
        return;
    const size_t n = t.size();
    for (tekst &x : t) {
        x.pozycja_robocza = x.pozycja;
        x.przesuniety = 0;
    }
    std::stable_sort(t.begin(), t.end(), [](const tekst &a, const tekst &b) { return a.pozycja < b.pozycja; });

    if (!topcje.cb_RearrangeCommentsWithoutMoveNodes) {
        for (size_t i = 0; i + 1 < n; ++i) {
            double w = odstep(*this, t[i], t[i + 1]);
            if (t[i + 1].pozycja > t[i].pozycja_robocza + w) {
                t[i + 1].pozycja_robocza = t[i + 1].pozycja;
                continue;
            }
            if (t[i].pozycja_2 > t[i + 1].pozycja_2 && i > 0 && t[i].pozycja <= t[i - 1].pozycja_robocza + w) {
                std::swap(t[i], t[i + 1]);
                t[i].pozycja_robocza = t[i - 1].pozycja_robocza + odstep(*this, t[i - 1], t[i]);
                w = odstep(*this, t[i], t[i + 1]);
            }
            t[i + 1].pozycja_robocza = t[i].pozycja_robocza + w;
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (!opis_wezla(t[i]))
                continue;
            t[i].pozycja_robocza = t[i].pozycja;
            for (size_t j = i + 1; j < n; ++j) {
                const double w = odstep(*this, t[j - 1], t[j]);
                const bool wezel = opis_wezla(t[j]);
                if (t[j].pozycja > t[j - 1].pozycja_robocza + w) {
                    if (wezel)
                        t[j].przesuniety = 0;
                    t[j].pozycja_robocza = t[j].pozycja;
                } else if (wezel) {
                    t[j].przesuniety = 1;
                } else {
                    t[j].pozycja_robocza = t[j - 1].pozycja_robocza + w;
                }
                if (wezel)
                    break;
            }
            if (i > 0 && t[i].przesuniety == 1) {
                for (size_t j = i; j-- > 0;) {
                    const double w = odstep(*this, t[j], t[j + 1]);
                    if (t[j].pozycja_robocza < t[j + 1].pozycja_robocza - w)
                        break;
                    t[j].pozycja_robocza = t[j + 1].pozycja_robocza - w;
                }
            }
        }
    }

    const double jx = jedn_na_metr_x;
    const double jy = jedn_na_metr_y;
    const bool linie = klasa_wlaczona(klasa_koment);
    for (const tekst &x : t) {
        const Point3D at{x.pozycja_robocza - x.odstep_od * jx, 0.25 * jy, 0};
        text_of(x, at, at, x.wysokosc * jx, 0, 90);
        if (!linie || !x.pierwsza_linia)
            continue;
        const double r = x.pozycja_robocza;
        line_of_class({r, x.pozycja_2 - 0.25 * jy, 0}, {r, 0.25 * jy, 0}, klasa_koment);
        line_of_class({r, x.pozycja_2 - 0.25 * jy, 0}, {x.pozycja, x.pozycja_2, 0}, klasa_koment);
        if (x.znacznik)
            line_of_class({x.pozycja, 0, 0}, {r, 0.25 * jy, 0}, klasa_koment);
    }
}

