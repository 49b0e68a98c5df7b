/*
 * Remembers the editor widget that the base class creates and forgets it on commit or destruction.
 * The pointer is a QPointer, so it also turns null if the widget is deleted elsewhere.
 */
#include "files/particulars/ui/editor_tracking_delegate.h"

QWidget *EditorTrackingDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor_ = editor;
    return editor;
}

void EditorTrackingDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Destroying an earlier editor must not drop the track of a newer one.
    if (editor == editor_)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void EditorTrackingDelegate::commit()
{
    QWidget *editor = editor_;
    if (!editor)
        return;
    // Cleared before the signals, so a nested commit() from their handlers finds no editor and
    // returns.
    editor_ = nullptr;
    // The text is committed first, while the editor still exists.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool EditorTrackingDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && editor == editor_ && editor_event && editor_event(editor, event))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
