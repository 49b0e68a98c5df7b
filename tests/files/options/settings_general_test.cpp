/*
 * Checks how the general options travel between the settings files and the program's global state.
 * The helpers turn that state into "section/key=value" strings by running the writer and parsing
 * its lines, so two states can be compared as plain lists. The tests put values into the globals
 * or into a small ini file, read with czytaj_opcje, then look at the globals, the values derived
 * from them and the warnings shown. The mode string decides what is taken: "opcje" for the
 * options, "plik" for a project file, "lang" for the language's part. State is shared through
 * globals such as topcje, Form1 and biezacy_projekt, so a test must set what it relies on before
 * it reads.
 */
#include "files/settings/settings_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_document.h"
#include "language_file_support.h"

#include <cmath>

namespace {

// The sections of the general options; drawing styles, bands and lists have tests of their own.
const QStringList general_sections{"inne", "format", "uklad", "autouzup", "firma", "program"};

// What the whole-file writer writes in `mode` into the general sections, as
// "section/key=value" in file order.
QStringList written_entries(const QString &mode)
{
    QStringList lines;
    // The writer fills `lines`, and the entries are parsed back from that list, so the comparison
    // covers the text as written and not the globals behind it.
    zapisz_opcje_ll("out.ini", mode, lines);
    QStringList out;
    const platform::IniDocument document = platform::IniDocument::parse_lines(lines);
    for (const auto &section : document.sections()) {
        // The section filter ignores case, but the name goes out as the writer spelled it, so the
        // expected entries must match that spelling.
        if (!general_sections.contains(section.name, Qt::CaseInsensitive))
            continue;
        for (const auto &entry : section.entries)
            out << section.name + "/" + entry.key + "=" + entry.value;
    }
    return out;
}

// The entries of the general options: without the cost, column-layout and project keys.
QStringList general_only(const QStringList &entries)
{
    QStringList out;
    for (const QString &entry : entries)
        if (!entry.startsWith("calc/") && !entry.startsWith("Dane") && !entry.startsWith("Columns_"))
            out << entry;
    return out;
}

// The whole-file text of the general options after reading a missing file.
QStringList default_entries()
{
    // These literals are the expected text of the defaults, number format included: "0.50" and
    // "0.4" are different styles, and both must match exactly. A new general key needs an entry
    // here, or the missing-file test fails with an unexpected line.
    QStringList out = {
        "inne/calculate_terrain=0", "inne/calculate_inverts=0", "inne/calculate_mode_when_trench=0",
        "inne/dont_calculate_inverts_where_manhole=1", "inne/oczyszczalnia=0",
        "inne/ekstrapolacja_teren_istn=1", "inne/ekstrapolacja_teren_proj=1", "inne/interpolacja_teren_istn=1",
        "inne/interpolacja_teren_proj=1", "inne/interpolacja_teren_lin1=1", "inne/interpolacja_teren_lin2=1",
        "inne/interpolacja_teren_rura=1", "inne/odstep=15", "inne/TableTitleColumnWidth=0", "inne/TrimLength=2000",
        "inne/metryka=0", "inne/podsypka=0", "inne/przepad_od=500", "inne/obsypka=0",
        "inne/jest_nachylenie_skarpy=1", "inne/nachylenie_skarpy=1", "inne/dodatek_do_szer_skarpy=0",
        "inne/wys_drenaz_piasek=0.4", "inne/wys_drenaz_zwir=0.3", "inne/rozstaw_drenow=1.5",
        "inne/zaznacz_warstwy_na_profilu=1", "inne/przekroj_opis_rury=@m@d @r", "inne/przekroj_grubosc_scianki=0.05",
        "inne/przekroj_szerokosc_rozkopu=0.2", "inne/kolor_linii_rury_jak_typoszeregu=0", "inne/zaglebienie=1",
        "inne/dlugkat_z_wspl=1", "inne/default_infotable_polski=",
        "inne/file_name_pattern=@_investor-@_investment_place", "inne/AODDistanceFrom=6", "inne/AODDependency=0",
        "inne/euro_rounding=1", "inne/MarkFlowDirect=0", "inne/MarkFlowDirectOnEverySectionOnScheme=1",
        "inne/ProfilesNamesOnScheme=0", "inne/AddZOrdinateOnScheme=0", "inne/TitleColumnBeforeEveryProfile=0",
        "inne/Backup=1", "inne/AutoSaveInterval=10", "inne/stale_zag_kolizji=0", "inne/dane_studz_osad_w_tabeli=1",
        "inne/rz_rury_przy_rzednej_z_ed_rzednych=0", "inne/zag_rury_przy_rzednej_z_ed_rzednych=0",
        "inne/schemat_kinety=0", "inne/szerokosc=0.50", "inne/add2diameter=0.50", "inne/trench_slope=1.50",
        "inne/oslonowe_doczep_opisu=1", "inne/kolorowanie=1", "inne/kolor_tla_automatu=$00DCFFFF",
        "inne/kolorowanie_active_row=0", "inne/active_row_color=$00F5F5F5", "inne/kolor_tla=clWhite",
        "inne/zaglebienie_do_ter_proj=0", "inne/edyt_kolizji_zaglebienie_do_ter_projekt=2", "inne/stala=2",
        "inne/stala_odleglosci=0", "inne/rzedna=0", "inne/ppt=1", "inne/VerticalRuler=1", "inne/ProfilesNames=0",
        "inne/VerticalLinesToTer=0", "inne/MarkScale=1", "inne/SplitPipes=1",
        "inne/PrintPreviewMovingByMiddleButton=0", "inne/RearrangeComments2=0", "inne/NodeLabelsInCircle=1",
        "inne/NodeLabelsIn2Lines=0", "inne/ppt_dont_mark=0", "inne/MarkInlets=1",
        "inne/MarkInletsFromDeactivatedProfiles=0", "inne/InGeoCrossDescriptionsInMiddle=0",
        "inne/GeoCrossAboveTerrainLine=1", "inne/kota_dno_studzienki=1", "inne/kota_dno_zbiornika=1",
        "inne/kolizja=0", "inne/kolizja_dynamiczna_kota=0", "inne/kolizja_wstaw_wymiar=0",
        "inne/rz_rury_w_kolizji=1", "inne/zagl_rury_w_kolizji=0", "inne/odleglosc_w_kolizji=1",
        "inne/odleglosc_oslonowej=1", "inne/odleglosc_konca_oslonowej=1", "inne/rzedna_oslonowej=0",
        "inne/rzedna_konca_oslonowej=0", "inne/dane_wys=10", "inne/spadek_odwrotnosc=0", "inne/spadek_prefiks=",
        "inne/spadek_unit_after_value=0", "inne/SymbolSizeRatio=100", "inne/lang=-1",
        "format/utf=1", "format/calc_column_formula=", "format/jednostka=0", "format/jedn_odl=4",
        "format/skalax=200", "format/skalay=100", "format/skalax_przekroj=10", "format/skalay_przekroj=10",
        "format/skalax_schemat=100", "format/skalay_schemat=100", "format/dopasuj_skale=0", "format/krot_x=50",
        "format/zaokrag=2", "format/spad_inter=0", "format/offx_profil=0", "format/offy_profil=0",
        "format/offx_przekroj=0", "format/offy_przekroj=0",
        "uklad/u_went_sciana_wewn=1", "uklad/u_went_sciana_zewn=0", "uklad/u_went_maszt=0",
        "autouzup/bauto_proj_ground_level=1", "autouzup/bauto_proj_ground_level_like_exist=0", "autouzup/bwezel=1",
        "autouzup/gradientmode=0", "autouzup/flow_unit_V=0", "autouzup/flow_unit_t=1", "autouzup/bspadek=1",
        "autouzup/bmaterial=1", "autouzup/bsrednica=1", "autouzup/bopis_kolizji=1", "autouzup/spadek_typ=1",
        "autouzup/material_typ=1", "autouzup/srednica_typ=0", "autouzup/bwezel_ink=1",
        "autouzup/bwezel_ink_dla_projektu=1", "autouzup/wezel_przed=0", "autouzup/wezel_text=s",
        "autouzup/spadek=2.00", "autouzup/srednica=110", "autouzup/auto_trench_width=1",
        "autouzup/bauto_trench_width=1", "autouzup/btrench_slope=0", "autouzup/siec_jak_aktywny=0",
    };
    // Eleven company fields, empty by default; they correspond to rows 1 to 11 of sag_Company.
    for (const char *key : {"nazwa", "ulica", "kod", "poczta", "telefon", "faks", "email", "www", "wlas1", "wlas2",
                            "wlas3"})
        out << QString("firma/%1=").arg(key);
    // An empty team row is written as four marks and not as an empty value, because each of its
    // four fields is ended by one.
    for (int n = 1; n <= 10; ++n)
        out << QString("firma/proj%1=¤¤¤¤").arg(n);
    return out;
}

// Takes the list by value, so the caller's order stays as it was. Duplicates survive the sorting,
// so a key written twice still makes a comparison fail.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Every option the general keys hold, apart from its default.
void set_every_option_apart_from_its_default()
{
    // References, so the assignments below change the globals themselves. An option added to the
    // general keys needs a value here that differs from its default; the round-trip test fails for
    // an entry that still equals one of default_entries().
    TopcjeState &t = topcje;
    Form1State &f = Form1;
    for (bool *on : {&t.cb_CalculateTerrainAccordToMainSection, &t.cb_CalculateInvertsAccordToMainSection,
                     &t.cb_WhereTrenchCalculateDepthToGroundLevel, &t.cb_Fit2Page, &t.cb_DropUp,
                     &t.cb_MarkFlowDirect, &t.cb_ProfilesNamesOnScheme, &t.cb_AddZOrdinateOnScheme,
                     &t.cb_TitleColumnBeforeEveryProfile, &t.cb_CrossingDepthLikeConst,
                     &t.cb_PipeOrdinateWhereExtraTerrainOrdinate, &t.cb_PipeDepthWhereExtraTerrainOrdinate,
                     &t.cb_ManholeInletsSchemeNextToManhole, &t.cb_ActiveRowColor,
                     &t.cb_CalculateDepthToProjGroundLevel, &t.cb_ProfilesNames, &t.cb_VerticalLinesToTerrainLine,
                     &t.cb_PrintPreviewMovingByMiddleButton, &t.cb_RearrangeCommentsWithoutMoveNodes,
                     &t.cb_NodeLabelsInTwoLines, &t.cb_DontMarkTheSameAOD, &t.cb_MarkInletsFromDeactivatedProfiles,
                     &t.cb_InGeoCrossDescriptionsInMiddle, &t.cb_CrossingOrdinate, &t.cb_DynamicCrossingOrdinate,
                     &t.cb_DimensionBetweenCrossingAndPipe, &t.cb_CrossingPipeDepth, &t.cb_ProtTubesOrdinate,
                     &t.cb_ProtTubesEndOrdinate, &t.cb_GradientUnitAfterValue, &t.cb_AutoTrenchSlope, &t.cb_NetworkTypeLikeCurrent,
                     &f.a_SewageTreatmentPlant.Checked, &f.tb_bezmetryki.Down, &f.rb_VentWallOutside,
                     &f.cb_VentMast})
        *on = true;
    // The counterpart of the loop above: these flags are on by default, so off is the value that
    // shows whether they were stored.
    for (bool *off : {&t.cb_DontCalculateNodeWithManholeObject, &t.cb_ExtrapolationGroundExists,
                      &t.cb_ExtrapolationGroundProj, &t.cb_InterpolationGroundExists, &t.cb_InterpolationGroundProj,
                      &t.cb_InterpolationLine1, &t.cb_InterpolationLine2, &t.cb_InterpolationPipeBottom,
                      &t.CalcLengthAngleFromCoords, &t.cb_RoundingModeE, &t.cb_MarkFlowDirectOnEverySectionOnScheme,
                      &t.cb_AutoBackup, &t.cb_SludgeManholeDetailsInTable, &t.cb_AutoCalculatedCellColor,
                      &t.cb_ppt, &t.cb_VerticalRuler, &t.cb_MarkScaleBelowProfile, &t.cb_SplitPipes,
                      &t.cb_NodeLabelsInCircle, &t.cb_MarkInlets, &t.cb_GeoCrossAboveTerrainLine,
                      &t.cb_ChamberBottomOrdinate, &t.cb_TankBottomOrdinate, &t.cb_CrossingPipeOrdinate,
                      &t.cb_CrossingDistance, &t.cb_ProtTubesDistance, &t.cb_ProtTubesEndDistance, &t.cb_TerrainProj,
                      &t.cb_Node, &t.cb_Drop, &t.cb_Material, &t.cb_Diameter, &t.cb_CrossingEditorAutoDescription,
                      &t.cb_AutoFillMaterialLikePrevious, &t.cb_NodeIncrementation,
                      &t.cb_WholeProjectNodeIncrementation, &t.cb_TrenchWidth, &f.cb_MarkDrainageLayersOnDrawing,
                      &f.rb_VentWallInside})
        *off = false;

    opcja_calc_column_formula = "@_td_dlugosc*2";
    t.cb_jedn = 3;
    t.cb_Distance = 1;
    // The six texts fill columns 1 to 3, rows 1 and 2, one column after the other: i=0 goes to
    // column 1, row 1 ("250"), i=3 to column 2, row 2 ("25"). No two are alike, so cells exchanged
    // on the way would show.
    const char *scales[] = {"250", "50", "20", "25", "500", "1000"};
    for (int i = 0; i < 6; ++i)
        t.sag_DrawingProperties.set_cell(1 + i / 2, 1 + i % 2, scales[i]);
    t.e_skala_krot = "25";
    opcja_zaokrag = 3;
    // The four offsets differ in sign and size, down to 0.001, so a lost sign, a lost fraction or
    // an exchange of two offsets would show. The missing-file test repeats these numbers in its
    // expected list; change them together.
    biezacy_projekt.offx_profil = 12.5;
    biezacy_projekt.offy_profil = -3.25;
    biezacy_projekt.offx_przekroj = 100;
    biezacy_projekt.offy_przekroj = 0.001;
    t.cb_AutoTerrainProjLikeTerrainExist = 1;

    opcja_odstep = 22;
    opcja_TableTitleColumnWidth = 40;
    opcja_TrimLength = 1500.5;
    opcja_podsypka = 0.15;
    opcja_przepad_od = 650;
    opcja_obsypka = 0.3;
    opcja_jest_nachylenie_skarpy = 0;
    opcja_nachylenie_skarpy = 1.5;
    opcja_dodatek_do_szer_skarpy = 0.25;
    opcja_wys_drenaz_piasek = 0.45;
    opcja_wys_drenaz_zwir = 0.35;
    opcja_rozstaw_drenow = 1.75;
    t.e_PipeDescription = "@m @d";
    opcja_przekroj_grubosc_scianki = 0.08;
    opcja_przekroj_szerokosc_rozkopu = 0.5;
    t.rg_PipeLineColor = 2;
    // The key holds the opposite of this global: 1 here is written as zaglebienie=0, which is what
    // differs from the default entry zaglebienie=1.
    opcja_zaglebienie = 1;
    t.l_DefaultInfotableChoose.Hint = "/szablony/metryka.tab";
    t.e_FileNamePattern = "@_inwestor";

    opcja_AODDistanceFrom = 4.5;
    opcja_AODDependency = 2;
    // Minutes; after a reading the save timer holds 25 * 60000 ms.
    t.se_AutoSave = 25;
    t.e_szer = "0.80";
    t.e_AutoAdd2Diameter = "0.40";
    t.e_AutoTrenchSlope = "2.00";
    t.cb_ProtectingTubesDescPlace = 2;
    // Red, green and blue differ within each colour, so channels exchanged between writer and
    // reader would be noticed.
    opcja_kolor_tla_automatu = QColor(0x10, 0x20, 0x30);
    opcja_active_row_color = QColor(0x40, 0x50, 0x60);
    f.Zoombox.Color = QColor(0x70, 0x80, 0x90);
    t.rg_CrossingEditorCalculateDepthToProjGroundLevel = 0;
    f.rg_ManuallyValue = 1;
    f.rg_ManuallyValueDistance = 1;
    f.rg_PipeOrdinateMode = 2;
    opcja_dane_wys = 12;
    t.cb_GradientModeDrawing = 2;
    t.e_GradientPrefix = "i=";
    // The top of the accepted range 50..150. The derived symbol factor is the ratio divided by
    // 500, here 0.3.
    opcja_SymbolSizeRatio = 150;
    t.cb_Language = 1;

    t.cb_GradientMode = 1;
    // Volume 1 with time 3 means dm3/s, the unit that set_units_of_the_chosen_lists() gives the
    // flow column. Change the two together.
    t.cb_FlowUnitV = 1;
    t.cb_FlowUnitT = 3;
    t.rg_AutoDrop = 0;
    t.rg_AutoDiameter = 1;
    t.rg_NodePrefix = 1;
    t.e_wez = "k";
    t.Edit1 = "1.50";
    t.e_AutoDiameter = "200";
    t.rg_AutoTrenchWidth = 2;
    // One text for each of the eleven company keys, numbered by row so that a shifted row shows.
    for (int row = 1; row <= 11; ++row)
        t.sag_Company.set_cell(1, row, QString("firma %1").arg(row));
    // Each cell names its row and column, so row 1 is written as "w1.1¤w1.2¤w1.3¤w1.4¤" and a swap
    // of the indices is visible.
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 4; ++col)
            t.sag_Workers.set_cell(col, row, QString("w%1.%2").arg(row).arg(col));
}

