#pragma once
#include "core/earthwork/project_look.h"
#include "core/state/traport_state.h"

#include <QString>
#include <optional>

// The statistics window `traport` as logic: it fills the state object `traport` (which
// the window shows) from the statistics and the material lists of its look at the project
// (`traport_look`), and takes the user back to the node of an extreme. The window's
// handlers call these under the same names.
namespace traport_logic {

// Prepares and fills the window as it opens: the network filter (all media, then the seven
// network types), the missing-value check of the node grid (`err_lok`), the row captions
// and the slope unit of rows 6 and 7, both grids for the selected profile. When the error
// list holds an entry of a kind other than missing cost position ('k'), crossing clash
// ('l') and node without a manhole type ('s'), the values read "0" and the user is told
// why. Opens the materials page when `ctrl_held`, else the statistics page.
void FormShow(bool ctrl_held);

// Fills both grids for the profile selected in `lb_ProfileList` (its last item, when the
// list has more than one, stands for all drawn profiles) and the network type of
// `cb_NetworkType` (materials of all profiles only).
void lb_ProfileListChange();

// The network filter is enabled only for the materials of all profiles.
void PageControl1Change();

// A click on statistics row `row`: the jump is offered on the rows that name a node (the
// depth and slope extremes and the longest segment).
void sag_StatClick(int row);

// Where a double click on statistics row `row` leads: the profile and node of the extreme
// and the row number minus 1 (`k`). None on another row, on the materials page, or for a
// row whose profile or node no longer exists.
struct StatJump {
    int wiersz = 0;  // node index
    int odcinek = 0; // profile index
    int k = 0;       // statistics row - 1
};
std::optional<StatJump> sag_StatDblClick(int row);

// Goes to the node in the main window: the data page, the profile's tab (with the tab
// change), the node's grid row and the column of the statistic (depth, slope or length,
// when that column is in the grid). Acts only for k = 3, 4, 5, 6 or 9 and a profile that
// has a tab; returns whether it went.
bool pokaz(int wiersz, int odcinek, int k);

// The hint over statistics row `row`: the surround and bedding heights the volumes assume.
QString sag_StatHint(int row);

// The text the copy button puts on the clipboard: every row of the page showing (the
// statistics, or the materials with their title row), cells tab-separated, each row ended
// by CR LF; empty when the grid has a single row.
QString sb_CopyToClipboardText();
// Puts that text on the clipboard.
void sb_CopyToClipboardClick();

} // namespace traport_logic

// The statistics as the statistics command shows them, a look at the project: its
// quantities worked out in a copy of it (project_look), the bill of materials of that copy
// made, and the window's profile list refilled. The project is only read.
void statystyki_projektu();

// The look at the project the statistics window shows, as statystyki_projektu made it last.
extern ProjectLook traport_look;
void reset_statistics_window_state();
