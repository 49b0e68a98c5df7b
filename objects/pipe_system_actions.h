#pragma once
#include <QString>

// The actions of the project's pipe-system window `TtPipeSystem` on `tPipeSystem` and the
// project (the window runs the browser and the editor around them).

// The search text the browser starts with when a pipe system is added: the first three
// letters of the current profile's network type ("sew" for sewers in English), none for
// the type "inny".
QString pipe_system_search_text(bool english);
// The message that the project holds the most pipe systems it may hold (max_pipe_systems).
QString pipe_systems_limit_text();
// After the browser added a pipe system: the first one of the project becomes the default
// of the current profile; the list is refreshed.
void pipe_system_added();
// Deletes the pipe system of line idx_ after the question; the nodes that used it lose
// their link. False when nothing was deleted.
bool usun(int idx_);
// "Set as default": the selected pipe system becomes the current profile's default, or
// stops being it when it was.
void a_SetAsDefault();
// The selected pipe system becomes the default of every profile (for_all) or of the
// profiles of the current network type, after the question.
void SetAsDefault(bool for_all);
// Closing the window: without pipe systems every node's link is cleared; every node is
// linked again.
void pipe_systems_closed();
// Every node linked again to the project's pipe systems as they now are; a profile whose
// links or materials move is recomputed at once (the active one always with `active_too`),
// so that none waits for a look at it to take them.
void relink_every_profile(bool active_too);
// Whether the two "for many" actions apply: more than one profile, more than one of the
// current network type.
bool set_for_all_enabled();
bool set_for_type_enabled();
