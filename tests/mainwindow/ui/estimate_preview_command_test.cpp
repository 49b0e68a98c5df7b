// The estimate window's "Podgląd" in the running program with a fresh configuration, whose
// list of recent documents is empty: the command of the window's menu and tool bar, with
// the main window's recent documents under the button's arrow only.
#include "costs/ui/tkosztorys.h"
#include "program_home_support.h"
#include "templates/open_project/ui/ttskojarzone.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

class EstimatePreviewCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
    }
    void cleanup() { program_.leave(); }

    // The recent documents' menu was set on the "Podgląd" action, which made the action the
    // menu's own: the main window, handling its recent list, disabled "Podgląd" while the
    // list was empty and its language pass renamed it "Ostatnie dokumenty" from the second
    // opening on, and the window's menu showed it as an empty submenu that ran nothing.
    void previewRunsTheTemplatesWindowWithNoRecentDocuments()
    {
        TtKosztorys *window = nullptr; // made when first shown, then kept
        for (int opening = 0; opening < 2; ++opening) {
            program_.form->action("a_Calculation")->trigger();
            if (!window)
                window = program_.form->findChild<TtKosztorys *>();
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window, window_waits::window_ms));
            if (opening == 0) {
                window->close();
                QTRY_VERIFY(!window->isVisible());
            }
        }
        QAction *preview = window->a_CalcPreview;
        QCOMPARE(preview->text(), QString::fromUtf8("Podgląd"));
        QVERIFY(preview->isEnabled());
        QVERIFY(!preview->menu());
        QMenu *recent = program_.form->menu("pm_rec_skojarzone");
        QVERIFY(recent->menuAction() != preview);
        QVERIFY(!recent->menuAction()->isEnabled()); // the main window's entry of the empty list
        auto *button = qobject_cast<QToolButton *>(window->tools->widgetForAction(preview));
        QVERIFY(button);
        QCOMPARE(button->menu(), recent);
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);

        auto *calc = window->menu->findChild<QMenu *>("mi_Calc");
        QVERIFY(calc);
        QVERIFY(calc->actions().contains(preview));
        QVERIFY(on_modal_dialog<Ttskojarzone>([&] { preview->trigger(); }, [](Ttskojarzone &) {}, false));
    }

private:
    RunningProgram program_;
};

QTEST_MAIN(EstimatePreviewCommandTest)
#include "estimate_preview_command_test.moc"
