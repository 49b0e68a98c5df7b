// The position editor's logic: the preview, fixed net and gross values, Cancel, the
// components and the library entries it writes.
#include "costs/biblioteka_pozycji.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "platform/cp1250.h"
#include "platform/profile_file.h"
#include "platform/text_file.h"
#include "tests/costs/cost_fixture_support.h"

#include <QTemporaryDir>

namespace {

// Runs the position editor against a stored estimate and against a library file on disk. The tests
// open tKosztorysPoz on an estimate row or a library entry, feed it text through its take_ methods
// or components through MatInsert, and read the outcome from the display rows and from the shared
// working copy edytowana_pozycja. Stored data may change only through b_OKClick; b_CancelClick
// must leave them as they were. Prices and values are whole hundredths, quantities and norms are
// doubles. The estimate is computed before an editor opens, so there are stored values to compare
// with.
class PositionEditor : public CostTest {
protected:
    PositionEditor()
    {
        kosztorysy_projektu.metoda_obliczen = 0;
        kosztorysy_projektu.stawki.n_vat = 23;
        open({element({position(2, {component('r', 1000, 1.5), component('m', 200, 3.0, 7)}, "p")}, 1.0, "E")});
        tKosztorys.tabs_odswiez(0);
        tKosztorys.przelicz();
    }
};

// Norms and prices stay the same here, so going from quantity 2 to 4 must exactly double the net
// value, and only in the working copy.
TEST_F(PositionEditor, QuantityIsPreviewedAndCancelRestoresTheStoredValues)
{
    tKosztorysPoz.open_estimate(0, 0);
    const int32_t before = stored(0, 0, 0).wartosc.netto;
    EXPECT_EQ(tKosztorysPoz.rows[3], "2.00");
    ASSERT_TRUE(tKosztorysPoz.take_row(3, "4"));
    EXPECT_EQ(stored(0, 0, 0).ilosc, 2.0); // the data stay
    EXPECT_EQ(edytowana_pozycja.wartosc.netto, 2 * before);
    tKosztorysPoz.b_CancelClick();
    EXPECT_EQ(stored(0, 0, 0).wartosc.netto, before);
    // A preview alone must not mark the estimate as changed, because nothing in it differs.
    EXPECT_FALSE(kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony);
}

// A typed gross value is turned back into a fixed net value: at 23% VAT, 12300 / 1.23 = 10000.
// Rows 6, 8 and 9 then show net, VAT and gross derived from that net value.
TEST_F(PositionEditor, GrossGivesAFixedNetValue)
{
    tKosztorysPoz.open_estimate(0, 0);
    ASSERT_TRUE(tKosztorysPoz.take_row(9, "123.00"));
    EXPECT_EQ(edytowana_pozycja.wartosc.wart_netto, 10000);
    EXPECT_EQ(tKosztorysPoz.rows[6], "100.00");
    EXPECT_EQ(tKosztorysPoz.rows[8], "23.00");
    EXPECT_EQ(tKosztorysPoz.rows[9], "123.00");
    ASSERT_TRUE(tKosztorysPoz.b_OKClick());
    EXPECT_EQ(stored(0, 0, 0).wartosc.wart_netto, 10000);
    EXPECT_EQ(stored(0, 0, 0).wartosc.brutto, 12300);
    EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony);
}

// A wart_netto other than 0 stands in for the computed net value, and 0 means that no value is
// fixed. Typing 0 therefore brings back the value computed from the components.
TEST_F(PositionEditor, ZeroInTheNetRowChangesOnlyTheWorkingCopy)
{
    stored(0, 0, 0).wartosc.wart_netto = 5000;
    // The fixed value was written straight into the stored position, so netto follows it only
    // after a computation.
    tKosztorys.przelicz();
    tKosztorysPoz.open_estimate(0, 0);
    EXPECT_EQ(tKosztorysPoz.rows[6], "50.00");
    ASSERT_TRUE(tKosztorysPoz.take_row(6, "0"));
    EXPECT_EQ(edytowana_pozycja.wartosc.wart_netto, 0);
    EXPECT_EQ(stored(0, 0, 0).wartosc.wart_netto, 5000);
    EXPECT_NE(tKosztorysPoz.rows[6], "50.00"); // the computed value shows
    tKosztorysPoz.b_CancelClick();
    EXPECT_EQ(stored(0, 0, 0).wartosc.wart_netto, 5000);
    EXPECT_EQ(stored(0, 0, 0).wartosc.netto, 5000);
}

