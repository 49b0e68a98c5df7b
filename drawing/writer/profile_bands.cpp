#include "drawing/writer/dxf_writer.h"

#include "core/creation/profile_creation.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/queries/deflection.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/records/teren_opis.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/language/caption_table.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"
#include "templates/band_fill.h"

#include <cmath>

namespace {

const QStringList &klucze_wartosci()
{
    static const QStringList k = {
        QStringLiteral("teren"),        QStringLiteral("teren_proj"),      QStringLiteral("linia"),
        QStringLiteral("linia2"),       QStringLiteral("dno"),             QStringLiteral("dno_wykopu"),
        QStringLiteral("wierzch_obsypki"), QStringLiteral("zaglebienie"),  QStringLiteral("zaglebienie_terp"),
        QStringLiteral("odleglosc"),    QStringLiteral("dlugosc"),         QStringLiteral("przeplyw_odc"),
        QStringLiteral("przeplyw"),     QStringLiteral("objetosc"),        QStringLiteral("obj_wykopu"),
        QStringLiteral("skala"),        QStringLiteral("user")};
    return k;
}

bool pasmo_spadku(const QString &k)
{
    return k == QLatin1String("mat_spad") || k == QLatin1String("fi_spad") || k == QLatin1String("dlug_spad");
}

bool pasmo_zaglebienia(const QString &k)
{
    return k == QLatin1String("zaglebienie") || k == QLatin1String("zaglebienie_terp");
}

// A figure with the band's precision p (0 to 5 decimals, or steps of 0.5, 0.05 and 0.005),
// rounded once as the node table rounds it.
QString format_p(double v, int p)
{
    return p >= 0 && p <= 8 ? tekst_liczby(v, uint8_t(p)) : tekst_wyswietlany(v, std::clamp(p, 0, 15));
}

// The ordinate queries answer no_ordinate where a line is not prepared; a depth taken
// from such an answer lies thousands of metres off. Neither is a value to write.
bool bez_wartosci(double v, const QString &klucz)
{
    if (!std::isfinite(v) || v == no_ordinate)
        return true;
    return pasmo_zaglebienia(klucz) && std::abs(v) >= no_ordinate - 1000.0;
}

// The slope unit of the drawing: "%", the per-mille sign, or "1/x".
QString jednostka_spadku(const DrawingInputs &in)
{
    switch (in.options.cb_GradientModeDrawing) {
    case 1:
        return QStringLiteral("\\U+2030");
    case 2:
        return QStringLiteral("1/x");
    default:
        return QStringLiteral("%");
    }
}

QString tekst_spadku(const DrawingInputs &in, const wezel &w, int p, const QString &u)
{
    if (w.rad != 0.0)
        return QStringLiteral("--");
    const QString prefix = in.options.e_GradientPrefix;
    const QString suffix = in.options.cb_GradientUnitAfterValue ? u : QString();
    switch (in.options.cb_GradientModeDrawing) {
    case 1:
        return prefix + format_p(std::abs(w.spad * 10.0), p) + suffix;
    case 2:
        if (w.spad != 0.0)
            return prefix + tekst_wyswietlany(100.0 / std::abs(w.spad), 1);
        return prefix + QLatin1Char(' ') + format_p(std::abs(w.spad), p);
    default:
        return prefix + format_p(std::abs(w.spad), p) + suffix;
    }
}

// The pipe's diameter text of node w: "D", "DxT", "D1/D2" or "D1xT/D2"; the wall
// thickness T only where the node's pipe system has one at the node's index.
QString tekst_srednicy(const DrawingInputs &in, const wezel &w)
{
    QString t;
    const auto &systemy = in.project.typoszeregi;
    if (w.typosz_idx >= 0 && w.typosz_idx2 >= 0 && size_t(w.typosz_idx) < systemy.size())
        t = systemy[size_t(w.typosz_idx)].grubosci.value(w.typosz_idx2).trimmed();
    const QString d1 = platform::format_fixed(w.fi.s1, 0);
    const QString d2 = platform::format_fixed(w.fi.s2, 0);
    const QString d = t.isEmpty() ? d1 : d1 + QLatin1Char('x') + t;
    return w.fi.s1 != w.fi.s2 ? d + QLatin1Char('/') + d2 : d;
}

// The material and the diameter text, a blank between them ("PE100 110x6,6").
QString tekst_materialu(const DrawingInputs &in, const wezel &w)
{
    const QString mat = w.mat.trimmed();
    const QString fi = tekst_srednicy(in, w);
    return mat.isEmpty() ? fi : mat + QLatin1Char(' ') + fi;
}

// Narrows the width factor of the styled text t so that it is at most `miejsce` drawing
// units long: the texts of a slope band stay inside their run.
void zmiesc_w(const DrawingRun &r, tekst &t, double miejsce)
{
    const double w = t.szerokosc * r.miara().text_width(t.tresc) / 100.0 * r.jedn_na_metr_x;
    if (miejsce > 0.0 && w > miejsce)
        t.szerokosc *= miejsce / w;
}

// One band of the table under profile `tab` as it is drawn: its key `tytul`, its record,
// its top T and height H (table units), the precision p and the slope unit u.
struct Pasmo {
    DXF_Writer &w;
    const odcinek &o;
    uint16_t tab;
    size_t n;
    const ::dane_pod_profil &band;
    const QString &tytul;
    double jx, jy, T, H;
    int p;
    bool koment;
    const linia_def &kom;
    QString u;
    // A slope of the band was written (the title's "@slope_unit" shows the unit then).
    bool spadek_napisany = false;

