/*
 * Ties the grid, tab and column state to the project's notifications, so that code changing the
 * project need not know these views.
 */
#include "mainwindow/startup/state_mirrors.h"

#include "core/model/project_notifier.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"

void connect_state_mirrors(QObject &context)
{
    using N = ProjectNotifier;
    N *notifier = &project_notifier();
    // `context` is the receiver, so Qt drops the connections when it is destroyed. A second call
    // with the same object would add a second set and run every refresh twice.
    QObject::connect(notifier, &N::nodes_changed, &context,
                     [](uint16_t tab, bool clear_last_row) { odswiez_dane(tab, tab, clear_last_row); });
    QObject::connect(notifier, &N::nodes_cleared, &context, [] { czysc_dane(); });
    QObject::connect(notifier, &N::profiles_changed, &context, [](uint16_t active_tab) { tabs_odswiez(active_tab); });
    QObject::connect(notifier, &N::tab_names_changed, &context, [] { tabs_odswiez_nazwy(); });
    QObject::connect(notifier, &N::project_replaced, &context,
                     [] { tabs_odswiez(0, TabFlows::left_to_the_opening); });
    QObject::connect(notifier, &N::column_layout_changed, &context, [] { przypisz_kolumny_strony(); });
    QObject::connect(notifier, &N::language_changed, &context, [] { przypisz_kolumny_strony(); });
}
