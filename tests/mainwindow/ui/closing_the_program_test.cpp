// The program closed by its main window, by each road a user takes (Alt+F4, the window
// frame's close button, "Projekt → Zakończ" by its keys) while the estimate window is open
// with an unsaved estimate. Alt+F4 closed the main window without a word about the
// estimate, and the program ran on with the estimate window alone. Every road now asks
// about the project and about the estimates, in real message boxes; Cancel to either keeps
// both windows open, and the program ends only after the last answer.
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "costs/ui/tkosztorys.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <deque>
#include <optional>

class ClosingTheProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { answer_boxes(); }
    void init() { QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()})); }
    void cleanup()
    {
        answers_.stop();
        platform::set_ui(&program_.home.ui->fake);
        widget_ui_.reset();
        program_.leave();
    }

    void everyRoadAsksAboutTheProjectAndTheEstimates_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *road : {"Alt+F4", "frame", "menu"})
            QTest::newRow(road) << QString(road);
    }
    void everyRoadAsksAboutTheProjectAndTheEstimates()
    {
        QFETCH(QString, road);
        widget_ui_.emplace(program_.form.get());
        platform::set_ui(&*widget_ui_);
        answers_.start(20);
        TtKosztorys *estimates = open_estimate_with_changes();
        QVERIFY(estimates);
        const QString project_question = "Czy zapisać bieżące dane?";
        const QString estimate_question = "Istnieją niezapisane kosztorysy.\nZapisać je?";

        // Cancel on the project's question: nothing more is asked, both windows stay.
        QVERIFY(close_by(road, {QMessageBox::Cancel}));
        QCOMPARE(asked_, QStringList{project_question});
        QVERIFY(program_.form->isVisible());
        QVERIFY(estimates->isVisible());

        // Cancel on the estimates' question: both windows stay, the estimate unsaved.
        QVERIFY(close_by(road, {QMessageBox::No, QMessageBox::Cancel}));
        QCOMPARE(asked_, (QStringList{project_question, estimate_question}));
        QVERIFY(program_.form->isVisible());
        QVERIFY(estimates->isVisible());
        QVERIFY(kosztorysy_projektu.otwarte_kosztorysy.at(0).zmieniony);

        // No to both: the main window closes, the estimate window with it without asking
        // again, and no window is left to keep the program running.
        QVERIFY(close_by(road, {QMessageBox::No, QMessageBox::No}));
        QCOMPARE(asked_, (QStringList{project_question, estimate_question}));
        QTRY_VERIFY(!program_.form->isVisible());
        QVERIFY(!estimates->isVisible());
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

private:
    // A node added ("Węzeł → Dodaj"), the estimate window opened by the main window's key
    // and an estimate made by its own key (Ctrl+D): the project and the estimate are
    // unsaved.
    TtKosztorys *open_estimate_with_changes()
    {
        program_.form->activateWindow();
        if (!QTest::qWaitForWindowActive(program_.form.get()))
            return nullptr;
        program_.form->action("a_NodeAdd")->trigger();
        if (!zmiany_niezapisane)
            return nullptr;
        QTest::keyClick(program_.form.get(), Qt::Key_K, Qt::AltModifier);
        auto *window = program_.form->findChild<TtKosztorys *>();
        if (!window || !QTest::qWaitForWindowActive(window))
            return nullptr;
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
        if (kosztorysy_projektu.otwarte_kosztorysy.empty() || !kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony)
            return nullptr;
        return window;
    }

    // Closes the main window by `road`, the message boxes answered with `buttons` in
    // turn; whether the main window was active to take the keys.
    bool close_by(const QString &road, std::deque<QMessageBox::StandardButton> buttons)
    {
        asked_.clear();
        buttons_ = std::move(buttons);
        QWidget *form = program_.form.get();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return false;
        if (road == "Alt+F4") {
            QTest::keyClick(form, Qt::Key_F4, Qt::AltModifier);
        } else if (road == "frame") {
            QCloseEvent close; // the window system asks the window to close
            QApplication::sendEvent(form->windowHandle(), &close);
        } else {
            QTest::keyClick(form, Qt::Key_P, Qt::AltModifier);
            QMenu *menu = program_.form->menu("mi_Project");
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 60000))
                return false;
            QTest::keyClick(menu, Qt::Key_K);
        }
        return QTest::qWaitFor([this] { return buttons_.empty() && !QApplication::activeModalWidget(); }, 60000);
    }

    void answer_boxes()
    {
        connect(&answers_, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || buttons_.empty())
                return;
            asked_ << box->text();
            QAbstractButton *button = box->button(buttons_.front());
            buttons_.pop_front();
            if (button)
                button->click();
        });
    }

    RunningProgram program_;
    std::optional<platform::WidgetUi> widget_ui_;
    QTimer answers_;
    std::deque<QMessageBox::StandardButton> buttons_;
    QStringList asked_;
};

QTEST_MAIN(ClosingTheProgramTest)
#include "closing_the_program_test.moc"
