// The node descriptions of the profile sheet: one vertical text per node on the table's
// top edge with a leader up to the node's object, and the placement of every collected
// text (descriptions and the labels of terrain, crossings, tubes and boundaries) so that
// neighbours do not overlap.
#include "drawing/writer/dxf_writer.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/error_list.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "drawing_model/text_entities.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "templates/tag_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    const DrawingInputs &in = run.in;
    return in.options.cb_DescriptionOnLeft ? szerokosc(run, r) : szerokosc(run, l);
}

// The first line of a node's description: the record that keeps its place when texts are
// spread without moving the nodes' descriptions. Its further lines move like labels, to
// its right.
bool opis_wezla(const tekst &t)
{
    return (t.rodzaj_elementu.isNull() || t.rodzaj_elementu == QChar(0)) && t.pierwsza_linia;
}

// The bottom of the pipe at node k, drawing units.
double spod_rury(const DrawingRun &run, uint16_t p, uint16_t k)
{
    const DrawingInputs &in = run.in;
    const odcinek &o = in.profiles[p];
    const wezel &n = o.wezly[k];
    const double srednica = std::max(n.fi.s1, n.fi.s2) / 1000.0;
    return run.y_rzednej(mniejsza(n.dno) - srednica * o.rzedna / 2.0);
}

// How much longer than its measure (the face at the text's height) a description's line is
// taken: as long as the preview and the printer draw it, whose font is this much larger than
// the text's height (the CAD program's font runs about as long).
constexpr double zapas_czcionki = text_em_per_height;

// The mark that ends a description shortened to its room.
const QChar znak_skrotu(0x2026);

// How node k's description is laid out: its lines stand side by side to the right of the
// node, one gap apart, each as long as the room above it allows, from the table's top up
// to the lowest thing the profile shows over the line (the pipe, its bedding, the
// terrain, a manhole, a crossing, a label), never above the bottom of the pipe at the
// node and, for the first line, the leader's top, less a gap; and no further to the
// right than the next text standing on the table, so that the placement moves none.
struct UkladOpisu {
    DrawingRun &run;
    tekst styl;        // the style of the comment class
    double od = 0.0;   // the line's near edge from its leader, drawing units
    double h = 0.0;    // a line's height
    double w = 0.0;    // the gap from one line to the next
    double x = 0.0;    // the leader of line 0
    double rura = 0.0; // the bottom of the pipe at the node: no line reaches above it
    double T = 0.0;    // the leader's top: the bottom of the node's object, over line 0
    size_t linii = 1;  // the lines that fit before the next text
    std::vector<double> miejsca; // the room of each line, found as it is needed

    // The length of a line as it is drawn: on the preview and on paper at the style's width
    // factor in a font zapas_czcionki times its height, which covers the CAD program's font
    // (a "txt", say) too.
    double dlugosc(const QString &s) const
    {
        return zapas_czcionki * styl.szerokosc * run.miara().text_width(s) / 100.0 * run.jedn_na_metr_x;
    }
    double miejsce(size_t i)
    {
        while (miejsca.size() <= i) {
            const double r = x + double(miejsca.size()) * w;
            const double x0 = r - od - h, x1 = r - od;
            const double stopa = 0.25 * run.jedn_na_metr_y;
            double gora = std::min(run.przeszkody.lowest_above(x0, x1, stopa), rura);
            if (miejsca.empty())
                gora = std::min(gora, T);
            miejsca.push_back(gora - 0.25 * run.jedn_na_metr_y - stopa);
        }
        return miejsca[i];
    }
    bool miesci(const QString &s, size_t i) { return dlugosc(s) <= miejsce(i); }
};

