#pragma once
// A seeded random user of the whole program: it clicks, types and presses keys into the
// real main window and every window that opens over it, through Qt's own events, the
// way a user with a mouse and a keyboard would. The same seed and number of actions make
// the same run, and every action is one line of the run's log, so a failure replays.
//
// A run fails when
// - a modal window stays open after Esc, its window's close and its Cancel button (or a
//   modal event loop runs with no window on screen to end it): a dialog without a way out;
// - looking alone (profile tabs, pages, the preview and its views, statistics, scrolling,
//   the cursor, the window's size) changes the bytes a save would write;
// - one action brings a flood of message boxes, one after another, or a modal window runs
//   inside the menu bar's own key or click;
// - the program crashes, hangs, or a sanitizer stops it (the process ends; the log, with
//   TRASOMAT_RANDOM_LOG set, is in that file up to the last action).
//
// Only what would leave the process is kept away: the window's close (refused and
// logged), the shell and the web browser (test fakes), the file dialogs (answered by the
// run with files of the program's home, a missing file or Cancel) and the printer (a fake).
#include "core/columns/column_model.h"
#include "core/model/node_name_index_support.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/state/folders.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open_state.h"
#include "files/project/project_writer.h"
#include "files/settings/settings_writer.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/random_windows_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/progress.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace random_use {

// The random user. Construct it over a started program, then run().
class RandomUser : public WindowDriver {
public:
    // The lines of two saved projects that differ, the first few of them shown.
    static QString difference(const QByteArray &before, const QByteArray &after)
    {
        const QStringList a = QString::fromUtf8(before).split(QStringLiteral("\r\n"));
        const QStringList b = QString::fromUtf8(after).split(QStringLiteral("\r\n"));
        QStringList out;
        int differing = 0;
        for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QString x = a.value(i), y = b.value(i);
            if (x == y)
                continue;
            if (++differing > 6)
                continue;
            // A long line is shown from a little before its first difference.
            int from = 0;
            while (from < x.size() && from < y.size() && x[from] == y[from])
                ++from;
            from = std::max(0, from - 40);
            const QString cut = from > 0 ? QStringLiteral("...") : QString();
            out << QStringLiteral("  line %1: \"%2%3\" became \"%2%4\"")
                       .arg(i + 1)
                       .arg(cut, x.mid(from, 100), y.mid(from, 100));
        }
        out.prepend(QStringLiteral("%1 of %2 lines differ, as first:").arg(differing).arg(a.size()));
        return out.join('\n');
    }

    RandomUser(RunningProgram &program, quint64 seed, ActionLog &log)
        : WindowDriver(seed, log), program_(program), form_(*program.form),
          ui_(program.form.get(),
              [this](const QString &title, FileDialog kind, const QString &filter, const QString &suggested) {
                  return choose_file(title, kind, filter, suggested);
              })
    {
        ui_.set_hint_sink([this](const QString &text) { form_.show_hint(text); });
        platform::set_ui(&ui_);
        platform::set_progress(&form_.progress_bar());
        printer_.fake.names = {QStringLiteral("Drukarka")};
        printer_.fake.page_ = small_a4_page(30);
        form_.open_url = [this](const QUrl &url) {
            note(QStringLiteral("(a web page would open: %1)").arg(url.toString()));
            return true;
        };
        form_.close_query = [this] {
            note(QStringLiteral("(the main window would close: kept open)"));
            return false;
        };
        // Every run starts as a fresh program does: nothing on the clipboard.
        QGuiApplication::clipboard()->clear();
    }

    ~RandomUser() override
    {
        platform::set_progress(nullptr);
        platform::set_ui(&program_.home.ui->fake);
    }

    void check_every_action() { strict_ = true; }

    // The run takes the roads of a designer (see road_action); without them the same seed
    // takes the course it always took.
    void take_roads() { roads_ = true; }

    // Makes `actions` actions and closes every window left open; the failure, empty when
    // the run passed.
    QString run(int actions)
    {
        budget_ = actions;
        base_loop_level_ = QThread::currentThread()->loopLevel();
        form_.activateWindow();
        if (roads_)
            set_up_the_roads();
        while (done_ < budget_ && failure_.isEmpty()) {
            settle();
            if (QWidget *top = top_window()) {
                schedule(top);
                continue;
            }
            if (!names_indexed() || (strict_ && !strict_check()))
                break;
            if (roads_ && dice_.chance(15))
                road_action();
            else
                main_action();
        }
        wind_down();
        return failure_;
    }

