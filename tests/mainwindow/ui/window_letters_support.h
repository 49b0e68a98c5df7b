#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMultiMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <functional>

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

// A captioned control of a window: what its letter reaches, and its rank for a letter
// (0 a field's label, 1 a group's title, 2 a check box or a choice). The letters left go
// first to the labels of fields, then to the groups' titles (which take the keys into the
// group), then to check boxes and choices.
struct Captioned {
    QWidget *holder = nullptr;
    QString caption;
    QWidget *target = nullptr;
    int rank = 0;
};

// The captioned controls shown in `area`.
inline QList<Captioned> captioned_controls(QWidget &area)
{
    QList<Captioned> out;
    for (QWidget *w : area.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            out.append({w, label->text(), label->buddy(), 0});
        else if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty())
            out.append({w, group->title(), group, 1});
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            out.append({w, button->text(), button, 2});
    }
    return out;
}

inline QString name_of(const QObject *o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// For a control without a letter, the first letter of its caption it could take ("name X
// (from holder)"): one `holders` gives no taker, or only captioned controls ranked lower
// (`rank`), which could give it up. Empty when every letter of its caption is held as it
// should be (or the control has a letter).
inline QString letter_it_could_take(const Captioned &c, const std::function<QList<QObject *>(const QKeySequence &)> &holders,
                                    const QHash<const QObject *, int> &rank)
{
    if (!alt_letter(c.caption).isEmpty())
        return {};
    for (const QChar letter : c.caption.toUpper()) {
        if (letter < 'A' || letter > 'Z')
            continue;
        const QList<QObject *> held_by = holders(QKeySequence(Qt::ALT | Qt::Key(letter.unicode())));
        if (std::all_of(held_by.cbegin(), held_by.cend(), [&](QObject *h) { return rank.value(h, -1) > c.rank; }))
            return name_of(c.holder) + " " + letter + (held_by.isEmpty() ? QString() : " (from " + name_of(held_by.front()) + ")");
    }
    return {};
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
