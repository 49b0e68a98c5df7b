// The estimate file: its exact text, the round trip, encodings, separators and bad files.
#include "costs/kosztorys_plik.h"

#include "core/records/kosztorysy.h"
#include "platform/cp1250.h"
#include "platform/locale.h"
#include "platform/text_file.h"
#include "tests/costs/cost_fixture_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The tests share the global kosztorysy_projektu and count on its estimate list being empty at the
// start: sample() is then estimate 0, and a file opened after it is appended as estimate 1. Most
// checks go through Koszt_zapisz and Koszt_otworz on files in the temporary folder, then look at
// the bytes, the list and the faked messages.
class EstimateFileTest : public CostTest {
protected:
    // With this flag set the file begins at [dane_proj]. The [calc] test clears it to have the
    // cost parameters written first.
    EstimateFileTest() { kosztorysy_projektu.parametry_w_projekcie = true; }

    // The argument order follows the fields of an m line (kind, index, unit, quantity, price,
    // name), which is not the order component() takes.
    static koszt_material material(char kind, int32_t indeks, uint8_t unit, double naklad, uint32_t cena, const QString &name)
    {
        koszt_material m = component(kind, cena, naklad, indeks);
        m.mat.jednostka = unit;
        m.mat.nazwa = name;
        return m;
    }
    // Two elements of two positions each.
    static kosztorys &sample()
    {
        // The two blanks at the end of "Rura PVC  " are deliberate: the file must hold the name
        // without them, and the round trip gives back "Rura PVC".
        koszt_pozycja a = position(1.5, {material('m', 1234, 20, 1.5, 12550, "Rura PVC  "), material('r', 7, 5, 0.25, 3000, "Robocizna")},
                                   "Kopanie");
        a.kat_nazwa = "KNR 2-01";
        a.kat_nr = "0101";
        a.kat_tab = 201;
        a.kat_kol = 3;
        a.kat_wer = 4;
        a.kat_jedn = 60;
        a.pomR = 1050;
        a.knr_nr = "ref";
        a.wartosc.wart_netto = 12345;
        a.spec = "ST-01";
        // This position has no components, reference or fixed net value, so it shows which keys
        // are left out of the file.
        koszt_pozycja b = position(2, {}, "Zasypka");
        koszt_element e1 = element({a, b}, 1.5, QString::fromUtf8("Roboty ziemne ąę"));
        e1.stawki.n_vat = 23;
        e1.stawki.n_kpR = 65.5;
        // The second element holds the positions in reverse, so the file ends with the position
        // that has components. The cut cases search for the last match and depend on this: p3 is
        // "Zasypka" and p4 is "Kopanie".
        kosztorys &k = open({e1, element({b, a}, 2, "Drugi")});
        k.dane.inwestor = "Gmina";
        k.dane.miejscowosc = QString::fromUtf8("Łódź");
        // Set so that a test can see a successful save clear it.
        k.zmieniony = true;
        return k;
    }
    QString path(const QString &name) const { return dir_.filePath(name); }
    // A file that cannot be opened gives an empty array, so a missing file shows up as a failed
    // comparison of contents.
    static QByteArray bytes_of(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The folder is removed with the fixture, and gtest builds a new fixture for each test, so
    // file names may repeat between tests.
    QTemporaryDir dir_;
};

TEST_F(EstimateFileTest, WritesTheSectionsInOrderWithNumberedPositions)
{
    sample();
    // Must come before the save: the expected texts below hold decimal commas, such as 1,5 and
    // 65,5.
    platform::set_decimal_separator(',');
    ASSERT_TRUE(Koszt_zapisz(0, path("a.kst")));
    EXPECT_FALSE(kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony);
    const QByteArray bytes = bytes_of(path("a.kst"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF[dane_proj]\r\ninwestor=Gmina\r\n"));
    // Skips the three bytes of the UTF-8 mark checked above.
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Matches a line feed that follows anything but a carriage return, so one bare \n among the
    // \r\n line ends fails the test.
    EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
    const QStringList sections = [&] {
        QStringList out;
        for (const QString &l : text.split("\r\n"))
            if (l.startsWith('['))
                out << l;
        return out;
    }();
    // Positions are numbered through the whole file, not per element: the second element begins
    // with [p3]. Its positions are tied to it by el_idx, which counts from 1.
    EXPECT_EQ(sections,
              (QStringList{"[dane_proj]", "[format]", "[e1]", "[p1]", "[p2]", "[e2]", "[p3]", "[p4]", "[koniec]"}));
    EXPECT_TRUE(text.contains("[format]\r\nutf=1\r\nends_with=[koniec]\r\n[e1]\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n[koniec]\r\n"));
    // An element writes its empty and zero values too: "spec=" and the rates of 0 are present,
    // unlike the optional keys of a position.
    const QString e1 = QString::fromUtf8("[e1]\r\nopis=Roboty ziemne ąę\r\nilosc=1,5\r\nspec=\r\nn_vat=23\r\nn_kpR=65,5\r\n"
                                         "n_kzM=0\r\nn_kpS=0\r\nn_zR=0\r\nn_zM=0\r\nn_zS=0\r\nn_zkpR=0\r\nn_zkzM=0\r\nn_zkpS=0\r\n");
    EXPECT_TRUE(text.contains(e1)) << text.toStdString();
    // In a component line the unit is padded to three digits (20 gives 020) and the quantity has
    // five decimals (1.5 gives 1,50000), while the index and price are plain integers. The
    // position's own quantity stays short: 1,5.
    const QString p1 = QString::fromUtf8(
        "[p1]\r\nel_idx=1\r\npomR=1050\r\npomM=0\r\npomS=0\r\nopis=Kopanie\r\nspec=ST-01\r\nilosc=1,5\r\nknr_nr=ref\r\n"
        "kat_nr=0101\r\nkat_jedn=60\r\nkat_nazwa=KNR 2-01\r\nkat_tab=201\r\nkat_kol=3\r\nkat_wer=4\r\nwart_netto=12345\r\n"
        "m1=m¤1234¤020¤1,50000¤12550¤Rura PVC\r\nm2=r¤7¤005¤0,25000¤3000¤Robocizna\r\n[p2]\r\nel_idx=1\r\n");
    EXPECT_TRUE(text.contains(p1)) << text.toStdString();
    EXPECT_TRUE(text.contains("[p3]\r\nel_idx=2\r\n"));
    // p2 has neither a reference nor a fixed value.
    const QString p2 = text.section("[p2]", 1).section("[e2]", 0, 0);
    // An unset reference or fixed value leaves its key out altogether, so the reader has to supply
    // the empty or zero value itself.
    EXPECT_FALSE(p2.contains("knr_nr="));
    EXPECT_FALSE(p2.contains("wart_netto="));
}

TEST_F(EstimateFileTest, CostParametersOpenTheFileWhenNotInTheProject)
{
    sample();
    kosztorysy_projektu.parametry_w_projekcie = false;
    kosztorysy_projektu.stawki.n_vat = 8;
    ASSERT_TRUE(Koszt_zapisz(0, path("c.kst")));
    const QString text = QString::fromUtf8(bytes_of(path("c.kst")).mid(3));
    EXPECT_TRUE(text.startsWith("[calc]\r\n")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("\r\nvat=8\r\n"));
    EXPECT_LT(text.indexOf("[calc]"), text.indexOf("[dane_proj]"));

    // Changed after the save, so that the 8 expected below can come from the file alone.
    kosztorysy_projektu.stawki.n_vat = 23;
    ASSERT_TRUE(Koszt_otworz(path("c.kst")));
    EXPECT_EQ(kosztorysy_projektu.stawki.n_vat, 8); // the file's parameters replace the global ones
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[1].stawki.n_vat, 8);
}

TEST_F(EstimateFileTest, RoundTripGivesTheSameBytesAndData)
{
    kosztorys &k = sample();
    // The sign is not kept in the file: the estimate comes back with 1, and saving it again still
    // gives the same bytes.
    k.znak = -1;
    // Both separators must survive writing and reading. Opened estimates stay in the list, so the
    // second pass finds its own at index 2, hence the index taken from biezacy_kosztorys.
    for (const char sep : {',', '.'}) {
        platform::set_decimal_separator(sep);
        ASSERT_TRUE(Koszt_zapisz(0, path("r.kst")));
        const QByteArray first = bytes_of(path("r.kst"));
        ASSERT_TRUE(Koszt_otworz(path("r.kst")));
        const uint16_t opened = biezacy_kosztorys;
        ASSERT_EQ(opened, kosztorysy_projektu.otwarte_kosztorysy.size() - 1);
        // Taken after the opening, which appends to the list; a reference from before could be
        // left dangling when the list grows.
        const kosztorys &r = kosztorysy_projektu.otwarte_kosztorysy[opened];
        EXPECT_EQ(r.znak, 1);
        EXPECT_FALSE(r.zmieniony);
        EXPECT_EQ(r.plik, path("r.kst"));
        EXPECT_EQ(r.dane.miejscowosc, QString::fromUtf8("Łódź"));
        ASSERT_EQ(r.elementy.size(), 2u);
        ASSERT_EQ(r.elementy[0].pozycje.size(), 2u);
        const koszt_pozycja &p = r.elementy[0].pozycje[0];
        EXPECT_DOUBLE_EQ(r.elementy[0].ilosc, 1.5);
        EXPECT_DOUBLE_EQ(p.ilosc, 1.5);
        EXPECT_EQ(p.wartosc.wart_netto, 12345);
        ASSERT_EQ(p.materialy.size(), 2u);
        EXPECT_EQ(p.materialy[0].mat.nazwa, "Rura PVC");
        EXPECT_EQ(p.materialy[1].mat.jednostka, 5);
        EXPECT_DOUBLE_EQ(p.materialy[1].naklad, 0.25);
        EXPECT_EQ(p.materialy[0].cena2, 12550);
        EXPECT_TRUE(r.elementy[0].pozycje[1].knr_nr.isEmpty());
        EXPECT_EQ(r.elementy[0].pozycje[1].wartosc.wart_netto, 0);

        // The element rates are not read back; copy them so the second file is comparable.
        kosztorysy_projektu.otwarte_kosztorysy[opened].elementy[0].stawki = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].stawki;
        // Goes to a second file, and the bytes are compared with the copy read before the opening,
        // so a loss in either direction shows up.
        ASSERT_TRUE(Koszt_zapisz(opened, path("r2.kst")));
        EXPECT_EQ(bytes_of(path("r2.kst")), first) << sep;
    }
}

TEST_F(EstimateFileTest, ReadsEitherSeparatorAndEveryEncoding)
{
    // The %1 is the place of the [format] section, empty for the ANSI case. The body mixes 1,5
    // with 2.25 and 0.25000, so whichever separator is set, some numbers use the other one.
    const QString body = QString::fromUtf8("[dane_proj]\r\ninwestor=Żuraw\r\n%1[e1]\r\nopis=E\r\nilosc=1,5\r\n[p1]\r\nel_idx=1\r\n"
                                           "opis=Wykop\r\nilosc=2.25\r\nm1=m¤1¤005¤0.25000¤100¤Piasek\r\nm2=\r\n"
                                           "m3=r¤2¤010¤1,5¤200\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Without [format] the bytes are read as CP1250. The last case has no byte order mark, so
    // utf=1 has to be enough for the letters of "Żuraw" to come out right.
    const std::vector<Case> cases{
        {"ansi", platform::encode_cp1250(body.arg(""))},
        {"utf8-bom", QByteArray("\xEF\xBB\xBF") + body.arg("[format]\r\nutf=1\r\n").toUtf8()},
        {"utf8", body.arg("[format]\r\nutf=1\r\n").toUtf8()},
    };
    for (const char sep : {'.', ','}) {
        platform::set_decimal_separator(sep);
        for (const Case &c : cases) {
            const QString file = path(QString("%1.kst").arg(c.name));
            ASSERT_TRUE(platform::write_file_bytes(file, c.bytes));
            ASSERT_TRUE(Koszt_otworz(file)) << c.name;
            // Estimates pile up over the cases and both passes, so the one just opened is the
            // last.
            const kosztorys &k = kosztorysy_projektu.otwarte_kosztorysy.back();
            EXPECT_EQ(k.dane.inwestor, QString::fromUtf8("Żuraw")) << c.name;
            ASSERT_EQ(k.elementy.size(), 1u);
            EXPECT_DOUBLE_EQ(k.elementy[0].ilosc, 1.5) << c.name;
            const koszt_pozycja &p = k.elementy[0].pozycje.at(0);
            EXPECT_DOUBLE_EQ(p.ilosc, 2.25);
            ASSERT_EQ(p.materialy.size(), 2u) << c.name; // m2 empty: skipped, m3 read
            EXPECT_DOUBLE_EQ(p.materialy[0].naklad, 0.25);
            EXPECT_DOUBLE_EQ(p.materialy[1].naklad, 1.5);
            EXPECT_TRUE(p.materialy[1].mat.nazwa.isEmpty()); // five fields: no name
            // The body has no kat_jedn or kat_nazwa: 20 and "AW" are the values a position gets
            // when the file does not give them.
            EXPECT_EQ(p.kat_jedn, 20);
            EXPECT_EQ(p.kat_nazwa, "AW");
        }
    }
    // Reading the CP1250 file must not leave a copy with a tilde beside it.
    EXPECT_FALSE(QFile::exists(path("ansi.kst~")));
}

TEST_F(EstimateFileTest, MalformedFileAddsNothingAndNamesFileAndLine)
{
    struct Case {
        const char *name;
        const char *text;
        // Counted from 1 within text, before the two [format] lines are put in front.
        int line;
    };
    // The cases are an el_idx of 2 with one element, a quantity that is no number, a unit of 300,
    // a component of three fields, a negative price and a kat_kol of 300. The literals are split
    // after \xA4 because a hex escape takes in every hex digit that follows: \xA41 would be a
    // single escape.
    const std::vector<Case> cases{
        {"element", "[e1]\r\nopis=E\r\n[p1]\r\nel_idx=2\r\n", 4},
        {"quantity", "[e1]\r\nopis=E\r\nilosc=abc\r\n", 3},
        {"unit", "[e1]\r\n[p1]\r\nel_idx=1\r\nm1=m\xC2\xA4" "1\xC2\xA4" "300\xC2\xA4" "1\xC2\xA4" "1\r\n", 4},
        {"short", "[e1]\r\n[p1]\r\nel_idx=1\r\nkat_tab=1\r\nm1=m\xC2\xA4" "1\xC2\xA4" "3\r\n", 5},
        {"price", "[e1]\r\n[p1]\r\nel_idx=1\r\nm1=m\xC2\xA4" "1\xC2\xA4" "3\xC2\xA4" "1\xC2\xA4-5\r\n", 4},
        {"key", "[e1]\r\n[p1]\r\nel_idx=1\r\nkat_kol=300\r\n", 4},
    };
    for (const Case &c : cases) {
        ui.fake.messages.clear();
        const QString file = path(QString("%1.kst").arg(c.name));
        ASSERT_TRUE(platform::write_file_bytes(file, QByteArray("[format]\r\nutf=1\r\n") + c.text));
        EXPECT_FALSE(Koszt_otworz(file)) << c.name;
        // The elements and positions read before the bad line must not be left behind as a partial
        // estimate.
        EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy.empty()) << c.name;
        const QStringList errors = ui.fake.texts("error");
        ASSERT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(errors[0].contains(file)) << c.name;
        EXPECT_TRUE(errors[0].contains(QString("linia %1:").arg(c.line + 2))) << c.name << " " << errors[0].toStdString();
    }
}

TEST_F(EstimateFileTest, EmptyEstimateAndFailedWriteKeepTheOldFile)
{
    sample();
    ASSERT_TRUE(Koszt_zapisz(0, path("k.kst")));
    const QByteArray old = bytes_of(path("k.kst"));
    // An estimate without elements is refused with a warning, and the file already at that path
    // keeps its bytes.
    kosztorysy_projektu.otwarte_kosztorysy.push_back(kosztorys{});
    kosztorysy_projektu.otwarte_kosztorysy[1].zmieniony = true;
    EXPECT_FALSE(Koszt_zapisz(1, path("k.kst")));
    EXPECT_EQ(bytes_of(path("k.kst")), old);
    EXPECT_EQ(ui.fake.texts("warning").size(), 1);

    // The first save cleared the flag. It is set again to show that a failed write leaves the
    // estimate marked as changed.
    kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony = true;
    EXPECT_FALSE(Koszt_zapisz(0, path("no/such/folder/k.kst")));
    EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony);
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
}