private:
    void dialog_action(QWidget *w) override
    {
        box_streak_ = 0;
        const QString where = describe(w);
        if (!planned_profile_name_.isEmpty() && w->objectName() == QLatin1String("twstaw_tab"))
            return name_the_profile(where, w);
        const int r = dice_.below(100);
        if (r < 6) {
            w->setProperty(closing_property, true);
            close_step(w);
        } else if (r < 10) {
            act(where, QStringLiteral("Enter"));
            key(focus_in(w), Qt::Key_Return);
        } else if (r < 13) {
            set_clipboard(where);
        } else if (r < 15) {
            const QSize size = dice_.size_from({200, 150}, {1000, 700});
            act(where, QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height()));
            w->resize(size);
        } else if (r < 36) {
            random_key(where, focus_in(w));
        } else {
            widget_action(where, w);
        }
    }

    // --- the roads of a designer ---
    //
    // A run on the roads first puts a prefix of automatic names in force (with a mark, without,
    // or no automatic names at all) and saves it to the settings file, as the options window's
    // save does; then it inserts a profile and types a branch of 2 to 5 nodes into it without
    // coordinates, one a ditch and one a fitting without terrain, and names its last (now and
    // then its first) node after a node of the sample, whose question whether to copy that
    // node's data it answers Yes or No through the box. Then about one action in seven is one
    // of road_action's: other profiles' names and names with marks typed, survey and local
    // coordinates, objects, terrain emptied and lengths typed, each into a cell of the grid
    // as a user types it.

    static constexpr const char *road = "main, road";

    void set_up_the_roads()
    {
        set_the_naming_prefix();
        if (settled_between_steps())
            type_a_branch();
    }

    void set_the_naming_prefix()
    {
        static const QStringList prefixes = {"K*", QStringLiteral("X¤"), "K", "S*", "*", "W", QString()};
        const QString prefix = dice_.pick(prefixes);
        topcje.cb_Node = !prefix.isEmpty();
        if (!prefix.isEmpty()) {
            topcje.rg_NodePrefix = 1;
            topcje.e_wez = prefix;
            topcje.cb_NodeIncrementation = true;
            topcje.cb_WholeProjectNodeIncrementation = dice_.chance(50);
        }
        act(QString::fromLatin1(road),
            prefix.isEmpty() ? QStringLiteral("options: no automatic names, saved")
                             : QStringLiteral("options: automatic names with the prefix \"%1\"%2, saved")
                                   .arg(prefix, topcje.cb_WholeProjectNodeIncrementation
                                                    ? QStringLiteral(" numbered over the project")
                                                    : QString()));
        zapisz_opcje(current_settings_file(), QStringLiteral("opcje"));
    }

    // After a step of the set-up, what run() checks after every action; false when the run
    // failed or a window is left open over the main window (the set-up ends there).
    bool settled_between_steps()
    {
        settle();
        if (top_window() || !failure_.isEmpty())
            return false;
        return names_indexed() && (!strict_ || strict_check());
    }

    void type_a_branch()
    {
        const std::size_t profiles = odcinki.size();
        planned_profile_name_ = QStringLiteral("Przyłącze %1").arg(1 + dice_.below(99));
        command_by_hand(QStringLiteral("a_ProfileNew"));
        planned_profile_name_.clear();
        if (odcinki.size() != profiles + 1 || !settled_between_steps()) {
            note(QStringLiteral("(no profile inserted: the branch is left out)"));
            return;
        }
        const int count = 2 + dice_.below(4);
        for (int i = 0; i < count; ++i) {
            command_by_hand(QStringLiteral("a_NodeAdd"));
            if (!settled_between_steps())
                return;
        }
        const int ditch = dice_.below(count);
        const int fitting = (ditch + 1 + dice_.below(count - 1)) % count;
        const bool first_named = dice_.chance(30);
        using L = LogicalColumn;
        struct Cell {
            L column;
            int node;
            QString text;
        };
        std::vector<Cell> cells;
        cells.push_back({L::dno, 0, number_text(113.0 + dice_.below(200) / 100.0, 2)});
        if (dice_.chance(50))
            cells.push_back({L::spad, 0, number_text(1.0, 1)});
        for (int i = 0; i < count; ++i) {
            if (i + 1 < count)
                cells.push_back({L::dlug, i, dice_.chance(50) ? QStringLiteral("25") : number_text(10 + dice_.below(50), 0)});
            if (i != ditch && i != fitting)
                cells.push_back({L::ter, i, number_text(115.0 + dice_.below(300) / 100.0, 2)});
        }
        cells.push_back({L::obiekt, ditch, QStringLiteral("rów")});
        cells.push_back({L::obiekt, fitting, QStringLiteral("zasuwa")});
        for (const Cell &cell : cells) {
            act(QString::fromLatin1(road), QStringLiteral("branch: node %1's %2 typed \"%3\"")
                                                .arg(cell.node)
                                                .arg(column_caption(cell.column), cell.text));
            type_into_cell(cell.column, cell.node, cell.text);
            if (!settled_between_steps())
                return;
        }
        const QStringList names = names_of_other_profiles(aktywny_profil);
        if (names.isEmpty())
            return;
        const QString name = dice_.pick(names);
        const bool copy = dice_.chance(50);
        const int named = first_named ? 0 : count - 1;
        act(QString::fromLatin1(road), QStringLiteral("branch: node %1 named \"%2\", copying its data: %3")
                                            .arg(named)
                                            .arg(name, copy ? QStringLiteral("Yes") : QStringLiteral("No")));
        planned_answer_ = PlannedAnswer{QStringLiteral("skopiować"), copy};
        type_into_cell(L::wez, named, name);
        settle(); // the name is committed (and asked about) after the key
        planned_answer_.reset(); // a namesake at the same place asks nothing
        settled_between_steps();
    }

    void name_the_profile(const QString &where, QWidget *dialog)
    {
        const QString name = planned_profile_name_;
        planned_profile_name_.clear();
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("e_tab_nazwa"));
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("sb_ok"));
        if (!field || !ok)
            return close_step(dialog);
        act(where, QStringLiteral("the profile's name \"%1\" typed, then OK (as planned)").arg(name));
        click(field, field->rect().center());
        for (const QChar c : name)
            type_character(field, c);
        click(ok, ok->rect().center());
    }

    void command_by_hand(const QString &name)
    {
        act(QString::fromLatin1(road), QStringLiteral("command %1").arg(name));
        if (QAction *a = form_.action(name); a && a->isEnabled())
            a->trigger();
        else
            note(QStringLiteral("(the command is disabled)"));
    }

    // One action of the roads, into the profile shown (or first into the branch's tab).
    void road_action()
    {
        box_streak_ = 0;
        make_active(&form_);
        if (!grid()->isVisible())
            return page_action(QString::fromLatin1(road));
        using L = LogicalColumn;
        const int nodes = int(odcinki.empty() ? 0 : odcinki[aktywny_profil].wezly.size());
        const int node = dice_.below(nodes);
        const int r = dice_.below(100);
        L column = L::wez;
        QString text;
        QString what;
        if (r < 20) {
            const QStringList names = names_of_other_profiles(aktywny_profil);
            text = names.isEmpty() ? QStringLiteral("K1") : dice_.pick(names);
            what = QStringLiteral("another profile's name");
        } else if (r < 34) {
            text = marked_name();
            what = QStringLiteral("a name with a mark");
        } else if (r < 56) {
            column = dice_.chance(50) ? L::wsplx : L::wsply;
            if (dice_.chance(60)) {
                const double base = column == L::wsplx ? 6540870.98 : 5760153.23;
                text = number_text(base - 200.0 + dice_.below(40000) / 100.0, 2);
                what = QStringLiteral("a survey coordinate");
            } else {
                text = number_text(dice_.below(60000) / 100.0, 2);
                what = QStringLiteral("a local coordinate");
            }
        } else if (r < 70) {
            static const QStringList objects = {QStringLiteral("rów"), QStringLiteral("zasuwa"), QStringLiteral("Rów"),
                                                QStringLiteral("Zasuwa"), QStringLiteral("inne")};
            column = L::obiekt;
            text = dice_.pick(objects);
            what = QStringLiteral("an object");
        } else if (r < 85) {
            column = dice_.chance(70) ? L::ter : L::terp;
            what = QStringLiteral("the terrain emptied");
        } else {
            column = L::dlug;
            static const QStringList lengths = {"25", "0", "40", "12.5", "100"};
            text = dice_.pick(lengths);
            text.replace(QLatin1Char('.'), platform::decimal_separator());
            what = QStringLiteral("a length");
        }
        act(QString::fromLatin1(road), QStringLiteral("%1: node %2's %3 \"%4\"")
                                            .arg(what)
                                            .arg(node)
                                            .arg(column_caption(column), text));
        type_into_cell(column, node, text);
    }

    // A name with "*" or "¤" before, in or after it.
    QString marked_name()
    {
        const QStringList names = names_of_other_profiles(-1);
        QString name = names.isEmpty() || dice_.chance(30) ? QStringLiteral("K%1").arg(1 + dice_.below(40))
                                                           : dice_.pick(names);
        const QChar mark = dice_.chance(50) ? QChar(u'*') : QChar(u'¤');
        const int at = dice_.below(int(name.size()) + 1);
        name.insert(at, mark);
        return name;
    }

    // The names of the nodes of every profile but `tab` (-1: of every profile), in order.
    static QStringList names_of_other_profiles(int tab)
    {
        QStringList names;
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            if (int(p) != tab)
                for (const wezel &w : odcinki[p].wezly)
                    if (!w.wez.isEmpty() && !names.contains(w.wez))
                        names << w.wez;
        return names;
    }

    static QString number_text(double value, int decimals)
    {
        return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), platform::decimal_separator());
    }

    static QString column_caption(LogicalColumn l)
    {
        static const char *const captions[] = {"ter", "dno", "zag", "dlug", "spad", "pipe", "mat", "fi", "odl",
                                               "obiekt", "kom", "wez", "lin", "lin2", "kat", "kol", "osl", "szer",
                                               "terp", "flow", "sflow", "scale", "wsplx", "wsply", "user1", "rad",
                                               "rad_h"};
        return QString::fromLatin1(captions[to_index(l)]);
    }

    // The cell of column `l` and node `node` of the profile shown, clicked and typed into as
    // a user does, then Return; an empty text empties the cell (a digit typed, then
    // Backspace). A column of the side panel is typed there, the node's row clicked first
    // (and the panel shown). Nothing when the cell is out of reach.
    void type_into_cell(LogicalColumn l, int node, const QString &text)
    {
        make_active(&form_);
        NodeGrid *g = grid();
        NodeTableModel *model = g->table();
        int column = -1;
        int any_column = -1;
        for (int c = 0; c < model->columnCount() && column < 0; ++c) {
            if (!model->column_at(c) || g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                continue;
            if (any_column < 0)
                any_column = c;
            if (model->column_at(c) == l)
                column = c;
        }
        QAbstractItemView *view = g;
        QModelIndex index = model->index(node, column < 0 ? any_column : column);
        if (!click_in_view(g, index))
            return;
        if (column < 0) {
            QAction *panel_shown = form_.action(QStringLiteral("a_Panel"));
            QTableView *panel = form_.node_table()->side_panel()->sag_Panel;
            if (!panel->isVisible() && panel_shown && panel_shown->isEnabled()) {
                note(QStringLiteral("(the side panel shown)"));
                panel_shown->trigger();
                settle();
            }
            index = QModelIndex();
            for (int row = 0; row < panel->model()->rowCount() && !index.isValid(); ++row)
                if (const std::optional<GridSlot> slot = panel_row_slot(row + 1); slot && logical_in_slot(*slot) == l)
                    index = panel->model()->index(row, 2);
            view = panel;
            if (!panel->isVisible() || !click_in_view(panel, index))
                return;
        }
        const QString typed = text.isEmpty() ? QStringLiteral("1\b") : text;
        for (const QChar c : typed) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || top_window_changed(view)) {
                note(QStringLiteral("(typing stopped: %1)")
                         .arg(focus ? QStringLiteral("a window opened") : QStringLiteral("no focus")));
                return;
            }
            if (c == u'\b')
                key(focus, Qt::Key_Backspace);
            else
                type_character(focus, c);
        }
        if (QApplication::focusWidget() && !top_window_changed(view))
            key(QApplication::focusWidget(), Qt::Key_Return);
    }

    // A click on the cell `index` of `view`, scrolled into sight; false (and a note) when it
    // cannot be.
    bool click_in_view(QAbstractItemView *view, const QModelIndex &index)
    {
        if (!view->isVisible() || !index.isValid()) {
            note(QStringLiteral("(the cell is not shown)"));
            return false;
        }
        view->scrollTo(index);
        const QRect cell = view->visualRect(index);
        if (!view->viewport()->rect().contains(cell.center())) {
            note(QStringLiteral("(the cell is out of view)"));
            return false;
        }
        click(view->viewport(), cell.center());
        return true;
    }

    bool roads_ = false;
    QString planned_profile_name_; // the name the next profile window is given, then OK

    // --- the main window ---

    void main_action()
    {
        box_streak_ = 0;
        make_active(&form_);
        const int r = dice_.below(100);
        if (r < 22)
            command_action();
        else if (r < 44)
            grid_action();
        else if (r < 58)
            widget_action(QStringLiteral("main"), main_window_for_widgets());
        else if (r < 66)
            random_key(QStringLiteral("main"), focus_in(&form_));
        else if (r < 72)
            page_action(QStringLiteral("main"));
        else if (r < 78)
            profile_tab_action(QStringLiteral("main"), true);
        else if (r < 81)
            resize_action(QStringLiteral("main"));
        else if (r < 85)
            set_clipboard(QStringLiteral("main"));
        else if (r < 88)
            wheel_action(QStringLiteral("main"));
        else
            look();
    }

    // The main window, or now and then the floating preview window when it shows.
    QWidget *main_window_for_widgets()
    {
        QList<QWidget *> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &form_ && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
                w->windowModality() == Qt::NonModal && !qobject_cast<QMenu *>(w))
                windows << w;
        // The application lists its windows in no fixed order; a run must choose alike.
        std::sort(windows.begin(), windows.end(), [](const QWidget *a, const QWidget *b) {
            return describe(a) < describe(b);
        });
        windows.prepend(&form_);
        return dice_.pick(windows);
    }

    QStringList enabled_commands() const
    {
        QStringList names;
        for (const QString &name : built_commands()) {
            if (name == QLatin1String("a_Exit"))
                continue;
            QAction *a = form_.action(name);
            if (a && a->isEnabled())
                names << name;
        }
        return names;
    }

    void command_action()
    {
        const QStringList names = enabled_commands();
        if (names.isEmpty())
            return;
        const QString name = dice_.pick(names);
        QAction *a = form_.action(name);
        QToolButton *button = nullptr;
        for (QToolBar *bar : form_.findChildren<QToolBar *>())
            if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)); b && b->isVisible() && b->isEnabled())
                button = b;
        const int r = dice_.below(100);
        if (button && r < 40) {
            act(QStringLiteral("main"), QStringLiteral("command %1 by its tool button").arg(name));
            click(button, button->rect().center());
        } else if (!a->shortcut().isEmpty() && r < 70) {
            const QKeySequence keys = a->shortcut();
            act(QStringLiteral("main"), QStringLiteral("command %1 by its keys %2").arg(name, keys.toString()));
            const QKeyCombination combination = keys[0];
            key(focus_in(&form_), combination.key(), combination.keyboardModifiers());
        } else {
            act(QStringLiteral("main"), QStringLiteral("command %1").arg(name));
            a->trigger();
        }
    }

    NodeGrid *grid() const { return form_.node_table()->grid(); }

    void grid_action()
    {
        NodeGrid *g = grid();
        if (!g->isVisible()) {
            page_action(QStringLiteral("main"));
            return;
        }
        item_view_action(QStringLiteral("main"), g);
    }

    void page_action(const QString &where)
    {
        QTabBar *bar = form_.page_control()->tabBar();
        QList<int> tabs;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i) && bar->isTabEnabled(i))
                tabs << i;
        if (tabs.isEmpty())
            return;
        const int tab = dice_.pick(tabs);
        act(where, QStringLiteral("page tab \"%1\"").arg(bar->tabText(tab).remove(QLatin1Char('&'))));
        click(bar, bar->tabRect(tab).center());
    }

    void profile_tab_action(const QString &where, bool may_change)
    {
        ProfileTabBar *bar = form_.profile_tab_bar();
        if (!bar->isVisible() || bar->count() == 0)
            return page_action(where);
        QList<int> tabs;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->rect().intersects(bar->tabRect(i)))
                tabs << i;
        if (tabs.isEmpty())
            return;
        const int tab = dice_.pick(tabs);
        const QPoint at = bar->tabRect(tab).center();
        const int r = may_change ? dice_.below(100) : 0;
        if (r < 75) {
            act(where, QStringLiteral("profile tab %1 \"%2\"").arg(tab).arg(bar->tabText(tab)));
            click(bar, at);
        } else if (r < 88) {
            act(where, QStringLiteral("profile tab %1: context menu").arg(tab));
            context_menu(bar, at);
        } else {
            const int to = dice_.pick(tabs);
            act(where, QStringLiteral("profile tab %1 dragged onto tab %2").arg(tab).arg(to));
            QTest::mousePress(bar, Qt::LeftButton, {}, at);
            QTest::mouseMove(bar, (at + bar->tabRect(to).center()) / 2);
            QTest::mouseMove(bar, bar->tabRect(to).center());
            QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
        }
    }

    void resize_action(const QString &where)
    {
        const QSize size = dice_.size_from({420, 320}, {1200, 700});
        act(where, QStringLiteral("window resized to %1 x %2").arg(size.width()).arg(size.height()));
        form_.resize(size);
    }

    void wheel_action(const QString &where)
    {
        QList<QWidget *> targets;
        for (QWidget *w : form_.findChildren<QWidget *>())
            if (w->isVisible() && (qobject_cast<QAbstractItemView *>(w) || w->inherits("Zoom_panel") ||
                                   w->objectName() == QLatin1String("Zoombox")))
                targets << w;
        if (targets.isEmpty())
            return;
        QWidget *w = dice_.pick(targets);
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            w = view->viewport();
        const QPoint at = dice_.point_in(w->size());
        const int delta = dice_.chance(50) ? 120 : -120;
        const Qt::KeyboardModifiers mods = dice_.chance(30) ? Qt::ControlModifier : Qt::NoModifier;
        act(where, QStringLiteral("wheel %1%2 over %3").arg(delta).arg(mods ? QStringLiteral(" with Ctrl") : QString(),
                                                                        describe(w)));
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(w, &wheel);
    }

    // --- looking ---

    // With check_every_action (or TRASOMAT_RANDOM_STRICT set), after every action: the
    // project stands as a look at every profile brings it (the flows summed, every
    // profile recomputed as the drawing does). A run that fails here names the action that
    // left a value for the next look; it takes another course than the same seed without
    // the check.
    bool strict_ = qEnvironmentVariableIntValue("TRASOMAT_RANDOM_STRICT") != 0;

    // After every action: the project's kept index of node names, where it stands, finds
    // every name a scan finds. It is built then, so that the next action meets one.
    bool names_indexed()
    {
        if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > base_loop_level_)
            return true;
        const QString missed = name_index_misses();
        if (!missed.isEmpty())
            fail(QStringLiteral("the last action left the index of node names without %1").arg(missed));
        NodeNameIndex::built();
        return failure_.isEmpty();
    }

    bool strict_check()
    {
        // Not in the middle of a command: no window of it open, no loop of it running.
        if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > base_loop_level_)
            return true;
        const QByteArray before = saved_bytes();
        przelicz_przeplywy();
        uzgodnij_projekt(false, false, nullptr);
        const QByteArray after = saved_bytes();
        dump_if_asked(before, after);
        if (after != before)
            fail(QStringLiteral("the last action left values for a look to change:\n%1").arg(difference(before, after)));
        return failure_.isEmpty();
    }

    // A few looking actions between two saves of the project to bytes, which must agree.
    void look()
    {
        act(QStringLiteral("main"), QStringLiteral("looking: the cell editor closed (focus to the page tabs)"));
        form_.page_control()->tabBar()->setFocus();
        settle();
        finish_animated_clicks();
        if (top_window() || !failure_.isEmpty())
            return;
        const QByteArray before = saved_bytes();
        const int first_line = int(log_.lines.size());
        close_new_windows_ = true;
        const int count = 2 + dice_.below(5);
        for (int i = 0; i < count && failure_.isEmpty(); ++i) {
            looking_action();
            settle();
            for (int j = 0; j < 50 && top_window(); ++j) {
                schedule(top_window());
                settle();
            }
        }
        close_new_windows_ = false;
        if (!failure_.isEmpty())
            return;
        const QByteArray after = saved_bytes();
        dump_if_asked(before, after);
        if (after != before && qEnvironmentVariableIntValue("TRASOMAT_RANDOM_LOOKING_UNCHECKED") == 0)
            fail(QStringLiteral("looking changed the project:\n%1\nthe looking actions:\n%2")
                     .arg(difference(before, after), log_.lines.mid(first_line).join('\n')));
    }

    // With TRASOMAT_RANDOM_DUMP=<folder>, a project a look changed is kept there as
    // it was before and after, to open in the program.
    static void dump_if_asked(const QByteArray &before, const QByteArray &after)
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_RANDOM_DUMP");
        if (after == before || folder.isEmpty())
            return;
        for (const auto &[name, bytes] : {std::pair{"before.trs", before}, std::pair{"after.trs", after}}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    }

    QByteArray saved_bytes() const
    {
        return project_file_contents(plik_projektu.isEmpty() ? program_.home.project() : plik_projektu);
    }

    void looking_action()
    {
        const QString where = QStringLiteral("main, looking");
        const int r = dice_.below(100);
        if (r < 25)
            return profile_tab_action(where, false);
        if (r < 45)
            return page_action(where);
        if (r < 70) {
            static const QStringList views = {"a_Statistic",      "tb_PreviewProfile", "tb_PreviewScheme",
                                              "tb_PreviewCrossSection", "a_Zin",   "a_Zout",
                                              "a_Zprevious",      "a_Zreset",          "tb_PreviewOnOff",
                                              "a_Panel"};
            QStringList enabled;
            for (const QString &name : views)
                if (QAction *a = form_.action(name); a && a->isEnabled())
                    enabled << name;
            if (enabled.isEmpty())
                return page_action(where);
            const QString name = dice_.pick(enabled);
            act(where, QStringLiteral("command %1").arg(name));
            form_.action(name)->trigger();
            return;
        }
        if (r < 80)
            return wheel_action(where);
        if (r < 92 && grid()->isVisible()) {
            static const QList<QKeyCombination> moves = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                                         Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End,
                                                         Qt::ControlModifier | Qt::Key_Home,
                                                         Qt::ControlModifier | Qt::Key_End};
            QKeyCombination move = dice_.pick(moves);
            // Down on the last row appends a node: an edit, not a look.
            if (move == QKeyCombination(Qt::Key_Down) && sg1.Row >= sg1.RowCount - 1)
                move = Qt::Key_Up;
            act(where, QStringLiteral("grid cursor key %1").arg(QKeySequence(move).toString()));
            grid()->setFocus();
            key(grid(), move.key(), move.keyboardModifiers());
            return;
        }
        resize_action(where);
    }

    // --- widgets of any window ---

    void widget_action(const QString &where, QWidget *window)
    {
        const QList<QWidget *> widgets = interactive_widgets(window);
        if (widgets.isEmpty()) {
            random_key(where, focus_in(window));
            return;
        }
        QWidget *w = dice_.pick(widgets);
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            return item_view_action(where, view);
        if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            QList<QAction *> menus;
            for (QAction *a : bar->actions())
                if (a->isVisible() && a->isEnabled() && !bar->actionGeometry(a).isEmpty())
                    menus << a;
            if (menus.isEmpty())
                return;
            QAction *a = dice_.pick(menus);
            act(where, QStringLiteral("menu bar: open \"%1\"").arg(a->text().remove(QLatin1Char('&'))));
            click(bar, bar->actionGeometry(a).center());
            return;
        }
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            if (tabs->count() == 0)
                return;
            const int tab = dice_.below(tabs->count());
            act(where, QStringLiteral("tab \"%1\" of %2").arg(tabs->tabText(tab), describe(tabs)));
            click(tabs, tabs->tabRect(tab).center());
            return;
        }
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
            qobject_cast<QTextEdit *>(w))
            return text_field_action(where, w);
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (dice_.chance(40)) {
                act(where, QStringLiteral("open the list of %1").arg(describe(combo)));
                click(combo, combo->rect().center());
            } else {
                act(where, QStringLiteral("focus %1").arg(describe(combo)));
                combo->setFocus(Qt::MouseFocusReason);
                random_key(where, combo);
            }
            return;
        }
        if (auto *slider = qobject_cast<QAbstractSlider *>(w)) {
            const QPoint at = dice_.point_in(slider->size());
            act(where, QStringLiteral("click %1 at %2,%3").arg(describe(slider)).arg(at.x()).arg(at.y()));
            click(slider, at);
            return;
        }
        auto *button = static_cast<QAbstractButton *>(w);
        if (dice_.chance(8)) {
            act(where, QStringLiteral("right click %1").arg(describe(button)));
            context_menu(button, button->rect().center());
        } else {
            act(where, QStringLiteral("click %1").arg(describe(button)));
            click(button, button->rect().center());
        }
    }

    void text_field_action(const QString &where, QWidget *field)
    {
        QWidget *target = field;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
            target = area->viewport();
        const QPoint at = dice_.point_in(target->size());
        const int r = dice_.below(100);
        if (r < 8) {
            act(where, QStringLiteral("middle click into %1").arg(describe(field)));
            click(target, at, Qt::MiddleButton);
            return;
        }
        if (r < 14) {
            act(where, QStringLiteral("right click into %1").arg(describe(field)));
            context_menu(target, at);
            return;
        }
        act(where, QStringLiteral("click into %1").arg(describe(field)));
        click(target, at);
        if (r < 30)
            clipboard_key(QApplication::focusWidget());
        else if (r < 62)
            type_text(QApplication::focusWidget(), dice_.chance(40));
        else if (r < 72)
            leave(where, field->window());
        else
            random_key(where, QApplication::focusWidget());
    }

    // Clicks, double clicks, context menus, typing, selections with the clipboard's keys
    // and keys in a table, list or tree: on an item, or anywhere in the view (below the
    // last row too).
    void item_view_action(const QString &where, QAbstractItemView *view)
    {
        QWidget *port = view->viewport();
        QPoint at = dice_.point_in(port->size());
        QString place = QStringLiteral("at %1,%2").arg(at.x()).arg(at.y());
        QAbstractItemModel *model = view->model();
        if (model && model->rowCount() > 0 && dice_.chance(75)) {
            const int row = dice_.below(model->rowCount());
            const QModelIndex index = model->index(row, dice_.below(model->columnCount()));
            view->scrollTo(index);
            const QRect cell = view->visualRect(index);
            if (port->rect().contains(cell.center())) {
                at = cell.center();
                place = QStringLiteral("on row %1, column %2").arg(index.row()).arg(index.column());
            }
        }
        const QString what = describe(view) + QLatin1Char(' ') + place;
        const int r = dice_.below(100);
        if (r < 28) {
            act(where, QStringLiteral("click %1").arg(what));
            click(port, at);
        } else if (r < 38) {
            act(where, QStringLiteral("double click %1").arg(what));
            double_click(port, at);
        } else if (r < 44) {
            act(where, QStringLiteral("right click %1").arg(what));
            click(port, at);
            context_menu(port, at);
        } else if (r < 50) {
            act(where, QStringLiteral("shift click %1").arg(what));
            click(port, at, Qt::LeftButton, Qt::ShiftModifier);
        } else if (r < 64) {
            act(where, QStringLiteral("click %1, then type").arg(what));
            click(port, at);
            type_text(QApplication::focusWidget(), dice_.chance(50));
        } else if (r < 74) {
            act(where, QStringLiteral("click %1, type, then leave the cell").arg(what));
            click(port, at);
            type_text(QApplication::focusWidget(), false);
            if (!top_window_changed(view))
                leave(where, view->window());
        } else if (r < 86) {
            act(where, QStringLiteral("click %1, select, then a clipboard key").arg(what));
            click(port, at);
            static const QList<QKeyCombination> selections = {Qt::ControlModifier | Qt::Key_A,
                                                              Qt::ShiftModifier | Qt::Key_Down,
                                                              Qt::ShiftModifier | Qt::Key_Right,
                                                              Qt::ShiftModifier | Qt::Key_End};
            const QKeyCombination select = dice_.pick(selections);
            note(QStringLiteral("key %1").arg(QKeySequence(select).toString()));
            key(QApplication::focusWidget(), select.key(), select.keyboardModifiers());
            if (!top_window_changed(view))
                clipboard_key(QApplication::focusWidget());
        } else {
            act(where, QStringLiteral("click %1, then a key").arg(what));
            click(port, at);
            random_key(where, QApplication::focusWidget());
        }
    }

    // What a user does to leave a field: the Alt key of a menu, Tab, Esc or a click elsewhere.
    void leave(const QString &where, QWidget *window)
    {
        const int r = dice_.below(100);
        if (r < 40) {
            const QKeyCombination k = alt_key(window);
            note(QStringLiteral("leave: key %1").arg(QKeySequence(k).toString()));
            key(focus_in(window), k.key(), k.keyboardModifiers());
        } else if (r < 60) {
            note(QStringLiteral("leave: key Tab"));
            key(focus_in(window), Qt::Key_Tab);
        } else if (r < 72) {
            note(QStringLiteral("leave: key Esc"));
            key(focus_in(window), Qt::Key_Escape);
        } else {
            note(QStringLiteral("leave: a click elsewhere"));
            widget_action(where, window);
        }
    }

    // Alt and the underlined letter of a menu of the window's menu bar, or of any letter.
    QKeyCombination alt_key(QWidget *window)
    {
        QList<Qt::Key> letters;
        if (QMenuBar *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
            for (QAction *a : bar->actions())
                if (const QKeySequence mnemonic = QKeySequence::mnemonic(a->text()); !mnemonic.isEmpty())
                    letters << mnemonic[0].key();
        if (letters.isEmpty() || dice_.chance(30))
            return QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_A + dice_.below(26)));
        return QKeyCombination(Qt::AltModifier, dice_.pick(letters));
    }

    void clipboard_key(QWidget *target)
    {
        static const QList<QKeyCombination> keys = {
            Qt::ControlModifier | Qt::Key_V, Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert,
            Qt::ControlModifier | Qt::Key_C, Qt::ControlModifier | Qt::Key_X, Qt::Key_Delete};
        const QKeyCombination k = dice_.pick(keys);
        note(QStringLiteral("key %1 into %2").arg(QKeySequence(k).toString(), describe(target)));
        key(target, k.key(), k.keyboardModifiers());
    }

    // --- keys, texts and the clipboard ---

    // A word typed key by key into whatever has the focus, optionally ended with Enter.
    void type_text(QWidget *target, bool end_with_enter)
    {
        const QString text = dice_.pick(words());
        const QString shown =
            text.size() > 40 ? text.left(12) + QStringLiteral("... (%1 characters)").arg(text.size()) : text;
        note(QStringLiteral("type \"%1\"%2").arg(shown, end_with_enter ? QStringLiteral(", Enter") : QString()));
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            if (!focus || top_window_changed(target))
                return;
            type_character(focus, c);
        }
        if (end_with_enter && QApplication::focusWidget() && !top_window_changed(target))
            key(QApplication::focusWidget(), Qt::Key_Return);
    }

    void random_key(const QString &where, QWidget *target)
    {
        static const QList<QKeyCombination> keys = {
            Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space,
            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
            Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F2, Qt::Key_F3,
            Qt::Key_F4, Qt::Key_F5, Qt::Key_F9, Qt::Key_F12, Qt::ControlModifier | Qt::Key_A,
            Qt::ControlModifier | Qt::Key_C, Qt::ControlModifier | Qt::Key_V, Qt::ControlModifier | Qt::Key_X,
            Qt::ControlModifier | Qt::Key_Z, Qt::ControlModifier | Qt::Key_Y, Qt::ControlModifier | Qt::Key_Insert,
            Qt::ShiftModifier | Qt::Key_Insert, Qt::ShiftModifier | Qt::Key_Delete,
            Qt::ControlModifier | Qt::Key_Delete, Qt::ShiftModifier | Qt::Key_Down, Qt::ShiftModifier | Qt::Key_Right,
            Qt::ControlModifier | Qt::Key_Home, Qt::ControlModifier | Qt::Key_End, Qt::AltModifier | Qt::Key_Down,
            Qt::ControlModifier | Qt::Key_Return, Qt::ControlModifier | Qt::Key_F, Qt::ControlModifier | Qt::Key_K,
            Qt::ControlModifier | Qt::Key_R, Qt::ControlModifier | Qt::Key_T, Qt::ControlModifier | Qt::Key_I,
            Qt::ControlModifier | Qt::Key_D, Qt::ControlModifier | Qt::Key_P, Qt::ControlModifier | Qt::Key_N,
            Qt::ControlModifier | Qt::Key_O, Qt::ControlModifier | Qt::Key_S, Qt::Key_F1,
            Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S};
        QKeyCombination k = dice_.pick(keys);
        if (dice_.chance(15) && target)
            k = alt_key(target->window());
        act(where, QStringLiteral("key %1 into %2").arg(QKeySequence(k).toString(), describe(target)));
        key(target, k.key(), k.keyboardModifiers());
    }

    void set_clipboard(const QString &where)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const int r = dice_.below(100);
        if (r < 25) {
            act(where, QStringLiteral("clipboard: nothing at all (no format)"));
            clipboard->setMimeData(new QMimeData);
        } else if (r < 65) {
            const QString text = dice_.pick(words());
            act(where, QStringLiteral("clipboard: \"%1\"").arg(text.left(40)));
            clipboard->setText(text);
        } else {
            QStringList rows;
            const int count = 1 + dice_.below(4);
            const int columns = 1 + dice_.below(4);
            for (int i = 0; i < count; ++i) {
                QStringList cells;
                for (int j = 0; j < columns; ++j)
                    cells << dice_.pick(words()).left(12);
                rows << cells.join('\t');
            }
            const QString text = rows.join(QStringLiteral("\r\n"));
            act(where,
                QStringLiteral("clipboard: %1 rows of %2 cells \"%3\"").arg(count).arg(columns).arg(text.left(60)));
            clipboard->setText(text);
        }
    }

    // --- the file dialogs ---

    // A file of the program's home (one of the dialog's kind more often than not), a file
    // that does not exist or Cancel; for a save, also a new name in the documents folder;
    // for a folder, the documents or the configuration folder or Cancel.
    QString choose_file(const QString &title, FileDialog kind, const QString &filter, const QString &suggested)
    {
        const QString home = program_.home.dir->path();
        QStringList all;
        QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        QStringList kinds;
        const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
        for (auto m = pattern.globalMatch(filter); m.hasNext();)
            kinds << m.next().captured(1).toLower();
        if (!suggested.isEmpty())
            kinds << QFileInfo(suggested).suffix().toLower();
        QStringList of_kind;
        for (const QString &f : all)
            if (kinds.contains(QFileInfo(f).suffix().toLower()))
                of_kind << f;
        const QString extension = kinds.value(0, QStringLiteral("txt"));
        QString chosen;
        const int r = dice_.below(100);
        if (kind == FileDialog::Folder)
            chosen = r < 20 ? QString() : r < 60 ? home + QStringLiteral("/docs") : home + QStringLiteral("/config");
        else if (r < 15)
            chosen = QString();
        else if (kind == FileDialog::Save && r < 55)
            chosen = home + QStringLiteral("/docs/random_%1.%2").arg(++files_made_).arg(extension);
        else if (r < 75 && !of_kind.isEmpty())
            chosen = dice_.pick(of_kind);
        else if (r < 92 && !all.isEmpty())
            chosen = dice_.pick(all);
        else
            chosen = home + QStringLiteral("/docs/missing.") + extension;
        QString shown = chosen;
        shown.replace(home, QStringLiteral("<home>"));
        static const char *const asked[] = {"open", "save", "folder"};
        note(QStringLiteral("%1 dialog \"%2\": %3")
                 .arg(QLatin1String(asked[int(kind)]), title, chosen.isEmpty() ? QStringLiteral("Cancel") : shown));
        return chosen;
    }

    RunningProgram &program_;
    TForm1 &form_;
    RandomUi ui_;
    platform::ScopedFakePrinter printer_;
    int files_made_ = 0;
};

} // namespace random_use
