#pragma once
#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace user_keys {

// Keys as a user presses them: each goes to the widget with the focus (the active window
// when none has it), so that a key reaches only what the user would reach.
inline QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focused(), key, mods); }

// Types `text` key by key where the focus is (the first key may open a cell's editor,
// which takes the rest).
inline void type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(focused(), c.toLatin1());
}

// Whether `w` is `ancestor` or lies in it.
inline bool within(const QWidget *w, const QWidget *ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace user_keys
