// The project file's text held as bytes: its lines, values and node columns are those of
// its decoded text, whatever its line breaks, marks and encoding.
#include "files/project/project_file_test_support.h"
#include "trasomat_paths.h"

#include "files/project/project_file_text.h"
#include "files/project/project_reader.h"
#include "files/project/project_reader_log.h"
#include "files/project/project_reader_nodes.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The lines of the text as the program's own splitter cuts them, without a U+FEFF that
// begins the first.
QStringList text_lines(const QString &text)
{
    QStringList lines = platform::split_lines(text);
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF)))
        lines.front().remove(0, 1);
    return lines;
}

TEST(ProjectFileText, LinesAndValuesAreThoseOfTheDecodedText)
{
    const QByteArray cases[] = {
        "[p0]\r\nnazwa=a\r\nwiersze=3\r\n",
        "[p0]\nnazwa=a\nwiersze=3",              // the last line without a break
        "[p0]\rnazwa=a\r\rwiersze=3\r",          // CR alone, an empty line
        "[p0]\r\r\nnazwa=a\n\r\nwiersze=3\n\n", // breaks mixed
        "\xEF\xBB\xBF[p0]\r\nnazwa=\xC5\x81\xC4\x85ka\r\n[format]\r\nutf=1\r\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF[p0]\r\nnazwa=a\r\n", // a second mark begins the first line
        "\xEF\xBB\xBF\xEF\xBB\xBF",
        "\xEF\xBB\xBF",
        "",
        "\r\n",
        "[p0]\r\nnazwa=\xA3\xB9ka\r\n[format]\r\n",               // ANSI
        "[p0]\r\n\xA0nazwa = b\r\n[format]\r\n\xA0utf=1\r\n",     // ANSI no-break spaces
        "[format]\r\nutf=1\r\n[p0]\r\nnazwa=\xE2\x82\r\nk\xFF=1\xC2\xA4\xFF\xC2\xA4" "2\r\n", // no UTF-8
        "[p0]\r\n;nazwa=x\r\n [a=b] \r\n[abc=1\r\n  =v\r\nbez\r\n  \t \r\nKlucz = \t v \r\n\xC2\xA0k=\xC2\xA0v\r\n",
        "x=1\r\n[P0]\r\nA=1\r\n[p0]\r\na=2\r\n",
        // keys in any letter case, with spaces and tabs around them, not ASCII, given twice
        "[p0]\r\nKey=1\r\n key =2\r\n\tWiersze\t=3\r\nb=1\r\nB=2\r\nab=3\r\nA=4\r\n"
        "\xC5\x81uk=5\r\n\xC5\x82UK =6\r\n\xC3\x9F=7\r\nSS=8\r\n\xC2\xA0nbsp\xC2\xA0=9\r\n[format]\r\nutf=1\r\n",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        const ProjectFileText file = ProjectFileText::from_bytes(bytes);
        const platform::DecodedText decoded = platform::decode_ini_bytes(bytes);
        EXPECT_EQ(file.encoding(), decoded.encoding);
        EXPECT_EQ(file.ends_with_line_break(), decoded.text.isEmpty() || decoded.text.endsWith(QLatin1Char('\n'))
                                                   || decoded.text.endsWith(QLatin1Char('\r')));
        const QStringList lines = text_lines(decoded.text);
        ASSERT_EQ(file.line_count(), lines.size());
        for (int i = 0; i < file.line_count(); ++i)
            EXPECT_EQ(file.line(i), lines.at(i)) << "line " << i + 1;
        const platform::IniDocument document = platform::IniDocument::parse(decoded.text);
        for (const auto &section : document.sections()) {
            EXPECT_EQ(file.key_count(section.name), int(section.entries.size())) << section.name.toStdString();
            for (const auto &entry : section.entries) {
                const auto value = file.value(section.name, entry.key);
                ASSERT_TRUE(value.has_value()) << entry.key.toStdString();
                EXPECT_EQ(value->text, entry.value);
                // Asked in another letter case or with spaces, a key finds what the settings
                // reader finds ("ß" in upper case is another key, "SS").
                for (const QString &asked : {entry.key.toUpper(), entry.key.toLower(), " " + entry.key + "\t"})
                    EXPECT_EQ(file.value(section.name, asked).value_or(ProjectFileText::Value{"?"}).text,
                              document.value(section.name, asked).value_or("?"))
                        << asked.toStdString();
            }
            EXPECT_FALSE(file.has_key(section.name, "no such key"));
        }
    }
}

// The node columns are read from the bytes: a file whose lines end in CR alone or in LF
// alone reads as the file the writer wrote.
TEST(ProjectFileText, NodeColumnsReadTheSameWhateverTheLineBreaks)
{
    const auto sample = platform::read_file_bytes(QStringLiteral(TRASOMAT_SOURCE_DIR "/samples/osiedle.trs"));
    ASSERT_TRUE(sample.has_value());
    ProjectReadLog whole_log(QStringLiteral("osiedle.trs"));
    const auto whole = read_project_text(ProjectFileText::from_bytes(*sample), whole_log);
    ASSERT_TRUE(whole.has_value());
    ASSERT_EQ(whole_log.problem_count(), 0);

    for (const char *line_break : {"\r", "\n"}) {
        SCOPED_TRACE(line_break);
        QByteArray bytes = *sample;
        bytes.replace("\r\n", line_break);
        ProjectReadLog log(QStringLiteral("osiedle.trs"));
        const auto project = read_project_text(ProjectFileText::from_bytes(bytes), log);
        ASSERT_TRUE(project.has_value());
        EXPECT_EQ(log.problem_count(), 0);
        ASSERT_EQ(project->odcinki.size(), whole->odcinki.size());
        for (size_t i = 0; i < whole->odcinki.size(); ++i)
            expect_same_profile(whole->odcinki[i], project->odcinki[i]);
    }
}

