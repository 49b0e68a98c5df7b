// A main surveyed far out (M1 at 15,000,000 / 5,000,000, M2 30 and 40 m off) and a branch
// typed without coordinates (B1 at 0, 0) and 25 m long to a node named M2: looking at the
// network scheme (F6), exporting it to EPANET or SWMM, and searching the crossings of a
// project without full plan coordinates (which has the scheme drawn) leave the project as
// a save wrote it, under either decimal separator. The scheme used to take the first
// node's tens of millions off every node of the project while it was drawn, B1 too, and
// the drawing's recomputation measured the branch from B1's shifted point: its 25 m became
// 15,811,429.41 m and stayed after the coordinates were put back.
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/locale.h"
#include "platform/text_file.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using Page = Form1State::Page;

class SchemeLookTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    QString path;

    // The project of the repro, with `replace` done on its text, opened in the window as
    // the program's argument.
    void open(const QList<std::pair<QByteArray, QByteArray>> &replace = {})
    {
        QFile source(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/surveyed_main_typed_branch.trs");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        for (const auto &[from, to] : replace) {
            QVERIFY2(text.contains(from), from.constData());
            text.replace(from, to);
        }
        path = program.home.dir->filePath("docs/siec.trs");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        QVERIFY(program.start({path}));
        program.form->resize(1100, 760);
        QApplication::setActiveWindow(program.form.get());
    }

    QByteArray saved() const { return project_file_contents(path); }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QApplication::setActiveWindow(program.form.get());
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : program.form.get();
        QTest::keyClick(to, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }

    void click_page(Page page) const
    {
        QTabBar *bar = program.form->page_control()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(page)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, page);
    }


    // The branch's typed segment as a save writes it.
    static bool branch_typed(const QByteArray &bytes)
    {
        const qsizetype branch = bytes.indexOf("nazwa=branch");
        return branch > 0 && bytes.indexOf("\ndlug=25\xc2\xa4" "0\xc2\xa4", branch) > branch;
    }

    static void separators()
    {
        QTest::addColumn<char>("separator");
        QTest::newRow("comma") << ',';
        QTest::newRow("point") << '.';
    }

private slots:
    void init() { QVERIFY(program.home.enter()); }

    void cleanup() { program.leave(); }

    // Open, save, F6, back to the data, save: the same bytes, the branch still 25 m.
    void the_scheme_view_leaves_the_project_as_saved_data() { separators(); }
    void the_scheme_view_leaves_the_project_as_saved()
    {
        QFETCH(char, separator);
        const platform::ScopedDecimalSeparator scoped{QChar(separator)};
        open();
        const QByteArray before = saved();
        QVERIFY(branch_typed(before));
        key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(Form1.PageControl1.ActivePage == Page::ts_DrawingPreview && Form1.tb_PreviewScheme.Down,
                                 window_waits::condition_ms);
        click_page(Page::ts_Data);
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(odcinki[1].wezly[0].dlug, 25.0);
        QVERIFY(odcinki[1].wezly[0].wspl.none());
        QCOMPARE(int(zmiany_niezapisane), 0);
    }

    // Project → Export… as EPANET (0) and as EPA SWMM (1): the file is written from the
    // scheme, and the project is as it was saved.
    void the_hydraulic_exports_leave_the_project_as_saved_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("target");
        QTest::newRow("EPANET, comma") << ',' << 0;
        QTest::newRow("EPANET, point") << '.' << 0;
        QTest::newRow("SWMM, comma") << ',' << 1;
        QTest::newRow("SWMM, point") << '.' << 1;
    }
    void the_hydraulic_exports_leave_the_project_as_saved()
    {
        QFETCH(char, separator);
        QFETCH(int, target);
        const platform::ScopedDecimalSeparator scoped{QChar(separator)};
        // EPANET takes the water mains, SWMM the sewers.
        if (target == 0)
            open({{"networktype=k", "networktype=w"}});
        else
            open();
        const QByteArray before = saved();
        QVERIFY(branch_typed(before));
        const QString inp = program.home.dir->filePath("docs/siec.inp");
        program.home.ui->fake.file_choices = {inp};
        program.home.ui->fake.filter_choices = {target};
        program.form->action("mi_Export")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(inp), window_waits::condition_ms);
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(odcinki[1].wezly[0].dlug, 25.0);
        QCOMPARE(int(zmiany_niezapisane), 0);
        // The branch's pipe goes into the file with its typed length.
        QFile file(inp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(!text.contains("15811429"), text.constData());
        QVERIFY2(text.contains(" 25.00 ") || text.contains(" 25 ") || text.contains("\t25"), text.constData());
    }

    // "Wyszukaj i dodaj kolizje "powiązane"" where no node has both plan coordinates (the
    // main surveyed along X alone): the search has the scheme drawn, in the frame of the
    // first node's 1 × 10^7 m of X, and the project stays as saved.
    void the_crossing_search_on_the_scheme_leaves_the_project_as_saved_data() { separators(); }
    void the_crossing_search_on_the_scheme_leaves_the_project_as_saved()
    {
        QFETCH(char, separator);
        const platform::ScopedDecimalSeparator scoped{QChar(separator)};
        open({{"wsply=5000000\xc2\xa4" "5000040\xc2\xa4", "wsply=0\xc2\xa4" "0\xc2\xa4"},
              {"wsply=0\xc2\xa4" "5000040\xc2\xa4", "wsply=0\xc2\xa4" "0\xc2\xa4"}});
        const QByteArray before = saved();
        QVERIFY(branch_typed(before));
        program.home.ui->fake.answers.assign(8, platform::Answer::Yes);
        program.form->action("mi_SearchAndAddCrossings")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!program.home.ui->fake.texts("hint").isEmpty(), window_waits::condition_ms);
        QVERIFY(Form1.tb_PreviewProfile.Down);
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(odcinki[1].wezly[0].dlug, 25.0);
    }
};

QTEST_MAIN(SchemeLookTest)
#include "scheme_look_test.moc"