TEST_F(EstimateFileTest, ProposedNameHoldsNoForbiddenCharacters)
{
    const QString name = proponowana_nazwa_kosztorysu(true);
    // The blank is in the list as well, beside the characters that Windows forbids in file names.
    for (const QChar c : QStringLiteral("\\/?:*\"<> |"))
        EXPECT_FALSE(name.contains(c)) << name.toStdString();
}

// A damaged file opened with no word: cut at a line end, inside a quantity, before the
// last components or after an element it gave an estimate short of positions, and an
// empty or binary file an empty estimate. Each case is a whole written file cut, or
// bytes of another kind.
TEST_F(EstimateFileTest, DamagedFilesAreRefusedOrReadWithAWarning)
{
    sample();
    // The search for "ilosc=1,5" below needs the decimal comma in the written file.
    platform::set_decimal_separator(',');
    ASSERT_TRUE(Koszt_zapisz(0, path("whole.kst")));
    const QByteArray whole = bytes_of(path("whole.kst"));
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    // The bytes before the last line that starts with `line`, or with `inside` characters
    // of that line kept.
    const auto cut_at = [&](const QByteArray &line, int inside = -1) {
        // The + 2 steps over the line end, so the cut falls at the start of the line. A line that
        // is not found gives -1 + 2 = 1, which the check below catches.
        const qsizetype at = whole.lastIndexOf("\r\n" + line) + 2;
        EXPECT_GT(at, 2) << line.constData();
        // With inside = 7, "ilosc=1,5" is cut to "ilosc=1". That would pass for a quantity of 1, a
        // value no position of sample() has, so the loop at the end can look for 1.0.
        return inside < 0 ? whole.left(at) : whole.left(at + inside);
    };
    // The last line feed belongs to [koniec]. Without that line one line fewer is left, and the
    // warning must name it as the last one read.
    const QByteArray read_to_the_last = "do wiersza " + QByteArray::number(whole.count('\n') - 1);
    // read is taken without a message, warned is taken with one warning, and refused gives one
    // error and adds no estimate.
    enum class Outcome { read, warned, refused };
    struct Case {
        const char *what;
        QByteArray bytes;
        Outcome outcome;
        const char *says;  // a piece of the message
        int positions = 0; // positions read
    };
    // The cut at [p3] keeps the heading of the second element but none of its positions, hence 2.
    // A count of -1 is not checked. The first 30 bytes are the mark (3), "[dane_proj]" with its
    // line end (13) and "inwestor=Gmina" (14). The binary case gives its length, 19, because its
    // zero bytes would otherwise end the array early.
    const Case cases[] = {
        {"whole", whole, Outcome::read, "", 4},
        {"cut in the middle of a line", whole.left(whole.size() / 2), Outcome::warned, "niekompletny", -1},
        {"cut at a line end after an element", cut_at("[p3]"), Outcome::warned, "niekompletny", 2},
        {"cut at a line end before the end line", cut_at("[koniec]"), Outcome::warned,
         read_to_the_last.constData(), 4},
        {"cut inside a quantity", cut_at("ilosc=1,5\r\nknr_nr", 7), Outcome::warned, "niekompletny", 4},
        {"cut before the last components", cut_at("m2=r"), Outcome::warned, "niekompletny", 4},
        {"cut before the elements", cut_at("utf=1"), Outcome::refused, "przed elementami", 0},
        {"cut in the particulars", whole.left(30), Outcome::refused, "przed elementami", 0},
        {"empty", QByteArray(), Outcome::refused, "pusty", 0},
        {"a mark and blanks", QByteArray("\xEF\xBB\xBF \r\n\r\n"), Outcome::refused, "pusty", 0},
        {"binary", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\x01\xFF", 19), Outcome::refused,
         "nie jest kosztorysem", 0},
        {"another program's text", QByteArray("Lista zakupów\r\n"), Outcome::refused, "nie jest kosztorysem", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.fake.messages.clear();
        // Emptied for each case, so that a refused file can be checked against an empty list and a
        // taken one is estimate 0.
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        const QString file = path("case.kst");
        ASSERT_TRUE(platform::write_file_bytes(file, c.bytes));
        const bool taken = Koszt_otworz(file);
        const QStringList errors = ui.fake.texts("error");
        const QStringList warnings = ui.fake.texts("warning");
        EXPECT_EQ(taken, c.outcome != Outcome::refused);
        EXPECT_EQ(errors.size(), c.outcome == Outcome::refused ? 1 : 0);
        EXPECT_EQ(warnings.size(), c.outcome == Outcome::warned ? 1 : 0);
        const QString said = (errors + warnings).join('\n');
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        if (c.outcome != Outcome::read)
            EXPECT_TRUE(said.contains(file)) << said.toStdString();
        if (!taken) {
            EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy.empty());
            continue;
        }
        const kosztorys &k = kosztorysy_projektu.otwarte_kosztorysy.at(0);
        std::size_t positions = 0;
        for (const koszt_element &e : k.elementy)
            positions += e.pozycje.size();
        if (c.positions >= 0)
            EXPECT_EQ(positions, std::size_t(c.positions));
        // A cut quantity is not read as a smaller one.
        for (const koszt_element &e : k.elementy)
            for (const koszt_pozycja &p : e.pozycje)
                EXPECT_NE(p.ilosc, 1.0);
    }
    // The cut before the last components keeps the first component of the last position.
    ui.fake.messages.clear();
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    ASSERT_TRUE(platform::write_file_bytes(path("c.kst"), cut_at("m2=r")));
    ASSERT_TRUE(Koszt_otworz(path("c.kst")));
    // This is "Kopanie" in the second element, the last position of the file: its m1 line lies
    // before the cut and its m2 line after it.
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[1].pozycje[1].materialy.size(), 1u);
}

// A line of a megabyte (a long description) is read whole, quickly.
TEST_F(EstimateFileTest, AMegabyteLineIsReadWhole)
{
    kosztorys &k = sample();
    // 1 << 20 is 1,048,576 characters, one byte each in UTF-8, all on a single opis line.
    k.elementy[0].opis = QString(1 << 20, QLatin1Char('x'));
    ASSERT_TRUE(Koszt_zapisz(0, path("long.kst")));
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    ASSERT_TRUE(Koszt_otworz(path("long.kst")));
    // A line cut short or split in reading could also pass for a damaged file, so the absence of a
    // warning is checked along with the length.
    EXPECT_TRUE(ui.fake.texts("warning").isEmpty());
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].opis.size(), 1 << 20);
}

} // namespace
