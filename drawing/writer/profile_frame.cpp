/*
 * Draws what surrounds a profile on the sheet: chainage row, table rules, comparison level, scale
 * texts, name and vertical ruler, and for the whole sheet the legend and title block. Positions
 * and unit factors come from w.run, and the results go out through w. Drawing y 0 is the top edge
 * of the table, so the table runs down to -glebokosc_tabeli and the ruler rises above it. The
 * ruler height is worked out while the title column is drawn and stays in w.run for profiles
 * without the column, so the profile with the column has to be drawn before them.
 */
#include "drawing/writer/profile_sheet_steps.h"

#include "core/columns/column_model.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/queries/lookups.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/language/caption_table.h"
#include "files/language/option_copy_links.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <QCollator>

#include <cmath>
#include <utility>

namespace {

// A bound on the tick's number, not on the count of ticks: the loop ends once k reaches it, and a
// k that starts here draws none.
constexpr int najwiecej_kresek = 2000;

double X0(const DrawingRun &run, const odcinek &o) { return x_wezla(run, o, 0); }

// A cell that does not parse counts as 0. For the chainage row this makes R 0, and its numbers and
// base line then fall on the table's lower edge.
double liczba_siatki(const QString &cell)
{
    double v = 0.0;
    return parse_number_any_separator(cell.trimmed(), &v) ? v : 0.0;
}

// A text of class `klasa`, not collected, written left-aligned at p.
void napis(DXF_Writer &w, const QString &tresc, const QString &klasa, Point3D p, int obrot = 0)
{
    tekst t;
    t.tresc = tresc;
    // teksty has to come before the height is used: wysokosc is read from the text it returns,
    // then turned into drawing units with the horizontal factor.
    t = w.run.teksty(t, klasa);
    w.text_of(t, p, w.run.os_ocs, t.wysokosc * w.run.jedn_na_metr_x, 0, obrot);
}

// A frame line: colour and layer of class 7 whether or not the class is on.
void ramka(DXF_Writer &w, Point3D a, Point3D b) { w.line_of_class(a, b, klasa_koment); }

// A text of class "t_pro" centred over `punkt` of the chainage row: a centred text is
// centred on its alignment point, which therefore lies on the tick.
void liczba_pikietazu(DXF_Writer &w, const QString &tresc, Point3D punkt)
{
    tekst t;
    t.tresc = tresc;
    // The width that wspl_a needs for the left end of the centred text is read from the returned
    // text, so the class is applied first.
    t = w.run.teksty(t, QStringLiteral("t_pro"));
    w.text_of(t, w.run.wspl_a(punkt, float(w.run.glebokosc_tabeli), QStringLiteral("x"), t.tresc, t.szerokosc), punkt,
              t.wysokosc * w.run.jedn_na_metr_x, 1, 0);
}

// A scale text: its title and the scale, a blank between them ("Skala pozioma 1:1000").
QString tytul_skali(const QString &tytul, const QString &skala)
{
    const QString t = tytul.trimmed();
    return t.isEmpty() ? skala : t + QLatin1Char(' ') + skala;
}

// The round that Delphi's Round does: to the nearest integer, halves to even.
double zaokraglij(double v) { return std::nearbyint(v); }

} // namespace

