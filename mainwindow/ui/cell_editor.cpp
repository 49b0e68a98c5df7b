#include "mainwindow/ui/cell_editor.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/model/value_pair_codec.h"
#include "core/state/sg1_state.h"
#include "files/widgets/ui/after_event.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/grid/node_editing.h"
#include "platform/ui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace {

const char *slot_property = "cell_slot";
const char *profile_property = "cell_profile_id"; // the place of the edit (CellEditPlace)
const char *node_property = "cell_node_id";
const char *cell_height_property = "cell_height";
const char *filled_property = "cell_filled";
const QString comment_line_break = QStringLiteral("\\P");

// The comment's editor, or nullptr for a one-line editor.
QPlainTextEdit *comment_editor(QWidget *editor) { return qobject_cast<QPlainTextEdit *>(editor); }
const QPlainTextEdit *comment_editor(const QWidget *editor) { return qobject_cast<const QPlainTextEdit *>(editor); }

// The cell editor an event was sent to: the editor, or the comment editor whose text area
// took a click.
QWidget *editor_of(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && !widget->property(slot_property).isValid())
        widget = comment_editor(widget->parentWidget());
    return widget;
}

// Whether the focus went out of the editor to another widget (as the delegate's own end
// of an edit on focus loss reads it): a menu that opens over the editor leaves it there.
bool focus_left(const QWidget *editor)
{
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == editor)
            return false;
    return true;
}

CellEditPlace edit_place(const QWidget *editor)
{
    return {editor->property(profile_property).toInt(), editor->property(node_property).toInt()};
}

bool is_enter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

Qt::KeyboardModifiers pressed_modifiers(const QKeyEvent *key)
{
    return key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// As tall as its lines, never lower than the cell: it grows over the rows below.
void fit_comment_editor(QPlainTextEdit *editor)
{
    const int cell_height = editor->property(cell_height_property).toInt();
    const int lines = std::max(1, editor->document()->blockCount());
    const int margins = 2 * int(std::ceil(editor->document()->documentMargin())) + 2 * editor->frameWidth();
    const int needed = lines * editor->fontMetrics().lineSpacing() + margins;
    editor->resize(editor->width(), std::max(cell_height, needed));
}

QPlainTextEdit *new_comment_editor(QWidget *parent)
{
    auto *editor = new PlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->document()->setDocumentMargin(1);
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [editor] { fit_comment_editor(editor); });
    return editor;
}

// Whether Up or Down moves between the lines of a comment rather than out of the cell.
bool moves_between_lines(const QPlainTextEdit *editor, const QKeyEvent *key)
{
    if (pressed_modifiers(key) != Qt::NoModifier)
        return false;
    const int line = editor->textCursor().block().blockNumber();
    if (key->key() == Qt::Key_Up)
        return line > 0;
    if (key->key() == Qt::Key_Down)
        return line + 1 < editor->document()->blockCount();
    return false;
}

void select_all_text(QWidget *editor)
{
    if (QPlainTextEdit *comment = comment_editor(editor))
        comment->selectAll();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
}

void insert_text(QWidget *editor, const QString &text)
{
    if (QPlainTextEdit *comment = comment_editor(editor))
        comment->insertPlainText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->insert(text);
}

} // namespace

QString cell_editor_text(const QWidget *editor)
{
    if (const QPlainTextEdit *comment = comment_editor(editor))
        return comment->toPlainText();
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    return line ? line->text() : QString();
}

void set_cell_editor_text(QWidget *editor, const QString &text)
{
    if (QPlainTextEdit *comment = comment_editor(editor)) {
        comment->setPlainText(text);
        comment->selectAll(); // as the view selects a one-line editor's text: typing replaces it
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
    }
}

std::optional<GridSlot> cell_editor_slot(const QWidget *editor)
{
    const QVariant slot = editor ? editor->property(slot_property) : QVariant();
    if (!slot.isValid())
        return std::nullopt;
    return GridSlot(uint8_t(slot.toInt()));
}

