#include "files/text_import/text_import_reader.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"
#include "qt_gtest_printers.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QStringList fields(const char *line, const ImportSeparators &separators = {})
{
    return rozbij_linie(QString::fromUtf8(line), separators);
}

TEST(TextImportReader, FileLinesSkipEmptyOnesAndKeepTheirLineNumbers)
{
    const QString text = QStringLiteral("Nr;Węzeł\r\n\r\nS1;Łódź\n   \t\nS2;Żary\r");
    for (const QByteArray &bytes : {platform::encode_with_bom(text, platform::TextEncoding::Utf8, true),
                                    platform::encode(text, platform::TextEncoding::Utf8),
                                    platform::encode_with_bom(text, platform::TextEncoding::Utf16Le, true),
                                    platform::encode(text, platform::TextEncoding::Utf16Be),
                                    platform::encode_cp1250(text)}) {
        const ImportFileLines read = import_file_lines(bytes);
        EXPECT_EQ(read.lines, QStringList({"Nr;Węzeł", "S1;Łódź", "S2;Żary"}));
        EXPECT_EQ(read.line_numbers, (std::vector<int>{1, 3, 5}));
    }
    EXPECT_TRUE(import_file_lines(QByteArray()).lines.isEmpty());
}

TEST(TextImportReader, HeaderRowsAreTheLeadingLinesWithNoMoreDigitsThanLetters)
{
    struct Case {
        QStringList lines;
        int headers;
    };
    const Case cases[] = {
        {{"Nr X Y H", "S1 10 20 100.5", "S2 30 20 101,0"}, 1},
        {{"Pomiar 2024", "Nr X Y H", "1 2 3 4", "Opis"}, 2},  // 4 digits against 6 letters, then data
        {{"ąęłóśź 12", "1 2"}, 0},                           // Polish letters count for neither
        {{"---", "ab12", "1"}, 2},                            // a tie counts as a header
        // Nothing but header-like lines: they are the data (they used to be all headers).
        {{"Nr", "Opis"}, 0},
        // Every row carries a description, so every row has more letters than digits:
        // the header is the leading line without digits, or there is none.
        {{"Nazwa X Y Opis", "S1 5600123.12 7500123.45 studnia betonowa", "S2 5600143.10 7500120.05 studnia"}, 1},
        {{"S1 5600123.12 7500123.45 studnia betonowa", "S2 5600143.10 7500120.05 studnia"}, 0},
        {{}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        EXPECT_EQ(naglowek_count(c.lines), c.headers);
    }
}

// A file of 300 rows that each carry a description gave 300 header rows, so that the
// dialog refused it with "wybrano 300" though the user chose nothing. Detection never goes
// past the limit: rows beyond it are data.
TEST(TextImportReader, HeaderDetectionStaysWithinTheLimit)
{
    QStringList described;
    for (int i = 0; i < 300; ++i)
        described << QStringLiteral("S%1 %2 studnia rewizyjna betonowa").arg(i).arg(100 + i);
    EXPECT_EQ(naglowek_count(described), 0);
    described.prepend(QStringLiteral("Nazwa H Opis"));
    EXPECT_EQ(naglowek_count(described), 1);
    QStringList headers(256, QStringLiteral("Opis"));
    headers << QStringLiteral("1 2 3");
    EXPECT_EQ(naglowek_count(headers), 0) << "256 header rows are more than can be skipped";
    headers.remove(0);
    EXPECT_EQ(naglowek_count(headers), 255);
}

// One zero byte in a 200-row ASCII file used to make it UTF-16: one node of 1,987 garbage
// characters, reported as imported. UTF-16 is told by a mark or by zero bytes at every
// second byte of the start; a zero byte within a line is reported with its line.
TEST(TextImportReader, AStrayZeroByteIsReportedNotReadAsUtf16)
{
    QByteArray bytes;
    for (int i = 1; i <= 200; ++i)
        bytes += "S" + QByteArray::number(i) + " 100.5 98.2\r\n";
    bytes.insert(bytes.indexOf("S57 ") + 4, '\0');
    const ImportFileLines read = import_file_lines(bytes);
    EXPECT_EQ(read.problem, ImportFileProblem::control_characters);
    EXPECT_EQ(read.problem_line, 57);
    EXPECT_TRUE(import_file_problem_text(read).contains("57")) << import_file_problem_text(read).toStdString();
    EXPECT_EQ(read.lines.size(), 56) << "the lines before it were read as ASCII";

    // Control characters at a line's ends are trimmed, as a DOS end-of-file mark is.
    const ImportFileLines trailing = import_file_lines(QByteArray("S1 1 2\0\r\nS2 3 4\x1a", 16));
    EXPECT_EQ(trailing.problem, ImportFileProblem::none);
    EXPECT_EQ(trailing.lines, QStringList({QStringLiteral("S1 1 2") + QChar(0), QStringLiteral("S2 3 4\x1a")}));
}

// A 20 MB file of one line took over 20 s and 400 MB before the field limit refused it.
// The reading stops at the first line beyond the length limit, having read little more.
TEST(TextImportReader, AnOverLongLineStopsTheReading)
{
    QByteArray huge = "Nr X Y\r\n";
    huge += QByteArray("1.5 ").repeated(5'000'000);
    QBuffer device(&huge);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const ImportFileLines read = import_file_lines(device);
    EXPECT_EQ(read.problem, ImportFileProblem::long_line);
    EXPECT_EQ(read.problem_line, 2);
    EXPECT_LT(device.pos(), 4 * max_import_line_length) << "the rest of the file is never read";

    const QByteArray longest = QByteArray("x").repeated(max_import_line_length) + "\n1";
    EXPECT_EQ(import_file_lines(longest).problem, ImportFileProblem::none);
    EXPECT_EQ(import_file_lines("a\n" + QByteArray("x").repeated(max_import_line_length + 1)).problem,
              ImportFileProblem::long_line);
}

// Pieces split a UTF-8 character, a CR LF pair and the switch to Windows-1250 falls back to
// the file's start: the lines are those of the whole text.
TEST(TextImportReader, LinesReadInPiecesAreThoseOfTheWholeText)
{
    QString text;
    for (int i = 0; i < 9000; ++i)
        text += QStringLiteral("Węzeł%1\tŁódź\r\n").arg(i);
    for (const auto encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::Utf16Le}) {
        const ImportFileLines read = import_file_lines(platform::encode(text, encoding));
        ASSERT_EQ(read.lines.size(), 9000);
        EXPECT_EQ(read.lines[8999], QString::fromUtf8("Węzeł8999\tŁódź"));
        EXPECT_EQ(read.line_numbers[8999], 9000);
    }
    QByteArray ansi = platform::encode_cp1250(text);
    const ImportFileLines read = import_file_lines(ansi);
    ASSERT_EQ(read.lines.size(), 9000);
    EXPECT_EQ(read.lines[0], QString::fromUtf8("Węzeł0\tŁódź"));
}

