// The estimate window's keys in the running program, where the main window's commands
// have keys of their own.
#include "core/records/kosztorysy.h"
#include "costs/ui/tkosztorys.h"
#include "program_home_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

class EstimateWindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
    }
    void cleanup() { program_.leave(); }

    // Ctrl+D in the estimate window worked only while a widget of the window had the
    // focus; with none (the focused widget gone, a click on the window's frame) it did
    // nothing, or reached the main window's Ctrl+D, the document templates.
    void ctrlDGeneratesTheEstimateWhateverHasTheFocus()
    {
        program_.form->action("a_Calculation")->trigger();
        auto *window = program_.form->findChild<TtKosztorys *>();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // A modal window that opens (the templates window) is noted and closed.
        QStringList opened;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened << modal->objectName();
                modal->close();
            }
        });
        watch.start(50);
        const std::pair<const char *, QWidget *> focus[] = {
            {"the tree", window->tv_koszt}, {"the library search", window->e_search},
            {"the library list", window->lb_knrs}, {"nothing", nullptr}};
        std::size_t made = 0;
        for (const auto &[what, widget] : focus) {
            if (widget) {
                widget->setFocus();
                QCOMPARE(QApplication::focusWidget(), widget);
            } else if (QApplication::focusWidget()) {
                QApplication::focusWidget()->clearFocus();
            }
            QTest::keyClick(widget ? widget : static_cast<QWidget *>(window), Qt::Key_D, Qt::ControlModifier);
            QVERIFY2(opened.isEmpty(), qPrintable(QString(what) + ": " + opened.join(", ")));
            QVERIFY2(kosztorysy_projektu.otwarte_kosztorysy.size() == ++made, what);
            QCOMPARE(QApplication::activeWindow(), window);
        }
        watch.stop();
        QVERIFY(window->tv_koszt->topLevelItemCount() > 0);
    }

private:
    RunningProgram program_;
};

QTEST_MAIN(EstimateWindowKeysTest)
#include "estimate_window_keys_test.moc"
