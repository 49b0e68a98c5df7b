// The bands of the table under the profile: the row text, the reading with its built-in
// rows and default sources, the writers, the lookup and the options grid.
#include "files/settings/settings_test_support.h"

#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "files/styles/data_bands.h"
#include "platform/ini_file.h"

// Field by field, for the comparisons of the tests (run-time fields left out).
static void PrintTo(const dane_pod_profil &b, std::ostream *out) { *out << band_row_text(b).toStdString(); }

// Googletest and std::vector find this operator by argument-dependent lookup, which searches the
// global namespace where dane_pod_profil lives. Moved into the unnamed namespace below, it would
// be missed by the vector comparison of the round-trip test. The field left out is znacznik, which
// has no place in the row text.
static bool operator==(const dane_pod_profil &a, const dane_pod_profil &b)
{
    return a.klucz == b.klucz && a.nazwa == b.nazwa && a.opis == b.opis && a.tekst == b.tekst
           && a.jednostka == b.jednostka && a.precyzja == b.precyzja && a.widoczny == b.widoczny
           && a.flaga1 == b.flaga1 && a.flaga2 == b.flaga2 && a.flaga3 == b.flaga3 && a.wysokosc == b.wysokosc;
}

namespace {

// The band list and the name of the language file are globals shared by the whole process, so the
// fixture puts both back to their starting state around each test. The helpers write input files
// into the test's folder and reduce the list to its keys.
class BandsTest : public SettingsTest {
protected:
    BandsTest()
    {
        // Reset before the test as well, since a test of another fixture may have left bands or a
        // language file behind.
        reset_wiersze_pod_profilem();
        reset_language_state();
    }
    ~BandsTest() override
    {
        // The globals outlive the fixture, so what a test read or assigned has to be dropped here.
        reset_wiersze_pod_profilem();
        reset_language_state();
    }

    // A language file with the given TableContent rows.
    void use_language_file(const QString &table_content)
    {
        // The caller's text goes straight after the section head, so each row must bring its own
        // tab_N= key and line end.
        write_text("polski.lng", "[format]\r\nutf=1\r\n[TableContent]\r\n" + table_content);
        // The reader takes the language file from this global, so writing the file alone would
        // have no effect.
        plik_jezyka = path("polski.lng");
    }
    QStringList keys() const
    {
        // The keys come in list order, so a comparison with a QStringList checks the order and the
        // number of bands as well.
        QStringList out;
        for (const dane_pod_profil &band : wiersze_pod_profilem)
            out << band.klucz;
        return out;
    }
};

// Sets just the fields the lookups and tests need. The others keep the defaults of the struct,
// which the grid test below shows as the name "Nazwa", the unit "jedn.", two decimals and a height
// of 100%.
dane_pod_profil band(const QString &klucz, uint8_t widoczny, const QString &opis = "Opis")
{
    dane_pod_profil b;
    b.klucz = klucz;
    b.widoczny = widoczny;
    b.opis = opis;
    return b;
}

} // namespace

