/*
 * Drives the main window's profile dialogs, object menu and treatment-plant page as a user would,
 * and compares what they leave in the program's global state. init() fills the global profile
 * list, then builds and shows the window; cleanup() takes it down and resets the state around each
 * test. The dialogs are modal, so their checks run as callbacks through with_dialog() while the
 * command that opened them is still waiting. The outcome is then mostly read from odcinki,
 * aktywny_profil, sg1 and Form1 once the dialog has closed.
 */
#include "global_state_support.h"

#include "core/creation/node_creation.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/treatment_plant_page.h"
#include "mainwindow/ui/ttsearch.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The project search, the insert / rename profile window, the object menu and the
// treatment-plant page, used through keys and clicks on a project of two profiles "K1"
// (four nodes) and "W1" (one node).
class ProjectDialogsTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order init() makes them, so that destruction in reverse order also takes the
    // wiring before the form it was made on.
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<CommandWiring> wiring;

    // Node ids and names count from 1 within each profile: profile(1, "K1", 4) holds K1.1 to K1.4.
    // `idp` is not the index that aktywny_profil holds: W1 has idp 2 but index 1.
    static odcinek profile(uint16_t idp, const char *name, int nodes)
    {
        odcinek o;
        o.idp = idp;
        o.nazwa = QString::fromUtf8(name);
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("%1.%2").arg(o.nazwa).arg(i + 1);
            w.dlug = 50.0;
            o.wezly.push_back(w);
        }
        return o;
    }

    // Runs `command`, and `inside` once its modal window is up; fails when none came up.
    template <typename Dialog>
    void with_dialog(const char *command, const std::function<void(Dialog *)> &inside)
    {
        bool shown = false;
        // The command waits inside trigger() until the dialog closes, so `inside` has to run
        // during this call. A check that fails in `inside` returns from that callback only; the
        // test function itself goes on.
        QVERIFY(window_waits::answer_modal<Dialog>([&] { form->action(QString::fromLatin1(command))->trigger(); }, [&](Dialog &shown_dialog) {
            Dialog *dialog = &shown_dialog;
            shown = true;
            inside(dialog);
            // A dialog that `inside` has closed is left alone; one still open, as after a failed
            // check, is rejected so that the command can end.
            if (dialog->isVisible())
                dialog->reject();
        }));
        QVERIFY2(shown, command);
    }

    static QStringList names()
    {
        QStringList list;
        for (const odcinek &o : odcinki)
            list << o.nazwa;
        return list;
    }

