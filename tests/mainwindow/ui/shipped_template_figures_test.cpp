// The figures every shipped document template prints on the sample project, after the
// program made its drawing and "Utwórz" made the estimate, checked against the project's
// records read here directly (the nodes, the crossings, the manholes, the bill of
// materials, the estimate) and worked out by hand, not through the tag engine.
#include "core/model/project_state.h"
#include "core/records/earthwork_slots.h"
#include "core/records/kosztorysy.h"
#include "core/records/sentinels.h"
#include "core/records/koszt_jednostki.h"
#include "core/state/option_globals.h"
#include "costs/ui/tkosztorys.h"
#include "platform/cp1250.h"
#include "platform/number_format.h"
#include "platform/rounding.h"
#include "program_home_support.h"
#include "templates/open_project/document_template.h"
#include "templates/tskojarzone_state.h"

#include <QAction>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

QString fixed(double x, int decimals) { return platform::format_fixed(x, decimals); }

// A printed number as a value ("1 234,56" and "1234.56" alike); NaN for no number.
double number(QString text)
{
    text.remove(QChar(' ')).remove(QChar(0xA0)).replace(QChar(','), QChar('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : std::nan("");
}

// The rows of the tables of an HTML document, each a list of its cells' texts.
QList<QStringList> table_rows(const QString &html)
{
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> rows;
    for (auto r = row.globalMatch(html); r.hasNext();) {
        QStringList cells;
        const QString inside = r.next().captured(1);
        for (auto c = cell.globalMatch(inside); c.hasNext();) {
            QString text = c.next().captured(1).remove(tag);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
            cells << text.trimmed();
        }
        rows << cells;
    }
    return rows;
}

bool drawn(const odcinek &o) { return o.rysuj && !o.wezly.empty(); }

// The project's earthwork total of one slot, summed here over the drawn profiles' nodes.
double earthwork(std::size_t s)
{
    double sum = 0.0;
    for (const odcinek &o : odcinki)
        if (drawn(o))
            for (const wezel &w : o.wezly)
                sum += s == slot::objetosc_obsypki ? std::max(0.0, w.objetosci_odcinka[s]) : w.objetosci_odcinka[s];
    return sum;
}

} // namespace

class ShippedTemplateFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void technicalDescription();
    void billOfMaterials();
    void nodeTables();
    void crossings();
    void manholeList();
    void estimates();

private:
    // The document of a shipped template: the text of an "rtf" one, the HTML of the others.
    QString document(const char *name);

    RunningProgram program_;
};

void ShippedTemplateFiguresTest::initTestCase()
{
    QVERIFY(program_.home.enter());
    QVERIFY(program_.start({program_.home.project()}));
    program_.form->action("a_Calculation")->trigger();
    auto *window = program_.form->findChild<TtKosztorys *>();
    QVERIFY(window && QTest::qWaitForWindowExposed(window, window_waits::window_ms));
    QTest::mouseClick(window->tools->widgetForAction(window->a_CalcMake), Qt::LeftButton);
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(1));
}

void ShippedTemplateFiguresTest::cleanupTestCase() { program_.leave(); }

QString ShippedTemplateFiguresTest::document(const char *name)
{
    const DocumentResult made = wypelnij_wzorzec(program_.home.config(QStringLiteral("templates/") + name), false);
    if (!made.made)
        return {};
    // Taken away once read, so that the next document of the name asks no question.
    QFile file(made.output);
    const QString text = made.output.endsWith(".rtf")
                             ? tskojarzone.re.plain_text()
                             : (file.open(QIODevice::ReadOnly) ? platform::decode_cp1250(file.readAll()) : QString());
    file.close();
    file.remove();
    return text;
}