TEST(BandRow, AShortRowTakesTheDefaultsOfItsMissingFields)
{
    // Two of the eleven fields are given: widoczny is 0 and flaga1 is 1. The result has to be
    // tested before it is dereferenced, because a row may yield no band.
    const auto b = parse_band_row("0¤1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->widoczny, 0);
    EXPECT_EQ(b->flaga1, 1);
    EXPECT_EQ(b->flaga2, 1);
    EXPECT_EQ(b->precyzja, 2);
    EXPECT_EQ(b->nazwa, "Nazwa");
    EXPECT_EQ(b->jednostka, "jedn.");
    EXPECT_EQ(b->tekst, "");
    EXPECT_EQ(b->opis, "Opis");
    EXPECT_EQ(b->klucz, "user");
    EXPECT_EQ(b->wysokosc, 100);
    EXPECT_EQ(b->flaga3, 0);
    // znacznik is not part of the row, so a parsed band starts with 0 here.
    EXPECT_EQ(b->znacznik, 0);
}

// The fields of a row come in the order widoczny, flaga1, flaga2, precyzja, nazwa, jednostka,
// tekst, opis, klucz, wysokosc, flaga3. A twelfth field is ignored without marking the row as
// malformed.
TEST(BandRow, FieldsSwitchesAndBadNumbers)
{
    struct Case {
        QString row;
        uint8_t widoczny, flaga1, flaga2, precyzja, wysokosc, flaga3;
        QString klucz;
        bool malformed;
    };
    // A precision of 8 and a height of 0 are accepted, while 9, -1 and a letter fall back to 2,
    // and 300 or a letter falls back to 100. Bad numbers set malformed but leave the other fields
    // in use; a switch such as "yes" is just off. In "1¤" the trailing separator adds no empty
    // field: flaga1 takes its default 1, where an empty field would have read as 0.
    const std::vector<Case> cases{
        {"1¤0¤0¤5¤N¤u¤t¤o¤dno¤60¤1¤extra", 1, 0, 0, 5, 60, 1, "dno", false},
        {"1¤yes¤2¤0", 1, 0, 0, 0, 100, 0, "user", false}, // only "1" is on
        {"x¤1¤1¤9¤n¤u¤¤o¤k¤100¤0", 0, 1, 1, 2, 100, 0, "k", true},
        {"0¤1¤1¤-1¤n¤u¤¤o¤k¤300¤0", 0, 1, 1, 2, 100, 0, "k", true},
        {"0¤1¤1¤a¤n¤u¤¤o¤k¤b", 0, 1, 1, 2, 100, 0, "k", true},
        {"1¤1¤1¤8¤n¤u¤¤o¤k¤0¤1¤", 1, 1, 1, 8, 0, 1, "k", false},
        {"1¤", 1, 1, 1, 2, 100, 0, "user", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        // Set to false for each row, so a flag raised by an earlier case can't leak into this one.
        // The argument is optional, as the test above shows by leaving it out.
        bool malformed = false;
        const auto b = parse_band_row(c.row, &malformed);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->widoczny, c.widoczny);
        EXPECT_EQ(b->flaga1, c.flaga1);
        EXPECT_EQ(b->flaga2, c.flaga2);
        EXPECT_EQ(b->precyzja, c.precyzja);
        EXPECT_EQ(b->wysokosc, c.wysokosc);
        EXPECT_EQ(b->flaga3, c.flaga3);
        EXPECT_EQ(b->klucz, c.klucz);
        EXPECT_EQ(malformed, c.malformed);
    }
    // An empty text gives no band at all, unlike a short row, which is filled up with defaults.
    EXPECT_FALSE(parse_band_row(""));
}

// A "¤" typed into a title used to be written as it stood, and every field after it moved
// one place when the row was read back.
TEST(BandRow, TheRowTextReadsBackAsTheSameBand)
{
    // Each field differs from its default, so a field the writer dropped or swapped would show up
    // after reading.
    dane_pod_profil b;
    b.klucz = "user";
    b.nazwa = "Wlot ¤ A";
    b.opis = "Opis [@flow_unit]";
    b.tekst = "@_td_rzedna_dna";
    b.jednostka = "m";
    b.precyzja = 7;
    b.widoczny = 1;
    b.flaga1 = 0;
    b.flaga2 = 0;
    b.flaga3 = 1;
    b.wysokosc = 255;
    // The separator inside the name is written as a space: "Wlot ¤ A" has a space on both sides of
    // it and becomes "Wlot   A" with three. The number of fields therefore stays at eleven.
    EXPECT_EQ(band_row_text(b), "1¤0¤0¤7¤Wlot   A¤m¤@_td_rzedna_dna¤Opis [@flow_unit]¤user¤255¤1");
    // The replacement can't be undone on reading, so the expected name is set to the written form
    // before the two bands are compared.
    b.nazwa = "Wlot   A";
    EXPECT_EQ(parse_band_row(band_row_text(b)), b);
}

// title_nr_in takes a key and a title and returns the index of the first band that matches either,
// or no_band. Keys must match letter for letter; titles are compared with opis, ignoring the case
// of A to Z.
TEST(BandLookup, KeysExactlyTitlesWithAsciiLettersFolded)
{
    const std::vector<dane_pod_profil> bands{band("Skala", 1, "Skala X"), band("dno", 1, "Rzędna RURY"),
                                             band("linia", 0, "Łuk")};
    // The band's key is "Skala", so the lower-case key misses it, and the empty title matches none
    // of the three.
    EXPECT_EQ(title_nr_in(bands, "skala", ""), no_band);
    EXPECT_EQ(title_nr_in(bands, "Skala", ""), 0);
    // Here "RURY" folds to "rury", while "ę" is already the same letter on both sides.
    EXPECT_EQ(title_nr_in(bands, "", "rzędna rury"), 1);
    EXPECT_EQ(title_nr_in(bands, "", "łuk"), no_band); // only A to Z are folded
    EXPECT_EQ(title_nr_in(bands, "x", "SKALA x"), 0);
    EXPECT_EQ(title_nr_in(bands, "linia", "skala x"), 0); // both tests on each band in turn
    EXPECT_EQ(title_nr_in(bands, "", ""), no_band);
    EXPECT_EQ(title_nr_in({}, "dno", ""), no_band);
}

// Built-in bands are recognised by key. The section holds seven rows, six of them built-in, so
// skala and dlug_spad are missing and come in as bands 7 and 8.
TEST_F(BandsTest, ASectionLackingBuiltInBandsGainsThemHiddenAtItsEnd)
{
    // The row for skala sits at tab_20 with no tab_0 before it, so it can't be found by counting
    // up from zero as the band list is read. It is found by its key.
    use_language_file("tab_20=0¤1¤0¤0¤Skala z pliku¤¤¤Skala X [1:]¤skala¤70¤1\r\n");
    QString section = "[table_content_polski]\r\ntab_0=1¤1¤1¤2¤A¤m¤¤A¤teren¤100¤0\r\n";
    // Counting starts at 1 because tab_0 is already taken by teren. A gap in the numbers would end
    // the reading early.
    int index = 1;
    for (const char *key : {"teren_opis", "teren_proj", "wierzch_obsypki", "przeplyw_odc", "przeplyw",
                            "zaglebienie_terp"})
        section += QString("tab_%1=1¤1¤1¤2¤n¤u¤¤o¤%2¤100¤0\r\n").arg(index++).arg(key);
    write_text("s.ini", section);
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));

    // Seven rows from the file and two added ones. The size is asserted first because the lines
    // below index up to 8.
    ASSERT_EQ(wiersze_pod_profilem.size(), 9);
    EXPECT_EQ(keys().mid(7), QStringList({"skala", "dlug_spad"}));
    EXPECT_EQ(wiersze_pod_profilem[7].nazwa, "Skala z pliku"); // the language file's row
    EXPECT_EQ(wiersze_pod_profilem[8].nazwa, "Długość/Spadek"); // the built-in row
    EXPECT_EQ(wiersze_pod_profilem[7].widoczny, 0);
    EXPECT_EQ(wiersze_pod_profilem[8].widoczny, 0);
    EXPECT_EQ(wiersze_pod_profilem[8].precyzja, 1);
}

