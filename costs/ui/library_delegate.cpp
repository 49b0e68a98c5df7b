/*
 * Draws the entries of the library list, each on the background colour stored with it in
 * biblioteka_knr, and gives them a fixed row height. The model supplies only the entry's number,
 * under Qt::UserRole; text and slant come from TtKosztorysState.
 */
#include "costs/ui/library_delegate.h"

#include "core/records/kosztorysy.h"
#include "costs/tkosztorys_state.h"
#include "platform/colour_text.h"

#include <QPainter>

void LibraryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int entry = index.data(Qt::UserRole).toInt();
    // A number outside the library, as after it has shrunk, draws nothing.
    if (entry < 0 || entry >= int(biblioteka_knr.size()))
        return;
    bool italic = false;
    const QString text = TtKosztorysState::library_item_text(entry, &italic);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // Selection hides the entry's own colour.
    painter->fillRect(option.rect, selected ? option.palette.highlight().color()
                                            : platform::colour_to_qcolor(biblioteka_knr[std::size_t(entry)].kolor));
    QFont font = option.font;
    font.setItalic(italic);
    painter->setFont(font);
    painter->setPen(selected ? QColor(Qt::white) : option.palette.windowText().color());
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
}

QSize LibraryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), 15};
}