// The slope and flow lists follow the units of their node-table columns when the settings
// have been read; these units match the lists chosen above.
void set_units_of_the_chosen_lists()
{
    // Has to run before czytaj_opcje, and again after the state is reset: with other units in
    // these columns the lists would not come back as they were chosen.
    jednostki_kolumn[ColumnCode::spad] = "‰";
    jednostki_kolumn[ColumnCode::flow] = "dm3/s";
}

} // namespace

TEST_F(SettingsTest, EveryGeneralKeyTakesItsDefaultWhenTheFileIsMissing)
{
    // Starting away from the defaults makes the test meaningful: an option the reader passed over
    // would still hold its changed value and appear in the comparison.
    set_every_option_apart_from_its_default();
    topcje.cb_DropUp = false; // kept when the key is missing
    // Matches the entry lang=-1 of the expected list; the helper above has just set the language
    // to 1.
    topcje.cb_Language = -1;
    // A missing file is no failure: the reading returns true, applies the defaults and, as checked
    // at the end, shows no warning.
    ASSERT_TRUE(czytaj_opcje(katalog_konfiguracji + "nofile.ini", "opcje"));

    // The project's drawing offsets are read with the project only: they stay.
    QStringList expected = default_entries();
    // The kept values are those set_every_option_apart_from_its_default() assigned, so they
    // replace the zeros of the default list.
    expected.replaceInStrings("format/offx_profil=0", "format/offx_profil=12.5");
    expected.replaceInStrings("format/offy_profil=0", "format/offy_profil=-3.25");
    expected.replaceInStrings("format/offx_przekroj=0", "format/offx_przekroj=100");
    expected.replaceInStrings("format/offy_przekroj=0", "format/offy_przekroj=0.001");
    // Both sides are sorted because default_entries() doesn't promise the writer's order; a
    // missing, extra or repeated entry still fails.
    EXPECT_EQ(sorted(general_only(written_entries("opcje"))), sorted(expected));
    EXPECT_EQ(opcja_odstep, 15);
    EXPECT_EQ(opcja_zaokrag, 2);
    EXPECT_EQ(topcje.cb_Distance, 4);
    // The default of 10 minutes in milliseconds: 10 * 60000.
    EXPECT_EQ(Form1.t_Save.Interval, 600000);
    // The default size ratio 100 divided by 500.
    EXPECT_DOUBLE_EQ(wspolczynnik_symboli, 0.2);
    // The default units are cubic metres and hours, the unit the factor starts from, so nothing is
    // converted.
    EXPECT_DOUBLE_EQ(przelicznik_przeplywu, 1.0);
    EXPECT_TRUE(platform::euro_rounding());
    EXPECT_EQ(opcja_dane_wys, 10);
    EXPECT_EQ(Form1.rg_ManuallyValue, 2);
    EXPECT_EQ(znak_spadku, 1);
    // Keys no writer of the options writes.
    EXPECT_EQ(katalog_importu_dxf, katalog_programu);
    EXPECT_EQ(Form1.OD1.InitialDir, katalog_programu);
    EXPECT_EQ(Form1.SD1.InitialDir, katalog_programu);
    EXPECT_EQ(opcja_zero, 0);
    EXPECT_EQ(opcja_acad, 0);
    EXPECT_FALSE(Form1.tb_HideCrossing.Down);
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(SettingsTest, EveryGeneralKeyRoundTripsThroughTheSettingsFile)
{
    set_every_option_apart_from_its_default();
    set_units_of_the_chosen_lists();
    // Taken before anything is saved or reset; the state read back must reproduce this list.
    const QStringList before = written_entries("opcje");
    const QStringList defaults = default_entries();
    // Guards the test itself: an option left at its default would pass the round trip even if it
    // were not stored at all. format/utf is exempt because it is written as 1 here too.
    for (const QString &entry : before)
        if (entry != "format/utf=1")
            EXPECT_FALSE(defaults.contains(entry)) << entry.toStdString() << " still holds its default";
    // Two files are needed, since the drawing offsets are taken only from a project file. Reading
    // the options file alone would leave them at their reset values.
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
    QStringList project_lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", project_lines));
    write_text("p.trs", project_lines.join("\r\n"));

    // Clears what the save left in memory, so the values checked below can only come from the two
    // files or from the two settings restored by hand here.
    reset_settings_state();
    set_units_of_the_chosen_lists();
    topcje.cb_Language = 1;
    ASSERT_TRUE(czytaj_opcje(path("trasomat.ini"), "opcje"));
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));

    // Compared without sorting: the second writing must give the same entries in the same order.
    EXPECT_EQ(written_entries("opcje"), before);
    EXPECT_TRUE(topcje.cb_DropUp);
    // Goes with cb_DropUp being on; in the missing-file test, where it is off, the sign is 1.
    EXPECT_EQ(znak_spadku, -1);
    EXPECT_EQ(Form1.t_Save.Interval, 25 * 60000);
    EXPECT_DOUBLE_EQ(wspolczynnik_symboli, 0.3);
    // One cubic metre per hour is 1000 dm3 in 3600 s, so 36 m3/h becomes 10 dm3/s.
    EXPECT_DOUBLE_EQ(przelicznik_przeplywu, 1000.0 / 3600.0);
    // The dialog's flag follows the file's 0 while the platform's rounding stays on, so the two
    // may differ after a reading.
    EXPECT_FALSE(topcje.cb_RoundingModeE);
    EXPECT_TRUE(platform::euro_rounding()); // the reader never switches it off
    // The test set the opcja_ colours only; the dialog's colour panels must have been filled by
    // the reading.
    EXPECT_EQ(topcje.p_AutoColor, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(topcje.p_ActiveRowColor, QColor(0x40, 0x50, 0x60));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("\n").toStdString();
}

