#pragma once
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

// An item delegate that remembers the cell editor it has open, can commit it from outside
// (a dialog closing while a cell is being edited) and offers the editor's events to a hook
// before its own handling of Enter, Escape and Tab.
class EditorTrackingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // The open editor, nullptr when none.
    QWidget *editor() const { return editor_; }
    // Stores the open editor's text in its cell and closes the editor.
    void commit();

    // Called with each event of the open editor; true withholds the event.
    std::function<bool(QWidget *editor, QEvent *event)> editor_event;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    mutable QPointer<QWidget> editor_;
};
