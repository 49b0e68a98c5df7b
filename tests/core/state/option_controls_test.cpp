/*
 * Tests the copying between the option globals and the dialog controls: var2contr fills the
 * controls and contr2var takes them back. Both also use the fake links, which hold the column
 * units and the bound settings file. The mode text selects what var2contr fills: an empty one
 * reaches the edits of both topcje and Form1, while "opcje" and "drenaz" each leave some of them
 * alone. The globals outlive a test, so the fixture resets them before and after it, and each test
 * runs once per decimal separator.
 */
#include "core/state/option_test_support.h"

#include "core/state/form1_state.h"
#include "core/state/option_controls.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// GoogleTest builds a new fixture object for each test, so links and ui start fresh, but the
// globals do not and need the resets.
class OptionCopies : public ::testing::TestWithParam<QChar> {
protected:
    void SetUp() override { reset_option_state(GetParam()); }
    // Goes back to the point whatever the parameter was, so that later tests do not inherit the
    // comma.
    void TearDown() override { reset_option_state('.'); }

    // A number text as the controls show it: "." replaced by the system separator.
    QString local(const char *text) const { return QString(text).replace('.', GetParam()); }

    FakeOptionLinks links;
    platform::ScopedScriptedUi ui;
};

// GoogleTest allows only letters, digits and underscores in these names, so the separators are
// spelled as words.
INSTANTIATE_TEST_SUITE_P(Separators, OptionCopies, ::testing::Values(QChar('.'), QChar(',')),
                         [](const auto &info) { return info.param == '.' ? "point" : "comma"; });

QString tick(bool checked) { return checked ? "ticked" : "clear"; }

// The way of one option through its control. Functions hide the different types of the globals and
// controls. Each point in shown is replaced, so "2.5" is expected as "2,5" with a comma, and a
// shown text must not contain a point with another meaning.
struct RoundTrip {
    const char *option;
    std::function<void()> set_global;  // a value other than the default
    std::function<QString()> control;  // what the control shows
    const char *shown;                 // expected, "." standing for the system separator
    std::function<bool()> global_back; // the global holds the value again
};

