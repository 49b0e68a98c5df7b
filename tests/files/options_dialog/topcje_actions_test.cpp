/*
 * Checks the actions behind the options dialog: finding font files and the DXF program, validating
 * number fields, applying, saving and loading options, choosing folders and editing value lists.
 * Option values travel between the topcje controls and the globals: var2contr fills the controls,
 * apply_options takes them back and reports what changed, save_options writes them to a settings
 * file. The Hint of l_FileSettings holds the path of the project's own settings file; while it is
 * empty, saving goes to the default file.
 */
#include "files/options_dialog/topcje_actions.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_controls.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/options_dialog/option_grids.h"
#include "files/rules/user_rules.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_test_support.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "platform/default_program.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/registry.h"
#include "platform/rounding.h"

#include <QFile>

namespace {

class TopcjeActionsTest : public SettingsTest {
protected:
    // The fakes stand in for the system's fonts, default programs and registry while a test runs,
    // so a chosen folder is written to the fake registry and not the real one.
    platform::ScopedFakeFonts fonts_;
    platform::ScopedFakeDefaultPrograms programs_;
    platform::ScopedFakeRegistry registry_;
};

} // namespace

TEST_F(TopcjeActionsTest, FontFileOfAFaceWithItsFallbacks)
{
    EXPECT_EQ(font_plik("romans.shx"), "romans.shx"); // shape fonts pass through
    EXPECT_EQ(font_plik("Arial"), "Arial");            // no font file known: the face itself
    // With no table the face itself came back; once one is known, an unmatched face gives "txt".
    // "Sans" is no entry but part of "DejaVu Sans" and gets that file.
    fonts_.fake.files = {{"Arial", "arial.ttf"}, {"Arial Bold", "arialbd.ttf"}, {"DejaVu Sans", "DejaVuSans.ttf"}};
    EXPECT_EQ(font_plik("Arial"), "arial.ttf");
    EXPECT_EQ(font_plik("Sans"), "DejaVuSans.ttf");
    EXPECT_EQ(font_plik("arial"), "txt"); // letter case counts
    EXPECT_EQ(font_plik("Nothing"), "txt");
}

TEST_F(TopcjeActionsTest, TheDxfProgramItsFolderOrNothing)
{
    EXPECT_EQ(path_to_dxfopener(true), "");
    EXPECT_EQ(path_to_dxfopener(false), "");
    // A quoted command ends at its closing quote, an unquoted one at the first space, and the
    // arguments are dropped. Quotes therefore keep "Program Files" whole in the last case.
    programs_.fake.commands[".dxf"] = "\"/opt/cad/bin/cad\" \"%1\"";
    EXPECT_EQ(path_to_dxfopener(true), "/opt/cad/bin/cad");
    EXPECT_EQ(path_to_dxfopener(false), "/opt/cad/bin");
    programs_.fake.commands[".dxf"] = "/usr/bin/viewer %F";
    EXPECT_EQ(path_to_dxfopener(true), "/usr/bin/viewer");
    EXPECT_EQ(platform::program_of_command("\"C:\\Program Files\\Cad\\cad.exe\" \"%1\""),
              "C:\\Program Files\\Cad\\cad.exe");
}

TEST_F(TopcjeActionsTest, TheSlopeSignFollowsRisingPipeAndTellsAChange)
{
    // The start value matters: kier_spad returns true when it has changed the sign, so the second
    // call with the same setting returns false.
    znak_spadku = 1;
    topcje.cb_DropUp = true;
    EXPECT_TRUE(kier_spad());
    EXPECT_EQ(znak_spadku, -1);
    EXPECT_FALSE(kier_spad());
    topcje.cb_DropUp = false;
    EXPECT_TRUE(kier_spad());
    EXPECT_EQ(znak_spadku, 1);
}

