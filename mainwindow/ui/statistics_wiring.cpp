#include "mainwindow/ui/statistics_wiring.h"

#include "core/state/form1_state.h"
#include "mainwindow/grid/node_table_export.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/statistics/ui/ttraport.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

StatisticsWiring::StatisticsWiring(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), traport_(new Ttraport(&form))
{
    connect(form_.action(QStringLiteral("a_Statistic")), &QAction::triggered, this, &StatisticsWiring::statistic);
    connect(form_.action(QStringLiteral("mi_Export")), &QAction::triggered, this, [this] {
        mi_ExportClick([this] { form_.action(QStringLiteral("a_DrawMake"))->trigger(); });
        form_.sync_from_state();
    });
    connect(traport_, &Ttraport::node_jump_requested, this, &StatisticsWiring::go_to_node);
}

void StatisticsWiring::statistic()
{
    statystyki_projektu();
    form_.sync_from_state();
    traport_->exec();
}

void StatisticsWiring::go_to_node(int wiersz, int odcinek, int k)
{
    if (!traport_logic::pokaz(wiersz, odcinek, k))
        return;
    form_.set_active_page(Form1.PageControl1.ActivePage);
    form_.sync_from_state();
}
