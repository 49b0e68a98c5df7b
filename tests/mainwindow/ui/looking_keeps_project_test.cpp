// Looking changes no byte of the project: the preview, the profile tabs and the pages over
// the sample project, each after the command that left the project in the state the
// random user (random_use_test.cpp) found looking to change, compared with what a save
// writes before and after.
#include "core/model/project_state.h"
#include "files/open_save/project_open_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

class LookingKeepsProjectTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    QByteArray saved() const
    {
        return project_file_contents(plik_projektu.isEmpty() ? program.home.project() : plik_projektu);
    }

    void command(const char *name)
    {
        QAction *a = program.form->action(QString::fromLatin1(name));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCoreApplication::processEvents();
    }

    void show_preview()
    {
        QTabBar *tabs = program.form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Form1State::Page::ts_DrawingPreview)).center());
        QCoreApplication::processEvents();
    }

    // The lines of `after` that differ from `before`, for the failure message.
    static QByteArray changed_lines(const QByteArray &before, const QByteArray &after)
    {
        const QList<QByteArray> a = before.split('\n'), b = after.split('\n');
        QByteArray out;
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                out += a.value(i).trimmed() + " -> " + b.value(i).trimmed() + '\n';
        return out;
    }

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
        program.form->resize(1100, 760);
    }

    void cleanup() { program.leave(); }

    // A profile without a comparison level of its own is drawn at the level its lowest
    // point gives. The preview stored that level in the profile, so that merely showing
    // the drawing changed what a save writes (a level of 0.00 became 102.00).
    void the_preview_keeps_a_profile_without_its_own_comparison_level()
    {
        for (odcinek &o : odcinki) {
            o.poziom = 0;
            o.poziom_wart = 0.0;
        }
        const QByteArray before = saved();
        show_preview();
        command("tb_PreviewScheme");
        command("tb_PreviewProfile");
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(odcinki[0].poziom_wart, 0.0);
    }
};

QTEST_MAIN(LookingKeepsProjectTest)
#include "looking_keeps_project_test.moc"