// The right end of the room of node k's description: the next text standing on the
// table (a label collected before the descriptions, the next described node), or for
// the last node the next drawn profile's title column or ruler, or the usual gap between
// profiles after the last one.
double prawa_granica(const DrawingRun &run, uint16_t p, size_t k, double x)
{
    const DrawingInputs &in = run.in;
    const odcinek &o = in.profiles[p];
    double granica = std::numeric_limits<double>::infinity();
    for (size_t j = k + 1; j < o.wezly.size(); ++j)
        if (o.wezly[j].dlug != 0.0 || j + 1 == o.wezly.size()) {
            granica = x_wezla(run, o, j);
            break;
        }
    if (!std::isfinite(granica)) {
        granica = x + run.odstep_profili * run.jedn_na_metr_x / 10.0;
        for (size_t q = size_t(p) + 1; q < in.profiles.size(); ++q) {
            const odcinek &nast = in.profiles[q];
            if (!nast.rysuj || nast.wezly.empty() || nast.dlugosc == 0.0)
                continue;
            // The title column, or the ruler of elevations 0.7 before the profile.
            const double kolumna = in.options.cb_TitleColumnBeforeEveryProfile ? run.szer_kolumny_tytulow : 0.8;
            granica = x_wezla(run, nast, 0) - kolumna * run.jedn_na_metr_x;
            break;
        }
    }
    for (const tekst &t : run.lista_tekstow)
        if (t.pozycja > x && t.pozycja < granica)
            granica = t.pozycja;
    return granica;
}

// Where a word that fits its line up to `najdalej` characters breaks: before the last
// consonant followed by a vowel that leaves `najmniej` characters or more on each side, as
// Polish words break between syllables; else as far as it fits.
qsizetype miejsce_podzialu(const QString &slowo, qsizetype najdalej, qsizetype najmniej)
{
    static const QString samogloski = QString::fromUtf8("aąeęioóuyAĄEĘIOÓUY");
    const auto litera = [](QChar c) { return c.isLetter(); };
    for (qsizetype m = najdalej; m >= najmniej; --m)
        if (m + 1 < slowo.size() && litera(slowo[m]) && !samogloski.contains(slowo[m]) &&
            samogloski.contains(slowo[m + 1]))
            return m;
    return najdalej;
}

// The warning that node k's description did not fit its room and was shortened: the
// designer shortens it or makes room for it (a lower comparison level, a larger vertical
// scale, a wider gap between the nodes).
void zglos_skrocony_opis(DrawingRun &run, uint16_t p, uint16_t k)
{
    const DrawingInputs &in = run.in;
    const odcinek &o = in.profiles[p];
    const wezel &w = o.wezly[k];
    error_spec e;
    e.kod = QChar(blad_opisu);
    e.klucz = read_lang_msg(QStringLiteral("msg_DescriptionShortened"), QString::fromUtf8("opis węzła skrócony"));
    e.tekst = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_DescriptionShortenedDesc"),
                      QString::fromUtf8("Profil: %s, węzeł: %s. Opis nie mieści się nad tabelą i został skrócony: "
                                        "skróć go albo zrób mu miejsce.")),
        {o.nazwa, w.wez.isEmpty() ? QString::number(k + 1) : w.wez.text()});
    e.odcinek_idx = int16_t(p);
    e.wezel_idx = int16_t(k);
    e.miejsce = error_place_of(p, k, in.profiles);
    e.kolor = 65535;
    run.blad(e);
}