// Example with a step of 100 and nodes from 130 to 470: the start is numbered 1.3, the ticks at
// 200, 300 and 400 get 2, 3 and 4, and the end gets +0.7, counted from the last tick.
void rzad_pikietazu(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    const odcinek &o = in.profiles[w.run.rysowany_profil];
    // front() and back() below need at least one node.
    if (o.wezly.empty())
        return;
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
    const double B = w.run.glebokosc_tabeli;
    // R shifts the row's captions, numbers and base line together, in proportion to this font grid
    // cell.
    const double R = liczba_siatki(in.options.sag_Fonts.cell(1, 1)) / 19.0;
    // The row is titled with the option's item in the language in force.
    const QStringList pozycje = in.captions.items(QStringLiteral("topcje"), QStringLiteral("cb_Distance"),
                                                    TopcjeState::cb_Distance_items());
    static const QStringList jednostki_odleglosci = {QStringLiteral("m"), QStringLiteral("dam"), QStringLiteral("hm"),
                                                     QStringLiteral("km")};

    const int item = in.options.cb_Distance;
    // Items 0 to 3 fix the step at 1, 10, 100 or 1000; item 4 and whatever lies outside the list
    // mean that the step follows the profile's length.
    const bool automatycznie = item == 4 || item < 0 || item > 4;
    QString tytul = pozycje.value(std::clamp(item, 0, 4));
    if (!automatycznie) {
        w.run.krok_pikietazu = uint32_t(std::pow(10, item));
    } else {
        tytul = pozycje.value(4);
        const long long dl = llround(o.dlugosc);
        // The largest power of ten that fits at least once into the rounded length wins: 470 fails
        // for 1000 and gives 4 for 100, so the step is 100. A length rounding to 0 fits none, and
        // the step already in w.run stays.
        for (int k = 3; k >= 0; --k) {
            const long long s = llround(std::pow(10, k));
            if (dl / s > 0) {
                w.run.krok_pikietazu = uint32_t(s);
                // Later profiles get just the unit, such as [hm], in place of the full caption.
                tytul = w.run.pierwszy_profil ? pozycje.value(k)
                                        : QLatin1Char('[') + jednostki_odleglosci[size_t(k)] + QLatin1Char(']');
                break;
            }
        }
    }
    // Keeps the divisions below from meeting a step of 0.
    const double S = std::max<uint32_t>(w.run.krok_pikietazu, 1);
    const double x0 = X0(run, o);
    const double y_dol = -(0.6 * R + B) * jy;
    const double y_liczb = (-0.4 * R - B) * jy;

    // An automatic step can differ from profile to profile, so its caption is repeated even where
    // there is no title column, just left of the first node.
    if (w.run.kolumna_tytulow || automatycznie) {
        const double x = w.run.kolumna_tytulow ? run.przesuniecie_x(o) - (w.run.szer_kolumny_tytulow - 0.05) * jx : x0 - 0.9 * jx;
        napis(w, tytul, QStringLiteral("t_pro"), {x, (-0.6 * R - B) * jy, 0});
    }
    const double odl0 = o.wezly.front().odl;
    const double odl_n = o.wezly.back().odl;
    liczba_pikietazu(w, platform::format_f(odl0 / S), {x0, y_liczb, 0});
    w.line_of_class({x0, y_dol, 0}, {x0, -(0.4 * R + B) * jy, 0}, klasa_tabela);

    // The first tick's number; a chainage beyond any measure (a typed 1e308) has none that
    // an integer holds, and the row then gets no ticks.
    const double first = odl0 >= 0 ? std::floor(std::floor(odl0 + S) / S) : std::ceil(std::ceil(odl0) / S);
    const bool measurable = std::isfinite(first) && std::abs(first) < 1e15;
    // The start has its own number, so for a chainage of 0 or more the ticks begin at the next
    // multiple: with a step of 100, a start at 130 gives 2 and a start at 200 gives 3. Below zero
    // the rounding goes up, and -130 gives -1.
    long long k = measurable ? (long long)first : najwiecej_kresek;
    while (double(k) * S <= odl_n && k < najwiecej_kresek) {
        const double x = x_pikiety(run, w.run.rysowany_profil, double(k) * S);
        w.line_of_class({x, y_dol, 0}, {x, y_dol + 0.2 * jy, 0}, klasa_tabela);
        liczba_pikietazu(w, QString::number(k), {x, y_liczb, 0});
        ++k;
    }
    w.line_of_class({x0, y_dol, 0}, {x0 + o.dlugosc_skala, y_dol, 0}, klasa_tabela);
    // Takes back the last increment, so k is the last tick drawn. Where none fitted, it is the
    // multiple before the first: from 130 to 170 with a step of 100, k becomes 1 and the end is
    // labelled +0.7.
    --k;
    const double reszta = odl_n - double(k) * S;
    // An end that falls exactly on a tick has been numbered by the loop already.
    if (measurable && reszta != 0.0) {
        const double xk = x0 + o.dlugosc_skala;
        liczba_pikietazu(w, QLatin1Char('+') + platform::format_f(std::abs(reszta) / S), {xk, y_liczb, 0});
        w.line_of_class({xk, y_dol, 0}, {xk, -(0.4 * R + B) * jy, 0}, klasa_tabela);
    }
}

