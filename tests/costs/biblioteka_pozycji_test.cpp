// The position library: reading a section, inserting positions with their components.
#include "costs/biblioteka_pozycji.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"
#include "tests/costs/cost_fixture_support.h"

#include <QTemporaryDir>

namespace {

// Adds a small price catalogue and a library path to the fresh state of CostTest. A test writes
// the library file with library(), builds a target with estimate(), inserts positions and looks at
// them through at().
class LibraryTest : public CostTest {
protected:
    LibraryTest()
    {
        // Only the path is set here; the file does not exist until a test calls library().
        kosztorysy_projektu.plik_biblioteki = dir_.filePath("knrw.ini");
        // These two entries price the components of section K1: material 12 at 150 and labour 999
        // at 2500. K1's equipment 77 is left out on purpose of the lookup, so it shows the
        // defaults.
        kosztorysy_projektu.katalog_rms.push_back(item('m', 12, QString::fromUtf8("Cegła"), 20, 150));
        kosztorysy_projektu.katalog_rms.push_back(item('r', 999, "Murarz", 30, 2500));
    }
    static koszt_material item(char kind, int32_t indeks, const QString &name, uint8_t unit, uint32_t cena)
    {
        koszt_material m = component(kind, cena, 0.0, indeks);
        m.mat.nazwa = name;
        m.mat.jednostka = unit;
        return m;
    }
    // Writes the text as Windows-1250, so "¤" becomes a single byte in the file. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void library(const QString &text)
    {
        ASSERT_TRUE(platform::write_file_bytes(kosztorysy_projektu.plik_biblioteki, platform::encode_cp1250(text)));
    }
    // One estimate with one element of `n` positions named P0, P1, ...
    static void estimate(int n)
    {
        koszt_init();
        // The element has to be there before the positions, because an insert into an element that
        // does not exist does nothing. With n = 0 it stays empty and the next insert lands at
        // at(0).
        koszt_wstaw_element(0, koszt_element{});
        for (int i = 0; i < n; ++i) {
            koszt_pozycja p;
            p.opis = QString("P%1").arg(i);
            koszt_wstaw_pozycje(0, uint16_t(i), p, QString(), false);
        }
    }
    // Looks only into element 0 of the first estimate. The reference points into the live list, so
    // fetch it again after each insert.
    static const koszt_pozycja &at(std::size_t i) { return kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje[i]; }

    QTemporaryDir dir_;
};

// The literals are split after \xA4 where a digit or a letter from a to f follows, since a hex
// escape would otherwise swallow it. K1 has an empty component 3 between filled ones, and ALIASX
// points to a section that is not in the file.
const char *const library_text =
    "[K1]\r\nopis=Mur z cegły\r\nkat_nazwa=KNR 2-02\r\nkat_nr=0101\r\nkat_jedn=60\r\nkat_tab=101\r\nkat_kol=2\r\n"
    "kat_wer=3\r\npomR=1050\r\nkolor=clYellow\r\n1=m\xC2\xA4" "2.5\xC2\xA4" "12040\r\n2=r\xC2\xA4" "1,5\xC2\xA4" "999\r\n"
    "3=\r\n4=s\xC2\xA4" "0.1\xC2\xA4" "77\r\n"
    "[ALIAS1]\r\nalias=K1\r\n"
    "[ALIASX]\r\nalias=NIEMA\r\n"
    "[BAD]\r\nopis=Zla\r\n1=m\xC2\xA4" "abc\xC2\xA4" "12040\r\n2=m\xC2\xA4" "1\xC2\xA4" "x12040\r\n3=m\xC2\xA4" "2\xC2\xA4" "12040\r\n"
    "[TAG]\r\nopis=Tag\r\n1=m\xC2\xA4@_wlasne1\xC2\xA4" "12040\r\n";

TEST_F(LibraryTest, InsertingAtAPlaceMovesTheOthersUp)
{
    estimate(3);
    koszt_pozycja n;
    n.opis = "Nowa";
    // The result is the place where the position landed.
    EXPECT_EQ(koszt_wstaw_pozycje(0, 0, n, QString(), false), 0);
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje.size(), 4u);
    EXPECT_EQ(at(0).opis, "Nowa");
    EXPECT_EQ(at(1).opis, "P0");
    EXPECT_EQ(at(3).opis, "P2");
    EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony);
    EXPECT_EQ(koszt_wstaw_pozycje(0, 90, n, QString(), false), 4); // past the end: appended
    // 0 is also the answer to an insert at the front, so the result alone does not tell that
    // nothing was inserted; the element count below shows that no element was created.
    EXPECT_EQ(koszt_wstaw_pozycje(5, 0, n, QString(), false), 0);  // no such element: nothing
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].elementy.size(), 1u);
}

