/*
 * Carries the current profile's settings between the project and the panel's controls in `Form1`.
 * `przypisz_wartosci_z_odcinka_do_kontrolek` goes from the profile to the controls; the click and
 * change handlers go the other way and read the control's new value from `Form1`, which must
 * therefore be set before they are called. Each handler does nothing without a current profile,
 * opens a `ProjectStep` before it changes anything, records it after the recomputation and then
 * reports the panel as changed. Whether a setting is stored before or after the recomputation
 * differs between handlers and decides which value the recomputation finds.
 */
#include "mainwindow/tabs/profile_panel.h"

#include "core/columns/column_model.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/open_save/project_step.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/number_format.h"
#include "platform/ui.h"

// Null when the project is empty or the index is past its end. The pointer leads into `odcinki`,
// so it must not be kept across an insertion or removal of profiles.
odcinek *active_profile() { return aktywny_profil < odcinki.size() ? &odcinki[aktywny_profil] : nullptr; }

QString panel_step_name()
{
    const odcinek *o = active_profile();
    return read_lang_msg(QStringLiteral("msg_UndoProfileSettings"), QStringLiteral("ustawienia profilu %s"))
        .replace(QLatin1String("%s"), o ? o->nazwa.text() : QString());
}

namespace {

void panel_changed() { project_notifier().notify(&ProjectNotifier::profile_panel_changed); }

void recompute_active() { przelicz(aktywny_profil, false, GridSlot::all()); }

// The grid has no column layout yet while the terrain and invert columns share a slot.
void recolour_columns()
{
    if (pozycje_kolumn[LogicalColumn::ter] != pozycje_kolumn[LogicalColumn::dno])
        koloruj_kolumny();
}

// After a change of network type or flow direction. The profile may leave one network and
// join another, so every network is summed again: the flows shown are those a tab switch
// would show.
void redo_flow_sums()
{
    przelicz_przeplywy();
    odswiez_dane_aktywnego();
}

// With `CR` 1 or 3 the start point comes from the project, with 2 from the profile itself; another
// value leaves both coordinate fields as they were. The angle is the profile's own only for 2 and
// "0" otherwise.
void fill_start_fields(const odcinek &o)
{
    Form1State &f = Form1;
    const projekt &pr = biezacy_projekt;
    if (f.CR == 1) {
        f.e_StartX = platform::format_general(pr.offx_profil);
        f.e_StartY = platform::format_general(pr.offy_profil);
    } else if (f.CR == 2) {
        f.e_StartX = platform::format_general(o.startX);
        f.e_StartY = platform::format_general(o.startY);
    } else if (f.CR == 3) {
        f.e_StartX = platform::format_general(pr.offx_przekroj);
        f.e_StartY = platform::format_general(pr.offy_przekroj);
    }
    f.e_StartAngle = f.CR == 2 ? platform::format_general(o.startAngle) : QStringLiteral("0");
}

} // namespace

void przypisz_wartosci_z_odcinka_do_kontrolek()
{
    odcinek *active = active_profile();
    if (!active)
        return;
    odcinek &o = *active;
    Form1State &f = Form1;
    f.rb_FlowDirectionLR = o.pl2r_wart != 0;
    f.rb_FlowDirectionRL = !f.rb_FlowDirectionLR;
    // Without a level of its own the profile is drawn from the one the drawing works out.
    f.e_CompareLevel = platform::format_f(poziom_porownawczy_profilu(aktywny_profil, odcinki, opcja_AODDependency, opcja_AODDistanceFrom));
    f.cb_CompareLevel = o.poziom != 0;
    // The profile's own scale needs both the flag and a value other than 0: flag 1 with 200 shows
    // "200", while flag 0, or a value of 0, shows the scale from the drawing options.
    f.e_ProfileXScale = o.pskala && o.pskalax != 0 ? QString::number(o.pskalax)
                                                   : topcje.sag_DrawingProperties.cell(1, 1);
    f.cb_CustomXScale = o.pskala != 0;
    f.cb_PipellTerrain = o.rownol != 0;
    f.rg_PipeOrdinateMode = o.rzedna;
    f.rg_ManuallyValue = o.stala;
    f.rg_ManuallyValueDistance = o.stala_odleglosci;
    // This writes to the profile, although the function otherwise only reads it: a missing letter
    // is filled in before it is looked up. An unknown letter stays in the profile and shows as no
    // selection.
    if (o.networktype.isNull())
        o.networktype = QChar(default_network_letter);
    const int type = network_index(o.networktype);
    f.cb_NetworkType = type == unknown_network ? -1 : type;
    fill_start_fields(o);
    panel_changed();
}