void linie_tabeli(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    if (!w.run.klasa_wlaczona(klasa_tabela))
        return;
    const odcinek &o = in.profiles[w.run.rysowany_profil];
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
    const double xt = run.przesuniecie_x(o) - w.run.szer_kolumny_tytulow * jx;
    // Without nodes the index stays 0, since size() - 1 would wrap around.
    const double xk = x_wezla(run, o, o.wezly.empty() ? 0 : o.wezly.size() - 1);
    double Y = 0.0;
    for (size_t b = 0; b < in.bands.size(); ++b) {
        const dane_pod_profil &band = in.bands[b];
        // A band that is not drawn takes no depth, so the next one moves up into its place. Drawn
        // heights of 75 and 50 with a skipped band between them give rules at 0, 0.75 and 1.25.
        if (b >= run.result.bands.size() || !run.result.bands[b].rysowany)
            continue;
        if (w.run.kolumna_tytulow)
            w.line_of_class({xt, -Y * jy, 0}, {run.przesuniecie_x(o), -Y * jy, 0}, klasa_tabela);
        w.line_of_class({run.przesuniecie_x(o), -Y * jy, 0}, {xk, -Y * jy, 0}, klasa_tabela);
        Y += band.wysokosc / 100.0;
    }
    // The loop rules the top of a band only, so the lower edge of the last one is closed here.
    w.line_of_class({run.przesuniecie_x(o), -Y * jy, 0}, {xk, -Y * jy, 0}, klasa_tabela);
    if (w.run.kolumna_tytulow)
        w.line_of_class({xt, -Y * jy, 0}, {run.przesuniecie_x(o), -Y * jy, 0}, klasa_tabela);
}

void krawedz_kolumny_tytulow(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    if (!w.run.kolumna_tytulow || !w.run.klasa_wlaczona(klasa_tabela))
        return;
    const odcinek &o = in.profiles[w.run.rysowany_profil];
    const double x = run.przesuniecie_x(o) - w.run.szer_kolumny_tytulow * w.run.jedn_na_metr_x;
    // The depth must agree with the summed heights of the drawn bands for this edge to end on the
    // lowest rule.
    w.line_of_class({x, 0, 0}, {x, -w.run.glebokosc_tabeli * w.run.jedn_na_metr_y, 0}, klasa_tabela);
}

void opis_poziomu_porownawczego(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    const odcinek &o = in.profiles[w.run.rysowany_profil];
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
    const double P = w.run.poziom_porownawczy;
    QString wzor = language_file_text(QStringLiteral("TitlesBelowProfile"), QStringLiteral("CompareLevel"),
                                      QStringLiteral("poziom por. %f m n.p.m."));
    const QString tresc = wzor.replace(QLatin1String("%f"), platform::format_f(P));

    // In this mode the text lies level inside the title column, just above the table, and needs no
    // leader.
    if (in.options.cb_ppt && w.run.kolumna_tytulow) {
        napis(w, tresc, QStringLiteral("t_kom"), {run.przesuniecie_x(o) - (w.run.szer_kolumny_tytulow - 0.05) * jx, 0.1 * jy, 0});
        return;
    }
    // Without a title column the label is left out where the level equals that of profile 0, which
    // includes profile 0 itself.
    if (in.options.cb_DontMarkTheSameAOD && !in.profiles.empty() && P == poziom_porownawczy_profilu(0, in.profiles, in.aod_dependency, in.aod_distance) && !w.run.kolumna_tytulow)
        return;
    // Turns the label and its leader over: with the title column the leader rises from 0 to 4.4
    // above the table's top edge, without it the leader drops to -4.4. The upright text starts at
    // 0.2 or -4.4 to match.
    const double d = w.run.kolumna_tytulow ? -1.0 : 1.0;
    const double x0 = X0(run, o);
    napis(w, tresc, QStringLiteral("t_kom"), {x0 - 0.62 * jx - 0.05 * run.wsp_x_rysunku(o), (-2.1 - 2.3 * d) * jy, 0}, 90);
    const Point3D srodek{x0 - 0.62 * jx, -0.2 * d * jy, 0};
    ramka(w, {x0, 0, 0}, srodek);
    ramka(w, srodek, {x0 - 0.62 * jx, (-0.2 * d - 4.2 * d) * jy, 0});
}

