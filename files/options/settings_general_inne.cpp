/*
 * Spreads keys of section inne over five tables, since they are read at different stages:
 * computation switches, general style, language lists, and the remaining options for drawing and
 * display. The computation and trench tables also serve project files through mode plik, while the
 * other three do not. The helpers at the top build the keys whose stored value is not a plain copy
 * of one variable: an inverted switch, a clamped interval that drives a timer, a path shown
 * shortened in a caption, and a colour kept in two places. Keys marked not_written are read by
 * these tables but left out when the tables are written.
 */
#include "files/options/settings_general_inne.h"

#include "core/helpers/file_helpers.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/options/window_choices.h"
#include "platform/rounding.h"

namespace {

using M = SettingsMode;

// Key `zaglebienie` on means depths measured to the pipe invert, which opcja_zaglebienie
// holds as 0.
SettingsKey depth_rule_key()
{
    // The switch and the global run in opposite directions: on stores 0 and off stores 1. When
    // writing, 0 alone counts as on, so another value of the global goes out as off. A missing key
    // takes the default, on, and so sets the global to 0.
    SettingsAccess<bool> to_invert{[] { return opcja_zaglebienie == 0; },
                                   [](const bool &on) { opcja_zaglebienie = on ? 0 : 1; }};
    return settings_switch("zaglebienie", std::move(to_invert), true);
}

// The spin edit keeps the minutes within its range; the autosave timer follows it.
SettingsKey autosave_key()
{
    return settings_integer("AutoSaveInterval", topcje.se_AutoSave, 10).then([] {
        // The clamp has to come before the timer line, or the timer would run with a value outside
        // the range the spin edit can show.
        topcje.se_AutoSave = TopcjeState::se_AutoSave_range.clamp(topcje.se_AutoSave);
        // The timer counts in milliseconds and the option in minutes: the default 10 gives 10 *
        // 60000 = 600000.
        Form1.t_Save.Interval = topcje.se_AutoSave * 60000;
    });
}

// The default info-table template of the language: the label's hint holds the path, its
// caption the language text with the shortened path.
SettingsKey default_infotable_key()
{
    auto read = [](SettingsKeyValue &found) {
        // A missing key gives an empty path, which clears the hint instead of keeping the template
        // of the language used before.
        const QString file = found.text().value_or(QString());
        const auto shown = pokaz_krotka_sciezke(file);
        QString caption = language_file_text("topcje", "l_DefaultInfotableChoose", "Domyślna metryka %s");
        // When no short form of the path comes back, the placeholder is replaced with nothing, so
        // that %s does not show in the label. A language text without %s shows no path in the
        // caption, but the hint still holds it.
        caption.replace(QLatin1String("%s"), shown ? shown->text : QString());
        topcje.l_DefaultInfotableChoose = {caption, file};
    };
    // The hint is written, not the caption, because the caption has the path only in its shortened
    // form and mixed with language text.
    return settings_key("default_infotable_<lang>", read, [] { return topcje.l_DefaultInfotableChoose.Hint; });
}

// A colour held both by an option global and by the colour panel that shows it.
SettingsAccess<QColor> colour_pair(QColor &global, QColor &panel)
{
    // The getter reads the global, so the global decides what is written, and a panel changed on
    // its own is not saved. The captures refer to the objects passed in, not to the parameters, so
    // both objects must live as long as the key is used.
    return {[&global] { return global; },
            [&global, &panel](const QColor &colour) {
                global = colour;
                panel = colour;
            }};
}

} // namespace

