/*
 * Checks that a menu action changes the project, the grid, the tabs and the enabled commands
 * together. init() sets the global project state, then builds the scripted user, the form and the
 * wiring, and clears the modified mark; cleanup() takes them down in reverse. A test triggers an
 * action by its name and reads the outcome from the globals and from the actions. Modal dialogs
 * hold up the trigger until they close, so whatever answers them is arranged beforehand.
 */
#include "global_state_support.h"

#include "core/creation/node_creation.h"
#include "core/model/undo_lists.h"
#include "files/particulars/ui/ttdane.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "files/text_import/ui/ttimport.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The main window's particulars, node and profile commands, run through their actions on
// a project of two profiles: "K1" (four nodes, the main profile) and "W1" (one node).
class CommandWiringTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order they are built: members are destroyed in reverse, so the wiring goes
    // before the form it was made with.
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<CommandWiring> wiring;

    // Node ids and names count from 1, while ter rises from 100.0: profile(1, "K1", 4) gives
    // "K1.1" to "K1.4" with 100.0 to 103.0. With 0 nodes the loop is skipped and the profile stays
    // empty.
    static odcinek profile(uint16_t idp, const char *name, int nodes)
    {
        odcinek o;
        o.idp = idp;
        o.nazwa = QString::fromUtf8(name);
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("%1.%2").arg(o.nazwa).arg(i + 1);
            w.ter = w.ter_ef = {100.0 + i, 100.0 + i};
            w.dlug = 50.0;
            o.wezly.push_back(w);
        }
        return o;
    }

    // Tests compare the whole list, so a wrong order or an extra profile fails as well as a
    // missing one.
    static QStringList names()
    {
        QStringList list;
        for (const odcinek &o : odcinki)
            list << o.nazwa;
        return list;
    }

    // `p` is a position in odcinki, not an idp, and is not range-checked: "K1" is 0 although its
    // idp is 1.
    static QStringList node_names(uint16_t p)
    {
        QStringList list;
        for (const wezel &w : odcinki[p].wezly)
            list << w.wez;
        return list;
    }

    // QAction::trigger() does nothing on a disabled action, so a test that expects an effect also
    // needs the command enabled.
    void trigger(const char *command) { form->action(QString::fromLatin1(command))->trigger(); }
    bool enabled(const char *command) const { return form->action(QString::fromLatin1(command))->isEnabled(); }

    // The mark has to agree in three places: the project's flag, the form's state and the real
    // action. A failed check returns from this helper only; the calling test is marked failed but
    // runs on.
    void verify_modified() const
    {
        QCOMPARE(zmiany_niezapisane, uint8_t(1));
        QVERIFY(Form1.a_ProjectSave.Enabled);
        QVERIFY(form->action("a_ProjectSave")->isEnabled());
    }

    // The grid's cursor on node `node` of the active profile.
    static void put_cursor_on(int node) { sg1.Row = sg1.FixedRows + node; }