TEST_F(PositionEditor, BadNumbersAreRefusedAndKeepTheWorkingCopy)
{
    tKosztorysPoz.open_estimate(0, 0);
    EXPECT_FALSE(tKosztorysPoz.take_row(3, "abc"));
    EXPECT_EQ(edytowana_pozycja.ilosc, 2.0);
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
    // Percentages are held in hundredths, as the 1050 for 10.5 below shows; 700 is beyond the
    // accepted range.
    EXPECT_FALSE(tKosztorysPoz.take_percent(QChar('r'), "700"));
    EXPECT_FALSE(tKosztorysPoz.take_reference("KNR", "2-01", "70000", "1", "1"));
    // The reference is padded for display: table 101 becomes 0101, and columns 2 and 3 become
    // 0203.
    EXPECT_TRUE(tKosztorysPoz.take_reference("KNR", "2-01", "101", "2", "3"));
    EXPECT_EQ(tKosztorysPoz.rows[0], "KNR 2-01 0101-0203");
    EXPECT_TRUE(tKosztorysPoz.take_percent(QChar('m'), "10.5"));
    EXPECT_EQ(edytowana_pozycja.pomM, 1050);
}

// A position index of -1 opens the element itself. Row 2 is then its name and row 3 its
// multiplier, while the net value in row 6 cannot be edited.
TEST_F(PositionEditor, ElementModeEditsNameAndMultiplier)
{
    tKosztorysPoz.open_estimate(0, -1);
    EXPECT_EQ(tKosztorysPoz.rows[2], "E");
    EXPECT_FALSE(tKosztorysPoz.row_editable(6));
    ASSERT_TRUE(tKosztorysPoz.take_row(2, "Roboty"));
    ASSERT_TRUE(tKosztorysPoz.take_row(3, "2"));
    ASSERT_TRUE(tKosztorysPoz.b_OKClick());
    const koszt_element &el = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0];
    EXPECT_EQ(el.opis, "Roboty");
    EXPECT_EQ(el.ilosc, 2.0);
}

// The last argument of MatInsert chooses between inserting (true) and changing the current
// component (false). A change with nothing to replace falls back to inserting.
TEST_F(PositionEditor, ChangeOnAnEmptyGridInsertsAndReplacingConvertsUnits)
{
    tKosztorysPoz.open_estimate(0, 0);
    edytowana_pozycja.materialy.clear();
    koszt_material kg = component('m', 100, 0, 9);
    kg.mat.jednostka = 33;
    tKosztorysPoz.MatInsert(kg, true, false); // Change with no component: inserted
    ASSERT_EQ(edytowana_pozycja.materialy.size(), 1u);
    edytowana_pozycja.materialy[0].naklad = 1500;
    koszt_material t = component('m', 100, 0, 10);
    t.mat.jednostka = 34;
    ui.fake.answers = {platform::Answer::Yes};
    // After the Yes, the norm is converted along with the unit: 1500 in unit 33 becomes 1500 /
    // 1000 = 1.5 in unit 34.
    tKosztorysPoz.MatInsert(t, true, false);
    EXPECT_DOUBLE_EQ(edytowana_pozycja.materialy[0].naklad, 1.5);
    koszt_material m = component('m', 100, 0, 11);
    m.mat.jednostka = 40;
    // Units 34 and 40 have no conversion between them, so the norm keeps its number and the user
    // gets a warning instead.
    tKosztorysPoz.MatInsert(m, true, false);
    EXPECT_DOUBLE_EQ(edytowana_pozycja.materialy[0].naklad, 1.5);
    EXPECT_EQ(ui.fake.texts("warning").size(), 1);
    // Inserting adds a component with norm 0, shown red, at the end.
    tKosztorysPoz.MatInsert(kg, true, true);
    ASSERT_EQ(edytowana_pozycja.materialy.size(), 2u);
    EXPECT_EQ(tKosztorysPoz.MatRefresh()[1].naklad_colour, QColor(Qt::red));
    tKosztorysPoz.mat_delete(0);
    // Index 9 belongs to the component inserted last, which shows that the deletion took the first
    // one.
    EXPECT_EQ(edytowana_pozycja.materialy[0].mat.indeks, 9);
}