// The drawing offsets are the project's: a project saved on a desktop of either decimal
// separator opens with them on the other. Read with the system's separator only, they
// fell to 0 there, and the opening changed the project.
TEST_F(SettingsTest, TheProjectsDrawingOffsetsReadUnderEitherSeparator)
{
    for (const QChar written : {QChar('.'), QChar(',')}) {
        // Three offsets have a fraction and so need a separator in the text; 7.0 covers a whole
        // number.
        biezacy_projekt.offx_profil = 12.56;
        biezacy_projekt.offy_profil = -3.25;
        biezacy_projekt.offx_przekroj = 0.5;
        biezacy_projekt.offy_przekroj = 7.0;
        QStringList project_lines;
        {
            // Limited to the inner block, so the writing alone uses this separator and the reading
            // below gets the other one.
            platform::ScopedDecimalSeparator separator(written);
            ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", project_lines));
        }
        write_text("p.trs", project_lines.join("\r\n"));
        // Without the zeros, a reading that skipped the offsets would pass on the values left from
        // the writing.
        biezacy_projekt.offx_profil = biezacy_projekt.offy_profil = 0;
        biezacy_projekt.offx_przekroj = biezacy_projekt.offy_przekroj = 0;
        platform::ScopedDecimalSeparator other(written == QChar('.') ? QChar(',') : QChar('.'));
        ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
        EXPECT_EQ(biezacy_projekt.offx_profil, 12.56) << QString(written).toStdString();
        EXPECT_EQ(biezacy_projekt.offy_profil, -3.25);
        EXPECT_EQ(biezacy_projekt.offx_przekroj, 0.5);
        EXPECT_EQ(biezacy_projekt.offy_przekroj, 7.0);
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join("\n").toStdString();
    }
}

