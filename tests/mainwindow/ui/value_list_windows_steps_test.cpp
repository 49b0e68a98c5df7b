// The windows the last entry of a cell's value list opens from the grid: the pipe systems
// ("dostosuj typoszeregi") and the options on the value lists ("dostosuj listę"). Each may
// change what the project file keeps, as the same windows opened from the menu do: the
// change marks the project and is one undo step that Ctrl+Z takes back.
#include "core/columns/column_model.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_step.h"
#include "files/settings/settings_writer.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/value_list_popup_view.h"
#include "objects/ui/tpipesystem.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using L = LogicalColumn;

class ValueListWindowsStepsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;

    NodeGrid *grid() const { return form->node_table()->grid(); }
    ValueListPopup *popup() const { return form->node_table()->lb_listy(); }

    static QStringList kept_settings()
    {
        QStringList lines;
        zapisz_opcje_ll(QString(), QStringLiteral("plik"), lines);
        return lines;
    }

    void back_to_the_main_window() const
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
    }

    // The list of the cell of node 1 in column `l`, opened by typing into the cell and
    // emptying it again, its last entry chosen by the keys: the window it opens runs.
    void choose_the_last_entry(L l) const
    {
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->table()->index(1, pozycje_kolumn[l].value));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTRY_VERIFY(popup()->isVisible());
        while (popup()->currentRow() < popup()->count() - 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(popup()->currentItem()->text().contains(QString::fromUtf8("dostosuj"), Qt::CaseInsensitive));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Ctrl+Z in the main window, once the keyboard is back in it.
    void undo() const
    {
        QTabBar *tabs = form->page_control()->tabBar();
        tabs->setFocus();
        QTRY_VERIFY(tabs->hasFocus());
        QTest::keyClick(tabs, Qt::Key_Z, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
        form->resize(1300, 760);
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Form1State::Page::ts_Data)).center());
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        clear_undo_lists();
    }

    void cleanup() { program.leave(); }

    void a_pipe_system_made_the_profiles_default_is_a_step()
    {
        const QByteArray before = profile_saved_form(odcinki[aktywny_profil]);
        bool done = false;
        QVERIFY(on_modal_dialog<TtPipeSystem>(
            [this] { choose_the_last_entry(L::pipe); },
            [&done](TtPipeSystem &dialog) {
                QListWidget *list = dialog.lb_System;
                // A system other than the one the profile has now.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(list->count() - 1)).center());
                QTest::mouseClick(dialog.a_SetAsDefault, Qt::LeftButton);
                done = true;
            },
            true));
        QVERIFY(done);
        back_to_the_main_window();
        QVERIFY(profile_saved_form(odcinki[aktywny_profil]) != before);
        QCOMPARE(zmiany_niezapisane, uint8_t(1));
        QCOMPARE(lista_cofnij.size(), std::size_t(1));
        undo();
        QCOMPARE(profile_saved_form(odcinki[aktywny_profil]), before);
    }

    void an_option_changed_from_a_value_list_is_a_step()
    {
        const QStringList before = kept_settings();
        bool done = false;
        QVERIFY(on_modal_dialog<Ttopcje>(
            [this] { choose_the_last_entry(L::kom); },
            [&done](Ttopcje &options) {
                // The pipe line colour of the drawing, on the page of the lines.
                auto *radio = options.findChild<QRadioButton *>(QStringLiteral("rg_PipeLineColor_2"));
                QVERIFY(radio && !radio->isChecked());
                for (QTreeWidgetItemIterator it(options.tv_Config); *it && !radio->isVisible(); ++it)
                    options.tv_Config->setCurrentItem(*it);
                QVERIFY(radio->isVisible());
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
                QVERIFY(radio->isChecked());
                QTest::mouseClick(options.findChild<QPushButton *>(QStringLiteral("b_OK")), Qt::LeftButton);
                done = true;
            },
            true));
        QVERIFY(done);
        back_to_the_main_window();
        QVERIFY(kept_settings() != before);
        QCOMPARE(zmiany_niezapisane, uint8_t(1));
        QCOMPARE(lista_cofnij.size(), std::size_t(1));
        undo();
        QCOMPARE(kept_settings(), before);
    }
};

QTEST_MAIN(ValueListWindowsStepsTest)
#include "value_list_windows_steps_test.moc"