// The two comparisons differ on purpose: adding built-in bands ignores the case of A to Z, the
// lookup by key does not. "Skala" therefore keeps a second skala from being added, and the list
// ends with eight bands, yet TitleNr("skala", "") still finds none.
TEST_F(BandsTest, KeysAreComparedWithAsciiLettersFoldedWhenBuiltInsAreAdded)
{
    write_text("s.ini", "[table_content_polski]\r\ntab_0=1¤1¤1¤2¤S¤¤¤S¤Skala¤100\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    EXPECT_EQ(keys(), QStringList({"Skala", "teren_opis", "teren_proj", "wierzch_obsypki", "przeplyw_odc",
                                   "przeplyw", "dlug_spad", "zaglebienie_terp"}));
    EXPECT_EQ(TitleNr("skala", ""), no_band);
}

// An empty value and a missing key are different things. The empty tab_1 yields no band but the
// reading goes on to tab_2; the missing tab_3 ends it, so kat at tab_4 is not reached.
TEST_F(BandsTest, RowsAreReadWhileTheirKeysFollowOneAnother)
{
    write_text("s.ini", "[table_content_polski]\r\ntab_0=1¤1¤1¤2¤a¤¤¤a¤wez\r\ntab_1=\r\ntab_2=0¤1¤1¤2¤b¤¤¤b¤dno\r\n"
                        "tab_4=1¤1¤1¤2¤c¤¤¤c¤kat\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    EXPECT_EQ(keys().mid(0, 3), QStringList({"wez", "dno", "teren_opis"})); // then the built-in bands
    EXPECT_FALSE(keys().contains("kat"));
}

// A change of language read the band list of the settings file, over the project's bands.
// Only the texts follow the language: each band keeps its place, visibility and format; a
// user's own band and a key the new list lacks keep their texts.
TEST_F(BandsTest, AChangeOfLanguageTranslatesTheDescriptionsOnly)
{
    // Four bands of the project, with settings that differ from row to row so a mix-up of places
    // would show. Name and description are equal in each row, which lets one expected text serve
    // for both checks below.
    write_text("p.trs", "[table_content_polski]\r\ntab_0=0¤1¤1¤3¤Rzędna dna¤¤¤Rzędna dna¤dno¤80\r\n"
                        "tab_1=1¤1¤1¤2¤Węzeł¤¤¤Węzeł¤wez¤100\r\ntab_2=1¤1¤1¤2¤Moja¤¤¤Moja¤user¤100\r\n"
                        "tab_3=1¤1¤1¤2¤Kąt¤¤¤Kąt¤kat¤100\r\n");
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    // A full copy, because the next reading changes the list in place.
    const std::vector<dane_pod_profil> before = wiersze_pod_profilem;
    // The English list has another order, spells one key "DNO" and lacks kat. Matching by position
    // would put "Node" on dno, and matching with exact case would leave it untranslated.
    write_text("s.ini", "[table_content_english]\r\ntab_0=1¤1¤1¤2¤Node¤¤¤Node¤wez¤100\r\n"
                        "tab_1=1¤1¤1¤2¤Invert¤¤¤Invert¤DNO¤100\r\ntab_2=1¤1¤1¤2¤Mine¤¤¤Mine¤user¤100\r\n");
    // The language chosen here decides the section that is read, table_content_english in place of
    // table_content_polski.
    topcje.cb_Language = TopcjeState::cb_Language_items().indexOf("english");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "lang"));
    ASSERT_EQ(wiersze_pod_profilem.size(), before.size());
    // wez and dno are matched by key. The band user keeps "Moja" although the new list has a user
    // row "Mine", because that key doesn't tell one user band from another. kat has no counterpart
    // and keeps "Kąt".
    const QStringList descriptions = {"Invert", "Node", "Moja", "Kąt"}; // then the built-in bands, untouched
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const QString expected = i < 4 ? descriptions[qsizetype(i)] : before[i].opis;
        EXPECT_EQ(wiersze_pod_profilem[i].opis, expected);
        EXPECT_EQ(wiersze_pod_profilem[i].nazwa, i < 4 ? expected : before[i].nazwa);
        EXPECT_EQ(wiersze_pod_profilem[i].klucz, before[i].klucz);
        EXPECT_EQ(wiersze_pod_profilem[i].widoczny, before[i].widoczny);
        EXPECT_EQ(wiersze_pod_profilem[i].precyzja, before[i].precyzja);
        EXPECT_EQ(wiersze_pod_profilem[i].wysokosc, before[i].wysokosc);
    }
}