    // Drawing y of the band's line at fraction f of its height.
    double glebokosc(double f) const { return -(T + f * H) * jy; }
    double X(size_t i) const { return x_wezla(w.run, o, i); }
    void linia_komentarza(Point3D a, Point3D b) const
    {
        if (koment)
            w.line_of_class(a, b, klasa_koment);
    }
    void luk(Point3D c, double r, double a0, double a1) const
    {
        Arc_(w.run.os_ocs, c, r, a0, a1, kom.kolor).write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(kom.warstwa));
    }
    // Node i starts a segment, or ends the profile.
    bool przetwarzany(size_t i) const { return o.wezly[i].dlug != 0.0 || i + 1 == n; }
};

// The angle band: the deflection of each bend with an arc showing its side.
void pasmo_katow(Pasmo &b)
{
    DXF_Writer &w = b.w;
    const double jx = b.jx, jy = b.jy, T = b.T, H = b.H;
    for (size_t i = 0; i < b.n; ++i) {
        const double kat = shown_deflection(b.tab, uint16_t(i), w.in.profiles, w.in.active_profile, w.in.view, w.in.options);
        if (kat == 0.0)
            continue;
        const double s = kat > 0 ? 1.0 : -1.0;
        tekst t;
        t.tresc = format_p(std::abs(kat), b.p) + QChar(0x00B0);
        t = w.run.teksty(t, QStringLiteral("t_pro"));
        const Point3D A{b.X(i), b.glebokosc(0.5), 0};
        w.text_of(t, w.run.wspl_a(A, 0, QStringLiteral("x"), t.tresc, t.szerokosc), w.run.os_ocs, t.wysokosc * jx, 0, 0);
        b.luk({b.X(i), -(T + 0.5 * H + 0.15 + 0.22 * s) * jy, 0}, 0.3 * jy, 180 - 90 * s - 60, 180 - 90 * s + 60);
    }
}

