/*
 * Binds the drawing switches and one integer to their keys in a single table, so the block needs
 * no read or write function of its own and a further switch takes one more entry in the list.
 */
#include "files/styles/settings_styles_rysunek.h"

#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"

SettingsBlock rysunek_block()
{
    std::vector<SettingsKey> keys{
        settings_switch("distance", topcje.l_Distance, true),
        settings_switch("autolinia", topcje.cb_AutoLine, true),
        settings_switch("autokat", topcje.cb_AutoAngle, true),
        settings_switch("auto_opis_terenu", topcje.cb_AutoTerrainDesc, true),
        settings_switch("auto_teren_proj", topcje.cb_AutoProjGroundLevel, true),
        settings_switch("1_rura", topcje.cb_1PipeLine, false),
        settings_integer("draw_axis_from", opcja_draw_axis_from, 0),
    };
    // The key list is moved into the block and must not be used after this.
    return SettingsBlock::table(QStringLiteral("rysunek drawing switches"), QStringLiteral("rysunek"), std::move(keys))
        .reads(ReadStage::remaining, {SettingsMode::opcje})
        .writes(WriteGroup::options, {SettingsMode::opcje})
        .updates({SettingsMode::opcje});
}