void opisy_skal(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    if (!run.result.scales_differ && !in.options.cb_MarkScaleBelowProfile)
        return;
    const odcinek &o = in.profiles[w.run.rysowany_profil];
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
    const double B = w.run.glebokosc_tabeli;
    // The chainage row needs room, so with l_Distance on both the texts and the bracket under them
    // go 0.8 lower.
    const double ys = in.options.l_Distance ? (-B - 1.2) * jy : (-B - 0.4) * jy;
    const double x0 = X0(run, o);
    const StringGridState &g = in.options.sag_DrawingProperties;
    if (w.run.kolumna_tytulow && w.run.wsp_pionowy != 0.0) {
        // With jednostka_mm 10 and a vertical factor of 100 this gives 100000 / 1000, written as
        // 1:100. The test above keeps a zero factor out of the division.
        const long long sv = llround(100000.0 / (w.run.jednostka_mm * w.run.wsp_pionowy));
        napis(w, tytul_skali(g.cell(0, 2), QStringLiteral("1:%1").arg(sv)), QStringLiteral("t_pro"),
              {run.przesuniecie_x(o) - (w.run.szer_kolumny_tytulow - 0.05) * jx, ys, 0});
    }
    const double sx = run.wsp_x_rysunku(o) != 0.0 ? std::nearbyint(100000.0 / (w.run.jednostka_mm * run.wsp_x_rysunku(o))) : 0.0;
    QString tresc;
    // A profile with data in its scale column has no single scale to print, so the text refers to
    // the table instead.
    if (czy_sa_dane(w.run.rysowany_profil, in.column_slots[LogicalColumn::scale].value, QStringLiteral("skala"), in.profiles))
        tresc = tytul_skali(g.cell(0, 1), language_file_text(QStringLiteral("MostUsedValues"),
                                                             QStringLiteral("muv_AsInTable"), QString()));
    else
        tresc = tytul_skali(g.cell(0, 1), QStringLiteral("1:%1").arg((long long)sx));
    const Point3D Q{x0 + 0.1 * jx, ys, 0};
    napis(w, tresc, QStringLiteral("t_pro"), Q);
    // The scale bar needs a numeric scale that is above 0 and fits into 32 bits; a zero factor
    // left sx at 0.
    if (tresc.contains(QLatin1String("1:")) && sx > 0 && sx <= 4294967295.0)
        w.podzialka(Q, uint32_t(sx));
    const double yb = in.options.l_Distance ? (-B - 0.8) * jy : -B * jy;
    ramka(w, {x0, yb, 0}, {x0, yb - 0.5 * jy, 0});
    ramka(w, {x0, yb - 0.5 * jy, 0}, {x0 + 2.2 * jx, yb - 0.5 * jy, 0});
}

