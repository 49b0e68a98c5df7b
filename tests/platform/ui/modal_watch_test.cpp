// The keys after a modal window closes: the window it came over has them again, with its
// focus where it was, as a window manager gives them back (without one, as here, they went
// nowhere until a click).
#include "platform/ui/modal_watch.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

class ModalWatchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QMainWindow> main;
    QLineEdit *field = nullptr;
    std::unique_ptr<ModalWatch> watch;

    // Runs the events that are waiting now, twice over: what they post runs too.
    static void run_waiting_events()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        main = std::make_unique<QMainWindow>();
        field = new QLineEdit(main.get());
        main->setCentralWidget(field);
        watch = std::make_unique<ModalWatch>(main.get());
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get(), window_waits::window_ms));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    }

    void cleanup()
    {
        watch.reset();
        main.reset();
    }

    void the_window_below_has_the_keys_again_data()
    {
        QTest::addColumn<bool>("run_as_dialog"); // exec'd, else shown and destroyed (a progress window)
        QTest::newRow("a dialog run and closed") << true;
        QTest::newRow("a modal window shown and destroyed") << false;
    }

    void the_window_below_has_the_keys_again()
    {
        QFETCH(bool, run_as_dialog);
        if (run_as_dialog) {
            QDialog dialog(main.get());
            QVERIFY(window_waits::answer_modal(
                [&] { dialog.exec(); }, dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }));
        } else {
            auto progress = std::make_unique<QDialog>(main.get());
            progress->setWindowModality(Qt::ApplicationModal);
            progress->show();
            QVERIFY(QTest::qWaitForWindowActive(progress.get(), window_waits::window_ms));
            progress.reset();
        }
        QTRY_VERIFY(main->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QCOMPARE(field->text(), QStringLiteral("12"));
    }

    // A message box over a dialog gives the keys back to the dialog, the dialog to the main
    // window.
    void each_window_gives_them_to_the_one_it_came_over()
    {
        QDialog dialog(main.get());
        auto *inner = new QLineEdit(&dialog);
        bool dialog_had_them = false;
        QVERIFY(window_waits::answer_modal([&] { dialog.exec(); }, dialog, [&] {
            inner->setFocus();
            QTRY_VERIFY(inner->hasFocus());
            QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("?"), QMessageBox::Ok, &dialog);
            QVERIFY(window_waits::answer_modal([&] { box.exec(); }, box, [&] { box.accept(); }));
            QTRY_VERIFY(dialog.isActiveWindow());
            dialog_had_them = QApplication::focusWidget() == inner;
            dialog.reject();
        }));
        QVERIFY(dialog_had_them);
        QTRY_VERIFY(main->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // A progress window that closes and a message that shows at once: the message keeps the
    // keys, the main window does not take them from under it.
    void a_modal_window_that_shows_next_keeps_them()
    {
        auto progress = std::make_unique<QDialog>(main.get());
        progress->setWindowModality(Qt::ApplicationModal);
        progress->show();
        QVERIFY(QTest::qWaitForWindowActive(progress.get(), window_waits::window_ms));
        QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("!"), QMessageBox::Ok, main.get());
        bool kept = false;
        QVERIFY(window_waits::answer_modal(
            [&] {
                progress.reset();
                box.exec();
            },
            box, [&] {
                run_waiting_events();
                kept = box.isActiveWindow() && !main->isActiveWindow();
                box.accept();
            }));
        QVERIFY(kept);
        QTRY_VERIFY(main->isActiveWindow());
    }
};

QTEST_MAIN(ModalWatchTest)
#include "modal_watch_test.moc"
