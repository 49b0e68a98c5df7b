/*
 * Binds the options for the drawing's labels and symbols to keys of section inne. Both tables are
 * read at the remaining stage and written with the options group, in mode opcje alone, so a
 * project file does not carry these values. The label table ties its keys directly to the dialog
 * state or a global, while the symbol table also refreshes a drawing factor once its key has been
 * read.
 */
#include "files/options/settings_general_labels.h"

#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/options/window_choices.h"

namespace {
using M = SettingsMode;
} // namespace

SettingsBlock inne_labels_block()
{
    // The keys outlive this function, so they must be bound to the global state through a
    // reference, not to a local copy.
    TopcjeState &t = topcje;
    // The range of dane_wys comes from the spin edit itself, so the file cannot bring in a height
    // the dialog is unable to show; its default 10 has to stay inside that range. Key
    // spadek_odwrotnosc takes its number of choices from gradient_mode_items(), as gradientmode of
    // section autouzup does, so a change to that list affects both keys.
    std::vector<SettingsKey> keys{
        settings_switch("ppt", t.cb_ppt, true),
        settings_switch("VerticalRuler", t.cb_VerticalRuler, true),
        settings_switch("ProfilesNames", t.cb_ProfilesNames, false),
        settings_switch("VerticalLinesToTer", t.cb_VerticalLinesToTerrainLine, false),
        settings_switch("MarkScale", t.cb_MarkScaleBelowProfile, true),
        settings_switch("SplitPipes", t.cb_SplitPipes, true),
        settings_switch("PrintPreviewMovingByMiddleButton", t.cb_PrintPreviewMovingByMiddleButton, false),
        settings_switch("RearrangeComments2", t.cb_RearrangeCommentsWithoutMoveNodes, false),
        settings_switch("NodeLabelsInCircle", t.cb_NodeLabelsInCircle, true),
        settings_switch("NodeLabelsIn2Lines", t.cb_NodeLabelsInTwoLines, false),
        settings_switch("ppt_dont_mark", t.cb_DontMarkTheSameAOD, false),
        settings_switch("MarkInlets", t.cb_MarkInlets, true),
        settings_switch("MarkInletsFromDeactivatedProfiles", t.cb_MarkInletsFromDeactivatedProfiles, false),
        settings_switch("InGeoCrossDescriptionsInMiddle", t.cb_InGeoCrossDescriptionsInMiddle, false),
        settings_switch("GeoCrossAboveTerrainLine", t.cb_GeoCrossAboveTerrainLine, true),
        settings_switch("kota_dno_studzienki", t.cb_ChamberBottomOrdinate, true),
        settings_switch("kota_dno_zbiornika", t.cb_TankBottomOrdinate, true),
        settings_switch("kolizja", t.cb_CrossingOrdinate, false),
        settings_switch("kolizja_dynamiczna_kota", t.cb_DynamicCrossingOrdinate, false),
        settings_switch("kolizja_wstaw_wymiar", t.cb_DimensionBetweenCrossingAndPipe, false),
        settings_switch("rz_rury_w_kolizji", t.cb_CrossingPipeOrdinate, true),
        settings_switch("zagl_rury_w_kolizji", t.cb_CrossingPipeDepth, false),
        settings_switch("odleglosc_w_kolizji", t.cb_CrossingDistance, true),
        settings_switch("odleglosc_oslonowej", t.cb_ProtTubesDistance, true),
        settings_switch("odleglosc_konca_oslonowej", t.cb_ProtTubesEndDistance, true),
        settings_switch("rzedna_oslonowej", t.cb_ProtTubesOrdinate, false),
        settings_switch("rzedna_konca_oslonowej", t.cb_ProtTubesEndOrdinate, false),
        settings_integer("dane_wys", opcja_dane_wys, 10,
                         IntRange{TopcjeState::se_wys_range.min, TopcjeState::se_wys_range.max}),
        settings_index("spadek_odwrotnosc", t.cb_GradientModeDrawing, 0, TopcjeState::gradient_mode_items().size()),
        settings_text("spadek_prefiks", t.e_GradientPrefix, QString(), 5),
        settings_switch("spadek_unit_after_value", t.cb_GradientUnitAfterValue, false).whole_file_only(),
        // Written at exit, with the window state.
        settings_switch("pokazuj_opisy_zamiast_nazw", tObjects.cb_InListShowDesc, false).not_written(),
    };
    return SettingsBlock::table("inne labels", "inne", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

SettingsBlock inne_symbols_block()
{
    // The ratio is stored as an integer, and wspolczynnik_symboli is derived from it. The step
    // after reading keeps the two together; without it a new ratio, or the default 100 for a
    // missing key, would leave the factor at its former value. Key lang is the reverse of the
    // not_written keys: it is written from here but passed over when reading, so its default -1
    // does not replace the language already set up.
    std::vector<SettingsKey> keys{
        // Written at exit, and only when not empty.
        settings_text("ObjectDescription", tObjects.cb_Description, QString()).not_written(),
        settings_integer("SymbolSizeRatio", opcja_SymbolSizeRatio, 100,
                         IntRange{TopcjeState::se_SymbolSize_range.min, TopcjeState::se_SymbolSize_range.max})
            .then([] { wspolczynnik_symboli = symbol_size_factor(opcja_SymbolSizeRatio); }),
        // The language setup reads it before any settings block.
        settings_integer("lang", topcje.cb_Language, -1).not_read(),
    };
    // Section inne is shared with the other inne tables, so a key name used here must not be given
    // another meaning in one of those.
    return SettingsBlock::table("inne symbols", "inne", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}
