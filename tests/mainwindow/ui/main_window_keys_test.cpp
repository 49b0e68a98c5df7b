// The keys of the windows in both languages: a command's shortcut never falls on the
// underlined letter of a menu or of a control the main window shows, and no two controls a
// window shows share an underlined letter, so that the key reaches what it names.
#include "core/state/form1_state.h"
#include "costs/ui/tkosztorys.h"
#include "platform/text_file.h"
#include "program_home_support.h"
#include "program_windows_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The Alt+letter key that the text's "&" underlines; none without one ("&&" is an "&").
QKeySequence mnemonic(const QString &text) { return QKeySequence::mnemonic(text); }

// Every underlined letter `window` answers to with Alt as it shows now: the menus of its
// menu bar and its controls shown (buttons, tabs, group boxes, labels of a control),
// disabled ones too (they take the key once enabled), each with what carries it.
QMultiMap<QKeySequence, QString> letters(QWidget &window)
{
    QMultiMap<QKeySequence, QString> out;
    const auto add = [&](const QString &text, const QString &what) {
        if (const QKeySequence key = mnemonic(text); !key.isEmpty())
            out.insert(key, what + " \"" + text + "\"");
    };
    if (auto *main = qobject_cast<QMainWindow *>(&window))
        for (QAction *menu : main->menuBar()->actions())
            if (menu->isVisible())
                add(menu->text(), "menu");
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisibleTo(&window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text(), button->objectName());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            add(box->title(), box->objectName());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(label->text(), label->objectName());
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(tabs->tabText(i), "tab");
    }
    return out;
}

// The letters two controls of `window` share as it shows now, "Alt+X: a, b".
QStringList shared_letters(QWidget &window)
{
    const QMultiMap<QKeySequence, QString> underlined = letters(window);
    QStringList shared;
    for (const QKeySequence &key : underlined.uniqueKeys())
        if (const QStringList what = underlined.values(key); what.size() > 1)
            shared << window.objectName() + " " + key.toString() + ": " + what.join(", ");
    return shared;
}

// The letters shared in every page of every tab widget of `window`, one page shown at a
// time; the pages shown before are shown again.
QStringList shared_letters_on_every_page(QWidget &window)
{
    QStringList shared = shared_letters(window);
    for (QTabWidget *pages : window.findChildren<QTabWidget *>()) {
        if (pages->window() != &window || !pages->isVisibleTo(&window))
            continue;
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            shared << shared_letters(window);
        }
        pages->setCurrentIndex(shown);
    }
    shared.removeDuplicates();
    return shared;
}

} // namespace

class MainWindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(program_.home.enter()); }
    void cleanup() { program_.leave(); }

    void shortcutsFallOnNoUnderlinedLetter_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("english") << 0;
        QTest::newRow("polski") << 1;
    }

    // Alt+K is the key of "Kosztorys"; in Polish the menu "&Kolizje i opisy" underlined the
    // same letter, Qt called the key ambiguous and it opened nothing. The estimate window
    // now opens every time the key is pressed.
    void shortcutsFallOnNoUnderlinedLetter()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        for (Form1State::Page page : {Form1State::Page::ts_Data, Form1State::Page::ts_DrawingPreview}) {
            form.set_active_page(page);
            const QMultiMap<QKeySequence, QString> underlined = letters(form);
            QVERIFY(underlined.size() > 10);
            QStringList clashes;
            for (QAction *action : form.findChildren<QAction *>())
                for (const QKeySequence &key : action->shortcuts())
                    for (const QString &what : underlined.values(key))
                        clashes << key.toString() + ": " + action->objectName() + " and " + what;
            QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("; ")));
        }

        form.set_active_page(Form1State::Page::ts_Data);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(&form, Qt::Key_K, Qt::AltModifier);
            auto *estimate = form.findChild<TtKosztorys *>(); // made when first shown
            QVERIFY(estimate);
            QVERIFY2(estimate->isVisible(), qPrintable(QString::number(round)));
            estimate->close();
            QVERIFY(!estimate->isVisible());
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        }
    }

    void noTwoControlsShareALetter_data() { shortcutsFallOnNoUnderlinedLetter_data(); }

    // Alt+P opened the menu "&Projekt" and, pressed again, showed the page "&Podgląd",
    // where the next letters changed the profile panel; "&Dane" shared its letter with a
    // menu. No two controls a window shows share an underlined letter, in the main window
    // (on each of its pages) and in every dialog.
    void noTwoControlsShareALetter()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        const auto made = make_windows_on_demand(*program_.form);
        // the treatment-plant page, shown by its command, has a tab of its own
        program_.form->action("a_SewageTreatmentPlant")->trigger();
        QVERIFY(program_.form->page_control()->isTabVisible(int(Form1State::Page::ts_SewageTreatmentPlant)));
        QStringList shared, windows;
        for (QWidget *window : program_windows()) {
            windows << window->objectName();
            // shown, as the user sees it: a window takes the language in force when it shows
            const bool shown = window->isVisible();
            window->show();
            QCoreApplication::processEvents();
            shared << shared_letters_on_every_page(*window);
            if (!shown)
                window->hide();
        }
        for (const char *name : {"Form1", "topcje", "tdane", "tkolizje", "tKosztorys", "tustawienia_wydruku"})
            QVERIFY2(windows.contains(QLatin1String(name)), name);
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join("\n")));
    }

    void noTwoItemsOfAMenuShareALetter_data() { shortcutsFallOnNoUnderlinedLetter_data(); }

    // The items of the menu "Profil" had no letters: the menu was opened by its letter and
    // left by the arrows. Every item of it has a letter now, and in no menu of the main
    // window do two items share one, so that a letter in an open menu runs what it names.
    void noTwoItemsOfAMenuShareALetter()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        QStringList shared, without;
        for (QMenu *menu : form.findChildren<QMenu *>()) {
            emit menu->aboutToShow(); // the items it makes as it opens
            QMultiMap<QKeySequence, QString> underlined;
            for (QAction *item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible())
                    continue;
                const QKeySequence key = mnemonic(item->text());
                if (!key.isEmpty())
                    underlined.insert(key, item->text());
                else if (menu == form.menu("mi_Profile"))
                    without << item->text();
            }
            for (const QKeySequence &key : underlined.uniqueKeys())
                if (const QStringList what = underlined.values(key); what.size() > 1)
                    shared << menu->objectName() + " " + key.toString() + ": " + what.join(", ");
        }
        QVERIFY(form.menu("mi_Profile")->actions().size() >= 8);
        QVERIFY2(without.isEmpty(), qPrintable(without.join(", ")));
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join("\n")));
    }

    void theProjectMenuLetterOpensTheMenuEveryTime_data() { shortcutsFallOnNoUnderlinedLetter_data(); }

    // Alt with the letter of "Projekt", Esc, and again: the menu opens each time and the
    // page stays; pressed again it showed the page "Podgląd".
    void theProjectMenuLetterOpensTheMenuEveryTime()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        QMenu *project = form.menu("mi_Project");
        const QKeySequence letter = mnemonic(project->title());
        QVERIFY(!letter.isEmpty());
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(QApplication::focusWidget(), letter[0].key(), letter[0].keyboardModifiers());
            QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(project));
            QTest::keyClick(project, Qt::Key_Escape);
            QTRY_VERIFY(!project->isVisible());
            QCOMPARE(form.page_control()->currentIndex(), int(Form1State::Page::ts_Data));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // out of the menu bar
        }
    }

private:
    // The program started on the sample project with the language of the options.
    bool start_in(int language)
    {
        return platform::write_text_file(program_.home.config("trasomat.ini"),
                                         "[inne]\r\nlang=" + QByteArray::number(language) + "\r\n",
                                         platform::TextEncoding::Utf8, true)
               && program_.start({program_.home.project()});
    }

    RunningProgram program_;
};

QTEST_MAIN(MainWindowKeysTest)
#include "main_window_keys_test.moc"
