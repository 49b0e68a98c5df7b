#pragma once
#include "files/project/project_writer.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/ui/program_home_support.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <utility>
#include <vector>

// What the window tests of a drawing made apart (printing, the preview) look at: the window
// it is made under, the files it leaves, the main window's paints, and the two ways a user
// stops it.
namespace drawing_run {

// The window of the drawing being made: the modal window with a bar.
inline QDialog *progress_window()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(window); d && d->isVisible() && d->findChild<QProgressBar *>())
            return d;
    return nullptr;
}

// The project as a save to `path` writes it.
inline QByteArray saved_project(const QString &path)
{
    if (!write_project_file(path).ok)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray drawing_file()
{
    QFile file(drawing_file_path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `window` active again after a dialog, as the window system makes it.
inline bool made_active(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); }, window_waits::window_ms);
}

// Counts a widget's paints.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// Esc, and a click on Anuluj, in the drawing's window.
inline std::vector<std::pair<const char *, std::function<void(QDialog &)>>> stops()
{
    return {
        {"Esc", [](QDialog &window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"Anuluj",
         [](QDialog &window) {
             QPushButton *anuluj = nullptr;
             for (QPushButton *button : window.findChildren<QPushButton *>())
                 if (button->text() == QStringLiteral("Anuluj"))
                     anuluj = button;
             QVERIFY(anuluj);
             QTest::mouseClick(anuluj, Qt::LeftButton);
         }},
    };
}

} // namespace drawing_run
