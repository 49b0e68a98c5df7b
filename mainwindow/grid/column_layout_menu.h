#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <optional>

// The context menu `pm_dane` that the node grid and the side panel share: which of its
// items show and which are enabled, decided when it opens (`pm_danePopup`).

enum class PmDaneSource { none, grid, panel };

struct PmDaneState {
    bool close_editor = false; // end the cell edit first
    bool mi_col2panel_visible = false;
    QString mi_col2panel_caption;
    bool mi_col2data_visible = false;
    QString mi_col2data_caption;
    std::optional<ColumnCode> column; // the column under the menu
    bool a_AdjustColWidths_visible = false;
    bool mi_SlopeInterpolation_visible = false;
    bool mi_InterpolationBetweenNodes_visible = false;
    bool mi_ColExchange_visible = false;
    bool mi_ColExchange_enabled = false;
    bool mi_ObjectEdit_visible = false;
    bool mi_ChangeValue_enabled = false;
    bool a_ProfileSplit_enabled = false;
};

// The menu opened on `source`, for the grid's current cell and selection (`sg1`) and the
// panel's current row. A menu opened on nothing only closes the editor.
PmDaneState pm_danePopup(PmDaneSource source);