// Library tests work on a real file in a temporary directory. The member dir_ is constructed
// before the constructor body runs, so the path can be built from it there.
class LibraryEditor : public CostTest {
protected:
    LibraryEditor() { kosztorysy_projektu.plik_biblioteki = dir_.filePath("knrw.ini"); }

    // The text goes out as cp1250 bytes, so the line ends are exactly those in the string. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void write_file(const QString &text)
    {
        ASSERT_TRUE(platform::write_file_bytes(kosztorysy_projektu.plik_biblioteki, platform::encode_cp1250(text)));
    }
    // Opened without text translation, so \r\n stays visible and a search such as "\r\n3=" can
    // match the start of a line.
    QString file_text() const
    {
        QFile f(kosztorysy_projektu.plik_biblioteki);
        f.open(QIODevice::ReadOnly);
        return platform::decode_cp1250(f.readAll());
    }
    // The library entry of the section, as the list holds it.
    void list_entry(const QString &klucz)
    {
        koszt_pozycja p;
        p.klucz = klucz;
        p.opis = "Wykop";
        p.knr_nr = "K-1";
        // open_library takes a position in this list, so the first entry pushed is opened with 0.
        biblioteka_knr.push_back(p);
    }
    QTemporaryDir dir_;
};

// A component line holds kind, norm and index, split by the separator. The norm may be a number or
// a formula; a formula is kept as text in tekst2 and shown in blue. In the second line, 34020
// resolves to index 34, the catalogue item that has unit 20.
TEST_F(LibraryEditor, WrittenEntryReadsBackEqualAndKeepsUnknownKeys)
{
    const QString sep(QChar(0xA4));
    write_file("[W1]\r\nopis=Wykop\r\nknr_nr=K-1\r\nwlasny=zostaje\r\n1=r" + sep + "1,5" + sep + "12\r\n2=m" + sep
               + "@_ko_x" + sep + "34020\r\n3=s" + sep + "2" + sep + "5\r\n");
    kosztorysy_projektu.katalog_rms = {component('m', 250, 0, 34)};
    kosztorysy_projektu.katalog_rms[0].mat.jednostka = 20;
    list_entry("W1");
    tKosztorysPoz.open_library(0);
    ASSERT_EQ(edytowana_pozycja.materialy.size(), 3u);
    EXPECT_DOUBLE_EQ(edytowana_pozycja.materialy[0].naklad, 1.5);
    EXPECT_EQ(edytowana_pozycja.materialy[1].tekst2, "@_ko_x");
    EXPECT_EQ(tKosztorysPoz.MatRefresh()[1].naklad_colour, QColor(Qt::blue));
    EXPECT_EQ(edytowana_pozycja.materialy[1].mat.indeks, 34);
    ASSERT_TRUE(tKosztorysPoz.take_percent(QChar('m'), "2.5"));
    ASSERT_TRUE(tKosztorysPoz.take_reference("KNR", "2-01", "101", "2", "3"));
    // Copied before the removals below, so it still has three components and the free reference.
    // Only its first two components are compared later.
    const koszt_pozycja written = edytowana_pozycja;

    // The third component and the free reference are removed: their keys go too.
    tKosztorysPoz.mat_delete(2);
    edytowana_pozycja.knr_nr.clear();
    ASSERT_TRUE(tKosztorysPoz.b_OKClick());
    const QString text = file_text();
    EXPECT_TRUE(text.contains("wlasny=zostaje"));
    EXPECT_FALSE(text.contains("knr_nr"));
    EXPECT_FALSE(text.contains("\r\n3="));
    EXPECT_TRUE(text.contains("2=m" + sep + "@_ko_x" + sep + "34020"));
    // Norms are read with a comma but written with a point and five decimals, so 1,5 comes back as
    // 1.50000.
    EXPECT_TRUE(text.contains("1=r" + sep + "1.50000" + sep + "12"));
    // The source section had no colour; saving adds one, and it reads back below as 0xFFFFFF.
    EXPECT_TRUE(text.contains("kolor=clWhite"));

    const koszt_pozycja header = koszt_czytaj_poz_from_ini(kosztorysy_projektu.plik_biblioteki, "W1", {});
    EXPECT_EQ(header.opis, written.opis);
    EXPECT_EQ(header.kat_nazwa, written.kat_nazwa);
    EXPECT_EQ(header.kat_jedn, written.kat_jedn);
    EXPECT_EQ(header.pomM, written.pomM);
    EXPECT_EQ(header.kolor, 0xFFFFFFu);
    EXPECT_TRUE(header.knr_nr.isEmpty());
    // The header and the components are read by separate functions, so both are needed to prove
    // the round trip.
    const std::vector<koszt_material> back = read_library_components(kosztorysy_projektu.plik_biblioteki, "W1");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].naklad, written.materialy[0].naklad);
    EXPECT_EQ(back[1].tekst2, written.materialy[1].tekst2);
}

