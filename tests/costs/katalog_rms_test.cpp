// The price catalogue: lookups, entries and its ".rms" file.
#include "core/records/kosztorysy.h"
#include "costs/katalog_rms.h"
#include "files/options/window_choices.h"
#include "platform/cp1250.h"
#include "platform/file_write_layer.h"
#include "platform/text_file.h"
#include "tests/costs/cost_fixture_support.h"
#include "trasomat_paths.h"

#include <QTemporaryDir>

namespace {

// A catalogue line: the fields joined by "¤".
QString rms_line(const QStringList &fields) { return fields.join(QChar(0xA4)); }

class KatalogRms : public CostTest {
protected:
    static koszt_material item(char kind, int32_t indeks, uint8_t jednostka, uint32_t cena, const QString &nazwa)
    {
        koszt_material m = component(kind, cena, 0.0, indeks);
        m.mat.jednostka = jednostka;
        m.mat.nazwa = nazwa;
        return m;
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(platform::write_file_bytes(path, bytes));
        return path;
    }

    // A file of the given lines in Windows-1250, CR LF after each.
    QString write_lines(const QString &name, const QStringList &lines)
    {
        return write(name, platform::encode_cp1250(lines.join("\r\n") + "\r\n"));
    }

    static std::vector<koszt_material> &catalogue() { return kosztorysy_projektu.katalog_rms; }

