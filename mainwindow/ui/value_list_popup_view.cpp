/*
 * Draws the state `lb_listy` as a small list beside an open cell editor and turns keys and clicks
 * into choices from it. attach() sets hooks on a grid's delegate, through which the editor's keys,
 * clicks and closing arrive here. After a change of the state sync() rebuilds the widget from it,
 * so the widget holds nothing of its own. apply() carries out a choice: it writes the cell, closes
 * the editor, or leaves it open for a further list. `source_` and `editor_` tell which grid and
 * editor the list was last asked to serve.
 */
#include "mainwindow/ui/value_list_popup_view.h"

#include "core/state/sg1_state.h"
#include "mainwindow/grid/value_list_popup.h"
#include "mainwindow/ui/cell_editor.h"
#include "objects/node_objects.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int popup_width = 193;      // px
constexpr int popup_height = 120;     // px
constexpr int popup_item_height = 13; // px, at the smallest

// The node's index without the header rows: row 3 with one fixed row is node 2. The side panel's
// choices use it too, as they belong to the node selected in the node grid.
int current_node() { return sg1.Row - sg1.FixedRows; }

CellEditDelegate *delegate_of(QAbstractItemView *view)
{
    return view ? qobject_cast<CellEditDelegate *>(view->itemDelegate()) : nullptr;
}

} // namespace

ValueListPopup::ValueListPopup(QWidget *parent) : QListWidget(parent)
{
    setObjectName("lb_listy");
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(popup_width, popup_height);
    setAutoFillBackground(true);
    // Base and Text are the roles an item view paints with, so the list takes on the colours of a
    // tooltip.
    QPalette tip = palette();
    tip.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
    setPalette(tip);
    setUniformItemSizes(true);
    hide();
}

void ValueListPopup::attach(QAbstractItemView *view, const QString &grid_name)
{
    CellEditDelegate *delegate = delegate_of(view);
    if (!delegate)
        return;
    // Copied into each hook, so one popup can serve several grids. The hooks are assigned, not
    // added: a second attach() for the same delegate replaces them.
    const Source source{view, grid_name};
    // The keys that move in the list, choose from it or hide it do not show it again.
    delegate->key_released = [this, source](QWidget *editor, QKeyEvent *event) {
        static const QList<int> list_keys{Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        // A key held down sends repeated releases; only the real one at the end refreshes the
        // list.
        if (!list_keys.contains(event->key()) && !event->isAutoRepeat())
            show_for(source, editor);
    };
    delegate->editor_closed = [this, source] {
        // The editor of another grid may close while the list already serves this one; the hint
        // tells whose list it is.
        if (lb_listy.Hint == source.name)
            hide_list();
    };
    delegate->clicked = [this, source](QWidget *editor) { show_for(source, editor); };
    delegate->list_key = [this, source](QWidget *editor, QKeyEvent *event) {
        return editor_key(source, editor, event);
    };
}

void ValueListPopup::hide_list()
{
    lb_listy_hide();
    sync();
}

void ValueListPopup::show_for(const Source &source, QWidget *editor)
{
    const std::optional<GridSlot> slot = cell_editor_slot(editor);
    if (!slot)
        return;
    source_ = source;
    editor_ = editor;
    lb_listy_show(source.name, *slot, current_node(), cell_editor_text(editor));
    // Placed before sync() shows it, so it does not appear at its old position first. The fixed
    // size makes width() and height() valid while it is hidden.
    if (lb_listy.Visible)
        place(source);
    sync();
}

// While the list shows: Enter chooses, Esc hides, Up and Down move the selection; the
// other keys that type nothing are kept from the editor, except the arrows that move in
// the text and Delete.
bool ValueListPopup::editor_key(const Source &source, QWidget *editor, QKeyEvent *event)
{
    // True tells the delegate that the key was used up here. A hidden list, or one that serves
    // another grid or editor, leaves every key to the editor.
    if (!lb_listy.Visible || lb_listy.Hint != source.name || editor != editor_)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: apply(); return true;
    case Qt::Key_Escape: hide_list(); return true;
    case Qt::Key_Up: lb_listy_step(-1); sync(); return true;
    case Qt::Key_Down: lb_listy_step(1); sync(); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Backspace: return false;
    // Letters and digits pass on. F2 has no text and Tab has a control character, so both stop
    // here.
    default: return event->text().isEmpty() || !event->text()[0].isPrint();
    }
}

