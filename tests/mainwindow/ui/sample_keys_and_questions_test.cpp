// The running program on the sample: the estimate window's keys, where the main window's
// commands have keys of their own, and the save question at exit, answered in the real
// message box.
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "costs/ui/tkosztorys.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

class SampleKeysAndQuestionsTest : public QObject {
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
        QVERIFY(QTest::qWaitForWindowExposed(window, window_waits::window_ms));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, window_waits::window_ms));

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

    // Right after every node was deleted the question offered "Tak" first: Enter wrote the
    // emptied project over the file.
    void afterEverythingWasDeletedTheDefaultIsNo()
    {
        QVERIFY(odcinki.size() > 1);

        // Every profile's nodes deleted with the grid's command, its questions answered Yes.
        for (uint16_t p = 0; p < odcinki.size(); ++p) {
            tab_profile_select(p);
            QCOMPARE(aktywny_profil, p);
            NodeGrid *grid = program_.form->node_table()->grid();
            grid->setFocus();
            grid->selectAll();
            program_.home.ui->fake.answers.assign(50, platform::Answer::Yes); // the manholes may ask too
            program_.form->action("a_NodeDelete")->trigger();
            program_.home.ui->fake.answers.clear();
            QVERIFY2(odcinki[p].wezly.empty(), qPrintable(odcinki[p].nazwa));
        }
        QCOMPARE(exit_default(), QMessageBox::No);

        // With a node the question offers "Tak" first, as always.
        program_.form->action("a_NodeAdd")->trigger();
        QVERIFY(!odcinki[aktywny_profil].wezly.empty());
        QCOMPARE(exit_default(), QMessageBox::Yes);
    }

private:
    // Closes the main window through "Zakończ" and answers Cancel in the question's real
    // message box; the button Enter would press there (NoButton when none was asked).
    QMessageBox::StandardButton exit_default()
    {
        platform::WidgetUi widget_ui(program_.form.get());
        platform::set_ui(&widget_ui);
        QMessageBox::StandardButton shown = QMessageBox::NoButton;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The button Enter presses: the default one, else the push button with the focus,
            // which a busy machine may give it a moment after the box is up.
            QAbstractButton *enter = box->defaultButton();
            for (QPushButton *b : box->findChildren<QPushButton *>())
                if (!enter && b->hasFocus())
                    enter = b;
            if (!enter)
                return;
            answer.stop();
            shown = box->standardButton(enter);
            box->button(QMessageBox::Cancel)->click();
        });
        answer.start(20);
        program_.form->action("a_Exit")->trigger();
        answer.stop();
        platform::set_ui(&program_.home.ui->fake);
        return shown;
    }

    RunningProgram program_;
};

QTEST_MAIN(SampleKeysAndQuestionsTest)
#include "sample_keys_and_questions_test.moc"
