#pragma once
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

// Shows the window and makes it the active one, so that its shortcuts work.
inline bool show_active(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, window_waits::window_ms);
}

// The grid's open cell editor; closed editors linger until the event loop deletes them.
inline QLineEdit *open_cell_editor(QTableWidget *grid)
{
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    return editor;
}

inline QString cell_text(QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? item->text() : QString();
}
