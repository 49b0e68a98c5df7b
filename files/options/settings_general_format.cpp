/*
 * Describes the keys of sections format, uklad and autouzup as tables that bind each key to a
 * state variable, a default and, where needed, a range. A section is split over several tables
 * when its keys are read at different stages or in different modes: format has one table for the
 * general style and one for the project's offsets, autouzup one for the style and one for the fill
 * values. The first argument of a table names it and the second is the section, so two tables can
 * share a section. Two keys also refresh a derived global after reading, the slope sign and the
 * flow factor.
 */
#include "files/options/settings_general_format.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"

namespace {

using M = SettingsMode;

// The sheet scales: column 1 profile, 2 cross section, 3 scheme; row 1 X, row 2 Y.
SettingsKey scale_key(const QString &key, int col, int row, const QString &default_value)
{
    // The grid cell itself holds the scale as text, so no separate variable needs to be kept in
    // step with it. For example skalay_przekroj is column 2, row 2, with default 10.
    return settings_number_text(key, cell_access(topcje.sag_DrawingProperties, col, row), default_value);
}

// cb_DropUp keeps its state when the key is missing; the slope sign follows it.
SettingsKey slope_direction_key()
{
    auto read = [](SettingsKeyValue &found) {
        // Text that does not parse as a switch counts the same as a missing key: both leave
        // nullopt, and the present state stays.
        const auto value = found.text() ? parse_settings_switch(*found.text()) : std::nullopt;
        topcje.cb_DropUp = value.value_or(topcje.cb_DropUp);
        // Set even when the key is missing, so that the sign and the switch agree after any
        // reading: a kept cb_DropUp that is on gives -1, one that is off gives 1.
        znak_spadku = topcje.cb_DropUp ? -1 : 1;
    };
    return settings_key("spad_inter", read, [] { return settings_switch_text(topcje.cb_DropUp); });
}

} // namespace