// The node band: the node names, centred (in two staggered lines, or in circles, as the
// options say), with ticks from the band's edges.
void pasmo_wezlow(Pasmo &b)
{
    const DrawingInputs &in = b.w.in;
    DXF_Writer &w = b.w;
    const double jx = b.jx, jy = b.jy, H = b.H;
    const bool dwie = in.options.cb_NodeLabelsInTwoLines;
    for (size_t i = 0; i < b.n; ++i) {
        if (!b.przetwarzany(i))
            continue;
        tekst t;
        t.tresc = usun_tekst(b.o.wezly[i].wez, QStringLiteral("*"), 1);
        if (t.tresc.isEmpty())
            continue;
        const double f = !dwie ? 0.5 : (i % 2 ? 0.3 : 0.7);
        t = w.run.teksty(t, QStringLiteral("t_pro"));
        // A centred text stands on its baseline: half a text height below the middle
        // of its line, the name sits in the middle of its circle.
        const Point3D A{b.X(i), b.glebokosc(f) - 0.5 * t.wysokosc * jy, 0};
        w.text_of(t, w.run.wspl_a(A, 0, QStringLiteral("x"), t.tresc, t.szerokosc), A, t.wysokosc * jx, 1, 0);
        if (!dwie || i % 2 == 0)
            b.linia_komentarza({b.X(i), b.glebokosc(0), 0}, {b.X(i), b.glebokosc(dwie ? 0.4 : 0.2), 0});
        if (b.koment && in.options.cb_NodeLabelsInCircle)
            Circle_(w.run.os_ocs, {b.X(i), b.glebokosc(f), 0}, 0.3 * H * jy, b.kom.kolor)
                .write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(b.kom.warstwa));
        if (!dwie || i % 2 == 1)
            b.linia_komentarza({b.X(i), b.glebokosc(dwie ? 0.6 : 0.8), 0}, {b.X(i), b.glebokosc(1), 0});
    }
}

// Where the pipe ordinates of the profile are not those of the drawing, the invert and
// depth bands say in a framed text before the profile which ordinate they show.
void odniesienie_rzednych(Pasmo &b, const QString &tryb, int obrot)
{
    const DrawingRun &run = b.w.run;
    const DrawingInputs &in = b.w.in;
    const QString &tytul = b.tytul;
    if (takie_same_odniesienia_rzednej_rury(in.profiles) ||
        !((tytul == QLatin1String("dno") && !in.options.cb_AlwaysShowBottomPipe) ||
          (pasmo_zaglebienia(tytul) && !in.options.cb_DepthAlways2BottomPipe)))
        return;
    DXF_Writer &w = b.w;
    const odcinek &o = b.o;
    const double jx = b.jx, jy = b.jy, H = b.H;
    tekst t;
    t.tresc = pipe_ordinate_words().value(o.rzedna);
    t = w.run.teksty(t, QStringLiteral("t_pro"));
    t.kolor_tekstu = 1;
    const Point3D A{run.przesuniecie_x(o) - 0.32 * jx - 0.05 * run.wsp_x_rysunku(o), b.glebokosc(0.5), 0};
    w.text_of(t, w.run.wspl_a(A, float(b.T), tryb, t.tresc, t.szerokosc), A, t.wysokosc * jx, 1, obrot);
    const double m = std::min(std::abs(t.odstep_od), std::abs(t.odstep_do));
    const double wd = (2 * m + t.wysokosc) * jx;
    w.rect(0, 0, float(H * jy), float(wd), {run.przesuniecie_x(o) - 0.32 * jx - wd, b.glebokosc(0), 0}, 1,
           QStringLiteral("0"), QStringLiteral("1111"));
}

// A sludge manhole's own bottom in the invert and depth bands, on the descriptions' side.
void dno_studzienki_osadnikowej(const Pasmo &b, size_t i, double &s1, double &s2)
{
    const DrawingInputs &in = b.w.in;
    const wezel &wz = b.o.wezly[i];
    const QString &tytul = b.tytul;
    if (!in.options.cb_SludgeManholeDetailsInTable || wz.obiekt != QLatin1String("sump") || s1 != s2 ||
        (tytul != QLatin1String("dno") && tytul != QLatin1String("zaglebienie")))
        return;
    const int16_t k = b.w.run.obiekt_wezla(b.tab, uint16_t(i));
    if (k < 0 || size_t(k) >= in.project.studzienki.size())
        return;
    const double dno_s = in.project.studzienki[size_t(k)].rzedna_dna;
    double &strona = in.options.cb_DescriptionOnLeft ? s2 : s1;
    const double dno_w = in.options.cb_DescriptionOnLeft ? wz.dno.s2 : wz.dno.s1;
    if (tytul == QLatin1String("dno"))
        strona = dno_s;
    else
        strona += dno_w - dno_s;
}