const std::vector<RoundTrip> &round_trips()
{
    // The lambdas capture nothing and reach the globals when called, so the list is built once and
    // stays usable after each reset. A row that set the default value would prove nothing, since
    // the reset alone would restore it.
    static const std::vector<RoundTrip> rows{
        {"opcja_dane_wys", [] { opcja_dane_wys = 12; }, [] { return QString::number(topcje.se_wys); }, "12",
         [] { return opcja_dane_wys == 12; }},
        {"opcja_calc_column_formula", [] { opcja_calc_column_formula = "@_td_dlugosc*2"; },
         [] { return topcje.e_CalcColumnFormula; }, "@_td_dlugosc*2",
         [] { return opcja_calc_column_formula == "@_td_dlugosc*2"; }},
        {"opcja_nachylenie_skarpy", [] { opcja_nachylenie_skarpy = 2.5; }, [] { return topcje.e_Slope; }, "2.5",
         [] { return opcja_nachylenie_skarpy == 2.5; }},
        {"opcja_jest_nachylenie_skarpy", [] { opcja_jest_nachylenie_skarpy = 0; }, [] { return tick(topcje.cb_Slope); },
         "clear", [] { return opcja_jest_nachylenie_skarpy == 0; }},
        {"opcja_zaglebienie", [] { opcja_zaglebienie = 1; },
         [] { return tick(topcje.cb_DepthAlways2BottomPipe); }, "clear", [] { return opcja_zaglebienie == 1; }},
        {"opcja_dodatek_do_szer_skarpy", [] { opcja_dodatek_do_szer_skarpy = 0.35; },
         [] { return topcje.e_SlopeWidthAddition; }, "0.35", [] { return opcja_dodatek_do_szer_skarpy == 0.35; }},
        {"opcja_obsypka", [] { opcja_obsypka = 0.3; }, [] { return topcje.e_obsypka; }, "0.3",
         [] { return opcja_obsypka == 0.3; }},
        {"opcja_podsypka", [] { opcja_podsypka = 0.15; }, [] { return topcje.e_podsypka; }, "0.15",
         [] { return opcja_podsypka == 0.15; }},
        {"opcja_przekroj_grubosc_scianki", [] { opcja_przekroj_grubosc_scianki = 0.12; },
         [] { return topcje.e_SumpWallThickness; }, "0.12", [] { return opcja_przekroj_grubosc_scianki == 0.12; }},
        {"opcja_przekroj_szerokosc_rozkopu", [] { opcja_przekroj_szerokosc_rozkopu = 0.45; },
         [] { return topcje.e_SumpHollow; }, "0.45", [] { return opcja_przekroj_szerokosc_rozkopu == 0.45; }},
        {"opcja_zaokrag", [] { opcja_zaokrag = 3; }, [] { return QString::number(topcje.cb_dokl); }, "3",
         [] { return opcja_zaokrag == 3; }},
        {"opcja_odstep", [] { opcja_odstep = 25; }, [] { return topcje.e_odstep; }, "25",
         [] { return opcja_odstep == 25; }},
        {"opcja_TableTitleColumnWidth", [] { opcja_TableTitleColumnWidth = 40; },
         [] { return topcje.e_TableTitleColumnWidth; }, "40", [] { return opcja_TableTitleColumnWidth == 40; }},
        {"opcja_TrimLength", [] { opcja_TrimLength = 1234.5; }, [] { return topcje.e_TrimSections; }, "1234.5",
         [] { return opcja_TrimLength == 1234.5; }},
        {"opcja_SymbolSizeRatio", [] { opcja_SymbolSizeRatio = 150; }, [] { return QString::number(topcje.se_SymbolSize); },
         "150", [] { return opcja_SymbolSizeRatio == 150; }},
        {"opcja_draw_axis_from", [] { opcja_draw_axis_from = 300; }, [] { return topcje.e_DrawAxisFrom; }, "300",
         [] { return opcja_draw_axis_from == 300; }},
        {"opcja_AODDependency", [] { opcja_AODDependency = 2; }, [] { return QString::number(topcje.cb_AODDependency); },
         "2", [] { return opcja_AODDependency == 2; }},
        {"opcja_AODDistanceFrom", [] { opcja_AODDistanceFrom = 4.25; }, [] { return topcje.e_AODDistanceFrom; }, "4.25",
         [] { return opcja_AODDistanceFrom == 4.25; }},
        {"opcja_przepad_od", [] { opcja_przepad_od = 750; }, [] { return topcje.e_AutoBackdrop; }, "750",
         [] { return opcja_przepad_od == 750; }},
        {"opcja_wys_drenaz_piasek", [] { opcja_wys_drenaz_piasek = 0.55; }, [] { return Form1.e_SandLayerHeight; },
         "0.55", [] { return opcja_wys_drenaz_piasek == 0.55; }},
        {"opcja_rozstaw_drenow", [] { opcja_rozstaw_drenow = 2.25; }, [] { return Form1.e_DistanceBetweenPipes; },
         "2.25", [] { return opcja_rozstaw_drenow == 2.25; }},
        {"opcja_wys_drenaz_zwir", [] { opcja_wys_drenaz_zwir = 0.65; }, [] { return Form1.e_GravelLayerHeight; },
         "0.65", [] { return opcja_wys_drenaz_zwir == 0.65; }},
        {"opcja_kolor_tla_automatu", [] { opcja_kolor_tla_automatu = QColor(1, 2, 3); },
         [] { return topcje.p_AutoColor.name(); }, "#010203", [] { return opcja_kolor_tla_automatu == QColor(1, 2, 3); }},
        {"sewage treatment page", [] { Form1.a_SewageTreatmentPlant.Checked = true; },
         [] { return tick(topcje.cb_ShowSewageTreatTab); }, "ticked",
         [] { return Form1.a_SewageTreatmentPlant.Checked; }},
        {"preview background", [] { Form1.Zoombox.Color = QColor(9, 8, 7); },
         [] { return topcje.p_BackgroundColor.name(); }, "#090807", [] { return Form1.Zoombox.Color == QColor(9, 8, 7); }},
    };
    return rows;
}

TEST_P(OptionCopies, EveryOptionSurvivesTheCopyIntoTheControlsAndBack)
{
    for (const RoundTrip &row : round_trips()) {
        SCOPED_TRACE(row.option);
        reset_option_state(GetParam());
        row.set_global();
        var2contr("", links);
        EXPECT_EQ(row.control(), local(row.shown));
        // Wipes the value from the globals, so that the final check passes only if contr2var
        // brings it back from the control.
        reset_option_globals();
        // The last two rows keep their value in Form1 instead of an option global, so it is
        // overwritten here with values other than those they set.
        Form1.a_SewageTreatmentPlant.Checked = false;
        Form1.Zoombox.Color = Qt::white;
        contr2var(links);
        EXPECT_TRUE(row.global_back());
    }
}

// One numeric edit and the value its global gets when the text does not convert. Integer globals
// are returned as double too, so one comparison serves all rows.
struct Fallback {
    const char *control;
    std::function<void(const QString &)> set_text;
    std::function<double()> global;
    double fallback;
};

