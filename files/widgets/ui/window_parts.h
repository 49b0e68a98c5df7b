#pragma once
#include <QString>

class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QWidget;

// Small parts the program's windows are built of.

// `widget` with the object name `name`, by which the window translation and the tests
// find it.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A flat tool button that shows its caption only, named for the window translation.
QToolButton *text_tool_button(QWidget *parent, const char *name, const QString &caption);

// Sets a grid cell's text, making its item when it has none; an unchanged text is left
// alone, so that the view is not told of a change. Returns the cell's item.
QTableWidgetItem *set_cell_text(QTableWidget *table, int row, int col, const QString &text);
