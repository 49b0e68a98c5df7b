/*
 * Builds the node table's pane and ties its grid, side panel, shared context menu and value list
 * to the window's commands. The widgets hold little state of their own: handlers pass the work to
 * free functions acting on the shared `sg1` and `p_Panel`, and the notifier's signals or
 * sync_panel bring the result back to the screen. Changes made through the pane end in edited(),
 * which brings the save, undo and node commands up to date. The opening of the context menu
 * records which view asked, and the tool handlers read that later to find their column.
 */
#include "mainwindow/ui/node_grid_pane.h"

#include "core/model/project_notifier.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/node_table_export.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/grid/value_list_popup.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/main_window_commands.h"
#include "mainwindow/ui/value_list_popup_view.h"
#include "objects/ui/tpipesystem.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QTableView>
#include <QItemSelectionModel>
#include <QToolButton>

namespace {

constexpr int pan_width = 10; // px

QToolButton *pan_handle(QWidget *parent)
{
    auto *pan = new QToolButton(parent);
    pan->setObjectName("pan");
    pan->setProperty("tag", 100); // an arrow, set at run time
    pan->setAutoRaise(true);
    pan->setFixedWidth(pan_width);
    pan->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Keeps the handle out of the Tab order; after a click panClick decides whether the panel or
    // the grid gets the keyboard.
    pan->setFocusPolicy(Qt::NoFocus);
    return pan;
}

} // namespace

// The pane is a child of `grid_area` and goes with it. The handle and the side panel are made
// children of the area's parent, as they stand beside the grid, so `grid_area` must already have a
// parent widget.
NodeGridPane::NodeGridPane(MainWindowCommands &commands, QWidget *grid_area)
    : QObject(grid_area), commands_(commands), grid_(new NodeGrid(grid_area)),
      pan_(pan_handle(grid_area->parentWidget())),
      side_(new SidePanelView(grid_area->parentWidget()))
{
    setObjectName("node_table");
    if (QLayout *area = grid_area->layout())
        area->addWidget(grid_);
    grid_area->setFocusProxy(grid_);
    build_menu();
    // Must come before anything can move the grid's cursor through the callback set in
    // connect_commands, since that callback uses `lb_listy_`, which is null until here.
    connect_value_lists();
    connect_views();
    connect_commands();
    // The columns and data are filled in after the views are connected, so that a notification
    // raised on the way reaches the grid and the panel.
    przypisz_kolumny_strony();
    odswiez_dane_aktywnego();
    sync_panel();
}

void NodeGridPane::connect_views()
{
    using N = ProjectNotifier;
    N *notifier = &project_notifier();
    connect(notifier, &N::grid_changed, this, [this] {
        grid_->refresh();
        update_edit_commands();
    });
    connect(notifier, &N::grid_layout_changed, this, [this] {
        grid_->relayout();
        side_->relayout();
    });
    connect(notifier, &N::side_panel_changed, this, [this] { side_->refresh(); });
    // A change of colours leaves texts and widths alone, so a repaint through the model is enough.
    connect(notifier, &N::column_colours_changed, this, [this] { grid_->table()->repaint(); });
}

// The `::` picks the free function; the member of the same name would also move the keyboard
// focus, which a page change must not do here.
void NodeGridPane::lay_out_for_page()
{
    ::panClick(false);
    sync_panel();
}

void NodeGridPane::connect_commands()
{
    connect(commands_.action("a_Panel"), &QAction::triggered, this, [this] { panClick(); });
    connect(pan_, &QToolButton::clicked, this, [this] { panClick(); });
    connect(commands_.action("a_AdjustColWidths"), &QAction::triggered, this,
            [this] { grid_->a_AdjustColWidthsExecute(); });
    // The list is hidden first because it belongs to the cell being left. `sg1.Row` counts the
    // header rows, the panel wants the node's index: with FixedRows 1, row 4 is node 3. The save
    // command is set last, to show whatever the calls before it left in Form1.
    grid_->on_cell_selected = [this] {
        lb_listy_->hide_list();
        sg1_cell_entered();
        odcinek_2_panel(sg1.Row - sg1.FixedRows);
        commands_.set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    };
    // A name without an action, or one whose action is disabled, does nothing, so the enabled
    // states set by update_edit_commands hold for the grid's keys as well as for the menus.
    grid_->run_command = [this](const QString &name) {
        if (QAction *command = commands_.action(name); command && command->isEnabled())
            command->trigger();
    };
    connect_edit_commands();
    connect_tool_commands();
    grid_->on_context_menu = [this](const QPoint &at) { popup(PmDaneSource::grid, at); };
    side_->on_context_menu = [this](const QPoint &at) { popup(PmDaneSource::panel, at); };
    // The panel's routine handles the key first, then the grid is redrawn from the result. Of
    // these keys, paste alone is reported as an edit here. After F4 or Escape the widgets take
    // over the panel's open state and the keyboard returns to the grid.
    side_->on_key = [this](PanelKey key) {
        sag_PanelKeyDown(key);
        grid_->refresh();
        if (key == PanelKey::paste)
            edited();
        if (key == PanelKey::f4 || key == PanelKey::escape) {
            sync_panel();
            grid_->setFocus();
        }
    };
}