TEST_F(LibraryTest, LibraryPositionBringsItsDataAndPricedComponents)
{
    library(QString::fromUtf8(library_text));
    estimate(0);
    koszt_pozycja n;
    n.klucz = "K1";
    n.ilosc = 4.0;
    // With true as the fifth argument the section named by klucz fills the position; the other
    // tests of plain positions pass false.
    koszt_wstaw_pozycje(0, 0, n, QString(), true);
    const koszt_pozycja &p = at(0);
    EXPECT_EQ(p.klucz, "K1");
    EXPECT_EQ(p.opis, QString::fromUtf8("Mur z cegły"));
    EXPECT_EQ(p.kat_nazwa, "KNR 2-02");
    EXPECT_EQ(p.kat_jedn, 60);
    EXPECT_EQ(p.kat_tab, 101);
    EXPECT_EQ(p.kat_kol, 2);
    EXPECT_EQ(p.kat_wer, 3);
    EXPECT_EQ(p.pomR, 1050);
    EXPECT_DOUBLE_EQ(p.ilosc, 4.0); // the caller's quantity stays
    // Four component keys give three components: the empty "3=" is passed over and reading goes on
    // to "4=".
    ASSERT_EQ(p.materialy.size(), 3u);
    EXPECT_EQ(p.materialy[0].rodzaj, u'm');
    EXPECT_EQ(p.materialy[0].mat.indeks, 12); // the unit digits dropped
    EXPECT_EQ(p.materialy[0].mat.nazwa, QString::fromUtf8("Cegła"));
    // Norms are read with a point or a comma: "2.5" here and "1,5" for the labour below.
    EXPECT_DOUBLE_EQ(p.materialy[0].naklad, 2.5);
    EXPECT_EQ(p.materialy[0].cena, 150u);
    // The labour index 999 is found whole in the catalogue, while the material's 12040 was cut to
    // 12.
    EXPECT_EQ(p.materialy[1].cena, 2500u);
    EXPECT_DOUBLE_EQ(p.materialy[1].naklad, 1.5);
    EXPECT_EQ(p.materialy[2].rodzaj, u's'); // not in the catalogue: the kind's default, price 0
    EXPECT_EQ(p.materialy[2].cena, 0u);
    EXPECT_TRUE(lista_bledow.empty());
}

TEST_F(LibraryTest, SingleLabourRateAndAlias)
{
    library(QString::fromUtf8(library_text));
    // With the single rate on, labour costs 3100 instead of the catalogue's 2500, in both price
    // fields.
    kosztorysy_projektu.jednolita_stawka = true;
    kosztorysy_projektu.stawka_rg = 3100;
    estimate(0);
    koszt_pozycja n;
    n.klucz = "ALIAS1";
    koszt_wstaw_pozycje(0, 0, n, QString(), true);
    // The inserted position carries the key of the section the alias leads to, not the alias
    // itself.
    EXPECT_EQ(at(0).klucz, "K1");
    EXPECT_EQ(at(0).opis, QString::fromUtf8("Mur z cegły"));
    ASSERT_EQ(at(0).materialy.size(), 3u);
    EXPECT_EQ(at(0).materialy[1].cena, 3100u);
    EXPECT_EQ(at(0).materialy[1].cena2, 3100);
    EXPECT_EQ(at(0).materialy[0].cena, 150u); // materials keep the catalogue price

    // Read directly, an alias section is described as "alias".
    EXPECT_EQ(koszt_czytaj_poz_from_ini(kosztorysy_projektu.plik_biblioteki, "ALIAS1", {}).opis, "alias");
    // A section that is not in the file still yields a position, described as "Position".
    EXPECT_EQ(koszt_czytaj_poz_from_ini(kosztorysy_projektu.plik_biblioteki, "NONE", {}).opis, "Position");
}

