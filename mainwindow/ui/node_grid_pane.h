#pragma once
#include "mainwindow/grid/column_layout_menu.h"

#include <QObject>

class NodeGrid;
class QAction;
class QMenu;
class QToolButton;
class QWidget;
class SidePanelView;
class MainWindowCommands;
class ValueListPopup;

// The node table of the main window's data page: the node grid `sg1` in the page's grid
// area, the handle `pan` and the side panel `p_Panel` beside it, and the context menu
// `pm_dane` they share. The grid and the panel show the node table's state again whenever
// the notifier tells it changed; the pane connects the commands it serves (`a_Panel`,
// `a_AdjustColWidths`, undo and redo, the cell and node clipboard, node deletion) and
// shows the active profile at once. The data page places `pan()`
// and `side_panel()` in its layout.
class NodeGridPane : public QObject {
    Q_OBJECT
public:
    // Lives as long as `grid_area`, whose layout takes the grid. The value lists' calls for
    // the object routine's windows and for the options dialog (`lb_listy()`) are set by
    // the window that makes the pane.
    NodeGridPane(MainWindowCommands &commands, QWidget *grid_area);

    NodeGrid *grid() const { return grid_; }
    QToolButton *pan() const { return pan_; }
    SidePanelView *side_panel() const { return side_; }
    QMenu *pm_dane() const { return pm_dane_; }
    ValueListPopup *lb_listy() const { return lb_listy_; }

    // Opens or closes the side panel (the handle and `a_Panel`).
    void panClick();
    // Shows the panel's open state on the widgets and the command.
    void sync_panel();
    // The page change lays the columns out for the page shown (all into the panel on the
    // preview page), as `a_Panel` without a sender.
    void lay_out_for_page();
    // Enables the editing commands as the project stands: undo and redo while their lists
    // hold entries, the node deletion while the profile has nodes.
    void update_edit_commands();

private:
    void connect_views();
    void connect_commands();
    void connect_edit_commands();
    void on(const char *command, void (NodeGridPane::*handler)());
    void a_UndoExecute();
    void a_RedoExecute();
    void show_undone_profile(int profile, int shown_before, bool redone);
    void a_CellCopyExecute();
    void a_CellCutExecute();
    void a_CellPasteExecute();
    void a_NodeDeleteExecute();
    void a_NodeCopyExecute();
    void a_NodeCutExecute();
    void a_NodePasteExecute();
    // The project changed through the grid: it counts as modified and shows again.
    void edited();
    void build_menu();
    void connect_value_lists();
    // The node table's tools (mainwindow/ui/node_grid_tools.cpp): bulk change,
    // interpolation, column exchange, the terrain mark and the user rules check.
    void build_tool_items();
    void connect_tool_commands();
    void mi_ChangeValueClick();
    void mi_InterpolationBetweenNodesClick();
    void mi_SlopeInterpolationClick();
    void mi_ColExchangeClick();
    void a_NodeInterpolationExecute();
    void a_UserWarningsExecute();
    void popup(PmDaneSource source, const QPoint &global);

    MainWindowCommands &commands_;
    NodeGrid *grid_;
    QToolButton *pan_;
    SidePanelView *side_;
    QMenu *pm_dane_ = nullptr;
    ValueListPopup *lb_listy_ = nullptr;
    QAction *mi_col2panel_ = nullptr;
    QAction *mi_col2data_ = nullptr;
    QAction *mi_AdjustColWidths_ = nullptr;
    QAction *mi_InterpolationBetweenNodes_ = nullptr;
    QAction *mi_SlopeInterpolation_ = nullptr;
    QAction *mi_ChangeValue_ = nullptr;
    QAction *mi_ColExchange_ = nullptr;
    PmDaneSource menu_source_ = PmDaneSource::none;
};
