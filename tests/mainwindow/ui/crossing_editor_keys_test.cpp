// The crossings editor opened with Ctrl+K in the running program on the sample, worked
// with real keys only: what the user typed is what the editor keeps and shows again.
#include "annotations/crossings_editor.h"
#include "annotations/ui/ttkolizje.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/state/option_globals.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "platform/number_format.h"
#include "program_home_support.h"
#include "real_keys_support.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The grid row of the editor that shows `medium` in the medium column; -1 when none does.
int editor_row_of(QTableWidget *grid, const QString &medium)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, Ttkolizje::c_medium) && grid->item(r, Ttkolizje::c_medium)->text() == medium)
            return r;
    return -1;
}

// Insert, then the cells of the new row from the first column on, each followed by Tab
// (an empty one by Tab alone), and Esc.
void insert_row(const QStringList &cells)
{
    user_keys::press(Qt::Key_Insert);
    for (const QString &cell : cells) {
        user_keys::type(cell);
        user_keys::press(Qt::Key_Tab);
    }
    user_keys::press(Qt::Key_Escape);
}

// A number as the editor shows it (the display precision, the system separator).
QString editor_number(double v) { return platform::format_fixed(v, opcja_zaokrag); }

// The crossing of the first profile with medium `medium`; nullptr when none has it.
const kolizja *crossing_with(const QString &medium)
{
    for (const kolizja &k : odcinki[0].kolizje)
        if (k.medium == medium)
            return &k;
    return nullptr;
}

QString editor_cell(QTableWidget *grid, int row, int col) { return grid->item(row, col) ? grid->item(row, col)->text() : QString(); }

} // namespace

class CrossingEditorKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
        QCOMPARE(aktywny_profil, uint16_t(0));
        odcinki[0].kolizje.clear();
        NodeGrid *grid = program_.form->node_table()->grid();
        program_.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program_.form.get(), window_waits::window_ms));
        grid->setFocus();
        grid->setCurrentIndex(grid->table()->index(2, 0));
    }
    void cleanup() { program_.leave(); }

    // Insert, then `water` Tab `150` Tab `208.90` Tab Tab `K5` Tab `12` Tab, Esc, Esc: the
    // node typed by name was ignored and, opened again, the row showed only its label.
    // Now the node is taken, the clearance computed, and every value shows again.
    void aNodeTypedByNameIsTakenAndEveryTypedValueShowsAgain()
    {
        // Insert, `water` Tab `150` Tab `208.90` Tab Tab `K5` Tab `12` Tab, Esc
        const bool opened = in_editor([] { insert_row({"water", "150", "208.90", "", "K5", "12"}); });
        QVERIFY(opened);
        user_keys::press(Qt::Key_Escape); // in the main window
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(program_.home.ui->fake.texts("error"), QStringList());

        const kolizja *typed = crossing_with("water");
        QVERIFY(typed);
        const kolizja &k = *typed;
        QCOMPARE(k.srednica, 150.0);
        QCOMPARE(k.rzedna, 208.90);
        QCOMPARE(k.odleglosc, 12.0);
        const int32_t k5 = node_id2idx(0, k.wezel_id, odcinki);
        QVERIFY(k5 >= 0);
        QCOMPARE(odcinki[0].wezly[std::size_t(k5)].wez, QString("K5"));
        QCOMPARE(odcinki[0].kolizje.size(), std::size_t(1)); // the row left empty went

        QVERIFY(in_editor([&] {
            auto *grid = QApplication::activeModalWidget()->findChild<QTableWidget *>("sag");
            const int r = editor_row_of(grid, "water");
            QVERIFY(r >= 0);
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_srednica), editor_number(150.00));
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_rzedna), editor_number(208.90));
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_wezel), QString("K5"));
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_odleglosc), editor_number(12.00));
            QVERIFY(!editor_cell(grid, r, Ttkolizje::c_h).isEmpty());
            QVERIFY(!editor_cell(grid, r, Ttkolizje::c_zaglebienie).isEmpty());
            QVERIFY(!editor_cell(grid, r, Ttkolizje::c_rzedna_rury).isEmpty());
            user_keys::press(Qt::Key_Escape);
        }));
    }

    // A name the profile has no node of is refused with a message naming it; the values
    // typed around it stay, and the row without a node still shows them.
    void aNameOfNoNodeIsRefusedAndTheRowKeepsItsValues()
    {
        QVERIFY(in_editor([] { insert_row({"gaz", "110", "", "", "X9", "3"}); }));
        const auto errors = program_.home.ui->fake.texts("error");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("X9"), qPrintable(errors[0]));
        QVERIFY(crossing_with("gaz"));
        QCOMPARE(crossing_with("gaz")->wezel_id, uint16_t(0));
        QCOMPARE(crossing_with("gaz")->odleglosc, 3.0);

        QVERIFY(in_editor([&] {
            auto *grid = QApplication::activeModalWidget()->findChild<QTableWidget *>("sag");
            const int r = editor_row_of(grid, "gaz");
            QVERIFY(r >= 0);
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_srednica), editor_number(110.00));
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_wezel), QString());
            QCOMPARE(editor_cell(grid, r, Ttkolizje::c_odleglosc), editor_number(3.00));
            user_keys::press(Qt::Key_Escape);
        }));
    }

    // A value still in its cell editor when the window closes is kept: Esc in the cell
    // editor, then Esc again, the window's close, or a cancel of the window.
    void aValueInAnOpenCellIsKeptWhenTheEditorCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc, Esc") << "Esc";
        QTest::newRow("close") << "close";
        QTest::newRow("cancel") << "cancel";
    }
    void aValueInAnOpenCellIsKeptWhenTheEditorCloses()
    {
        QFETCH(QString, how);
        QVERIFY(in_editor([&] {
            user_keys::press(Qt::Key_Insert);
            user_keys::type("kabel");
            user_keys::press(Qt::Key_Tab);
            user_keys::type("40");
            if (how == "close") {
                QApplication::activeModalWidget()->close();
            } else if (how == "cancel") {
                qobject_cast<QDialog *>(QApplication::activeModalWidget())->reject();
            } else {
                user_keys::press(Qt::Key_Escape);
                user_keys::press(Qt::Key_Escape);
            }
        }));
        QVERIFY(crossing_with("kabel"));
        QCOMPARE(crossing_with("kabel")->srednica, 40.0);
        QCOMPARE(odcinki[0].kolizje.size(), std::size_t(1)); // the row left empty went
    }

private:
    // Ctrl+K in the main window; `keys` runs once the editor shows, and must close it.
    // Whether the editor showed and closed.
    bool in_editor(const std::function<void()> &keys)
    {
        bool seen = false;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] {
            auto *editor = qobject_cast<TtkolizjeWindow *>(QApplication::activeModalWidget());
            if (!editor) {
                timer.start(10);
                return;
            }
            seen = true;
            editor->activateWindow();
            if (QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }, window_waits::condition_ms))
                keys();
            if (editor->isVisible()) {
                seen = false;
                editor->close();
            }
        });
        timer.start(0);
        user_keys::press(Qt::Key_K, Qt::ControlModifier);
        timer.stop();
        // the offscreen platform gives the activation back to no window
        program_.form->activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == program_.form.get(); }, window_waits::condition_ms) && seen;
    }

    RunningProgram program_;
};

QTEST_MAIN(CrossingEditorKeysTest)
#include "crossing_editor_keys_test.moc"
