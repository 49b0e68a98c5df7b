// The tag grammar: names in any letter case, terminators, "~", empty and unknown tags,
// the modifiers "|N", yes/no texts, "'", "#", "$", the side of a pair, and the rich text.
#include "templates/templates_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "platform/locale.h"
#include "templates/open_project/open_project_tags.h"
#include "templates/tskojarzone_state.h"

namespace {

class TagEngineTest : public TemplatesTest {
protected:
    TagEngineTest()
    {
        projekt_dane &d = biezacy_projekt.dane_proj;
        d.inwestor = QStringLiteral("Łódź");
        d.obiekt = QStringLiteral("@_inwestor");
        d.wlas1 = QStringLiteral("123.4567");
        d.wlas2 = QStringLiteral("22.22");
        d.wlas3 = QStringLiteral("abc");
        d.gmina = QStringLiteral("A~B");
        odcinki.assign(1, odcinek{});
        wezel w;
        w.ter_ef = {123.4, 123.4};
        w.terp_ef = {100.0, 99.8};
        odcinki[0].wezly.push_back(w);
        kolizja k;
        k.projektowana = 1;
        odcinki[0].kolizje.push_back(k);
        miejsca_dziesietne_kolumn[LogicalColumn::ter] = 2;
        miejsca_dziesietne_kolumn[LogicalColumn::terp] = 2;
    }
};

TEST_F(TagEngineTest, FillsLinesByTheGrammar)
{
    expect_filled_lines({
        // names match in any letter case; a terminator ends the tag and stays
        {"@_INWESTOR", "Łódź"},
        {"@_Investor", "Łódź"},
        {"@_inwestor.pdf", "Łódź.pdf"},
        {"(@_investor)", "(Łódź)"},
        {"@_inwestor@_inwestor", "ŁódźŁódź"},
        {"@_@_inwestor", "Łódź"},
        // "~" ends a tag and is deleted, also inside a value
        {"@_inwestor~Sp.", "ŁódźSp."},
        {"a~b", "ab"},
        {"@_inwestycja_gmina", "AB"},
        // empty and unknown tags give nothing; the line is filled all the same
        {"a @_ b", "a  b"},
        {"x @_abc y", "x  y"},
        {"@_", ""},
        {"@_$", ""},
        {"@_#", ""},
        {"@_'", ""},
        {"@_|2", ""},
        // a value is never searched for tags again
        {"@_obiekt", "@_inwestor"},
        // "|N": the number with N decimals; anything else leaves the value as it is
        {"@_wlasne1|2", "123.46"},
        {"@_wlasne1|0", "123"},
        {"@_wlasne1|ab", "123.4567"},
        {"@_wlasne1|200", "123.4567"},
        {"@_wlasne1|-1", "123.4567-1"}, // "-" ends the tag
        {"@_wlasne3|2", "abc"},
        // "#": words; "$": base letters; "'" is taken off a name that is no yes/no name
        {"@_wlasne2#", "dwadzieścia dwa złote dwadzieścia dwa grosze"},
        {"@_wlasne1|2#", "sto dwadzieścia trzy złote czterdzieści sześć groszy"},
        {"@_wlasne2#$", "dwadzieścia dwa złote dwadzieścia dwa grosze"}, // words come after the letters
        {"@_wlasne3#", "abc"},
        {"@_inwestor$", "Lodz"},
        {"@_inwestor'", "Łódź"},
        {"@_wlasne2$#", ""}, // "$" must come last: "wlasne2$" is no name
        // yes/no names: texts in quotes arrive in lower case, blanks inside kept
        {"@_tk_czy_projektowana", "Tak", 0, 0, 0, -1},
        {"@_tk_czy_projektowana|'Jest w projekcie'|'Stara'", "jest w projekcie", 0, 0, 0, -1},
        {"@_tk_czy_do_usuniecia|'usunąć'|'zostaje'", "zostaje", 0, 0, 0, -1},
        {"[@_tk_czy_projektowana|'[proj]'|' ']", "[[proj]]", 0, 0, 0, -1},
        {"@_tk_czy_projektowana|'tylko'", "Tak", 0, 0, 0, -1},
        {"@_tk_czy_projektowana|'bez końca. @_inwestor", "Tak", 0, 0, 0, -1}, // the open quote takes the rest
        {"@_tk_czy_projektowana'", "", 0, 0, 0, -1}, // a yes/no name keeps its "'"
        // block numbers
        {"@_t2_lp", "1"},
        {"@_t1_lp", "0"},
        {"@_t_lp @_t3_no @_t4_lp", "4 5 8", 0, 0, 4, 7},
        // a two-sided value: both sides with the column's decimals, or one side in its
        // shortest form when l4 chooses it, also after a precision
        {"@_td_rzedna_terenu", "123.40"},
        {"@_td_rzedna_terenu", "123.4", 0, 0, 0, 1},
        {"@_td_rzedna_terenu|3", "123.4", 0, 0, 0, 2},
        {"@_td_rzedna_terenu_proj", "100.00/99.80"},
        {"@_td_rzedna_terenu_proj", "99.80", 0, 0, 0, 2},
        // an item that does not exist
        {"@_td_rzedna_terenu", "", 0, 5},
        {"@_td_rzedna_terenu", "", 3, 0},
        {"@_tk_czy_projektowana", "", 0, 1, 0, -1},
    });
    EXPECT_TRUE(shown("error").isEmpty());
}

TEST_F(TagEngineTest, ModifiersAreTakenFromTheEnd)
{
    ParsedTag expected;
    expected.name = "ko_w_brutto";
    expected.precision = 2;
    expected.precision_given = true;
    expected.words = true;
    EXPECT_EQ(parse_tag("ko_w_brutto|2#"), expected);

    expected = ParsedTag{};
    expected.name = "k_inwestor";
    expected.particulars = true;
    expected.strip = true;
    EXPECT_EQ(parse_tag("k_inwestor'$"), expected);

    expected = ParsedTag{};
    expected.name = "tk_is_projected";
    expected.yes = "new";
    expected.no = "old";
    EXPECT_EQ(parse_tag("tk_is_projected|'new'|'old'"), expected);
}

TEST_F(TagEngineTest, NumbersUseTheSystemSeparator)
{
    platform::ScopedDecimalSeparator comma(QChar(','));
    biezacy_projekt.dane_proj.wlas1 = QStringLiteral("123,4567");
    EXPECT_EQ(wypelnij_linie("@_wlasne1|2", "txt", 0, 0, 0, 0), "123,46");
    EXPECT_EQ(wypelnij_linie("@_wlasne1|2#", "txt", 0, 0, 0, 0),
              QStringLiteral("sto dwadzieścia trzy złote czterdzieści sześć groszy"));
    EXPECT_EQ(wypelnij_linie("@_td_rzedna_terenu_proj", "txt", 0, 0, 0, 0), "100,00/99,80");
    EXPECT_EQ(wypelnij_linie("@_td_rzedna_terenu", "txt", 0, 0, 0, 2), "123,4");
    EXPECT_EQ(wypelnij_linie("@_td_rzedna_terenu_proj", "txt", 0, 0, 0, 2), "99,80");
}

// The rich text: the text between tags in the running attributes, each value in bold, a
// line break after the line; the returned line is the plain one.
TEST_F(TagEngineTest, RichTextPutsValuesInBold)
{
    RichText &re = tskojarzone.re;
    re.SelAttributes.font_name = "Times";
    EXPECT_EQ(wypelnij_linie("Inwestor: @_inwestor~!", "rtf", 0, 0, 0, 0), QStringLiteral("Inwestor: Łódź!"));
    const TextAttributes plain{"Times", false, false, false};
    const TextAttributes bold{"Times", true, false, false};
    const std::vector<TextRun> expected{{"Inwestor: ", plain}, {QStringLiteral("Łódź"), bold}, {"!\r\n", plain}};
    EXPECT_EQ(re.runs(), expected);
    EXPECT_EQ(re.SelAttributes, plain);
    EXPECT_EQ(re.plain_text(), QStringLiteral("Inwestor: Łódź!\r\n"));
    EXPECT_EQ(re.html(), QStringLiteral("<font face=\"Times\">Inwestor: </font><font face=\"Times\"><b>Łódź</b></font>"
                                        "<font face=\"Times\">!<br></font>"));
    const QString rtf = re.rtf();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\f1 Inwestor: }{\\f1\\b \\u321?\\u243?d\\u378?}{\\f1 !\\par\n}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith("}\n"));

    // "txt" and "htm" leave the rich text alone
    wypelnij_linie("@_inwestor", "htm", 0, 0, 0, 0);
    EXPECT_EQ(re.runs().size(), 3u);
}