// Where the value of node i stands (*A), and the division marks it sets: at the node
// (w_wezlach; the text `odstep_od` table units left of it), in the middle of a run of equal values (flaga3; *znacznik the last node of
// the run, nothing to write inside it), or in the middle of the segment. False when the
// value is not written.
bool miejsce_wartosci(Pasmo &b, const BandValues &v, size_t i, bool w_wezlach, double odstep_od, long *znacznik,
                      Point3D *A)
{
    const size_t n = b.n;
    const wezel &wz = b.o.wezly[i];
    std::vector<uint8_t> &podzial_pasma = b.w.run.podzial_pasma;
    if (w_wezlach) {
        *A = Point3D{b.X(i) - odstep_od * b.jx, b.glebokosc(0.5), 0};
        if (i + 1 < n)
            podzial_pasma[i + 1] = 1;
        return true;
    }
    if (b.band.flaga3) {
        if (!(i + 1 < n && long(i) > *znacznik))
            return false;
        const bool tekstowy = v.textual;
        size_t j = i;
        while (true) {
            const bool stop =
                j + 2 >= n || (tekstowy ? v.temp_txt[j] != v.temp_txt[j + 1] : v.temp[j + 1].s1 != v.temp[j].s1);
            if (stop)
                break;
            podzial_pasma[j + 1] = 0;
            ++j;
        }
        podzial_pasma[j + 1] = 1;
        *znacznik = long(j);
        *A = Point3D{(b.X(i) + b.X(j + 1)) / 2, b.glebokosc(0.6), 0};
        return true;
    }
    *A = Point3D{b.X(i) + wz.dlug * wz.linia_a / 2, b.glebokosc(0.6), 0};
    if (i + 1 < n)
        podzial_pasma[i + 1] = 1;
    return true;
}

