#include "mainwindow/ui/statistics_wiring.h"

#include "core/state/form1_state.h"
#include "mainwindow/grid/node_table_export.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/statistics/ui/ttraport.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

StatisticsWiring::StatisticsWiring(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form)
{
    connect(form_.action(QStringLiteral("a_Statistic")), &QAction::triggered, this, &StatisticsWiring::statistic);
    connect(form_.action(QStringLiteral("mi_Export")), &QAction::triggered, this, [this] {
        mi_ExportClick([this] { form_.action(QStringLiteral("a_DrawMake"))->trigger(); });
        form_.sync_from_state();
    });
}

// Made when first asked for: a start does not show it.
Ttraport &StatisticsWiring::statistics_window()
{
    if (!traport_) {
        traport_ = new Ttraport(&form_);
        connect(traport_, &Ttraport::node_jump_requested, this, &StatisticsWiring::go_to_node);
    }
    return *traport_;
}

void StatisticsWiring::statistic()
{
    statystyki_projektu();
    form_.sync_from_state();
    statistics_window().exec();
}

void StatisticsWiring::go_to_node(int wiersz, int odcinek, int k)
{
    if (!traport_logic::pokaz(wiersz, odcinek, k))
        return;
    form_.set_active_page(Form1.PageControl1.ActivePage);
    form_.sync_from_state();
}
