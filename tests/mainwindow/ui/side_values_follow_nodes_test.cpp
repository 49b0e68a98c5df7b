#include "mainwindow/grid/node_grid_test_support.h"

#include "core/model/error_list.h"
#include "files/rules/user_rules.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "mainwindow/drawing/drawing_checks.h"
#include "mainwindow/editing/user_rules_check.h"
#include "mainwindow/editing/warnings_window.h"
#include "mainwindow/grid/missing_values.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_move.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/ttsearch.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "templates/open_project/open_project_tags.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>
#include <random>

// Values kept for a node outside its record follow it. The profile keeps what a drawing of
// the scheme gathered at each node (the values of the scheme's node labels and of the tags
// "td_rzedna_terenu_maks", "td_rzedna_dna" and "td_rzedne_dna") beside its nodes, and the
// project's error list names the node or profile each of its entries is about. Random
// runs of the window's commands that add, remove and reorder nodes and profiles, with undo
// and redo, must leave every node the values drawn for it and every entry with its node:
// each node carries a tag in its comment ("t<k>"), the scheme's values of that node say k,
// and each entry of the checks is stamped with the tag of its node when the check makes
// it. After every step the tags read through the tag engine and the entries' nodes are
// checked against the node each belongs to, and the warnings window goes to an entry's own
// node. A node the scheme has not seen yet has no values, and no value or entry outlives
// its node. (The entries used to name their nodes by index: after an insert the warnings
// window went to the node before, and the entry of a deleted node to the one after it.)
// The tag is a node's identity: the scheme is drawn after every step, so that no node
// meets a command untagged (an undo would take its tag back), and a node a paste wrote
// over gets its own tag back once the paste's values are checked.
class SideValuesFollowNodesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<platform::ScopedFakeClipboard> clip;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<CommandWiring> wiring;
    QTemporaryDir dir;
    std::mt19937 random;
    int next_tag = 1;
    int next_import = 1;
    // The tag of a node that a join merged into the target's last node -> that node's tag.
    std::map<QString, QString> merged_into;
    QStringList steps; // what was done, for the failure message

    static constexpr std::size_t most_profiles = 5;
    static constexpr std::size_t most_nodes = 40;

    NodeGrid *grid() const { return form->node_table()->grid(); }
    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }
    static odcinek &active() { return odcinki[aktywny_profil]; }
    static int nodes() { return int(active().wezly.size()); }

    // The project, the grid's state and the undo lists as at start.
    static void reset_all()
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        reset_lista_bledow();
        reguly_uzytkownika.clear();
    }

    // As a drawing of the scheme does: every node it sees gets its values, here those of a
    // tag of its own kept in its comment.
    void draw_scheme()
    {
        for (odcinek &o : odcinki)
            for (wezel &w : o.wezly)
                if (!w.kom.startsWith(u't'))
                    give_scheme_values(o, w, next_tag++);
    }

    // The values a drawing of the scheme gathers at node `w`: those of its tag.
    static void give_scheme_values(odcinek &o, wezel &w, int tag)
    {
        w.kom = QStringLiteral("t%1").arg(tag);
        opis_wezla_schematu &s = o.opisy_schematu.for_write(w.id);
        s.rzedna_terenu_maks = tag;
        s.rzedna_dna_wezla = tag + 0.5;
        s.rzedne_dna = w.kom;
        s.w_schemacie_wezel = 1;
    }

    // A profile of `count` nodes named `name`.1, `name`.2, ... with ids 1, 2, ...
    static void add_profile(const QString &name, int count)
    {
        odcinek o;
        o.nazwa = name;
        o.idp = uint16_t(odcinki.size() + 1);
        o.networktype = u'k';
        o.przed_importem = 1;
        for (int i = 0; i < count; ++i) {
            wezel w = grid_test::node("", {100.0 + i, 100.0 + i}, {98.0 - 0.1 * i, 98.0 - 0.1 * i}, {2, 2}, {200, 200});
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("%1.%2").arg(name).arg(i + 1);
            w.obiekt.clear();
            w.dlug = 10.0;
            w.odl = 10.0 * i;
            w.spad = 1.0;
            o.wezly.push_back(w);
        }
        odcinki.push_back(o);
    }

    // A node the scheme gave values must read them through the node tags, a node it has not
    // seen must read none, and the profile keeps no value of a node it does not hold.
    bool values_follow_their_nodes(QString &why) const
    {
        for (std::size_t p = 0; p < odcinki.size(); ++p) {
            const odcinek &o = odcinki[p];
            for (std::size_t i = 0; i < o.wezly.size(); ++i) {
                const wezel &w = o.wezly[i];
                const QString place = QStringLiteral("profile %1 (%2) node %3 (id %4, %5)")
                                          .arg(p).arg(o.nazwa).arg(i).arg(w.id).arg(w.kom);
                const QString read = wypelnij_linie(QStringLiteral("@_td_rzedne_dna"), QStringLiteral("txt"),
                                                    int32_t(p), int32_t(i), 0, 0);
                const bool tagged = w.kom.startsWith(u't');
                const double tag = tagged ? w.kom.mid(1).toDouble() : 0.0;
                const opis_wezla_schematu &s = o.opisy_schematu.of(w.id);
                if (read != (tagged ? w.kom : QString()) || s.rzedna_terenu_maks != tag ||
                    s.rzedna_dna_wezla != (tagged ? tag + 0.5 : 0.0)) {
                    why = place + QStringLiteral(" reads \"%1\", %2").arg(read).arg(s.rzedna_terenu_maks);
                    return false;
                }
            }
            for (const auto &[id, entry] : o.opisy_schematu)
                if (std::none_of(o.wezly.begin(), o.wezly.end(), [node = id](const wezel &w) { return w.id == node; })) {
                    why = QStringLiteral("profile %1 (%2) keeps values of node id %3 (%4), which it does not hold")
                              .arg(p).arg(o.nazwa).arg(id).arg(entry.rzedne_dna);
                    return false;
                }
        }
        return true;
    }

    // The checks that name nodes run as the program runs them: the user rules (this one
    // holds at every node), the drawing's checks (a profile of one node) and the missing
    // values of the profile shown. Each entry they add is stamped with the tag of the
    // node, or the name of the profile, its check's indices name right now.
    void run_checks()
    {
        draw_scheme(); // every node tagged before an entry takes its tag
        rule_def rule;
        rule.komunikat = QStringLiteral("@s, @n");
        rule.warunek = QStringLiteral("1>0");
        rule.media = QStringLiteral("a");
        rule.aktywna = 1;
        reguly_uzytkownika = {rule};
        ::a_UserWarningsExecute();
        drawing_error_checks();
        err_lok(0, 0);
        stamp_new_entries();
    }

    static constexpr QLatin1StringView stamp_mark{" #"};

    static void stamp_new_entries()
    {
        for (error_spec &e : lista_bledow) {
            if (e.tekst.contains(stamp_mark))
                continue;
            QString tag;
            if (e.kod == u'2')
                tag = odcinki[std::size_t(e.odcinek_idx)].nazwa;
            else if (e.kod == u'd')
                tag = active().wezly[std::size_t(e.wezel_idx - sg1.FixedRows)].kom;
            else
                tag = odcinki[std::size_t(e.odcinek_idx)].wezly[std::size_t(e.wezel_idx)].kom;
            e.tekst += stamp_mark + tag;
        }
    }
    static QString stamp_of(const error_spec &e) { return e.tekst.section(stamp_mark, 1); }

    // Whether an entry stamped `stamp` belongs where `tag` stands: the node of that tag, or
    // the node a join merged it into.
    bool belongs(QString stamp, const QString &tag) const
    {
        for (int hops = 0; stamp != tag && hops < 1000; ++hops) {
            const auto merged = merged_into.find(stamp);
            if (merged == merged_into.end())
                return false;
            stamp = merged->second;
        }
        return stamp == tag;
    }

    // What an entry is about as it stands now: the tag of its node, or its profile's name.
    static QString now_at(uint16_t profile, std::optional<uint16_t> node)
    {
        return node ? odcinki[profile].wezly[*node].kom : odcinki[profile].nazwa.text();
    }

    // Every entry names a node (or profile) that exists and holds the entry's tag.
    bool entries_follow_their_nodes(QString &why) const
    {
        for (const error_spec &e : lista_bledow) {
            const auto target = error_target_of(e);
            if (!target) {
                why = QStringLiteral("the entry \"%1\" (%2) names no node of the project").arg(e.tekst).arg(e.kod);
                return false;
            }
            if (!belongs(stamp_of(e), now_at(target->profile, target->node))) {
                why = QStringLiteral("the entry \"%1\" (%2) names profile %3 node %4 (%5)")
                          .arg(e.tekst).arg(e.kod).arg(target->profile).arg(target->node.value_or(-1))
                          .arg(now_at(target->profile, target->node));
                return false;
            }
        }
        return true;
    }

    // The warnings window, opened, goes to the node of a few of its entries, as a click does.
    bool window_goes_to_the_nodes(QString &why)
    {
        tWarnings.FormShow();
        stamp_new_entries(); // the missing values it checked again
        for (int k = 0; k < 3 && !tWarnings.lb_err.isEmpty(); ++k) {
            tWarnings.ItemIndex = pick(int(tWarnings.lb_err.size()));
            const error_spec *e = tWarnings.selected();
            if (!e)
                continue;
            const TtWarningsState::Jump jump = tWarnings.pokaz_kom(false, false);
            form->sync_from_state();
            const int row = sg1.Row - sg1.FixedRows;
            const QString shown = e->kod == u'2' ? active().nazwa.text()
                                  : row >= 0 && row < nodes() ? active().wezly[std::size_t(row)].kom
                                                              : QString();
            if (!jump.main_window || !belongs(stamp_of(*e), shown)) {
                why = QStringLiteral("the warnings window goes from \"%1\" (%2) to profile %3 row %4 (%5)")
                          .arg(e->tekst).arg(e->kod).arg(aktywny_profil).arg(row).arg(shown);
                return false;
            }
        }
        return true;
    }

    void run(const char *command) { form->action(QString::fromLatin1(command))->trigger(); }

    // The grid's cursor on node n (and the selection on nodes n .. last).
    void go_to_nodes(int n, int last)
    {
        NodeTableModel *model = grid()->table();
        grid()->setCurrentIndex(model->index(n, 0));
        grid()->selectionModel()->select(QItemSelection(model->index(n, 0), model->index(last, 0)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    void go_to_node(int n) { go_to_nodes(n, n); }

    void select_profile(std::size_t p)
    {
        for (int tab = 0; tab_profile_at(tab) >= 0; ++tab)
            if (tab_profile_at(tab) == int(p))
                tab_profile_select(tab);
    }

    // "Dołącz do profilu...": the active profile is appended to `target`, picked by name in
    // the search window.
    void join_to(std::size_t target)
    {
        const QString name = odcinki[target].nazwa;
        const std::size_t target_nodes = odcinki[target].wezly.size();
        const std::size_t source_nodes = active().wezly.size();
        const QString joint = odcinki[target].wezly.back().kom;
        const QString source_start = active().wezly.front().kom;
        const uint16_t target_idp = odcinki[target].idp;
        bool shown = false;
        QVERIFY(window_waits::answer_modal<TtSearch>([&] { run("a_ProfileJoin"); }, [&](TtSearch &shown_search) {
            TtSearch *search = &shown_search;
            shown = true;
            search->e_Search->setText(name);
            for (int row = 0; row < search->l_Results->count(); ++row)
                if (search->l_Results->item(row)->text().endsWith(QStringLiteral("] ") + name))
                    search->l_Results->setCurrentRow(row);
            QTest::keyClick(search->e_Search, Qt::Key_Return);
            if (search->isVisible())
                search->reject();
        }));
        QVERIFY(shown);
        for (const odcinek &o : odcinki)
            if (o.idp == target_idp && o.wezly.size() + 1 == target_nodes + source_nodes && source_start != joint)
                merged_into[source_start] = joint;
    }

    // "Wklej" of the node clipboard into node n. The pasted node reads the values of the
    // node copied; then it takes its own tag and values back, as its identity.
    void paste_into(int n)
    {
        go_to_node(n);
        const uint16_t id = active().wezly[std::size_t(n)].id;
        const QString own = active().wezly[std::size_t(n)].kom;
        run("a_NodePaste");
        QString why;
        if (!values_follow_their_nodes(why))
            QFAIL(qPrintable(QStringLiteral("pasted: ") + why));
        for (wezel &w : active().wezly)
            if (w.id == id && own.startsWith(u't'))
                give_scheme_values(active(), w, own.mid(1).toInt());
    }

    // "Import" of delimited text into the profile shown: node names and terrain, appended
    // to its nodes or written over them from the first on, as the import window's OK does.
    void import_text(bool append)
    {
        QFile file(dir.filePath(QStringLiteral("import.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const int rows = 1 + pick(3);
        QByteArray text = "Nr H\n";
        for (int r = 0; r < rows; ++r)
            text += QStringLiteral("I%1 %2\n").arg(next_import++).arg(101 + r).toUtf8();
        file.write(text);
        file.close();
        QVERIFY(load_import_file(file.fileName()));
        tImport_FormShow();
        int col = 0;
        for (const std::optional<LogicalColumn> c : {std::optional(LogicalColumn::wez), std::optional(LogicalColumn::ter)}) {
            tImport.sag.Col = col++;
            const auto item = std::find_if(tImport.lb_Columns.begin(), tImport.lb_Columns.end(),
                                           [&](const ImportColumnItem &i) { return i.column == c; });
            QVERIFY(item != tImport.lb_Columns.end());
            tImport.lb_Columns_ItemIndex = int(item - tImport.lb_Columns.begin());
            lb_ColumnsDblClick();
        }
        tImport.target = ImportTarget::rb_ToCurrentProfile;
        tImport.cb_Add = append;
        ui->fake.answers = {platform::Answer::Ok};
        const ImportResult result = b_OKClick();
        QVERIFY2(result.changed, qPrintable(ui->fake.texts("error").join('\n') + ui->fake.texts("warning").join('\n')));
    }

    // One step of the run, chosen at random among those the project allows.
    void step()
    {
        const int n = nodes();
        ui->fake.answers.assign(3, platform::Answer::Yes);
        switch (pick(15)) {
        case 0:
            if (n < int(most_nodes)) {
                go_to_node(pick(std::max(n, 1)));
                steps << QStringLiteral("insert at %1").arg(sg1.Row - sg1.FixedRows);
                run("a_NodeInsert");
            }
            break;
        case 1:
            if (n < int(most_nodes)) {
                steps << "append";
                run("a_NodeAdd");
            }
            break;
        case 2:
            if (n > 3) {
                const int first = pick(n);
                const int last = std::min(n - 1, first + pick(3));
                steps << QStringLiteral("delete %1..%2").arg(first).arg(last);
                go_to_nodes(first, last);
                run("a_NodeDelete");
            }
            break;
        case 3:
            if (n > 3) {
                go_to_node(pick(n));
                steps << QStringLiteral("cut %1").arg(sg1.Row - sg1.FixedRows);
                run("a_NodeCut");
            }
            break;
        case 4:
            if (n > 0) {
                go_to_node(pick(n));
                steps << QStringLiteral("copy %1").arg(sg1.Row - sg1.FixedRows);
                run("a_NodeCopy");
            }
            break;
        case 5:
            if (n > 0 && schowek_wezla.id != 0) {
                const int into = pick(n);
                steps << QStringLiteral("paste into %1").arg(into);
                paste_into(into);
            }
            break;
        case 6:
            steps << "reverse";
            run("a_ProfileChangeOrder");
            break;
        case 7:
            if (n > 2 && odcinki.size() < most_profiles) {
                go_to_node(1 + pick(n - 2));
                steps << QStringLiteral("split at %1").arg(sg1.Row - sg1.FixedRows);
                run("a_ProfileSplit");
            }
            break;
        case 8:
            if (odcinki.size() > 1) {
                std::size_t target = std::size_t(pick(int(odcinki.size())));
                if (target == aktywny_profil)
                    target = (target + 1) % odcinki.size();
                if (odcinki[target].wezly.size() + std::size_t(n) <= 2 * most_nodes) {
                    steps << QStringLiteral("join %1 to %2").arg(odcinki[aktywny_profil].nazwa, odcinki[target].nazwa);
                    join_to(target);
                }
            }
            break;
        case 9:
            if (odcinki.size() > 1) {
                const int over = pick(int(odcinki.size()));
                steps << QStringLiteral("move the profile to tab %1").arg(over);
                tab_profileMouseUp(over);
            }
            break;
        case 10:
            if (n < int(most_nodes)) {
                const bool append = pick(2) == 0;
                steps << (append ? "import appended" : "import from the first node");
                import_text(append);
            }
            break;
        case 11:
            steps << "undo";
            run("a_Undo");
            break;
        case 12:
            steps << "redo";
            run("a_Redo");
            break;
        case 13:
            steps << "check";
            run_checks();
            break;
        default: {
            const std::size_t p = std::size_t(pick(int(odcinki.size())));
            steps << QStringLiteral("show profile %1").arg(p);
            select_profile(p);
            break;
        }
        }
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        reset_all();
        odcinki.clear();
        add_profile("Alfa", 8);
        add_profile("Beta", 6);
        ui = std::make_unique<platform::ScopedScriptedUi>();
        clip = std::make_unique<platform::ScopedFakeClipboard>();
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<CommandWiring>(*form);
        form->resize(1280, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        tabs_odswiez(0);
        Form1.sb_LockTabShifting.Down = false;
        next_tag = 1;
        next_import = 1;
        merged_into.clear();
        steps.clear();
        draw_scheme();
        run_checks();
    }

    void cleanup()
    {
        wiring.reset();
        form.reset();
        clip.reset();
        ui.reset();
        reset_all();
    }

    void random_runs_of_commands_leave_every_node_its_own_values_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed = 1; seed <= 10; ++seed)
            QTest::newRow(QByteArray::number(seed)) << seed;
    }

    void random_runs_of_commands_leave_every_node_its_own_values()
    {
        QFETCH(unsigned, seed);
        random.seed(seed);
        QString why;
        QVERIFY2(values_follow_their_nodes(why), qPrintable(why));
        QVERIFY2(entries_follow_their_nodes(why), qPrintable(why));
        for (int i = 0; i < 120; ++i) {
            step();
            if (QTest::currentTestFailed())
                return;
            const bool values = values_follow_their_nodes(why);
            draw_scheme();
            if (!values || !entries_follow_their_nodes(why) || !window_goes_to_the_nodes(why))
                QFAIL(qPrintable(why + QStringLiteral("\nafter: ") + steps.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(SideValuesFollowNodesTest)
#include "side_values_follow_nodes_test.moc"
