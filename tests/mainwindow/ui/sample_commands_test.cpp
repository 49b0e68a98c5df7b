#include "core/columns/column_model.h"
#include "trasomat_paths.h"
#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "files/cells/cell_text.h"
#include "files/open_save/project_save.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "platform/locale.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <map>
#include <memory>

using L = LogicalColumn;

// The commands of the main window on the sample project, started as the program starts,
// driven through the window's own widgets: what they leave in the records and what the
// grid, the side panel and the profile panel show afterwards.
class SampleCommandsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    ProgramHome &home = program.home;
    std::unique_ptr<TForm1> &form = program.form;

    // Profiles of the sample, by index.
    static constexpr int s1 = 0;
    static constexpr int s2 = 1;
    static constexpr int w1 = 4;

    ProfileTabBar *tabs() const { return form->profile_tab_bar(); }
    NodeGrid *grid() const { return form->node_table()->grid(); }
    ProfilePanelWidget *panel() const { return form->profile_panel(); }

    void trigger(const char *command) const { form->action(QString::fromLatin1(command))->trigger(); }

    // A click on the tab; a tab scrolled out of the bar is brought into view first, as its
    // scroll buttons would.
    void click_tab(int tab) const
    {
        if (!tabs()->rect().contains(tabs()->tabRect(tab)))
            tabs()->setCurrentIndex(tab);
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(tab).center());
        QCOMPARE(tabs()->currentIndex(), tab);
    }

    // A click on the node's row in the grid makes it the current node.
    void click_node(int node) const
    {
        const QModelIndex cell = grid()->model()->index(node, 0);
        grid()->scrollTo(cell);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
    }

    // Chainage of every node of profile p, by node id.
    static std::map<uint16_t, double> chainages(int p)
    {
        std::map<uint16_t, double> by_id;
        for (const wezel &w : odcinki[std::size_t(p)].wezly)
            by_id[w.id] = w.odl;
        return by_id;
    }

    static QByteArray read_all(const QString &path) { return platform::read_file_bytes(path).value_or(QByteArray()); }

    static std::vector<double> flow_sums(int p)
    {
        std::vector<double> sums;
        for (const wezel &w : odcinki[std::size_t(p)].wezly)
            sums.push_back(w.sflow);
        return sums;
    }

    // Every tab visited once: each profile recomputed and the flows summed, as the user
    // sees them when going through the project; back on `tab` at the end.
    void visit_every_tab(int tab) const
    {
        for (int t = 0; t < tabs()->count(); ++t)
            click_tab(t);
        click_tab(tab);
    }

    // The side panel's row that shows column l; 0 when none does.
    static int panel_row_of(L l)
    {
        for (int row = 1; row < p_Panel.sag_Panel.row_count(); ++row) {
            const std::optional<GridSlot> slot = panel_row_slot(row);
            if (slot && logical_in_slot(*slot) == l)
                return row;
        }
        return 0;
    }

    // The segment cells of the grid's last row: the last node starts no segment.
    static QStringList last_row_segment_texts()
    {
        QStringList texts;
        const int last = sg1_cells.node_rows() - 1;
        for (L l : all_of<L>())
            if (kolumna_odcinka(l) && sg1_cells.filled(l) && !sg1_cells.text(last, l).isEmpty())
                texts << sg1_cells.text(last, l);
        return texts;
    }