const std::vector<Fallback> &fallbacks()
{
    // The fallback belongs to the field and need not be 0: an unreadable e_odstep gives 15 and
    // e_TrimSections 2000.
    static const std::vector<Fallback> rows{
        {"e_Slope", [](const QString &t) { topcje.e_Slope = t; }, [] { return opcja_nachylenie_skarpy; }, 1},
        {"e_SlopeWidthAddition", [](const QString &t) { topcje.e_SlopeWidthAddition = t; },
         [] { return opcja_dodatek_do_szer_skarpy; }, 0},
        {"e_obsypka", [](const QString &t) { topcje.e_obsypka = t; }, [] { return opcja_obsypka; }, 0},
        {"e_podsypka", [](const QString &t) { topcje.e_podsypka = t; }, [] { return opcja_podsypka; }, 0},
        {"e_SumpWallThickness", [](const QString &t) { topcje.e_SumpWallThickness = t; },
         [] { return opcja_przekroj_grubosc_scianki; }, 0.05},
        {"e_SumpHollow", [](const QString &t) { topcje.e_SumpHollow = t; },
         [] { return opcja_przekroj_szerokosc_rozkopu; }, 0},
        {"e_odstep", [](const QString &t) { topcje.e_odstep = t; }, [] { return double(opcja_odstep); }, 15},
        {"e_TableTitleColumnWidth", [](const QString &t) { topcje.e_TableTitleColumnWidth = t; },
         [] { return double(opcja_TableTitleColumnWidth); }, 0},
        {"e_TrimSections", [](const QString &t) { topcje.e_TrimSections = t; }, [] { return opcja_TrimLength; }, 2000},
        {"e_DrawAxisFrom", [](const QString &t) { topcje.e_DrawAxisFrom = t; },
         [] { return double(opcja_draw_axis_from); }, 0},
        {"e_AODDistanceFrom", [](const QString &t) { topcje.e_AODDistanceFrom = t; },
         [] { return opcja_AODDistanceFrom; }, 6},
        {"e_AutoBackdrop", [](const QString &t) { topcje.e_AutoBackdrop = t; }, [] { return double(opcja_przepad_od); },
         500},
        {"e_SandLayerHeight", [](const QString &t) { Form1.e_SandLayerHeight = t; },
         [] { return opcja_wys_drenaz_piasek; }, 0.4},
        {"e_DistanceBetweenPipes", [](const QString &t) { Form1.e_DistanceBetweenPipes = t; },
         [] { return opcja_rozstaw_drenow; }, 1.5},
        {"e_GravelLayerHeight", [](const QString &t) { Form1.e_GravelLayerHeight = t; },
         [] { return opcja_wys_drenaz_zwir; }, 0.3},
    };
    return rows;
}

TEST_P(OptionCopies, TextsThatAreNoNumberStoreTheFieldsFallbackWithoutAMessage)
{
    // The other separator does not convert either: the edits use the system one only.
    const QString other_separator = GetParam() == '.' ? "7,5" : "7.5";
    for (const QString &bad : {QString(), QString("abc"), QString("-"), other_separator}) {
        for (const Fallback &row : fallbacks()) {
            SCOPED_TRACE(std::string(row.control) + " with \"" + bad.toStdString() + "\"");
            reset_option_state(GetParam());
            // With 99 stored first, the expected 1, 2000 and 6 can come only from the fallback and
            // not from a global left unchanged.
            opcja_nachylenie_skarpy = opcja_TrimLength = opcja_AODDistanceFrom = 99;
            var2contr("", links);
            // Must follow var2contr, which would replace the bad text with the number from the
            // global.
            row.set_text(bad);
            contr2var(links);
            EXPECT_DOUBLE_EQ(row.global(), row.fallback);
        }
    }
    EXPECT_TRUE(ui.fake.messages.empty());
}

TEST_P(OptionCopies, IntegerFieldsTakeNoFractionAndKeepWithinTheirGlobalsWidth)
{
    // A fraction does not convert to an integer, so "1.5" gives the fallback 15 and not 1 or 2.
    // The other three convert but are limited to the range of their global: 70000 becomes 65535,
    // 300 becomes 255 and -20 becomes 0.
    topcje.e_odstep = local("1.5");
    topcje.e_AutoBackdrop = "70000";
    topcje.e_TableTitleColumnWidth = "300";
    topcje.e_DrawAxisFrom = "-20";
    contr2var(links);
    EXPECT_EQ(opcja_odstep, 15);
    EXPECT_EQ(opcja_przepad_od, 65535);
    EXPECT_EQ(opcja_TableTitleColumnWidth, 255);
    EXPECT_EQ(opcja_draw_axis_from, 0);
}