// Brackets, an equals sign or a line break in a section name would break the structure of the
// file, so OK must fail before anything is written.
TEST_F(LibraryEditor, KeysTheFileCannotHoldAreRefused)
{
    for (const QString key : {"a[b", "a]", "x=y", "two\nlines", ""}) {
        tKosztorysPoz.open_library(-1);
        edytowana_pozycja.klucz = key;
        if (key.isEmpty()) {
            EXPECT_TRUE(tKosztorysPoz.b_OKClick()); // an empty key writes nothing
            continue;
        }
        EXPECT_FALSE(tKosztorysPoz.b_OKClick()) << key.toStdString();
    }
    EXPECT_FALSE(QFile::exists(kosztorysy_projektu.plik_biblioteki));
    // One error for each of the four bad keys; the empty key is accepted silently.
    EXPECT_EQ(ui.fake.texts("error").size(), 4);
}

TEST_F(LibraryEditor, DuplicateTakesTheNextFreeKeyAndOverwriteAsks)
{
    write_file("[X]\r\nopis=a\r\n[X1]\r\nopis=b\r\n[X2]\r\nopis=c\r\n");
    list_entry("X");
    tKosztorysPoz.open_library(0, true);
    // The list holds only X, while X1 and X2 exist just in the file, so the search for a free key
    // has to look at the file's sections.
    EXPECT_EQ(edytowana_pozycja.klucz, "X3");
    EXPECT_TRUE(tKosztorysPoz.nowa_pozycja);

    // A key changed to an existing section asks; No writes nothing and closes.
    tKosztorysPoz.open_library(0);
    ASSERT_TRUE(tKosztorysPoz.take_row(1, "X1"));
    const QString before = file_text();
    ui.fake.answers = {platform::Answer::No};
    // No counts as finished, so OK returns true with the file untouched. Cancel below returns
    // false, and the editor's work is not given up.
    EXPECT_TRUE(tKosztorysPoz.b_OKClick());
    EXPECT_EQ(file_text(), before);
    ui.fake.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(tKosztorysPoz.b_OKClick());
}

} // namespace
