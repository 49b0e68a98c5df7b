/*
 * Carries what the user types or ticks in the number fields from Form1 into the active profile,
 * the project's offsets or the drawing options. A typed text passes through field_number, which
 * parses and bounds it, and then goes to one store chosen by the field and by Form1.CR; leaving a
 * field may spread the value over the other profiles. A ProjectStep has to be opened before the
 * first write and recorded after the last one. The counter typing joins the keys of one stay in a
 * field, so panel_field_left must run when a field loses the focus.
 */
#include "mainwindow/tabs/profile_panel_fields.h"

#include "core/earthwork/statistics_extremes.h"
#include "core/editing/undo.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_step.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <limits>
#include <optional>

namespace {

// The field's number; none when the text is no number or lies beyond the measures of a
// network.
std::optional<double> field_number(const QString &text)
{
    // An empty field or a lone minus is what stands there while a number is being typed, so it
    // counts as 0 instead of raising the message.
    const QString t = text.isEmpty() || text == QLatin1String("-") ? QStringLiteral("0") : text;
    double value = 0.0;
    if (parse_number_any_separator(t, &value) && !beyond_measures(value))
        return value;
    return std::nullopt;
}

void store_x_scale(odcinek &o, double value, const QString &text)
{
    // Without a scale of its own the profile only lends the field to the drawing's scale, so a
    // text change must not reach pskalax then.
    if (!o.pskala)
        return;
    // The range is checked on the double, because converting a double that does not fit int32_t is
    // undefined behaviour. A value outside it gets the message and pskalax keeps its old number.
    const double rounded = zaokraglij_do(0, value);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        platform::ui().error(number_format_error_text(text));
        return;
    }
    o.pskalax = int32_t(rounded);
}

// In views 1 and 3 the offsets belong to the project, so the value counts for whichever profile is
// active and o is left alone.
void store_start_value(odcinek &o, PanelField field, double value)
{
    projekt &pr = biezacy_projekt;
    // False stands for e_StartY: the caller handles the three other fields itself and sends only
    // the two start coordinates here.
    const bool x = field == PanelField::e_StartX;
    switch (Form1.CR) {
    case 1: (x ? pr.offx_profil : pr.offy_profil) = value; break;
    case 3: (x ? pr.offx_przekroj : pr.offy_przekroj) = value; break;
    default: (x ? o.startX : o.startY) = value; break;
    }
}

// Each typing in a field is one undo step: the steps of its keys share a key, until the
// field is left.
int typing = 0;

// Field 2 (e_StartX) of a profile with idp 7 gives "panel 2 7 0" before any field was left and
// "panel 2 7 1" after the first one was. Another field or another profile changes the key too, so
// their edits never merge.
QString typing_key(PanelField field)
{
    const odcinek *o = active_profile();
    return QStringLiteral("panel %1 %2 %3").arg(int(field)).arg(o ? o->idp : 0).arg(typing);
}

bool ask_for_all_profiles(const char *key, const char *default_text)
{
    const QString question = read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(default_text));
    return platform::ui().ask(with_line_breaks(question), platform::Buttons::YesNo) == platform::Answer::Yes;
}

} // namespace

QString &field_text(PanelField field)
{
    switch (field) {
    case PanelField::e_CompareLevel: return Form1.e_CompareLevel;
    case PanelField::e_ProfileXScale: return Form1.e_ProfileXScale;
    case PanelField::e_StartX: return Form1.e_StartX;
    case PanelField::e_StartY: return Form1.e_StartY;
    case PanelField::e_StartAngle: break;
    }
    return Form1.e_StartAngle;
}

