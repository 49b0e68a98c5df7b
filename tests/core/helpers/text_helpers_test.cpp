#include "qt_gtest_printers.h"

#include "core/helpers/text_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ZamienWszystko, RunsCollapseAndHostileReplacementsEnd)
{
    EXPECT_EQ(zamien_wszystko("  ", " ", "a     b  c"), "a b c");
    EXPECT_EQ(zamien_wszystko("ab", "", "aaabbb"), "");       // each removal makes a new hit
    EXPECT_EQ(zamien_wszystko("ab", "ba", "aab"), "baa");
    EXPECT_EQ(zamien_wszystko("x", "y", ""), "");
    EXPECT_EQ(zamien_wszystko("", "y", "abc"), "abc");
    EXPECT_EQ(zamien_wszystko("a", "aa", "aba"), "aabaa"); // would never end: one pass
}

TEST(ZamienTekst, OnePassOptionallyIgnoringCase)
{
    EXPECT_EQ(zamien_tekst("ab", "x", "abAbab", false), "xAbx");
    EXPECT_EQ(zamien_tekst("ab", "x", "abAbab", true), "xxx");
    EXPECT_EQ(zamien_tekst("a", "aa", "aba", false), "aabaa");
    EXPECT_EQ(zamien_tekst("", "x", "abc", false), "abc");
}

TEST(UsunTekst, CountedOrUntilNoneIsLeft)
{
    EXPECT_EQ(usun_tekst("a--b--c", "-", 0), "abc");
    EXPECT_EQ(usun_tekst("a--b--c", "-", 3), "ab-c");
    EXPECT_EQ(usun_tekst("aabb", "ab", 0), "");
    EXPECT_EQ(usun_tekst("aabb", "ab", 1), "ab");
    EXPECT_EQ(usun_tekst("abc", "", 0), "abc");
}

