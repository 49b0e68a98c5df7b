#include "global_state_support.h"
#include "mainwindow/drawing/character_measure_support.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "files/styles/data_bands.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_checks.h"
#include "mainwindow/drawing/drawing_layout.h"
#include "mainwindow/editing/warnings_window.h"
#include "core/state/form1_state.h"
#include "files/settings/settings_reader.h"
#include "platform/file_write_layer.h"
#include "platform/profile_file.h"
#include "platform/ui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

wezel node(double dlug, double rad = 0.0)
{
    wezel w;
    w.dlug = dlug;
    w.rad = rad;
    return w;
}

class DrawMakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        katalog_konfiguracji = dir.path() + u'/';
    }
    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

std::vector<QChar> kinds()
{
    std::vector<QChar> out;
    for (const error_spec &e : lista_bledow)
        out.push_back(e.kod);
    return out;
}

TEST_F(DrawMakeTest, OneNodeProfilesAndTooSmallBendRadiiAreListed)
{
    odcinki.resize(3);
    odcinki[0].wezly = {node(0)};                                // one node: '2'
    odcinki[1].wezly = {};                                       // no nodes: nothing
    odcinki[2].wezly = {node(0), node(20, 10), node(19.9, 10), node(-20, -10), node(5, 0)};
    error_add(error_spec{u'r', "old", "old", 0, 0, 0});           // removed before the check
    error_add(error_spec{u'u', "rule", "rule", 0, 0, 0});         // other kinds stay
    drawing_error_checks();
    ASSERT_EQ(kinds(), (std::vector<QChar>{u'u', u'2', u'r', u'r'}));
    const error_spec &one = lista_bledow[1];
    EXPECT_EQ(one.odcinek_idx, 0);
    EXPECT_EQ(one.kolor, 255u);
    EXPECT_EQ(one.klucz, QString::fromUtf8("brak wartości"));
    EXPECT_EQ(one.tekst, QString::fromUtf8("brak wartości w drugim węźle"));
    // Equal length and diameter counts; 19.9 does not; signs do not matter.
    EXPECT_EQ(lista_bledow[2].wezel_idx, 1);
    EXPECT_EQ(lista_bledow[3].wezel_idx, 3);
    EXPECT_EQ(lista_bledow[2].kolor, 65535u);
    EXPECT_EQ(lista_bledow[2].klucz, QString::fromUtf8("zbyt mały promień gięcia"));
}

TEST_F(DrawMakeTest, ScaleCellsThatAreNoNumberOrZeroBecomeHundred)
{
    StringGridState &grid = topcje.sag_DrawingProperties;
    grid.set_cell(1, 1, "0");
    grid.set_cell(2, 1, "abc");
    grid.set_cell(3, 2, "");
    grid.set_cell(1, 2, "250");
    const std::vector<DrawingScaleCell> replaced = reset_drawing_scale_cells();
    ASSERT_EQ(replaced.size(), 3u);
    EXPECT_EQ(replaced[0].text, "0");
    EXPECT_EQ(replaced[1].col, 2);
    EXPECT_EQ(replaced[1].text, "abc");
    EXPECT_EQ(replaced[2].row, 2);
    EXPECT_EQ(replaced[2].text, "");
    EXPECT_EQ(grid.cell(1, 1), "100");
    EXPECT_EQ(grid.cell(2, 1), "100");
    EXPECT_EQ(grid.cell(3, 2), "100");
    EXPECT_EQ(grid.cell(1, 2), "250");
}

TEST_F(DrawMakeTest, TitleColumnIsMeasuredAndKeptWithinFourToTwelve)
{
    const CharacterMeasure measure;
    float factor = 0.0f;
    topcje.sag_Fonts.set_cell(4, 1, "100%");
    // No band at all: the measured width is raised to 4.
    wiersze_pod_profilem.clear();
    EXPECT_FLOAT_EQ(title_column_width(measure, &factor), 4.0f);
    EXPECT_FLOAT_EQ(factor, 1.0f);

    dane_pod_profil shown;
    shown.widoczny = 1;
    shown.opis = QString(60, u'x');             // 600 px -> 7.5 cm
    dane_pod_profil hidden;
    hidden.opis = QString(90, u'y');            // not drawn: not measured
    dane_pod_profil hekto = shown;
    hekto.klucz = "hekto";
    hekto.opis = QString(95, u'z');             // never measured
    wiersze_pod_profilem = {shown, hidden, hekto};
    EXPECT_FLOAT_EQ(title_column_width(measure, &factor), 7.5f);
    wiersze_pod_profilem[1].znacznik = 1;       // shown automatically: 900 px -> 11.25
    EXPECT_FLOAT_EQ(title_column_width(measure, &factor), 11.25f);
    topcje.sag_Fonts.set_cell(4, 1, "200%");    // wider profile texts: capped at 12
    EXPECT_FLOAT_EQ(title_column_width(measure, &factor), 12.0f);
    opcja_TableTitleColumnWidth = 55;           // set in the options: not measured
    EXPECT_FLOAT_EQ(title_column_width(measure, &factor), 5.5f);
}

