#pragma once
#include "mainwindow/ui/random_use_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <vector>

namespace random_use {

// Drives every window that opens over the main window from that window's own event loop,
// one action each time the loop runs, as a user at the keyboard: message boxes, menus,
// popup lists, progress windows, and through dialog_action any other dialog. It closes
// them when asked (Esc, Esc, the window's close, Cancel, OK: one that stays open has no
// way out), and watches for a modal loop with nothing on screen, a window the window
// system never shows, a modal window run from inside the menu bar's own event and a flood
// of message boxes. Every action is a numbered line of the log.
class WindowDriver : public QObject {
public:
    WindowDriver(quint64 seed, ActionLog &log) : dice_(seed), log_(log)
    {
        qApp->installEventFilter(this);
        connect(&watch_, &QTimer::timeout, this, [this] { look_for_a_lost_window(); });
        watch_.start(200);
    }

    ~WindowDriver() override
    {
        watch_.stop();
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Shortcut || type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
            if (qobject_cast<QMenuBar *>(watched))
                menu_bar_event_ = event;
            else if (event == menu_bar_event_)
                menu_bar_event_ = nullptr; // the menu bar left it to its parent: its own part is over
        }
        if (type != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow() || (w->windowModality() == Qt::NonModal && !(w->windowType() == Qt::Popup)))
            return false;
        note(QStringLiteral("opens: ") + describe(w));
        // A modal window run from inside the menu bar's own key or click (a cell's commit
        // when the menu takes the focus) leaves the menu bar to go on after it closes, with
        // what the window changed under it.
        if (menu_bar_event_ && w->windowType() != Qt::Popup)
            fail(QStringLiteral("a modal window opens inside the menu bar's own event: ") + describe(w));
        // A window shown again starts afresh (the program keeps most of its windows).
        w->setProperty(attempts_property, 0);
        w->setProperty(closing_property, false);
        // What opens while the run closes windows is closed too.
        const bool closing = std::any_of(driving_.begin(), driving_.end(), [](const QPointer<QWidget> &d) {
            return d && d->property(closing_property).toBool();
        });
        if (closing_all_ || close_new_windows_ || closing)
            w->setProperty(closing_property, true);
        if (qobject_cast<QMessageBox *>(w) && ++box_streak_ > max_box_streak && failure_.isEmpty())
            fail(QStringLiteral("%1 message boxes one after another from one action; the last: %2")
                     .arg(box_streak_)
                     .arg(describe(w)));
        schedule(w);
        return false;
    }

    // One action in an ordinary dialog `w` (not a message box, menu, list or progress window).
    virtual void dialog_action(QWidget *w) = 0;

    static constexpr const char *pending_property = "random_use_pending";
    static constexpr const char *closing_property = "random_use_closing";
    static constexpr const char *attempts_property = "random_use_close_attempts";
    static constexpr const char *stopping_property = "random_use_stopping_looks";
    static constexpr int max_box_streak = 10;

    // --- the log and the end of a run ---

    void act(const QString &where, const QString &what)
    {
        ++done_;
        log_.add(QStringLiteral("#%1 %2: %3").arg(done_).arg(where, what));
    }
    void note(const QString &what) { log_.add(QStringLiteral("   %1").arg(what)); }

    void fail(const QString &what)
    {
        if (!failure_.isEmpty())
            return;
        failure_ = what;
        closing_all_ = true;
        note(QStringLiteral("FAILURE: ") + what);
    }

    // Lets the program do what it posted (deferred deletions too).
    void settle()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Closes whatever is still open at the end of the run.
    void wind_down()
    {
        closing_all_ = true;
        for (int i = 0; i < 200 && top_window(); ++i) {
            schedule(top_window());
            settle();
        }
        if (QWidget *left = top_window())
            fail(QStringLiteral("a window stays open at the end of the run: ") + describe(left));
    }

    // --- windows over the main window ---

    // Drives `w` from its own event loop: one action when the loop runs next.
    void schedule(QWidget *w)
    {
        if (!w || w->property(pending_property).toBool())
            return;
        w->setProperty(pending_property, true);
        QTimer::singleShot(0, w, [this, w] {
            w->setProperty(pending_property, false);
            drive(w);
        });
    }

    // One action in `w` when it is the window on top; then the window on top is driven next.
    void drive(QWidget *w)
    {
        if (!w->isVisible() || top_window() != w || being_driven(w))
            return;
        const std::size_t depth = driving_.size();
        driving_.emplace_back(w);
        if (w->windowType() != Qt::Popup)
            make_active(w);
        if (w->property(closing_property).toBool() || done_ >= budget_)
            close_step(w);
        else if (auto *menu = qobject_cast<QMenu *>(w))
            menu_action(menu);
        else if (w->windowType() == Qt::Popup)
            list_popup_action(w);
        else if (auto *box = qobject_cast<QMessageBox *>(w))
            box_action(box);
        else if (auto *progress = qobject_cast<QProgressDialog *>(w))
            progress_action(progress);
        else
            dialog_action(w);
        driving_.resize(depth);
        if (QWidget *top = top_window(); top && !being_driven(top))
            schedule(top);
    }

