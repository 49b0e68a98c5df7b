// The estimate window of the running program, opened from the main window and closed
// again and again (from its frame, by Esc), the question about the unsaved estimate
// answered "Nie" in its real message box each time: the window comes back every time.
#include "core/records/kosztorysy.h"
#include "costs/ui/tkosztorys.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class EstimateWindowReopenTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
    }
    void cleanup() { program_.leave(); }

    void theWindowComesBackAfterEveryClose()
    {
        platform::WidgetUi widget_ui(program_.form.get());
        platform::set_ui(&widget_ui);
        int asked = 0;
        QTimer answer;
        answer_no(answer, asked, false);
        TtKosztorys *window = nullptr;
        for (int round = 0; round < 3; ++round) {
            program_.form->action("a_Calculation")->trigger();
            if (round == 0) // the window is made when first shown, and kept
                window = program_.form->findChild<TtKosztorys *>();
            QVERIFY(window);
            QCOMPARE(program_.form->findChild<TtKosztorys *>(), window);
            QVERIFY2(QTest::qWaitForWindowExposed(window, window_waits::window_ms), qPrintable(QString::number(round)));
            if (round == 0)
                QTest::mouseClick(window->tools->widgetForAction(window->a_CalcMake), Qt::LeftButton);
            QVERIFY(!kosztorysy_projektu.otwarte_kosztorysy.empty());
            // The frame's close button: the window system asks the window to close.
            QCloseEvent close;
            QApplication::sendEvent(window->windowHandle(), &close);
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(asked, round + 1); // the estimate stays unsaved, so each close asks
        }
        answer.stop();
        platform::set_ui(&program_.home.ui->fake);
        program_.form->action("a_Calculation")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(window, window_waits::window_ms));
    }

    // Minimising the estimate window minimised the main window with it: the window manager
    // takes a window's transient windows along. The estimate window stands beside the
    // main window, with a minimise button of its own, opened again and again.
    void minimisingTheWindowLeavesTheMainWindowShown()
    {
        for (int round = 0; round < 2; ++round) {
            program_.form->action("a_Calculation")->trigger();
            auto *window = program_.form->findChild<TtKosztorys *>();
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window, window_waits::window_ms));
            QVERIFY(window->isWindow());
            QCOMPARE(window->windowHandle()->transientParent(), nullptr);
            QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            window->showMinimized();
            QTRY_VERIFY(window->isMinimized());
            QVERIFY(!program_.form->isMinimized());
            QVERIFY(program_.form->isVisible());
            window->close();
            QTRY_VERIFY(!window->isVisible());
        }
    }

    // The user's way: the window opened by the main window's key, the estimate generated
    // by its own key, closed by Esc and by the frame in turn, the question answered by a
    // click on "Nie" and by Esc on the box; on the sample and on a new project (whose empty
    // estimate asks nothing). The window is shown and active after every opening.
    void theWindowComesBackWhicheverWayItIsClosed_data()
    {
        QTest::addColumn<bool>("sample");
        QTest::newRow("sample") << true;
        QTest::newRow("new project") << false;
    }
    void theWindowComesBackWhicheverWayItIsClosed()
    {
        QFETCH(bool, sample);
        if (!sample) {
            program_.leave();
            QVERIFY(program_.home.enter());
            QVERIFY(program_.start({}));
        }
        platform::WidgetUi widget_ui(program_.form.get());
        platform::set_ui(&widget_ui);
        int asked = 0;
        QTimer answer;
        answer_no(answer, asked, true);
        TtKosztorys *window = nullptr; // made when first shown, then kept
        const auto open = [&] {
            program_.form->activateWindow();
            if (!QTest::qWaitForWindowActive(program_.form.get(), window_waits::window_ms))
                return false;
            QTest::keyClick(program_.form.get(), Qt::Key_K, Qt::AltModifier);
            if (!window)
                window = program_.form->findChild<TtKosztorys *>();
            return window && QTest::qWaitForWindowExposed(window, window_waits::window_ms) && QTest::qWaitForWindowActive(window, window_waits::window_ms);
        };
        for (int round = 0; round < 4; ++round) {
            const QByteArray what = "round " + QByteArray::number(round);
            QVERIFY2(open(), what);
            if (round == 0) {
                QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
                QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(1));
            }
            if (round % 2 == 0) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                QCloseEvent close;
                QApplication::sendEvent(window->windowHandle(), &close);
            }
            QTRY_VERIFY2(!window->isVisible(), what);
            QCOMPARE(asked, sample ? round + 1 : 0);
            QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(1));
        }
        answer.stop();
        platform::set_ui(&program_.home.ui->fake);
        QVERIFY(open());
        QVERIFY(window->isVisible());
    }

private:
    // Answers each question of the real message box "Nie" by a click, counting them in
    // `asked`; with `by_escape_too` every second one by Esc on the box.
    void answer_no(QTimer &timer, int &asked, bool by_escape_too)
    {
        connect(&timer, &QTimer::timeout, this, [&asked, by_escape_too] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (by_escape_too && asked % 2 == 1)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::No)->click();
            ++asked;
        });
        timer.start(20);
    }

    RunningProgram program_;
};

QTEST_MAIN(EstimateWindowReopenTest)
#include "estimate_window_reopen_test.moc"
