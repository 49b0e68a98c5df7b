#pragma once
#include <cstdint>

// Moving a profile by dragging its tab onto another tab, while `sb_LockTabShifting` is up
// (the move itself is `profil_przenies` of core/profile_operations.h).

// The index that profile `index` has after profile `from` moved to `to`.
uint16_t index_after_move(uint16_t index, uint16_t from, uint16_t to);

// Whether dragging from the selected tab over tab position `over` can move a profile: the
// lock is up and `over` is another tab. The tab bar shows the drag cursor then.
bool tab_drag_allowed(int over);

// The left button released over tab position `over` (-1 away from the tabs). When a drag
// is allowed, the profile of the selected tab takes the place of the profile of the tab
// under the mouse, whose tab it then has and which becomes the selected one; the active
// profile stays the same profile (its index follows the move). Tab positions are turned
// into the profiles they stand for, so a drag in a filtered list moves the profiles shown
// and never one that is hidden. Returns whether a profile moved.
bool tab_profileMouseUp(int over);