// Every figure of the technical description. It printed the slopes (per cent) with "‰"
// and the embankment as the backfill (0,0 m³ where the estimate backfills 319,6 m³).
void ShippedTemplateFiguresTest::technicalDescription()
{
    const QString text = document("opis_techniczny.wzr");
    QVERIFY(!text.isEmpty());
    // Lengths, depths and slopes over the drawn profiles' nodes; a segment starts at every
    // node but the last.
    double length = 0, longest = 0, segments = 0, max_slope = 0, min_slope = 1e9, max_depth = 0, min_depth = 1e9;
    std::size_t crossing_count = 0;
    for (const odcinek &o : odcinki) {
        if (!drawn(o))
            continue;
        length += o.wezly.back().odl - o.wezly.front().odl;
        segments += double(o.wezly.size() - 1);
        crossing_count += o.kolizje.size();
        for (std::size_t i = 0; i < o.wezly.size(); ++i) {
            const wezel &w = o.wezly[i];
            max_depth = std::max({max_depth, w.zag.s1, w.zag.s2});
            min_depth = std::min({min_depth, w.zag.s1, w.zag.s2});
            if (i + 1 < o.wezly.size()) {
                longest = std::max(longest, w.dlug);
                max_slope = std::max(max_slope, std::fabs(w.spad));
                min_slope = std::min(min_slope, std::fabs(w.spad));
            }
        }
    }
    const double excavation = earthwork(slot::objetosc_wykopow);
    const double bedding = earthwork(slot::objetosc_podsypki);
    const double surround = earthwork(slot::objetosc_obsypki);
    const double embankment = earthwork(slot::objetosc_nasypow);
    const double exchange = earthwork(slot::objetosc_wymiany);
    const int loads = int(std::ceil(std::max(0.0, exchange - embankment) * 1.4 / 15.0));

    // The backfill is what the estimate prices as "Zasypanie wykopów".
    double priced_backfill = -1;
    for (const koszt_element &e : kosztorysy_projektu.otwarte_kosztorysy[0].elementy)
        for (const koszt_pozycja &p : e.pozycje)
            if (p.klucz.startsWith(QString::fromUtf8("Zasypanie wykopów")))
                priced_backfill = p.ilosc;
    QVERIFY(priced_backfill > 0);
    QCOMPARE(fixed(excavation - bedding - surround, 1), fixed(priced_backfill, 1));

    const QString expected[] = {
        QString::fromUtf8("Łączna długość tras: %1 m, w %2 odcinkach; najdłuższy odcinek ma %3 m.")
            .arg(fixed(length, 1), fixed(segments, 0), fixed(longest, 1)),
        QString::fromUtf8("Zagłębienie dna przewodów od %1 m do %2 m; spadki od %3 do %4 %.")
            .arg(fixed(min_depth, 2), fixed(max_depth, 2), fixed(min_slope, 2), fixed(max_slope, 2)),
        QString::fromUtf8("Liczba kolizji z istniejącym uzbrojeniem: %1. Liczba włączeń: %2.")
            .arg(crossing_count)
            .arg(biezacy_projekt.ilosc_wcinek),
        QString::fromUtf8("Objętość wykopów: %1 m3, w tym podsypka %2 m3 (warstwa %3 m) i obsypka %4 m3 (warstwa %5 m).")
            .arg(fixed(excavation, 1), fixed(bedding, 1), platform::format_general(opcja_podsypka), fixed(surround, 1),
                 platform::format_general(opcja_obsypka)),
        QString::fromUtf8("Zasypka wykopów gruntem rodzimym: %1 m3; nasypy: %2 m3. Powierzchnia ścian wykopów do "
                          "umocnienia: %3 m2; powierzchnia terenu do odtworzenia: %4 m2.")
            .arg(fixed(excavation - bedding - surround, 1), fixed(embankment, 1),
                 fixed(earthwork(slot::powierzchnia_scian), 1), fixed(earthwork(slot::powierzchnia_darni), 1)),
        QString::fromUtf8("(około %1 kursów samochodem samowyładowczym)").arg(loads),
    };
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + "\n--- in ---\n" + text));
    QVERIFY(!text.contains(QString::fromUtf8("‰")));
}

// Every row of the project's bill: name, unit and quantity as the bill holds them.
void ShippedTemplateFiguresTest::billOfMaterials()
{
    QList<QStringList> rows = table_rows(document("zestawienie_materialow.wzr"));
    QVERIFY(!rows.isEmpty());
    rows.removeFirst(); // the titles
    const std::vector<mat_stat> &bill = biezacy_projekt.zestawienie;
    QCOMPARE(rows.size(), qsizetype(bill.size()));
    for (std::size_t i = 0; i < bill.size(); ++i) {
        const QStringList &r = rows[qsizetype(i)];
        QCOMPARE(r.value(0), bill[i].dane_glowne.nazwa);
        QCOMPARE(r.value(1), koszt_jedn2txt(bill[i].dane_glowne.jednostka));
        QCOMPARE(r.value(2), fixed(bill[i].dane_glowne.ilosc, 2));
    }
}

// Every node row of every profile: name, chainage and the length of the segment it starts.
void ShippedTemplateFiguresTest::nodeTables()
{
    const QList<QStringList> rows = table_rows(document("tabela_wezlow.wzr"));
    QStringList printed;
    for (const QStringList &r : rows)
        if (r.size() >= 6 && !std::isnan(number(r[1])))
            printed << r[0] + " | " + r[1] + " | " + r[5];
    QStringList wanted;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            wanted << w.wez + " | " + fixed(w.odl, 2) + " | " + fixed(w.dlug, 2);
    QCOMPARE(printed, wanted);
}