TEST_F(SettingsTest, FlowUnitFactorTurnsCubicMetresPerHourIntoTheChosenUnit)
{
    // The codes as written in the file. Volume codes 0 to 3 multiply by 1, 1000, 1e6 and 1e9; time
    // codes 0 to 3 multiply by 24, by 1, by 1/60 and by 1/3600. Volume 2 with time 2 therefore
    // gives 1e6 / 60. Between them the cases use each code at least once.
    struct Case {
        int volume, time;
        double factor;
    };
    for (const Case &c : {Case{0, 1, 1.0}, Case{0, 0, 24.0}, Case{1, 3, 1000.0 / 3600.0}, Case{0, 3, 1.0 / 3600.0},
                          Case{2, 2, 1e6 / 60.0}, Case{3, 1, 1e9}}) {
        SCOPED_TRACE(QString("%1/%2").arg(c.volume).arg(c.time).toStdString());
        write_text("f.ini", QString("[autouzup]\r\nflow_unit_V=%1\r\nflow_unit_t=%2\r\n").arg(c.volume).arg(c.time));
        ASSERT_TRUE(czytaj_opcje(path("f.ini"), "opcje"));
        // The tolerance is relative, because the factors run from 1/3600 to 1e9 and one absolute
        // limit could not suit both ends.
        EXPECT_NEAR(przelicznik_przeplywu, c.factor, c.factor * 1e-12);
    }
}