// A value band (terrain, inverts, depths, lengths, flows, volumes, scale, a user band):
// each node's value, a second value where the two sides differ.
void pasmo_wartosci(Pasmo &b)
{
    const DrawingInputs &in = b.w.in;
    DXF_Writer &w = b.w;
    const QString &tytul = b.tytul;
    const ::dane_pod_profil &band = b.band;
    const size_t n = b.n;
    const double jx = b.jx, jy = b.jy, T = b.T;
    // A user band without a text of its own has no values: it shows an empty band,
    // nothing left over from the band before.
    const bool bez_danych = tytul == QLatin1String("user") && band.tekst.isEmpty();
    BandValues v;
    if (!bez_danych)
        v = copy2temp(tytul, b.tab, band, w.run.projekt_tagow);
    v.temp.resize(n);
    while (size_t(v.temp_txt.size()) < n)
        v.temp_txt.append(QString());
    const bool tekstowy = v.textual;
    const bool w_wezlach = band.flaga2 != 0;
    const QString tryb = w_wezlach ? QStringLiteral("y") : QStringLiteral("x");
    const int obrot = w_wezlach ? 90 : 0;
    odniesienie_rzednych(b, tryb, obrot);

    long znacznik_wartosci = -1;
    for (size_t i = 0; i < n; ++i) {
        if (!b.przetwarzany(i))
            continue;
        const wezel &wz = b.o.wezly[i];
        double s1 = v.temp[i].s1;
        double s2 = v.temp[i].s2;
        dno_studzienki_osadnikowej(b, i, s1, s2);
        const bool brak1 = bez_danych || (!tekstowy && bez_wartosci(s1, tytul));
        const bool brak2 = bez_danych || (!tekstowy && bez_wartosci(s2, tytul));
        const bool drugi = !tekstowy && !brak2 && tekst_liczby(s1, band.precyzja) != tekst_liczby(s2, band.precyzja);
        tekst t;
        t.tresc = tekstowy ? v.temp_txt[i] : (brak1 ? QString() : tekst_liczby(s1, band.precyzja));
        if ((tytul == QLatin1String("linia") || tytul == QLatin1String("linia2")) && s1 == in.zero)
            t.tresc.clear();
        const bool luk_dlugosci = tytul == QLatin1String("dlugosc") && (wz.rad != 0.0 || wz.rad_h != 0.0);
        if (luk_dlugosci) {
            const QString t2 = tekst_liczby(wz.dlug2, band.precyzja);
            if (t.tresc.compare(t2, Qt::CaseInsensitive) != 0)
                t.tresc += QLatin1Char('/') + t2;
        }
        t = w.run.teksty(t, QStringLiteral("t_pro"));

        Point3D A{0, 0, 0};
        const bool ma_A = miejsce_wartosci(b, v, i, w_wezlach, t.odstep_od, &znacznik_wartosci, &A);
        if (ma_A && w.run.podzial_pasma[i] && (w_wezlach || i + 1 < n)) {
            w.text_of(t, w.run.wspl_a(A, float(T), tryb, t.tresc, t.szerokosc), A, t.wysokosc * jx, 1, obrot);
            if (luk_dlugosci && t.tresc.contains(QLatin1Char('/')))
                b.luk({A.x + 0.2 * jx, A.y, 0}, 0.3 * jy, 60, 120);
            if (tytul == QLatin1String("skala") && !brak1 && s1 > 0)
                w.podzialka({A.x + 0.75 * jx, b.glebokosc(0.8), 0}, uint32_t(std::nearbyint(s1)));
        }
        if (drugi) {
            tekst t2 = t;
            t2.tresc = tekst_liczby(s2, band.precyzja);
            const Point3D A2{b.X(i) + t.odstep_do * jx, b.glebokosc(0.5), 0};
            w.text_of(t2, w.run.wspl_a(A2, float(T), tryb, t2.tresc, t2.szerokosc), A2, t2.wysokosc * jx, 1, obrot);
        }
    }
}

// The last node of the run of segments from node i that the slope band shows as one
// (flaga3: equal slope, radius and the band's own figures); *znacznik follows it.
size_t koniec_odcinka_spadku(Pasmo &b, size_t i, long *znacznik)
{
    if (!b.band.flaga3)
        return i + 1;
    const QString &tytul = b.tytul;
    const auto rowne = [&](const wezel &a, const wezel &c) {
        if (platform::format_fixed(a.spad, 5) != platform::format_fixed(c.spad, 5) || a.rad != c.rad)
            return false;
        if (tytul == QLatin1String("mat_spad"))
            return a.mat == c.mat && a.fi.s1 == c.fi.s1 && a.fi.s2 == c.fi.s2;
        if (tytul == QLatin1String("fi_spad"))
            return a.fi.s1 == c.fi.s1 && a.fi.s2 == c.fi.s2;
        return a.dlug == c.dlug;
    };
    size_t j = i;
    while (j + 2 < b.n && rowne(b.o.wezly[j], b.o.wezly[j + 1])) {
        b.w.run.podzial_pasma[j + 1] = 0;
        ++j;
    }
    *znacznik = long(j);
    return j + 1;
}