void nazwa_i_linijka(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    const uint16_t p = w.run.rysowany_profil;
    const odcinek &o = in.profiles[p];
    const double jx = w.run.jedn_na_metr_x;
    const double jy = w.run.jedn_na_metr_y;
    const double wsp = w.run.wsp_pionowy;
    const double P = w.run.poziom_porownawczy;
    const double x0 = X0(run, o);

    if (w.run.kolumna_tytulow) {
        // The ruler's height: whole decimetres up to the highest terrain or invert.
        w.run.wysokosc_linijki = 0;
        const auto roznica = [&](LogicalColumn c) -> std::optional<double> {
            const double m = max(in.column_slots[c], p, in.profiles);
            // A maximum this low means that the column holds no value for the profile.
            if (m <= -1e10)
                return std::nullopt;
            return zaokraglij(m - P);
        };
        const std::optional<double> ter = roznica(LogicalColumn::ter);
        // Terrain decides whether there is a ruler: with no value, or one below the comparison
        // level, the height stays 0 and no mark is drawn. The other two columns can only raise it.
        if (ter && *ter >= 0 && *ter <= 65535) {
            double M = *ter;
            for (LogicalColumn c : {LogicalColumn::terp, LogicalColumn::dno}) {
                const std::optional<double> r = roznica(c);
                if (r && *r > M)
                    M = *r;
            }
            // The height is in tenths with one whole unit to spare, which covers what rounding
            // took off: a maximum 7.4 above the level rounds to 7 and gives 80, so the ruler ends
            // at 8.0.
            if (M <= 65535 && 10 * M + 10 <= 65535)
                w.run.wysokosc_linijki = uint32_t(10 * M + 10);
        }
    }
    const double H = w.run.wysokosc_linijki;

    if (in.options.cb_ProfilesNames) {
        // The name stands level with the top of the ruler, so the height has to be settled before
        // this point.
        const double yn = H / 10.0 * wsp;
        napis(w, o.nazwa, QStringLiteral("t_kom"), {x0 + 0.32 * jx, yn + 0.05 * jy, 0});
        ramka(w, {x0 + 0.2 * jx, yn + 0.3 * jy, 0}, {x0 + 0.2 * jx, yn - 0.05 * jy, 0});
        ramka(w, {x0 + 0.2 * jx, yn - 0.05 * jy, 0}, {x0 + 2.4 * jx, yn - 0.05 * jy, 0});
    }

    if (!in.options.cb_VerticalRuler)
        return;
    // The previous profile's ruler serves this one too when both have the same level. Testing p >
    // 0 first keeps p - 1 from wrapping.
    if (!w.run.pierwszy_profil && p > 0 && poziom_porownawczy_profilu(uint16_t(p - 1), in.profiles, in.aod_dependency, in.aod_distance) == P)
        return;
    double off = 0.0;
    if (!w.run.kolumna_tytulow) {
        const double t = w.trim_by(p, 0, true, true, 1);
        // The column width cancels out in xs below, which leaves the ruler 0.7 to the left of the
        // first node, moved further by the trimmed length t in drawing units.
        off = t * run.wsp_x_rysunku(o) / jx - (w.run.szer_kolumny_tytulow - 0.7);
    }
    const bool kreski = w.run.klasa_wlaczona(klasa_koment);
    // Marks start one whole unit above the level. Every tenth is long and numbered, every other
    // fifth is half as long: with a level of 120, v = 10 is labelled 121 and v = 15 gets the
    // middle length.
    for (uint32_t v = 10; v <= w.run.wysokosc_linijki; ++v) {
        const double y = v / 10.0 * wsp;
        const double xs = x0 - (w.run.szer_kolumny_tytulow + off) * jx;
        double dl = 0.1;
        if (v % 10 == 0) {
            dl = 0.4;
            napis(w, platform::format_fixed(v / 10.0 + P, 0), QStringLiteral("t_kom"), {xs + 0.12 * jx, y + 0.05 * jy, 0});
        } else if (v % 5 == 0) {
            dl = 0.2;
        }
        if (kreski)
            w.line_of_class({xs, y, 0}, {xs + dl * jx, y, 0}, klasa_koment);
    }
}