    QTemporaryDir dir_;
};

TEST_F(KatalogRms, LookupTakesNameUnitAndPriceByIndexElseTheDefaultsOfTheKind)
{
    catalogue() = {item('m', 12, 40, 150, "Rura PVC"), item('m', 12, 60, 999, "drugi")};
    const koszt_material found = koszt_wyszukaj_rms(QChar('s'), 12);
    EXPECT_EQ(found.rodzaj, QChar('s')); // the kind asked for, not the catalogue's
    EXPECT_EQ(found.mat.nazwa, "Rura PVC");
    EXPECT_EQ(found.mat.jednostka, 40);
    EXPECT_EQ(found.cena, 150u);
    EXPECT_EQ(found.cena2, 150);

    koszt_material prices;
    prices.cena = 7;
    prices.cena2 = 8;
    struct Case {
        char kind;
        QString name;
        uint8_t unit;
    };
    for (const Case &c : {Case{'m', "Materiał", 20}, Case{'r', "Robocizna", 149}, Case{'s', "Sprzęt", 148}}) {
        const koszt_material missing = koszt_wyszukaj_rms(QChar(c.kind), 99, prices);
        EXPECT_EQ(missing.mat.nazwa, c.name);
        EXPECT_EQ(missing.mat.jednostka, c.unit);
        EXPECT_EQ(missing.mat.indeks, 99);
        EXPECT_EQ(missing.cena, 7u);
        EXPECT_EQ(missing.cena2, 8);
    }
}

TEST_F(KatalogRms, AddingAnIndexThereUpdatesOnlyItsPrice)
{
    koszt_dodaj_material_do_katalogu(item('m', 5, 40, 100, "Rura"));
    koszt_dodaj_material_do_katalogu(item('s', 5, 60, 250, "Inna"));
    koszt_dodaj_material_do_katalogu(item('r', 6, 149, 300, "Robota"));
    ASSERT_EQ(catalogue().size(), 2u);
    EXPECT_EQ(catalogue()[0].mat.nazwa, "Rura");
    EXPECT_EQ(catalogue()[0].rodzaj, QChar('m'));
    EXPECT_EQ(catalogue()[0].mat.jednostka, 40);
    EXPECT_EQ(catalogue()[0].cena, 250u);
    EXPECT_EQ(catalogue()[0].cena2, 250);

    koszt_usun_material_z_katalogu(0);
    ASSERT_EQ(catalogue().size(), 1u);
    EXPECT_EQ(catalogue()[0].mat.indeks, 6);
    koszt_usun_material_z_katalogu(5); // beyond the list: nothing
    EXPECT_EQ(catalogue().size(), 1u);
}

TEST_F(KatalogRms, FileRoundTripKeepsTheBytesAndPolishNames)
{
    catalogue() = {item('m', 1234567, 40, 1250, "Rura kanalizacyjna PVC-U 160 źdźbło ŻÓŁĆ"),
                   item('r', 1, 149, 2150, "Robotnik"), item('s', -1, 148, 4294967295u, ""),
                   item('m', 12, 255, 0, "z \"cudzysłowem\" = i ; średnikiem")};
    const QString first = dir_.filePath("a.rms");
    ASSERT_TRUE(koszt_zapisz_katalog_rms(first));
    const QByteArray written = *platform::read_file_bytes(first);
    EXPECT_TRUE(written.startsWith("[rms]\r\nends_with=[koniec]\r\nm\xA4" "1234567\xA4" "40\xA4" "1250\xA4Rura"));
    EXPECT_TRUE(written.endsWith("\r\n[koniec]\r\n"));
    EXPECT_TRUE(written.contains("s\xA4" "4294967295\xA4" "148\xA4" "4294967295\xA4\r\n"));

    const std::vector<koszt_material> before = catalogue();
    catalogue().clear();
    ASSERT_TRUE(koszt_czytaj_katalog_rms(first, false));
    ASSERT_EQ(catalogue().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(catalogue()[i].mat.nazwa, before[i].mat.nazwa);
        EXPECT_EQ(catalogue()[i].mat.indeks, before[i].mat.indeks);
        EXPECT_EQ(catalogue()[i].cena, before[i].cena);
    }
    const QString second = dir_.filePath("b.rms");
    ASSERT_TRUE(koszt_zapisz_katalog_rms(second));
    EXPECT_EQ(*platform::read_file_bytes(second), written);
    EXPECT_EQ(plik_rms, first);
    EXPECT_EQ(tMaterials.tc_CatCal[0], "Katalog [a.rms]");
}

// A name holding "¤" or a line break used to be cut or split into a broken line when read
// back; the writer now puts a blank in their place.
TEST_F(KatalogRms, SeparatorAndLineBreaksInANameReadBackAsOneItem)
{
    catalogue() = {item('m', 1, 40, 100, QString("a") + QChar(0xA4) + "b\r\nc\nd")};
    const QString path = dir_.filePath("n.rms");
    ASSERT_TRUE(koszt_zapisz_katalog_rms(path));
    catalogue().clear();
    ASSERT_TRUE(koszt_czytaj_katalog_rms(path, false));
    ASSERT_EQ(catalogue().size(), 1u);
    EXPECT_EQ(catalogue()[0].mat.nazwa, "a b c d");
    EXPECT_EQ(catalogue()[0].cena, 100u);
}

TEST_F(KatalogRms, ReadingTakesKeyPrefixesDuplicatesAndShortLines)
{
    const QString path = write_lines("c.rms", {
        "[rms]",
        rms_line({"7=m", " 12", " 40", "150", "Rura"}),        // "=" at position 2: dropped with its key
        rms_line({"m", " 13", " 40", " 20", "a=b=c"}),          // first "=" at position 13: kept
        rms_line({"12345678=m", "14", "40", "5", "Długi"}),     // "=" at position 9: read from the start
        rms_line({"r", " 15", " 149", " 300"}),               // four fields: empty name
        rms_line({"s", "12", "60", "777", "drugi raz"}),        // index again: only the price
        "bez separatora",
    });
    ASSERT_TRUE(koszt_czytaj_katalog_rms(path, false));
    ASSERT_EQ(catalogue().size(), 4u);
    EXPECT_EQ(catalogue()[0].mat.indeks, 12);
    EXPECT_EQ(catalogue()[0].rodzaj, QChar('m'));
    EXPECT_EQ(catalogue()[0].mat.jednostka, 40);
    EXPECT_EQ(catalogue()[0].mat.nazwa, "Rura");
    EXPECT_EQ(catalogue()[0].cena, 777u);
    EXPECT_EQ(catalogue()[1].mat.nazwa, "a=b=c");
    EXPECT_EQ(catalogue()[2].rodzaj, QChar('1'));
    EXPECT_EQ(catalogue()[2].mat.nazwa, "Długi");
    EXPECT_TRUE(catalogue()[3].mat.nazwa.isEmpty());
    EXPECT_EQ(catalogue()[3].mat.ilosc, 0.0);
}

TEST_F(KatalogRms, AddModeUpdatesPricesAndAppendsTheRest)
{
    catalogue() = {item('m', 12, 40, 100, "Rura")};
    plik_rms = "stary.rms";
    const QString path =
        write_lines("d.rms", {rms_line({"s", "12", "60", "555", "Inna"}), rms_line({"r", "3", "149", "900", "R"})});
    ASSERT_TRUE(koszt_czytaj_katalog_rms(path, true));
    ASSERT_EQ(catalogue().size(), 2u);
    EXPECT_EQ(catalogue()[0].mat.nazwa, "Rura");
    EXPECT_EQ(catalogue()[0].cena, 555u);
    EXPECT_EQ(catalogue()[1].mat.indeks, 3);
    EXPECT_EQ(plik_rms, "stary.rms"); // adding does not rename the catalogue
}

// Loading used to empty the catalogue first and stop at a bad number with part of the new
// file taken; now the old catalogue stays whole and the message names the file and line.
TEST_F(KatalogRms, BadLineKeepsTheOldCatalogueAndNamesTheLine)
{
    struct Case {
        QString line;
        QString problem;
    };
    const Case cases[] = {
        {rms_line({"m", "12x", "40", "100", "Rura"}), "indeks"},
        {rms_line({"m", "12", "256", "100", "Rura"}), "jednostka"}, // unit codes end at 255
        {rms_line({"m", "12", "40", "-5", "Rura"}), "cena"},
        {rms_line({"m", "12", "40", "4294967296", "Rura"}), "cena"},
        {rms_line({"m", "12", "40"}), "cena"},
        {rms_line({"", "12", "40", "100", "Rura"}), "rodzaj"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        catalogue() = {item('m', 1, 40, 100, "Stara")};
        ui.fake.messages.clear();
        const QString path = write_lines("bad.rms", {"[rms]", rms_line({"m", "7", "40", "100", "Dobra"}), c.line});
        EXPECT_FALSE(koszt_czytaj_katalog_rms(path, false));
        ASSERT_EQ(catalogue().size(), 1u);
        EXPECT_EQ(catalogue()[0].mat.nazwa, "Stara");
        ASSERT_EQ(ui.fake.texts("error").size(), 1);
        const QString text = ui.fake.texts("error").front();
        EXPECT_TRUE(text.contains(path + ", linia 3: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.problem)) << text.toStdString();
    }
}

// A damaged file used to replace the catalogue with what could be read: half of the shipped
// catalogue gave 45 items, the last with a cut name or price, and an empty file emptied it.
// Now it changes nothing and the message says why, with the line.
TEST_F(KatalogRms, DamagedFilesChangeNothingAndSayWhy)
{
    const QByteArray whole = *platform::read_file_bytes(QStringLiteral(TRASOMAT_SOURCE_DIR "/data/catalog.rms"));
    ASSERT_GT(whole.size(), 1000);
    const qsizetype line_end = whole.indexOf("\r\n", whole.size() / 2) + 2;
    const qsizetype in_name = whole.indexOf("\r\n", whole.size() / 2) - 3;
    const qsizetype in_price = whole.lastIndexOf(QByteArray("\xa4"), whole.indexOf("\r\n", whole.size() / 2)) - 2;
    struct Case {
        const char *what;
        QByteArray bytes;
        QString problem; // empty: the file is taken
    };
    const Case cases[] = {
        {"cut inside a name", whole.left(in_name), "niekompletny"},
        {"cut inside a price", whole.left(in_price), "niekompletny"},
        {"cut between CR and LF", whole.left(line_end - 1), "niekompletny"},
        {"cut at a line end", whole.left(line_end), "niekompletny"},
        {"empty", {}, "pusty"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\r\n", 18), "nie jest katalogiem"},
        {"foreign text", "Zestawienie cen\r\nbez pozycji\r\n", "nie jest katalogiem"},
        {"a 1 MB line", "[rms]\r\n" + QByteArray(1 << 20, 'a') + "\r\n", "dłuższy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        catalogue() = {item('m', 1, 40, 100, "Stara")};
        ui.fake.messages.clear();
        const QString path = write("damaged.rms", c.bytes);
        const bool taken = koszt_czytaj_katalog_rms(path, false);
        if (c.problem.isEmpty()) {
            EXPECT_TRUE(taken);
            EXPECT_GT(catalogue().size(), 10u);
            EXPECT_FALSE(catalogue().back().mat.nazwa.isEmpty());
            continue;
        }
        EXPECT_FALSE(taken);
        ASSERT_EQ(catalogue().size(), 1u);
        EXPECT_EQ(catalogue()[0].mat.nazwa, "Stara");
        ASSERT_EQ(ui.fake.texts("error").size(), 1);
        EXPECT_TRUE(ui.fake.texts("error").front().contains(c.problem)) << ui.fake.texts("error").front().toStdString();
    }
    // A saved empty catalogue is the heading and the end line, and it reads as one.
    catalogue() = {item('m', 1, 40, 100, "Stara")};
    EXPECT_TRUE(koszt_czytaj_katalog_rms(write("pusty.rms", katalog_rms_bytes({})), false));
    EXPECT_TRUE(catalogue().empty());
}

// A catalogue cut at a line end used to replace the loaded one without a word: every one
// of the shipped catalogue's line-end cuts was taken, and the file cut after its first
// line ("[rms]", 7 bytes) emptied the 90-item catalogue. The heading now announces the end
// line: a cut after the announcement is refused, and the cut before it, which reads as an
// older file, is asked about before it empties or shrinks the catalogue.
TEST_F(KatalogRms, NoCutOfTheShippedCatalogueIsTakenSilently)
{
    const QByteArray whole = *platform::read_file_bytes(QStringLiteral(TRASOMAT_SOURCE_DIR "/data/catalog.rms"));
    const std::vector<koszt_material> shipped = parse_katalog_rms(whole).items;
    ASSERT_GT(shipped.size(), 50u);
    std::vector<qsizetype> cuts;
    for (qsizetype at = whole.indexOf('\n'); at >= 0 && at + 1 < whole.size(); at = whole.indexOf('\n', at + 1))
        cuts.push_back(at + 1);
    const std::size_t line_ends = cuts.size();
    ASSERT_GE(line_ends, shipped.size() + 2); // the heading's two lines and every item's
    for (int i = 1; i <= 20; ++i) {           // and 20 points inside lines
        qsizetype at = whole.size() * i / 21;
        while (whole.at(at - 1) == '\n')
            ++at;
        cuts.push_back(at);
    }
    for (const bool loaded : {true, false}) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1, cut at byte %2 (%3)")
                             .arg(loaded ? "a catalogue loaded" : "an empty catalogue")
                             .arg(cuts[i])
                             .arg(i < line_ends ? "a line end" : "inside a line")
                             .toStdString());
            catalogue() = loaded ? shipped : std::vector<koszt_material>{};
            ui.fake.messages.clear();
            ui.fake.answers = {platform::Answer::No};
            EXPECT_FALSE(koszt_czytaj_katalog_rms(write("cut.rms", whole.left(cuts[i])), false));
            EXPECT_EQ(catalogue().size(), loaded ? shipped.size() : 0u);
            EXPECT_EQ(ui.fake.texts("error").size() + ui.fake.texts("ask").size(), 1);
        }
    }
    catalogue().clear();
    ASSERT_TRUE(koszt_czytaj_katalog_rms(write("whole.rms", whole), false));
    EXPECT_EQ(catalogue().size(), shipped.size());
    EXPECT_TRUE(ui.fake.texts("ask").isEmpty());
}

// A file of an older version has no end line: one that leaves at least as many items is
// taken as before; one that would leave fewer, or none, replaces the catalogue only after
// the user's Yes. Adding a file replaces nothing and asks nothing.
TEST_F(KatalogRms, AnOlderFileThatWouldShrinkTheCatalogueIsAskedAbout)
{
    const QStringList two = {"[rms]", rms_line({"m", "1", "40", "100", "A"}), rms_line({"m", "2", "40", "200", "B"})};
    struct Case {
        const char *what;
        std::size_t current;
        QStringList lines;
        platform::Answer answer;
        bool asked, taken;
    };
    const Case cases[] = {
        {"as many items", 2, two, platform::Answer::No, false, true},
        {"more items", 1, two, platform::Answer::No, false, true},
        {"fewer items, No", 3, two, platform::Answer::No, true, false},
        {"fewer items, Yes", 3, two, platform::Answer::Yes, true, true},
        {"no item", 0, {"[rms]"}, platform::Answer::No, true, false},
        {"the same index twice counts once", 2, two.mid(0, 2) + QStringList{rms_line({"m", "1", "40", "9", "A"})},
         platform::Answer::No, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        catalogue().clear();
        for (std::size_t i = 0; i < c.current; ++i)
            catalogue().push_back(item('r', int32_t(100 + i), 149, 5, "Stara"));
        ui.fake.messages.clear();
        ui.fake.answers = {c.answer};
        const QString path = write_lines("old.rms", c.lines);
        EXPECT_EQ(koszt_czytaj_katalog_rms(path, false), c.taken);
        ASSERT_EQ(ui.fake.texts("ask").size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_TRUE(ui.fake.texts("ask").front().contains(path)) << ui.fake.texts("ask").front().toStdString();
        EXPECT_EQ(!catalogue().empty() && catalogue().front().mat.nazwa != "Stara", c.taken && c.lines.size() > 1);
        if (!c.taken)
            EXPECT_EQ(catalogue().size(), c.current);
    }
    catalogue() = {item('r', 100, 149, 5, "Stara"), item('r', 101, 149, 5, "Stara")};
    ui.fake.messages.clear();
    EXPECT_TRUE(koszt_czytaj_katalog_rms(write_lines("add.rms", {"[rms]"}), true));
    EXPECT_EQ(catalogue().size(), 2u);
    EXPECT_TRUE(ui.fake.texts("ask").isEmpty());
}

TEST_F(KatalogRms, MissingFileIsReportedAndChangesNothing)
{
    catalogue() = {item('m', 1, 40, 100, "Stara")};
    const QString path = dir_.filePath("brak.rms");
    EXPECT_FALSE(koszt_czytaj_katalog_rms(path, false));
    EXPECT_EQ(catalogue().size(), 1u);
    EXPECT_EQ(ui.fake.texts("notice"), QStringList{"Pliku nie znaleziono: \n" + path});
}

TEST_F(KatalogRms, SavingDropsTheModifiedMarkAndAFailedSaveKeepsIt)
{
    catalogue() = {item('m', 1, 40, 100, "Rura")};
    mark_catalogue_modified();
    mark_catalogue_modified();
    EXPECT_EQ(tMaterials.tc_CatCal[0], "Katalog*");
    const QString path = dir_.filePath("k.rms");
    write("k.rms", "old");
    {
        platform::ScopedFaultyFileWriteLayer full_disk;
        full_disk.fake.failing = platform::FaultyFileWriteLayer::Step::write;
        EXPECT_FALSE(koszt_zapisz_katalog_rms(path));
    }
    EXPECT_TRUE(catalogue_marked_modified());
    EXPECT_EQ(*platform::read_file_bytes(path), "old"); // the old file stays
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui.fake.texts("error").front().startsWith("Nie można zapisać katalogu RMS:\n" + path));

    ASSERT_TRUE(koszt_zapisz_katalog_rms(path));
    EXPECT_FALSE(catalogue_marked_modified());
    EXPECT_EQ(tMaterials.tc_CatCal[0], "Katalog [k.rms]");
}

TEST_F(KatalogRms, EmptyCatalogueWritesTheHeadingAndTheEndLine)
{
    const QString path = dir_.filePath("e.rms");
    ASSERT_TRUE(koszt_zapisz_katalog_rms(path));
    EXPECT_EQ(*platform::read_file_bytes(path), "[rms]\r\nends_with=[koniec]\r\n[koniec]\r\n");
}

} // namespace