    bool being_driven(const QWidget *w) const
    {
        return std::any_of(driving_.begin(), driving_.end(), [w](const QPointer<QWidget> &d) { return d == w; });
    }

    // A nested event loop that runs while no window is on screen blocks the program for
    // good; so does a modal window that the window system never shows.
    void look_for_a_lost_window()
    {
        QWidget *top = top_window();
        const bool lost_loop = !top && QThread::currentThread()->loopLevel() > base_loop_level_;
        const bool unseen = top && top->windowHandle() && !top->windowHandle()->isExposed();
        lost_checks_ = lost_loop || unseen ? lost_checks_ + 1 : 0;
        if (top && top->property(stopping_property).isValid())
            top->setProperty(pending_property, false);
        if (top && !being_driven(top))
            schedule(top);
        if (lost_checks_ < 50) // 10 s when quiet; the checks come no faster on a loaded machine
            return;
        lost_checks_ = 0;
        fail(unseen ? QStringLiteral("a modal window is never on screen: ") + describe(top)
                    : QStringLiteral("a modal event loop runs with no window on screen to end it"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->done(QDialog::Rejected);
    }

    // A window that took its Cancel and stays until its work has stopped (its Cancel greyed
    // meanwhile) is looked at again at each beat of the watch until it closes; each look
    // counts no attempt. Only one still stopping after far more beats than any work takes
    // to stop (a hang) goes on to the attempts. A window whose Cancel is greyed before any
    // attempt to close it is not stopping: it waits for a key (the colour dialog picking a
    // colour from the screen takes Esc), and took for stopping it was left alone until
    // the run's watch took the silence for a hang.
    bool stopping(QWidget *w)
    {
        if (w->property(attempts_property).toInt() == 0)
            return false;
        QAbstractButton *cancel = button_of(w, cancel_words(), true);
        if (!cancel || cancel->isEnabled())
            return false;
        const int looks = w->property(stopping_property).toInt() + 1;
        w->setProperty(stopping_property, looks);
        if (looks > 600)
            return false;
        w->setProperty(pending_property, true); // the watch's next beat looks again
        return true;
    }

    // Esc, Esc, the window's close, its Cancel (or No), its OK: a window that is still open
    // after all of them has no way out.
    void close_step(QWidget *w)
    {
        w->setProperty(closing_property, true);
        if (stopping(w))
            return;
        const int attempt = w->property(attempts_property).toInt();
        w->setProperty(attempts_property, attempt + 1);
        const QString where = describe(w);
        const auto press = [&](QAbstractButton *b, const QString &why) {
            act(where, QStringLiteral("close: click %1 (%2)").arg(describe(b), why));
            click(b, b->rect().center());
        };
        if (auto *box = qobject_cast<QMessageBox *>(w); box && attempt == 0) {
            if (QAbstractButton *no = box->button(QMessageBox::No))
                return press(no, QStringLiteral("No"));
        }
        if (attempt <= 1 || (w->windowType() == Qt::Popup && attempt == 2)) {
            act(where, QStringLiteral("close: Esc"));
            key(focus_in(w), Qt::Key_Escape);
        } else if (attempt == 2 || (w->windowType() == Qt::Popup && attempt == 3)) {
            act(where, QStringLiteral("close: the window's close"));
            w->close();
        } else if (QAbstractButton *b = button_of(w, attempt == 3 ? cancel_words() : ok_words()); b && attempt <= 4) {
            press(b, attempt == 3 ? QStringLiteral("Cancel") : QStringLiteral("OK"));
        } else if (attempt <= 4) {
            act(where, QStringLiteral("close: Esc"));
            key(focus_in(w), Qt::Key_Escape);
        } else {
            fail(QStringLiteral("a window without a way out: %1 stays open after Esc, its close and its "
                                "Cancel").arg(where));
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->done(QDialog::Rejected);
            else
                w->hide();
        }
    }

    void menu_action(QMenu *menu)
    {
        QList<QAction *> items;
        for (QAction *a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !menu->actionGeometry(a).isEmpty() &&
                a->objectName() != QLatin1String("a_Exit"))
                items << a;
        const QString where = describe(menu) + QStringLiteral(" (menu)");
        if (items.isEmpty() || dice_.chance(12)) {
            act(where, QStringLiteral("Esc"));
            key(menu, Qt::Key_Escape);
            return;
        }
        QAction *a = dice_.pick(items);
        QString text = a->text();
        text.remove(QLatin1Char('&'));
        const QString submenu = a->menu() ? QStringLiteral(" (submenu)") : QString();
        act(where, QStringLiteral("click item \"%1\"%2").arg(text, submenu));
        box_streak_ = 0;
        click(menu, menu->actionGeometry(a).center());
    }

    // A popup list (a combo box's): a few steps down, then Enter or Esc.
    void list_popup_action(QWidget *popup)
    {
        const int steps = dice_.below(5);
        const bool take = dice_.chance(75);
        act(describe(popup) + QStringLiteral(" (popup)"),
            QStringLiteral("Down x%1, %2").arg(steps).arg(take ? QStringLiteral("Enter") : QStringLiteral("Esc")));
        QWidget *target = focus_in(popup);
        for (int i = 0; i < steps; ++i)
            key(target, Qt::Key_Down);
        if (QApplication::activePopupWidget() == popup)
            key(focus_in(popup), take ? Qt::Key_Return : Qt::Key_Escape);
    }

    void box_action(QMessageBox *box)
    {
        const QString where = describe(box);
        if (QAbstractButton *b = planned_answer_ && box->text().contains(planned_answer_->asking)
                                     ? button_of(box, planned_answer_->yes ? QStringList{"Tak", "Yes"}
                                                                           : QStringList{"Nie", "No"})
                                     : nullptr) {
            planned_answer_.reset();
            act(where, QStringLiteral("click %1 (as planned)").arg(describe(b)));
            click(b, b->rect().center());
            return;
        }
        const QList<QAbstractButton *> buttons = box->buttons();
        const int r = dice_.below(100);
        if (r < 60 && !buttons.isEmpty()) {
            QAbstractButton *b = dice_.pick(buttons);
            act(where, QStringLiteral("click %1").arg(describe(b)));
            click(b, b->rect().center());
        } else if (r < 78) {
            act(where, QStringLiteral("Esc"));
            key(focus_in(box), Qt::Key_Escape);
        } else if (r < 94) {
            act(where, QStringLiteral("Enter"));
            key(focus_in(box), Qt::Key_Return);
        } else {
            act(where, QStringLiteral("Tab, Space"));
            key(focus_in(box), Qt::Key_Tab);
            key(focus_in(box), Qt::Key_Space);
        }
    }

    // A progress window: now and then its Cancel; otherwise the work goes on.
    void progress_action(QProgressDialog *progress)
    {
        if (!dice_.chance(20))
            return;
        if (dice_.chance(50)) {
            act(describe(progress), QStringLiteral("Esc"));
            key(focus_in(progress), Qt::Key_Escape);
        } else if (QAbstractButton *b = button_of(progress, cancel_words())) {
            act(describe(progress), QStringLiteral("click %1").arg(describe(b)));
            click(b, b->rect().center());
        }
    }

    // --- events ---

    // Every key and click of the run goes through these, which end what the menu bar's
    // events marked (see eventFilter).
    void key(QWidget *target, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (target)
            QTest::keyClick(target, k, mods);
        if (mods.testFlag(Qt::AltModifier))
            note_animated_clicks();
        menu_bar_event_ = nullptr;
    }

    // A button's mnemonic (Alt+letter) presses it at once and clicks it a moment later, from
    // a timer, which clicks even when the button has been released since (the focus gone
    // elsewhere releases it): the buttons pressed so are noted until they are clicked.
    void note_animated_clicks()
    {
        for (QWidget *w : QApplication::allWidgets()) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (!b || !b->isDown() || animated_.contains(b))
                continue;
            animated_ << b;
            connect(b, &QAbstractButton::clicked, this, [this, b] { animated_.removeAll(b); });
        }
    }

    // Waits until every click a mnemonic started has landed (or its button is gone), however
    // late its timer comes.
    void finish_animated_clicks()
    {
        const bool landed = QTest::qWaitFor(
            [this] {
                animated_.removeIf([](const QPointer<QAbstractButton> &b) { return b.isNull(); });
                return animated_.isEmpty() || QApplication::activePopupWidget();
            },
            window_waits::condition_ms);
        if (!landed)
            fail(QStringLiteral("a click a mnemonic started never lands: ") + describe(animated_.first()));
        animated_.clear();
        settle();
    }

    void click(QWidget *target, const QPoint &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(target, button, mods, at);
        menu_bar_event_ = nullptr;
    }

    void double_click(QWidget *target, const QPoint &at)
    {
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        menu_bar_event_ = nullptr;
    }

    // One character as its key: Tab and line breaks as their keys, other characters with
    // their text.
    void type_character(QWidget *target, QChar c)
    {
        if (c == u'\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        menu_bar_event_ = nullptr;
    }

    void context_menu(QWidget *target, const QPoint &at)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        menu_bar_event_ = nullptr;
    }

    Dice dice_;
    ActionLog &log_;
    QTimer watch_;
    std::vector<QPointer<QWidget>> driving_; // the windows whose action runs, outermost first
    QString failure_;
    int budget_ = 0;
    int done_ = 0;
    int box_streak_ = 0;
    int lost_checks_ = 0;
    int base_loop_level_ = 0;
    QList<QPointer<QAbstractButton>> animated_; // pressed by a mnemonic, not yet clicked
    bool closing_all_ = false;
    bool close_new_windows_ = false; // every window that opens is closed at once (looking)
    const QEvent *menu_bar_event_ = nullptr; // a key or click the menu bar is handling
    // The answer to the next message box whose text holds `asking`, instead of a throw.
    struct PlannedAnswer {
        QString asking;
        bool yes;
    };
    std::optional<PlannedAnswer> planned_answer_;
};

} // namespace random_use