// Every crossing of the current profile ("Kolizje profilu bieżącego"), for each profile
// in turn: its diameter, its chainage (its node's chainage plus its distance from the
// node) in the order of the chainage, and its bottom ordinate.
void ShippedTemplateFiguresTest::crossings()
{
    static const QRegularExpression line(
        QString::fromUtf8("średnica ([-0-9.,x]+) mm, w pikiecie ([-0-9.,]+) m; rzędna dna ([-0-9.,]+) m"));
    const uint16_t shown = aktywny_profil;
    int checked = 0;
    for (uint16_t p = 0; p < odcinki.size(); ++p) {
        aktywny_profil = p; // the profile whose crossings the document lists
        QStringList printed;
        for (auto m = line.globalMatch(document("kolizje.wzr")); m.hasNext();) {
            const auto found = m.next();
            printed << found.captured(1) + " | " + found.captured(2) + " | " + found.captured(3);
        }
        std::vector<const kolizja *> in_order;
        for (const kolizja &k : odcinki[p].kolizje)
            in_order.push_back(&k);
        std::stable_sort(in_order.begin(), in_order.end(), [](const kolizja *a, const kolizja *b) {
            return a->pikieta_wezla + a->odleglosc < b->pikieta_wezla + b->odleglosc;
        });
        QStringList wanted;
        for (const kolizja *k : in_order) {
            const QString size = fixed(k->srednica, 2) + (k->wysokosc != 0.0 ? "x" + fixed(k->wysokosc, 2) : QString());
            wanted << size + " | " + fixed(k->pikieta_wezla + k->odleglosc, 2) + " | " + fixed(k->rzedna, 2);
        }
        QCOMPARE(printed, wanted);
        checked += int(wanted.size());
    }
    aktywny_profil = shown;
    QVERIFY(checked > 0);
}

// Every manhole: its bottom ordinate and computed height.
void ShippedTemplateFiguresTest::manholeList()
{
    QList<QStringList> rows = table_rows(document("wykaz_studni.wzr"));
    QVERIFY(!rows.isEmpty());
    rows.removeFirst();
    const std::vector<mat_studzienka> &manholes = biezacy_projekt.studzienki;
    QVERIFY(!manholes.empty());
    QCOMPARE(rows.size(), qsizetype(manholes.size()));
    for (std::size_t i = 0; i < manholes.size(); ++i) {
        const QStringList &r = rows[qsizetype(i)];
        QCOMPARE(r.value(0), QString::number(i + 1));
        QCOMPARE(r.value(4), fixed(manholes[i].wysokosc_obliczona / 1000.0, 2));
        QCOMPARE(r.value(6), manholes[i].rzedna_dna == manhole_bottom_not_computed ? QString()
                                                                                   : fixed(manholes[i].rzedna_dna, 2));
    }
}

// The priced estimate's summary adds up, its VAT is 23 % of the net value to the grosz
// and the gross is net plus VAT; the blind estimate prints every position's quantity.
void ShippedTemplateFiguresTest::estimates()
{
    const kosztorys &estimate = kosztorysy_projektu.otwarte_kosztorysy[0];
    QMap<QString, double> summary;
    for (const QStringList &r : table_rows(document("kosztorys.wzr")))
        if (r.size() == 2)
            summary.insert(r[0], number(r[1]));
    const double net = summary.value("Razem netto");
    QCOMPARE(net, estimate.wartosc.netto / 100.0);
    // The parts of the net value, each rounded to the grosz for the print (the shipped
    // positions have no extras). "Koszty pośrednie" used to hold the profit on the
    // overheads that "Zysk" holds too.
    double parts = 0;
    for (const char *part : {"Robocizna", "Materiały", "Sprzęt", "Koszty pośrednie od robocizny",
                             "Koszty pośrednie od sprzętu", "Koszty zakupu materiałów", "Zysk"}) {
        QVERIFY2(summary.contains(QString::fromUtf8(part)), part);
        parts += summary.value(QString::fromUtf8(part));
    }
    // A position's net value is its unit price, rounded (upward) to the grosz, times its
    // quantity, while its parts are summed unrounded: a grosz of the unit price times the
    // quantity, and a grosz a part, apart at the most.
    double allowed = 0.07;
    for (const koszt_element &e : estimate.elementy)
        for (const koszt_pozycja &p : e.pozycje)
            allowed += (0.01 * p.ilosc + 0.07) * e.ilosc;
    QVERIFY2(parts <= net + 0.07, qPrintable(QString("%1 against %2").arg(parts).arg(net)));
    QVERIFY2(std::fabs(parts - net) <= allowed, qPrintable(QString("%1 against %2").arg(parts).arg(net)));
    QVERIFY(summary.value("Robocizna") > 0);
    const double vat = summary.value("VAT 23 %");
    const double gross = summary.value(QString::fromUtf8("Ogółem brutto"));
    const long long net_grosz = std::llround(net * 100);
    // 23 % of the net value in the program's rounding mode (upward, as the settings start)
    QVERIFY(platform::euro_rounding());
    QCOMPARE(std::llround(vat * 100), (net_grosz * 23 + 99) / 100);
    QCOMPARE(std::llround(gross * 100), net_grosz + std::llround(vat * 100));

    QStringList printed;
    for (const QStringList &r : table_rows(document("kosztorys_slepy.wzr")))
        if (r.size() == 7 && r[0].contains(QChar('.')) && r[0].front().isDigit()) // "element.position"
            printed << r[2] + " | " + r[4];
    QStringList wanted;
    for (const koszt_element &e : estimate.elementy)
        for (const koszt_pozycja &p : e.pozycje)
            wanted << p.opis + " | " + fixed(p.ilosc, 2);
    QCOMPARE(printed, wanted);
}

QTEST_MAIN(ShippedTemplateFiguresTest)
#include "shipped_template_figures_test.moc"
