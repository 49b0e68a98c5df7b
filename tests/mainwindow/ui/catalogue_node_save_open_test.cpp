// A node inserted from the object catalogue into the running program's sample, saved with
// Ctrl+S and opened again: it opens as it was saved. The sample's profiles belong to pipe
// systems, whose material their nodes take; the inserted node was left unlinked and kept
// the material of the options, which the opening replaced and told the user about.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/program_home_support.h"
#include "objects/default_catalogue.h"
#include "objects/object_library.h"
#include "objects/tobjects_state.h"
#include "objects/ui/tobjects.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

class CatalogueNodeSaveOpenTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        // New nodes take the material of the options, not the node's before them.
        QVERIFY(platform::write_text_file(program_.home.config("trasomat.ini"),
                                          "[inne]\r\nlang=1\r\n[autouzup]\r\nmaterial_typ=0\r\n",
                                          platform::TextEncoding::Utf8, true));
        QVERIFY(program_.start({program_.home.project()}));
        QVERIFY(install_default_catalogue(shipped_catalogue_folder("/nonexistent"), object_library_folder()));
    }
    void cleanup() { program_.leave(); }

    void aRainwaterTankInsertedAndSavedOpensAsSaved()
    {
        const QString tank = object_library_folder() + "/osadniki/zbiornik_deszczowka_5m3.tso";
        const std::size_t nodes = odcinki[0].wezly.size();
        NodeGrid *grid = program_.form->node_table()->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, pozycje_kolumn[LogicalColumn::kom].value));

        bool chosen = false;
        QVERIFY(window_waits::answer_modal<TtObjects>([this] { program_.form->action("mi_RainwaterTank")->trigger(); }, [&](TtObjects &opened) {
            TtObjects *browser = &opened;
            for (int i = 0; i < browser->lb_Objects->count() && !chosen; ++i) {
                browser->lb_Objects->setCurrentRow(i);
                chosen = QFileInfo(tObjectsWindow.selected_file()) == QFileInfo(tank);
            }
            QTest::keyClick(browser->lb_Objects, Qt::Key_Return);
        }));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(chosen);
        QCOMPARE(odcinki[0].wezly.size(), nodes + 1);
        QCOMPARE(odcinki[0].wezly[0].mat, QStringLiteral("PVC-U")); // the pipe system's

        save();
        QVERIFY(!zmiany_niezapisane);
        const QByteArray saved = platform::read_file_bytes(program_.home.project()).value_or(QByteArray());
        QVERIFY(saved.contains("Zbiornik na deszcz"));

        // Opened again by a new start: nothing changes and nothing is told.
        program_.wiring.reset();
        program_.form.reset();
        program_.home.ui->fake.messages.clear();
        QVERIFY(program_.start({program_.home.project()}));
        QVERIFY2(program_.home.ui->fake.texts("notice").isEmpty(),
                 qPrintable(program_.home.ui->fake.texts("notice").join(" | ")));
        QCOMPARE(odcinki[0].wezly.size(), nodes + 1);
        save();
        QVERIFY(platform::read_file_bytes(program_.home.project()).value_or(QByteArray()) == saved);
    }

private:
    // "Zapisz" (Ctrl+S), as its key runs it: the shortcut is the main window's.
    void save()
    {
        QAction *save = program_.form->action("a_ProjectSave");
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        save->trigger();
        QVERIFY2(!QApplication::activeModalWidget(), "a question after the save");
    }

    RunningProgram program_;
};

QTEST_MAIN(CatalogueNodeSaveOpenTest)
#include "catalogue_node_save_open_test.moc"
