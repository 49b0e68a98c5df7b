// The question before nodes are deleted, answered in its real message box on the sample.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class NodeDeleteQuestionTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
    }
    void cleanup() { program_.leave(); }

    // "Tak" was the default: a space typed by mistake (or Enter) deleted the node.
    void aSpaceTypedInTheQuestionDeletesNothing()
    {
        NodeGrid *grid = program_.form->node_table()->grid();
        const std::size_t nodes = odcinki[aktywny_profil].wezly.size();
        QVERIFY(nodes > 3);
        const QString name = odcinki[aktywny_profil].wezly[3].wez;
        QVERIFY(!name.isEmpty());
        grid->setFocus();
        grid->setCurrentIndex(grid->table()->index(3, pozycje_kolumn[LogicalColumn::ter].value));

        platform::WidgetUi widget_ui(program_.form.get());
        platform::set_ui(&widget_ui);
        QString asked;
        QMessageBox::StandardButton focused = QMessageBox::NoButton;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            // The box, once shown and holding the focus (on a loaded machine it is shown a
            // moment before its default button takes the focus).
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QWidget *focus = QApplication::focusWidget();
            if (!box || !box->isVisible() || !focus || focus->window() != box)
                return;
            answer.stop();
            asked = box->text();
            if (auto *button = qobject_cast<QAbstractButton *>(focus))
                focused = box->standardButton(button);
            QTest::keyClick(focus, Qt::Key_Space);
        });
        answer.start(20);
        QTest::keyClick(grid, Qt::Key_Delete);
        answer.stop();
        platform::set_ui(&program_.home.ui->fake);

        QVERIFY2(asked.contains(name), qPrintable(asked));
        QCOMPARE(focused, QMessageBox::No);
        QCOMPARE(odcinki[aktywny_profil].wezly.size(), nodes);
    }

private:
    RunningProgram program_;
};

QTEST_MAIN(NodeDeleteQuestionTest)
#include "node_delete_question_test.moc"
