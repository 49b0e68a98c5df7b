#include "core/state/topcje_state.h"
#include "files/particulars/ui/ttdane.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

// "dostosuj listę..." of the designer list of the project particulars: the options dialog
// opens on its personnel page, modally, and the list offers the staff entered there. The
// entry used to do nothing in the program.
class PersonnelOptionsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    // Opens the editor of the designer name in row `row` and types `text` into it.
    static QLineEdit *type_name(Ttdane &dialog, int row, const QString &text)
    {
        QTableWidget *table = dialog.sag_dane_kadra;
        table->setFocus();
        table->setCurrentCell(row, 0);
        table->editItem(table->item(row, 0));
        auto *editor = table->viewport()->findChild<QLineEdit *>();
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

private slots:
    void init() { QVERIFY(program.enter({})); }
    void cleanup() { program.leave(); }

    void customise_opens_the_personnel_page_and_the_list_takes_the_new_names()
    {
        topcje.sag_Workers.set_row(1, {"", "Nowak Anna", "kierownik", "upr. 1", "drogowa"});
        Ttdane *particulars = &program.wiring->commands().particulars();
        particulars->show();
        QVERIFY(QTest::qWaitForWindowExposed(particulars, window_waits::window_ms));
        particulars->PageControl1->setCurrentIndex(1);

        QLineEdit *editor = type_name(*particulars, 0, QStringLiteral("n"));
        QVERIFY(editor);
        QVERIFY(particulars->lb_listy->isVisible());
        // The last entry customises the list.
        while (particulars->lb_listy->currentRow() < particulars->lb_listy->count() - 1)
            QTest::keyClick(editor, Qt::Key_Down);
        QVERIFY(particulars->lb_listy->currentItem()->text().trimmed().startsWith(QString::fromUtf8("dostosuj")));

        bool modal = false;
        QString page;
        QVERIFY(on_modal_dialog<Ttopcje>(
            [&] { QTest::keyClick(editor, Qt::Key_Return); },
            [&](Ttopcje &options) {
                modal = options.isModal();
                page = options.tv_Config->currentItem()->text(0);
                topcje.sag_Workers.set_row(2, {"", "Zielińska Ewa", "projektant", "upr. 7", "sanitarna"});
            },
            true));
        QVERIFY(modal);
        QCOMPARE(page, QStringLiteral("Kadra"));
        QVERIFY(!particulars->lb_listy->isVisible());

        editor = type_name(*particulars, 1, QStringLiteral("z"));
        QVERIFY(editor);
        QVERIFY(particulars->lb_listy->isVisible());
        QCOMPARE(particulars->lb_listy->currentItem()->text(), QString::fromUtf8("Zielińska Ewa"));
    }
};

QTEST_MAIN(PersonnelOptionsTest)
#include "personnel_options_test.moc"