// Walks through the places a band list comes from when the file read has no band section. A
// project takes the bands of trasomat.ini, then those of the language file; a settings file goes
// to the language file at once.
TEST_F(BandsTest, DefaultSourcesOfAnEmptyList)
{
    use_language_file("tab_0=1¤1¤1¤0¤Węzeł¤¤¤Węzeł¤wez¤100¤0\r\ntab_1=1¤1¤1¤2¤T¤¤¤T¤teren¤100¤0\r\n");
    // Its key dno is in neither language row, so the keys alone tell which source was used.
    write_text("trasomat.ini", "[table_content_polski]\r\ntab_0=1¤1¤1¤2¤D¤¤¤D¤dno¤100¤0\r\n");
    write_text("p.trs", "[format]\r\nwersja=3\r\n");

    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    EXPECT_EQ(keys(), QStringList({"dno"})); // trasomat.ini's, without the built-in bands
    // The file doesn't exist, yet the reading succeeds and works from defaults.
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    EXPECT_EQ(keys(), QStringList({"wez", "teren"}));
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "lang"));
    EXPECT_EQ(keys(), QStringList({"wez", "teren"}));

    // trasomat.ini now exists without a band section, so the project falls through to the language
    // file.
    write_text("trasomat.ini", "[format]\r\nutf=1\r\n");
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    EXPECT_EQ(keys(), QStringList({"wez", "teren"}));

    // With no source left the list becomes empty. The two bands of the reading before are not
    // carried over, and the call still succeeds.
    plik_jezyka.clear();
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    EXPECT_TRUE(wiersze_pod_profilem.empty());
}

