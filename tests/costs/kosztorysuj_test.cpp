// Estimate generation: the groups of the bill of materials, the walk of a calculation
// scheme, a whole generation over a small project, and the differential estimate.
#include "costs/kosztorysuj.h"
#include "trasomat_paths.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/zestawienie_materialow.h"
#include "tests/costs/cost_fixture_support.h"
#include "qt_gtest_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace {

QString data_file(const QString &name)
{
    return QDir(QStringLiteral(TRASOMAT_TEST_DATA)).filePath(QStringLiteral("costs/") + name);
}

mat_stat bill_item(const QString &nazwa, char typ, double ilosc, double ilosc2 = 0.0, int32_t indeks = 0,
                   uint8_t jedn = jedn_szt)
{
    mat_stat m;
    m.dane_glowne.nazwa = nazwa;
    m.dane_glowne.indeks = indeks;
    m.dane_glowne.jednostka = jedn;
    m.dane_glowne.ilosc = ilosc;
    m.dane_glowne.ilosc2 = ilosc2;
    m.dane_dodatkowe.typ = QString(QChar(typ));
    return m;
}

// A bill with an item of every class, in an order that mixes them.
void fill_bill()
{
    biezacy_projekt.zestawienie = {
        bill_item("Rura PVC 200", 'r', 25.0, 0.0, 0, jedn_m),
        bill_item("Studzienka rewizyjna", 's', 1.0, 2.0, 1000),
        bill_item(QString::fromUtf8("Przykanalik fi 160, wys. 1.20 m"), 'a', 1.0, 1.2, 123),
        bill_item(QString::fromUtf8("Zasuwa DN 100"), 'a', 3.0, 4.0, 7),
        bill_item(QString::fromUtf8("Otulina 200"), 'i', 12.0, 0.0, 0, jedn_m),
        bill_item(QString::fromUtf8("Pompownia P1"), 'u', 1.0, 2.5),
        bill_item("Przepompownia", 'p', 2.0, 5.0, 1000),
        bill_item("Wodomierzowa", 'w', 4.0, 0.5, 1200),
        bill_item("Wpust deszczowy", 's', 2.0, 3.0, 9009202),
        bill_item("Geowłóknina", 'd', 40.0, 8.0, 0, jedn_m),
        bill_item("Przepompownia pusta", 'p', 0.0, 0.0, 800),
        bill_item("Rura PE 110", 'r', 7.0, 0.0, 0, jedn_m),
    };
}

struct Expected {
    QString tekst;
    double ilosc;
    uint8_t jedn;
    double par1;
};

class GenerationTest : public CostTest {
protected:
    GenerationTest()
    {
        kosztorysy_projektu.szablon_kosztorysu = data_file("calculation_scheme.ini");
        kosztorysy_projektu.plik_biblioteki = data_file("knrw.ini");
        kosztorysy_projektu.katalog_rms = {component('r', 2500, 0.0, 999), component('m', 150, 0.0, 12)};
        kosztorysy_projektu.stawki.n_vat = 23;
    }
    static schemat_kosztorysu walk(const QByteArray &ini)
    {
        return czytaj_schemat_kosztorysu(platform::ProfileFile::from_bytes(ini), "schemat");
    }
    static const kosztorys &estimate(std::size_t i) { return kosztorysy_projektu.otwarte_kosztorysy.at(i); }
};

