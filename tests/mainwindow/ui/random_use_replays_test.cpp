// Short replays of what the random user (random_use_test.cpp) found, each the few actions
// that showed a fault, over the sample project in the started program.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/random_windows_support.h"
#include "mainwindow/ui/tform1.h"
#include "window_waits_support.h"

#include <QClipboard>
#include <QColorDialog>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// The random user's window driver that does nothing in a dialog but close it.
class ClosingDriver : public random_use::WindowDriver {
public:
    using WindowDriver::WindowDriver;
    static int stopping_looks(const QWidget *w) { return w->property(stopping_property).toInt(); }

protected:
    void dialog_action(QWidget *w) override { close_step(w); }
};
} // namespace

class RandomUseReplaysTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    void show_page(Form1State::Page page)
    {
        QTabBar *tabs = program.form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(page)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, page);
    }

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
        program.form->resize(1100, 760);
    }

    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        program.leave();
    }

    // Another program may leave a clipboard that offers no format at all. Ctrl+V or
    // Shift+Ins into a text box of the particulars page then brought the program down
    // inside Qt's text control; the keys now do nothing, as over an empty clipboard.
    void pasting_a_clipboard_without_a_format_into_a_text_box_does_nothing()
    {
        show_page(Form1State::Page::ts_InfoTable);
        auto *box = program.form->findChild<QPlainTextEdit *>(QStringLiteral("tabs3"));
        QVERIFY(box && box->isVisible());
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        const QString text = box->toPlainText();
        for (const QKeyCombination keys : {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, keys.key(), keys.keyboardModifiers());
            QCOMPARE(box->toPlainText(), text);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("Ż"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->toPlainText().contains(QStringLiteral("Ż")));
    }

    // Text copied from elsewhere (the project's particulars, a line per field) pasted over
    // a column of numbers: every line that is no number gave a message box of its own,
    // dozens one after another from one Ctrl+V. The paste now says it once, and the cells
    // keep their values: one message lists the refused cells.
    void a_paste_of_many_lines_that_are_no_numbers_says_so_once()
    {
        NodeGrid *grid = program.form->node_table()->grid();
        const int column = int(to_index(pozycje_kolumn[LogicalColumn::ter]));
        const std::vector<wezel> nodes = odcinki[aktywny_profil].wezly;
        sg1SelectCell(column, 2);
        grid->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("inwestor=\nmiejscowosc=\nkod=\n12.5\ngmina="));
        platform::ScriptedUi &ui = program.home.ui->fake;
        const std::size_t shown = ui.messages.size();
        ui.answers.push_back(platform::Answer::Yes); // replace the values there
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QStringList errors;
        for (std::size_t i = shown; i < ui.messages.size(); ++i)
            if (ui.messages[i].kind == QLatin1String("error"))
                errors << ui.messages[i].text;
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(QStringLiteral("wiersze 1-3, 5")));
        QCOMPARE(odcinki[aktywny_profil].wezly[0].ter.s1, nodes[0].ter.s1);
        QCOMPARE(odcinki[aktywny_profil].wezly[3].ter.s1, 12.5); // the one number is taken
    }

    // A text typed into a cell, then the Alt key of a menu: the menu opened and took the
    // focus, the cell editor committed on losing it, and the message that "-" is no number
    // opened over the open menu, inside the menu bar's own key. Nothing is said while the
    // menu shows; the text is refused once, when the cell is left, after that event.
    void opening_a_menu_from_a_cell_being_typed_leaves_the_cell_open()
    {
        NodeGrid *grid = program.form->node_table()->grid();
        const int column = int(to_index(pozycje_kolumn[LogicalColumn::ter]));
        sg1SelectCell(column, 3);
        grid->setFocus();
        QTest::keyClicks(grid, QStringLiteral("-"));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
        platform::ScriptedUi &ui = program.home.ui->fake;
        const std::size_t shown = ui.messages.size();

        QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(qobject_cast<QMenu *>(menu));
        QCOMPARE(ui.messages.size(), shown);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(ui.messages.size(), shown);

        grid->commit_editor();
        QTRY_COMPARE(ui.texts(QStringLiteral("error")).size(), 1);
    }

    // The colour dialog picking a colour from the screen greys its buttons until Esc: the
    // random user closing it took it for a window stopping its work, as the print drawing's
    // window greys its Cancel once it took it, and only looked at it again at each beat
    // until its watch took the silence for a hang (seed 21232). Esc closes it at once.
    void a_colour_dialog_picking_from_the_screen_is_closed_by_esc()
    {
        random_use::ActionLog log;
        ClosingDriver driver(1, log);
        QColorDialog dialog(program.form.get());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        const QString pick = QCoreApplication::translate("QColorDialog", "&Pick Screen Color").remove(u'&');
        QPushButton *picker = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text().remove(u'&') == pick)
                picker = b;
        QVERIFY(picker);
        // Picking from the screen, then the driver's turn.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        picker->click();
        QVERIFY(!picker->isEnabled()); // the buttons greyed while it picks
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible() || ClosingDriver::stopping_looks(&dialog) > 0,
                                 window_waits::condition_ms);
        QCOMPARE(ClosingDriver::stopping_looks(&dialog), 0);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(RandomUseReplaysTest)
#include "random_use_replays_test.moc"