TEST_F(BandsTest, BadRowsTakeTheirFieldDefaultsWithOneWarning)
{
    // 12 and "x" are no valid precision and 999 is past the height range, so both bands stay in
    // the list with precision 2 and the second one with height 100.
    write_text("s.ini", "[table_content_polski]\r\ntab_0=1¤1¤1¤12¤a¤¤¤a¤wez¤100¤0\r\n"
                        "tab_1=1¤1¤1¤x¤b¤¤¤b¤dno¤999¤0\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    ASSERT_GE(wiersze_pod_profilem.size(), 2);
    EXPECT_EQ(wiersze_pod_profilem[0].precyzja, 2);
    EXPECT_EQ(wiersze_pod_profilem[1].precyzja, 2);
    EXPECT_EQ(wiersze_pod_profilem[1].wysokosc, 100);
    // Both bad rows are gathered into one message that joins their section/key names with a comma.
    const QStringList shown = warnings();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("table_content_polski/tab_0, table_content_polski/tab_1")) << shown[0].toStdString();
}

// TitleNr answers 255 for "none": a list of more than 255 bands made band 255 unreachable
// and wrapped every later index.
TEST_F(BandsTest, TheListHoldsAtMost255Bands)
{
    // The rows 0 to 299 have numbered keys, so a key tells at once the index its band should have.
    QString section = "[table_content_polski]\r\n";
    for (int i = 0; i < 300; ++i)
        section += QString("tab_%1=1¤1¤1¤2¤n¤¤¤o%1¤k%1¤100¤0\r\n").arg(i);
    write_text("s.ini", section);
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    EXPECT_EQ(wiersze_pod_profilem.size(), max_bands);
    // The 255 bands take the indexes 0 to 254, which leaves 255 free as the answer for "none". Row
    // 255 and those after it are dropped with a single warning.
    EXPECT_EQ(TitleNr("k254", ""), 254);
    EXPECT_EQ(TitleNr("k255", ""), no_band);
    EXPECT_EQ(warnings().size(), 1);
    // Adding a row by hand obeys the same limit and reports failure on a full list.
    EXPECT_FALSE(dodaj_parametry_wiersza_tabeli("1¤1"));
}

// Five bands are written by both writers and read back. The result is longer than what was
// written, because reading adds the built-in bands the list lacks.
TEST_F(BandsTest, WritersRoundTripTheListAndEraseALongerOne)
{
    wiersze_pod_profilem = {band("wez", 1, "Węzeł"), band("linia", 0, "Linia A"), band("hekto", 1),
                            band("skala", 0), band("dlug_spad", 0)};
    wiersze_pod_profilem[2].precyzja = 0;
    wiersze_pod_profilem[2].flaga3 = 1;
    // The copy is extended with the function that adds built-in bands. skala and dlug_spad are
    // already there, so six of the eight are appended: 5 + 6 = 11.
    auto saved = wiersze_pod_profilem;
    append_missing_built_in_bands(saved, nullptr); // the reading adds those the list lacks
    ASSERT_EQ(saved.size(), 11);

    QStringList lines;
    // This writer only collects lines, so the test has to save them itself, while zapisz_opcje
    // below changes an existing file.
    ASSERT_TRUE(zapisz_opcje_ll(path("s.ini"), "opcje", lines));
    write_text("whole.ini", lines.join("\r\n"));
    // Two keys beyond the five to be written and an unrelated section. Left in place, tab_5 and
    // tab_6 would follow tab_4 without a gap and come back as extra bands.
    write_text("update.ini", "[table_content_polski]\r\ntab_0=x\r\ntab_5=1\r\ntab_6=2\r\n[inne]\r\nkeep=1\r\n");
    ASSERT_TRUE(zapisz_opcje(path("update.ini"), "close"));

    const platform::IniDocument update = platform::read_ini_file(path("update.ini")).document;
    EXPECT_EQ(update.keys("table_content_polski"), QStringList({"tab_0", "tab_1", "tab_2", "tab_3", "tab_4"}));
    EXPECT_EQ(update.value("inne", "keep"), "1");
    // The mode "close" adds no style sections here, just the format and koniec sections around the
    // others. The band section stood before inne and now comes after it.
    EXPECT_EQ(update.section_names(), QStringList({"format", "inne", "table_content_polski", "koniec"}));
    for (const char *name : {"whole.ini", "update.ini"}) {
        SCOPED_TRACE(name);
        // Emptied first, so the comparison can't pass on the bands still in memory.
        wiersze_pod_profilem.clear();
        ASSERT_TRUE(czytaj_opcje(path(name), "opcje"));
        EXPECT_EQ(wiersze_pod_profilem, saved);
    }
}