void legenda(DXF_Writer &w)
{
    const DrawingInputs &in = w.in;
    if (w.run.lista_legendy.isEmpty())
        return;
    // Skipping lines already present keeps headings from doubling if the list holds them from
    // before.
    const auto dodaj = [&w](const QString &linia) {
        if (!w.run.lista_legendy.contains(linia, Qt::CaseInsensitive))
            w.run.lista_legendy.append(linia);
    };
    const auto jest = [&w](const char *klucz) {
        for (const QString &l : std::as_const(w.run.lista_legendy))
            if (l.contains(QLatin1String(klucz)))
                return true;
        return false;
    };
    // The key before the equals sign only fixes the order and is cut off when the line is written:
    // a1 puts the title first, b1 and c1 put headings ahead of their b2 and c2 entries.
    dodaj(QStringLiteral("a1=") + read_lang_msg(QStringLiteral("msg_Glossary"), QStringLiteral("Legenda")));
    if (jest("b2="))
        dodaj(QStringLiteral("b1=") +
              language_file_text(QStringLiteral("Form1"), QStringLiteral("a_TerrainDescription"),
                                 QStringLiteral("Opis terenu")) +
              QLatin1Char(':'));
    if (jest("c2=")) {
        // A bare key becomes an empty line, and as the shorter text it sorts ahead of the heading
        // with the same key.
        dodaj(QStringLiteral("c1="));
        dodaj(QStringLiteral("c1=") +
              language_file_text(QStringLiteral("tGeo"), QStringLiteral("tGeo"), QString::fromUtf8("Przekrój geotechniczny")) +
              QLatin1Char(':'));
    }
    QCollator kolator;
    kolator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(w.run.lista_legendy.begin(), w.run.lista_legendy.end(),
                     [&](const QString &a, const QString &b) { return kolator.compare(a, b) < 0; });

    const double jx = w.run.jedn_na_metr_x;
    // With the ruler on, the legend starts further right, clear of the marks and numbers at the
    // column's left edge.
    const double d = in.options.cb_VerticalRuler ? 0.85 : 0.05;
    const qsizetype n = w.run.lista_legendy.size();
    for (qsizetype i = 0; i < n; ++i) {
        tekst t;
        const QString &linia = w.run.lista_legendy[i];
        // Cuts at the first equals sign only. A line without one is kept whole, because indexOf
        // then gives -1 and mid starts at 0.
        t.tresc = linia.mid(linia.indexOf(QLatin1Char('=')) + 1);
        t = w.run.teksty(t, QStringLiteral("t_kom"));
        const double h = t.wysokosc;
        // Lines are stacked from the bottom, two text heights apart, with the last one 5 heights
        // above the table: three lines stand at 9h, 7h and 5h.
        const Point3D p{-(w.run.szer_kolumny_tytulow - d) * jx, double(n - i - 1) * 2 * h * jx + 5 * h * jx, 0};
        w.text_of(t, p, w.run.os_ocs, h * jx, 0, 0);
    }
}

void metryka_arkusza(DXF_Writer &w)
{
    const DrawingRun &run = w.run;
    const DrawingInputs &in = w.in;
    // Counts down to the last profile that is drawn and has nodes, places the block by its right
    // end and stops. If there is no such profile, no block is written.
    for (size_t i = in.profiles.size(); i-- > 0;) {
        const odcinek &o = in.profiles[i];
        if (!o.rysuj || o.wezly.empty())
            continue;
        const double jx = w.run.jedn_na_metr_x;
        const double jy = w.run.jedn_na_metr_y;
        const double B = w.run.glebokosc_tabeli;
        const double x = (o.wezly.back().odl - o.wezly.front().odl) * run.wsp_x_rysunku(o) + run.przesuniecie_x(o) + 0.5 * jx -
                         szerokosc_metryki(in.title_block) / 25.0 * jx -
                         in.project.offx_profil * jx / 10.0;
        // Scale texts under a chainage row reach lower, so the block then moves down by another
        // 0.5.
        const bool pod_skala = in.options.l_Distance && (run.result.scales_differ || in.options.cb_MarkScaleBelowProfile);
        const double y = (-B - (pod_skala ? 1.5 : 1.0)) * jy - in.project.offy_profil * jy / 10.0;
        if (!in.view.tb_bezmetryki.Down)
            w.write_infotable({x, y, 0});
        return;
    }
}