void NodeGridPane::connect_value_lists()
{
    // The parent is the widget holding both the grid area and the side panel, as one list serves
    // both views.
    lb_listy_ = new ValueListPopup(grid_->parentWidget()->parentWidget());
    lb_listy_->attach(grid_, popup_grid_sg1);
    lb_listy_->attach(side_->sag_Panel, popup_grid_panel);
    lb_listy_->on_applied = [this] { edited(); };
    // The pipe systems are the project's: as the command of the menu, one step.
    lb_listy_->on_customise_pipes = [this] {
        // The data is shown again whether or not the step changed anything; the result of
        // run_as_step is not looked at.
        run_as_step(commands_, QStringLiteral("a_PipeSystem"), [this] { run_pipe_systems(&commands_.main_window()); });
        odswiez_dane_aktywnego();
    };
    // The grid hides the list in on_cell_selected; this does the same for the panel. It is bound
    // to the panel's present selection model: a later setModel on the view would replace that
    // model and the list would stay open.
    connect(side_->sag_Panel->selectionModel(), &QItemSelectionModel::currentChanged, lb_listy_,
            [this] { lb_listy_->hide_list(); });
}

void NodeGridPane::build_menu()
{
    pm_dane_ = new QMenu(grid_);
    pm_dane_->setObjectName("pm_dane");
    // These are the window's own action objects, so their texts and enabled states follow the main
    // menu without further work.
    for (const char *name : {"a_CellCut", "a_CellCopy", "a_CellPaste"})
        pm_dane_->addAction(commands_.action(name));
    pm_dane_->addSeparator();
    for (const char *name : {"a_NodeInsert", "a_NodeDelete", "a_NodeCopy", "a_NodePaste"})
        pm_dane_->addAction(commands_.action(name));
    pm_dane_->addSeparator();
    mi_col2panel_ = pm_dane_->addAction(QString());
    mi_col2panel_->setObjectName("mi_col2panel");
    mi_col2panel_->setProperty("tag", 100); // made from the language text when the menu opens
    connect(mi_col2panel_, &QAction::triggered, this, [] { mi_col2panelClick(); });
    mi_col2data_ = pm_dane_->addAction(QString());
    mi_col2data_->setObjectName("mi_col2data");
    mi_col2data_->setProperty("tag", 100);
    connect(mi_col2data_, &QAction::triggered, this, [] { mi_col2dataClick(); });
    // The menu's own item: hiding it on the panel leaves the main menu's command alone.
    QAction *adjust = commands_.action("a_AdjustColWidths");
    // Icon and text are copied once, here; a later change to the command's text does not reach
    // this item.
    mi_AdjustColWidths_ = pm_dane_->addAction(adjust->icon(), adjust->text());
    mi_AdjustColWidths_->setObjectName("mi_AdjustColWidths");
    connect(mi_AdjustColWidths_, &QAction::triggered, adjust, &QAction::trigger);
    build_tool_items();
    pm_dane_->addSeparator();
    pm_dane_->addAction(commands_.action("a_ProfileSplit"));
    pm_dane_->addSeparator();
    QAction *copy_table = pm_dane_->addAction(QString::fromUtf8("Kopiuj tabelę do schowka"));
    copy_table->setObjectName("sb_CopyToClipboard");
    copy_table->setStatusTip(copy_table->text());
    connect(copy_table, &QAction::triggered, this, [] { sb_CopyToClipboardClick(); });
}

// Sets up the items for the view that asked, then opens the menu. QMenu::popup returns at once and
// the handlers run later, which is why the source is kept in `menu_source_`. `a_ProfileSplit` is a
// shared command, so its state changes wherever else it is shown. For the source `none` the states
// are set but no menu opens.
void NodeGridPane::popup(PmDaneSource source, const QPoint &global)
{
    const PmDaneState m = pm_danePopup(source);
    mi_col2panel_->setVisible(m.mi_col2panel_visible);
    mi_col2panel_->setText(m.mi_col2panel_caption);
    mi_col2data_->setVisible(m.mi_col2data_visible);
    mi_col2data_->setText(m.mi_col2data_caption);
    mi_AdjustColWidths_->setVisible(m.a_AdjustColWidths_visible);
    commands_.set_action_enabled("a_ProfileSplit", m.a_ProfileSplit_enabled);
    menu_source_ = source;
    mi_InterpolationBetweenNodes_->setVisible(m.mi_InterpolationBetweenNodes_visible);
    mi_SlopeInterpolation_->setVisible(m.mi_SlopeInterpolation_visible);
    mi_ChangeValue_->setEnabled(m.mi_ChangeValue_enabled && m.column.has_value());
    mi_ColExchange_->setVisible(m.mi_ColExchange_visible);
    mi_ColExchange_->setEnabled(m.mi_ColExchange_enabled);
    if (source != PmDaneSource::none)
        pm_dane_->popup(global);
}

void NodeGridPane::panClick()
{
    ::panClick(true);
    sync_panel();
    if (p_Panel.Visible)
        side_->sag_Panel->setFocus();
    else
        grid_->setFocus();
}

void NodeGridPane::sync_panel()
{
    // State flows one way, from `p_Panel.Visible` to the widgets. setChecked does not emit
    // triggered, so the `a_Panel` handler is not run again from here.
    side_->setVisible(p_Panel.Visible);
    pan_->setText(p_Panel.Visible ? QStringLiteral("»") : QStringLiteral("«"));
    commands_.action("a_Panel")->setChecked(p_Panel.Visible);
}