TEST_F(SettingsTest, DerivedValuesFollowTheirKeys)
{
    // The two keys treat a number out of range differently. Minutes are pulled to the nearer
    // limit: 500 becomes 120, -3 becomes 0. A ratio of 300 falls back to 100, which gives 0.2. The
    // word "ten" is no number and gives the default 10 minutes, while 0x4B is read as hexadecimal
    // 75 and gives 75 / 500 = 0.15.
    struct Case {
        const char *text;
        int autosave_ms;
        double symbols;
    };
    // The spin edits keep their ranges: minutes 0..120; a size ratio outside 50..150 is not
    // one the dialog can show and takes the default.
    for (const Case &c : {Case{"AutoSaveInterval=0\r\nSymbolSizeRatio=50", 0, 0.1},
                          Case{"AutoSaveInterval=500\r\nSymbolSizeRatio=150", 120 * 60000, 0.3},
                          Case{"AutoSaveInterval=-3\r\nSymbolSizeRatio=300", 0, 0.2},
                          Case{"AutoSaveInterval=ten\r\nSymbolSizeRatio=0x4B", 600000, 0.15}}) {
        SCOPED_TRACE(c.text);
        write_text("d.ini", QString("[inne]\r\n") + c.text + "\r\n");
        ASSERT_TRUE(czytaj_opcje(path("d.ini"), "opcje"));
        EXPECT_EQ(Form1.t_Save.Interval, c.autosave_ms);
        EXPECT_DOUBLE_EQ(wspolczynnik_symboli, c.symbols);
    }
    // Neither the limiting nor the silent defaults of these integer keys bring up a warning.
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(SettingsTest, TheDepthRuleKeyHoldsTheOppositeOfItsGlobal)
{
    write_text("z.ini", "[inne]\r\nzaglebienie=1\r\n");
    ASSERT_TRUE(czytaj_opcje(path("z.ini"), "opcje"));
    EXPECT_EQ(opcja_zaglebienie, 0);
    EXPECT_TRUE(written_entries("opcje").contains("inne/zaglebienie=1"));

    // The half that proves the key is read: the value 1 used above is also what a missing key
    // gives.
    write_text("z.ini", "[inne]\r\nzaglebienie=0\r\n");
    ASSERT_TRUE(czytaj_opcje(path("z.ini"), "opcje"));
    EXPECT_EQ(opcja_zaglebienie, 1);
    EXPECT_TRUE(written_entries("opcje").contains("inne/zaglebienie=0"));
}

// Reading euro_rounding=0 used to switch upward rounding off. The reader only ever
// switches it on (the key, or its default in a missing file); only the options dialog's OK
// switches it off.
TEST_F(SettingsTest, ReadingTheSettingsOnlyEverSwitchesUpwardRoundingOn)
{
    const struct {
        const char *text; // the file's inne section; nullptr: no file
        // The platform's rounding flag before and after the reading. A malformed value counts as
        // the default 1, so "x" switches it on, as a missing file does.
        bool before;
        bool after;
    } cases[] = {
        {"euro_rounding=0", true, true},   {"euro_rounding=0", false, false}, {"euro_rounding=1", false, true},
        {"euro_rounding=1", true, true},   {"euro_rounding=x", false, true},  {nullptr, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        platform::set_euro_rounding(c.before);
        if (c.text)
            write_text("r.ini", QString("[inne]\r\n%1\r\n").arg(c.text));
        ASSERT_TRUE(czytaj_opcje(path(c.text ? "r.ini" : "nofile.ini"), "opcje"));
        EXPECT_EQ(platform::euro_rounding(), c.after);
        // The dialog's flag does follow an explicit 0, whatever the platform flag holds. For the
        // case without a file QString(nullptr) is a null string, which differs from the text, so
        // the flag is expected on.
        EXPECT_EQ(topcje.cb_RoundingModeE, QString(c.text) != "euro_rounding=0");
    }
}

// Reading the settings in mode "opcje" used to set the shown profile's flow direction to
// left-to-right and tick rb_FlowDirectionLR, so opening, restoring or closing the options
// dialog silently reversed the project's flow.
TEST_F(SettingsTest, ReadingTheOptionsLeavesTheProjectsFlowDirectionAlone)
{
    // A right-to-left profile, the direction that a reset to left-to-right would change.
    odcinki[0].pl2r_wart = 0;
    Form1.rb_FlowDirectionLR = false;
    Form1.rb_FlowDirectionRL = true;
    write_text("t.ini", "[inne]\r\nTitleColumnBeforeEveryProfile=1\r\n");
    // Read once with a file and once without, since the defaults of a missing file could touch the
    // direction as well.
    ASSERT_TRUE(czytaj_opcje(path("t.ini"), "opcje"));
    ASSERT_TRUE(czytaj_opcje(katalog_konfiguracji + "nofile.ini", "opcje"));
    EXPECT_EQ(odcinki[0].pl2r_wart, 0);
    EXPECT_FALSE(Form1.rb_FlowDirectionLR);
    EXPECT_TRUE(Form1.rb_FlowDirectionRL);
}

// An empty `podsypka` or a `przepad_od` that is no number used to end the reading: the
// keys after it kept the values of the file read before.
TEST_F(SettingsTest, MalformedNumbersTakeTheirDefaultsWithOneWarningNamingThem)
{
    // Under a decimal comma, "2000.5" is malformed for TrimLength, while the keys that accept both
    // separators still read "0.5".
    platform::ScopedDecimalSeparator comma(QChar(','));
    // Leftovers that would still be there if the reading stopped at a bad key. obsypka stands
    // right after the empty podsypka and dane_wys comes last, so together they show that it went
    // on to the end.
    opcja_obsypka = 9;
    opcja_dane_wys = 14;
    write_text("m.ini", "[inne]\r\npodsypka=\r\nobsypka=0.5\r\nprzepad_od=dużo\r\nodstep=x\r\n"
                        "TrimLength=2000.5\r\nAODDistanceFrom=4,5\r\nkolor_tla=zielony\r\ndane_wys=12\r\n");
    ASSERT_TRUE(czytaj_opcje(path("m.ini"), "opcje"));

    EXPECT_EQ(opcja_podsypka, 0.0);
    EXPECT_EQ(opcja_obsypka, 0.5);      // "." and "," both read as the separator
    EXPECT_EQ(opcja_przepad_od, 500);
    EXPECT_EQ(opcja_odstep, 15);         // a malformed integer takes its default silently
    // 2000 is the default and would also be the result of cutting off the fraction; the warning
    // checked below, which names inne/TrimLength, tells the two apart.
    EXPECT_EQ(opcja_TrimLength, 2000.0); // written with the system separator only
    EXPECT_EQ(opcja_AODDistanceFrom, 4.5);
    EXPECT_EQ(Form1.Zoombox.Color, QColor(Qt::white));
    EXPECT_EQ(opcja_dane_wys, 12);
    const QStringList shown = warnings();
    // The bad values are gathered into a single message, not one box for each key.
    ASSERT_EQ(shown.size(), 1);
    for (const char *key : {"inne/podsypka", "inne/przepad_od", "inne/TrimLength", "inne/kolor_tla"})
        EXPECT_TRUE(shown[0].contains(key)) << key;
    EXPECT_FALSE(shown[0].contains("inne/odstep"));
}

TEST_F(SettingsTest, ValuesOutsideWhatTheirPlaceHoldsTakeTheirDefaults)
{
    // Each value reads as a number or text but is too large or too long for its option: the prefix
    // has six characters and the node text four. Only spadek=2,5 is acceptable, there to check its
    // separator.
    write_text("o.ini", "[inne]\r\nodstep=300\r\nprzepad_od=70000\r\nAODDependency=3\r\nstala=4\r\n"
                        "dane_wys=40\r\nspadek_prefiks=123456\r\noslonowe_doczep_opisu=3\r\n"
                        "[autouzup]\r\nwezel_text=abcd\r\nspadek=2,5\r\nflow_unit_t=4\r\n");
    ASSERT_TRUE(czytaj_opcje(path("o.ini"), "opcje"));
    EXPECT_EQ(opcja_odstep, 15);
    EXPECT_EQ(opcja_przepad_od, 500);
    EXPECT_EQ(opcja_AODDependency, 0);
    EXPECT_EQ(Form1.rg_ManuallyValue, 2);
    EXPECT_EQ(opcja_dane_wys, 10);
    EXPECT_EQ(topcje.e_GradientPrefix, "");
    EXPECT_EQ(topcje.cb_ProtectingTubesDescPlace, 1);
    EXPECT_EQ(topcje.e_wez, "s");
    // The comma is turned into a point and the digits stay as given; the text is not padded to two
    // places like the default "2.00".
    EXPECT_EQ(topcje.Edit1, "2.5");
    // Time code 4 is outside 0..3, so the unit falls back to hours and the factor to 1.
    EXPECT_DOUBLE_EQ(przelicznik_przeplywu, 1.0);
    // Holds only when there is exactly one warning: for an empty list value(0) gives an empty
    // string, and a list of one string is not equal to an empty list.
    EXPECT_EQ(warnings(), QStringList({warnings().value(0)}));
    EXPECT_TRUE(warnings().value(0).contains("inne/przepad_od"));
}

TEST_F(SettingsTest, AProjectFileCarriesItsComputationAndStyleKeysButNotTheRemainingOptions)
{
    write_text("p.trs", "[inne]\r\ncalculate_inverts=1\r\nodstep=30\r\nBackup=0\r\n"
                        "[format]\r\njednostka=2\r\noffx_profil=5\r\n");
    // Set to a value other than 0, the default written for a missing options file, so a reset to
    // that default would be noticed.
    Form1.rg_PipeOrdinateMode = 1;
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    EXPECT_EQ(Form1.rg_PipeOrdinateMode, 1); // `rzedna` of format is missing: the mode stays
    EXPECT_TRUE(topcje.cb_CalculateInvertsAccordToMainSection);
    // Read from the project although it stands in the same section as Backup; what a project
    // carries is decided key by key, not by section.
    EXPECT_EQ(opcja_odstep, 30);
    EXPECT_EQ(topcje.cb_jedn, 2);
    EXPECT_EQ(biezacy_projekt.offx_profil, 5.0);
    EXPECT_FALSE(topcje.cb_AutoBackup); // its initial state: not read from a project

    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "lang"));
    EXPECT_EQ(opcja_odstep, 30);
}