TEST_F(LibraryTest, MissingPositionAndAliasToNothingAreRecorded)
{
    library(QString::fromUtf8(library_text));
    estimate(2);
    // Each pass inserts at place 2 and pushes the earlier ones up, so at(2) is the newest
    // position. A failed lookup still inserts what the caller gave, without components, and
    // records one error.
    for (const char *key : {"NIEMA", "ALIASX", ""}) {
        koszt_pozycja n;
        n.klucz = key;
        n.opis = "Podana";
        koszt_wstaw_pozycje(0, 2, n, QString(), true);
        EXPECT_EQ(at(2).opis, "Podana") << key;
        EXPECT_TRUE(at(2).materialy.empty()) << key;
    }
    ASSERT_EQ(lista_bledow.size(), 3u);
    EXPECT_EQ(lista_bledow[0].kod, u'k');
    EXPECT_EQ(lista_bledow[0].klucz, "brak pozycji");
    EXPECT_EQ(lista_bledow[0].tekst, "NIEMA");
    EXPECT_EQ(lista_bledow[0].odcinek_idx, 3); // three positions in element 0, plus 0
    // The error names the key that was asked for, not the alias's missing target NIEMA.
    EXPECT_EQ(lista_bledow[1].tekst, "ALIASX");
}

TEST_F(LibraryTest, BadComponentsAreSkippedAndNamedTagNormsFilledFirst)
{
    library(QString::fromUtf8(library_text));
    biezacy_projekt.dane_proj.wlas1 = "3,5";
    estimate(0);
    struct Case {
        const char *key;
        std::vector<double> norms;     // of the components inserted
        std::vector<const char *> bad; // the component keys named
    };
    // In BAD the first component has a norm that is no number and the second a bad index, so only
    // the third, with norm 2, gets in.
    const std::vector<Case> cases{
        {"BAD", {2.0}, {"[BAD] 1=", "[BAD] 2="}},
        {"TAG", {3.5}, {}}, // a norm of one tag: the tag's value, its comma normalised
    };
    for (const Case &c : cases) {
        koszt_pozycja n;
        n.klucz = c.key;
        QStringList warnings;
        // Messages go into the list when one is passed. Inserting at place 0 keeps the newest
        // position at at(0) for every case.
        koszt_wstaw_pozycje(0, 0, n, QString(), true, nullptr, &warnings);
        ASSERT_EQ(at(0).materialy.size(), c.norms.size()) << c.key;
        for (std::size_t i = 0; i < c.norms.size(); ++i)
            EXPECT_DOUBLE_EQ(at(0).materialy[i].naklad, c.norms[i]) << c.key;
        ASSERT_EQ(warnings.size(), qsizetype(c.bad.size())) << c.key;
        for (std::size_t i = 0; i < c.bad.size(); ++i)
            EXPECT_TRUE(warnings[qsizetype(i)].startsWith(c.bad[i])) << warnings[qsizetype(i)].toStdString();
    }
    // Without a list to take them, the skipped components are shown.
    koszt_pozycja n;
    n.klucz = "BAD";
    koszt_wstaw_pozycje(0, 0, n, QString(), true);
    // Two skipped components make one warning. The count also shows that the calls with a list
    // above displayed none.
    EXPECT_EQ(ui.fake.texts("warning").size(), 1);
}

TEST_F(LibraryTest, LoadKnrFileSortsSectionsAndKeepsKeys)
{
    EXPECT_FALSE(LoadKnrFile(dir_.filePath("none.ini")));
    library(QString::fromUtf8(library_text));
    ASSERT_TRUE(LoadKnrFile(kosztorysy_projektu.plik_biblioteki));
    // All five sections are kept, aliases and BAD included, in key order: ALIAS1, ALIASX, BAD, K1,
    // TAG, although K1 comes first in the file.
    ASSERT_EQ(biblioteka_knr.size(), 5u);
    EXPECT_EQ(biblioteka_knr[0].klucz, "ALIAS1");
    EXPECT_EQ(biblioteka_knr[0].opis, "alias");
    EXPECT_EQ(biblioteka_knr[3].klucz, "K1");
    // The colour has red in the lowest byte, as in VCL's 0x00BBGGRR, so full red and green give
    // 0x00FFFF.
    EXPECT_EQ(biblioteka_knr[3].kolor, 0x00FFFFu); // clYellow
    EXPECT_EQ(biblioteka_knr[4].klucz, "TAG");
}

} // namespace
