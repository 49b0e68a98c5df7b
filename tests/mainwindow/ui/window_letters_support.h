#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMultiMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace window_letters {

// The caption's underlined letter as the Alt key that reaches it, Alt+A..Alt+Z only (a
// letter outside them is no key of a keyboard's letter row); none without one.
inline QKeySequence alt_letter(const QString &caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty() || key[0].keyboardModifiers() != Qt::AltModifier || key[0].key() < Qt::Key_A
        || key[0].key() > Qt::Key_Z)
        return {};
    return key;
}

// Every Alt+letter key `window` answers to as it shows now, each with what takes it: the
// menus of its menu bar, the commands' Alt shortcuts, every tab of a tab bar shown (a tab
// shown later keeps its letter), and the underlined letters of the buttons, titled groups
// and labels of a control shown. Qt goes round the takers of a key one press at a time,
// so a key with two takers reaches neither at once.
inline QMultiMap<QKeySequence, QObject *> taken(QWidget &window)
{
    QMultiMap<QKeySequence, QObject *> out;
    const auto add = [&](const QKeySequence &key, QObject *what) {
        if (!key.isEmpty())
            out.insert(key, what);
    };
    if (auto *main = qobject_cast<QMainWindow *>(&window))
        for (QAction *menu : main->menuBar()->actions())
            if (menu->isVisible())
                add(alt_letter(menu->text()), menu);
    for (QAction *action : window.findChildren<QAction *>())
        for (const QKeySequence &key : action->shortcuts())
            if (key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier && key[0].key() >= Qt::Key_A
                && key[0].key() <= Qt::Key_Z)
                add(key, action);
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisible())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(alt_letter(button->text()), w);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(alt_letter(group->title()), w);
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(alt_letter(label->text()), w);
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(alt_letter(tabs->tabText(i)), tabs);
    }
    return out;
}

// The keys of `taken` with more than one taker, "Alt+X: a, b".
inline QStringList shared(const QMultiMap<QKeySequence, QObject *> &taken)
{
    QStringList out;
    for (const QKeySequence &key : taken.uniqueKeys()) {
        const QList<QObject *> takers = taken.values(key);
        if (takers.size() < 2)
            continue;
        QStringList names;
        for (QObject *taker : takers)
            names << (taker->objectName().isEmpty() ? QString::fromLatin1(taker->metaObject()->className())
                                                    : taker->objectName());
        out << key.toString() + ": " + names.join(", ");
    }
    return out;
}

} // namespace window_letters
