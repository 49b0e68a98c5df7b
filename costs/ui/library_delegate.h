#pragma once
#include <QStyledItemDelegate>

// A row of a list of position-library entries (the entry's index in `biblioteka_knr` as
// the item's user data): the entry's colour behind, the highlight when selected, the
// entry's text as the library list shows it, aliases in italics.
class LibraryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
