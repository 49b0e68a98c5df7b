#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

// The data page on the sample project at the window sizes of common laptop screens (the
// screen less a title bar and a task bar): every control of the profile panel in reach
// without scrolling, and no unit or value of the side panel cut.
class DataPageLayoutTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;

    void start(QSize window)
    {
        QVERIFY(program.start({program.home.project()}));
        form->showNormal();
        form->resize(window);
        QTRY_COMPARE(form->size(), window);
    }

    // What the layout has wrong at its size, empty when nothing: a test waits for it to be
    // empty, as the layouts settle in the event loop after a resize.
    static void expect_settled(const std::function<QStringList()> &faults)
    {
        QTRY_COMPARE(faults(), QStringList());
    }

    static void laptop_screens()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280x800") << QSize(1280, 800 - 64);
        QTest::newRow("1366x768") << QSize(1366, 768 - 64);
    }

    // Cells of column `col` whose text is wider than the column.
    static QStringList cut_texts(const QTableView *view, int col)
    {
        QStringList cut;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex cell = view->model()->index(row, col);
            const QVariant font = cell.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            const QString text = cell.data().toString();
            if (metrics.horizontalAdvance(text) + 4 > view->columnWidth(col))
                cut << text;
        }
        return cut;
    }

private slots:
    void init() { QVERIFY(program.home.enter()); }
    void cleanup() { program.leave(); }


    void the_profile_panel_needs_no_scrolling_data() { laptop_screens(); }

    // At 1280x800 the side panel's grid asked for 14 rows, and the parallel pipe, the
    // comparison level and the X scale lay below the visible part of the profile panel.
    void the_profile_panel_needs_no_scrolling()
    {
        QFETCH(QSize, window);
        start(window);
        auto *scroller = form->findChild<QScrollArea *>("sb_Panel");
        QVERIFY(scroller);
        expect_settled([&] {
            QStringList faults;
            const QWidget *page = form->page_control()->currentWidget();
            if (scroller->mapTo(page, QPoint(0, scroller->height())).y() > page->height())
                faults << QStringLiteral("the panel reaches below the page");
            if (scroller->verticalScrollBar()->maximum() != 0)
                faults << QStringLiteral("the panel scrolls");
            const QRect visible = scroller->viewport()->rect();
            for (QWidget *control : form->profile_panel()->gb_DataPanel->findChildren<QWidget *>()) {
                if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus)
                    continue;
                const QRect at(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
                if (!visible.contains(at))
                    faults << control->objectName() + QStringLiteral(" out of view");
            }
            return faults;
        });
    }

    void the_profile_panel_scrolls_on_a_low_window_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("900x500, the smallest") << QSize(900, 500);
    }

    // At 1024x700 the profile panel was cut off below the comparison level, with no scroll
    // bar: the X scale could not be reached.
    void the_profile_panel_scrolls_on_a_low_window()
    {
        QFETCH(QSize, window);
        start(window);
        auto *scroller = form->findChild<QScrollArea *>("sb_Panel");
        QVERIFY(scroller);
        expect_settled([&] {
            QStringList faults;
            const QWidget *page = form->page_control()->currentWidget();
            if (scroller->mapTo(page, QPoint(0, scroller->height())).y() > page->height())
                faults << QStringLiteral("the panel reaches below the page");
            if (scroller->height() <= 60)
                faults << QStringLiteral("the panel is %1 high").arg(scroller->height());
            // The panel keeps its height (its controls are not squeezed together) and every
            // control lies within its scrolling range.
            if (scroller->widget()->height() < scroller->widget()->sizeHint().height())
                faults << QStringLiteral("the panel is squeezed");
            const int reach = scroller->viewport()->height() + scroller->verticalScrollBar()->maximum();
            for (QWidget *control : form->profile_panel()->gb_DataPanel->findChildren<QWidget *>()) {
                if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus)
                    continue;
                const QRect at(control->mapTo(scroller->widget(), QPoint(0, 0)), control->size());
                if (at.top() < 0 || at.bottom() >= reach)
                    faults << control->objectName() + QStringLiteral(" out of reach");
            }
            return faults;
        });
    }

    void side_panel_units_and_values_are_whole_data() { laptop_screens(); }

    void side_panel_units_and_values_are_whole()
    {
        QFETCH(QSize, window);
        start(window);
        const QTableView *panel = form->node_table()->side_panel()->sag_Panel;
        QVERIFY(panel->model()->rowCount() > 0);
        expect_settled([&] {
            QStringList faults = cut_texts(panel, 1) + cut_texts(panel, 2);
            // All three columns in view: the captions are not scrolled off to the left.
            if (panel->horizontalScrollBar()->maximum() != 0)
                faults << QStringLiteral("the columns scroll");
            return faults;
        });
    }
};

QTEST_MAIN(DataPageLayoutTest)
#include "data_page_layout_test.moc"
