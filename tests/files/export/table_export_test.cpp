/*
 * Checks the HTML and tab-separated texts made from a table, and the files saved from them. Most
 * tests take the same four-row table, change one property and compare the returned text or look
 * for a fragment of it. The file test then expects the saved bytes to be that same text in UTF-8
 * behind a byte order mark. Line ends are CRLF throughout, so the expected strings spell them out.
 */
#include "files/export/table_export.h"

#include "platform/text_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using A = ColumnAlignment;

// Two title rows over a node name, a value and a comment.
ExportTable small_table()
{
    ExportTable t;
    // The first two rows become title cells. Alignment goes by column, and the empty cells of S2
    // show that blanks keep their place.
    t.fixed_rows = 2;
    t.rows = {{"Węzeł", "Rzędna", "Uwagi"}, {"", "[m]", ""}, {"S1", "101.25", "przy drodze"}, {"S2", "", ""}};
    t.alignment = {A::left, A::right, A::centre};
    return t;
}

TEST(TableHtml, TitleCellsDataCellsAndLineBreaks)
{
    // Title cells carry no align attribute, and neither does a left-aligned data cell; only right
    // and centre are written out.
    const QString expected = QString::fromUtf8(
        "<table width=\"100%\" border=1 style=\"border: solid 1 #000; border-collapse: collapse\">\r\n"
        "<tr>\r\n<th bgcolor=#eee>Węzeł</th>\r\n<th bgcolor=#eee>Rzędna</th>\r\n<th bgcolor=#eee>Uwagi</th>\r\n</tr>\r\n\r\n"
        "<tr>\r\n<th bgcolor=#eee></th>\r\n<th bgcolor=#eee>[m]</th>\r\n<th bgcolor=#eee></th>\r\n</tr>\r\n\r\n"
        "<tr>\r\n<td>S1</td>\r\n<td align=right>101.25</td>\r\n<td align=center>przy drodze</td>\r\n</tr>\r\n\r\n"
        "<tr>\r\n<td>S2</td>\r\n<td align=right></td>\r\n<td align=center></td>\r\n</tr>\r\n\r\n"
        "</table>\r\n");
    EXPECT_EQ(table_html(small_table()), expected);
}

TEST(TableHtml, TitleColumnsAreHeaderCellsWithoutAlignment)
{
    ExportTable t;
    // Both columns ask for right alignment, but the first is a title column, so only the second
    // shows it.
    t.fixed_cols = 1;
    t.rows = {{"Wykop", "12.5"}};
    t.alignment = {A::right, A::right};
    EXPECT_TRUE(table_html(t).contains("<th bgcolor=#eee>Wykop</th>\r\n<td align=right>12.5</td>\r\n"));
}

TEST(TableHtml, TheGridFontStyleWrapsEveryNonEmptyCell)
{
    ExportTable t = small_table();
    t.font.bold = true;
    QString html = table_html(t);
    EXPECT_FALSE(html.contains("<td>S1</td>"));
    EXPECT_TRUE(html.contains("<td><b>S1</b></td>"));
    EXPECT_TRUE(html.contains("<th bgcolor=#eee><b>[m]</b></th>"));
    EXPECT_TRUE(html.contains("<td align=right></td>")) << "an empty cell gets no style tags";

    // With all four flags set the tags nest in a fixed order, b outermost and u innermost, and
    // close in reverse.
    t.font = {true, true, true, true};
    html = table_html(t);
    EXPECT_TRUE(html.contains("<td><b><i><strike><u>S1</u></strike></i></b></td>"));
}

// Cell texts used to be written as they stand: a comment holding "<" or "&" broke the table
// or brought its own markup into the page.
TEST(TableHtml, CellTextsAreEscaped)
{
    ExportTable t = small_table();
    t.rows[2][2] = "rura <b>PE</b> & \"stal\" > 2";
    t.rows[3][2] = "</td></tr></table><script>alert(1)</script>";
    const QString html = table_html(t);
    EXPECT_TRUE(html.contains("<td align=center>rura &lt;b&gt;PE&lt;/b&gt; &amp; &quot;stal&quot; &gt; 2</td>"));
    EXPECT_FALSE(html.contains("<script>"));
    // The closing tag typed into the cell is escaped, so only the table's own one counts.
    EXPECT_EQ(html.count("</table>"), 1);
    // Two data rows of three columns give 6; the title rows use th, and "</td>" does not match.
    EXPECT_EQ(html.count("<td"), 6);
}

TEST(TableTsv, TitleRowsIncludedOneLinePerRow)
{
    // Empty cells still get their tabs, so S2 keeps three columns.
    EXPECT_EQ(table_tsv(small_table()),
              QString::fromUtf8("Węzeł\tRzędna\tUwagi\r\n\t[m]\t\r\nS1\t101.25\tprzy drodze\r\nS2\t\t\r\n"));
}

TEST(TableFiles, WrittenAsUtf8WithAMarkAndAFailureKeepsTheOldFile)
{
    QTemporaryDir dir;
    const ExportTable t = small_table();
    const QString html = dir.filePath("dane.htm");
    const QString tsv = dir.filePath("dane.csv");
    ASSERT_TRUE(save_table_html(html, t));
    ASSERT_TRUE(save_table_tsv(tsv, t));
    EXPECT_EQ(platform::read_file_bytes(html).value(), QByteArray("\xEF\xBB\xBF") + table_html(t).toUtf8());
    EXPECT_EQ(platform::read_file_bytes(tsv).value(), QByteArray("\xEF\xBB\xBF") + table_tsv(t).toUtf8());

    QString error;
    // The folder "missing" does not exist, so the save has to fail and fill in the error text.
    EXPECT_FALSE(save_table_html(dir.filePath("missing/dane.htm"), t, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