TEST_F(SettingsTest, DesignTeamRowsKeepFourFieldsEachEndedByTheMark)
{
    // proj1 has all four marks, so its last field is an empty one. In proj2 no mark follows
    // "Nowak", so that text doesn't count as a field and is dropped.
    write_text("f.ini", "[firma]\r\nnazwa=Biuro ąę\r\nproj1=Jan¤Kowalski¤upr. 1¤¤\r\nproj2=Anna¤Nowak\r\n"
                        "proj3=\r\n");
    ASSERT_TRUE(czytaj_opcje(path("f.ini"), "opcje"));
    EXPECT_EQ(topcje.sag_Company.cell(1, 1), "Biuro ąę");
    // mid(1, 4) passes over column 0 and takes the four field columns.
    EXPECT_EQ(topcje.sag_Workers.row(1).mid(1, 4), QStringList({"Jan", "Kowalski", "upr. 1", ""}));
    EXPECT_EQ(topcje.sag_Workers.row(2).mid(1, 4), QStringList({"Anna", "", "", ""}));
    EXPECT_EQ(topcje.sag_Workers.row(3).mid(1, 4), QStringList({"", "", "", ""}));
    // Writing restores the full form: the short proj2 row comes out with four marks, so it reads
    // back the same from then on.
    const QStringList written = written_entries("opcje");
    EXPECT_TRUE(written.contains("firma/proj1=Jan¤Kowalski¤upr. 1¤¤"));
    EXPECT_TRUE(written.contains("firma/proj2=Anna¤¤¤¤"));
}

