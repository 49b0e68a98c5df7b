/*
 * Checks that the particulars texts and the designer table come back unchanged, or in their
 * cleaned form, after being written as INI lines and parsed again, and that the clipboard form
 * works under its own keys. Most tests fill a record by row number, pass it through a writer and a
 * reader, and compare whole records, so a value that lands in the wrong field fails too. The later
 * tests feed in line breaks and separators and expect the cleaned text. The tests share only the
 * helpers below and keep no state between them.
 */
#include "files/particulars/particulars_test_printers.h"
#include "qt_gtest_printers.h"

#include "core/state/string_grid_state.h"
#include "files/particulars/designer_lines.h"
#include "files/particulars/project_particulars.h"
#include "platform/cp1250.h"
#include "platform/ini_document.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every text different, with Polish letters, "=" and characters of other syntaxes.
projekt_dane sample()
{
    // The row number goes into each text, so two rows exchanged by a writer or a reader show up as
    // a difference.
    projekt_dane pd;
    for (int row = 1; row <= particulars_rows; ++row)
        set_particulars_text(pd, row, QStringLiteral("Żółć %1 = [a];b ¤x").arg(row));
    // This replaces the text the loop gave row 14, so one field holds a plain date.
    pd.data = QStringLiteral("2024-05-17");
    return pd;
}

// Cells are counted from 1, hence one extra column and row. Row 0 and column 0 stay empty, which
// is why the rows compared below start with "".
StringGridState designer_grid() { return StringGridState(designer_cols + 1, designer_rows + 1); }

QStringList particulars_section_lines(const projekt_dane &pd, const StringGridState &designers)
{
    // Both writers append only key lines, so the section header has to be there first. Particulars
    // and designers share that section, and [format] after them ends it.
    QStringList lines{QStringLiteral("[dane_proj]")};
    zapisz_dane_proj_ll(pd, lines);
    zapisz_kadra_ll(designers, lines);
    lines << QStringLiteral("[format]") << QStringLiteral("utf=1");
    return lines;
}

} // namespace

TEST(ParticularsFile, WritesSeventeenKeyLinesInRowOrderAndAppends)
{
    QStringList lines{QStringLiteral("[dane_proj]")};
    zapisz_dane_proj_ll(sample(), lines);
    ASSERT_EQ(lines.size(), 1 + particulars_rows);
    EXPECT_EQ(lines[0], "[dane_proj]"); // what the caller had stays
    // These are the file keys. The clipboard uses other names for rows 11 and 15 to 17, such as
    // "nr_dzialki" for "dzialka".
    const char *keys[] = {"inwestor", "inor_miejscowosc", "inor_kod", "inor_poczta", "obiekt", "inwestycja",
                          "miejscowosc", "kod", "poczta", "gmina", "dzialka", "branza", "nr_zlecenia",
                          "data", "wlas1", "wlas2", "wlas3"};
    // The header takes index 0, so row 1 is lines[1] but keys[0].
    for (int row = 1; row <= particulars_rows; ++row)
        EXPECT_EQ(lines[row], QString::fromLatin1(keys[row - 1]) + "=" + particulars_text(sample(), row));
}

TEST(ParticularsFile, RoundTripOfParticularsAndDesigners)
{
    StringGridState designers = designer_grid();
    // Rows 3, 6, 9 and so on stay empty, so the round trip covers empty rows as well. Row 4,
    // column 2 gets "Łukasz 4.2 = x".
    for (int row = 1; row <= designer_rows; ++row)
        for (int col = 1; col <= designer_cols; ++col)
            designers.set_cell(col, row, row % 3 == 0 ? QString() : QStringLiteral("Łukasz %1.%2 = x").arg(row).arg(col));

    const platform::IniDocument doc = platform::IniDocument::parse_lines(particulars_section_lines(sample(), designers));
    EXPECT_EQ(czytaj_dane_proj(doc), sample());
    StringGridState read = designer_grid();
    read.set_cell(1, 1, "left over"); // reading replaces what the grid held
    // The section was written in lower case; finding it by this name shows that letter case
    // doesn't count.
    czytaj_kadra(doc, "DANE_PROJ", read);
    EXPECT_EQ(read, designers);
}

