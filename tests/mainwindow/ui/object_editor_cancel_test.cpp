// The object editor ("Parametry obiektu", F3) of the running program on the sample,
// cancelled after a change: the node and the project stay as they were and no undo step is
// made.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/state/folders.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/program_home_support.h"
#include "objects/default_catalogue.h"
#include "objects/object_library.h"
#include "objects/tobjectprop_state.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

class ObjectEditorCancelTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
        QVERIFY(install_default_catalogue(shipped_catalogue_folder("/nonexistent"), object_library_folder()));
    }
    void cleanup() { program_.leave(); }

    // Reading an object from a file in the editor wrote the node's comment (and a
    // variable-list object its kind and variables) at once, and the fittings chosen for a
    // group went into the node at once: after "Anuluj" the node kept them and "Cofnij" was
    // enabled with a step of the cancelled editor.
    void cancelledEditorLeavesTheNodeAndNoUndoStep_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("manhole read from a file") << QString();
        QTest::newRow("fittings of a group") << QStringLiteral("grupa");
    }
    void cancelledEditorLeavesTheNodeAndNoUndoStep()
    {
        QFETCH(QString, kind);
        const int row = 1;
        if (!kind.isEmpty())
            odcinki[0].wezly[row].obiekt = kind;
        const wezel before = odcinki[0].wezly[row];
        NodeGrid *grid = program_.form->node_table()->grid();
        grid->setCurrentIndex(grid->model()->index(row, pozycje_kolumn[LogicalColumn::kom].value));
        QAction *undo = program_.form->action("a_Undo");
        QVERIFY(!undo->isEnabled());

        bool changed_while_shown = false;
        QVERIFY(window_waits::answer_modal<TtObjectProp>([&] { program_.form->action("a_ObjectEdit")->trigger(); }, [&](TtObjectProp &opened) {
            TtObjectProp *editor = &opened;
            if (kind.isEmpty()) {
                QVERIFY(window_waits::answer_modal<TtObjects>([&] { editor->tb_Open->click(); }, [](TtObjects &opened) {
                    TtObjects *browser = &opened;
                    browser->lb_Objects->setCurrentRow(0);
                    browser->b_OK->click();
                }));
            } else {
                tObjectProp.set_fittings(tObjectProp.RowCount() - 1, QStringLiteral("z;"), 1);
                editor->refresh();
            }
            changed_while_shown = !(odcinki[0].wezly[row].kom == before.kom && odcinki[0].wezly[row].var == before.var);
            editor->b_Cancel->click();
        }));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(changed_while_shown); // the case does write the node while the editor shows
        const wezel &after = odcinki[0].wezly[row];
        QCOMPARE(after.kom, before.kom);
        QCOMPARE(after.obiekt, before.obiekt);
        QCOMPARE(after.var, before.var);
        QCOMPARE(after.var2, before.var2);
        QVERIFY(!undo->isEnabled());
    }

private:
    RunningProgram program_;
};

QTEST_MAIN(ObjectEditorCancelTest)
#include "object_editor_cancel_test.moc"