// The titles of the bands linia and linia2 are also stored in drawing_titles_polski, apart from
// the band rows.
TEST_F(BandsTest, TheLineBandTitlesAreWrittenWithTheStyles)
{
    wiersze_pod_profilem = {band("linia2", 0, "Drenaż"), band("dno", 1)};
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", lines));
    const platform::IniDocument file = platform::IniDocument::parse_lines(lines);
    // The list has no band linia, yet its key is written with an empty value. With a missing key
    // this comparison would fail.
    EXPECT_EQ(file.value("drawing_titles_polski", "tab_linia_nazwa"), "");
    EXPECT_EQ(file.value("drawing_titles_polski", "tab_linia2_nazwa"), "Drenaż");

    // With no bands at all the title key is left out, while the head of the band section is still
    // written.
    wiersze_pod_profilem.clear();
    // The list is used again, so it is emptied to keep the lines of the first writing out of the
    // checks.
    lines.clear();
    ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", lines));
    EXPECT_FALSE(platform::IniDocument::parse_lines(lines).has_key("drawing_titles_polski", "tab_linia_nazwa"));
    EXPECT_TRUE(lines.contains("[table_content_polski]"));
}

// Three bands with flaga3 set show that the last column depends on more than that flag: only the
// user band has it on.
TEST_F(BandsTest, TheGridShowsEachBand)
{
    dane_pod_profil user = band("user", 1, "Wlot");
    user.tekst = "@_td_x";
    user.flaga2 = 0;
    user.flaga3 = 1;
    user.precyzja = 7;
    // flaga2 and flaga3 are the same as in the user band, but the last cell of its row is expected
    // to be off.
    dane_pod_profil length = band("dlugosc", 0, "Długość");
    length.flaga2 = 0;
    length.flaga3 = 1;
    length.nazwa = "Dł.";
    dane_pod_profil node = band("dno", 0, "Dno");
    node.flaga3 = 1;
    wiersze_pod_profilem = {user, length, node};

    StringGridState grid = initial_band_grid();
    RefreshSag_TableContent(grid);
    ASSERT_EQ(grid.row_count(), 4);
    EXPECT_EQ(grid.row(0), QStringList({"Lp.", "", "Opis", "Jedn.", "Dokł.", "Węzeł", "Formuła", "Wys.", "Łącz"}));
    // The formula column shows tekst for this band and the name for the other two, whose tekst is
    // empty. Precision 7 appears as "0.05", the default 2 as "0.00".
    EXPECT_EQ(grid.row(1), QStringList({"1", on, "Wlot", "jedn.", "0.05", off, "@_td_x", "100%", on}));
    EXPECT_EQ(grid.row(2), QStringList({"2", off, "Długość", "jedn.", "0.00", off, "Dł.", "100%", off}));
    EXPECT_EQ(grid.row(3), QStringList({"3", off, "Dno", "jedn.", "0.00", on, "Nazwa", "100%", off}));
}

// An empty list used to leave the grid as it was, so the dialog showed (and edited) bands
// that no longer existed.
TEST_F(BandsTest, AnEmptyListLeavesTheTitleRowOnly)
{
    StringGridState grid = initial_band_grid();
    wiersze_pod_profilem = {band("dno", 1)};
    // The first refresh gives the grid a band row. Without it the check below wouldn't show that
    // the second refresh removes one.
    RefreshSag_TableContent(grid);
    wiersze_pod_profilem.clear();
    RefreshSag_TableContent(grid);
    EXPECT_EQ(grid.row_count(), 1);
}