// A slope band (with the material, the diameter or the length): for each segment, or run
// of alike segments, the slope line and its two texts.
void pasmo_spadkow(Pasmo &b)
{
    const DrawingInputs &in = b.w.in;
    DXF_Writer &w = b.w;
    const QString &tytul = b.tytul;
    const double jx = b.jx, jy = b.jy;
    long znacznik_spadku = -1;
    for (size_t i = 0; i + 1 < b.n; ++i) {
        const wezel &wz = b.o.wezly[i];
        // A segment that a tank fills has no slope; a tank's outlet pipe has.
        const bool sam_zbiornik = jest_zbiornikowy(wz.obiekt) && wz.dlug <= w.run.dlugosc_zbiornika(uint16_t(i)) + 0.005;
        if (wz.dlug == 0.0 || sam_zbiornik || long(i) <= znacznik_spadku)
            continue;
        const double x1 = b.X(i);
        const size_t e = koniec_odcinka_spadku(b, i, &znacznik_spadku);
        w.run.podzial_pasma[e] = 1;
        const double x2 = b.X(e);
        const double d = wz.spad == 0.0 ? 0.0 : (in.slope_sign * wz.spad <= 0 ? -1.0 : 1.0);
        const linia_def &tab_kl = w.run.klasa_linii(klasa_tabela);
        Line_({x1, b.glebokosc(0.5 - 0.5 * d), 0}, {x2, b.glebokosc(0.5 + 0.5 * d), 0}, tab_kl.kolor)
            .write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(tab_kl.warstwa));

        // Both texts keep their distance inside the run, whichever side descriptions
        // stand on: they never cross the division lines at its ends.
        tekst t;
        t.staly_bok = 1;
        if (tytul == QLatin1String("dlug_spad"))
            t.tresc = format_p(wz.dlug, b.p);
        else if (tytul == QLatin1String("mat_spad"))
            t.tresc = tekst_materialu(in, wz);
        else
            t.tresc = tekst_srednicy(in, wz);
        t = w.run.teksty(t, QStringLiteral("t_pro"));
        zmiesc_w(w.run, t, x2 - x1 - 2.0 * t.odstep_od * jx);
        const Point3D P{x1 + t.odstep_od * jx, b.glebokosc(d != 0.0 ? 0.6 + 0.3 * d : 0.9), 0};
        w.text_of(t, P, w.run.os_ocs, t.wysokosc * jy, 0, 0);

        tekst s;
        s.staly_bok = 1;
        s.tresc = tekst_spadku(in, wz, b.p, b.u);
        s = w.run.teksty(s, QStringLiteral("t_pro"));
        zmiesc_w(w.run, s, x2 - x1 - 2.0 * s.odstep_od * jx);
        const Point3D A{x2 - s.odstep_od * jx, b.glebokosc(d != 0.0 ? 0.6 - 0.3 * d : 0.3), 0};
        w.text_of(s, w.run.wspl_a(A, 0, QStringLiteral("xr"), s.tresc, s.szerokosc), A, s.wysokosc * jy, 2, 0);
        b.spadek_napisany = true;
    }
}

// The terrain description band: each described stretch between two lines, its text (a
// short form goes into the legend), left out of the soil hatching.
void pasmo_opisow_terenu(Pasmo &b)
{
    const DrawingRun &run = b.w.run;
    DXF_Writer &w = b.w;
    const double jx = b.jx;
    const uint16_t tab = b.tab;
    for (size_t j = 0; j < b.o.opisy_terenu.size(); ++j) {
        const teren_opis &d = b.o.opisy_terenu[j];
        const double s1 = d.pikieta_wezla + d.odleglosc;
        const double s2 = s1 + d.dlugosc;
        const double x1 = x_pikiety(run, tab, s1);
        const double x2 = x_pikiety(run, tab, s2);
        w.run.kreskowanie_wykluczenia.push_back({Point2D{x1, -(10.0 + double(j))}, Point2D{x2, 0.0}});
        w.line_of_class({x1, b.glebokosc(1), 0}, {x1, b.glebokosc(0), 0}, klasa_koment);
        w.line_of_class({x2, b.glebokosc(1), 0}, {x2, b.glebokosc(0), 0}, klasa_koment);
        tekst t;
        if (!d.skrot.isEmpty()) {
            t.tresc = uzupelnij_opis(d.skrot, d);
            const QString wpis = QStringLiteral("b2=   %1 - %2").arg(d.skrot, d.opis);
            if (!w.run.lista_legendy.contains(wpis, Qt::CaseInsensitive))
                w.run.lista_legendy.append(wpis);
        } else {
            t.tresc = uzupelnij_opis(d.opis, d);
        }
        t = w.run.teksty(t, QStringLiteral("t_pro"));
        const Point3D A{(x1 + x2) / 2, b.glebokosc(0.6), 0};
        w.text_of(t, w.run.wspl_a(A, 0, QStringLiteral("x"), t.tresc, t.szerokosc), A, t.wysokosc * jx, 1, 0);
    }
}

