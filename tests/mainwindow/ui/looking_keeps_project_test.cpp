// Looking changes no byte of the project: the preview, the profile tabs and the pages over
// the sample project, each after the command that left the project in the state the
// random user (random_use_test.cpp) found looking to change, compared with what a save
// writes before and after.
#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_operations.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_menu.h"
#include "files/open_save/project_open_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/locale.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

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

    // A node inserted kept a running flow sum of 0 until a tab change or a drawing summed
    // the profile again, so that a look at the preview changed the project. The insert
    // sums the profile's nodes at once.
    void an_inserted_node_is_summed_at_once()
    {
        const std::size_t count = odcinki[0].wezly.size();
        sg1SelectCell(sg1.Col, 2 + 1);
        command("a_NodeInsert");
        command("a_NodeInsert");
        QCOMPARE(odcinki[0].wezly.size(), count + 2);
        QCOMPARE(odcinki[0].wezly[1].sflow, odcinki[0].wezly[0].sflow);
        const QByteArray before = saved();
        show_preview();
        command("tb_PreviewScheme");
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
    }

    // A flow typed into a branch (the water main W2 joins W1) summed only the branch: the
    // main it joins kept its old sums until a tab change or a drawing summed the networks
    // again, so that looking changed the project. The networks are summed at once.
    void a_flow_typed_into_a_branch_sums_the_main_it_joins_at_once()
    {
        tab_profile_select(5);
        const double main_before = odcinki[4].wezly[0].sflow;
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::flow], 0, QStringLiteral("3"));
        QVERIFY(odcinki[4].wezly[0].sflow != main_before);
        const QByteArray before = saved();
        tab_profile_select(4);
        show_preview();
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
    }

    // The preview deleted the empty nodes of every profile before drawing, so that a look
    // at the drawing took away the rows a user had added to fill (16 rows became 3). The
    // preview draws them as they are, as the floating preview window does.
    void the_preview_keeps_empty_nodes()
    {
        // A profile of rows still without a name, a terrain or a length, as a new profile
        // is after Down on its last row.
        tab_profile_select(5);
        for (wezel &w : odcinki[5].wezly) {
            const uint16_t id = w.id;
            w = czysty_wezel();
            w.id = id;
        }
        przelicz(5, false, GridSlot::all());
        tab_profile_select(4); // the flows of the network summed again
        tab_profile_select(5);
        const std::size_t count = odcinki[5].wezly.size();
        QVERIFY(count > 2 && wezel_pusty(5, 0) && wezel_pusty(5, 2));
        const QByteArray before = saved();
        show_preview();
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(odcinki[5].wezly.size(), count);
    }

    // An object put into a node from the menu (here a deaerator into a node just added)
    // recomputed nothing: the node took its automatic name ("o1") only when a view or a
    // tab change recomputed the profile, so that looking changed the project.
    void an_object_from_the_menu_names_its_node_at_once()
    {
        command("a_NodeAdd");
        const std::size_t added = odcinki[0].wezly.size() - 1;
        QVERIFY(odcinki[0].wezly[added].wez.isEmpty());
        sg1SelectCell(sg1.Col, 2 + int(added));
        command("mi_Deaerator");
        QCOMPARE(odcinki[0].wezly[added].obiekt, QStringLiteral("odpowietrznik"));
        QVERIFY(!odcinki[0].wezly[added].wez.isEmpty());
        const QByteArray before = saved();
        show_preview();
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
    }

    // "Interpoluj rzędną terenu" (Ctrl+I) used to put a "*" mark on the node's name,
    // renaming the node and its manhole, for the next opening to clear the entered
    // terrain: the saved project then opened otherwise than the program held it. The
    // terrain is interpolated at once and the names stay; looking changes nothing after
    // it, and undo puts the terrain back.
    void the_terrain_interpolation_takes_effect_at_once()
    {
        tab_profile_select(1);
        QCOMPARE(odcinki[1].wezly[2].wez, QStringLiteral("K2.3"));
        const auto manhole_named = [](const QString &name) {
            return std::count_if(biezacy_projekt.studzienki.begin(), biezacy_projekt.studzienki.end(),
                                 [&](const mat_studzienka &m) { return m.dane_dodatkowe.nazwa_wezla == name; });
        };
        QCOMPARE(manhole_named(QStringLiteral("K2.3")), 1);
        topcje.cb_InterpolationGroundExists = true;
        QVERIFY(odcinki[1].wezly[2].ter != dwie_wart{});
        sg1SelectCell(sg1.Col, 2 + 2);
        const QByteArray unmarked = saved();
        command("a_NodeInterpolation");
        QCOMPARE(odcinki[1].wezly[2].wez, QStringLiteral("K2.3"));
        QCOMPARE(manhole_named(QStringLiteral("K2.3")), 1);
        QVERIFY(odcinki[1].wezly[2].ter == dwie_wart{});

        const QByteArray before = saved();
        QVERIFY(before != unmarked);
        show_preview();
        command("tb_PreviewScheme");
        tab_profile_select(0);
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());

        tab_profile_select(1);
        command("a_Undo");
        QCOMPARE(saved(), unmarked);
    }

    // "Uwzględnij → Tylko bieżący profil" changes which profiles the networks sum; the
    // sums stayed as they were until a look summed the networks again. Every command now
    // leaves the project as a look finds it.
    void the_drawn_profiles_sum_the_networks_at_once()
    {
        tab_profile_select(0);
        mi_only1Click();
        const QByteArray before = saved();
        show_preview();
        tab_profile_select(4);
        tab_profile_select(0);
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
    }

    // With "fit to page" the preview fitted the profile scale to the printer's page and
    // left it in the options, which a save writes: merely showing the drawing changed the
    // project's scale. The fitted scale is the drawing's; the options keep the user's.
    void fitting_the_preview_to_the_page_keeps_the_scale_set()
    {
        topcje.cb_Fit2Page = true;
        topcje.e_skala_krot = QStringLiteral("100");
        topcje.sag_DrawingProperties.set_cell(1, 1, QStringLiteral("1000"));
        const QByteArray before = saved();
        show_preview();
        command("tb_PreviewProfile");
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(topcje.sag_DrawingProperties.cell(1, 1), QStringLiteral("1000"));
    }

    // A node of the water main W1 renamed to a name of the sewer S1 takes that node's data,
    // its place among them: the first node of the branch W2 takes its angle from the nodes
    // around its namesake in W1, next to the node moved, and kept the old angle until a
    // look recomputed the branch. The rename recomputes it at once.
    void a_rename_that_moves_a_node_recomputes_the_profiles_angled_by_it()
    {
        tab_profile_select(4);
        QCOMPARE(odcinki[4].wezly[5].wez, QStringLiteral("H6"));
        QCOMPARE(odcinki[4].wezly[6].wez, QStringLiteral("H7"));
        QCOMPARE(odcinki[5].wezly[0].wez, QStringLiteral("H6"));
        const double angle = odcinki[5].wezly[0].kat;
        program.home.ui->fake.answers.push_back(platform::Answer::Yes); // copy the namesake's data
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::wez], 6, QStringLiteral("K2"));
        QVERIFY(odcinki[4].wezly[6].wspl == odcinki[0].wezly[1].wspl);
        QVERIFY(odcinki[5].wezly[0].kat != angle);
        const QByteArray before = saved();
        tab_profile_select(5);
        show_preview();
        tab_profile_select(4);
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
    }

    // The options window took a scale deleted to nothing (or 0): the drawing draws such a
    // scale as 100, and left the 100 in the options, so that the next look at the preview
    // changed what a save writes. The options keep what the user set, for each scale.
    void the_preview_keeps_a_scale_that_is_no_number()
    {
        StringGridState &scales = topcje.sag_DrawingProperties;
        scales.set_cell(1, 1, QStringLiteral("abc"));
        scales.set_cell(2, 1, QString());
        scales.set_cell(3, 2, QStringLiteral("0"));
        const QByteArray before = saved();
        QVERIFY(before.contains("skalax_przekroj=\r\n"));
        show_preview();
        command("tb_PreviewScheme");
        const QByteArray after = saved();
        QVERIFY2(after == before, changed_lines(before, after).constData());
        QCOMPARE(scales.cell(1, 1), QStringLiteral("abc"));
        QCOMPARE(scales.cell(2, 1), QString());
        QCOMPARE(scales.cell(3, 2), QStringLiteral("0"));
    }

    // The scheme view takes the whole tens of millions of the first profile's first node
    // off every coordinate while it is drawn, and put them back by a shift. Beside a first
    // node far out (a line read from a drawing in millimetres) the shift there and back is
    // not exact: a look at the scheme moved a surveyed 6540792.03 to 6540792.02999973 and
    // 5760012.62 to 5760012.61999989. Every node takes back the coordinates it held.
    void the_scheme_view_keeps_survey_points_beside_a_first_node_far_out()
    {
        const struct {
            QChar separator;
            const char *x1, *x2, *y;
        } rounds[] = {{u'.', "6540792.03", "6540814.23", "5760012.62"}, {u',', "6540792,07", "6540814,27", "5760012,66"}};
        for (const auto &round : rounds) {
            const platform::ScopedDecimalSeparator scoped(round.separator);
            const auto typed = [](uint16_t tab, LogicalColumn column, int node, const char *text) {
                zatwierdz_komorke(tab, pozycje_kolumn[column], node, QString::fromLatin1(text));
            };
            typed(0, LogicalColumn::wsplx, 0, "6540792030");
            typed(0, LogicalColumn::wsply, 0, "5760012619");
            typed(3, LogicalColumn::wsplx, 1, round.x1);
            typed(3, LogicalColumn::wsply, 1, round.y);
            typed(3, LogicalColumn::wsplx, 2, round.x2);
            typed(3, LogicalColumn::wsply, 2, round.y);
            QCOMPARE(odcinki[0].wezly[0].wspl.x(), std::optional(6540792030.0));
            const double x1 = QString::fromLatin1(round.x1).replace(u',', u'.').toDouble();
            const double y = QString::fromLatin1(round.y).replace(u',', u'.').toDouble();
            QCOMPARE(odcinki[3].wezly[1].wspl.x(), std::optional(x1));
            QCOMPARE(odcinki[3].wezly[2].wspl.y(), std::optional(y));
            // The file keeps the numbers with the separator of the user's locale.
            const QByteArray before = saved();
            QVERIFY(before.contains(QStringLiteral("wsplx=1000\u00a4%1\u00a4%2\u00a4").arg(round.x1, round.x2).toUtf8()));
            show_preview();
            command("tb_PreviewScheme");
            command("tb_PreviewProfile");
            const QByteArray after = saved();
            QVERIFY2(after == before, changed_lines(before, after).constData());
            QCOMPARE(odcinki[3].wezly[1].wspl.x(), std::optional(x1));
            QCOMPARE(odcinki[3].wezly[1].wspl.y(), std::optional(y));
        }
    }
};

QTEST_MAIN(LookingKeepsProjectTest)
#include "looking_keeps_project_test.moc"