private slots:
    void init()
    {
        // The globals outlive each test object, so they are cleared before the project is filled
        // in.
        reset_global_state();
        odcinki = {profile(1, "K1", 4), profile(2, "W1", 1)};
        // A position in odcinki, so 0 is "K1"; -1 stands for no main profile.
        biezacy_projekt.glowny_profil = 0;
        ui = std::make_unique<platform::ScopedScriptedUi>();
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<CommandWiring>(*form);
        form->resize(1200, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        tabs_odswiez(0); // as after opening the project
        uzgodnij_projekt(false, false, nullptr);
        // Cleared after the refreshes above, so that a mark they might leave does not count; tests
        // later compare with 0 to show that a command changed nothing. The sync comes last, as it
        // carries the disabled Save to the real action.
        zmiany_niezapisane = 0;
        Form1.a_ProjectSave.Enabled = false;
        form->sync_from_state();
    }

    void cleanup()
    {
        // The wiring goes first, while the form it was made with still exists, and the scripted
        // user after both windows' objects are gone.
        wiring.reset();
        form.reset();
        ui.reset();
        reset_global_state();
    }

    void the_wired_commands_are_enabled()
    {
        for (const char *command : {"a_ProjectData", "a_NodeAdd", "a_NodeInsert", "a_ProfileNew", "a_ProfileDuplicate",
                                    "a_ProfileDelete", "a_ProfileMarkAsMain", "a_ProfileSplit",
                                    "a_ProfileChangeOrder"})
            QVERIFY2(enabled(command), command);
        // Checked because the active profile, position 0, is also the main one.
        QVERIFY(form->action("a_ProfileMarkAsMain")->isChecked());
    }

    // "Importuj...": the file chosen, its columns assigned in the dialog and "Importuj"
    // pressed, the window shows the new profile with the imported nodes.
    void text_import_shows_the_new_profile()
    {
        QVERIFY(enabled("mi_Import"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("pomiar.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One level is written with a decimal point and the other with a comma; both lines have to
        // arrive as nodes, the heading line not.
        file.write("Nr X Y H\nS1 10 20 100.5\nS2 30 20 101,0\n");
        // Closed before the command runs, so that the written text is on disk when the import
        // reads it.
        file.close();
        ui->fake.file_choices = {file.fileName()};
        bool shown = false;
        QVERIFY(window_waits::answer_modal<TtImport>([&] { trigger("mi_Import"); }, [&](TtImport &opened) {
            TtImport *dialog = &opened;
            shown = true;
            QVERIFY(dialog->rb_ToNewProfile->isChecked()); // the profile shown holds nodes
            // One entry for each column of the file, in its order: Nr, X, Y, H. The assignment is
            // set in the state directly, so the titles and the dialog are refreshed before OK is
            // pressed.
            tImport.przypisania = {LogicalColumn::wez, LogicalColumn::wsplx, LogicalColumn::wsply, LogicalColumn::ter};
            tImport_refresh_titles();
            dialog->refresh();
            QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
        }));
        QVERIFY(shown);
        QCOMPARE(names(), QStringList({"K1", "W1", "profil1"}));
        QCOMPARE(aktywny_profil, uint16_t(2));
        QCOMPARE(Form1.tab_profile.Tabs.size(), std::size_t(3));
        QCOMPARE(sg1_cells.node_rows(), 2);
        QCOMPARE(sg1_cells.text(1, LogicalColumn::wez), QStringLiteral("S2"));
        QCOMPARE(ui->fake.texts("hint"), QStringList{QString::fromUtf8("Zaimportowano dane do 2 węzłów.")});
        verify_modified();
    }

    void node_add_appends_and_node_insert_inserts_before_the_cursor()
    {
        trigger("a_NodeAdd");
        // The appended node has an empty name.
        QCOMPARE(node_names(0), QStringList({"K1.1", "K1.2", "K1.3", "K1.4", ""}));
        QCOMPARE(sg1_cells.node_rows(), 5);
        verify_modified();

        // Node 1 is "K1.2", counted from 0, so the new node takes position 1 and the nameless one
        // added before moves from 4 to 5.
        put_cursor_on(1);
        trigger("a_NodeInsert");
        QCOMPARE(node_names(0), QStringList({"K1.1", "", "K1.2", "K1.3", "K1.4", ""}));
        QCOMPARE(sg1.Row, sg1.FixedRows + 1); // the cursor stays on the new node
        QCOMPARE(sg1_cells.node_rows(), 6);
        QCOMPARE(sg1_cells.text(2, LogicalColumn::wez), QStringLiteral("K1.2"));
    }

    void profile_new_goes_after_the_active_profile_and_keeps_the_main_mark()
    {
        // The mark is put on "W1", behind the place of insertion: the new profile takes position
        // 1, so the mark has to move from 1 to 2 to stay on "W1".
        biezacy_projekt.glowny_profil = 1;
        bool shown = false;
        QVERIFY(window_waits::answer_modal<Ttwstaw_tab>([&] { trigger("a_ProfileNew"); }, [&](Ttwstaw_tab &opened) {
            Ttwstaw_tab *dialog = &opened;
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Wstaw profil"));
            QVERIFY(dialog->e_tab_nazwa->text().isEmpty());
            QTest::mouseClick(dialog->sb_ok, Qt::LeftButton);
        }));
        QVERIFY(shown);
        // OK with the name left empty gives the profile the name "profil1".
        QCOMPARE(names(), QStringList({"K1", "profil1", "W1"}));
        QVERIFY(odcinki[1].wezly.empty());
        QCOMPARE(biezacy_projekt.glowny_profil, int16_t(2)); // still "W1"
        QCOMPARE(aktywny_profil, uint16_t(1));               // the tabs show the new profile
        QCOMPARE(Form1.tab_profile.Tabs.size(), std::size_t(3));
        verify_modified();
        QVERIFY(!enabled("a_ProfileSplit")); // the new profile holds no node
    }

    void profile_duplicate_copies_the_selected_profile_after_it()
    {
        trigger("a_ProfileDuplicate");
        QCOMPARE(names(), QStringList({"K1", "profil1", "W1"}));
        // The copied nodes keep their names, "K1.1" to "K1.4", under the new profile name.
        QCOMPARE(node_names(1), node_names(0));
        QCOMPARE(Form1.tab_profile.Tabs.size(), std::size_t(3));
        verify_modified();
    }

    void reverse_turns_the_selected_profile_around()
    {
        trigger("a_ProfileChangeOrder");
        QCOMPARE(node_names(0), QStringList({"K1.4", "K1.3", "K1.2", "K1.1"}));
        QCOMPARE(sg1_cells.text(0, LogicalColumn::wez), QStringLiteral("K1.4"));
        verify_modified();
        // Turned a second time, the nodes are back in their first order.
        trigger("a_ProfileChangeOrder");
        QCOMPARE(node_names(0), QStringList({"K1.1", "K1.2", "K1.3", "K1.4"}));
    }

    void profile_delete_asks_and_keeps_the_last_profile()
    {
        // The scripted answer is set before the trigger, since the question is asked while the
        // command runs.
        ui->fake.answers = {platform::Answer::No};
        trigger("a_ProfileDelete");
        QCOMPARE(names(), QStringList({"K1", "W1"}));
        QCOMPARE(zmiany_niezapisane, uint8_t(0)); // nothing deleted, nothing changed

        ui->fake.answers = {platform::Answer::Yes};
        trigger("a_ProfileDelete");
        QCOMPARE(names(), QStringList({"W1"}));
        QCOMPARE(biezacy_projekt.glowny_profil, int16_t(-1)); // the main profile went
        QCOMPARE(aktywny_profil, uint16_t(0));
        QCOMPARE(sg1_cells.node_rows(), 1);
        verify_modified();
        QVERIFY(!enabled("a_ProfileMarkAsMain")); // one profile left

        // No answer is scripted here: the last profile is refused with a notice, the only one in
        // this test.
        trigger("a_ProfileDelete");
        QCOMPARE(names(), QStringList({"W1"}));
        QCOMPARE(ui->fake.texts("notice").size(), 1);
        QVERIFY(ui->fake.texts("notice")[0].startsWith(QStringLiteral("Projekt musi zawierać")));
    }

    void mark_as_main_toggles_the_mark_of_the_selected_profile()
    {
        tab_profile_select(1);
        emit form->menu("mi_Profile")->aboutToShow(); // the menu sets its commands when it opens
        QVERIFY(!form->action("a_ProfileMarkAsMain")->isChecked());
        QVERIFY(!enabled("a_ProfileSplit")); // "W1" has one node

        trigger("a_ProfileMarkAsMain");
        QCOMPARE(biezacy_projekt.glowny_profil, int16_t(1));
        QVERIFY(form->action("a_ProfileMarkAsMain")->isChecked());
        QCOMPARE(Form1.tab_profile.Tabs[1], QStringLiteral("001=W1"));
        verify_modified();

        // A second trigger leaves the project with no main profile; the mark does not go back to
        // "K1".
        trigger("a_ProfileMarkAsMain");
        QCOMPARE(biezacy_projekt.glowny_profil, int16_t(-1));
        QVERIFY(!form->action("a_ProfileMarkAsMain")->isChecked());
    }

    void split_cuts_the_active_profile_at_the_cursor_node()
    {
        // The cursor is on "K1.3", which ends the first part and also begins the second, so four
        // nodes become three and two. "W1" moves from position 1 to 2, and the main mark stays on
        // the first part.
        put_cursor_on(2);
        trigger("a_ProfileSplit");
        QCOMPARE(names().size(), 3);
        QCOMPARE(node_names(0), QStringList({"K1.1", "K1.2", "K1.3"}));
        QCOMPARE(node_names(1), QStringList({"K1.3", "K1.4"}));
        QCOMPARE(odcinki[2].nazwa, QStringLiteral("W1"));
        QCOMPARE(biezacy_projekt.glowny_profil, int16_t(0));
        QCOMPARE(Form1.tab_profile.Tabs.size(), std::size_t(3));
        verify_modified();
    }

    void profile_new_is_refused_in_a_full_project()
    {
        // The first two profiles stay and the rest are filled with copies of "x", up to the limit.
        odcinki.resize(std::size_t(max_profiles), profile(3, "x", 1));
        // Nothing here would answer the name dialog, so the refusal has to come before it opens.
        trigger("a_ProfileNew");
        QCOMPARE(odcinki.size(), std::size_t(max_profiles));
        QCOMPARE(ui->fake.texts("notice").size(), 1);
        QVERIFY(ui->fake.texts("notice")[0].startsWith(QStringLiteral("Nie można dodać nowego profilu.")));
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
    }

    // The particulars dialog opened and closed with OK changes nothing and marks nothing
    // (it used to mark the project modified on opening); a particular changed in it is one
    // undo step.
    void project_data_opens_the_particulars_dialog()
    {
        bool shown = false;
        QVERIFY(window_waits::answer_modal<Ttdane>([&] { trigger("a_ProjectData"); }, [&](Ttdane &) {
            // Read while the dialog is open; the same object is asked again after OK, when it has
            // to be hidden.
            shown = wiring->particulars().isVisible();
            wiring->particulars().b_OK->click();
        }));
        QVERIFY(shown);
        QVERIFY(!wiring->particulars().isVisible());
        QCOMPARE(wiring->particulars().parentWidget(), form.get());
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(lista_cofnij.empty());

        // Kept as a copy, to compare with after the undo.
        const QString before = biezacy_projekt.dane_proj.obiekt;
        QVERIFY(window_waits::answer_modal<Ttdane>([&] { trigger("a_ProjectData"); }, [&](Ttdane &) {
            // This cell is the one that OK stores in dane_proj.obiekt, as the check below shows.
            wiring->particulars().sag_MainData->item(4, 0)->setText(QStringLiteral("Sieć"));
            wiring->particulars().b_OK->click();
        }));
        QCOMPARE(biezacy_projekt.dane_proj.obiekt, QStringLiteral("Sieć"));
        verify_modified();
        QCOMPARE(lista_cofnij.size(), std::size_t(1));
        trigger("a_Undo");
        QCOMPARE(biezacy_projekt.dane_proj.obiekt, before);
    }

    // A project of one profile without nodes, and one without any profile: no command
    // may reach past the end of a list.
    void empty_projects_take_every_command()
    {
        // The order decides the expected names: the copy takes "profil1" first, so the later new
        // profile becomes "profil2". No Yes is scripted for the deletion, and the names show that
        // it removes nothing.
        const char *commands[] = {"a_NodeInsert", "a_ProfileDuplicate", "a_ProfileDelete",
                                  "a_ProfileMarkAsMain", "a_ProfileSplit", "a_ProfileChangeOrder",
                                  "a_NodeAdd", "a_ProfileNew"};
        // "Wstaw profil" asks in its window: OK.
        QTimer ok;
        // The timer fires inside the dialog's own event loop, while trigger() is still waiting;
        // with no such dialog open the cast gives null and nothing is clicked.
        connect(&ok, &QTimer::timeout, this, [] {
            if (auto *dialog = qobject_cast<Ttwstaw_tab *>(QApplication::activeModalWidget()))
                QTest::mouseClick(dialog->sb_ok, Qt::LeftButton);
        });
        ok.start(10);
        odcinki = {profile(1, "pusty", 0)};
        biezacy_projekt.glowny_profil = -1;
        // The project was replaced behind the window's back, so the tabs and the commands are
        // brought up to date before the first trigger.
        tabs_odswiez(0);
        wiring->update_profile_commands();
        for (const char *command : commands)
            trigger(command);
        // The copy "profil1" follows "pusty"; the new profile goes right after the active "pusty".
        QCOMPARE(names(), QStringList({"pusty", "profil2", "profil1"}));
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(2)); // the inserted and the appended node

        odcinki.clear();
        // With no profiles even position 0 is past the end, so no command may index odcinki with
        // it.
        aktywny_profil = 0;
        tabs_odswiez(0);
        wiring->update_profile_commands();
        for (const char *command : commands)
            trigger(command);
        // Only a_ProfileNew, the last in the list, leaves something behind, and the numbering
        // starts from 1 again.
        QCOMPARE(names(), QStringList({"profil1"}));
    }
};

// Runs each private slot as a test, with init() before and cleanup() after it.
QTEST_MAIN(CommandWiringTest)
#include "command_wiring_test.moc"
