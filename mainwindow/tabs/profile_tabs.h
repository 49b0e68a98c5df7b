#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

// The profile tabs under the node grid, kept in `Form1.tab_profile`: one tab per profile
// that the tab filter lists, in profile order. Each tab keeps the index of its profile
// (`Profiles`); the filter can leave profiles out, so a tab's position is no profile index,
// and the number in front of "=" in its text is only shown. The active profile
// `aktywny_profil` changes only through the tab change, or through routines that then
// rebuild the tabs. Every routine tells the tab bar (ProjectNotifier::tab_bar_changed).

// The tab text of profile `tab_idx_`: its index with at least three digits, "=" and its
// name ("007=kanał A").
QString tabs_name_create(uint16_t tab_idx_);

// Rebuilds the tab list (every profile while `sb_TabsFilter` is up, else those that pass
// the filter) and writes "Filtr [listed/all]" into `gb_Filter`. When a tab is listed it
// selects the tab at position `active_tab`, or the last one when `active_tab` lies beyond
// it, and runs the tab change; with no tab listed nothing is selected and the active
// profile and the panels keep their state.
// What the tab change does with the flows: sums every network, as a tab change does, or
// leaves them to the opening, whose pass over the whole project (po_otwarciu_projektu)
// follows every opening and sums them once, after the first paint at the start.
enum class TabFlows { summed, left_to_the_opening };
void tabs_odswiez(uint16_t active_tab, TabFlows flows = TabFlows::summed);

// Lists the tabs of the project as it stands and selects the tab of the active profile (the
// first tab when it is not listed), filling the panels from it, without the tab change:
// for a window that comes up on a project already recomputed.
void tabs_list_project();

// Rebuilds the text of every listed tab from the profile it stands for.
void tabs_odswiez_nazwy();

// The tab change: the profile of the selected tab becomes the active one, the panels are
// filled from it, the side panel shows the grid's current node, the flows and the active
// profile are recomputed, the grid columns recoloured and the grid's cell selection run
// again.
void tab_profile_newChange(TabFlows flows = TabFlows::summed);

// The user selecting the tab at position `tab`: selects it and runs the tab change.
// Nothing for a position without a tab or for the tab already selected.
void tab_profile_select(int tab);

// The profile of the tab at position `tab`; -1 when there is no such tab.
int tab_profile_at(int tab);
// Selects the tab of profile `p` (with the tab change) unless it is selected. True when the
// tab of `p` is then the selected one; false when the tab filter leaves `p` out.
bool tab_profile_show(uint16_t p);
// The profile of the selected tab; -1 when no tab is selected.
int selected_tab_profile();

// What the tab of profile `p` shows: "[+]" when the profile is drawn, else "[-]", once
// more in brackets for the main profile, then a blank and the name: "[[+]] kanał A".
QString tab_label(uint16_t p);
// The colour of the strip under the tab of profile `p`: the CAD colour of its network
// type; a letter that is none of the seven counts as "inny".
QColor tab_strip_colour(uint16_t p);
// The hint over tab `tab`: "[first node] its comment - [last node] its comment", empty
// for a profile without nodes or a position without a tab.
QString tab_hint(int tab);