// Node k's description broken into the lines its room holds: at blanks, a word longer
// than a line at a hyphen into pieces of three characters or more, and a line that holds
// no such piece left blank. What the lines cannot hold is cut off, and the last line that
// holds the mark ends with it.
QString uloz_opis(DrawingRun &run, uint16_t p, uint16_t k, double T, const QString &tresc)
{
    const DrawingInputs &in = run.in;
    if (tresc.trimmed().isEmpty())
        return tresc;
    UkladOpisu u{run};
    u.styl.pozycja = -1; // styled, not collected
    u.styl.tresc = QStringLiteral("0");
    u.styl = run.teksty(u.styl, QStringLiteral("t_kom"));
    const double jx = run.jedn_na_metr_x;
    u.od = u.styl.odstep_od * jx;
    u.h = u.styl.wysokosc * jx;
    u.w = szerokosc(run, u.styl);
    const double kotwica = x_wezla(run, in.profiles[p], k);
    // A text standing on the table just left of the node pushes the description right.
    u.x = kotwica;
    for (const tekst &t : run.lista_tekstow)
        if (t.pozycja <= kotwica)
            u.x = std::max(u.x, t.pozycja + odstep(run, t, u.styl));
    u.rura = spod_rury(run, p, k);
    u.T = T;
    const double granica = prawa_granica(run, p, k, kotwica);
    u.linii = 1;
    while (u.x + double(u.linii) * u.w + u.w < granica && u.linii < 256)
        ++u.linii;

    QStringList linie;
    QString biezaca;
    bool obciete = false;
    // Ends the current line; false when no further line fits.
    const auto dalej = [&]() {
        linie << (biezaca.isEmpty() ? QStringLiteral(" ") : biezaca);
        biezaca.clear();
        return size_t(linie.size()) < u.linii;
    };
    // A word breaks at a hyphen into pieces of at least this many characters.
    const qsizetype najmniej = 3;
    const QStringList akapity = tresc.split(QStringLiteral("\\P"));
    for (qsizetype a = 0; a < akapity.size() && !obciete; ++a) {
        if (a > 0 && !dalej()) {
            obciete = true;
            break;
        }
        for (const QString &slowo : akapity[a].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString reszta = slowo;
            while (!reszta.isEmpty()) {
                const size_t i = size_t(linie.size());
                const QString dluzsza = biezaca.isEmpty() ? reszta : biezaca + QLatin1Char(' ') + reszta;
                if (u.miesci(dluzsza, i)) {
                    biezaca = dluzsza;
                    reszta.clear();
                } else if (!biezaca.isEmpty() || reszta.size() < 2 * najmniej ||
                           !u.miesci(reszta.left(najmniej) + QLatin1Char('-'), i)) {
                    // The word goes to the next line; a line that holds not even the
                    // shortest piece of it stays blank.
                    if (!dalej()) {
                        obciete = true;
                        break;
                    }
                } else {
                    qsizetype m = najmniej;
                    while (m + najmniej < reszta.size() && u.miesci(reszta.left(m + 1) + QLatin1Char('-'), i))
                        ++m;
                    m = miejsce_podzialu(reszta, m, najmniej);
                    biezaca = reszta.left(m) + QLatin1Char('-');
                    reszta = reszta.mid(m);
                    if (!dalej()) {
                        obciete = true;
                        break;
                    }
                }
            }
            if (obciete)
                break;
        }
    }
    if (!biezaca.isEmpty())
        linie << biezaca;
    if (obciete) {
        while (!linie.isEmpty() && linie.back().trimmed().isEmpty())
            linie.pop_back();
        // The mark at the end of the last line that holds it, taking the place of as
        // many characters as it needs; with no line of text, alone on the first line
        // that holds it.
        bool oznaczone = false;
        while (!linie.isEmpty() && !oznaczone) {
            const size_t i = size_t(linie.size() - 1);
            QString ostatnia = linie.back().trimmed();
            if (ostatnia.endsWith(QLatin1Char('-')))
                ostatnia.chop(1);
            while (!ostatnia.isEmpty() && !u.miesci(ostatnia + znak_skrotu, i))
                ostatnia = ostatnia.left(ostatnia.size() - 1).trimmed();
            if (u.miesci(ostatnia + znak_skrotu, i)) {
                linie.back() = ostatnia + znak_skrotu;
                oznaczone = true;
            } else {
                linie.pop_back();
            }
        }
        for (size_t i = 0; !oznaczone && i < u.linii; ++i) {
            if (u.miesci(QString(znak_skrotu), i)) {
                linie << QString(znak_skrotu);
                oznaczone = true;
            } else {
                linie << QStringLiteral(" ");
            }
        }
    }
    while (!linie.isEmpty() && linie.back().trimmed().isEmpty())
        linie.pop_back();
    if (obciete)
        zglos_skrocony_opis(run, p, k);
    return linie.join(QStringLiteral("\\P"));
}

} // namespace