TEST(TextHelpers, SmallConversions)
{
    EXPECT_EQ(bez_polskich_znakow(QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŻŹ")),
              "Zazolc gesla jazn ACELNOSZZ");
    EXPECT_EQ(kod_dxf_na_znak("DN 100 %%p5", "%%p"), QStringLiteral("DN 100 ±5"));
    EXPECT_EQ(kod_dxf_na_znak("kat 90%%d, 45%%D", "%%d"), QStringLiteral("kat 90°, 45°"));
    EXPECT_EQ(znak_jesli(true, '1', '0'), "1");
    EXPECT_EQ(znak_jesli(false, '1', '0'), "0");
    EXPECT_EQ(bezpieczna_nazwa_pliku(R"(a\b/c?d:e*f"g>h<i|j.k l)"), "abcdefghijk l");
}

TEST(WartoscParametru, NamesEndAtDelimitersOutsideQuotes)
{
    struct Case {
        const char *text, *prefix, *name;
    };
    const Case cases[] = {
        {"Inwestor: @_INWESTOR, dalej", "@_", "inwestor"},
        {"@_data|'dd mm yyyy' rest", "@_", "data|'dd mm yyyy'"},
        {"@_data|'a|b", "@_", "data|'a"},          // in quotes only "|" ends
        {"@_kw|x y", "@_", "kw|x"},
        {"brak znacznika", "@_", ""},
        {"<_Tabela>wiersz</tabela>", "<_", "tabela"},
        {"x</Tab>", "</", "tab"},
        {"@_nazwa\t", "@_", "nazwa"},
        {"\xE2\x80\x9E@_nazwa\xE2\x80\x9D", "@_", "nazwa"}, // Polish quotes
        {"@_", "@_", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wartosc_parametru(QString::fromUtf8(c.text), c.prefix), QString(c.name)) << c.text;
    EXPECT_EQ(wartosc_parametru(QString("@_a") + QChar(0x84) + "b", "@_"), "a");
}

TEST(PodzielZnaczniki, BlocksStandOnTheirOwnLines)
{
    const QChar so(0x0E), si(0x0F);
    EXPECT_EQ(podziel_znaczniki("<tr><_wiersz>@_a</wiersz></tr>", "htm"),
              QString("<tr>\r\n") + so + "_wiersz" + si + "@_a" + so + "/wiersz" + si + "\r\n</tr>");
    EXPECT_EQ(podziel_znaczniki("przed <_blok>bez konca", "wzr"),
              QString("przed \r\n") + so + "_blok" + si + "bez konca");
    // Two blocks on one line, then plain lines; blank leftovers are dropped for htm only.
    EXPECT_EQ(podziel_znaczniki("<_a>1</a><_b>2</b>\r\nzwykly", "htm"),
              QString("\r\n") + so + "_a" + si + "1" + so + "/a" + si + "\r\n\r\n" + so + "_b" + si + "2"
                  + so + "/b" + si + "\r\nzwykly");
    EXPECT_EQ(podziel_znaczniki("a\n\nb", "htm"), "a\r\nb");
    EXPECT_EQ(podziel_znaczniki("a\n\nb", "wzr"), "a\r\n\r\nb");
    // A closing tag whose block opened earlier in the line ends a line of its own.
    EXPECT_EQ(podziel_znaczniki("<_x>a<_y>b</y>c</x>d", "wzr"),
              QString("") + "\r\n" + so + "_x" + si + "a<_y>b</y>c" + so + "/x" + si + "\r\nd");
    EXPECT_EQ(podziel_znaczniki("<_a>1</a>2</A>3", "wzr"),
              QString("\r\n") + so + "_a" + si + "1" + so + "/a" + si + "\r\n2" + so + "/A" + si + "\r\n3");
    EXPECT_EQ(podziel_znaczniki("</nie>otwarty", "wzr"), "</nie>otwarty");
}

TEST(TabSeparatedText, RowsAreLinesAndCellsKeepTheirColumns)
{
    EXPECT_EQ(tab_separated_text({}), QString());
    EXPECT_EQ(tab_separated_text({{"a", "", "c"}, {""}}), QString("a\t\tc\r\n\r\n"));
    // A tab or line break inside a cell would shift the cells or split the row.
    EXPECT_EQ(tab_separated_text({{"x\ty", "1\r\n2", "z"}}), QString("x y\t1  2\tz\r\n"));
}

// The key stands for Qt's own comparison regardless of letter case: over every code point
// (and unpaired surrogates), the texts that the comparison finds equal, sorted by it, form
// the same groups as the texts of equal keys. A Qt whose comparison folded differently would
// make name lookups by the key miss names that the comparison matches.
TEST(CaseInsensitiveKey, GroupsTextsAsQtsComparisonDoes)
{
    std::vector<QString> all;
    for (char32_t c = 1; c < 0x110000; ++c)
        all.push_back(QChar::isSurrogate(c) ? QString(QChar(char16_t(c))) : QString::fromUcs4(&c, 1));
    std::stable_sort(all.begin(), all.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    int differing = 0;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t j = i + 1;
        while (j < all.size() && QString::compare(all[i], all[j], Qt::CaseInsensitive) == 0)
            ++j;
        const QString key = case_insensitive_key(all[i]);
        for (std::size_t k = i + 1; k < j; ++k)
            differing += case_insensitive_key(all[k]) != key;
        if (j < all.size())
            differing += case_insensitive_key(all[j]) == key;
        i = j;
    }
    EXPECT_EQ(differing, 0);
    for (const char *name : {"Sk1", "ŚCIEK_4", "k1\xf0\x9d\x90\x80", "W1"}) {
        const QString text = QString::fromUtf8(name);
        EXPECT_EQ(case_insensitive_key(text), case_insensitive_key(text.toUpper())) << name;
        EXPECT_EQ(case_insensitive_key(text), case_insensitive_key(text.toLower())) << name;
    }
    EXPECT_NE(case_insensitive_key("S1"), case_insensitive_key("S11"));
    EXPECT_NE(case_insensitive_key(QString(QChar(0xD800))), case_insensitive_key(QString(QChar(0xD801))));
}
