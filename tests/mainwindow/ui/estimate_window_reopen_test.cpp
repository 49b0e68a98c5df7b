// The estimate window of the running program on the sample, opened from the main window
// and closed from its frame again and again, the question about the unsaved estimate
// answered "Nie" in its real message box each time.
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
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            ++asked;
            box->button(QMessageBox::No)->click();
        });
        answer.start(20);
        TtKosztorys *window = nullptr;
        for (int round = 0; round < 3; ++round) {
            program_.form->action("a_Calculation")->trigger();
            if (round == 0) // the window is made when first shown, and kept
                window = program_.form->findChild<TtKosztorys *>();
            QVERIFY(window);
            QCOMPARE(program_.form->findChild<TtKosztorys *>(), window);
            QVERIFY2(QTest::qWaitForWindowExposed(window), qPrintable(QString::number(round)));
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
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private:
    RunningProgram program_;
};

QTEST_MAIN(EstimateWindowReopenTest)
#include "estimate_window_reopen_test.moc"