SettingsBlock inne_computation_block()
{
    // This has to stay a reference: the keys are used after the function has returned, and a local
    // copy would leave them bound to an object that is gone.
    TopcjeState &t = topcje;
    std::vector<SettingsKey> keys{
        settings_switch("calculate_terrain", t.cb_CalculateTerrainAccordToMainSection, false),
        settings_switch("calculate_inverts", t.cb_CalculateInvertsAccordToMainSection, false),
        settings_switch("calculate_mode_when_trench", t.cb_WhereTrenchCalculateDepthToGroundLevel, false),
        settings_switch("dont_calculate_inverts_where_manhole", t.cb_DontCalculateNodeWithManholeObject, true),
        settings_switch("oczyszczalnia", Form1.a_SewageTreatmentPlant.Checked, false),
    };
    // The read stage and the write group are chosen separately: these switches are read at the
    // computation stage but written with the general style group, so moving one does not move the
    // other.
    return SettingsBlock::table("inne computation", "inne", std::move(keys))
        .reads(ReadStage::computation, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock inne_trench_block()
{
    TopcjeState &t = topcje;
    // A default here stands in for a key that the file lacks, so changing one changes how existing
    // files without that key are read. The default of userdxfimportdir is a function and not a
    // value, so the program folder need not be known when the table is built.
    std::vector<SettingsKey> keys{
        settings_switch("ekstrapolacja_teren_istn", t.cb_ExtrapolationGroundExists, true),
        settings_switch("ekstrapolacja_teren_proj", t.cb_ExtrapolationGroundProj, true),
        settings_switch("interpolacja_teren_istn", t.cb_InterpolationGroundExists, true),
        settings_switch("interpolacja_teren_proj", t.cb_InterpolationGroundProj, true),
        settings_switch("interpolacja_teren_lin1", t.cb_InterpolationLine1, true),
        settings_switch("interpolacja_teren_lin2", t.cb_InterpolationLine2, true),
        settings_switch("interpolacja_teren_rura", t.cb_InterpolationPipeBottom, true),
        settings_integer("odstep", opcja_odstep, 15),
        settings_integer("TableTitleColumnWidth", opcja_TableTitleColumnWidth, 0),
        settings_real("TrimLength", opcja_TrimLength, 2000.0),
        settings_switch("metryka", Form1.tb_bezmetryki.Down, false),
        settings_decimal_real("podsypka", opcja_podsypka, 0.0),
        settings_count("przepad_od", opcja_przepad_od, 500),
        settings_decimal_real("obsypka", opcja_obsypka, 0.0),
        settings_switch("jest_nachylenie_skarpy", opcja_jest_nachylenie_skarpy, true),
        settings_decimal_real("nachylenie_skarpy", opcja_nachylenie_skarpy, 1.0),
        settings_decimal_real("dodatek_do_szer_skarpy", opcja_dodatek_do_szer_skarpy, 0.0),
        settings_decimal_real("wys_drenaz_piasek", opcja_wys_drenaz_piasek, 0.4),
        settings_decimal_real("wys_drenaz_zwir", opcja_wys_drenaz_zwir, 0.3),
        settings_decimal_real("rozstaw_drenow", opcja_rozstaw_drenow, 1.5),
        settings_switch("zaznacz_warstwy_na_profilu", Form1.cb_MarkDrainageLayersOnDrawing, true),
        settings_text("przekroj_opis_rury", t.e_PipeDescription, "@m@d @r"),
        settings_decimal_real("przekroj_grubosc_scianki", opcja_przekroj_grubosc_scianki, 0.05),
        settings_decimal_real("przekroj_szerokosc_rozkopu", opcja_przekroj_szerokosc_rozkopu, 0.2),
        settings_index("kolor_linii_rury_jak_typoszeregu", t.rg_PipeLineColor, 0, 3),
        depth_rule_key(),
        settings_switch("dlugkat_z_wspl", t.CalcLengthAngleFromCoords, true),
        // Written at exit, with the window state.
        settings_text("userdxfimportdir", access(katalog_importu_dxf), [] { return katalog_programu; }).not_written(),
        settings_switch("rownol", Form1.cb_PipellTerrain, false).not_written(),
    };
    // With mode plik in both lists, a project carries its own trench and bedding values, and
    // opening it sets them again over those of the settings file.
    return SettingsBlock::table("inne trench", "inne", std::move(keys))
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock inne_language_block()
{
    // The default depends on the language, so it is a function that looks the text up when called.
    // A string computed while the table is built would stay in the language of that moment.
    auto pattern_default = [] {
        return language_file_text("topcje", "e_FileNamePattern", "@_investor-@_investment_place");
    };
    std::vector<SettingsKey> keys{
        default_infotable_key(),
        settings_text("file_name_pattern", access(topcje.e_FileNamePattern), pattern_default),
    };
    // Mode lang is here so that a change of language reads both keys again and brings in that
    // language's template and default pattern. It is a reading mode only: the change of language
    // itself writes nothing through this table.
    return SettingsBlock::table("inne language", "inne", std::move(keys))
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

SettingsBlock inne_drawing_block()
{
    TopcjeState &t = topcje;
    Form1State &f = Form1;
    // The limits follow the item lists, so a new item in a combo box widens the range by itself:
    // with n items AODDependency runs from 0 to n - 1. For current_printer the range starts at 0,
    // which keeps negative printer numbers out.
    std::vector<SettingsKey> keys{
        settings_real("AODDistanceFrom", opcja_AODDistanceFrom, 6.0),
        settings_integer("AODDependency", opcja_AODDependency, 0,
                         IntRange{0, TopcjeState::cb_AODDependency_items().size() - 1}),
        // Reading only ever switches upward rounding on; the options dialog's OK is what
        // switches it off.
        settings_switch("euro_rounding", t.cb_RoundingModeE, true).then([] {
            // When the key is off, the check box goes off too, but the platform's rounding stays
            // in the mode it had before the reading. A missing key counts as on and so switches
            // upward rounding on.
            if (topcje.cb_RoundingModeE)
                platform::set_euro_rounding(true);
        }),
        settings_switch("MarkFlowDirect", t.cb_MarkFlowDirect, false),
        settings_switch("MarkFlowDirectOnEverySectionOnScheme", t.cb_MarkFlowDirectOnEverySectionOnScheme, true),
        settings_switch("ProfilesNamesOnScheme", t.cb_ProfilesNamesOnScheme, false),
        settings_switch("AddZOrdinateOnScheme", t.cb_AddZOrdinateOnScheme, false),
        settings_switch("TitleColumnBeforeEveryProfile", t.cb_TitleColumnBeforeEveryProfile, false),
        settings_switch("Backup", t.cb_AutoBackup, true),
        autosave_key(),
        // Written at exit, with the window state.
        settings_integer("current_printer", current_printer, 0, IntRange{0, IntRange::of<int>().max}).not_written(),
        settings_index("materialy_szukaj_wszedzie", tMaterials.rg_SearchWide, 1, 2).not_written(),
        settings_integer("zero", opcja_zero, 0).not_written(),
        settings_switch("acad", opcja_acad, false).not_written(),
        settings_index("rzedna_dna_kolizji", tkolizje.rg_PipeOrdinateMode, 0, 2).not_written(),
        settings_switch("stale_zag_kolizji", t.cb_CrossingDepthLikeConst, false),
        settings_switch("dane_studz_osad_w_tabeli", t.cb_SludgeManholeDetailsInTable, true),
        settings_switch("rz_rury_przy_rzednej_z_ed_rzednych", t.cb_PipeOrdinateWhereExtraTerrainOrdinate, false),
        settings_switch("zag_rury_przy_rzednej_z_ed_rzednych", t.cb_PipeDepthWhereExtraTerrainOrdinate, false),
        settings_switch("schemat_kinety", t.cb_ManholeInletsSchemeNextToManhole, false),
        // View switches: written at exit, with the window state.
        settings_switch("zablokuj_zakladki", f.sb_LockTabShifting.Down, false).not_written(),
        settings_switch("ukryj_kolizje", f.tb_HideCrossing.Down, false).not_written(),
        settings_switch("ukryj_oslonowe", f.tb_HideProtectingPipes.Down, false).not_written(),
        settings_switch("ukryj_przekroje", f.tb_HideCrossSections.Down, false).not_written(),
        settings_switch("ukryj_granice", f.tb_HideBoundaryDesc.Down, false).not_written(),
        settings_switch("ukryj_podzial_na_strony", f.tb_HidePageBorders.Down, false).not_written(),
        settings_decimal_text("szerokosc", t.e_szer, "0.50"),
        settings_decimal_text("add2diameter", t.e_AutoAdd2Diameter, "0.50"),
        settings_decimal_text("trench_slope", t.e_AutoTrenchSlope, "1.50"),
        settings_index("oslonowe_doczep_opisu", t.cb_ProtectingTubesDescPlace, 1,
                       TopcjeState::cb_ProtectingTubesDescPlace_items().size()),
    };
    // Keys marked not_written still belong to the reading above, so removing one from the table
    // would lose the value that the exit stored.
    return SettingsBlock::table("inne drawing", "inne", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

SettingsBlock inne_display_block()
{
    TopcjeState &t = topcje;
    // The two colours with a panel go through colour_pair, because the drawing option and the
    // panel must change together; kolor_tla has one holder and needs plain access. Key rzedna sets
    // the same mode as the key of that name in format_general_block(), but this is the one that
    // gets written. In mode plik this table is not read, so there the mode comes from section
    // format alone.
    std::vector<SettingsKey> keys{
        settings_switch("kolorowanie", t.cb_AutoCalculatedCellColor, true),
        settings_colour("kolor_tla_automatu", colour_pair(opcja_kolor_tla_automatu, t.p_AutoColor), 0x00DCFFFF),
        settings_switch("kolorowanie_active_row", t.cb_ActiveRowColor, false),
        settings_colour("active_row_color", colour_pair(opcja_active_row_color, t.p_ActiveRowColor), 0x00F5F5F5),
        settings_colour("kolor_tla", access(Form1.Zoombox.Color), 0x00FFFFFF),
        settings_switch("zaglebienie_do_ter_proj", t.cb_CalculateDepthToProjGroundLevel, false),
        settings_index("edyt_kolizji_zaglebienie_do_ter_projekt", t.rg_CrossingEditorCalculateDepthToProjGroundLevel,
                       2, 3),
        settings_index("stala", Form1.rg_ManuallyValue, 2, 4),
        settings_index("stala_odleglosci", Form1.rg_ManuallyValueDistance, 0, 2),
        settings_index("rzedna", Form1.rg_PipeOrdinateMode, 0, 3),
    };
    return SettingsBlock::table("inne display", "inne", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}
