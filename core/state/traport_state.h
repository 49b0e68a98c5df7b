#pragma once
#include <QString>
#include <QStringList>

// The state of the statistics window's controls that logic writes (the window shows this
// object; logic never touches the widget). Members are named like the controls.
struct TraportState {
    struct ComboList {
        QStringList Items;
        int ItemIndex = -1;
        bool operator==(const ComboList &) const = default;
    };

    // Profiles whose statistics can be shown, and the item for all drawn profiles
    // (statistics_profile_list(), core/earthwork/pro_stat.h).
    ComboList lb_ProfileList{{QStringLiteral("wszystkie odcinki")}, 0};
};

// The statistics window's controls, from start-up to exit.
extern TraportState traport;
// Puts every control back into its initial state.
void reset_traport_state();