TEST_F(TopcjeActionsTest, ANumericEditThatHoldsNoNumberIsNamed)
{
    EXPECT_EQ(first_bad_number_edit(), std::nullopt);
    topcje.e_Slope.clear(); // empty: the fallback, no complaint
    EXPECT_EQ(first_bad_number_edit(), std::nullopt);
    const struct {
        QString TopcjeState::*member;
        const char *text;
        const char *name;
    } cases[] = {
        {&TopcjeState::e_SumpWallThickness, "0.0.5", "e_SumpWallThickness"},
        {&TopcjeState::e_odstep, "1.5", "e_odstep"},
        {&TopcjeState::e_AODDistanceFrom, "-", "e_AODDistanceFrom"},
        {&TopcjeState::Edit1, "2,5x", "Edit1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from clean controls; otherwise the field spoilt in the round before
        // could be the first one found.
        reset_topcje_state();
        topcje.*c.member = c.text;
        EXPECT_EQ(first_bad_number_edit(), QString(c.name));
    }
}

// The dialog's number fields give the nodes appended their slope and diameter and the
// trench its figures: a number beyond the measures of a network is refused as one that is
// no number ("Autouzupełnianie", slope 1e308, filled every node appended with 1E308, which
// the file then could not give back). Every field of the dialog's table, under either
// separator; numbers within the measures pass, to the limit.
TEST_F(TopcjeActionsTest, ANumberFieldRefusesANumberBeyondTheMeasuresOfANetwork)
{
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        platform::ScopedDecimalSeparator system{separator};
        const auto text = [separator](const char *number) { return QString::fromLatin1(number).replace('.', separator); };
        for (const OptionNumberEdit &edit : option_number_edits()) {
            if (edit.integer) // whole numbers of a few digits: a count, a width in characters
                continue;
            SCOPED_TRACE(testing::Message() << edit.name << ", separator " << char(separator.unicode()));
            // The limit is 1e15 itself and counts for the size without the sign: 1.0000001e15 is
            // refused, 1e15 and -1e15 pass.
            for (const char *beyond : {"1.0000001e15", "-1e16", "1e100", "1e101", "1e308"}) {
                reset_topcje_state();
                topcje.*edit.text = text(beyond);
                EXPECT_EQ(first_bad_number_edit(), QString(edit.name)) << beyond;
            }
            // Closeness to zero is no reason to refuse: 4.9e-324, about the smallest double,
            // passes.
            for (const char *within : {"1e15", "-1e15", "-0", "4.9e-324", "1000000000000000"}) {
                reset_topcje_state();
                topcje.*edit.text = text(within);
                EXPECT_EQ(first_bad_number_edit(), std::nullopt) << within;
            }
        }
    }
}

TEST_F(TopcjeActionsTest, OkTakesTheValuesBackAndAsksForARecomputationOnlyWhenNeeded)
{
    GlobalOptionLinks links;
    // Fills the controls from the globals first, so apply_options with no edit finds nothing
    // changed.
    var2contr(QString(), links);
    OptionsApplied applied = apply_options();
    EXPECT_FALSE(applied.recompute);
    EXPECT_FALSE(applied.font_size_changed);

    topcje.e_odstep = "22";
    applied = apply_options();
    EXPECT_FALSE(applied.recompute);
    EXPECT_EQ(opcja_odstep, 22);

    topcje.cb_DropUp = true;
    EXPECT_TRUE(apply_options().recompute);
    // The rising-pipe change was taken over by the call before, so this recomputation is due to
    // the formula alone.
    topcje.e_CalcColumnFormula = "@_td_dlugosc";
    EXPECT_TRUE(apply_options().recompute);
    topcje.se_wys = 12;
    EXPECT_TRUE(apply_options().font_size_changed);
    EXPECT_EQ(opcja_dane_wys, 12);

    // Switched off and then on, since a single check could pass on a value already in force.
    topcje.cb_RoundingModeE = false;
    apply_options();
    EXPECT_FALSE(platform::euro_rounding());
    topcje.cb_RoundingModeE = true;
    apply_options();
    EXPECT_TRUE(platform::euro_rounding());
}

TEST_F(TopcjeActionsTest, SaveWritesTheBoundFileElseTheDefaultOne)
{
    topcje.e_odstep = "33";
    ASSERT_TRUE(save_options());
    ASSERT_TRUE(QFile::exists(default_settings_file()));
    EXPECT_EQ(platform::read_ini_file(default_settings_file()).document.value("inne", "odstep").value_or(""), "33");

    const QString own = path("own.ini");
    // A path in the Hint redirects saving: "44" goes to own.ini, which also becomes the project's
    // settings file, and the default file keeps its "33".
    topcje.l_FileSettings.Hint = own;
    topcje.e_odstep = "44";
    ASSERT_TRUE(save_options());
    EXPECT_EQ(biezacy_projekt.plik_ustawien, own);
    EXPECT_EQ(platform::read_ini_file(own).document.value("inne", "odstep").value_or(""), "44");
    EXPECT_EQ(platform::read_ini_file(default_settings_file()).document.value("inne", "odstep").value_or(""), "33");
}

