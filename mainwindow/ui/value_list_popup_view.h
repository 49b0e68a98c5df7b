#pragma once
#include "core/columns/column_ids.h"

#include <QListWidget>
#include <QPointer>

#include <functional>
#include <optional>

class CellEditDelegate;
class QAbstractItemView;
struct ObjectRoutineWindows;

// The list of most-used values `lb_listy` over the data page: it shows the state of
// mainwindow/grid/value_list_popup.h next to the cell being edited in the node grid or the
// side panel. Keys released in a cell editor of a list column show it; Up and Down move its
// selection, Enter or a click chooses, Esc hides it. It never takes the focus from the
// editor, so that what the user types keeps narrowing it.
class ValueListPopup : public QListWidget {
    Q_OBJECT
public:
    explicit ValueListPopup(QWidget *parent);

    // Serves the cell editors of `view` (whose delegate is a CellEditDelegate), named
    // `grid_name` in the list's hint (popup_grid_sg1 or popup_grid_panel).
    void attach(QAbstractItemView *view, const QString &grid_name);
    // Hides the list (another cell was selected).
    void hide_list();

    // Opens the options on the value lists at `list_index`, or the project's pipe systems.
    std::function<void(int list_index)> on_customise_lists;
    std::function<void()> on_customise_pipes;
    // A value was stored in the project.
    std::function<void()> on_applied;
    // The windows the object routine asks for (the browser, the node paste).
    std::function<ObjectRoutineWindows()> routine_windows;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Source {
        QAbstractItemView *view = nullptr;
        QString name;
    };
    void show_for(const Source &source, QWidget *editor);
    bool editor_key(const Source &source, QWidget *editor, QKeyEvent *event);
    void apply();
    void sync();
    void place(const Source &source);

    Source source_;
    QPointer<QWidget> editor_;
};