private slots:
    void init()
    {
        reset_global_state();
        odcinki = {profile(1, "K1", 4), profile(2, "W1", 1)};
        ui = std::make_unique<platform::ScopedScriptedUi>();
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<CommandWiring>(*form);
        form->resize(1200, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        tabs_odswiez(0);
        form->sync_from_state();
    }

    void cleanup()
    {
        // The reverse of init(): the wiring goes before its form, and the scripted user interface
        // outlives both.
        wiring.reset();
        form.reset();
        ui.reset();
        reset_global_state();
    }

    void search_goes_to_a_profile_and_to_a_node()
    {
        QVERIFY(form->action("a_SearchNodeProfil")->isEnabled());
        with_dialog<TtSearch>("a_SearchNodeProfil", [](TtSearch *d) {
            QCOMPARE(d->l_Results->count(), 2); // no text: the profiles only
            QCOMPARE(d->l_Results->item(1)->text(), QStringLiteral("[P] W1"));
            QTest::keyClicks(d->e_Search, "W");
            // The count is 2 as before the typing, but now the second row is a node, which the
            // Down key below selects.
            QCOMPARE(d->l_Results->count(), 2); // W1 and its node W1.1
            QTest::keyClick(d->e_Search, Qt::Key_Down);
            QCOMPARE(d->l_Results->currentRow(), 1);
            QCOMPARE(d->sb->text(), QStringLiteral("W1"));
            QTest::keyClick(d->e_Search, Qt::Key_Return);
        });
        QCOMPARE(aktywny_profil, uint16_t(1));
        // Grid rows include the fixed heading rows, so the node at index n stands at FixedRows +
        // n; W1.1 has index 0.
        QCOMPARE(sg1.Row, sg1.FixedRows);

        with_dialog<TtSearch>("a_SearchNodeProfil", [](TtSearch *d) {
            QCOMPARE(d->e_Search->text(), QStringLiteral("W")); // kept from the last showing
            // Cleared so that the search is for exactly "K1.3", which one node matches: index 2 of
            // profile 0.
            d->e_Search->clear();
            QTest::keyClicks(d->e_Search, "K1.3");
            QCOMPARE(d->l_Results->count(), 1);
            QTest::mouseClick(d->b_GoTo, Qt::LeftButton);
        });
        QCOMPARE(aktywny_profil, uint16_t(0));
        QCOMPARE(sg1.Row, sg1.FixedRows + 2);

        with_dialog<TtSearch>("a_SearchNodeProfil", [](TtSearch *d) {
            d->e_Search->setText("nic takiego");
            QVERIFY(!d->b_GoTo->isEnabled());
            QTest::keyClick(d->e_Search, Qt::Key_Escape);
            // Checked here, before with_dialog() would reject the dialog itself, so that only
            // Escape can have closed it.
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(aktywny_profil, uint16_t(0));
    }

    void join_picks_the_profile_to_append_to()
    {
        tab_profile_select(1); // W1 is the current profile
        QVERIFY(form->action("a_ProfileJoin")->isEnabled());
        with_dialog<TtSearch>("a_ProfileJoin", [](TtSearch *d) {
            d->e_Search->setText("K");
            // Were nodes listed too, "K" would also match K1.1 to K1.4 and give five rows.
            QCOMPARE(d->l_Results->count(), 1); // profiles only, no nodes
            QTest::keyClick(d->e_Search, Qt::Key_Return);
        });
        QCOMPARE(names(), QStringList{"K1"});
        // The four nodes of K1 and the one of W1, whose own profile is gone from the list.
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(5));
    }

    void rename_and_insert_through_the_profile_window()
    {
        with_dialog<Ttwstaw_tab>("a_ProfileRename", [](Ttwstaw_tab *d) {
            QCOMPARE(d->windowTitle(), QString::fromUtf8("Zmień nazwę"));
            QCOMPARE(d->e_tab_nazwa->text(), QStringLiteral("K1"));
            // The same window serves renaming and inserting; the choice of place belongs to
            // inserting only.
            QVERIFY(!d->cb_InsertBefore->isVisible());
            d->e_tab_nazwa->setText(QString::fromUtf8("Kanał A"));
            QTest::mouseClick(d->sb_ok, Qt::LeftButton);
        });
        QCOMPARE(names(), QStringList({QString::fromUtf8("Kanał A"), "W1"}));
        QCOMPARE(Form1.tab_profile.Tabs.at(0), QString::fromUtf8("000=Kanał A"));

        with_dialog<Ttwstaw_tab>("a_ProfileNew", [](Ttwstaw_tab *d) {
            QVERIFY(d->e_tab_nazwa->text().isEmpty());
            // The name stays empty, so the two new profiles get the made-up names profil1 and
            // profil2.
            d->se_Quantity->setValue(2);
            QTest::mouseClick(d->cb_InsertBefore, Qt::LeftButton);
            QTest::mouseClick(d->sb_ok, Qt::LeftButton);
        });
        // Both stand before the profile that was current, the second one first. The current index
        // stays 0, which is now profil2.
        QCOMPARE(names(), QStringList({"profil2", "profil1", QString::fromUtf8("Kanał A"), "W1"}));
        QCOMPARE(aktywny_profil, uint16_t(0));

        with_dialog<Ttwstaw_tab>("a_ProfileNew", [](Ttwstaw_tab *d) {
            QTest::mouseClick(d->sb_cancel, Qt::LeftButton);
        });
        QCOMPARE(odcinki.size(), std::size_t(4));
    }

    // The file dialog of "istniejącego... " starts in the folder of the settings' [program]
    // path (the documents folder without one); it used to start in no folder at all.
    void insert_from_another_file_starts_in_the_program_path_folder()
    {
        QTemporaryDir home;
        // The trailing slash is needed: the file name is appended to this path as it is.
        katalog_konfiguracji = home.filePath("config") + "/";
        katalog_dokumentow = home.filePath("docs") + "/";
        QVERIFY(QDir(home.path()).mkpath("config"));
        const auto choose_file = [this] {
            with_dialog<Ttwstaw_tab>("a_ProfileNew", [](Ttwstaw_tab *d) {
                // No file choice is scripted, so the file dialog opened by this click counts as
                // cancelled, yet the folder it was given is recorded.
                QTest::mouseClick(d->rb_InsertFromFile, Qt::LeftButton);
            });
        };
        // The first round runs without a trasomat.ini and the second with one, which gives the two
        // folders compared below in that order.
        choose_file();
        QVERIFY(platform::write_text_file(katalog_konfiguracji + "trasomat.ini",
                                          "[program]\r\npath=/srv/projekty/\r\n", platform::TextEncoding::Utf8, true));
        choose_file();
        QCOMPARE(ui->fake.open_folders, QStringList({katalog_dokumentow, "/srv/projekty/"}));
        QCOMPARE(odcinki.size(), std::size_t(2)); // cancelled: nothing inserted
    }

    void the_object_menu_writes_the_kind_into_the_current_node()
    {
        form->set_active_page(Form1State::Page::ts_Data);
        // The second node, wezly[1], by the same row rule as in the search test.
        sg1.Row = sg1.FixedRows + 1;
        QAction *valve = form->action("mi_GateValve");
        QVERIFY(valve->isEnabled());
        valve->trigger();
        QCOMPARE(odcinki[0].wezly[1].obiekt, QStringLiteral("zasuwa"));
        form->action("mi_blank")->trigger();
        QCOMPARE(odcinki[0].wezly[1].obiekt, QString());
        QVERIFY(!form->action("mi_BuildingEntrance")->isEnabled());
    }

    void the_treatment_plant_page_shows_its_figures()
    {
        form->action("a_SewageTreatmentPlant")->setChecked(true);
        form->set_active_page(Form1State::Page::ts_SewageTreatmentPlant);
        auto *page = form->findChild<TreatmentPlantPage *>();
        QVERIFY(page);
        // The page may show only after events have been handled, so this waits instead of checking
        // once.
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(page->l_DrainageDimensions->text(), QStringLiteral("3x16 m"));
        page->tb_DrainageTrenchLength->setFocus();
        // One key press is one step, 16 to 17, and must reach both the state and the label.
        QTest::keyClick(page->tb_DrainageTrenchLength, Qt::Key_Right);
        QCOMPARE(Form1.tb_DrainageTrenchLength, 17);
        QCOMPARE(page->l_DrainageDimensions->text(), QStringLiteral("3x17 m"));
        // Up from the horizontal bar moves the focus to the vertical one.
        QTest::keyClick(page->tb_DrainageTrenchLength, Qt::Key_Up);
        QVERIFY(page->tb_DrainageTrenchAmount->hasFocus());
        // The click turns the box off; the control that depends on it must then be disabled.
        QTest::mouseClick(page->cb_IsEndBar, Qt::LeftButton);
        QVERIFY(!Form1.cb_IsEndBar);
        QVERIFY(!page->cb_DrainageEndBar->isEnabled());
        page->e_ElectrLength->setFocus();
        page->e_ElectrLength->clear();
        QTest::keyClicks(page->e_ElectrLength, "a");
        QCOMPARE(page->e_ElectrLength->text(), QString()); // no number key
        page->se_DrainageBedsAmount->setFocus();
        // The letter was refused and the field left empty; moving the focus away turns the empty
        // text into "0".
        QCOMPARE(page->e_ElectrLength->text(), QStringLiteral("0"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(ProjectDialogsTest)
#include "project_dialogs_test.moc"