// The top of node k's leader line.
static double gora_opisu(const DrawingRun &run, uint16_t p, uint16_t k)
{
    const DrawingInputs &in = run.in;
    const odcinek &o = in.profiles[p];
    const wezel &n = o.wezly[k];
    const double P = run.poziom_porownawczy;
    const double wsp = run.wsp_pionowy;
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const auto Y = [&run](double v) { return run.y_rzednej(v); };
    const double dno_min = mniejsza(n.dno);
    const QString ob = n.obiekt.toLower();
    const auto ma = [&ob](const char *s) { return ob.contains(QString::fromUtf8(s)); };
    const auto zmienna = [&](int i) { return object_variable_number(int8_t(i), p, k, 1, in.profiles); };

    double T = in.options.cb_VerticalLinesToTerrainLine ? Y(mniejsza(n.ter_ef)) : Y(dno_min) - 0.01 * jx;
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
        const int16_t idx = run.obiekt_wezla(p, k);
        if (idx >= 0 && size_t(idx) < in.project.studzienki.size()) {
            const mat_studzienka &s = in.project.studzienki[size_t(idx)];
            T = (s.rzedna_dna - s.bottom_thickness / 10000.0 - P - 0.03) * wsp;
        }
    }
    if (ma("rurociąg") || ma("trójnik") || ma("nawiertka")) {
        const double os = zmienna(1);
        const double d = zmienna(0) / 2000.0;
        if (!in.options.cb_VerticalLinesToTerrainLine)
            T = Y(std::min(dno_min, os - d));
    }
    if (ma("rów"))
        T = (zmienna(0) - P - 0.05) * wsp;
    if (ma("spust"))
        T = Y(dno_min) - 0.33 * jy;
    if (ma("zawor") || (ma("hydrant") && wyciag_var(1, p, k, false, 1, in.profiles) == QLatin1String("0")) || ma("szafka") ||
        ma("przejscie")) {
        if (in.options.cb_1PipeLine) {
            T = Y(dno_min) - in.symbol_ratio * 0.5 * jx;
        } else {
            const double f = fi(p, k, QStringLiteral("s1"), in.profiles);
            T = Y(dno_min - std::max(f * 0.25 / 1000.0, in.symbol_ratio * 0.5 * jx / wsp));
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
    const uint16_t p = run.rysowany_profil;
    if (p >= in.profiles.size())
        return;
    const odcinek &o = in.profiles[p];
    for (size_t k = 0; k < o.wezly.size(); ++k) {
        const wezel &n = o.wezly[k];
        if (n.dlug == 0.0 && k + 1 != o.wezly.size())
            continue;
        const double T = gora_opisu(run, p, uint16_t(k));
        QString c = n.kom;
        if (!c.isEmpty()) {
            c = wypelnij_linie(n.kom, QStringLiteral("htm"), run.tagi(p, int32_t(k), 0, 11111));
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
        t.tresc = uloz_opis(run, p, uint16_t(k), T, !zachowuje && zbiornik ? n.obiekt : c);
        t.pozycja = x_wezla(run, in.profiles[p], uint16_t(k));
        t.pozycja_2 = T;
        t.znacznik = 1;
        run.teksty(t, QStringLiteral("t_kom"));
    }
    run.gory_budynkow.clear();
}

void DXF_Writer::rozmiesc_i_pisz_teksty()
{
    std::vector<tekst> &t = run.lista_tekstow;
    if (t.empty())
        return;
    const size_t n = t.size();
    for (tekst &x : t) {
        x.pozycja_robocza = x.pozycja;
        x.przesuniety = 0;
    }
    std::stable_sort(t.begin(), t.end(), [](const tekst &a, const tekst &b) { return a.pozycja < b.pozycja; });

    if (!in.options.cb_RearrangeCommentsWithoutMoveNodes) {
        for (size_t i = 0; i + 1 < n; ++i) {
            double w = odstep(run, t[i], t[i + 1]);
            if (t[i + 1].pozycja > t[i].pozycja_robocza + w) {
                t[i + 1].pozycja_robocza = t[i + 1].pozycja;
                continue;
            }
            if (t[i].pozycja_2 > t[i + 1].pozycja_2 && i > 0 && t[i].pozycja <= t[i - 1].pozycja_robocza + w) {
                std::swap(t[i], t[i + 1]);
                t[i].pozycja_robocza = t[i - 1].pozycja_robocza + odstep(run, t[i - 1], t[i]);
                w = odstep(run, t[i], t[i + 1]);
            }
            t[i + 1].pozycja_robocza = t[i].pozycja_robocza + w;
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (!opis_wezla(t[i]))
                continue;
            t[i].pozycja_robocza = t[i].pozycja;
            for (size_t j = i + 1; j < n; ++j) {
                const double w = odstep(run, t[j - 1], t[j]);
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
                    const double w = odstep(run, t[j], t[j + 1]);
                    if (t[j].pozycja_robocza < t[j + 1].pozycja_robocza - w)
                        break;
                    t[j].pozycja_robocza = t[j + 1].pozycja_robocza - w;
                }
            }
        }
    }

    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const bool linie = run.klasa_wlaczona(klasa_koment);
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

