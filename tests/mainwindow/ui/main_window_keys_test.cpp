// The keys of the main window in both languages: a command's shortcut never falls on the
// underlined letter of a menu or of a control the window shows, so that the key reaches
// what it names.
#include "core/state/form1_state.h"
#include "costs/ui/tkosztorys.h"
#include "platform/text_file.h"
#include "program_home_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QtTest>

namespace {

// The Alt+letter key that the text's "&" underlines; none without one ("&&" is an "&").
QKeySequence mnemonic(const QString &text) { return QKeySequence::mnemonic(text); }

// Every underlined letter the window answers to with Alt while `page` shows: the menus of
// the menu bar and the controls shown (buttons, tabs, group boxes, labels of a control),
// each with what carries it.
QMultiMap<QKeySequence, QString> letters(TForm1 &form)
{
    QMultiMap<QKeySequence, QString> out;
    const auto add = [&](const QString &text, const QString &what) {
        if (const QKeySequence key = mnemonic(text); !key.isEmpty())
            out.insert(key, what + " \"" + text + "\"");
    };
    for (QAction *menu : form.menuBar()->actions())
        if (menu->isVisible())
            add(menu->text(), "menu");
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&form) || !w->isEnabled())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text(), button->objectName());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            add(box->title(), box->objectName());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(label->text(), label->objectName());
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), "tab");
    }
    return out;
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
        QVERIFY(platform::write_text_file(program_.home.config("trasomat.ini"),
                                          "[inne]\r\nlang=" + QByteArray::number(language) + "\r\n",
                                          platform::TextEncoding::Utf8, true));
        QVERIFY(program_.start({program_.home.project()}));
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
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(&form, Qt::Key_K, Qt::AltModifier);
            auto *estimate = form.findChild<TtKosztorys *>(); // made when first shown
            QVERIFY(estimate);
            QVERIFY2(estimate->isVisible(), qPrintable(QString::number(round)));
            estimate->close();
            QVERIFY(!estimate->isVisible());
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
        }
    }

private:
    RunningProgram program_;
};

QTEST_MAIN(MainWindowKeysTest)
#include "main_window_keys_test.moc"