TEST_P(OptionCopies, ListsWithoutSelectionGiveZero)
{
    // The globals start at 4 and 1, so the zeros must come from the index -1, which means no
    // selection.
    opcja_zaokrag = 4;
    opcja_AODDependency = 1;
    topcje.cb_dokl = -1;
    topcje.cb_AODDependency = -1;
    contr2var(links);
    EXPECT_EQ(opcja_zaokrag, 0);
    EXPECT_EQ(opcja_AODDependency, 0);
}

// The box is the reverse of the option: ticked stands for 0, clear for 1. Ticking it changes 1 to
// 0 and contr2var returns true; the second call finds 0 already stored and returns false; clearing
// it changes 0 to 1 and returns true again.
TEST_P(OptionCopies, DepthRuleChangeAsksForRecomputationOnce)
{
    opcja_zaglebienie = 1;
    topcje.cb_DepthAlways2BottomPipe = true;
    EXPECT_TRUE(contr2var(links));
    EXPECT_EQ(opcja_zaglebienie, 0);
    EXPECT_FALSE(contr2var(links));
    topcje.cb_DepthAlways2BottomPipe = false;
    EXPECT_TRUE(contr2var(links));
    EXPECT_EQ(opcja_zaglebienie, 1);
}

TEST_P(OptionCopies, FlowUnitFactorFollowsBothLists)
{
    struct Case {
        int volume, time;
        double factor;
    };
    // The factor is 1000 to the power of the volume index, times 24, 1, 1/60 or 1/3600 for the
    // time indexes 0 to 3. Indexes 2 and 2 thus give 1000000 / 60. Without a selection in either
    // list it is 1.
    for (const Case c : {Case{1, 3, 1000.0 / 3600.0}, Case{0, 1, 1.0}, Case{0, 0, 24.0}, Case{2, 2, 1e6 / 60.0},
                         Case{3, 0, 1e9 * 24.0}, Case{-1, -1, 1.0}}) {
        SCOPED_TRACE(testing::Message() << c.volume << "/" << c.time);
        topcje.cb_FlowUnitV = c.volume;
        topcje.cb_FlowUnitT = c.time;
        contr2var(links);
        EXPECT_DOUBLE_EQ(przelicznik_przeplywu, c.factor);
    }
}

TEST_P(OptionCopies, SpinEditsGiveSymbolScaleFontSizeAndAutosaveInterval)
{
    struct Case {
        int symbol;
        double factor;
        int minutes;
        int interval;
    };
    // The symbol factor is 0.002 times the size, so 50 gives 0.1, and the size 400 counts as 150.
    // The interval is in milliseconds, 60000 a minute: 10 gives 600000, 500 is limited to 120
    // minutes, and 0 stays 0.
    for (const Case c : {Case{150, 0.3, 10, 600000}, Case{100, 0.2, 0, 0}, Case{50, 0.1, 120, 7200000},
                         Case{400, 0.3, 500, 7200000}}) {
        SCOPED_TRACE(c.symbol);
        topcje.se_SymbolSize = c.symbol;
        topcje.se_AutoSave = c.minutes;
        contr2var(links);
        EXPECT_DOUBLE_EQ(wspolczynnik_symboli, c.factor);
        EXPECT_EQ(Form1.t_Save.Interval, c.interval);
    }
    topcje.se_wys = 14;
    contr2var(links);
    EXPECT_EQ(opcja_dane_wys, 14);
}

TEST_P(OptionCopies, TakesBackBindingColoursValueListsAndCrossingMedia)
{
    topcje.l_FileSettings.Hint = "/p/projekt.ini";
    topcje.p_ActiveRowColor = QColor(10, 20, 30);
    // The dialog edits its own copy of the value lists, and contr2var writes that copy to
    // najczestsze_wartosci.
    najczestsze_wartosci_edycja[3] = "rura¤kabel";
    StringGridState &media = topcje.sag_CrossingsFonts;
    // Row 0 is no medium: only rows 1 to 3 reach media_kolizji, by their text in column 0. With a
    // row count of 1 the list therefore becomes empty.
    media.set_row_count(4);
    media.set_row(1, {"Gaz", "ţ", "1"});
    media.set_row(2, {"WODA", "¨", "5"});
    media.set_row(3, {"ŁĄCZE Tel", "¨", "3"});
    contr2var(links);
    EXPECT_EQ(links.bound_settings_file, "/p/projekt.ini");
    EXPECT_EQ(opcja_active_row_color, QColor(10, 20, 30));
    EXPECT_EQ(najczestsze_wartosci[3], "rura¤kabel");
    // Only A to Z are folded; other letters keep their case.
    EXPECT_EQ(media_kolizji, QStringList({"gaz", "woda", "ŁĄcze tel"}));

    media.set_row_count(1);
    contr2var(links);
    EXPECT_TRUE(media_kolizji.isEmpty());
}

