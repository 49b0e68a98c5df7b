#include "mainwindow/grid/node_grid_test_support.h"
#include "window_waits_support.h"

#include "core/creation/node_creation.h"
#include "core/model/error_list.h"
#include "core/model/undo_lists.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "files/language/caption_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/tform1.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

using L = LogicalColumn;

// The node grid edited as a user does it: real keys into the grid and its cell editor,
// the window's commands through their shortcuts, and the project checked after each step.
class NodeEditingWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<platform::ScopedFakeClipboard> clip;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<CommandWiring> wiring; // the node insertion

    NodeGrid *grid() const { return form->node_table()->grid(); }
    NodeTableModel *model() const { return grid()->table(); }
    static wezel &node(int n, int p = 0) { return odcinki[std::size_t(p)].wezly[std::size_t(n)]; }
    static int col_of(L l) { return pozycje_kolumn[l].value; }
    QString shown(int row, L l) const { return model()->index(row, col_of(l)).data().toString(); }

    static void reset_all()
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        reset_lista_bledow();
        reset_tpipesystem_state();
        caption_table.clear();
        clear_undo_lists();
    }

    void go_to(int row, L l)
    {
        grid()->setFocus();
        grid()->setCurrentIndex(model()->index(row, col_of(l)));
    }

    // Types into the widget that has the focus: the first key opens the cell editor.
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, c.toLatin1());
        }
    }
    // A key to the widget that has the focus; the editor ends its edit on the next turn of
    // the event loop, which runs here.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    }

    void type_cell(int row, L l, const QString &text)
    {
        go_to(row, l);
        type(text);
        press(Qt::Key_Return);
    }

    void save_screenshot(const char *name) const
    {
        const QByteArray folder = qgetenv("TRASOMAT_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QCoreApplication::processEvents(); // the layouts it posted, before the picture
        form->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }

private slots:
    void init()
    {
        reset_all();
        grid_test::make_sewer_profile();
        ui = std::make_unique<platform::ScopedScriptedUi>();
        clip = std::make_unique<platform::ScopedFakeClipboard>();
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<CommandWiring>(*form);
        form->resize(1280, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
    }

    void cleanup()
    {
        wiring.reset();
        form.reset();
        clip.reset();
        ui.reset();
        reset_all();
    }

    void typing_a_value_commits_it_and_the_grid_shows_it()
    {
        go_to(1, L::ter);
        type("105.5");
        QLineEdit *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("105.5"));
        save_screenshot("typing_into_a_cell");
        press(Qt::Key_Return);
        QCOMPARE(node(1).ter, (dwie_wart{105.5, 105.5}));
        QCOMPARE(shown(1, L::ter), QString("105.50"));
        QVERIFY(form->action("a_Undo")->isEnabled());
        QVERIFY(!form->action("a_Redo")->isEnabled());
    }

    void the_key_filter_refuses_letters_and_a_second_separator()
    {
        type_cell(2, L::ter, "10x5.5.5");
        QCOMPARE(node(2).ter.s1, 105.55);
        type_cell(0, L::kom, "abc");
        QCOMPARE(node(0).kom, QString("abc"));
    }

    // Enter ended the edit of a comment at its first line; Shift+Enter now starts a second
    // line, which the comment keeps as "\P". Elsewhere Shift+Enter is Enter. While typing,
    // the editor showed the two characters "\P" on one line: it shows the lines one under
    // another, as it does when it opens on a comment of two lines.
    void shift_enter_writes_a_comment_on_two_lines()
    {
        const int row_height = grid()->rowHeight(1);
        go_to(1, L::kom);
        type("pod jezdnia");
        press(Qt::Key_Return, Qt::ShiftModifier);
        type("rura stalowa");
        auto *editor = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->toPlainText(), QString("pod jezdnia\nrura stalowa"));
        QCOMPARE(editor->document()->blockCount(), 2);
        QVERIFY(editor->height() >= 2 * editor->fontMetrics().lineSpacing());
        QVERIFY(editor->height() > row_height); // over the row below
        save_screenshot("comment_on_two_lines");
        press(Qt::Key_Return);
        QCOMPARE(node(1).kom, QString("pod jezdnia\\Prura stalowa"));
        QCOMPARE(shown(1, L::kom), QString("pod jezdnia\\Prura stalowa"));
        QVERIFY(!grid()->indexWidget(grid()->currentIndex())); // the edit ended

        // Opened again, it shows the two lines; Up moves to the first, a second Up leaves
        // the cell for the row above, and the comment stays as it was.
        go_to(1, L::kom);
        press(Qt::Key_F2);
        editor = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->toPlainText(), QString("pod jezdnia\nrura stalowa"));
        press(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(editor->textCursor().blockNumber(), 0);
        press(Qt::Key_Up);
        QCOMPARE(grid()->currentIndex().row(), 0);
        QCOMPARE(node(1).kom, QString("pod jezdnia\\Prura stalowa"));
        go_to(2, L::mat);
        type("X");
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(node(2).mat, QString("X"));
    }

    void a_value_that_does_not_parse_is_reported_and_changes_nothing()
    {
        const dwie_wart before = node(1).dno;
        type_cell(1, L::dno, "9-8");
        QCOMPARE(node(1).dno, before);
        QCOMPARE(ui->fake.texts("error").size(), 1);
        QVERIFY(ui->fake.texts("error")[0].startsWith("Niepoprawny format danych: "));
        QVERIFY(!form->action("a_Undo")->isEnabled());
    }

    // In a profile without nodes, a value refused as no number still gave the profile its
    // first node, one more at each attempt.
    void a_refused_value_adds_no_node_to_an_empty_profile()
    {
        odcinki[0].wezly.clear();
        odswiez_dane(0, 0, true);
        type_cell(0, L::dno, "9-8");
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(0));
        QCOMPARE(ui->fake.texts("error").size(), 1);
        type_cell(0, L::dno, "101.5");
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(1));
    }

    void undo_and_redo_follow_their_column_across_a_column_move()
    {
        type_cell(0, L::ter, "107");
        const dwie_wart dno = node(0).dno;
        grid()->horizontalHeader()->moveSection(col_of(L::ter), 5); // the user drags the title
        QCOMPARE(pozycje_kolumn[L::ter], GridSlot(5));
        go_to(1, L::mat);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(0).ter, (dwie_wart{101.25, 101.25}));
        QCOMPARE(node(0).dno, dno);
        QVERIFY(form->action("a_Redo")->isEnabled());
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(node(0).ter, (dwie_wart{107, 107}));
    }

    void undo_finds_its_node_after_a_node_is_inserted_before_it()
    {
        type_cell(2, L::kom, "here");
        go_to(0, L::ter);
        press(Qt::Key_Insert);
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(5));
        QCOMPARE(node(3).kom, QString("here"));
        // The insertion is a step of its own, undone first; then the comment.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(4));
        QCOMPARE(node(2).kom, QString("here"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(2).kom, QString());
        QCOMPARE(node(2).wez, QString("S3"));
        QVERIFY(!form->action("a_Undo")->isEnabled());
    }

    void alt_down_copies_to_the_next_node_and_down_on_the_last_row_appends()
    {
        go_to(0, L::mat);
        press(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(node(1).mat, QString("PVC"));
        go_to(2, L::mat);
        press(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(node(3).mat, QString("PE"));
        go_to(3, L::mat);
        press(Qt::Key_Down);
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(5));
        QCOMPARE(grid()->currentIndex().row(), 4);
        // The node appended so is a step of its own, with the flow summed down to it (it
        // had none until a look summed the networks again).
        QCOMPARE(node(4).sflow, node(3).sflow);
        QVERIFY(node(4).sflow > 0.0);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(4));
        QCOMPARE(node(3).mat, QString("PE"));
    }

    // With the depth kept, the pipe top as the pipe ordinate and depths measured to it, a
    // cover typed as 1.50 read 1.55 once Alt+Down copied a 110 mm diameter over a 160 mm
    // one: the copy kept the inverts, and the diameter typed before it moved the pipe at
    // its node's outlet only. Every cover stays as typed; the pipe moves.
    void a_smaller_diameter_typed_and_copied_down_keeps_the_cover_typed()
    {
        opcja_zaglebienie = 1;
        odcinek &o = odcinki[0];
        o.stala = 1;
        o.rzedna = 2;
        Form1.rg_ManuallyValue = 1;
        Form1.rg_PipeOrdinateMode = 2;
        for (wezel &w : o.wezly) {
            w.fi = {160, 160};
            w.tidx = w.typosz_idx = w.typosz_idx2 = -1;
        }
        form->sync_from_state();
        przelicz(0, false, GridSlot::all());
        const int n = int(o.wezly.size());
        QVERIFY(n >= 4);
        for (int r = 0; r < n; ++r)
            type_cell(r, L::zag, "1.5");
        const double invert = node(2).dno.s1;
        type_cell(1, L::fi, "110");
        go_to(1, L::fi);
        press(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(node(2).fi.s1, 110.0);
        for (int r = 0; r < n; ++r)
            QCOMPARE(shown(r, L::zag), QStringLiteral("1.50"));
        QVERIFY(std::abs(node(2).dno.s1 - (invert + 0.05)) < 1e-9); // the pipe rose by the 50 mm
        save_screenshot("cover_kept_under_a_smaller_pipe");
    }

    // Alt+Down and Alt+Up made no undo step: Ctrl+Z then took back an older edit while
    // the copied cell stayed. Each copy is one step, undone in turn.
    void copies_to_a_neighbour_are_undone_one_by_one_before_older_edits()
    {
        type_cell(1, L::fi, "300"); // a pipe the copy down changes
        type_cell(0, L::kom, "first");
        const QString mat1 = node(1).mat;
        const dwie_wart fi2 = node(2).fi;
        go_to(2, L::mat);
        press(Qt::Key_Up, Qt::AltModifier);
        go_to(1, L::fi);
        press(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(node(1).mat, node(2).mat);
        QCOMPARE(node(2).fi, node(1).fi);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(2).fi, fi2);
        QCOMPARE(node(1).mat, node(2).mat);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(1).mat, mat1);
        QCOMPARE(node(0).kom, QString("first"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(0).kom, QString("przy drodze\\Pbudynek"));
        press(Qt::Key_Y, Qt::ControlModifier);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(node(1).mat, node(2).mat);
    }

    // Deleting nodes could not be undone, and a node with a manhole asked a second
    // question of its own. Nine nodes, one of them with its manhole: one question, one
    // undo step that brings back every node and the manhole, one redo that deletes again.
    void deleting_nodes_asks_once_and_is_one_undo_step_with_their_manholes()
    {
        while (odcinki[0].wezly.size() < 9)
            QVERIFY(wstaw(true));
        clear_undo_lists();
        mat_studzienka manhole;
        manhole.dane_glowne.nazwa = "DN1000";
        manhole.dane_dodatkowe.nazwa_wezla = "S1";
        biezacy_projekt.studzienki = {manhole};
        tabs_odswiez(0);
        const QString comment = node(3).kom;
        type_cell(3, L::kom, "kept");
        const std::vector<wezel> before = odcinki[0].wezly;
        go_to(0, L::ter);
        grid()->selectionModel()->select(QItemSelection(model()->index(0, 0), model()->index(8, 0)),
                                         QItemSelectionModel::ClearAndSelect);
        ui->fake.answers = {platform::Answer::Yes, platform::Answer::Yes};
        press(Qt::Key_Delete);
        QCOMPARE(ui->fake.texts("ask").size(), 1);
        QVERIFY(odcinki[0].wezly.empty());
        QVERIFY(biezacy_projekt.studzienki.empty());

        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(9));
        for (std::size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(odcinki[0].wezly[i].id, before[i].id);
            QCOMPARE(odcinki[0].wezly[i].wez, before[i].wez);
        }
        QCOMPARE(node(3).kom, QString("kept"));
        QCOMPARE(biezacy_projekt.studzienki.size(), std::size_t(1));
        QCOMPARE(shown(0, L::wez), QString("S1"));
        press(Qt::Key_Z, Qt::ControlModifier); // then the older edit
        QCOMPARE(node(3).kom, comment);
        press(Qt::Key_Y, Qt::ControlModifier);
        press(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(odcinki[0].wezly.empty());
        QVERIFY(biezacy_projekt.studzienki.empty());
    }

    // An object put into a node from the object menu, or typed into its cell, is one undo
    // step; neither made one.
    void an_object_put_into_a_node_is_undone()
    {
        type_cell(1, L::kom, "valve here");
        const QString kind = node(1).obiekt;
        go_to(1, L::ter);
        form->action("mi_GateValve")->trigger();
        QCOMPARE(node(1).obiekt, QString::fromUtf8("zasuwa"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(1).obiekt, kind);
        QCOMPARE(node(1).kom, QString("valve here"));
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(node(1).obiekt, QString::fromUtf8("zasuwa"));
        // An object typed into its cell made no entry either.
        const QString typed_over = node(2).obiekt;
        type_cell(2, L::obiekt, "abc");
        QCOMPARE(node(2).obiekt, QString("abc"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(2).obiekt, typed_over);
        QCOMPARE(node(1).obiekt, QString::fromUtf8("zasuwa"));
    }

    void delete_asks_for_the_selected_rows_and_does_nothing_while_editing()
    {
        go_to(1, L::ter);
        grid()->selectionModel()->select(QItemSelection(model()->index(1, 0), model()->index(2, 0)),
                                         QItemSelectionModel::ClearAndSelect);
        ui->fake.answers = {platform::Answer::Yes};
        press(Qt::Key_Delete);
        QCOMPARE(ui->fake.texts("ask").size(), 1);
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(2));
        QCOMPARE(node(1).wez, QString("S4"));
        go_to(0, L::kom);
        type("ab");
        press(Qt::Key_Delete); // deletes a character in the editor
        QCOMPARE(odcinki[0].wezly.size(), std::size_t(2));
        press(Qt::Key_Escape);
    }

    void cells_go_to_plain_text_and_come_back_into_another_profile()
    {
        odcinki.push_back(odcinki[0]);
        odcinki[1].idp = 2;
        odcinki[1].nazwa = "K2";
        for (wezel &w : odcinki[1].wezly)
            w.mat.clear();
        tabs_odswiez(0);
        go_to(1, L::mat);
        grid()->selectionModel()->select(QItemSelection(model()->index(1, col_of(L::mat)), model()->index(2, col_of(L::mat))),
                                         QItemSelectionModel::ClearAndSelect);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clip->fake.content, QString("PVC\r\nPE"));
        tab_profile_select(1);
        QCOMPARE(aktywny_profil, uint16_t(1));
        go_to(2, L::mat);
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(node(2, 1).mat, QString("PVC"));
        QCOMPARE(node(3, 1).mat, QString("PE"));
        QCOMPARE(node(1, 1).mat, QString());
        // Text from another program, lines ended with LF.
        clip->fake.content = "315\n400\n";
        go_to(0, L::fi);
        ui->fake.answers = {platform::Answer::Yes}; // the diameters there are replaced
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(node(0, 1).fi, (dwie_wart{315, 315}));
        QCOMPARE(node(1, 1).fi, (dwie_wart{400, 400}));
        QCOMPARE(node(2, 1).fi, (dwie_wart{250, 250}));
        // The paste is one command: one undo puts back every line.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(1, 1).fi, (dwie_wart{250, 250}));
        QCOMPARE(node(0, 1).fi, (dwie_wart{200, 225}));
    }

    // Node paste with Shift held (and no Ctrl) opens the node picker instead of pasting
    // the node clipboard; it used to paste.
    void shift_with_node_paste_opens_the_node_picker()
    {
        go_to(2, L::ter);
        form->action("a_NodeCopy")->trigger();
        go_to(0, L::ter);
        QWidget *paste = form->toolbar("tb_dane1")->widgetForAction(form->action("a_NodePaste"));
        QVERIFY(paste && paste->isVisible());
        QString picker;
        // Whichever dialog the click opens.
        QVERIFY(window_waits::answer_modal<QDialog>(
            [&] { QTest::mouseClick(paste, Qt::LeftButton, Qt::ShiftModifier); }, [&picker](QDialog &dialog) {
                picker = dialog.objectName();
                dialog.reject();
            }));
        QCOMPARE(picker, QString("tcopy"));
        QCOMPARE(node(0).wez, QString("S1"));
        QTest::mouseClick(paste, Qt::LeftButton);
        QCOMPARE(node(0).wez, QString("S3"));
    }

    // Alt+O presses the picker's OK and clicks it a moment later; Esc in between closed
    // the picker, and the late click still copied the chosen node into the current one,
    // outside any undo step.
    void a_late_ok_of_a_cancelled_node_picker_copies_nothing()
    {
        go_to(0, L::ter);
        const wezel before = node(0);
        QPointer<QPushButton> ok;
        const auto picker_up = [] {
            const QWidget *modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == QLatin1String("tcopy");
        };
        const auto choose_and_cancel = [&ok] {
            QWidget *dialog = QApplication::activeModalWidget();
            auto *nodes = dialog->findChild<QListWidget *>(QStringLiteral("lb_NodeList"));
            QVERIFY(nodes && nodes->count() > 2);
            nodes->setCurrentRow(2);
            ok = dialog->findChild<QPushButton *>(QStringLiteral("sb_Ok"));
            QVERIFY(ok);
            ok->animateClick(); // what Alt+O does
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
        QVERIFY(window_waits::when_ready([&] { form->action("a_NodePasteFrom")->trigger(); }, picker_up,
                                         choose_and_cancel));
        // The late click has landed (the button is up again) or went with its window.
        QTRY_VERIFY(!ok || !ok->isDown());
        QCOMPARE(node(0).wez, before.wez);
        QCOMPARE(node(0).ter, before.ter);
        QVERIFY(node(0).wspl == before.wspl);
    }

    // One value pasted into a selected range went into the current cell alone.
    void one_value_pasted_into_a_selected_range_fills_the_range()
    {
        go_to(1, L::mat);
        press(Qt::Key_Down, Qt::ShiftModifier);
        press(Qt::Key_Down, Qt::ShiftModifier);
        clip->fake.content = "PE-HD\r\n";
        press(Qt::Key_V, Qt::ControlModifier);
        for (int n = 1; n < 4; ++n) {
            QCOMPARE(node(n).mat, QString("PE-HD"));
            QCOMPARE(shown(n, L::mat), QString("PE-HD"));
        }
        QVERIFY(ui->fake.texts("ask").isEmpty());

        // A number into the diameters of two nodes; the selection made with the mouse.
        clip->fake.content = "315";
        go_to(1, L::fi);
        const QRect last = grid()->visualRect(model()->index(2, col_of(L::fi)));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, last.center());
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(node(0).fi, (dwie_wart{200, 225}));
        QCOMPARE(node(1).fi, (dwie_wart{315, 315}));
        QCOMPARE(node(2).fi, (dwie_wart{315, 315}));
        QCOMPARE(node(3).fi, (dwie_wart{250, 250}));
    }

    void a_node_is_copied_and_pasted_into_another_profile_keeping_its_id()
    {
        odcinki.push_back(odcinki[0]);
        odcinki[1].idp = 2;
        tabs_odswiez(0);
        go_to(2, L::ter);
        form->action("a_NodeCopy")->trigger();
        tab_profile_select(1);
        go_to(0, L::ter);
        form->action("a_NodePaste")->trigger();
        QCOMPARE(node(0, 1).wez, QString("S3"));
        QCOMPARE(node(0, 1).id, uint16_t(1));
        QCOMPARE(shown(0, L::wez), QString("S3"));
    }
};

QTEST_MAIN(NodeEditingWindowTest)
#include "node_editing_window_test.moc"
