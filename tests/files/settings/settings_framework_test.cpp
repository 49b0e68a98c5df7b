#include "files/settings/settings_test_support.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/options/settings_general_format.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_registry.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"

namespace {

using M = SettingsMode;

// A custom block that logs its reading and writes one key.
SettingsBlock logging_block(const QString &name, QStringList &log)
{
    return SettingsBlock::custom(
        name, [name, &log](SettingsReadContext &) { log << name; },
        [name](SettingsWriteContext &out) {
            out.begin_section("log");
            out.entry(name, "1");
        });
}

// A list kept in rows "w0", "w1", ... of section "rows_<lang>", as list sections are.
QStringList list_rows;

SettingsBlock list_block()
{
    auto read = [](SettingsReadContext &in) {
        list_rows.clear();
        for (int i = 0; in.has_key("rows_<lang>", QString("w%1").arg(i)); ++i)
            list_rows << *in.value("rows_<lang>", QString("w%1").arg(i));
    };
    auto write = [](SettingsWriteContext &out) {
        out.begin_list_section("rows_<lang>");
        for (int i = 0; i < list_rows.size(); ++i)
            out.entry(QString("w%1").arg(i), list_rows[i]);
    };
    return SettingsBlock::custom("rows", read, write)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

} // namespace

TEST_F(SettingsTest, BlocksAreReadByStageThenInRegistrationOrderAndOnlyInTheirModes)
{
    QStringList log;
    clear_settings_blocks();
    register_settings_block(logging_block("late", log).reads(ReadStage::project, {M::opcje}));
    register_settings_block(logging_block("style a", log).reads(ReadStage::general_style, {M::opcje, M::plik}));
    register_settings_block(logging_block("flags", log).reads(ReadStage::flags, {M::opcje}));
    register_settings_block(logging_block("style b", log).reads(ReadStage::general_style, {M::opcje}));
    register_settings_block(logging_block("cost", log).reads(ReadStage::cost_files, {M::koszt}));
    bool project_flag = false;
    register_settings_block(logging_block("when flag", log)
                                .reads(ReadStage::remaining, {M::opcje})
                                .only_when([&project_flag](SettingsMode) { return project_flag; }));

    ASSERT_TRUE(czytaj_opcje(path("none.ini"), "opcje"));
    EXPECT_EQ(log, QStringList({"flags", "style a", "style b", "late"}));

    log.clear();
    project_flag = true;
    ASSERT_TRUE(czytaj_opcje(path("none.ini"), "plik"));
    ASSERT_TRUE(czytaj_opcje(path("none.ini"), "opcje"));
    EXPECT_EQ(log, QStringList({"style a", "flags", "style a", "style b", "when flag", "late"}));

    log.clear();
    EXPECT_FALSE(czytaj_opcje(path("none.ini"), "options"));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SettingsTest, WholeFileWriterEmitsGroupsInOrderAndOnlyInTheirModes)
{
    QStringList log;
    clear_settings_blocks();
    register_settings_block(logging_block("project", log).writes(WriteGroup::project, {M::plik}));
    register_settings_block(logging_block("style", log).writes(WriteGroup::general_style, {M::opcje, M::plik}));
    register_settings_block(logging_block("costs", log).writes(WriteGroup::cost_parameters, {M::opcje}));
    register_settings_block(logging_block("bands", log).writes(WriteGroup::bands, {M::opcje, M::close}));

    QStringList lines{"kept"};
    ASSERT_TRUE(zapisz_opcje_ll(path("a.ini"), "opcje", lines));
    EXPECT_EQ(lines, QStringList({"kept", "[log]", "costs=1", "[log]", "style=1", "[log]", "bands=1"}));

    lines.clear();
    ASSERT_TRUE(zapisz_opcje_ll(path("a.ini"), "plik", lines));
    EXPECT_EQ(lines, QStringList({"[log]", "style=1", "[log]", "project=1"}));
}

TEST_F(SettingsTest, LangInSectionNamesFollowsTheChosenLanguage)
{
    clear_settings_blocks();
    register_settings_block(list_block());
    write_text("s.ini", "[rows_english]\r\nw0=en\r\n[rows_polski]\r\nw0=pl\r\nw1=pl2\r\n");

    topcje.cb_Language = TopcjeState::cb_Language_items().indexOf("english");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "lang"));
    EXPECT_EQ(list_rows, QStringList({"en"}));

    topcje.cb_Language = -1; // none chosen yet: Polish
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    EXPECT_EQ(list_rows, QStringList({"pl", "pl2"}));
}