// The band families: which keys each draws, and whether the band's division lines stand
// at its division marks afterwards. A key of no family draws its division lines only.
struct RodzinaPasma {
    bool (*klucz)(const QString &tytul);
    void (*rysuj)(Pasmo &b);
    bool linie_podzialu;
};

const RodzinaPasma rodziny_pasm[] = {
    {[](const QString &k) { return k == QLatin1String("kat"); }, pasmo_katow, false},
    {[](const QString &k) { return k == QLatin1String("wez"); }, pasmo_wezlow, false},
    {[](const QString &k) { return klucze_wartosci().contains(k); }, pasmo_wartosci, true},
    {pasmo_spadku, pasmo_spadkow, true},
    {[](const QString &k) { return k == QLatin1String("teren_opis"); }, pasmo_opisow_terenu, false},
};

// The band's title in the title column, before the first drawn profile or before every
// profile: "@r" the pipe-ordinate word, "@slope_unit" and "@flow_unit" the units.
void tytul_pasma(const Pasmo &b, float wsplx_tyt)
{
    const DrawingRun &run = b.w.run;
    const DrawingInputs &in = b.w.in;
    DXF_Writer &w = b.w;
    size_t pierwszy = in.profiles.size();
    for (size_t k = 0; k < in.profiles.size(); ++k)
        if (in.profiles[k].rysuj) {
            pierwszy = k;
            break;
        }
    if (w.run.rysowany_profil != pierwszy && !in.options.cb_TitleColumnBeforeEveryProfile)
        return;
    tekst t;
    t.tresc = band_title_shown(b.band);
    if (t.tresc.contains(QLatin1String("@r")))
        t.tresc = title_with_pipe_word(t.tresc, band_pipe_word(b.tytul, in.options, in.profiles, in.view.rg_PipeOrdinateMode));
    t.tresc.replace(QLatin1String("@slope_unit"), pasmo_spadku(b.tytul) && b.spadek_napisany ? b.u : QString());
    if (const qsizetype at = t.tresc.indexOf(QLatin1String("@flow_unit")); at >= 0)
        t.tresc.replace(at, 10, TopcjeState::cb_FlowUnitV_items().value(in.options.cb_FlowUnitV) + QLatin1Char('/') +
                                    TopcjeState::cb_FlowUnitT_items().value(in.options.cb_FlowUnitT));
    t = w.run.teksty(t, QStringLiteral("t_pro"));
    const Point3D P{run.przesuniecie_x(b.o) - (wsplx_tyt - 0.05) * b.jx, b.glebokosc(0.6), 0};
    w.text_of(t, P, w.run.os_ocs, t.wysokosc * b.jx, 0, 0);
}

} // namespace

QString band_pipe_word(const QString &klucz, const TopcjeState &options, const std::vector<odcinek> &profiles,
                       int pipe_ordinate_mode)
{
    const QStringList slowa = pipe_ordinate_words();
    if ((pasmo_zaglebienia(klucz) && options.cb_DepthAlways2BottomPipe) ||
        (klucz == QLatin1String("dno") && options.cb_AlwaysShowBottomPipe))
        return slowa[0];
    if (!takie_same_odniesienia_rzednej_rury(profiles))
        return QString();
    return slowa.value(pipe_ordinate_mode);
}

