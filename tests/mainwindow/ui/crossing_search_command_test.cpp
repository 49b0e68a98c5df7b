#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "drawing_model/dxf_object.h"
#include "files/open_save/project_open.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QFile>
#include <QtTest>

// "Wyszukaj i dodaj kolizje "powiązane"" in a project without plan coordinates: the
// command has the network scheme drawn and searches the nodes' places in it, then the
// profile view is down again. It used to refuse such projects.
class CrossingSearchCommandTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

private slots:
    void init()
    {
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
        po_otwarciu_projektu();
        program.form->sync_from_state();
        set_drawing_file_writer([](const QString &path, QString *) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n") > 0;
        });
    }

    void cleanup() { program.leave(); }

    void without_plan_coordinates_the_scheme_is_searched()
    {
        QVERIFY(odcinki.size() >= 2);
        for (odcinek &o : odcinki)
            for (wezel &w : o.wezly) {
                w.wspl = PlanPoint();
                w.dx = w.dy = 0.0;
            }
        auto &ui = program.home.ui->fake;
        ui.messages.clear();
        program.form->action("mi_SearchAndAddCrossings")->trigger();
        QVERIFY(ui.texts("notice").isEmpty());
        const QStringList hints = ui.texts("hint");
        QVERIFY(!hints.isEmpty());
        QVERIFY(hints.back().startsWith(QString::fromUtf8("Ilość kolizji dodanych we wszystkich profilach: ")));
        // The scheme placed the nodes (the second node of a profile lies away from the first).
        bool placed = false;
        for (const odcinek &o : odcinki)
            if (o.rysuj && o.wezly.size() >= 2)
                placed = placed || o.wezly[1].dx != o.wezly[0].dx || o.wezly[1].dy != o.wezly[0].dy;
        QVERIFY(placed);
        QVERIFY(Form1.tb_PreviewProfile.Down);
        QVERIFY(program.form->action("tb_PreviewProfile")->isChecked());
        for (const odcinek &o : odcinki)
            for (const wezel &w : o.wezly)
                QVERIFY(w.wspl.none()); // looking changes no coordinates
    }
};

QTEST_MAIN(CrossingSearchCommandTest)
#include "crossing_search_command_test.moc"
