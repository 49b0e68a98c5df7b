// The program in English names things in English where it used to fall back on Polish
// words: the network type in the pipe-system window's "same type" question (it read the
// built-in Polish list, 'all "kanalizacja" profiles'), and the manholes of a 1.x project
// ("studzienka", read as "rewizyjna") in the node table and its CSV export, where the
// sample's manholes showed "manhole".
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "objects/ui/tpipesystem.h"
#include "platform/text_file.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class EnglishWordsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    // Starts the program in English on `arguments`.
    bool start_in_english(const QStringList &arguments)
    {
        if (!platform::write_text_file(program.home.config("trasomat.ini"), "[inne]\r\nlang=0\r\n",
                                       platform::TextEncoding::Utf8, true))
            return false;
        return program.start(arguments);
    }

    // The texts of the grid's column of `l`, node by node.
    QStringList column_texts(LogicalColumn l) const
    {
        const QAbstractItemModel *model = program.form->node_table()->grid()->table();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, pozycje_kolumn[l].value).data().toString();
        return texts;
    }

private slots:
    void init() { QVERIFY(program.home.enter()); }
    void cleanup() { program.leave(); }

    void the_same_type_question_names_the_network_in_english()
    {
        QVERIFY(start_in_english({program.home.project()}));
        odcinki[aktywny_profil].networktype = QChar(u'd'); // a sewer
        const bool shown = on_modal_dialog<TtPipeSystem>(
            [this] { program.form->action("a_PipeSystem")->trigger(); },
            [](TtPipeSystem &dialog) {
                if (dialog.lb_System->count() > 0)
                    QTest::mouseClick(dialog.lb_System->viewport(), Qt::LeftButton, {},
                                      dialog.lb_System->visualItemRect(dialog.lb_System->item(0)).center());
                QTest::mouseClick(dialog.a_SetAsDefaultForAllTheSameType, Qt::LeftButton); // answered No
            },
            false);
        QVERIFY(shown);
        const QStringList asked = program.home.ui->fake.texts("ask");
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.last(), QString("Assign the chosen pipe system to all \"sewer\" profiles of the project?"));
    }

    void the_manholes_of_a_1x_project_are_named_in_english()
    {
        // Two nodes of ten lines each: terrain, invert, depth, length, slope, material,
        // diameter, chainage, object, comment.
        const QString old = program.home.dir->filePath("docs/stary.txt");
        QVERIFY(platform::write_text_file(old,
                                          "101.5\r\n99.2\r\n2.3\r\n0\r\n0\r\nPVC\r\n200\r\n0\r\nstudzienka\r\n\r\n"
                                          "101.2\r\n98.9\r\n2.3\r\n40\r\n7.5\r\nPVC\r\n200\r\n40\r\nstudzienka\r\n\r\n"
                                          "$$$\r\n",
                                          platform::TextEncoding::Ansi, false));
        QVERIFY(start_in_english({old}));
        QCOMPARE(odcinki.size(), std::size_t(1));
        QCOMPARE(odcinki[0].wezly.at(0).obiekt, QString("rewizyjna")); // the kind stays as the program knows it
        QCOMPARE(column_texts(LogicalColumn::obiekt), QStringList({"inspection manhole", "inspection manhole"}));

        // Project → Export... as a CSV table.
        const QString text = program.exported_table();
        QVERIFY(!text.isEmpty());
        QVERIFY2(text.contains("inspection manhole"), qPrintable(text));
        QVERIFY2(!text.contains("rewizyjna"), qPrintable(text));
    }
};

QTEST_MAIN(EnglishWordsTest)
#include "english_words_test.moc"
