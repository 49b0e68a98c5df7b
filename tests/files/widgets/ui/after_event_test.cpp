// What runs after an event (leaving a field, a cell) waits for an open menu or a modal
// window, and lands as that closes: in the same step of the user, however busy the machine.
#include "files/widgets/ui/after_event.h"
#include "window_waits_support.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <vector>

class AfterEventTest : public QObject {
    Q_OBJECT

private slots:
    // The job waited for a modal window on a clock (tried again every 50 ms), so that it
    // landed some time after the window had closed, in whatever came next (a look at the
    // preview saw an edit of the step before land). It runs on the first turn of the event
    // loop after the close now, and never while the window shows.
    void a_job_waits_for_a_modal_window_and_runs_as_it_closes()
    {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, window_waits::window_ms));
        QDialog dialog(&main);
        int runs = 0;
        int runs_while_shown = -1;
        QVERIFY(window_waits::when_shown([&] { dialog.exec(); }, dialog, [&] {
            after_event(&main, [&] { ++runs; });
            QCoreApplication::processEvents();
            runs_while_shown = runs;
            dialog.reject();
        }));
        QCOMPARE(runs_while_shown, 0);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // The same for an open menu, and for a menu opened after a modal window closed.
    void a_job_waits_for_a_menu_and_then_for_the_next_window()
    {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, window_waits::window_ms));
        QMenu menu(&main);
        menu.addAction(QStringLiteral("a"));
        QDialog dialog(&main);
        int runs = 0;
        int runs_in_dialog = -1;
        const auto open_menu = [&] { menu.exec(main.mapToGlobal(QPoint(5, 5))); };
        // Another modal window opens as the menu closes: the job waits for that too.
        const auto close_menu_for_dialog = [&] {
            menu.close();
            dialog.exec();
        };
        QVERIFY(window_waits::when_shown(open_menu, menu, [&] {
            after_event(&main, [&] { ++runs; });
            QCoreApplication::processEvents();
            QCOMPARE(runs, 0);
            QVERIFY(window_waits::when_shown(close_menu_for_dialog, dialog, [&] {
                QCoreApplication::processEvents();
                runs_in_dialog = runs;
                dialog.reject();
            }));
        }));
        QCOMPARE(runs_in_dialog, 0);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // Within the context's own modal window the job runs at once; a job whose context is
    // gone never runs.
    void a_job_runs_in_its_own_window_and_not_without_its_context()
    {
        QDialog dialog;
        int runs = 0;
        QVERIFY(window_waits::when_shown([&] { dialog.exec(); }, dialog, [&] {
            after_event(&dialog, [&] { ++runs; });
            QCoreApplication::processEvents();
            QCOMPARE(runs, 1);
            dialog.reject();
        }));
        QCOMPARE(runs, 1);

        auto context = std::make_unique<QWidget>();
        after_event(context.get(), [&] { ++runs; });
        context.reset();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);

        // Gone while it waits for a window.
        QWidget main;
        main.show();
        QDialog other(&main);
        auto waiting = std::make_unique<QWidget>(&main);
        QVERIFY(window_waits::when_shown([&] { other.exec(); }, other, [&] {
            after_event(waiting.get(), [&] { ++runs; });
            QCoreApplication::processEvents();
            waiting.reset();
            other.reject();
        }));
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // While a hold lives (a drawing made for printing between the events), no job runs,
    // however many turns the event loop takes; as the last hold goes, the jobs due
    // meanwhile are tried in their order on the next turn, those of a context that has
    // gone left out.
    void held_jobs_run_in_their_order_once_the_last_hold_goes()
    {
        QWidget main;
        std::vector<int> ran;
        auto gone = std::make_unique<QWidget>();
        {
            const AfterEventJobsHeld outer;
            {
                const AfterEventJobsHeld inner;
                after_event(&main, [&] { ran.push_back(1); });
                after_event(gone.get(), [&] { ran.push_back(2); });
                QCoreApplication::processEvents();
            }
            after_event(&main, [&] { ran.push_back(3); });
            gone.reset();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY(ran.empty());
        }
        QVERIFY(ran.empty()); // not within the step that let go
        QCoreApplication::processEvents();
        QCOMPARE(ran, (std::vector<int>{1, 3}));
    }
};

QTEST_MAIN(AfterEventTest)
#include "after_event_test.moc"
