#pragma once
#include "files/language/network_type_names.h"

#include <QStringList>

struct odcinek;

// The profile panel `gb_DataPanel` as logic over `Form1` and the active profile: the
// panel's members of Form1 show the settings of the profile of the selected tab, and each
// handler below takes a member the user changed into the active profile and recomputes
// what depends on it. The handlers run after the window has written the new state into
// Form1; every one ends by telling the panels (ProjectNotifier::profile_panel_changed).

// The profile of the selected tab; null when no tab is selected.
odcinek *active_profile();

// The name of an undo step of the panels: "ustawienia profilu" and the active profile's
// name. Each change the user makes in the profile panel or the preview panel's fields is
// one undo step (files/open_save/project_step.h), which marks the project modified.
QString panel_step_name();

// Fills the profile panel and the start fields of the preview panel from the active
// profile, the one whose recomputation and drawing read the panel's choices, whether a tab
// lists it or not (a filter may list none); nothing without profiles. A profile without a
// network letter gets "i". The start fields show what `CR`, the view of the preview, edits.
void przypisz_wartosci_z_odcinka_do_kontrolek();

// `cb_NetworkType` changed: the profile takes item 0..5's letter, else "i", and the flows
// of every network are summed again (przelicz_przeplywy), since the profile left one
// network for another.
void cb_NetworkTypeChange();
// `rb_FlowDirectionLR` or `rb_FlowDirectionRL` clicked: the profile's flow direction
// follows `rb_FlowDirectionLR`, and the flows of every network are summed again.
void rb_FlowDirectionClick();
// `rg_ManuallyValue` or (with `from_distance`) `rg_ManuallyValueDistance` clicked: the
// profile is recomputed with the new choice and keeps it.
void rg_ManuallyValueClick(bool from_distance);
// `cb_CalculateTerrainFromDepth` clicked: the profile is recomputed.
void cb_CalculateTerrainFromDepthClick();
// `rg_PipeOrdinateMode` clicked: the profile is recomputed and keeps the reference.
void rg_PipeOrdinateModeClick();
// `cb_PipellTerrain` clicked; `by_user` when the user checked it, which asks first whether
// the slopes and depths may go (No clears the box again). Checked, the pipe runs parallel
// to the terrain with depths kept. True when the user agreed: the window then gives the
// node grid the keyboard focus.
bool cb_PipellTerrainClick(bool by_user);

// The window's enabling that follows the panel's state.
bool rg_ManuallyValue_enabled();            // not while the pipe runs parallel to the terrain
bool cb_CalculateTerrainFromDepth_enabled(); // only while depths are kept
