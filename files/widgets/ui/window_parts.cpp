/*
 * Makes caption-only buttons and fills grid cells; the objects returned belong to the parent or
 * table passed in.
 */
#include "files/widgets/ui/window_parts.h"

#include <QTableWidget>
#include <QToolButton>

QToolButton *text_tool_button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

QTableWidgetItem *set_cell_text(QTableWidget *table, int row, int col, const QString &text)
{
    QTableWidgetItem *item = table->item(row, col);
    if (!item) {
        item = new QTableWidgetItem(text);
        // The table takes ownership here; the item already carries its text, so the view hears of
        // one change.
        table->setItem(row, col, item);
    } else if (item->text() != text) {
        item->setText(text);
    }
    return item;
}