TEST_F(GenerationTest, EachGroupTakesItsItemsInBillOrder)
{
    fill_bill();
    const std::vector<std::pair<QString, std::vector<Expected>>> cases = {
        {"rury", {{"Rura PVC 200", 25, jedn_m, 0}, {"Rura PE 110", 7, jedn_m, 0}}},
        {"PIPES", {{"Rura PVC 200", 25, jedn_m, 0}, {"Rura PE 110", 7, jedn_m, 0}}},
        {"izolacje", {{"Otulina 200", 12, jedn_m, 0}}},
        // The drop keeps its diameter, not its height.
        {"armatura", {{"Przykanalik fi 160", 1, jedn_szt, 1.2}, {"Zasuwa DN 100", 3, jedn_szt, 4}}},
        {"devices", {{"Pompownia P1", 1, jedn_szt, 2.5}}},
        // Summed heights 5.00 over 2 sumps: 2.50; a sump without quantity has no height.
        {"studzienki przepompowni", {{"studzienka fi 1000", 2, jedn_szt, 2.5}, {"studzienka fi 800", 0, jedn_szt, 0}}},
        // 0.5 / 4 = 0.125 rounds to even: 0.12. Drainage sumps and extra materials keep
        // their names and second quantities.
        {"sumps",
         {{"studzienka fi 1000", 1, jedn_szt, 2},
          {"studzienka wodomierzowa fi 1200", 4, jedn_szt, 0.12},
          {"Wpust deszczowy", 2, jedn_szt, 3},
          {QString::fromUtf8("Geowłóknina"), 40, jedn_m, 8}}},
    };
    for (const auto &[group, expected] : cases) {
        SCOPED_TRACE(group.toStdString());
        std::vector<schemat_pozycja> got;
        ASSERT_TRUE(pozycje_grupy(biezacy_projekt, group, &got));
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].tekst, expected[i].tekst);
            EXPECT_DOUBLE_EQ(got[i].ilosc, expected[i].ilosc);
            EXPECT_EQ(got[i].kat_jedn, expected[i].jedn);
            EXPECT_DOUBLE_EQ(got[i].par1_wart, expected[i].par1);
        }
    }
    std::vector<schemat_pozycja> none;
    EXPECT_FALSE(pozycje_grupy(biezacy_projekt, "Wykop", &none));
    EXPECT_TRUE(none.empty());
}

// A drainage sump whose outflow rises is a pump sump too: it keeps its name, which the
// library prices, and its second quantity. It was named "studzienka fi 9009201".
TEST_F(GenerationTest, ADrainageSumpThatPumpsKeepsItsName)
{
    const QString name = QString::fromUtf8("Studzienka rozdzielcza śred. 0.6 m");
    biezacy_projekt.zestawienie = {bill_item(name, 'p', 1.0, 1.5, 9009201), bill_item("Przepompownia", 'p', 1.0, 3.0, 1200)};
    std::vector<schemat_pozycja> got;
    ASSERT_TRUE(pozycje_grupy(biezacy_projekt, "studzienki przepompowni", &got));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].tekst, name);
    EXPECT_DOUBLE_EQ(got[0].par1_wart, 1.5);
    EXPECT_EQ(got[1].tekst, "studzienka fi 1200");
    EXPECT_DOUBLE_EQ(got[1].par1_wart, 3.0);
}