private slots:
    void init()
    {
        QVERIFY(home.enter());
        QVERIFY(program.start({home.project()}));
        QCOMPARE(odcinki.size(), std::size_t(6));
    }

    void cleanup() { program.leave(); }

    // An inserted node stood at plan point (0, 0): the next recompute that takes lengths
    // from coordinates gave its segments the distances to the origin, moving every later
    // node of S1 by some 50 m; an appended node made a 480 m segment once reversed.
    void added_nodes_move_no_chainage_of_the_nodes_already_there()
    {
        std::vector<std::map<uint16_t, double>> before;
        for (int p = 0; p < int(odcinki.size()); ++p) {
            click_tab(p);
            QCOMPARE(int(aktywny_profil), p);
            before.push_back(chainages(p));
            click_node(1);
            trigger("a_NodeInsert"); // between the first and the second node
            click_node(0);
            trigger("a_NodeInsert"); // before the first node
            trigger("a_NodeAdd");
            QCOMPARE(odcinki[std::size_t(p)].wezly.size(), before.back().size() + 3);
        }
        visit_every_tab(0);
        for (int p = 0; p < int(odcinki.size()); ++p) {
            click_tab(p);
            trigger("a_ProfileChangeOrder");
            trigger("a_ProfileChangeOrder");
        }
        visit_every_tab(0);
        for (int p = 0; p < int(odcinki.size()); ++p) {
            const std::map<uint16_t, double> after = chainages(p);
            for (const auto &[id, odl] : before[std::size_t(p)]) {
                QVERIFY2(after.count(id), qPrintable(QStringLiteral("profile %1 lost node %2").arg(p).arg(id)));
                QVERIFY2(qAbs(after.at(id) - odl) < 1e-6,
                         qPrintable(QStringLiteral("profile %1, node %2: %3 -> %4").arg(p).arg(id).arg(odl).arg(after.at(id))));
            }
        }
    }

    // S1 made a gas main showed its flows still summed with the sewer's branches until
    // another tab was visited.
    void a_network_type_change_shows_the_flows_a_tab_visit_would_show()
    {
        click_tab(s1);
        QCOMPARE(panel()->cb_NetworkType->currentIndex(), int(network_index(QChar('d'))));
        panel()->cb_NetworkType->setFocus();
        QTest::keyClick(panel()->cb_NetworkType, Qt::Key_Down);
        QCOMPARE(odcinki[s1].networktype, QChar('g'));
        const std::vector<double> shown = flow_sums(s1);
        const QString k1 = sg1_cells.filled(L::sflow) ? sg1_cells.text(0, L::sflow) : QString();
        click_tab(s2);
        click_tab(s1);
        QCOMPARE(flow_sums(s1), shown);
        if (sg1_cells.filled(L::sflow))
            QCOMPARE(sg1_cells.text(0, L::sflow), k1);
    }

    // The profile commands refreshed the grid keeping the last row's segment cells: S2
    // split at K2.2 showed "55,00 / 0,5 / D / PVC-U / 200" on its new last node.
    void profile_commands_leave_the_last_row_without_a_segment()
    {
        struct Step {
            int tab;
            int node; // the grid's current node before the command
            const char *command;
        };
        const Step steps[] = {
            {s2, 1, "a_ProfileSplit"},      {s1, 3, "a_ProfileChangeOrder"}, {s1, 0, "a_ProfileDuplicate"},
            {s2, 0, "a_ProfileNew"},        {s1, 0, "a_ProfileDelete"},
        };
        home.ui->fake.answers = {platform::Answer::Yes}; // the delete question
        for (const Step &step : steps) {
            click_tab(step.tab);
            click_node(step.node);
            if (QLatin1String(step.command) == QLatin1String("a_ProfileNew"))
                QVERIFY(window_waits::when_modal<Ttwstaw_tab>([&] { trigger(step.command); },
                                                             [](Ttwstaw_tab &dialog) { QTest::mouseClick(dialog.sb_ok, Qt::LeftButton); }));
            else
                trigger(step.command);
            QVERIFY2(last_row_segment_texts().isEmpty(),
                     qPrintable(QString::fromLatin1(step.command) + ": " + last_row_segment_texts().join(" / ")));
        }
    }

    // A value typed into another row, and its undo and redo, refreshed the grid keeping the
    // last row's segment cells: K10 of S1 showed "0,00 / 0,9 / D / PVC-U / 250" after K2's
    // terrain was typed. Typed into the last row's own length, the value for the segment an
    // appended node will start stays in view while the cursor stands there.
    void typing_and_undo_leave_the_last_row_without_a_segment()
    {
        click_tab(s1);
        const int last = int(odcinki[s1].wezly.size()) - 1;
        const auto type_cell = [this](int row, L l, const QString &text) {
            grid()->setFocus();
            grid()->setCurrentIndex(grid()->model()->index(row, pozycje_kolumn[l].value));
            for (const QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        type_cell(1, L::ter, QStringLiteral("111"));
        QCOMPARE(odcinki[s1].wezly[1].ter.s1, 111.0);
        QVERIFY2(last_row_segment_texts().isEmpty(), qPrintable("typed: " + last_row_segment_texts().join(" / ")));
        for (const char *command : {"a_Undo", "a_Redo", "a_Undo"}) {
            trigger(command);
            QVERIFY2(last_row_segment_texts().isEmpty(),
                     qPrintable(QString::fromLatin1(command) + ": " + last_row_segment_texts().join(" / ")));
        }
        QCOMPARE(odcinki[s1].wezly[1].ter.s1, 111.93);

        type_cell(last, L::dlug, QStringLiteral("30"));
        QCOMPARE(odcinki[s1].wezly[std::size_t(last)].dlug, 30.0);
        QVERIFY2(sg1_cells.text(last, L::dlug).startsWith(QStringLiteral("30")), qPrintable(sg1_cells.text(last, L::dlug)));
    }

    // Answered No, the X-scale question left the grid showing the old scale (200, the
    // drawing's) instead of the profile's own one just typed.
    void the_x_scale_answered_no_is_shown_at_once()
    {
        click_tab(s1);
        // The scale column moved from the side panel into the grid, where every node shows it.
        const int scale_row = panel_row_of(L::scale);
        QVERIFY(scale_row > 0);
        QTableView *side = form->node_table()->side_panel()->sag_Panel;
        QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualRect(side->model()->index(scale_row - 1, 0)).center());
        QCOMPARE(p_Panel.sag_Panel.Row, scale_row);
        form->findChild<QAction *>("mi_col2data")->trigger();
        QVERIFY(sg1_cells.filled(L::scale));

        QTest::mouseClick(panel()->cb_CustomXScale, Qt::LeftButton, {}, QPoint(8, panel()->cb_CustomXScale->height() / 2));
        QVERIFY(panel()->cb_CustomXScale->isChecked());
        panel()->e_ProfileXScale->setFocus();
        panel()->e_ProfileXScale->selectAll();
        QCOMPARE(sg1_cells.text(0, L::scale), QStringLiteral("1000")); // the drawing's scale
        QTest::keyClicks(panel()->e_ProfileXScale, QStringLiteral("500"));
        home.ui->fake.answers = {platform::Answer::No};
        QTest::keyClick(panel()->e_ProfileXScale, Qt::Key_Return);
        QTRY_COMPARE(home.ui->fake.texts("ask").size(), 1); // after the key is done with
        QCOMPARE(odcinki[s1].pskalax, 500);
        for (int node = 0; node < sg1_cells.node_rows(); ++node)
            QCOMPARE(sg1_cells.text(node, L::scale), QString::number(skalaX(s1, uint16_t(node), odcinki)));
        QCOMPARE(sg1_cells.text(0, L::scale), QStringLiteral("500"));
    }

    // After Reverse the panel showed the old flow direction until the file was reopened.
    void reverse_shows_the_new_flow_direction()
    {
        click_tab(s1);
        const bool left_to_right = panel()->rb_FlowDirectionLR->isChecked();
        trigger("a_ProfileChangeOrder");
        QCOMPARE(odcinki[s1].pl2r_wart != 0, !left_to_right);
        QCOMPARE(panel()->rb_FlowDirectionLR->isChecked(), !left_to_right);
        QCOMPARE(panel()->rb_FlowDirectionRL->isChecked(), left_to_right);
    }

    // A new project kept the side panel's "Węzeł [4/10]:" of the project before.
    void a_new_project_shows_no_node_of_the_project_before()
    {
        click_tab(s1);
        click_node(3);
        QLabel *caption = form->node_table()->side_panel()->l_NodeNo;
        QCOMPARE(caption->text(), QString::fromUtf8("Węzeł [4/10]:"));
        home.ui->fake.answers = {platform::Answer::No}; // no save
        trigger("a_ProjectNew");
        QCOMPARE(odcinki.size(), std::size_t(1));
        QCOMPARE(odcinki[0].nazwa, QStringLiteral("profil1"));
        QCOMPARE(caption->text(), QString::fromUtf8("Węzeł [0/0]:"));
    }

    // Slopes computed from the inverts of W1, every segment 0.95 %, came out as
    // 0.9500000000000123 and 0.9499999999999886 and were shown "1.0" and "0.9" in turn.
    void equal_slopes_from_inverts_read_alike()
    {
        click_tab(w1);
        QVERIFY(sg1_cells.filled(L::spad));
        const QString one = QStringLiteral("1") + platform::decimal_separator() + QStringLiteral("0");
        const int segments = sg1_cells.node_rows() - 1;
        QCOMPARE(segments, 8);
        for (int node = 0; node < segments; ++node) {
            QVERIFY(qAbs(odcinki[w1].wezly[std::size_t(node)].spad - 0.95) < 1e-9);
            QCOMPARE(sg1_cells.text(node, L::spad), one);
        }
    }

    // The sample as committed is the project as the program leaves it: opened, every tab
    // visited (each profile recomputed, the flows summed) and saved, it is the same file
    // byte for byte. It was written without its flow sums and with its crossings' node
    // chainages 0, so looking at it changed it. TRASOMAT_WRITE_SAMPLE=1 writes the file
    // saved here over the committed sample (after its generator in the files tests).
    void the_sample_is_as_the_program_leaves_it()
    {
        const QString committed = QStringLiteral(TRASOMAT_TEST_DATA) + "/../../samples/osiedle.trs";
        visit_every_tab(s1);
        QVERIFY(a_ProjectSaveExecute(QString()) == SaveResult::saved);
        const QByteArray saved = read_all(home.project());
        if (qEnvironmentVariableIsSet("TRASOMAT_WRITE_SAMPLE")) {
            QFile out(committed);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(saved), qint64(saved.size()));
        }
        QCOMPARE(saved, read_all(committed));
    }
};

QTEST_MAIN(SampleCommandsTest)
#include "sample_commands_test.moc"
