#include "files/text_import/text_import_reader.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"
#include "qt_gtest_printers.h"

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
        {{"Nr", "Opis"}, 2},
        {{}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        EXPECT_EQ(naglowek_count(c.lines), c.headers);
    }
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
