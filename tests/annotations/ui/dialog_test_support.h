#pragma once
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs `inside` on the modal window once it shows; a window a failed check left open is
// closed, so that the test ends.
inline void when_shown(std::function<void()> inside)
{
    QTimer::singleShot(0, [inside] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        inside();
        while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// Shows the window and makes it the active one, so that its shortcuts work.
inline bool show_active(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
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
