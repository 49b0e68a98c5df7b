#pragma once

struct odcinek;

// The tab filter of `Form1` (`gb_Filter`): a name phrase, the drawing flag and the network
// types. It applies only while the button `sb_TabsFilter` is down. The filter state is not
// saved with the project.

// Whether profile `o` passes the filter: its name holds `e_FilterPhrase` (case-sensitive;
// an empty phrase passes every name), it is drawn and "[+]" is checked or it is not drawn
// and "[-]" is checked, and its network type is checked in `clb_FilterMedia` (a letter that
// is none of the seven passes).
bool tab_filter_passes(const odcinek &o);

// Empties the tab list and lists every profile that passes the filter (every profile while
// `sb_TabsFilter` is up), with no tab selected; writes "Filtr [listed/all]" into `gb_Filter`.
void rebuild_tab_list();
// Writes "Filtr [listed/all]" into `gb_Filter`, the caption in the current language.
void write_filter_title();

// `sb_TabsFilter` clicked: the tabs are rebuilt from the first one.
void sb_TabsFilterClick();
// The phrase changed or `clb_FilterMedia`, "[+]" or "[-]" clicked: the filter button goes
// down and the tabs are rebuilt from the first one.
void e_FilterPhraseChange();
// `cb_FilterCheckAllNetworkType` clicked: every network type takes the box's state, then
// the tabs are filtered again.
void cb_FilterCheckAllNetworkTypeClick();