TEST_F(SettingsTest, LanguageFileTextsGiveTheDefaultsThatDependOnTheLanguage)
{
    // The language file supplies the default file name pattern and the caption, whose %s takes the
    // shortened path of the title block.
    const ScopedLanguageFile language(
        "[topcje]\r\ne_FileNamePattern=@_investment_place\r\nl_DefaultInfotableChoose=Default title block %s\r\n");
    // Must be set before the reading: language 0 selects default_infotable_english from the two
    // keys in the file.
    topcje.cb_Language = 0;
    write_text("l.ini", "[inne]\r\ndefault_infotable_english=/a/b/c/eng.tab\r\ndefault_infotable_polski=/pl.tab\r\n");
    ASSERT_TRUE(czytaj_opcje(path("l.ini"), "lang"));
    // The ini file has no pattern key, so this text is the language file's default and not the
    // built-in "@_investor-@_investment_place".
    EXPECT_EQ(topcje.e_FileNamePattern, "@_investment_place");
    // The hint keeps the whole path, while the caption below shows only its start and the file
    // name: "/a/b/c/eng.tab" becomes "/ ... /eng.tab".
    EXPECT_EQ(topcje.l_DefaultInfotableChoose.Hint, "/a/b/c/eng.tab");
    EXPECT_EQ(topcje.l_DefaultInfotableChoose.Caption, "Default title block / ... /eng.tab");
}
