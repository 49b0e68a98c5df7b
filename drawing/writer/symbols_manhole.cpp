// The manhole or chamber of a node: its section in the profile sheet and the manhole
// view, its plan circles in the scheme, the fittings row inside it, the inflow plan and
// the inflow marks.
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_parameters.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/model/block_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/text_classes.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

using namespace symbole;

namespace {

constexpr char16_t separator_wlotow = 30;
constexpr char16_t blad_studzienki = u's';

// The items of a list whose items each end with the character 30.
QStringList pozycje(const QString &lista)
{
    QStringList out = lista.split(QChar(separator_wlotow));
    if (!out.isEmpty() && out.back().isEmpty())
        out.pop_back();
    return out;
}

int zaokraglij_w_gore(double v) { return int(std::floor(v + 0.5)); }

// The chamber of an inspection or water-meter chamber node, from its comment.
void komora_z_komentarza(mat_studzienka &m, const wezel &w)
{
    m.fittings.clear();
    m.max_extension_count = 0;
    m.extension_count = 0;
    m.height_all = 0;
    const int d = zaokraglij_w_gore(wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")) * 1000.0);
    m.diameter = uint16_t(d == 0 ? 200 : std::clamp(d, 0, 65535));
    m.cover_diameter = m.cover_height = m.cone_height = 0;
    m.height_bottom2inlet = m.cover_distance_from_border = m.extension_height = m.height_above_terrain = 0;
    const double s2 = wyc_kol(w.kom, w.obiekt, QStringLiteral("s2"));
    const double dno_min = std::min(w.dno.s1, w.dno.s2);
    m.height_ordinate = int32_t(std::nearbyint((s2 != 2000.0 ? s2 : dno_min) * 1000.0));
    m.rzedna_dna = m.height_ordinate / 1000.0;
    const double wys = (std::max(w.terp_ef.s1, w.terp_ef.s2) - std::min(m.rzedna_dna, dno_min)) * 1000.0;
    m.wysokosc_obliczona = wys > 0 ? uint16_t(std::min(std::nearbyint(wys), 65535.0)) : uint16_t(0);
    m.wloty_dna.clear();
    m.katy_wylotow.clear();
    m.korekta_wysokosci = 0;
    m.wloty_wezly = QString(QChar(separator_wlotow));
    const bool wodomierzowa = w.obiekt == QLatin1String("wodomierzowa");
    m.liczba_armatury = wodomierzowa ? 3 : 0;
    m.kind = wodomierzowa ? QChar(u'w') : QChar(u's');
    m.thickness = m.bottom_thickness = uint16_t(std::nearbyint(opcja_przekroj_grubosc_scianki * 10000.0));
    m.do_odswiezenia2 = 1;
    m.filter_diameter = m.filter_top_to_pipe_bottom_distance = 0;
}

} // namespace

int16_t DXF_Writer::studzienka(uint16_t tab_, uint16_t wez_, bool z_boku)
{
    const odcinek &o = profil(tab_);
    const wezel &w = o.wezly[wez_];
    const odcinek &r = rysowany();
    const wezel &wr = r.wezly[wez_];
    const bool S = widok_przekroju();
    mat_studzienka &m = biezacy_projekt.robocza_studzienka;
    m.diameter = 0;
    const double fp = fi(tab_, int32_t(wez_) - 1, QStringLiteral("s1"));
    const double fz = fi(tab_, wez_, QStringLiteral("s1"));
    int16_t idx = -1;
    if (w.obiekt == QLatin1String("rewizyjna") || w.obiekt == QLatin1String("wodomierzowa")) {
        komora_z_komentarza(m, w);
    } else if (w.obiekt == QLatin1String("sump")) {
        idx = znajdz_obiekt(tab_, wez_);
        if (idx < 0 || std::size_t(idx) >= biezacy_projekt.studzienki.size()) {
            error_spec e;
            e.kod = QChar(blad_studzienki);
            e.klucz = QStringLiteral("brak przypisanej studzienki");
            e.tekst = QStringLiteral("Profil: %1, węzeł: %2").arg(o.nazwa, w.wez);
            e.odcinek_idx = int16_t(tab_);
            e.wezel_idx = int16_t(wez_);
            e.kolor = 65535;
            error_add(e);
            return idx < 0 ? idx : int16_t(-1);
        }
        m = biezacy_projekt.studzienki[std::size_t(idx)];
    } else {
        return 0;
    }
    if (m.kind == QChar(u'w') && m.fittings.isEmpty()) {
        m.fittings = QStringLiteral("z;wod;z;");
        m.liczba_armatury = 3;
    }
    if (m.diameter == 0)
        return idx;
    if (m.cover_diameter == 0)
        m.cover_diameter = m.diameter;

    const double jx = jedn_na_metr_x;
    const double jy = jedn_na_metr_y;
    const double v = wsp_pionowy;
    const double D = m.diameter / 1000.0;
    const double Dc = m.cover_diameter / 1000.0;
    const double e = (S ? std::nearbyint((m.diameter - m.cover_diameter) / 2.0) : m.cover_distance_from_border) / 1000.0;
    const double la = S ? r.wsp_x_rysunku : wr.linia_a;
    double X0 = 0.0, Y0 = 0.0;
    if (S) {
        X0 = -7 * jx - D / 2 * r.wsp_x_rysunku;
        Y0 = biezacy_projekt.offy_przekroj * jy / 10 + 3 * jy +
             wysokosc_metryki() / 25.0 * jy;
    } else {
        X0 = r.przesuniecie_x + wr.linia_b - D / 2 * la;
        Y0 = (m.rzedna_dna - poziom_porownawczy) * v;
    }

    // The fittings row: profile sheet and scheme.
    if (!S && !m.fittings.isEmpty()) {
        const double d = wez_ == 0 ? fz : std::max(fp, fz);
        const double s = srednica_symbolu(d / 1000.0 * v, z_boku);
        const double n = m.liczba_armatury;
        double x0 = 0.0, y0 = 0.0, kat = 0.0;
        if (z_boku) {
            x0 = r.przesuniecie_x + wr.linia_b - n * s / 2;
            y0 = (w.dno.s1 - poziom_porownawczy + fz / 2000.0) * v + m.korekta_wysokosci / 1000.0 * v;
            if (m.korekta_wysokosci != 0) {
                const double lift = m.korekta_wysokosci / 1000.0;
                zetka(wez_, true, 0, 0, x0 - fp / 2000.0 * la, fp, fp, fp, w.dno.s1, w.dno.s1 + lift);
                zetka(wez_, true, 1, 0, x0 + fz / 2000.0 * la + n * s, fz, fz, fz, w.dno.s1 + lift, w.dno.s1);
            }
        } else {
            x0 = wr.dx - n * s / 2;
            y0 = wr.dy;
            kat = wr.kierunek;
        }
        QStringList kody = m.fittings.split(QLatin1Char(';'));
        if (!kody.isEmpty() && kody.back().isEmpty())
            kody.pop_back();
        if (!kody.isEmpty() && kody.size() <= 256 && klasa_wlaczona(klasa_obi_symb, tab_))
            rzad_armatury(*this, kody, x0, y0, s, fz, kat, {wr.dx, wr.dy, 0}, z_boku, wez_);
    }

    if (!z_boku) {
        if (m.do_odswiezenia2 == 0)
            return idx;
        if (idx >= 0)
            biezacy_projekt.studzienki[std::size_t(idx)].do_odswiezenia2 = 0;
        const double W = r.wsp_x_rysunku;
        circle_of_class(*this, {wr.dx, wr.dy, 0}, D / 2 * W, klasa_obi);
        if (m.cover_diameter != m.diameter) {
            const Point3D P0{wr.dx, wr.dy, 0};
            const Point3D c = wspl_obrot(P0, {wr.dx - (D / 2 - e - Dc / 2) * W, wr.dy, 0}, wr.kierunek);
            circle_of_class(*this, c, Dc / 2 * W, klasa_obi);
        }
        return idx;
    }

    const double Hc = m.cover_height / 1000.0;
    const double Hk = m.cone_height / 1000.0;
    const double H = m.height_all / 1000.0;
    const double Hw = m.wysokosc_obliczona / 1000.0;
    const double t = m.thickness / 10000.0;
    const double tb = m.bottom_thickness / 10000.0;
    const double teren = std::max(w.terp_ef.s1, w.terp_ef.s2);
    const auto L = [&](double ax, double ay, double bx, double by) { line_of_class({ax, ay, 0}, {bx, by, 0}, klasa_obi); };

    // 1. extension rings
    double F = std::nearbyint(teren * 1000.0 + m.height_above_terrain - m.rzedna_dna * 1000.0 - m.height_all);
    if (F < 0)
        F = 0;
    double R = 0.0;
    m.extension_count = 0;
    if (m.height_all != 0 && m.max_extension_count >= 0 && F > 0) {
        const uint16_t n = nadbudowa(X0 + e * la, Y0 + H * v,
                                     (teren + m.height_above_terrain / 1000.0 - m.rzedna_dna - H) * v, Dc,
                                     m.extension_height / 1000.0, 0, wez_, m.max_extension_count, t);
        R = F / 1000.0;
        m.extension_count = int8_t(std::min<uint16_t>(n, 127));
    }
    if (idx >= 0)
        biezacy_projekt.studzienki[std::size_t(idx)].extension_count = m.extension_count;
    // 2. wall mode
    const bool Wd = S || m.thickness >= 500;
    const double j = Wd ? 0.0 : -t;
    const double ww = Wd ? 1.0 : 0.0;
    // 3. cover
    const double yc = Y0 + (j + std::max(Hw, H) + (1 - ww) * t) * v;
    L(X0 + (e - ww * t) * la, yc, X0 + (e + Dc + ww * t) * la, yc);
    L(X0 + e * la, yc - 0.01 * v, X0 + (e + Dc) * la, yc - 0.01 * v);
    kreskowanie_wykluczenia.push_back({Point2D{X0 + (e - ww * t) * la, 0.0}, Point2D{X0 + (e + Dc + ww * t) * la, 0.0}});
    // mitres of the double walls at the cone
    const auto mitra = [&](double poziomo) {
        if (Hk == 0)
            return t;
        const double A = poziomo == 0 ? 90.0 : std::atan(Hk * v / (poziomo * la)) * 180.0 / M_PI;
        return t * std::tan((90.0 - A) / 2.0 * M_PI / 180.0);
    };
    const double aL = mitra(e);
    const double aR = mitra(D - Dc - e);
    const bool pl2r = o.pl2r_wart != 0;
    // 4. cone and shaft
    if (m.cover_height != 0 || m.cone_height != 0 || m.cover_diameter != m.diameter) {
        const double b = Hw - Hc - Hk - R;
        const double c = Hw - Hc - R;
        L(X0, Y0 + (j + b) * v, X0 + e * la, Y0 + (j + c) * v);
        L(X0 + (e + Dc) * la, Y0 + (j + c) * v, X0 + D * la, Y0 + (j + b) * v);
        if (Wd) {
            L(X0 - t * la, Y0 + (aL + j + b) * v, X0 - ww * t * la + e * la, Y0 + (aL + j + c) * v);
            L(X0 + (e + Dc + t) * la, Y0 + (aR + j + c) * v, X0 + (D + t) * la, Y0 + (aR + j + b) * v);
        }
        // 7. filter and the pipe inside the chamber; in the manhole view they keep their
        // heights above the chamber's bottom.
        if (m.filter_diameter != 0) {
            const double Df = m.filter_diameter / 1000.0;
            const double dno_wyl = pl2r ? w.dno.s2 : w.dno.s1;
            double h = 0.0;
            if (m.filter_top_to_pipe_bottom_distance == 0) {
                h = m.height_all == 0 ? teren - dno_wyl : H + m.rzedna_dna - dno_wyl;
                if (S)
                    h -= t;
            }
            const double yf = Y0 + (w.dno.s2 - m.rzedna_dna) * v;
            rysuj_filtr({pl2r ? X0 + (e + Dc) * la : X0 + (e + Df) * la, yf, 0}, Df, h, (w.dno.s2 - m.rzedna_dna) * 0.5,
                        h != 0, la, v);
            if (pl2r) {
                L(X0 + (e + Dc) * la, yf, X0 + D * la, yf);
                L(X0 + (e + Dc) * la, yf + w.fi.s1 / 1000.0 * v, X0 + D * la, yf + w.fi.s1 / 1000.0 * v);
            } else {
                const double yp = Y0 + (w.dno.s1 - m.rzedna_dna) * v;
                L(X0 + e * la, yp, X0, yp);
                L(X0 + e * la, yp + fp / 1000.0 * v, X0, yp + fp / 1000.0 * v);
            }
        }
        L(X0 + e * la, Y0 + (Hw + j) * v, X0 + e * la, Y0 + (j + c) * v);
        if (Wd)
            L(X0 + (e - ww * t) * la, Y0 + (Hw + j) * v, X0 + (e - ww * t) * la, Y0 + (j + c + aL) * v);
        L(X0 + (e + Dc) * la, Y0 + (j + c) * v, X0 + (e + Dc) * la, Y0 + (j + Hw) * v);
        if (Wd)
            L(X0 + (e + Dc + ww * t) * la, Y0 + (aR + j + c) * v, X0 + (e + Dc + ww * t) * la, Y0 + (j + Hw) * v);
    }
    // 5. walls
    const double Hx = m.height_all != 0 && m.max_extension_count >= 0 ? H : Hw;
    const double T = Y0 + (j + Hx - Hc - Hk) * v;
    const bool dno = m.without_bottom == 0;
    const bool cienka_z_dnem = !Wd && tb != 0 && m.thickness < 500;
    double yl = Y0;
    if (wez_ + 1u == o.wezly.size() && m.diameter == 110 && m.kind == QChar(u'n'))
        yl = Y0 + fi(tab_, int32_t(wez_) - 1, QStringLiteral("s2")) / 1000.0 * v;
    if (cienka_z_dnem)
        yl = Y0 - tb * v;
    L(X0, yl, X0, T);
    if (Wd) {
        L(X0 - t * la, dno ? yl - tb * v : yl, X0 - t * la, T + aL * v);
        if (!dno)
            L(X0 - t * la, yl, X0, yl);
    }
    const double yr = cienka_z_dnem ? Y0 - tb * v : Y0;
    L(X0 + D * la, T, X0 + D * la, yr);
    if (Wd) {
        L(X0 + (D + t) * la, T + aR * v, X0 + (D + t) * la, dno ? Y0 - tb * v : Y0);
        if (!dno)
            L(X0 + (D + t) * la, Y0, X0 + D * la, Y0);
    }
    // 6. bottom
    if (dno) {
        L(X0, Y0, X0 + D * la, Y0);
        if (Wd || tb != 0)
            L(X0 - ww * t * la, Y0 - tb * v, X0 + (D + ww * t) * la, Y0 - tb * v);
    }
    // 8. bottom ordinate
    if (std::min(w.dno.s1, w.dno.s2) != m.rzedna_dna && topcje.cb_ChamberBottomOrdinate) {
        symb_rzedna(float(X0 + D * la + 0.1 * jx), float(Y0), platform::format_fixed(m.rzedna_dna, 2), true, true,
                    false);
        line_of_class({X0 + (D + t) * la, Y0, 0}, {X0 + (D + t) * la + 0.4 * jx, Y0, 0}, klasa_koment);
    }

    // The inflow plan next to the manhole.
    if (topcje.cb_ManholeInletsSchemeNextToManhole) {
        double rr = 0.2 * jx;
        Point3D c{X0 + D / 2 * la, Y0 + Hw * v + 0.4 * jx, 0};
        if (S) {
            rr = 1 * jx;
            const double mt = std::min(std::min(w.ter_ef.s1, w.ter_ef.s2), std::min(w.terp_ef.s1, w.terp_ef.s2));
            c = {X0 - 4 * rr, Y0 + (mt - m.rzedna_dna) * v - 2 * rr, 0};
        }
        circle_of_class(*this, c, rr, klasa_obi);
        QStringList katy = pozycje(m.wloty_katy);
        if (!m.katy_wylotow.isEmpty()) {
            const QString k = m.katy_wylotow.section(QLatin1Char('/'), 2, 2).trimmed();
            double a = 90.0;
            if (!k.isEmpty() && !parse_number_any_separator(k, &a))
                a = std::nan("");
            if (std::isfinite(a))
                katy << platform::format_general(180.0 - a);
        }
        QStringList rozne;
        QList<int> ile;
        for (const QString &k : katy) {
            const qsizetype i = rozne.indexOf(k.trimmed());
            if (i < 0) {
                rozne << k.trimmed();
                ile << 1;
            } else {
                ++ile[i];
            }
        }
        tekst styl;
        styl = teksty(styl, QStringLiteral("t_kol"));
        for (qsizetype i = 0; i < rozne.size() && i < 256; ++i) {
            bool ok = false;
            const int a = rozne[i].toInt(&ok);
            if (!ok) // an angle that is not a whole number cannot be drawn; the others are
                continue;
            const Point3D koniec = wspl_obrot(c, {c.x + rr + 0.05 * jx, c.y, 0}, a + 180.0);
            line_colour_layer(*this, c, koniec, klasa_koment, klasa_obi);
            const int am = a % 360;
            QString opis = am == 0 || am == 180 || am == -180 ? QString() : QString::number(std::abs(180 - am));
            if (ile[i] > 1)
                opis += QStringLiteral("x") + QString::number(ile[i]);
            if (opis.isEmpty())
                continue;
            tekst t_ = styl;
            t_.tresc = opis;
            Point3D p = koniec;
            const double rad = a * M_PI / 180.0;
            if (180 - a > 0)
                p.y -= std::abs(std::sin(rad)) * 0.15 * v;
            if (std::abs(180 - a) > 90)
                p.x -= (std::abs(std::cos(rad)) * 0.13 + text_measurer().text_height(opis) * 1.5 / 100.0) * jx;
            text_of(t_, p, p, styl.wysokosc * jx, 0, 0);
        }
    }

    // The inflow marks on the section.
    if (topcje.cb_MarkInlets) {
        QStringList rz, sr, zr;
        if (!m.wloty_wezly.isEmpty() && odcinki.size() > 1) {
            rz = pozycje(m.wloty_dna);
            sr = pozycje(m.wloty_srednice);
            zr = pozycje(m.wloty_wezly);
            if (!zr.isEmpty() && zr.front().isEmpty())
                zr.pop_front();
        }
        if (!m.katy_wylotow.isEmpty()) {
            const QString o1 = m.katy_wylotow.section(QLatin1Char('/'), 0, 0).trimmed();
            const QString d1 = m.katy_wylotow.section(QLatin1Char('/'), 1, 1).trimmed();
            rz << (o1.isEmpty() ? platform::format_general(m.rzedna_dna) : o1);
            sr << (d1.isEmpty() ? QStringLiteral("160") : d1);
            zr << QStringLiteral("0|0");
        }
        if (rz.size() == sr.size() && rz.size() == zr.size() && !rz.isEmpty() && rz.size() <= 256) {
            tekst styl;
            styl = teksty(styl, QStringLiteral("t_kol"));
            bool kolor_ok = false;
            const int kolor = topcje.sag_Fonts.cell(2, 4).trimmed().toInt(&kolor_ok);
            const linia_def &k12 = definicje_linii[klasa_obi_symb];
            const QString dno1 = platform::format_fixed(w.dno.s1, 4);
            const QString dno2 = platform::format_fixed(w.dno.s2, 4);
            const QString dno_st = platform::format_fixed(m.rzedna_dna, 2);
            for (qsizetype i = 0; i < rz.size(); ++i) {
                double oo = 0.0, dd = 0.0;
                // An entry that is not a number is left out; the others are drawn.
                if (!parse_number_any_separator(rz[i].trimmed(), &oo) ||
                    !parse_number_any_separator(sr[i].trimmed(), &dd))
                    continue;
                const int p = zr[i].contains(QLatin1Char('|')) ? zr[i].section(QLatin1Char('|'), 0, 0).trimmed().toInt()
                                                               : 0;
                if (p != r.idp) {
                    const Point3D at{X0 + D / 2 * la, Y0 + (oo - m.rzedna_dna) * v + dd / 2000.0 * v, 0};
                    Insert_({0, 0, 1}, at, {dd * la / 2000.0, dd * v / 2000.0, 1.0}, 0.0, k12.kolor, {},
                            QStringLiteral("KOLIZJA"))
                        .write_to_DXF(IO_Chan, warstwa_dxf(k12.warstwa));
                }
                const QString tx = rz[i].trimmed();
                if (tx != dno1 && tx != dno2 && tx != dno_st) {
                    const double y = Y0 + (oo - m.rzedna_dna) * v;
                    line_of_class({X0 + 0.05 * jx, y, 0}, {X0 + 0.3 * jx, y, 0}, klasa_koment);
                    tekst t_ = styl;
                    t_.tresc = QStringLiteral("+") + platform::format_f(oo - m.rzedna_dna);
                    if (kolor_ok)
                        t_.kolor_tekstu = uint16_t(kolor);
                    const Point3D p3{X0 + 0.25 * jx, y, 0};
                    text_of(t_, p3, p3, styl.wysokosc * jx, 0, 90);
                }
            }
        }
    }
    return idx;
}