TEST_F(SettingsTest, KeyByKeyUpdateRewritesListSectionsAndKeepsOtherKeysAndTheAnsiEncoding)
{
    clear_settings_blocks();
    register_settings_block(list_block());
    register_settings_block(format_general_block());
    const QString text = "[inne]\r\nwindow_pos_x=12\r\n[rows_polski]\r\nw0=a\r\nw1=b\r\nw2=c\r\n"
                         "[format]\r\njednostka=1\r\nkrot_x=łódź\r\n";
    write_text("ansi.ini", text, platform::TextEncoding::Ansi, false);

    list_rows = {"x"};
    topcje.cb_jedn = 3;
    topcje.e_skala_krot = "żółw";
    ASSERT_TRUE(zapisz_opcje(path("ansi.ini"), "opcje"));

    const QByteArray raw = bytes("ansi.ini");
    EXPECT_FALSE(raw.startsWith("\xEF\xBB\xBF"));
    const platform::IniFile file = platform::read_ini_file(path("ansi.ini"));
    EXPECT_EQ(file.encoding, platform::TextEncoding::Ansi);
    EXPECT_FALSE(file.document.has_key("format", "utf"));
    EXPECT_EQ(file.document.value("inne", "window_pos_x"), "12");
    EXPECT_EQ(file.document.keys("rows_polski"), QStringList({"w0"}));
    EXPECT_EQ(file.document.value("format", "jednostka"), "3");
    EXPECT_EQ(file.document.value("format", "krot_x"), "żółw");
}

TEST_F(SettingsTest, KeyByKeyUpdateKeepsAUtf8FileUtf8WithItsMark)
{
    write_text("u.ini", "[format]\r\nutf=1\r\n[pliki]\r\nplik1=/x/ą.trs\r\n");
    topcje.e_skala_krot = "ß";
    ASSERT_TRUE(zapisz_opcje(path("u.ini"), "opcje"));
    EXPECT_TRUE(bytes("u.ini").startsWith("\xEF\xBB\xBF"));
    const platform::IniFile file = platform::read_ini_file(path("u.ini"));
    EXPECT_EQ(file.encoding, platform::TextEncoding::Utf8);
    EXPECT_EQ(file.document.value("format", "utf"), "1");
    EXPECT_EQ(file.document.value("format", "krot_x"), "ß");
    EXPECT_EQ(file.document.value("pliki", "plik1"), "/x/ą.trs");
}

// The options dialog's save used to replace the file with the writer's lines alone, so the
// cost file paths, print choices, window state and recent files were lost until exit.
TEST_F(SettingsTest, WholeFileSaveKeepsKeysItDoesNotWriteAndIsUtf8WithAMark)
{
    const QString text = "[calc]\r\ntemplate=/c/scheme.ini\r\n[inne]\r\nwindow_pos_x=40\r\nodstep=3\r\n"
                         "[pliki]\r\nplik1=/p/ąę.trs\r\n[format]\r\njednostka=2\r\n";
    write_text("opts.ini", text, platform::TextEncoding::Ansi, false);
    topcje.cb_jedn = 5;

    katalog_konfiguracji = dir_.path() + "/";
    kodowanie_ustawien = platform::TextEncoding::Ansi;
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("opts.ini"), "opcje"));

    EXPECT_TRUE(bytes("opts.ini").startsWith("\xEF\xBB\xBF"));
    const platform::IniFile file = platform::read_ini_file(path("opts.ini"));
    EXPECT_EQ(file.encoding, platform::TextEncoding::Utf8);
    EXPECT_EQ(file.document.value("format", "utf"), "1");
    EXPECT_EQ(file.document.value("format", "jednostka"), "5");
    EXPECT_EQ(file.document.value("calc", "template"), "/c/scheme.ini");
    EXPECT_EQ(file.document.value("inne", "window_pos_x"), "40");
    EXPECT_EQ(file.document.value("pliki", "plik1"), "/p/ąę.trs");
    EXPECT_EQ(kodowanie_ustawien, platform::TextEncoding::Ansi); // not the default settings file

    ASSERT_TRUE(zapisz_opcje_do_pliku(default_settings_file(), "opcje"));
    EXPECT_EQ(kodowanie_ustawien, platform::TextEncoding::Utf8);
}

TEST_F(SettingsTest, AWindows1250FileWithoutTheUtfKeyReadsRight)
{
    write_text("cp.ini", "[format]\r\nkrot_x=Łódź\r\ncalc_column_formula=@_td_rzedna_dna*ż\r\n",
               platform::TextEncoding::Ansi, false);
    ASSERT_TRUE(czytaj_opcje(path("cp.ini"), "opcje"));
    EXPECT_EQ(topcje.e_skala_krot, "Łódź");
    EXPECT_EQ(opcja_calc_column_formula, "@_td_rzedna_dna*ż");
    EXPECT_EQ(kodowanie_plikow, platform::TextEncoding::Ansi);

    write_text("u8.ini", "[format]\r\nutf=1\r\nkrot_x=Łódź\r\n");
    ASSERT_TRUE(czytaj_opcje(path("u8.ini"), "opcje"));
    EXPECT_EQ(topcje.e_skala_krot, "Łódź");
    EXPECT_EQ(kodowanie_plikow, platform::TextEncoding::Utf8);
}