// Serves all five fields, not just the comparison level. The text is checked before the profile,
// so a bad number is reported even when no tab is selected.
void e_CompareLevelChange(PanelField field)
{
    odcinek *o = active_profile();
    const QString &text = field_text(field);
    const std::optional<double> value = field_number(text);
    const QString key = typing_key(field);
    if (!value) {
        // Once a typing, not at every further key.
        static QString reported;
        // The key stays remembered after the text becomes valid again, so a second bad text of the
        // same typing stays silent.
        if (reported != key)
            platform::ui().error(number_format_error_text(text));
        reported = key;
        return;
    }
    if (!o)
        return;
    // The first key of a typing pictures the project; the step it makes holds what stood
    // before, so the later keys need no picture of their own.
    std::optional<ProjectStep> step;
    if (!undo_merges(key))
        step.emplace(panel_step_name());
    switch (field) {
    case PanelField::e_CompareLevel: o->poziom_wart = *value; break;
    case PanelField::e_ProfileXScale: store_x_scale(*o, *value, text); break;
    case PanelField::e_StartAngle:
        if (Form1.CR == 2)
            o->startAngle = *value;
        break;
    default: store_start_value(*o, field, *value); break;
    }
    // A merged key has no step, and it is the step that otherwise marks the project modified, so
    // the mark is set directly.
    if (step)
        step->record(key);
    else
        mark_project_modified();
}

// The new number makes a key not used before, which also lets the number-format message appear
// again.
void panel_field_left() { ++typing; }

void cb_CompareLevelClick()
{
    if (odcinek *o = active_profile()) {
        ProjectStep step(panel_step_name());
        // The level the field showed (the one the drawing takes while the profile has
        // none of its own) is the one the profile keeps from now on.
        const double shown = poziom_porownawczy_profilu(aktywny_profil, odcinki, opcja_AODDependency, opcja_AODDistanceFrom);
        // The switch may change only now, since the shown level had to be worked out under the old
        // state.
        o->poziom = Form1.cb_CompareLevel ? 1 : 0;
        if (o->poziom)
            o->poziom_wart = shown;
        step.record();
    }
    // Runs without a selected tab as well: the filling goes by aktywny_profil, so the box returns
    // to what the profile holds.
    przypisz_wartosci_z_odcinka_do_kontrolek();
}

void cb_CustomXScaleClick()
{
    if (odcinek *o = active_profile()) {
        ProjectStep step(panel_step_name());
        o->pskala = Form1.cb_CustomXScale ? 1 : 0;
        step.record();
    }
    przypisz_wartosci_z_odcinka_do_kontrolek();
}

void e_CompareLevelExit()
{
    const odcinek *o = active_profile();
    if (!o || odcinki.size() < 2)
        return;
    if (!ask_for_all_profiles("msg_WriteCompareLevelToAllProfiles",
                              "Czy przypisać tą wartość poziomu porównawczego do pozostałych profili?"))
        return;
    ProjectStep step(panel_step_name());
    // The switch is copied along with the value: when the active profile has poziom 0, a Yes turns
    // the own level off in every profile.
    const uint8_t on = o->poziom;
    const double level = o->poziom_wart;
    for (odcinek &other : odcinki) {
        other.poziom = on;
        other.poziom_wart = level;
    }
    step.record();
}

void e_ProfileXScaleExit()
{
    odcinek *o = active_profile();
    // A scale of 0 would stand for no scale at all in the options.
    if (!o || !o->pskala || o->pskalax < 1)
        return;
    const bool all = odcinki.size() > 1;
    if (all && !ask_for_all_profiles("msg_WriteXScaleToAllProfiles",
                                     "Czy przypisać tą wartość skali X do pozostałych profili?")) {
        odswiez_dane_aktywnego();
        return;
    }
    ProjectStep step(panel_step_name());
    // With an own scale of 200 the options get "200", the profile's switch goes off, and the
    // refilled field shows 200 again, now as the drawing's scale. A project with a single profile
    // also gives up cb_Fit2Page.
    topcje.sag_DrawingProperties.set_cell(1, 1, QString::number(o->pskalax));
    if (!all)
        topcje.cb_Fit2Page = false;
    Form1.cb_CustomXScale = false;
    o->pskala = 0;
    if (all)
        for (odcinek &other : odcinki)
            other.pskala = 0;
    step.record();
    przypisz_wartosci_z_odcinka_do_kontrolek();
    odswiez_dane_aktywnego();
}

PanelFieldEnter panel_field_enter(PanelField field)
{
    if (field == PanelField::e_CompareLevel || field == PanelField::e_ProfileXScale)
        return PanelFieldEnter::focus_grid;
    return PanelFieldEnter::remake_preview;
}

bool e_CompareLevel_enabled() { return Form1.cb_CompareLevel; }

bool e_ProfileXScale_enabled() { return Form1.cb_CustomXScale; }