// A node-column line that ends the bytes: its last cell ends there, a number as much as
// a text; a separator at the end gives one more, empty cell.
TEST(ProjectFileText, TheLastCellOfTheBytesIsWhole)
{
    for (const QByteArray &bytes : {QByteArray("[format]\r\nutf=1\r\n[p0]\r\nter=1.5/2\xC2\xA4-3.25\r\nwez=A\xC2\xA4\xC5\x81\xC4\x85"),
                                    QByteArray("[format]\rutf=1\r[p0]\rwez=A\xC2\xA4\xC5\x81\xC4\x85\rter=1.5/2\xC2\xA4-3.25")}) {
        const ProjectFileText file = ProjectFileText::from_bytes(bytes);
        odcinek o;
        o.wezly.assign(3, wezel{});
        ProjectReadLog log(QStringLiteral("x.trs"));
        for (const char *key : {"ter", "wez"}) {
            const auto column = file.column_bytes(QStringLiteral("p0"), QLatin1String(key), 50);
            ASSERT_TRUE(column.has_value()) << key;
            odczytaj_kolumne(QLatin1String(key), o, column->utf8, column->line, log, false);
        }
        EXPECT_EQ(log.problem_count(), 0);
        EXPECT_EQ(o.wezly[0].ter.s1, 1.5);
        EXPECT_EQ(o.wezly[0].ter.s2, 2.0);
        EXPECT_EQ(o.wezly[1].ter.s1, -3.25);
        EXPECT_EQ(o.wezly[1].ter.s2, -3.25);
        EXPECT_EQ(o.wezly[0].wez, QStringLiteral("A"));
        EXPECT_EQ(o.wezly[1].wez, QString::fromUtf8("\xC5\x81\xC4\x85"));
    }
}

// A plain byte-by-byte check of UTF-8 (the table of well-formed sequences), for the
// reader's word-at-a-time one to be compared with.
int reference_invalid_utf8_line(const QByteArray &bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    const auto in = [&](qsizetype i, int low, int high) { return i < n && s[i] >= low && s[i] <= high; };
    qsizetype i = 0;
    while (i < n) {
        const int c = s[i];
        int length = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = in(i + 1, 0x80, 0xBF) ? 2 : 0;
        else if (c == 0xE0)
            length = in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            length = in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if (c == 0xED)
            length = in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if (c == 0xF0)
            length = in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            length = in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
        else if (c == 0xF4)
            length = in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
        if (length == 0)
            break;
        i += length;
    }
    if (i >= n)
        return 0;
    return int(platform::split_lines(QString::fromLatin1(bytes.left(i) + 'x')).size());
}

// The file is checked for UTF-8 eight bytes at a time: whatever the mixture of ASCII,
// separators, Polish letters, longer characters and broken sequences, and wherever they
// fall against the words, the first bad byte's line is the one a byte-wise check finds.
TEST(ProjectFileText, TheFirstBytesThatAreNoUtf8AreFoundWhereverTheyFall)
{
    const QByteArray pieces[] = {
        "a",        "17.25/17.25", "\xC2\xA4",      "\xC5\x81",      "\xC4\x85",     "\r\n",         "\n",
        "\r",       "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\xDF\xBF",     "\xC2\x80",
        // no UTF-8: stray continuation, cut sequences, overlong forms, surrogates, past U+10FFFF
        "\x80",     "\xBF",        "\xC2",          "\xC5 ",         "\xC0\xAF",     "\xC1\xBF",     "\xE0\x80\x80",
        "\xE2\x82", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",
    };
    constexpr int good_pieces = 13;
    std::mt19937 random(20261213);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = "[format]\r\nutf=1\r\n";
        const int count = int(random() % 40);
        const bool broken = random() % 3 == 0;
        for (int k = 0; k < count; ++k)
            bytes += pieces[random() % (broken ? std::size(pieces) : good_pieces)];
        const ProjectFileText file = ProjectFileText::from_bytes(bytes);
        ASSERT_EQ(file.first_invalid_utf8_line(), reference_invalid_utf8_line(bytes)) << bytes.toHex().toStdString();
    }
}

// A large file is checked in parts of about 4 MiB, each ending after a line feed: the
// first fault counts wherever it falls, at the edge of a part too, and before a fault in
// a later part.
TEST(ProjectFileText, TheFirstBytesThatAreNoUtf8AreFoundInALargeFile)
{
    const QByteArray line = "dno=" + QByteArray("17.25/17.25\xC2\xA4").repeated(40) + "\r\n";
    QByteArray large = "[format]\r\nutf=1\r\n";
    while (large.size() < (9 << 20))
        large += line;
    EXPECT_EQ(ProjectFileText::from_bytes(large).first_invalid_utf8_line(), 0);
    const qsizetype first_edge = large.indexOf('\n', 4 << 20) + 1;
    const qsizetype second_edge = large.indexOf('\n', first_edge + (4 << 20)) + 1;
    for (const qsizetype at : {first_edge - 2, first_edge - 1, first_edge, first_edge + 1, second_edge, large.size()}) {
        for (const char *fault : {"\x80", "\xC2"}) {
            QByteArray bytes = large;
            bytes.insert(at, fault);
            if (at < second_edge)
                bytes.insert(second_edge + 10, "\xFF");
            SCOPED_TRACE(testing::Message() << "at " << at << ", " << QByteArray(fault).toHex().toStdString());
            const int expected = reference_invalid_utf8_line(bytes);
            ASSERT_GT(expected, 0);
            EXPECT_EQ(ProjectFileText::from_bytes(bytes).first_invalid_utf8_line(), expected);
        }
    }
}

} // namespace
