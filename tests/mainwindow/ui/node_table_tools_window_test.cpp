/*
 * Sends synthetic keys, clicks and menu commands to a shown TForm1, then checks the global node
 * model, the value list, the fake clipboard and the scripted user interface. Qt Test runs init
 * before each test and cleanup after it, so every test gets a fresh window over freshly reset
 * globals. The helpers type and press send keys to whichever widget has the focus, so go_to or a
 * setFocus has to come first. A command that opens a modal dialog goes through run_menu_item,
 * whose callback works the dialog while the triggering call is still blocked.
 */
#include "mainwindow/grid/node_grid_test_support.h"

#include "core/model/error_list.h"
#include "core/model/undo_lists.h"
#include "core/objects/pipe_systems.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/editing/ui/tcols.h"
#include "mainwindow/editing/ui/tnewvalue.h"
#include "mainwindow/grid/value_list_popup.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/value_list_popup_view.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using L = LogicalColumn;

// The node table's tools driven as a user does: keys into the grid's and the panel's
// editors with the list of most-used values, the context menu's commands and their dialogs.
class NodeTableToolsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<platform::ScopedFakeClipboard> clip;
    std::unique_ptr<TForm1> form;
    // Built from *form, so it must be destroyed before the form.
    std::unique_ptr<CommandWiring> wiring;

    NodeGrid *grid() const { return form->node_table()->grid(); }
    NodeTableModel *model() const { return grid()->table(); }
    QTableView *panel() const { return form->node_table()->side_panel()->sag_Panel; }
    ValueListPopup *popup() const { return form->node_table()->lb_listy(); }
    // A reference into the live global model, first element of odcinki only. Tests read through it
    // what an edit wrote, and also set values before acting; take a copy when the old value is
    // needed later.
    static wezel &node(int n) { return odcinki[0].wezly[std::size_t(n)]; }
    static int col_of(L l) { return pozycje_kolumn[l].value; }

    // These globals outlive the window, so one test's lists or undo steps would otherwise reach
    // the next. The fixed separator makes "95.5" read the same whatever the machine's locale.
    static void reset_all()
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        reset_lista_bledow();
        reset_tpipesystem_state();
        reset_tnewvalue_state();
        reset_tcols_state();
        reset_lb_listy_state();
        caption_table.clear();
        clear_undo_lists();
    }

    // The window active again after a menu or a dialog took the focus.
    void activate()
    {
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
        QCoreApplication::processEvents(); // what the activation posted
    }
    void go_to(int row, L l)
    {
        grid()->setFocus();
        grid()->setCurrentIndex(model()->index(row, col_of(l)));
    }
    static void type(const QString &text)
    {
        // The focus widget is asked for again at each character: the first key goes to the grid or
        // panel and opens an editor, and the rest must go to that editor. Characters outside
        // Latin-1 turn into 0 here, so type only text without them.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    }
    // The panel row (view row) that shows logical column l.
    int panel_row(L l) const
    {
        // Rows are matched by the caption in column 0, so the lookup still works after a column
        // has been moved into the panel.
        for (int row = 0; row < panel()->model()->rowCount(); ++row)
            if (panel()->model()->index(row, 0).data().toString() == nazwy_kolumn[code_of(l)])
                return row;
        // The column has no row in the panel; callers check for this before they build an index
        // from it.
        return -1;
    }
    // Opens the grid's context menu on the current cell and runs its item `name`, with
    // `dialog_step` run on the modal dialog it opens.
    template <typename Dialog>
    bool run_menu_item(const char *name, const std::function<void(Dialog *)> &dialog_step, bool on_panel = false)
    {
        if (on_panel)
            form->node_table()->side_panel()->on_context_menu(QPoint(10, 10));
        else
            grid()->on_context_menu(QPoint(10, 10));
        QMenu *menu = form->node_table()->pm_dane();
        QAction *item = menu->findChild<QAction *>(name);
        // The popup is closed before the dialog opens. An action's own visible flag does not
        // depend on its menu being open, so the check below still tells whether the item was
        // offered.
        menu->hide();
        if (!item || !item->isVisible() || !item->isEnabled())
            return false;
        // Set only inside the callback, so the result is true only if the dialog really appeared
        // and its step ran.
        bool shown = false;
        const bool answered = window_waits::answer_modal<Dialog>([&] { item->trigger(); }, [&](Dialog &shown_dialog) {
            Dialog *dialog = &shown_dialog;
            shown = true;
            dialog_step(dialog);
        });
        return answered && shown;
    }

private slots:
    void init()
    {
        reset_all();
        grid_test::make_sewer_profile();
        odcinki[0].stala = 0;
        // Values are separated by "¤". Entry 0 feeds the material cells and entry 1 the kom cells,
        // as the tests below rely on.
        najczestsze_wartosci[0] = QString::fromUtf8("PVC¤Stal¤stal nierdzewna");
        najczestsze_wartosci[1] = QString::fromUtf8("pod jezdnią¤w chodniku");
        // Both fakes are in place before the window is built, so nothing it does from its
        // constructor on reaches a real dialog or the system clipboard.
        ui = std::make_unique<platform::ScopedScriptedUi>();
        clip = std::make_unique<platform::ScopedFakeClipboard>();
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<CommandWiring>(*form);
        form->resize(1280, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        // Without an active window QApplication::focusWidget() may be null, and type and press
        // pass it on unchecked.
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
    }

    // Takes things down in the reverse order of init; the globals are reset last, when no window
    // is left that shows them.
    void cleanup()
    {
        wiring.reset();
        form.reset();
        clip.reset();
        ui.reset();
        reset_all();
    }

    void typing_into_a_material_cell_narrows_the_list_and_enter_chooses()
    {
        go_to(1, L::mat);
        type("St");
        QVERIFY(popup()->isVisible());
        // Matching ignores case: "St" fits both "Stal" and "stal nierdzewna", and the first in the
        // list's order becomes current.
        QCOMPARE(popup()->currentItem()->text(), QString("Stal"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor); // the list never takes the focus from the editor
        press(Qt::Key_Down);
        QCOMPARE(popup()->currentItem()->text(), QString("stal nierdzewna"));
        QCOMPARE(editor->text(), QString("St")); // the arrow went to the list
        press(Qt::Key_Return);
        QVERIFY(!popup()->isVisible());
        QCOMPARE(node(1).mat, QString("stal nierdzewna"));
        // Typing, moving in the list and choosing count as one edit, hence one undo step.
        QCOMPARE(lista_cofnij.size(), std::size_t(1));
        type("X"); // a new edit: nothing begins with x
        QVERIFY(!popup()->isVisible());
        press(Qt::Key_Escape);
    }

    void a_click_on_the_list_chooses_its_item()
    {
        go_to(0, L::kom);
        type("w "); // the first key opens the editor; the list follows what the editor holds
        QVERIFY(popup()->isVisible());
        // The text typed leads to "w chodniku", so a different item is clicked: the cell's value
        // then proves that the click chose it.
        QListWidgetItem *item = popup()->findItems("pod jezdni", Qt::MatchStartsWith).value(0);
        QVERIFY(item);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(popup()->viewport(), Qt::LeftButton, {}, popup()->visualItemRect(item).center());
        QCoreApplication::processEvents();
        QCOMPARE(node(0).kom, QString::fromUtf8("pod jezdnią"));
        QVERIFY(!popup()->isVisible());
    }

    void esc_hides_the_list_and_the_typed_text_stands()
    {
        go_to(2, L::mat);
        type("Pv");
        QVERIFY(popup()->isVisible());
        // The first Escape closes only the list; the editor stays open. Return then stores "Pv" as
        // typed, where with the list open it would have taken "PVC".
        press(Qt::Key_Escape);
        QVERIFY(!popup()->isVisible());
        press(Qt::Key_Return);
        QCOMPARE(node(2).mat, QString("Pv"));
    }

    void the_side_panel_edits_pastes_and_shows_the_list_at_its_value_column()
    {
        const int lin = panel_row(L::lin);
        QVERIFY(lin >= 0);
        // The current grid row decides which node the panel edits, here node 1.
        go_to(1, L::ter);
        panel()->setFocus();
        // Column 2 of the panel holds the value; column 0 holds the caption.
        panel()->setCurrentIndex(panel()->model()->index(lin, 2));
        type("95.5");
        press(Qt::Key_Return);
        // A single number fills both halves of the pair.
        QCOMPARE(node(1).lin, (dwie_wart{95.5, 95.5}));

        clip->fake.content = "96,25";
        panel()->setFocus();
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(node(1).lin, (dwie_wart{96.25, 96.25}));
        // Pasting also rewrites the clipboard in the program's own form: "96,25" comes back with
        // the separator set in reset_all.
        QCOMPARE(clip->fake.content, QString("96.25"));
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clip->fake.content, QString("96.25"));

        // The material moved into the panel: its list is right-aligned with the value column.
        go_to(1, L::mat);
        // This command opens no dialog, so the menu is handled by hand and not through
        // run_menu_item, which reports success only for a dialog.
        grid()->on_context_menu(QPoint(10, 10));
        form->node_table()->pm_dane()->hide();
        form->node_table()->pm_dane()->findChild<QAction *>("mi_col2panel")->trigger();
        const int mat = panel_row(L::mat);
        QVERIFY(mat >= 0);
        activate();
        panel()->setFocus();
        panel()->setCurrentIndex(panel()->model()->index(mat, 2));
        type("pv");
        QVERIFY(popup()->isVisible());
        const QRect cell = panel()->visualRect(panel()->currentIndex());
        // The popup's geometry is relative to its parent, so the cell's right edge goes from
        // viewport to global and then to parent coordinates before the two are compared.
        const QPoint right = popup()->parentWidget()->mapFromGlobal(panel()->viewport()->mapToGlobal(cell.topRight()));
        QVERIFY(qAbs(popup()->geometry().right() - right.x()) <= 1);
        press(Qt::Key_Return);
        QCOMPARE(node(1).mat, QString("PVC"));
    }

    void bulk_change_through_its_dialog()
    {
        go_to(0, L::fi);
        const bool shown = run_menu_item<TtNewValue>("mi_ChangeValue", [](TtNewValue *d) {
            d->findChild<QRadioButton *>("rg_ChangeInSelection_Column_1")->click();
            d->findChild<QRadioButton *>("rg_NewValue_1")->click();
            d->e_NewValue->clear();
            QTest::keyClicks(d->e_NewValue, "2");
            QTest::mouseClick(d->b_OK, Qt::LeftButton);
        });
        QVERIFY(shown);
        // The 2 is an operand, not the value stored: each node ends with its own pair, and the two
        // halves may differ, as 400 and 450 do here.
        QCOMPARE(node(0).fi, (dwie_wart{400, 450}));
        QCOMPARE(node(3).fi, (dwie_wart{500, 500}));
        QVERIFY(form->action("a_Undo")->isEnabled());

        // A value that is no number is reported and the dialog stays open.
        bool stayed = false;
        run_menu_item<TtNewValue>("mi_ChangeValue", [&](TtNewValue *d) {
            d->e_NewValue->setText("abc");
            QTest::mouseClick(d->b_OK, Qt::LeftButton);
            stayed = d->isVisible();
            // Ends the modal loop, without which the trigger would never return. The flag is read
            // before this, while the dialog's state still answers the question.
            d->reject();
        });
        QVERIFY(stayed);
        QCOMPARE(ui->fake.texts("error").size(), 1);
        QCOMPARE(node(0).fi, (dwie_wart{400, 450}));
    }

    void column_exchange_through_its_dialog_and_one_undo()
    {
        go_to(0, L::ter);
        // A copy, as node(0) refers to the live model that the exchange is about to change.
        const dwie_wart ter = node(0).ter;
        const bool shown = run_menu_item<Ttcols>("mi_ColExchange", [](Ttcols *d) {
            QCOMPARE(d->st_ColFrom->text(), nazwy_kolumn[ColumnCode::ter]);
            d->lb_ColumnList->setFocus();
            d->lb_ColumnList->setCurrentRow(2); // lin
            QTest::keyClick(d->lb_ColumnList, Qt::Key_Return);
        });
        QVERIFY(shown);
        QCOMPARE(node(0).lin, ter);
        // The dialog took the activation, and Ctrl+Z needs the main window active with the grid
        // focused.
        activate();
        go_to(0, L::ter);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(0).lin, (dwie_wart{0, 0}));
    }

    // Ctrl+I interpolates the node's terrain at once: its entered terrain goes, its name
    // stays as it was (no mark for the next opening), and Ctrl+Z brings the terrain back.
    void ctrl_i_interpolates_the_node_terrain_at_once()
    {
        topcje.cb_InterpolationGroundExists = true;
        const dwie_wart entered{105.5, 105.5};
        // Written straight into the model, which makes no undo step, so the Ctrl+Z below has only
        // the interpolation to take back.
        node(1).ter = entered;
        go_to(1, L::ter);
        press(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(node(1).wez, QString("S2"));
        QCOMPARE(node(1).ter, dwie_wart{});
        go_to(1, L::ter);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(node(1).ter, entered);
        QCOMPARE(node(1).wez, QString("S2"));
    }

    void slope_between_nodes_at_one_chainage_is_refused_with_a_message()
    {
        // Equal chainages leave a zero distance between the two nodes, over which no slope can be
        // computed.
        node(1).odl = node(0).odl;
        go_to(0, L::spad);
        grid()->selectionModel()->select(QItemSelection(model()->index(0, col_of(L::spad)),
                                                        model()->index(1, col_of(L::spad))),
                                         QItemSelectionModel::ClearAndSelect);
        grid()->on_context_menu(QPoint(10, 10));
        QMenu *menu = form->node_table()->pm_dane();
        QAction *slope = menu->findChild<QAction *>("mi_SlopeInterpolation");
        menu->hide();
        // The item is still offered for such a selection; the refusal comes when it runs, as one
        // recorded error and an unchanged slope.
        QVERIFY(slope->isVisible());
        const double before = node(0).spad;
        slope->trigger();
        QCOMPARE(node(0).spad, before);
        QCOMPARE(ui->fake.texts("error").size(), 1);
    }
};

// Supplies main with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp and not in a header.
QTEST_MAIN(NodeTableToolsWindowTest)
#include "node_table_tools_window_test.moc"