TEST_P(OptionCopies, UnitsOfTheColumnTablesSelectTheUnitLists)
{
    struct Case {
        const char *slope, *flow;
        int gradient, volume, time;
    };
    // For the slope, "%" selects 0 and "‰" selects 1, while other texts, even an empty one, select
    // 2. For the flow, volume and time are found separately: "s" alone still selects time 3, and
    // "l/min" gives 0 and 0 like an empty text.
    for (const Case c : {Case{"%", "m3/h", 0, 0, 1}, Case{"‰", "dm3/s", 1, 1, 3}, Case{"1:", "l/min", 2, 0, 0},
                         Case{"Odwrotność", "s", 2, 0, 3}, Case{"", "", 2, 0, 0}}) {
        SCOPED_TRACE(c.flow);
        links.units[4] = QString::fromUtf8(c.slope);
        links.units[19] = c.flow;
        var2contr("opcje", links);
        EXPECT_EQ(topcje.cb_GradientMode, c.gradient);
        EXPECT_EQ(topcje.cb_FlowUnitV, c.volume);
        EXPECT_EQ(topcje.cb_FlowUnitT, c.time);
    }
}

TEST_P(OptionCopies, DrainageModeCopiesOnlyTheDrainageEditsAndTheCommonSteps)
{
    opcja_nachylenie_skarpy = 3;
    opcja_rozstaw_drenow = 2;
    opcja_kolor_tla_automatu = QColor(4, 5, 6);
    links.units[4] = "‰";
    // This text could not come from a number, so it shows whether var2contr touched the edit.
    topcje.e_Slope = "kept";
    var2contr("drenaz", links);
    EXPECT_EQ(topcje.e_Slope, "kept");
    EXPECT_EQ(Form1.e_DistanceBetweenPipes, "2");
    EXPECT_EQ(topcje.cb_GradientMode, 1);
    EXPECT_EQ(topcje.p_AutoColor, QColor(4, 5, 6));
    EXPECT_EQ(topcje.l_ConfigDirValue.Caption, links.configuration);

    // Now the drainage edit is the one left out: it still shows 2 although its global holds 3.
    opcja_rozstaw_drenow = 3;
    var2contr("opcje", links);
    EXPECT_EQ(topcje.e_Slope, "3");
    EXPECT_EQ(Form1.e_DistanceBetweenPipes, "2");
}

TEST_P(OptionCopies, SettingsFileLabelNamesTheBoundFileOrTheDefault)
{
    var2contr("", links);
    EXPECT_EQ(topcje.l_FileSettings.Caption, "Plik konfiguracyjny dla projektu: Default");
    EXPECT_TRUE(topcje.l_FileSettings.Hint.isEmpty());
    EXPECT_EQ(topcje.b_Save.Hint, links.configuration + "trasomat.ini");

    // The caption shows an ellipsis and the last ten characters of the path. The whole path goes
    // to Hint, from which contr2var takes the binding back, so a shortened Hint would lose it.
    links.bound_settings_file = "/work/projekty/wodociag.ini";
    var2contr("", links);
    EXPECT_EQ(topcje.l_FileSettings.Caption, "Plik konfiguracyjny dla projektu: …dociag.ini");
    EXPECT_EQ(topcje.l_FileSettings.Hint, links.bound_settings_file);
    EXPECT_EQ(topcje.b_Save.Hint, links.bound_settings_file);
    // Taking the controls back keeps the binding.
    contr2var(links);
    EXPECT_EQ(links.bound_settings_file, "/work/projekty/wodociag.ini");
}

TEST_P(OptionCopies, ValueListChosenInTheDialogIsShownOneItemALine)
{
    // Each ¤ ends an item and becomes a line break, the last one included. cb_listy is set before
    // the call because it selects which list is shown.
    najczestsze_wartosci[2] = "gaz¤woda¤";
    topcje.cb_listy = 2;
    var2contr("opcje", links);
    EXPECT_EQ(topcje.mm, "gaz\r\nwoda\r\n");
    EXPECT_EQ(najczestsze_wartosci_edycja, najczestsze_wartosci);
}

} // namespace