void ValueListPopup::mousePressEvent(QMouseEvent *event)
{
    // The base class is not called: one press chooses at once. A press below the last item chooses
    // nothing, but is still accepted, so that it does not go on to the page underneath.
    if (QListWidgetItem *item = itemAt(event->position().toPoint())) {
        lb_listy.ItemIndex = row(item);
        lb_listyClick();
        apply();
    }
    event->accept();
}

void ValueListPopup::apply()
{
    const ListApply chosen = lb_listyDblClick(current_node(), routine_windows ? routine_windows() : ObjectRoutineWindows{});
    sync();
    CellEditDelegate *delegate = delegate_of(source_.view);
    // A guarded copy: the signals below run other code, which may delete the editor or point
    // `editor_` at another one.
    QPointer<QWidget> editor = editor_;
    switch (chosen.kind) {
    case ListApply::Kind::write_cell:
        if (editor && delegate) {
            // The value goes the way of typed text: into the editor, then through the delegate's
            // commit, and only then is the editor closed.
            set_cell_editor_text(editor, chosen.text);
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        break;
    case ListApply::Kind::open_level:
        return; // the list shows a group's items; the editor stays open for its keys
    case ListApply::Kind::committed:
    case ListApply::Kind::object_chosen:
    case ListApply::Kind::nothing:
        // What was typed gives way to the value chosen.
        if (editor && delegate)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        break;
    case ListApply::Kind::customise_lists:
    case ListApply::Kind::customise_pipes:
        if (editor && delegate)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        // The editor is closed before the callback, so no half-typed cell stays open behind the
        // window it brings up.
        if (chosen.kind == ListApply::Kind::customise_lists && on_customise_lists)
            on_customise_lists(chosen.list_index);
        if (chosen.kind == ListApply::Kind::customise_pipes && on_customise_pipes)
            on_customise_pipes();
        break;
    }
    if (source_.view)
        source_.view->setFocus();
    // This runs for the two customise kinds as well; only `nothing` and `open_level`, which
    // returned above, leave it out.
    if (chosen.kind != ListApply::Kind::nothing && on_applied)
        on_applied();
}

void ValueListPopup::sync()
{
    if (!lb_listy.Visible) {
        hide();
        return;
    }
    clear();
    addItems(lb_listy.Items);
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, std::max(popup_item_height, fontMetrics().height())));
    setCurrentRow(lb_listy.ItemIndex);
    // item() gives null past the end, hence the check; this also covers an empty list.
    if (lb_listy.TopIndex < count())
        scrollToItem(item(lb_listy.TopIndex), QAbstractItemView::PositionAtTop);
    show();
    // The list is a child of the page, not a window, so it has to be put above its siblings.
    raise();
}

// In the node grid the list's left edge is the cell's; in the side panel its right edge is
// the value column's. Below the cell, or above it when it would pass the grid's bottom.
void ValueListPopup::place(const Source &source)
{
    QAbstractItemView *view = source.view;
    const QRect cell = view->visualRect(view->currentIndex());
    QWidget *area = view->viewport();
    QWidget *page = parentWidget();
    // The cell is in the viewport's coordinates and move() needs the page's; the way through
    // global coordinates holds however deeply the grid is nested.
    const QPoint top_left = page->mapFromGlobal(area->mapToGlobal(cell.topLeft()));
    const QPoint bottom_right = page->mapFromGlobal(area->mapToGlobal(cell.bottomRight()));
    const QPoint grid_bottom = page->mapFromGlobal(view->mapToGlobal(QPoint(0, view->height())));
    // QRect's right and bottom are the last pixels inside, hence the + 1. With a panel cell ending
    // at 499, x is 499 - 193 + 1 = 307, and the list covers 307 to 499.
    int x = source.name == popup_grid_sg1 ? top_left.x() + 1 : bottom_right.x() - width() + 1;
    int y = bottom_right.y() + 1;
    // With a cell from 282 to 299 and the grid's bottom at 400, y = 300 would end at 420, so the
    // list moves up to 282 - 120 = 162.
    if (y + height() > grid_bottom.y())
        y = top_left.y() - height();
    // The inner max keeps the upper bound from falling below 0 on a page narrower than the list;
    // std::clamp needs ordered bounds.
    x = std::clamp(x, 0, std::max(0, page->width() - width()));
    y = std::max(0, y);
    move(x, y);
}
