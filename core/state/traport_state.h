#pragma once
#include "core/state/string_grid_state.h"

#include <QString>
#include <QStringList>

// The state of the statistics window's controls that logic reads or writes (the window
// shows this object; logic never touches the widget). Members are named like the controls.
struct TraportState {
    struct ComboList {
        QStringList Items;
        int ItemIndex = -1;
        bool operator==(const ComboList &) const = default;
    };
    enum class Page { ts_Stat, ts_Materials };

    // Statistics rows: excavation, surround, bedding, embankment, depth max and min, slope
    // max and min, chainage length, segments, longest segment, turf, walls, exchanged
    // soil, footprint.
    static constexpr int stat_rows = 15;

    // Profiles whose statistics can be shown, and the item for all drawn profiles
    // (statistics_profile_list(), core/earthwork/pro_stat.h).
    ComboList lb_ProfileList{{QStringLiteral("wszystkie odcinki")}, 0};
    // The material filter: all media, then the seven network types.
    ComboList cb_NetworkType;
    bool cb_NetworkType_Enabled = false; // also `l_NetworkType`
    Page ActivePage = Page::ts_Stat;
    bool sb_GoToNode_Enabled = false;
    // Column 0 the row captions and column 1 the units (texts of the language file, but the
    // slope unit of rows 6 and 7, set at each opening), column 2 the values.
    StringGridState sag_Stat{3, stat_rows, 0};
    // The material list from row 1; row 0 holds the column titles of the language file.
    StringGridState sag_mat{3, 2, 1};

    bool operator==(const TraportState &) const = default;
};

// The statistics window's controls, from start-up to exit.
extern TraportState traport;
// Puts every control back into its initial state.
void reset_traport_state();