TEST_F(TopcjeActionsTest, OpeningAFileBindsItOnlyWhenTheUserSaysYes)
{
    write_text("chosen.ini", "[inne]\r\nodstep=17\r\n");
    ui_.fake.file_choices = {path("chosen.ini")};
    // No still loads the values, 17 into opcja_odstep; the answer decides just whether the project
    // keeps the file as its own.
    ui_.fake.answers = {platform::Answer::No};
    EXPECT_EQ(open_options_file(), OpenedSettings::loaded);
    EXPECT_EQ(opcja_odstep, 17);
    EXPECT_TRUE(topcje.l_FileSettings.Hint.isEmpty());

    ui_.fake.file_choices = {path("chosen.ini")};
    ui_.fake.answers = {platform::Answer::Yes};
    EXPECT_EQ(open_options_file(), OpenedSettings::bound);
    EXPECT_EQ(topcje.l_FileSettings.Hint, path("chosen.ini"));
    EXPECT_TRUE(topcje.l_FileSettings.Caption.startsWith("Plik konfiguracyjny dla projektu: "));

    clear_settings_file();
    EXPECT_TRUE(topcje.l_FileSettings.Hint.isEmpty());
    EXPECT_TRUE(topcje.l_FileSettings.Caption.startsWith("Plik konfiguracyjny dla projektu: Domyśln"));
}

TEST_F(TopcjeActionsTest, ADamagedSettingsFileChangesNothingAndSaysSo)
{
    opcja_odstep = 21;
    topcje.e_odstep = "21";
    topcje.cb_VerticalRuler = false;
    // One line class and one rule are added, so a reader that emptied the lists before failing
    // would be noticed.
    line_add(0, true);
    rule_add(0, true);
    const TopcjeState before = topcje;
    const auto lines_before = definicje_linii.size();

    // The bad obsypka makes the whole file refused: the valid odstep=9 before it and the ruler
    // after it must not get through.
    write_text("values.ini", "[inne]\r\nodstep=9\r\nobsypka=abc\r\n[rysunek]\r\nVerticalRuler=1\r\n");
    QFile binary(path("binary.ini"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 6 + 3 + 8 = 17 bytes.
    binary.write(QByteArray("[inne]\0\1\2odstep=9", 17));
    binary.close();
    write_text("prose.ini", "This is a letter, not a settings file.\r\n");

    for (const char *name : {"values.ini", "binary.ini", "prose.ini", "missing.ini"}) {
        SCOPED_TRACE(name);
        // Cleared for each file, so exactly one error, naming that file, is counted.
        ui_.fake.messages.clear();
        EXPECT_FALSE(read_chosen_settings(path(name)));
        EXPECT_EQ(opcja_odstep, 21);
        EXPECT_TRUE(topcje == before);
        EXPECT_EQ(definicje_linii.size(), lines_before);
        EXPECT_EQ(reguly_uzytkownika.size(), 1u);
        ASSERT_EQ(ui_.fake.texts("error").size(), 1u);
        EXPECT_TRUE(ui_.fake.texts("error").at(0).contains(name));
    }
}

TEST_F(TopcjeActionsTest, ANewFolderIsKeptWithItsSeparatorAndRememberedAsChosen)
{
    ui_.fake.file_choices = {"/home/user/projekty"};
    ASSERT_TRUE(change_folder(true));
    EXPECT_EQ(katalog_dokumentow, "/home/user/projekty/");
    EXPECT_EQ(topcje.l_DocsDirValue.Caption, "/home/user/projekty/");
    // The registry gets the folder as chosen, while the global and the caption end in a separator;
    // one already there, as in the next choice, is not doubled.
    EXPECT_EQ(registry_.fake.read_string("\\Software\\Dorvel\\Trasomat", "userdocs_dir_v2"), "/home/user/projekty");
    EXPECT_EQ(ui_.fake.texts("notice").size(), 1u);

    registry_.fake.writable = false; // the folder still changes; nothing more is said
    ui_.fake.file_choices = {"/srv/konfiguracja/"};
    ASSERT_TRUE(change_folder(false));
    EXPECT_EQ(katalog_konfiguracji, "/srv/konfiguracja/");
    EXPECT_FALSE(change_folder(false)); // cancelled
}

TEST_F(TopcjeActionsTest, ValueListsGoThroughTheMemoAndItsLinesMove)
{
    najczestsze_wartosci_edycja[0] = "PVC¤PE¤stal";
    show_value_list(0);
    EXPECT_EQ(topcje.mm, "PVC\nPE\nstal");
    // CRLF from the memo is accepted as well as LF. store_value_list gets no index and writes to
    // the list shown last.
    topcje.mm = "PE\r\nPVC\r\nstal\r\nbeton";
    store_value_list();
    EXPECT_EQ(najczestsze_wartosci_edycja[0], "PE¤PVC¤stal¤beton");

    int line = 0;
    // The line number goes in by pointer and follows the moved line, here from 0 to 1; true moves
    // down, false up.
    EXPECT_EQ(move_memo_line("a\nb\nc", &line, true), "b\na\nc");
    EXPECT_EQ(line, 1);
    line = 2;
    EXPECT_EQ(move_memo_line("a\nb\nc", &line, true), "a\nb\nc"); // not past the last
    line = 0;
    EXPECT_EQ(move_memo_line("a\nb\nc", &line, false), "a\nb\nc");
}
