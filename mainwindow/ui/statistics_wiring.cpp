/*
 * Runs the statistics and export routines behind two menu actions and calls sync_from_state after
 * each, so that the window's controls follow Form1; a node picked in the statistics window comes
 * back as a signal.
 */
#include "mainwindow/ui/statistics_wiring.h"

#include "core/state/form1_state.h"
#include "mainwindow/grid/node_table_export.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/statistics/ui/ttraport.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>

StatisticsWiring::StatisticsWiring(MainWindowCommands &commands, std::function<void(Form1State::Page)> set_active_page,
                                   QObject *parent)
    : QObject(parent), commands_(commands), set_active_page_(std::move(set_active_page))
{
    connect(commands_.action(QStringLiteral("a_Statistic")), &QAction::triggered, this, &StatisticsWiring::statistic);
    connect(commands_.action(QStringLiteral("mi_Export")), &QAction::triggered, this, [this] {
        mi_ExportClick([this] { commands_.action(QStringLiteral("a_DrawMake"))->trigger(); });
        commands_.sync_from_state();
    });
}

// Made when first asked for: a start does not show it.
Ttraport &StatisticsWiring::statistics_window()
{
    // Connecting inside this branch keeps one connection, so reopening the window does not make a
    // jump run twice.
    if (!traport_) {
        traport_ = new Ttraport(&commands_.main_window());
        connect(traport_, &Ttraport::node_jump_requested, this, &StatisticsWiring::go_to_node);
    }
    return *traport_;
}

void StatisticsWiring::statistic()
{
    // Computing comes before exec, which returns only once the window is closed.
    statystyki_projektu();
    commands_.sync_from_state();
    statistics_window().exec();
}

void StatisticsWiring::go_to_node(int wiersz, int odcinek, int k)
{
    if (!traport_logic::pokaz(wiersz, odcinek, k))
        return;
    // Read after pokaz has succeeded, so a page it chose is the one shown.
    set_active_page_(Form1.PageControl1.ActivePage);
    commands_.sync_from_state();
}
