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

namespace {

const char *slot_property = "cell_slot";
const char *node_property = "cell_node";

GridSlot slot_of_editor(const QLineEdit *line) { return GridSlot(uint8_t(line->property(slot_property).toInt())); }

// Whether the focus went out of the editor to another widget (as the delegate's own end
// of an edit on focus loss reads it): a menu that opens over the editor leaves it there.
bool focus_left(const QLineEdit *line)
{
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == line)
            return false;
    return true;
}

// Shift+Enter in the comment cell: a line break, as a comment keeps it ("\P").
bool is_comment_line_break(const QLineEdit *line, const QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return enter && mods == Qt::ShiftModifier && slot_of_editor(line) == pozycje_kolumn[LogicalColumn::kom];
}

} // namespace

CellEditDelegate::CellEditDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *CellEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const auto slot = slot_of ? slot_of(index) : std::nullopt;
    if (!slot)
        return nullptr;
    auto *editor = new LineEdit(parent);
    editor->setObjectName("cell_editor");
    editor->setFrame(false);
    editor->setProperty(slot_property, int(slot->value));
    editor->setProperty(node_property, node_of ? node_of(index) : -1);
    editor->installEventFilter(const_cast<CellEditDelegate *>(this));
    sg1.EditorMode = true;
    return editor;
}

void CellEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void CellEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    if (held_ == line) {
        // A refused number is reported after the event that ends the edit; a name held
        // for its questions is committed now, by the command or the cursor move that ends
        // the edit.
        if (held_refused_)
            return;
        held_ = nullptr;
    }
    sg1.EditorMode = false;
    model->setData(index, line->text(), Qt::EditRole);
}

void CellEditDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    sg1.EditorMode = false;
    if (editor_closed)
        editor_closed();
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellEditDelegate::hold_on_focus_out(QLineEdit *line, const QEvent *event)
{
    if (event->type() != QEvent::FocusOut || !focus_left(line))
        return false;
    const GridSlot slot = slot_of_editor(line);
    const QString text = line->text();
    if (!commit_may_stop(slot, line->property(node_property).toInt(), text))
        return false;
    held_ = line;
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
    const QPointer<QLineEdit> line = held_;
    const QString text = held_text_;
    const bool refused = held_refused_;
    held_ = nullptr;
    held_refused_ = false;
    held_job_ = false;
    if (refused) {
        platform::ui().error(number_format_error_text(text));
        if (line) {
            line->setFocus();
            line->selectAll();
        }
    } else if (line && !line->hasFocus()) {
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
    }
}

bool CellEditDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *line = qobject_cast<QLineEdit *>(watched);
    // The editor stays open; the line edit still hears that it lost the focus.
    if (line && hold_on_focus_out(line, event))
        return false;
    if (line && event->type() == QEvent::KeyRelease && key_released)
        key_released(line, static_cast<QKeyEvent *>(event));
    if (line && event->type() == QEvent::MouseButtonPress && clicked)
        clicked(line);
    if (line && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (is_comment_line_break(line, key)) {
            line->insert(QStringLiteral("\\P"));
            return true;
        }
        if (list_key && list_key(line, key))
            return true;
        if (command_key && command_key(key))
            return true;
        const QString text = key->text();
        const bool modifier = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (text.size() == 1 && !modifier && (text[0].isPrint() || text[0] == QChar(8))) {
            const GridSlot slot = slot_of_editor(line);
            const QChar typed = text[0];
            const QChar accepted = sg1KeyPress(slot, typed, line->text());
            if (accepted.isNull()) {
                platform::ui().beep();
                return true;
            }
            if (accepted != typed) {
                line->insert(QString(accepted));
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
