// Short replays of what the random user (random_use_test.cpp) found, each the few actions
// that showed a fault, over the sample project in the started program.
#include "core/state/form1_state.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

class RandomUseReplaysTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    void show_page(Form1State::Page page)
    {
        QTabBar *tabs = program.form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(page)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, page);
    }

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
        program.form->resize(1100, 760);
    }

    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        program.leave();
    }

    // Another program may leave a clipboard that offers no format at all. Ctrl+V or
    // Shift+Ins into a text box of the particulars page then brought the program down
    // inside Qt's text control; the keys now do nothing, as over an empty clipboard.
    void pasting_a_clipboard_without_a_format_into_a_text_box_does_nothing()
    {
        show_page(Form1State::Page::ts_InfoTable);
        auto *box = program.form->findChild<QPlainTextEdit *>(QStringLiteral("tabs3"));
        QVERIFY(box && box->isVisible());
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        const QString text = box->toPlainText();
        for (const QKeyCombination keys : {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, keys.key(), keys.keyboardModifiers());
            QCOMPARE(box->toPlainText(), text);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("Ż"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->toPlainText().contains(QStringLiteral("Ż")));
    }
};

QTEST_MAIN(RandomUseReplaysTest)
#include "random_use_replays_test.moc"
