// The running program on the sample, worked with real keys: a key goes where the user
// sees the cursor. A new empty profile takes its first node from the first value typed,
// Tab never carries typing into the tab filter, a question or a message gives the focus
// back to the cell it came from, and "Węzeł → Dodaj" puts the focus in the new row.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"
#include "real_keys_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The program's real message boxes, each answered No a moment after it shows; what they
// asked.
class QuestionBoxes {
public:
    explicit QuestionBoxes(QWidget *parent) : ui_(parent)
    {
        platform::set_ui(&ui_);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked << box->text();
                box->done(QMessageBox::No);
            }
        });
        timer_.start(20);
    }
    ~QuestionBoxes()
    {
        timer_.stop();
        platform::set_ui(previous_);
    }

    QStringList asked;

private:
    platform::Ui *previous_ = &platform::ui();
    platform::WidgetUi ui_;
    QTimer timer_;
};

class KeysReachWhatShowsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
        activate();
    }
    void cleanup() { program_.leave(); }

    // The program started with the keys on the page tabs: the arrows changed the page.
    void theKeysGoToTheGridOnTheDataPage()
    {
        QVERIFY2(user_keys::within(user_keys::focused(), grid()), qPrintable(user_keys::focused()->objectName()));
        const int row = sg1.Row;
        user_keys::press(Qt::Key_Down);
        user_keys::press(Qt::Key_Right);
        QCOMPARE(sg1.Row, row + 1);
        QCOMPARE(program_.form->page_control()->currentIndex(), int(Form1State::Page::ts_Data));
        // back from another page, the keys go to the grid again
        program_.form->page_control()->setCurrentIndex(int(Form1State::Page::ts_DrawingPreview));
        program_.form->page_control()->setCurrentIndex(int(Form1State::Page::ts_Data));
        QVERIFY2(user_keys::within(user_keys::focused(), grid()), qPrintable(user_keys::focused()->objectName()));
    }

    // In a new empty profile the grid showed one row but typing did nothing, and Tab went
    // on to the tab filter, where the next value hid the profile's own tab. Now the first
    // value typed makes the first node, and Tab stays in the grid.
    void aNewEmptyProfileTakesItsFirstNodeFromTheKeys()
    {
        new_empty_profile();
        const uint16_t profile = aktywny_profil;
        QVERIFY(odcinki[profile].wezly.empty());
        QVERIFY2(user_keys::within(user_keys::focused(), grid()), qPrintable(user_keys::focused()->objectName()));

        for (int i = 0; i < sg1.ColCount + 2; ++i) {
            user_keys::press(Qt::Key_Tab);
            QVERIFY2(user_keys::within(user_keys::focused(), grid()), qPrintable(QString::number(i) + " " + user_keys::focused()->objectName()));
        }
        const QModelIndex terrain = grid()->table()->index(0, pozycje_kolumn[LogicalColumn::ter].value);
        grid()->setCurrentIndex(terrain);
        user_keys::type("102.5");
        user_keys::press(Qt::Key_Return);
        QTRY_COMPARE(odcinki[profile].wezly.size(), std::size_t(1));
        QCOMPARE(odcinki[profile].wezly[0].ter.s1, 102.5);
        QCOMPARE(filter()->findChild<QLineEdit *>("e_FilterPhrase")->text(), QString());
        QCOMPARE(aktywny_profil, profile);
    }

    // Tab and Shift+Tab from any control of the data page never reach the tab filter.
    void tabNeverReachesTheTabFilter()
    {
        QWidget *data = program_.form->page(Form1State::Page::ts_Data);
        QStringList reached;
        for (QWidget *w : data->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || user_keys::within(w, filter()))
                continue;
            for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                w->setFocus();
                if (!w->hasFocus())
                    continue;
                user_keys::press(Qt::Key_Tab, mods);
                if (user_keys::within(user_keys::focused(), filter()))
                    reached << w->objectName() + " -> " + user_keys::focused()->objectName();
            }
        }
        QVERIFY2(reached.isEmpty(), qPrintable(reached.join(", ")));
        QVERIFY(filter()->findChild<QLineEdit *>("e_FilterPhrase")->isVisible());
    }

    // "Węzeł → Dodaj" left the focus where it was (the filter's button): the next keys
    // went there. Now the new row has the focus and the cursor.
    void addingANodePutsTheFocusInTheNewRow()
    {
        filter()->setFocus();
        QVERIFY(user_keys::within(user_keys::focused(), filter()));
        const std::size_t nodes = odcinki[aktywny_profil].wezly.size();
        program_.form->action("a_NodeAdd")->trigger();
        QCOMPARE(odcinki[aktywny_profil].wezly.size(), nodes + 1);
        QTRY_VERIFY2(user_keys::within(user_keys::focused(), grid()), qPrintable(user_keys::focused()->objectName()));
        QCOMPARE(sg1.Row - sg1.FixedRows, int(nodes));
        user_keys::type("7"); // opens the cell's editor there
        QVERIFY(user_keys::within(user_keys::focused(), grid()));
        QCOMPARE(user_keys::focused()->objectName(), QString("cell_editor"));
        user_keys::press(Qt::Key_Escape);
    }

    // After the question whether a name another profile bears renames its node too, the
    // focus was not back in the grid: the next numbers, arrows and Return changed nothing
    // and the window ended on another page. Now the grid has it again, on the same cell.
    void afterAQuestionTheFocusIsBackInTheCell()
    {
        QuestionBoxes boxes(program_.form.get());
        const int name_col = pozycje_kolumn[LogicalColumn::wez].value;
        const QModelIndex name = grid()->table()->index(1, name_col);
        grid()->setFocus(); // as a click into the grid gives it
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(name).center());
        QCOMPARE(grid()->currentIndex(), name);
        user_keys::type("K2.1"); // a node of another profile
        user_keys::press(Qt::Key_Return);
        QTRY_VERIFY(!boxes.asked.filter(QStringLiteral("istnieje również w profilu")).isEmpty());
        activate();
        QTRY_VERIFY2(user_keys::within(user_keys::focused(), grid()), qPrintable(user_keys::focused()->objectName()));
        const int page = program_.form->page_control()->currentIndex();
        const int row = sg1.Row;
        user_keys::press(Qt::Key_Down);
        QCOMPARE(sg1.Row, row + 1);
        user_keys::press(Qt::Key_Up);
        user_keys::press(Qt::Key_Right);
        QCOMPARE(sg1.Row, row);
        QCOMPARE(program_.form->page_control()->currentIndex(), page);
    }

    // The same in the side panel: its cell has the keys again after the question.
    void afterAQuestionTheSidePanelCellHasTheKeysAgain()
    {
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->table()->index(1, pozycje_kolumn[LogicalColumn::wez].value));
        grid()->on_context_menu(QPoint(10, 10));
        program_.form->node_table()->pm_dane()->hide();
        program_.form->node_table()->pm_dane()->findChild<QAction *>("mi_col2panel")->trigger();
        QTableView *panel = program_.form->node_table()->side_panel()->sag_Panel;
        int name_row = -1;
        for (int row = 0; row < panel->model()->rowCount(); ++row)
            if (panel->model()->index(row, 0).data().toString() == nazwy_kolumn[code_of(LogicalColumn::wez)])
                name_row = row;
        QVERIFY(name_row >= 0);
        QVERIFY(panel->isVisible());

        QuestionBoxes boxes(program_.form.get());
        activate();
        panel->setFocus();
        panel->setCurrentIndex(panel->model()->index(name_row, 2));
        user_keys::type("K2.1");
        user_keys::press(Qt::Key_Return);
        QTRY_VERIFY(!boxes.asked.filter(QStringLiteral("istnieje również w profilu")).isEmpty());
        activate();
        QTRY_VERIFY2(user_keys::within(user_keys::focused(), panel), qPrintable(user_keys::focused()->objectName()));
    }

private:
    NodeGrid *grid() const { return program_.form->node_table()->grid(); }
    QWidget *filter() const { return program_.form->tab_filter(); }

    // The main window active again (the offscreen platform gives the activation back to
    // no window when a modal one closes).
    void activate()
    {
        program_.form->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == program_.form.get(); }, window_waits::condition_ms));
    }

    // "Profil → Wstaw profil": a new name typed, accepted with Enter.
    void new_empty_profile()
    {
        const std::size_t profiles = odcinki.size();
        const bool shown = window_waits::when_modal<Ttwstaw_tab>(
            [&] { program_.form->action("a_ProfileNew")->trigger(); },
            [](Ttwstaw_tab &dialog) {
                dialog.e_tab_nazwa->selectAll();
                QTest::keyClicks(dialog.e_tab_nazwa, QStringLiteral("nowy"));
                QTest::keyClick(dialog.e_tab_nazwa, Qt::Key_Return);
                if (dialog.isVisible())
                    dialog.reject();
            });
        QVERIFY(shown);
        QCOMPARE(odcinki.size(), profiles + 1);
        activate();
    }

    RunningProgram program_;
};

QTEST_MAIN(KeysReachWhatShowsTest)
#include "keys_reach_what_shows_test.moc"
