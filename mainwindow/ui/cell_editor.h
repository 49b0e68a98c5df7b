#pragma once
#include "core/columns/column_ids.h"

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

class QKeyEvent;

// The in-place editor of the node grid's and the side panel's cells: a line editor whose
// typed characters pass the cell key filter (sg1KeyPress) of the slot being edited; the
// keys that are commands of the grid go to `command_key` first. It keeps `sg1.EditorMode`
// set while it is open. What the user typed reaches the model's setData when the edit
// ends with Enter or by leaving the cell; Esc drops it.
// The comment cell has an editor of several lines: the comment's line breaks ("\P" in the
// node) show as lines one under another, Shift+Enter starts a new line, Up and Down move
// between its lines (and leave the cell beyond the first and the last), and the editor
// grows downwards over the rows below as lines are added. The model gets the lines joined
// by line feeds, which the comment keeps as "\P".
// When the focus leaves the editor (another widget, a menu bar taking the keys) while the
// commit would stop for the user (a number it refuses, a rename that may ask), the editor
// stays open and the commit's message or questions come after that event: a refused
// number is reported and the editor takes the focus back with its text marked, a name is
// committed then, unless the user has come back into the editor.
class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditDelegate(QObject *parent = nullptr);

    // The slot of an index (none: the cell is not edited), and the node it edits.
    std::function<std::optional<GridSlot>(const QModelIndex &)> slot_of;
    std::function<int(const QModelIndex &)> node_of;
    // A key pressed in the editor; true when the grid took it as a command.
    std::function<bool(QKeyEvent *)> command_key;
    // The list of most-used values: a key pressed in the editor that the list takes (true:
    // the editor does not see it), a key released in the editor, a click into it, and the end
    // of the edit. The editor is the one cell_editor_text reads.
    std::function<bool(QWidget *, QKeyEvent *)> list_key;
    std::function<void(QWidget *, QKeyEvent *)> key_released;
    std::function<void(QWidget *)> clicked;
    std::function<void()> editor_closed;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end_edit(QWidget *editor, EndEditHint hint);
    // The focus left `editor` while its commit would stop for the user: the edit is held
    // open and ended after the event.
    bool hold_on_focus_out(QWidget *editor, const QEvent *event);
    void end_held_edit();

    mutable QPointer<QWidget> held_;
    // The editor whose text is being committed: a commit that asks questions runs their
    // event loops, in which the grid may let the editor go; it is deleted only once the
    // commit has returned to the code that called it.
    mutable QPointer<QWidget> committing_;
    mutable bool delete_after_commit_ = false;
    mutable QString held_text_;
    mutable bool held_refused_ = false;
    bool held_job_ = false; // end_held_edit is due
};

// The text of a cell editor as the model gets it (the lines of a comment joined by line
// feeds), and the text put into one (the editor then shows what it would commit).
QString cell_editor_text(const QWidget *editor);
void set_cell_editor_text(QWidget *editor, const QString &text);
// The slot a cell editor edits; none for a widget that is no cell editor.
std::optional<GridSlot> cell_editor_slot(const QWidget *editor);

// A table of cells edited by the cell editor (the node grid, the side panel). An edit that
// ends while another window has the keys (a question or a message of its commit) leaves
// the table as its window's focus, so that the keys come back to the cell when that
// window closes, not to whatever control follows the editor.
// A click on the current cell opens its editor once a double click can no longer follow
// (the double-click interval later), as Qt's views do; but only if nothing has happened
// meanwhile: any key, click or wheel of the program, the focus leaving the table, a change
// of its rows (another profile shown) or of its current cell drops it. An editor that
// opened late, on whatever cell was current by then, committed what it showed into a
// profile the user had not touched.
class CellTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    ~CellTableView() override;

    void setModel(QAbstractItemModel *model) override;
    // Whether a click's editor is still to open.
    bool edit_to_open() const { return late_edit_.isValid(); }

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    // The keys coming back from an editor that closes draw again the current cell (its
    // focus frame) and the table's frame, not every cell: nothing else is drawn otherwise
    // with the focus.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drop_late_edit();

    QPersistentModelIndex late_edit_; // the cell a click on the current cell is to edit
    bool closing_editor_ = false;     // an editor is being closed
    QBasicTimer late_edit_timer_;
};