// A number stored as text that did not convert used to end the reading: the keys before
// it took the file's values, the keys after it kept the previous file's.
TEST_F(SettingsTest, AMalformedNumberTakesItsDefaultAndTheRestIsStillRead)
{
    biezacy_projekt.offx_profil = 7.0;
    biezacy_projekt.offy_przekroj = 7.0;
    write_text("p.trs", "[format]\r\noffx_profil=abc\r\noffy_profil=2.5\r\noffx_przekroj=\r\n"
                        "offy_przekroj=4\r\nzaokrag=x\r\njednostka=3\r\n");
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));

    EXPECT_EQ(biezacy_projekt.offx_profil, 0.0);
    EXPECT_EQ(biezacy_projekt.offy_profil, 2.5);
    EXPECT_EQ(biezacy_projekt.offx_przekroj, 0.0);
    EXPECT_EQ(biezacy_projekt.offy_przekroj, 4.0);
    EXPECT_EQ(opcja_zaokrag, 2); // a malformed integer takes its default silently
    EXPECT_EQ(topcje.cb_jedn, 3);
    const QStringList shown = warnings();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("format/offx_profil, format/offx_przekroj")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(path("p.trs")));
}

TEST_F(SettingsTest, IndexesOutsideTheirListTakeTheirDefault)
{
    write_text("i.ini", "[format]\r\njednostka=7\r\njedn_odl=-1\r\nzaokrag=6\r\nrzedna=0x2\r\n");
    ASSERT_TRUE(czytaj_opcje(path("i.ini"), "plik")); // "opcje" reads `rzedna` of inne after it
    EXPECT_EQ(topcje.cb_jedn, 0);
    EXPECT_EQ(topcje.cb_Distance, 4);
    EXPECT_EQ(opcja_zaokrag, 2);
    EXPECT_EQ(Form1.rg_PipeOrdinateMode, 2);
    EXPECT_TRUE(warnings().isEmpty());
}

namespace {
// The text a key writes after reading `text` (nullopt: the key missing).
QString read_then_written(const SettingsKey &key, const std::optional<QString> &text)
{
    const platform::IniDocument empty;
    SettingsReadContext context(empty, M::opcje, QString(), QStringLiteral("polski"));
    SettingsKeyValue value(text, context, QStringLiteral("section"), key.key);
    key.read(value);
    return key.write();
}

bool is_number(const QString &text)
{
    double v = 0.0;
    return parse_number_any_separator(text.trimmed(), &v);
}
} // namespace

// The options reach the project (the slope and the diameter every appended node takes, the
// trench figures, the drawing offsets): a number beyond the measures of a network is
// refused as a malformed one, whichever key of the program's tables it comes by, and the
// key keeps its default. Every key whose default is a number is found from the tables; a
// key added that takes its number unchecked fails here. "spadek=1e308" filled every node
// appended with 1E308, which the file then could not give back.
TEST_F(SettingsTest, NoKeyOfANumberTakesOneBeyondTheMeasuresOfANetwork)
{
    const char *const beyond[] = {"1e16", "-1.0000001e15", "1000000000000001", "1e100", "1E101", "-1e308", "1,5e200"};
    int number_keys = 0;
    for (const SettingsBlock &block : settings_blocks()) {
        for (const SettingsKey &key : block.keys) {
            if (!key.read || !key.write)
                continue;
            // A text class's layer is a name ("0", the drawing's own layer, by default).
            const QString by_default = read_then_written(key, std::nullopt);
            if (!is_number(by_default) || (block.name == "font text classes" && key.key.endsWith("_war")))
                continue;
            ++number_keys;
            for (const char *text : beyond) {
                SCOPED_TRACE(testing::Message() << block.name.toStdString() << " / " << key.key.toStdString() << " = "
                                                << text);
                const QString written = read_then_written(key, QString::fromLatin1(text));
                double v = 0.0;
                if (parse_number_any_separator(written.trimmed(), &v))
                    EXPECT_FALSE(beyond_measures(v)) << written.toStdString();
            }
        }
    }
    EXPECT_GT(number_keys, 100);
}

// The number keys keep what lies within the measures, to the limit, and a text key of a
// number keeps a text that is no number (the dialog refuses it when it is taken back).
TEST_F(SettingsTest, NumberKeysKeepNumbersWithinTheMeasures)
{
    write_text("s.ini", "[autouzup]\r\nspadek=-1e15\r\nsrednica=1E15\r\nszerokosc=-0\r\n"
                        "[inne]\r\npodsypka=4.9e-324\r\nobsypka=1000000000000000\r\nadd2diameter=abc\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    EXPECT_EQ(topcje.Edit1, "-1e15");
    EXPECT_EQ(topcje.e_AutoDiameter, "1E15");
    EXPECT_EQ(opcja_podsypka, 4.9e-324);
    EXPECT_EQ(opcja_obsypka, 1e15);
    EXPECT_EQ(topcje.e_AutoAdd2Diameter, "abc");
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();

    write_text("s.ini", "[autouzup]\r\nspadek=1e308\r\nsrednica=1e16\r\n[inne]\r\npodsypka=1e100\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    EXPECT_EQ(topcje.Edit1, "2.00");
    EXPECT_EQ(topcje.e_AutoDiameter, "110");
    EXPECT_EQ(opcja_podsypka, 0.0);
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("inne/podsypka, autouzup/spadek, autouzup/srednica")) << warnings()[0].toStdString();
}