QString title_with_pipe_word(QString title, const QString &word)
{
    const qsizetype at = title.indexOf(QLatin1String("@r"));
    if (at < 0)
        return title;
    title.replace(at, 2, word);
    return zamien_wszystko(QStringLiteral("  "), QStringLiteral(" "), title);
}

float DXF_Writer::dane_pod_profil(float wsplx_tyt, float wspl_y, const QString &tytul, uint16_t tab, uint16_t title_nr)
{
    if (tab >= in.profiles.size() || title_nr >= in.bands.size())
        return wspl_y;
    const odcinek &o = in.profiles[tab];
    const size_t n = o.wezly.size();
    const ::dane_pod_profil &band = in.bands[title_nr];
    Pasmo b{*this,
            o,
            tab,
            n,
            band,
            tytul,
            run.jedn_na_metr_x,
            run.jedn_na_metr_y,
            wspl_y,
            band.wysokosc / 100.0,
            band.precyzja,
            run.klasa_wlaczona(klasa_koment, o),
            run.klasa_linii(klasa_koment),
            jednostka_spadku(in)};

    if (run.podzial_pasma.size() != n)
        run.podzial_pasma.assign(n, 0);
    if (n > 0)
        run.podzial_pasma[0] = 1;

    const RodzinaPasma *rodzina = nullptr;
    for (const RodzinaPasma &r : rodziny_pasm)
        if (r.klucz(tytul)) {
            rodzina = &r;
            break;
        }
    if (rodzina)
        rodzina->rysuj(b);
    if (!rodzina || rodzina->linie_podzialu)
        for (size_t i = 0; i < n; ++i)
            if (run.podzial_pasma[i])
                b.linia_komentarza({b.X(i), b.glebokosc(1), 0}, {b.X(i), b.glebokosc(0), 0});

    tytul_pasma(b, wsplx_tyt);
    return float(b.T + b.H);
}

void DXF_Writer::wpisz_wartosc_pod_profil(double odl_, double wart_lewa, double wart_prawa, const QString &tytul_,
                                          const QString &typ_, uint16_t kolor_)
{
    if (run.rysowany_profil >= in.profiles.size() || is_node(odl_, run.rysowany_profil, in.profiles) != no_node)
        return;
    const int k = title_nr_in(in.bands, tytul_, QString());
    if (k == no_band || !in.bands[size_t(k)].widoczny)
        return;
    const ::dane_pod_profil &band = in.bands[size_t(k)];
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const double x = x_pikiety(run, run.rysowany_profil, odl_);
    const double T = run.pozycja_pasma(size_t(k));
    const double H = band.wysokosc / 100.0;
    if (run.klasa_wlaczona(klasa_koment))
        line_of_class({x, -(T + H) * jy, 0}, {x, -T * jy, 0}, klasa_koment);

    tekst t;
    if (typ_.size() == 1)
        t.rodzaj_elementu = typ_[0];
    const auto napisz = [&](double v, double dx_od) {
        tekst w = t;
        w.tresc = format_p(v, band.precyzja);
        w = run.teksty(w, QStringLiteral("t_pro"));
        w.kolor_tekstu = kolor_;
        const Point3D A{x + (dx_od < 0 ? -w.odstep_od : w.odstep_do) * jx, -(T + 0.5 * H) * jy, 0};
        text_of(w, run.wspl_a(A, float(T), QStringLiteral("y"), w.tresc, w.szerokosc), A, w.wysokosc * jx, 1, 90);
    };
    const bool lewa = !bez_wartosci(wart_lewa, tytul_);
    if (lewa)
        napisz(wart_lewa, -1);
    if (wart_prawa != wart_lewa && !bez_wartosci(wart_prawa, tytul_))
        napisz(wart_prawa, +1);
}