SettingsBlock format_general_block()
{
    // The last argument of settings_index is the number of choices, while IntRange includes both
    // ends; that is why zaokrag subtracts 1 from the item count and jednostka does not. With 3
    // choices, rzedna runs from 0 to 2. Key utf has no reader, so it is written as a constant and
    // its value in a file changes nothing here.
    std::vector<SettingsKey> keys{
        settings_key("utf", nullptr, [] { return QStringLiteral("1"); }).whole_file_only(),
        settings_text("calc_column_formula", opcja_calc_column_formula, QString()),
        settings_index("jednostka", topcje.cb_jedn, 0, TopcjeState::cb_jedn_items().size()),
        settings_index("jedn_odl", topcje.cb_Distance, 4, TopcjeState::cb_Distance_items().size()),
        scale_key("skalax", 1, 1, "200"),
        scale_key("skalay", 1, 2, "100"),
        scale_key("skalax_przekroj", 2, 1, "10"),
        scale_key("skalay_przekroj", 2, 2, "10"),
        scale_key("skalax_schemat", 3, 1, "100"),
        scale_key("skalay_schemat", 3, 2, "100"),
        settings_switch("dopasuj_skale", topcje.cb_Fit2Page, false),
        settings_number_text("krot_x", topcje.e_skala_krot, "50"),
        settings_integer("zaokrag", opcja_zaokrag, 2, IntRange{0, TopcjeState::cb_dokl_items().size() - 1}),
        slope_direction_key(),
        // Written as `rzedna` of section inne only, which mode "opcje" reads after it; a
        // project reading without the key keeps the pipe-ordinate mode.
        settings_index("rzedna", Form1.rg_PipeOrdinateMode, 0, 3).kept_when_missing().not_written(),
    };
    return SettingsBlock::table("format", "format", std::move(keys))
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock format_offsets_block()
{
    std::vector<SettingsKey> keys{
        settings_decimal_real("offx_profil", biezacy_projekt.offx_profil, 0.0),
        settings_decimal_real("offy_profil", biezacy_projekt.offy_profil, 0.0),
        settings_decimal_real("offx_przekroj", biezacy_projekt.offx_przekroj, 0.0),
        settings_decimal_real("offy_przekroj", biezacy_projekt.offy_przekroj, 0.0),
    };
    // The reading and writing modes differ on purpose of the table: mode opcje writes the offsets
    // but does not read them, so reading a settings file leaves the open project's offsets as they
    // are.
    return SettingsBlock::table("format offsets", "format", std::move(keys))
        .reads(ReadStage::project, {M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock uklad_vent_block()
{
    // The two wall positions are stored as separate switches, and the defaults turn on exactly one
    // of them. Whoever changes one default must change the other to match.
    std::vector<SettingsKey> keys{
        settings_switch("u_went_sciana_wewn", Form1.rb_VentWallInside, true),
        settings_switch("u_went_sciana_zewn", Form1.rb_VentWallOutside, false),
        settings_switch("u_went_maszt", Form1.cb_VentMast, false),
    };
    return SettingsBlock::table("uklad vent", "uklad", std::move(keys))
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock autouzup_style_block()
{
    std::vector<SettingsKey> keys{
        settings_switch("bauto_proj_ground_level", topcje.cb_TerrainProj, true),
        settings_index("bauto_proj_ground_level_like_exist", topcje.cb_AutoTerrainProjLikeTerrainExist, 0, 2),
        settings_switch("bwezel", topcje.cb_Node, true),
    };
    // These keys are also read and written in mode plik, so a project carries them, unlike the
    // rest of section autouzup in autouzup_fill_block().
    return SettingsBlock::table("autouzup style", "autouzup", std::move(keys))
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock autouzup_fill_block()
{
    TopcjeState &t = topcje;
    std::vector<SettingsKey> keys{
        settings_index("gradientmode", t.cb_GradientMode, 0, TopcjeState::gradient_mode_items().size()),
        settings_index("flow_unit_V", t.cb_FlowUnitV, 0, TopcjeState::cb_FlowUnitV_items().size()),
        settings_index("flow_unit_t", t.cb_FlowUnitT, 1, TopcjeState::cb_FlowUnitT_items().size()).then([] {
            // The factor depends on both units, so this step hangs on the later of the two keys.
            // Attached to flow_unit_V, it could combine a new volume unit with the old time unit.
            // Code that changes either unit elsewhere has to compute the factor again.
            przelicznik_przeplywu = flow_unit_factor(topcje.cb_FlowUnitV, topcje.cb_FlowUnitT);
        }),
        settings_switch("bspadek", t.cb_Drop, true),
        settings_switch("bmaterial", t.cb_Material, true),
        settings_switch("bsrednica", t.cb_Diameter, true),
        settings_switch("bopis_kolizji", t.cb_CrossingEditorAutoDescription, true),
        settings_index("spadek_typ", t.rg_AutoDrop, 1, 2),
        settings_switch("material_typ", t.cb_AutoFillMaterialLikePrevious, true),
        settings_index("srednica_typ", t.rg_AutoDiameter, 0, 2),
        settings_switch("bwezel_ink", t.cb_NodeIncrementation, true),
        settings_switch("bwezel_ink_dla_projektu", t.cb_WholeProjectNodeIncrementation, true),
        settings_index("wezel_przed", t.rg_NodePrefix, 0, 2),
        settings_text("wezel_text", t.e_wez, "s", 3),
        settings_decimal_text("spadek", t.Edit1, "2.00", 6),
        settings_number_text("srednica", t.e_AutoDiameter, "110"),
        settings_index("auto_trench_width", t.rg_AutoTrenchWidth, 1, 3),
        settings_switch("bauto_trench_width", t.cb_TrenchWidth, true),
        settings_switch("btrench_slope", t.cb_AutoTrenchSlope, false),
        settings_switch("siec_jak_aktywny", t.cb_NetworkTypeLikeCurrent, false),
    };
    // Mode plik is absent, so opening a project leaves these fill values as the user has them.
    return SettingsBlock::table("autouzup fill", "autouzup", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}