TEST_F(GenerationTest, SchemeWalkBuildsElementsAndPositionsInFileOrder)
{
    fill_bill();
    const platform::ProfileFile file = platform::ProfileFile::load(data_file("calculation_scheme.ini"));
    ASSERT_TRUE(file.exists());
    const schemat_kosztorysu s = czytaj_schemat_kosztorysu(file, "calculation_scheme");

    ASSERT_EQ(s.elementy.size(), 4u);
    // The position before the first element gets an element named after the scheme.
    EXPECT_EQ(s.elementy[0].nazwa, "calculation_scheme");
    EXPECT_DOUBLE_EQ(s.elementy[0].ilosc, 1.0);
    ASSERT_EQ(s.elementy[0].pozycje.size(), 1u);
    EXPECT_EQ(s.elementy[0].pozycje[0].tekst, "Tablica informacyjna");
    ASSERT_EQ(s.ostrzezenia.size(), 1);
    EXPECT_TRUE(s.ostrzezenia[0].contains("Tablica informacyjna"));
    EXPECT_TRUE(s.ostrzezenia[0].contains("calculation_scheme"));

    const schemat_element &ziemne = s.elementy[1];
    EXPECT_EQ(ziemne.nazwa, "Roboty ziemne");
    EXPECT_DOUBLE_EQ(ziemne.ilosc, 2.0);
    ASSERT_EQ(ziemne.pozycje.size(), 4u);
    EXPECT_DOUBLE_EQ(ziemne.pozycje[0].ilosc, 7.0); // "2*3,5" with either separator
    EXPECT_EQ(ziemne.pozycje[0].kat_jedn, jedn_szt);
    EXPECT_DOUBLE_EQ(ziemne.pozycje[1].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(ziemne.pozycje[2].ilosc, -1.0);
    EXPECT_DOUBLE_EQ(ziemne.pozycje[3].ilosc, 0.0); // "Geodezja": its condition is 0

    const schemat_element &kanal = s.elementy[2];
    EXPECT_DOUBLE_EQ(kanal.ilosc, 1.0); // no "q": multiplier 1
    // rury 2, armatura 2, urzadzenia 1, izolacje 1, studzienki 4, pump sumps 2
    EXPECT_EQ(kanal.pozycje.size(), 12u);
    EXPECT_EQ(s.elementy[3].nazwa, "Pominiety");
    EXPECT_DOUBLE_EQ(s.elementy[3].ilosc, 0.0);
}

TEST_F(GenerationTest, ValuesThatAreNoNumbersCountZeroAndAreNamed)
{
    const schemat_kosztorysu s = walk("[E]\nel=1\nq=2+\n"
                                      "[F]\nel=1\nq=3\ncond=tak\n"
                                      "[G]\nel=1\nq=1,5\ncond=0,0\n"
                                      "[H]\nel=1\ncond= 2 \n"
                                      "[A]\nq=abc\n"
                                      "[B]\nq=\n"
                                      "[C]\nq=4\ncond=\n"
                                      "[D]\nq=1/0\n"
                                      "[Z]\nq=5\n");
    ASSERT_EQ(s.elementy.size(), 4u);
    EXPECT_DOUBLE_EQ(s.elementy[0].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(s.elementy[1].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(s.elementy[2].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(s.elementy[3].ilosc, 1.0);
    const auto &p = s.elementy[3].pozycje;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_DOUBLE_EQ(p[0].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(p[1].ilosc, 0.0); // an empty "q" is 0, no fault
    EXPECT_DOUBLE_EQ(p[2].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(p[3].ilosc, 0.0);
    EXPECT_DOUBLE_EQ(p[4].ilosc, 5.0); // the walk went on to the end
    ASSERT_EQ(s.ostrzezenia.size(), 5);
    EXPECT_TRUE(s.ostrzezenia[0].startsWith("[E] q=2+"));
    EXPECT_TRUE(s.ostrzezenia[1].startsWith("[F] cond=tak"));
    EXPECT_TRUE(s.ostrzezenia[2].startsWith("[A] q=abc"));
    EXPECT_TRUE(s.ostrzezenia[3].startsWith("[C] cond="));
    EXPECT_TRUE(s.ostrzezenia[4].startsWith("[D] q=1/0"));
}

TEST_F(GenerationTest, ASchemeWithoutSectionsOrFileGivesNothing)
{
    EXPECT_TRUE(walk("").elementy.empty());
    EXPECT_TRUE(walk("q=1\nel=1\n").elementy.empty());
}

TEST_F(GenerationTest, GenerationInsertsPricedPositionsAndReportsMissingOnes)
{
    biezacy_projekt.dane_proj.inwestor = "Gmina";
    error_spec other;
    other.kod = u'd';
    error_add(other);
    error_spec old_cost;
    old_cost.kod = u'k';
    error_add(old_cost);

    const wynik_kosztorysowania w = kosztorysuj();
    ASSERT_TRUE(w.wykonano);
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);
    const kosztorys &e = estimate(0);
    EXPECT_EQ(biezacy_kosztorys, 0);
    EXPECT_EQ(e.dane.inwestor, "Gmina");
    // "Pominiety" has multiplier 0: not added. "Kanal" holds nothing of an empty project.
    ASSERT_EQ(e.elementy.size(), 3u);
    EXPECT_EQ(e.elementy[0].opis, "calculation_scheme");
    EXPECT_EQ(e.elementy[1].opis, "Roboty ziemne");
    EXPECT_DOUBLE_EQ(e.elementy[1].ilosc, 2.0);
    EXPECT_EQ(e.elementy[2].opis, "Kanal");
    EXPECT_TRUE(e.elementy[2].pozycje.empty());

    // Only "Wykop" of quantity above 0 is inserted, priced from the library.
    ASSERT_EQ(e.elementy[1].pozycje.size(), 1u);
    const koszt_pozycja &wykop = e.elementy[1].pozycje[0];
    EXPECT_EQ(wykop.klucz, "Wykop");
    EXPECT_EQ(wykop.opis, "Wykop liniowy");
    EXPECT_DOUBLE_EQ(wykop.ilosc, 7.0);
    ASSERT_EQ(wykop.materialy.size(), 2u);
    EXPECT_EQ(wykop.materialy[0].cena, 2500u);
    EXPECT_GT(e.wartosc.netto, 0);

    // The missing position stays without components, named on the error list, which
    // lost the cost entries of the run before and kept the others.
    ASSERT_EQ(e.elementy[0].pozycje.size(), 1u);
    EXPECT_TRUE(e.elementy[0].pozycje[0].materialy.empty());
    EXPECT_TRUE(w.brak_pozycji);
    ASSERT_EQ(lista_bledow.size(), 2u);
    EXPECT_EQ(lista_bledow[0].kod, u'd');
    EXPECT_EQ(lista_bledow[1].kod, u'k');
    EXPECT_EQ(lista_bledow[1].tekst, "Tablica informacyjna");

    // One warning message once the estimate shows: the position before the first element.
    EXPECT_TRUE(ui.fake.texts("warning").isEmpty());
    kosztorysuj_komunikaty(w);
    const QStringList warnings = ui.fake.texts("warning");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("Tablica informacyjna"));
    EXPECT_EQ(tKosztorys.Caption, tKosztorys.title() + " - [1/1] ");
}

// A new project used to start with a labour rate and VAT of 0: every labour row came out
// 0,00 and the gross equalled the net without a word.
TEST_F(GenerationTest, ALabourRateOrVatOfZeroIsNamedOnTheErrorList)
{
    struct Case {
        const char *what;
        bool one_rate;
        int32_t rate;
        uint8_t vat;
        QStringList named; // keys of the entries, in order
    };
    const Case cases[] = {
        {"rates set", true, 4200, 23, {}},
        {"one rate of 0", true, 0, 23, {"stawka roboczogodziny"}},
        {"catalogue rates, a rate of 0 not in force", false, 0, 23, {}},
        {"VAT 0", false, 4200, 0, {"VAT"}},
        {"both", true, 0, 0, {"stawka roboczogodziny", "VAT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        kosztorysy_projektu.jednolita_stawka = c.one_rate;
        kosztorysy_projektu.stawka_rg = c.rate;
        kosztorysy_projektu.stawki.n_vat = c.vat;
        const wynik_kosztorysowania w = kosztorysuj();
        ASSERT_TRUE(w.wykonano);
        QStringList named;
        for (const error_spec &e : lista_bledow)
            if (e.kod == u'c') {
                named << e.klucz;
                EXPECT_TRUE(e.tekst.contains("0")) << e.tekst.toStdString();
            }
        EXPECT_EQ(named, c.named); // a run takes the entries of the run before off
        EXPECT_EQ(w.zerowe_parametry, !c.named.isEmpty());
    }
}

TEST_F(GenerationTest, MissingSchemeNamesTheFileAndAddsNoEstimate)
{
    kosztorysy_projektu.szablon_kosztorysu = data_file("no_such_scheme.ini");
    error_spec old_cost;
    old_cost.kod = u'k';
    error_add(old_cost);
    const wynik_kosztorysowania w = kosztorysuj();
    EXPECT_FALSE(w.wykonano);
    EXPECT_FALSE(schemat_kosztorysu_istnieje());
    EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy.empty());
    EXPECT_EQ(lista_bledow.size(), 1u);
    const QStringList errors = ui.fake.texts("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("no_such_scheme.ini"));
}

// A project of two manholes and two pump sumps (heights 2.5 each), all of 1 m.
class ProjectGenerationTest : public GenerationTest {
protected:
    ProjectGenerationTest()
    {
        odcinki.clear();
        odcinek o;
        o.nazwa = "K";
        o.networktype = u'k';
        o.stala = 0; // the inverts as entered: the generation recomputes the project first
        odcinki.push_back(o);
        node("S1", {100.0, 100.0});
        node("S2", {100.0, 100.0});
        node("P1", {99.5, 100.5}); // the outflow lies above the inflow: a pump sump
        node("P2", {99.5, 100.5});
        node("E", {100.0, 100.0}, "");
    }
    static void node(const QString &wez, std::array<double, 2> dno, const QString &obiekt = "rewizyjna")
    {
        wezel w;
        w.id = uint16_t(odcinki[0].wezly.size());
        w.wez = wez;
        w.obiekt = obiekt;
        w.kom = obiekt.isEmpty() ? QString() : QStringLiteral("@1.0");
        w.mat = "PVC";
        w.fi = {200.0, 200.0};
        w.dlug = 10.0;
        w.dno = {dno[0], dno[1]};
        w.terp_ef = {102.0, 102.0};
        w.ter_ef = {102.0, 102.0};
        w.ter = w.ter_ef;
        w.terp = w.terp_ef;
        odcinki[0].wezly.push_back(w);
    }
    void scheme(const QByteArray &text)
    {
        ASSERT_TRUE(dir_.isValid());
        kosztorysy_projektu.szablon_kosztorysu = dir_.filePath("schemat.ini");
        QFile f(kosztorysy_projektu.szablon_kosztorysu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
};

TEST_F(ProjectGenerationTest, PumpSumpsAndAnIgnoredKeyReportedOnce)
{
    scheme("[Studnie]\nel=1\n[studzienki]\n[Pompownie]\nel=1\n[studzienki przepompowni]\n");
    tKosztorysOptions.m_IgnoredList = {"STUDZIENKA FI 1000"};
    kosztorysy_projektu.komunikat_ignorowanych = true;

    const wynik_kosztorysowania w = kosztorysuj();
    ASSERT_TRUE(w.wykonano);
    // The manholes and the pump sumps carry the ignored key: nothing is inserted and the
    // key is listed once.
    const kosztorys &e = estimate(0);
    ASSERT_EQ(e.elementy.size(), 2u);
    EXPECT_TRUE(e.elementy[0].pozycje.empty());
    EXPECT_TRUE(e.elementy[1].pozycje.empty());
    EXPECT_EQ(tKosztorys.lista_zignorowanych, QStringList{"studzienka fi 1000"});
    EXPECT_FALSE(w.brak_pozycji);
    kosztorysuj_komunikaty(w);
    EXPECT_EQ(ui.fake.texts("notice"), QStringList{"Zignorowane pozycje:\nstudzienka fi 1000"});
    kosztorysy_projektu.komunikat_ignorowanych = false; // the options say no
    kosztorysuj_komunikaty(w);
    EXPECT_EQ(ui.fake.texts("notice").size(), 1);

    // Without the ignore list: the pump sump item gives quantity 2 and height 2.50.
    tKosztorysOptions.m_IgnoredList.clear();
    const wynik_kosztorysowania again = kosztorysuj();
    ASSERT_EQ(again.kosztorys, 1);
    const kosztorys &f = estimate(1);
    ASSERT_EQ(f.elementy[0].pozycje.size(), 1u);
    EXPECT_DOUBLE_EQ(f.elementy[0].pozycje[0].ilosc, 2.0);
    EXPECT_DOUBLE_EQ(f.elementy[0].pozycje[0].par1_wart, 2.0);
    ASSERT_EQ(f.elementy[1].pozycje.size(), 1u);
    const koszt_pozycja &pump = f.elementy[1].pozycje[0];
    EXPECT_EQ(pump.opis, "studzienka fi 1000");
    EXPECT_DOUBLE_EQ(pump.ilosc, 2.0);
    EXPECT_DOUBLE_EQ(pump.par1_wart, 2.5);
    EXPECT_TRUE(tKosztorys.lista_zignorowanych.isEmpty());
    EXPECT_TRUE(again.brak_pozycji); // no library entry for the sumps
    EXPECT_EQ(biezacy_kosztorys, 1);
    // The bill the estimate counted them in is its look's: the project is only read.
    EXPECT_TRUE(biezacy_projekt.studzienki_przepompowni.empty());
}

class DifferentialTest : public CostTest {};

TEST_F(DifferentialTest, HoldsTheDifferencesAndASecondOneDoesNotCountTheFirst)
{
    open({element({position(10.0, {component('m', 100, 1.0)}, "Rura")}, 1.0, "Kanal")});
    open({element({position(4.0, {component('m', 100, 1.0)}, "Rura")}, 1.0, "Kanal")}, -1);
    kosztorysy_projektu.otwarte_kosztorysy[0].dane.inwestor = "Gmina";
    tKosztorys.przelicz();

    ASSERT_TRUE(tKosztorys.a_CalcDiff());
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 3u);
    const kosztorys &d = kosztorysy_projektu.otwarte_kosztorysy[2];
    EXPECT_EQ(d.znak, 0);
    EXPECT_FALSE(d.zmieniony);
    EXPECT_TRUE(d.plik.isEmpty());
    EXPECT_EQ(d.dane.inwestor, "Gmina");
    ASSERT_EQ(d.elementy.size(), 1u);
    ASSERT_EQ(d.elementy[0].pozycje.size(), 1u);
    EXPECT_DOUBLE_EQ(d.elementy[0].pozycje[0].ilosc, 6.0);
    EXPECT_EQ(d.elementy[0].pozycje[0].wartosc.netto, 600);
    EXPECT_EQ(biezacy_kosztorys, 2);
    EXPECT_EQ(tKosztorys.Caption, tKosztorys.title() + " - [3/3] ");

    // "Kosztorys ujemny" leaves it as it is; a second one still holds 10 - 4.
    tKosztorys.toggle_negative();
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[2].znak, 0);
    ASSERT_TRUE(tKosztorys.a_CalcDiff());
    const kosztorys &d2 = kosztorysy_projektu.otwarte_kosztorysy[3];
    EXPECT_DOUBLE_EQ(d2.elementy[0].pozycje[0].ilosc, 6.0);
    EXPECT_EQ(d2.elementy[0].pozycje[0].wartosc.netto, 600);
}

TEST_F(DifferentialTest, KeepsEveryMergedElementAndNeedsSomethingToMerge)
{
    EXPECT_FALSE(tKosztorys.a_CalcDiff());
    open({});
    EXPECT_FALSE(tKosztorys.a_CalcDiff()); // an estimate without elements merges to nothing
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);

    std::vector<koszt_element> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(element({position(1.0, {})}, 1.0, QString("E%1").arg(i)));
    open(std::move(many));
    tKosztorys.przelicz();
    ASSERT_TRUE(tKosztorys.a_CalcDiff());
    const kosztorys &d = kosztorysy_projektu.otwarte_kosztorysy.back();
    ASSERT_EQ(d.elementy.size(), 300u);
    EXPECT_EQ(d.elementy[299].opis, "E299");
}

} // namespace
