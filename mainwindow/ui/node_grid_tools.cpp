// The tools of the node table: the bulk change, the interpolations, the column exchange,
// the terrain mark and the user rules check.

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/editing/interpolation_commands.h"
#include "mainwindow/editing/ui/tcols.h"
#include "mainwindow/editing/ui/tnewvalue.h"
#include "mainwindow/editing/user_rules_check.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/main_window_commands.h"
#include "platform/ui.h"

#include <QAction>
#include <QMenu>

namespace {

QAction *menu_item(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

// Called from build_menu, so `pm_dane_` must exist. The items are kept as members because popup()
// shows, hides or enables them at each opening; their handlers may rely on `menu_source_` being
// set by then.
void NodeGridPane::build_tool_items()
{
    pm_dane_->addSeparator();
    mi_InterpolationBetweenNodes_ =
        menu_item(pm_dane_, "mi_InterpolationBetweenNodes", QString::fromUtf8("Interpoluj pomiędzy węzłami"));
    mi_SlopeInterpolation_ = menu_item(pm_dane_, "mi_SlopeInterpolation", QString::fromUtf8("Spadek"));
    mi_ChangeValue_ = menu_item(pm_dane_, "mi_ChangeValue", QString::fromUtf8("Zmień wartość"));
    mi_ColExchange_ = menu_item(pm_dane_, "mi_ColExchange", QString::fromUtf8("Wymiana danych"));
    connect(mi_InterpolationBetweenNodes_, &QAction::triggered, this, &NodeGridPane::mi_InterpolationBetweenNodesClick);
    connect(mi_SlopeInterpolation_, &QAction::triggered, this, &NodeGridPane::mi_SlopeInterpolationClick);
    connect(mi_ChangeValue_, &QAction::triggered, this, &NodeGridPane::mi_ChangeValueClick);
    connect(mi_ColExchange_, &QAction::triggered, this, &NodeGridPane::mi_ColExchangeClick);
}

// These two are commands of the window and can run without the context menu, so their handlers
// work from `sg1` and do not read `menu_source_`.
void NodeGridPane::connect_tool_commands()
{
    on("a_NodeInterpolation", &NodeGridPane::a_NodeInterpolationExecute);
    on("a_UserWarnings", &NodeGridPane::a_UserWarningsExecute);
}

void NodeGridPane::mi_ChangeValueClick()
{
    // Commits first, so that text still being typed is in the table before the cell is read below.
    grid_->commit_editor();
    std::optional<GridSlot> slot;
    QString cell;
    // The column comes from the panel's current row or from the left edge of the grid's selection,
    // depending on where the menu was opened. The rows to change are those of the grid's selection
    // in both cases.
    if (menu_source_ == PmDaneSource::panel) {
        slot = panel_row_slot(p_Panel.sag_Panel.Row);
        cell = p_Panel.sag_Panel.cell(2, p_Panel.sag_Panel.Row);
    } else {
        slot = grid_column_slot(sg1.Selection.Left);
        // The cell text is read by node index, without the header rows: with FixedRows 1, a
        // selection starting at row 5 reads node 4. If no column stands in the slot, the text
        // stays empty.
        if (const auto l = slot ? logical_in_slot(*slot) : std::nullopt)
            cell = sg1_cell_text(sg1.Selection.Top - sg1.FixedRows, *l);
    }
    if (!slot)
        return;
    ::mi_ChangeValueClick(*slot, cell);
    TtNewValue dialog(&commands_.main_window());
    if (dialog.run(sg1.Selection.Top, sg1.Selection.Bottom))
        edited();
}

void NodeGridPane::mi_InterpolationBetweenNodesClick()
{
    grid_->commit_editor();
    // Works on the cursor's column, not on the left edge of the selection as the bulk change does.
    // The rows are passed as `sg1` counts them, header rows included.
    const auto slot = grid_column_slot(sg1.Col);
    if (slot && ::mi_InterpolationBetweenNodesClick(*slot, sg1.Selection.Top, sg1.Selection.Bottom))
        edited();
}

void NodeGridPane::mi_SlopeInterpolationClick()
{
    grid_->commit_editor();
    // Only `done` counts as an edit. Equal chainages are reported to the user, and `nothing` ends
    // silently, so neither marks the project as modified.
    switch (::mi_SlopeInterpolationClick(sg1.Selection.Top, sg1.Selection.Bottom)) {
    case SlopeOutcome::done: edited(); break;
    case SlopeOutcome::same_chainage: platform::ui().error(slope_same_chainage_text()); break;
    case SlopeOutcome::nothing: break;
    }
}

void NodeGridPane::mi_ColExchangeClick()
{
    grid_->commit_editor();
    const auto slot = menu_source_ == PmDaneSource::panel ? panel_row_slot(p_Panel.sag_Panel.Row)
                                                          : grid_column_slot(sg1.Col);
    // The order of the test matters: without a slot the right side is not evaluated, so an empty
    // optional is never dereferenced. A false answer from the free function also ends the command
    // before the dialog opens.
    if (!slot || !::mi_ColExchangeClick(code_in_slot(kolejnosc_kolumn, *slot)))
        return;
    Ttcols dialog(&commands_.main_window());
    if (dialog.run(sg1.Row))
        edited();
}

void NodeGridPane::a_NodeInterpolationExecute()
{
    grid_->commit_editor();
    if (::a_NodeInterpolationExecute(sg1.Row))
        edited();
}

void NodeGridPane::a_UserWarningsExecute()
{
    grid_->commit_editor();
    // The warnings are opened when the check returns more than zero; otherwise nothing is shown.
    // The check is not reported as an edit.
    if (::a_UserWarningsExecute() > 0)
        commands_.action(QStringLiteral("a_Warnings"))->trigger();
}