CellEditDelegate::CellEditDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *CellEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const auto slot = slot_of ? slot_of(index) : std::nullopt;
    if (!slot)
        return nullptr;
    QWidget *editor = nullptr;
    if (*slot == pozycje_kolumn[LogicalColumn::kom]) {
        QPlainTextEdit *comment = new_comment_editor(parent);
        comment->viewport()->installEventFilter(const_cast<CellEditDelegate *>(this));
        editor = comment;
    } else {
        auto *line = new LineEdit(parent);
        line->setFrame(false);
        editor = line;
    }
    editor->setObjectName("cell_editor");
    editor->setProperty(slot_property, int(slot->value));
    // The edit belongs to the profile and the node shown as the editor opens.
    const CellEditPlace place = cell_edit_place(node_of ? node_of(index) : -1);
    editor->setProperty(profile_property, place.profile_id);
    editor->setProperty(node_property, place.node_id);
    editor->installEventFilter(const_cast<CellEditDelegate *>(this));
    sg1.EditorMode = true;
    return editor;
}

void CellEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The cell's text once, as the editor opens: a refresh of the view while it is open
    // (another profile shown under it) never replaces what the user has typed.
    if (editor->property(filled_property).toBool())
        return;
    editor->setProperty(filled_property, true);
    QString text = index.data(Qt::EditRole).toString();
    if (comment_editor(editor))
        text.replace(comment_line_break, QStringLiteral("\n"));
    set_cell_editor_text(editor, text);
}

void CellEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    const std::optional<GridSlot> slot = cell_editor_slot(editor);
    if (!slot)
        return;
    if (held_ == editor) {
        // A refused number is reported after the event that ends the edit; a name held
        // for its questions is committed now, by the command or the cursor move that ends
        // the edit.
        if (held_refused_)
            return;
        held_ = nullptr;
    }
    sg1.EditorMode = false;
    const QPointer<QWidget> outer = committing_;
    committing_ = editor;
    // Written where it was made, whatever the grid shows by the time the edit ends.
    commit_cell_edit(edit_place(editor), *slot, cell_editor_text(editor));
    committing_ = outer;
    if (delete_after_commit_ && editor != outer) {
        delete_after_commit_ = false;
        editor->deleteLater();
    }
}

void CellEditDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (QPlainTextEdit *comment = comment_editor(editor)) {
        comment->setProperty(cell_height_property, option.rect.height());
        fit_comment_editor(comment);
    }
}

void CellEditDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    sg1.EditorMode = false;
    if (editor_closed)
        editor_closed();
    if (editor && editor == committing_) {
        delete_after_commit_ = true; // see setModelData
        return;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

// Ends the edit as Enter and Tab end it in a one-line editor: the text is committed once
// the key has been handled.
void CellEditDelegate::end_edit(QWidget *editor, EndEditHint hint)
{
    QMetaObject::invokeMethod(
        this,
        [this, editor = QPointer<QWidget>(editor), hint] {
            if (!editor)
                return;
            emit commitData(editor);
            emit closeEditor(editor, hint);
        },
        Qt::QueuedConnection);
}

bool CellEditDelegate::hold_on_focus_out(QWidget *editor, const QEvent *event)
{
    if (event->type() != QEvent::FocusOut || !focus_left(editor))
        return false;
    const GridSlot slot = *cell_editor_slot(editor);
    const QString text = cell_editor_text(editor);
    if (!cell_edit_may_stop(edit_place(editor), slot, text))
        return false;
    held_ = editor;
    held_text_ = text;
    held_refused_ = commit_refuses(slot, text);
    auto *view = qobject_cast<QWidget *>(parent());
    if (!held_job_ && view) {
        held_job_ = true;
        after_event(view, [this] { end_held_edit(); });
    }
    return true;
}

void CellEditDelegate::end_held_edit()
{
    const QPointer<QWidget> editor = held_;
    const QString text = held_text_;
    const bool refused = held_refused_;
    held_ = nullptr;
    held_refused_ = false;
    held_job_ = false;
    if (refused) {
        platform::ui().error(number_format_error_text(text));
        if (editor) {
            // The command that ended the event may have shown the cell anew: the editor
            // gets the refused text back.
            set_cell_editor_text(editor, text);
            editor->setFocus();
            select_all_text(editor);
        }
    } else if (editor && !editor->hasFocus()) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool CellEditDelegate::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *editor = editor_of(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    // The editor stays open; it still hears that it lost the focus.
    if (watched == editor && hold_on_focus_out(editor, event))
        return false;
    if (event->type() == QEvent::KeyRelease && key_released)
        key_released(editor, static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::MouseButtonPress && clicked)
        clicked(editor);
    if (watched != editor)
        return false; // the comment editor's text area: its click is the editor's
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QPlainTextEdit *comment = comment_editor(editor);
        if (comment && is_enter(key) && pressed_modifiers(key) == Qt::ShiftModifier) {
            comment->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        if (list_key && list_key(editor, key))
            return true;
        if (comment && moves_between_lines(comment, key))
            return false;
        if (command_key && command_key(key))
            return true;
        if (comment) {
            if (is_enter(key)) {
                end_edit(editor, SubmitModelCache);
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                end_edit(editor, key->key() == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
                return true;
            }
            // Up above the first line and Down below the last leave the cell, as they leave
            // a one-line editor: the grid takes them.
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                key->ignore();
                return true;
            }
        }
        const QString text = key->text();
        const bool modifier = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (text.size() == 1 && !modifier && (text[0].isPrint() || text[0] == QChar(8))) {
            const GridSlot slot = *cell_editor_slot(editor);
            const QChar typed = text[0];
            const QChar accepted = sg1KeyPress(slot, typed, cell_editor_text(editor));
            if (accepted.isNull()) {
                platform::ui().beep();
                return true;
            }
            if (accepted != typed) {
                insert_text(editor, QString(accepted));
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void CellTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A commit that asks questions runs their event loops, in which the grid may have
    // dropped and deleted the editor before the key's handler closes it: an editor that
    // is no longer among the viewport's children is not touched (its address alone is
    // compared).
    if (editor && !viewport()->children().contains(editor))
        return;
    const QWidget *window_focus = window()->focusWidget();
    const bool had_window_focus =
        editor && window_focus && (window_focus == editor || editor->isAncestorOf(window_focus));
    {
        const QScopedValueRollback<bool> closing(closing_editor_, true);
        QTableView::closeEditor(editor, hint);
    }
    if (had_window_focus && !hasFocus())
        setFocus();
}

void CellTableView::focusInEvent(QFocusEvent *event)
{
    const QModelIndex current = currentIndex();
    if (!closing_editor_ || !current.isValid()) {
        QTableView::focusInEvent(event);
        return;
    }
    // What the view's own handler does once it has a current cell, without drawing every
    // cell again.
    setAttribute(Qt::WA_InputMethodEnabled, bool(current.flags() & Qt::ItemIsEditable));
    viewport()->update(visualRect(current));
    update(QRegion(rect()) - QRegion(viewport()->geometry()));
}

CellTableView::~CellTableView() { drop_late_edit(); }

void CellTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    if (!model)
        return;
    // What the rows show changed: a click's editor is not for them.
    connect(model, &QAbstractItemModel::modelReset, this, &CellTableView::drop_late_edit);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CellTableView::drop_late_edit);
    connect(model, &QAbstractItemModel::dataChanged, this, &CellTableView::drop_late_edit);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CellTableView::drop_late_edit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CellTableView::drop_late_edit);
}

bool CellTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger != SelectedClicked) {
        drop_late_edit();
        return QTableView::edit(index, trigger, event);
    }
    if (!(editTriggers() & SelectedClicked) || !index.isValid() || state() != NoState ||
        !(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    drop_late_edit();
    late_edit_ = index;
    late_edit_timer_.start(QApplication::doubleClickInterval(), this);
    // Whatever the user does next anywhere in the program drops it.
    qApp->installEventFilter(this);
    return true;
}

void CellTableView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != late_edit_timer_.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    const QModelIndex index = late_edit_;
    drop_late_edit();
    if (index.isValid() && index == currentIndex() && hasFocus() && isVisible())
        QTableView::edit(index, AllEditTriggers, nullptr);
}

void CellTableView::focusOutEvent(QFocusEvent *event)
{
    drop_late_edit();
    QTableView::focusOutEvent(event);
}

void CellTableView::hideEvent(QHideEvent *event)
{
    drop_late_edit();
    QTableView::hideEvent(event);
}

void CellTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (current != late_edit_)
        drop_late_edit();
    QTableView::currentChanged(current, previous);
}

bool CellTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (late_edit_.isValid()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ContextMenu: drop_late_edit(); break;
        default: break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void CellTableView::drop_late_edit()
{
    if (!late_edit_.isValid() && !late_edit_timer_.isActive())
        return;
    late_edit_timer_.stop();
    late_edit_ = QPersistentModelIndex();
    qApp->removeEventFilter(this);
}