void cb_NetworkTypeChange()
{
    odcinek *o = active_profile();
    if (!o)
        return;
    ProjectStep step(panel_step_name());
    const int item = Form1.cb_NetworkType;
    // An index outside 0 to 5, such as the -1 shown for an unknown letter, stores the default
    // letter and never reads past the table.
    o->networktype = item >= 0 && item <= 5 ? QChar(litery_sieci[size_t(item)]) : QChar(default_network_letter);
    redo_flow_sums();
    step.record();
    // The strip under the tab takes the colour of the new type.
    project_notifier().notify(&ProjectNotifier::tab_bar_changed);
    panel_changed();
}

void rb_FlowDirectionClick()
{
    odcinek *o = active_profile();
    if (!o)
        return;
    ProjectStep step(panel_step_name());
    o->pl2r_wart = Form1.rb_FlowDirectionLR ? 1 : 0;
    // Only the left-to-right button is read; the other is derived from it, so the two cannot both
    // be set.
    Form1.rb_FlowDirectionRL = !Form1.rb_FlowDirectionLR;
    redo_flow_sums();
    step.record();
    panel_changed();
}

namespace {

// The recomputation runs while `o.stala` still holds the previous choice, and the new one is
// stored afterwards; swapping the steps would change what it works from. The distance choice is
// stored only when the click came from that group.
void take_manually_value(odcinek &o, bool from_distance)
{
    recompute_active();
    recolour_columns();
    o.stala = uint8_t(Form1.rg_ManuallyValue);
    if (from_distance)
        o.stala_odleglosci = uint8_t(Form1.rg_ManuallyValueDistance);
}

} // namespace

void rg_ManuallyValueClick(bool from_distance)
{
    odcinek *o = active_profile();
    if (!o)
        return;
    ProjectStep step(panel_step_name());
    take_manually_value(*o, from_distance);
    step.record();
    panel_changed();
}

void cb_CalculateTerrainFromDepthClick()
{
    if (!active_profile())
        return;
    ProjectStep step(panel_step_name());
    recompute_active();
    recolour_columns();
    step.record();
    panel_changed();
}

void rg_PipeOrdinateModeClick()
{
    odcinek *o = active_profile();
    if (!o)
        return;
    ProjectStep step(panel_step_name());
    recompute_active();
    // Stored after the recomputation, in the same order as in `take_manually_value`.
    o->rzedna = uint8_t(Form1.rg_PipeOrdinateMode);
    step.record();
    panel_changed();
}

// The question is asked only when the user ticks the box; a call with `by_user` false takes the
// control as it stands. The result is true only after a Yes, so false does not mean that nothing
// changed.
bool cb_PipellTerrainClick(bool by_user)
{
    odcinek *o = active_profile();
    if (!o)
        return false;
    ProjectStep step(panel_step_name());
    bool agreed = false;
    if (by_user && Form1.cb_PipellTerrain) {
        const QString question = read_lang_msg("msg_PipeParallelTerrainQuestion",
                                               "Obecne wartości spadku oraz zagłębienia zostaną utracone.%sKontynuować?");
        if (platform::ui().ask(with_line_breaks(question), platform::Buttons::YesNo) == platform::Answer::Yes) {
            // Set ahead of `take_manually_value`, so that its recomputation already finds the
            // flag.
            o->rownol = 1;
            Form1.rg_ManuallyValue = 1; // depths are kept
            take_manually_value(*o, false);
            agreed = true;
        } else {
            Form1.cb_PipellTerrain = false;
        }
    }
    // After a No the box has been unticked above, so this stores 0.
    o->rownol = Form1.cb_PipellTerrain ? 1 : 0;
    recolour_columns();
    // After a Yes this is the second recomputation, and the first to run with `stala` at 1, since
    // `take_manually_value` stored that only after its own.
    recompute_active();
    step.record();
    panel_changed();
    return agreed;
}

// Locked while the pipe follows the terrain, because agreeing to that sets the choice to 1.
bool rg_ManuallyValue_enabled() { return !Form1.cb_PipellTerrain; }

bool cb_CalculateTerrainFromDepth_enabled() { return Form1.rg_ManuallyValue == 1; }