TEST_F(TagEngineTest, RichTextEscapesItsControlCharacters)
{
    RichText re;
    re.insert("a{b}\\c\td");
    EXPECT_TRUE(re.rtf().contains("a\\{b\\}\\\\c\\tab d"));
    re.SelAttributes.italic = true;
    re.SelAttributes.underline = true;
    re.insert("<x&y>");
    EXPECT_TRUE(re.html().endsWith("<u><i>&lt;x&amp;y&gt;</i></u></font>")) << re.html().toStdString();
}

// A comment made of N comment tags was filled again for each tag of the line (N × N
// lookups: 16 s for 1,600 tags); it is filled once per line now, to the same text.
TEST_F(TagEngineTest, ACommentOfManyCommentTagsIsFilledWhole)
{
    const int n = 1600;
    wezel &w = odcinki[0].wezly[0];
    w.wez = QStringLiteral("K1");
    w.kom = QStringLiteral("(@_td_komentarz@_td_wezel)").repeated(n);
    const QString filled_comment = QStringLiteral("(K1)").repeated(n);
    const QString line = QStringLiteral("@_td_komentarz;").repeated(n);
    const QString expected = (filled_comment + QLatin1Char(';')).repeated(n);
    EXPECT_EQ(wypelnij_linie(line, QStringLiteral("txt"), 0, 0, 0, 0), expected);
    tskojarzone.re.clear();
    EXPECT_EQ(wypelnij_linie(line, QStringLiteral("rtf"), 0, 0, 0, 0), expected);
    EXPECT_EQ(tskojarzone.re.plain_text(), expected + QStringLiteral("\r\n"));

    // The next line sees the comment as it is then.
    w.kom = QStringLiteral("<@_td_wezel>");
    EXPECT_EQ(wypelnij_linie(QStringLiteral("@_td_komentarz @_td_komentarz"), QStringLiteral("txt"), 0, 0, 0, 0),
              QStringLiteral("<K1> <K1>"));
    w.wez = QStringLiteral("K2");
    EXPECT_EQ(wypelnij_linie(QStringLiteral("@_td_komentarz"), QStringLiteral("txt"), 0, 0, 0, 0),
              QStringLiteral("<K2>"));
}

} // namespace
