#pragma once
#include "mainwindow/grid/side_panel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTableView;
class QVBoxLayout;
class SidePanelModel;

// The side panel `p_Panel`: the profile's title `st_ProfileName`, the node caption
// `l_NodeNo` and the grid `sag_Panel` with one row per column that stands in the panel,
// over the groups that other parts of the window put under it (the profile settings).
// The user moves a column among the rows by dragging its row's grip.
class SidePanelView : public QWidget {
    Q_OBJECT
public:
    explicit SidePanelView(QWidget *parent = nullptr);

    // Puts a group under the panel grid.
    void add_group(QWidget *group, int stretch = 0);
    // Shows `p_Panel` and `Form1.l_NodeNo` again; `relayout` after its rows changed.
    void refresh();
    void relayout();

    QLabel *st_ProfileName;
    QLabel *l_NodeNo;
    QTableView *sag_Panel;

    // The context menu asked for at a global position.
    std::function<void(const QPoint &global)> on_context_menu;
    // A key of the panel's own (arrows to the next or previous node, F4, Esc) was pressed
    // on the panel grid outside an editor; the key goes no further.
    std::function<void(PanelKey key)> on_key;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void row_moved(int logical, int from, int to);
    void apply_font();
    void fit_columns();

    SidePanelModel *model_;
    QVBoxLayout *layout_;
    bool syncing_ = false;
};