TEST_F(DrawMakeTest, BandTitlesShowTheUnits)
{
    topcje.cb_FlowUnitV = 0;
    topcje.cb_FlowUnitT = 0;
    EXPECT_EQ(band_title_text("Spadek [@slope_unit]"), "Spadek [%]");
    EXPECT_EQ(band_title_text(QStringLiteral("Q [@flow_unit]")),
              "Q [" + TopcjeState::cb_FlowUnitV_items()[0] + "/" + TopcjeState::cb_FlowUnitT_items()[0] + "]");
}

TEST_F(DrawMakeTest, ProfileGapIsCappedAndWidenedByTheTitleColumn)
{
    opcja_odstep = 150;
    EXPECT_EQ(profile_gap(5.0f), 100);
    EXPECT_EQ(opcja_odstep, 100); // stored back
    opcja_odstep = 15;
    topcje.cb_TitleColumnBeforeEveryProfile = true;
    EXPECT_EQ(profile_gap(4.25f), 15 + 42); // 42.5 rounds half to even
}

TEST_F(DrawMakeTest, AutomaticBandsAreMarkedByKeyOnly)
{
    dane_pod_profil skala;
    skala.klucz = "skala";
    dane_pod_profil opis;
    opis.klucz = "teren_opis";
    wiersze_pod_profilem = {skala, opis};
    odcinki.resize(2);
    odcinki[1].opisy_terenu.resize(1);
    topcje.cb_AutoTerrainDesc = true;
    topcje.cb_AutoAngle = true; // "kat" is no band here: nothing to mark
    mark_automatic_bands();
    EXPECT_EQ(wiersze_pod_profilem[0].znacznik, 0); // no node has its own scale
    EXPECT_EQ(wiersze_pod_profilem[1].znacznik, 1);
}

// A project of n profiles of two nodes, each segment `length` m long.
void straight_profiles(int n, double length)
{
    odcinki.resize(std::size_t(n));
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        odcinek &o = odcinki[p];
        o.idp = uint16_t(p + 1);
        wezel a;
        a.id = 1;
        a.wez = "S1";
        a.dlug = length; // the segment from this node to the next
        wezel b;
        b.id = 2;
        b.wez = "S2";
        b.odl = length;
        o.wezly = {a, b};
        o.rysuj = 1;
    }
    topcje.cb_jedn = 0;
}

TEST_F(DrawMakeTest, FitToPageKeepsTheFirstScaleThatFits)
{
    straight_profiles(1, 400.0); // 400 m: at 1:s it takes 400000 / s mm of paper
    topcje.e_skala_krot = "50";
    // 297 mm less 45 mm of title column and margin leave 252 mm: 1:1600 is the first step
    // of 50 that fits (250 mm). Its next step is still below 5000.
    EXPECT_TRUE(fit_to_page(odcinki, 297.0, 4.0f, 15));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "1600");
}

TEST_F(DrawMakeTest, AFittingScaleJustBelowTheLastStepIsKept)
{
    // Used to become "500" because the step after it reached 5000.
    straight_profiles(1, 1200.0); // 1:4800 gives 250 mm, 1:4750 252.6 mm
    topcje.e_skala_krot = "200";
    EXPECT_TRUE(fit_to_page(odcinki, 297.0, 4.0f, 15));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "4800");
}

TEST_F(DrawMakeTest, FitToPageWithoutAFittingScaleEndsAtFiveHundred)
{
    straight_profiles(1, 100000.0);
    topcje.e_skala_krot = "1000";
    EXPECT_FALSE(fit_to_page(odcinki, 297.0, 4.0f, 15));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "500");
}

