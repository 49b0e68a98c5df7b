#pragma once
#include "window_waits_support.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace user_keys {

// Keys as a user presses them: each goes to the widget with the focus (the active window
// when none has it), so that a key reaches only what the user would reach. A user's key
// comes after what the window system has queued before it (the activation of the window a
// closed dialog gave the keys back to): it waits for a window to have the keys, and one
// that none ever has fails the test instead of going nowhere.
inline QWidget *focused()
{
    const auto receiver = [] {
        QWidget *w = QApplication::focusWidget();
        return w ? w : QApplication::activeWindow();
    };
    if (!QTest::qWaitFor([&] { return receiver() != nullptr; }, window_waits::window_ms))
        QTest::qFail("no window has the keys", __FILE__, __LINE__);
    return receiver();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget *w = focused())
        QTest::keyClick(w, key, mods);
}

// Types `text` key by key where the focus is (the first key may open a cell's editor,
// which takes the rest).
inline void type(const QString &text)
{
    for (const QChar c : text)
        if (QWidget *w = focused())
            QTest::keyClick(w, c.toLatin1());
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