TEST(ParticularsFile, RoundTripThroughFilesOfBothEncodings)
{
    QTemporaryDir dir;
    const projekt_dane pd = sample(); // Windows-1250 holds every character of it
    QStringList lines{QStringLiteral("[dane_proj]")};
    zapisz_dane_proj_ll(pd, lines);

    const QString utf = dir.filePath("utf.trs");
    QFile f(utf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte order mark has to come before everything else in the file. Here [format] precedes
    // the data section, while particulars_section_lines() puts it last; its place must not matter.
    f.write("\xEF\xBB\xBF" + (QStringList{"[format]", "utf=1"} + lines).join("\r\n").toUtf8());
    // Closing flushes the buffered bytes. The reader opens the file by its path and could
    // otherwise find it incomplete.
    f.close();
    EXPECT_EQ(czytaj_dane_proj(utf), pd);

    // This file has neither a mark nor a [format] section, and its bytes must then be read as
    // Windows-1250.
    const QString ansi = dir.filePath("ansi.trs");
    QFile g(ansi);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(platform::encode_cp1250(lines.join("\r\n")));
    g.close();
    EXPECT_EQ(czytaj_dane_proj(ansi), pd);
}

TEST(ParticularsFile, MissingSectionKeysOrFileGiveEmptyTexts)
{
    const projekt_dane empty = czysc_dane_proj2();
    // The key exists, but in another section, so it must not be picked up.
    EXPECT_EQ(czytaj_dane_proj(platform::IniDocument::parse("[inne]\ninwestor=X\n")), empty);
    EXPECT_EQ(czytaj_dane_proj(QStringLiteral("/nonexistent/none.trs")), empty);

    // The file reader accepts "Gmina" for gmina and drops the blanks around "=". The clipboard
    // reader is stricter: there "inwestor =X" sets nothing.
    const platform::IniDocument partial = platform::IniDocument::parse("[DANE_PROJ]\nGmina = Wąchock\ndata=\n");
    projekt_dane expected;
    expected.gmina = "Wąchock";
    EXPECT_EQ(czytaj_dane_proj(partial), expected);

    // The section has no designer lines, so reading must clear the stale cell and leave the whole
    // grid empty.
    StringGridState designers = designer_grid();
    designers.set_cell(2, 4, "stale");
    czytaj_kadra(partial, "dane_proj", designers);
    EXPECT_EQ(designers, designer_grid());
}

TEST(ParticularsFile, DesignerLinesAreSplitAtEachSeparator)
{
    struct Case {
        const char *line;
        QStringList cells;
    };
    // A cell counts only when a "¤" ends it. "A¤B" therefore gives "A" and three empty cells, and
    // "A¤B¤" gives both. A fifth cell is dropped.
    const Case cases[] = {
        {"A¤B¤C¤D¤", {"A", "B", "C", "D"}},
        {"A¤B", {"A", "", "", ""}}, // no final "¤": the rest is not a cell
        {"A¤B¤", {"A", "B", "", ""}},
        {"¤¤¤¤", {"", "", "", ""}},
        {"", {"", "", "", ""}},
        {"A¤B¤C¤D¤E¤", {"A", "B", "C", "D"}},
        {"Jan Nowak¤inż.¤upr. 12/2001¤sanitarna¤", {"Jan Nowak", "inż.", "upr. 12/2001", "sanitarna"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(split_designer_line(QString::fromUtf8(c.line)), c.cells);
    }
    // The writer ends the last cell with "¤" too, or the reader would lose it. A list without
    // cells is filled up to four empty ones.
    EXPECT_EQ(designer_line({"A", "B", "C", "D"}), QStringLiteral("A¤B¤C¤D¤"));
    EXPECT_EQ(designer_line({}), QStringLiteral("¤¤¤¤"));

    // The section name is a parameter, so the same reader serves other sections. The number in the
    // key picks the row: proj2 fills row 2.
    const platform::IniDocument doc = platform::IniDocument::parse(QStringLiteral("[firma]\nproj2=A¤B¤C¤D¤\n"));
    StringGridState grid = designer_grid();
    czytaj_kadra(doc, "firma", grid);
    EXPECT_EQ(grid.row(2), (QStringList{"", "A", "B", "C", "D"}));
    EXPECT_EQ(grid.row(1), (QStringList{"", "", "", "", ""})); // a missing line leaves the row empty
}

TEST(ParticularsClipboard, CopyGivesSeventeenCrLfLinesWithClipboardKeys)
{
    // Every line ends in CR LF, the last one too.
    const QString expected = QStringLiteral(
        "inwestor=1\r\ninor_miejscowosc=2\r\ninor_kod=3\r\ninor_poczta=4\r\nobiekt=5\r\n"
        "inwestycja=6\r\nmiejscowosc=7\r\nkod=8\r\npoczta=9\r\ngmina=10\r\nnr_dzialki=11\r\n"
        "branza=12\r\nnr_zlecenia=13\r\ndata=14\r\nwlasny1=15\r\nwlasny2=16\r\nwlasny3=17\r\n");
    projekt_dane pd;
    for (int row = 1; row <= particulars_rows; ++row)
        set_particulars_text(pd, row, QString::number(row));
    EXPECT_EQ(particulars_clipboard_text(pd), expected);
    // Empty fields still get their line, so a cleared record gives one "=\r\n" per row.
    EXPECT_EQ(particulars_clipboard_text(czysc_dane_proj2()).count("=\r\n"), particulars_rows);
}

TEST(ParticularsClipboard, CopyThenPasteRestoresEveryText)
{
    EXPECT_EQ(particulars_from_clipboard_text(particulars_clipboard_text(sample())), sample());
}

TEST(ParticularsClipboard, PasteTakesTheFirstLineOfEachClipboardKey)
{
    struct Case {
        const char *name;
        const char *text;
        // A pointer to member lets each case name the one field it expects to be set. The rest of
        // the record must stay empty, because whole records are compared.
        QString projekt_dane::*field;
        const char *value;
    };
    // A key that was found with an empty value still counts as found: "gmina=\ngmina=B" gives "",
    // so an empty field can't serve as the sign that the key is yet to come.
    const Case cases[] = {
        {"only the investor", "inwestor=X", &projekt_dane::inwestor, "X"},
        {"letter case of the key ignored", "INWESTOR=X\r\n", &projekt_dane::inwestor, "X"},
        {"value keeps what follows the first =", "obiekt=a=b=c", &projekt_dane::obiekt, "a=b=c"},
        {"first line of the key wins", "gmina=A\ngmina=B", &projekt_dane::gmina, "A"},
        {"an empty first line wins too", "gmina=\ngmina=B", &projekt_dane::gmina, ""},
        {"plot under its clipboard key", "nr_dzialki=12/3", &projekt_dane::dzialka, "12/3"},
        {"plot file key ignored", "dzialka=12/3", &projekt_dane::dzialka, ""},
        {"own field under its clipboard key", "wlasny2=w", &projekt_dane::wlas2, "w"},
        {"own field file key ignored", "wlas2=w", &projekt_dane::wlas2, ""},
        {"CR-only line breaks", "kod=00-950\rpoczta=Warszawa", &projekt_dane::poczta, "Warszawa"},
        {"blank before = makes another name", "inwestor =X", &projekt_dane::inwestor, ""},
        {"blanks of the value kept", "data= 2024 ", &projekt_dane::data, " 2024 "},
        {"lines without = skipped", "inwestor\ninwestor=Y", &projekt_dane::inwestor, "Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const projekt_dane pd = particulars_from_clipboard_text(QString::fromUtf8(c.text));
        projekt_dane expected;
        expected.*c.field = QString::fromUtf8(c.value);
        // The text of this case sets two fields, and the table has room for one.
        if (c.field == &projekt_dane::poczta)
            expected.kod = "00-950";
        EXPECT_EQ(pd, expected);
    }
}

// Particulars and designer cells used to be written as they stand: a line break pasted
// into a value ended the INI line, so the rest became a stray key or even a section that
// swallowed the keys after it, and a "¤" in a designer cell moved every later cell one
// column on when the file was read again.
TEST(ParticularsFault, LineBreaksAndSeparatorsNoLongerCorruptTheSection)
{
    projekt_dane pd = sample();
    pd.inwestor = QStringLiteral("Gmina Wąchock\r\n[inne]\r\nmain_profile=3");
    // A lone LF and a lone CR each count as a break, just as CR LF does as a pair.
    pd.obiekt = QStringLiteral("a\nb\rc");
    StringGridState designers = designer_grid();
    // The blank after \x1e also ends the escape; a hexadecimal digit there would be read as part
    // of it.
    designers.set_row(1, {"", "Nowak ¤ Jan", "kierownik\r\nprojektu", "upr.\x1e 1", "sanitarna"});

    const platform::IniDocument doc = platform::IniDocument::parse_lines(particulars_section_lines(pd, designers));
    EXPECT_FALSE(doc.has_section("inne"));
    // The exact count shows that main_profile did not become a key of its own and that no key
    // after the pasted break was lost.
    EXPECT_EQ(doc.keys("dane_proj").size(), particulars_rows + designer_rows);

    projekt_dane expected = sample();
    // The stored mark is two characters, a backslash and "P". Reading does not turn it back into a
    // line break.
    expected.inwestor = QStringLiteral("Gmina Wąchock\\P[inne]\\Pmain_profile=3");
    expected.obiekt = QStringLiteral("a\\Pb\\Pc");
    EXPECT_EQ(czytaj_dane_proj(doc), expected);

    StringGridState read = designer_grid();
    czytaj_kadra(doc, "dane_proj", read);
    // Only the "¤" is removed, so the blanks on both sides of it remain and the name has two in a
    // row.
    EXPECT_EQ(read.row(1), (QStringList{"", "Nowak  Jan", "kierownik\\Pprojektu", "upr. 1", "sanitarna"}));
}

TEST(ParticularsFault, CleanedTextsAreTable)
{
    struct Case {
        const char *in;
        const char *one_line;
        const char *field;
    };
    // CR LF gives one mark, while "\n\n" and "\r\r" give two. one_line_value() keeps "¤" and \x1e,
    // which do no harm in a plain value; list_field_value() removes them as well.
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"a\r\nb", "a\\Pb", "a\\Pb"},
        {"a\n\nb", "a\\P\\Pb", "a\\P\\Pb"},
        {"a\r\rb\n", "a\\P\\Pb\\P", "a\\P\\Pb\\P"},
        {"¤a\x1e¤", "¤a\x1e¤", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(one_line_value(QString::fromUtf8(c.in)), QString::fromUtf8(c.one_line));
        EXPECT_EQ(list_field_value(QString::fromUtf8(c.in)), QString::fromUtf8(c.field));
    }
}

// Random texts made of the characters that matter to the format: whatever is stored reads
// back as its cleaned form, and no text disturbs another key.
TEST(ParticularsFault, RandomTextsReadBackAsStored)
{
    // The backslash and "P" are in the alphabet too, so texts that already look like a break mark
    // are covered.
    const QString alphabet = QStringLiteral("ab =[];¤\x1e\r\n\\Pąż\t");
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    QRandomGenerator rng(20240517);
    auto random_text = [&] {
        QString s;
        // The length is 0 to 11, so empty texts occur as well.
        const int n = rng.bounded(12);
        for (int i = 0; i < n; ++i)
            s += alphabet.at(rng.bounded(alphabet.size()));
        return s;
    };
    // The reader drops blanks at the start of a value (the INI format's rule).
    auto left_trimmed = [](QString s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i).isSpace())
            ++i;
        return s.mid(i);
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        projekt_dane pd;
        StringGridState designers = designer_grid();
        for (int row = 1; row <= particulars_rows; ++row)
            set_particulars_text(pd, row, random_text());
        for (int row = 1; row <= designer_rows; ++row)
            for (int col = 1; col <= designer_cols; ++col)
                designers.set_cell(col, row, random_text());

        const platform::IniDocument doc = platform::IniDocument::parse_lines(particulars_section_lines(pd, designers));
        const projekt_dane read = czytaj_dane_proj(doc);
        // Cleaning comes before trimming, as in the real path. "\n a" is stored as "\P a" and
        // keeps its blank; trimmed first, it would be "a".
        for (int row = 1; row <= particulars_rows; ++row)
            ASSERT_EQ(particulars_text(read, row), left_trimmed(one_line_value(particulars_text(pd, row))));
        StringGridState read_designers = designer_grid();
        czytaj_kadra(doc, "dane_proj", read_designers);
        for (int row = 1; row <= designer_rows; ++row) {
            // Only the first cell stands right after "=", so only it loses leading blanks. " a" in
            // column 1 reads back as "a", but in column 2 it follows a "¤" and stays " a".
            ASSERT_EQ(read_designers.cell(1, row), left_trimmed(list_field_value(designers.cell(1, row))));
            for (int col = 2; col <= designer_cols; ++col)
                ASSERT_EQ(read_designers.cell(col, row), list_field_value(designers.cell(col, row)));
        }
    }
}