TEST_F(DrawMakeTest, APageTooNarrowForTheTitleColumnLeavesTheScale)
{
    straight_profiles(3, 10.0);
    topcje.sag_DrawingProperties.set_cell(1, 1, "250");
    topcje.e_skala_krot = "50";
    EXPECT_FALSE(fit_to_page(odcinki, 60.0, 4.0f, 15)); // 40 + 5 + 2 * 15 = 75 mm > 60
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "250");
    topcje.e_skala_krot = "5000";
    EXPECT_FALSE(fit_to_page(odcinki, 60.0, 4.0f, 15));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "500");
}

// The run checks the project and draws a look at it: the lengths it works out are its
// copy's, and the project keeps what the commands left in it.
TEST_F(DrawMakeTest, TheRunChecksLooksAndRemembersTheUnit)
{
    straight_profiles(2, 30.0);
    odcinki.push_back(odcinek{});
    odcinki.back().wezly = {node(0)};
    topcje.cb_jedn = 2;
    topcje.sag_DrawingProperties.set_cell(1, 1, "abc");
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make("print", context);
    EXPECT_EQ(rysunek_przygotowany, 1);
    EXPECT_EQ(drawing_request.cel_rysunku, "print");
    // Drawn at 100; the options keep what the user set.
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "abc");
    EXPECT_EQ(kinds(), (std::vector<QChar>{u'2'}));
    EXPECT_EQ(ui.fake.texts("hint"),
              QStringList{QString::fromUtf8("Istnieją ostrzeżenia. Sprawdź je. Liczba ostrzeżeń: 1.")});
    EXPECT_DOUBLE_EQ(odcinki[0].dlugosc, 0.0);
    EXPECT_DOUBLE_EQ(odcinki[0].dlugosc_skala, 0.0);
    const auto ini = platform::ProfileFile::load(default_settings_file());
    EXPECT_EQ(ini.read("rysunek", "jednostka_last", ""), "2");
}

TEST_F(DrawMakeTest, TheMakeWritesTheDrawingFileTheReaderReads)
{
    straight_profiles(1, 30.0);
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make("in", context);
    QFile file(katalog_konfiguracji + "rysunek.dxf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("0\r\nSECTION\r\n")) << text.left(40).toStdString();
    EXPECT_TRUE(text.trimmed().endsWith("EOF"));
    EXPECT_TRUE(ui.fake.texts("error").isEmpty()) << ui.fake.texts("error").join("|").toStdString();
}

// With the project's manhole list empty every sump node is drawn without its manhole.
// The writer lists each node, but the hint came before the writer: the user was never
// told. After the run the hint counts them and the warnings window lists them.
TEST_F(DrawMakeTest, NodesDrawnWithoutAManholeAreCountedInTheHintAndListed)
{
    ASSERT_TRUE(czytaj_opcje(dir.filePath("nofile.ini"), "opcje"));
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    straight_profiles(2, 30.0);
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.obiekt = QStringLiteral("sump");
    biezacy_projekt.studzienki.clear();
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make("in", context);
    // (Without the block library beside the program the writer lists its blocks too.)
    const std::vector<QChar> listed = kinds();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), QChar(u's')), 4);
    EXPECT_EQ(wezly_bez_studzienki(), 4);
    EXPECT_EQ(ui.fake.texts("hint"),
              QStringList{QString::fromUtf8("Istnieją ostrzeżenia. Sprawdź je. Liczba ostrzeżeń: %1. "
                                            "Węzły narysowane bez studzienki: 4.")
                              .arg(lista_bledow.size())});
    tWarnings.FormShow();
    EXPECT_EQ(tWarnings.lb_err.filter(QString::fromUtf8("brak przypisanej studzienki")).size(), 4);

    // A second run lists each node once again, not twice.
    ui.fake.messages.clear();
    draw_make("in", context);
    EXPECT_EQ(wezly_bez_studzienki(), 4);
    EXPECT_EQ(ui.fake.texts("hint").size(), 1);
}

TEST_F(DrawMakeTest, AFailedWriteKeepsThePreviousDrawingAndSaysSo)
{
    const QString path = katalog_konfiguracji + "rysunek.dxf";
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    }
    straight_profiles(1, 30.0);
    platform::FaultyFileWriteLayer full_disk;
    full_disk.failing = platform::FaultyFileWriteLayer::Step::write;
    full_disk.fail_after_bytes = 100;
    platform::set_file_write_layer(&full_disk);
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make("in", context);
    platform::set_file_write_layer(nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    const QStringList errors = ui.fake.texts("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8("Nie można zapisać pliku rysunku:\n") + path));
}

} // namespace