TEST(TextImportReader, SeparatorsNeverMakeEmptyFields)
{
    ImportSeparators semicolon;
    semicolon.cb_Space = semicolon.cb_Tab = false;
    EXPECT_EQ(fields("12;;100.5;200.3", semicolon), QStringList({"12", "100.5", "200.3"}));
    EXPECT_EQ(fields("  S1\t 10  20 ;"), QStringList({"S1", "10", "20"}));
    EXPECT_EQ(fields("a ;b", semicolon), QStringList({"a ", "b"})); // fields are not trimmed one by one
    EXPECT_EQ(fields("1,5 2,5"), QStringList({"1,5", "2,5"}));    // the comma is off by default

    ImportSeparators other = semicolon;
    other.cb_Semicolon = false;
    other.cb_Other = true;
    other.e_OtherSeparatorValue = QStringLiteral("xY");
    EXPECT_EQ(fields("S1XY10xy20", other), QStringList({"S1", "10", "20"}));
    other.cb_Other = false;
    EXPECT_EQ(fields("S1XY10", other), QStringList({"S1XY10"}));
    EXPECT_TRUE(fields("  \t ").isEmpty());
}

TEST(TextImportReader, RowsKeepTheFieldCountOfTheFirstDataLine)
{
    const QStringList lines{"Nr X Y", "S1 1 2", "S2 3", "S3 4 5 6", "S4 7 8"};
    const ImportRows rows = parse_import_rows(lines, {1, 2, 4, 5, 9}, 1, ImportSeparators{});
    EXPECT_EQ(rows.limit, ImportLimit::none);
    EXPECT_EQ(rows.data_lines, 4);
    EXPECT_EQ(rows.field_count, 3);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1], QStringList({"S4", "7", "8"}));
    EXPECT_EQ(rows.row_lines, (std::vector<int>{2, 9}));

    const ImportRows headers_only = parse_import_rows(lines, {}, 5, ImportSeparators{});
    EXPECT_TRUE(headers_only.rows.empty());
    EXPECT_EQ(headers_only.data_lines, 0);
}

TEST(TextImportReader, LimitsStopTheSplitting)
{
    const QStringList one{"1 2"};
    EXPECT_EQ(parse_import_rows(one, {}, 255, {}).limit, ImportLimit::none);
    EXPECT_EQ(parse_import_rows(one, {}, 256, {}).limit, ImportLimit::header_rows);

    QStringList wide{QStringLiteral("1 ").repeated(256)};
    const ImportRows too_wide = parse_import_rows(wide, {}, 0, {});
    EXPECT_EQ(too_wide.limit, ImportLimit::fields);
    EXPECT_EQ(too_wide.limit_value, 256);
    EXPECT_TRUE(too_wide.rows.empty());
    wide = {QStringLiteral("1 ").repeated(255)};
    EXPECT_EQ(parse_import_rows(wide, {}, 0, {}).rows.size(), 1u);

    const QStringList many(65536, QStringLiteral("1"));
    EXPECT_EQ(parse_import_rows(many, {}, 0, {}).limit, ImportLimit::data_lines);
    EXPECT_EQ(parse_import_rows(many, {}, 1, {}).rows.size(), 65535u);
    EXPECT_TRUE(import_limit_text(ImportLimit::data_lines, 65536).contains("65536"));
}

} // namespace
