/*
 * Joins the info-table page to the main window's commands, with the window reached only through
 * MainWindowCommands. Template, insert, delete and direction commands call the editing functions,
 * which work on the boxes' own data. The page is not redrawn from here: a change comes back
 * through the notifier's info_table_changed, which runs sync() on the page and then show_state().
 * Whether the direction commands move or resize is kept nowhere but in the check of
 * a_it_TextboxResize, which set_resize_mode() writes and change() reads.
 */
#include "mainwindow/ui/info_table_wiring.h"

#include "core/model/project_notifier.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "mainwindow/editing/info_table_commands.h"
#include "mainwindow/editing/info_table_templates.h"
#include "mainwindow/ui/info_table_page.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const direction_commands[] = {"a_it_ChangeLeft", "a_it_ChangeRight", "a_it_ChangeUp", "a_it_ChangeDown"};

} // namespace

// The window's pages, actions and menus must exist before this runs, since they are looked up by
// name here and used at once. The calls at the end bring the checks and the caption into line with
// the state at start-up, when no signal has come yet.
InfoTableWiring::InfoTableWiring(MainWindowCommands &commands, QTabWidget &pages, QObject *parent)
    : QObject(parent), commands_(commands), pages_(pages)
{
    QWidget *tab = pages_.widget(int(Form1State::Page::ts_InfoTable));
    page_ = new InfoTablePage(tab);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    connect(&project_notifier(), &ProjectNotifier::info_table_changed, page_, [this] {
        page_->sync();
        show_state();
    });

    on("a_it_TemplateNew", &InfoTableWiring::template_new);
    on("a_it_TemplateOpen", &InfoTableWiring::template_open);
    on("a_it_TemplateSave", &InfoTableWiring::template_save);
    on("a_it_TextboxInsert", &InfoTableWiring::insert);
    on("a_it_TextboxDelete", &InfoTableWiring::remove);
    on("a_it_TitleList", &InfoTableWiring::title_list);
    // set_resize_mode() may call setChecked() on these same actions without coming back here,
    // because setChecked() emits toggled and not triggered.
    connect(commands_.action(QStringLiteral("a_it_TextboxMove")), &QAction::triggered, this,
            [this] { set_resize_mode(false); });
    connect(commands_.action(QStringLiteral("a_it_TextboxResize")), &QAction::triggered, this,
            [this] { set_resize_mode(true); });
    // Opening "Zmień położenie" or "Zmień rozmiar" in the menu chooses its mode, so that the
    // direction items under it act in that mode.
    connect(commands_.menu(QStringLiteral("mi_Location")), &QMenu::aboutToShow, this,
            [this] { set_resize_mode(false); });
    connect(commands_.menu(QStringLiteral("mi_Size")), &QMenu::aboutToShow, this, [this] { set_resize_mode(true); });
    // One handler serves the four commands; each connection keeps its own copy of the name, from
    // which change() reads the direction.
    for (const char *command : direction_commands) {
        const QString name = QString::fromLatin1(command);
        connect(commands_.action(name), &QAction::triggered, this, [this, name] { change(name); });
    }
    connect(commands_.action(QStringLiteral("a_it_WithoutInfoTable")), &QAction::toggled, this,
            &InfoTableWiring::without_info_table);
    connect(&pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(Form1State::Page::ts_InfoTable))
            without_info_table(commands_.action(QStringLiteral("a_it_WithoutInfoTable"))->isChecked());
    });
    // The position in the menu is the index handed to recent(). The items are read once, so they
    // must all be in the menu by now.
    const QList<QAction *> items = commands_.menu(QStringLiteral("pm_rec_metryka"))->actions();
    for (int i = 0; i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this, [this, i] { recent(i); });
    // The two submenu entries show the mode as a check, which an action displays only when it is
    // checkable, so this goes before the first set_resize_mode().
    for (const char *submenu : {"mi_Location", "mi_Size"})
        commands_.menu(QString::fromLatin1(submenu))->menuAction()->setCheckable(true);
    set_resize_mode(false);
    without_info_table(commands_.action(QStringLiteral("a_it_WithoutInfoTable"))->isChecked());
    show_state();
}

void InfoTableWiring::on(const char *command, void (InfoTableWiring::*handler)())
{
    connect(commands_.action(QString::fromLatin1(command)), &QAction::triggered, this, handler);
}

void InfoTableWiring::template_new()
{
    a_it_TemplateNew();
}

void InfoTableWiring::template_open()
{
    // The window takes the state again only when a template was really opened.
    if (a_it_TemplateOpen())
        commands_.sync_from_state(); // the recent-templates menu
}

void InfoTableWiring::template_save()
{
    a_it_TemplateSave();
}

void InfoTableWiring::recent(int index)
{
    if (otworz_ostatni_szablon(index))
        commands_.sync_from_state();
}

void InfoTableWiring::insert()
{
    // The keyboard goes to the box that is active after the insertion; when nothing was inserted
    // the focus stays where it was.
    if (a_it_TextboxInsert())
        page_->focus_box(numer_pola(aktywne_pole_tabeli));
}

void InfoTableWiring::remove()
{
    a_it_TextboxDelete();
}

void InfoTableWiring::title_list()
{
    a_it_TitleList();
    show_state();
}

// Writes the mode to both pairs, the two commands and the two submenu entries, so that exactly one
// of each pair is checked.
void InfoTableWiring::set_resize_mode(bool resize)
{
    commands_.action(QStringLiteral("a_it_TextboxMove"))->setChecked(!resize);
    commands_.action(QStringLiteral("a_it_TextboxResize"))->setChecked(resize);
    commands_.menu(QStringLiteral("mi_Location"))->menuAction()->setChecked(!resize);
    commands_.menu(QStringLiteral("mi_Size"))->menuAction()->setChecked(resize);
}

void InfoTableWiring::change(const QString &command)
{
    // The direction is what follows the prefix: "a_it_ChangeLeft" gives "left". A name that
    // matches none of the three tests counts as down, so a new direction command needs a test of
    // its own.
    const QString direction = command.mid(QStringLiteral("a_it_Change").size()).toLower();
    const InfoTableDirection d = direction == QLatin1String("left")    ? InfoTableDirection::left
                                 : direction == QLatin1String("right") ? InfoTableDirection::right
                                 : direction == QLatin1String("up")    ? InfoTableDirection::up
                                                                       : InfoTableDirection::down;
    // The panel size is asked for at each command, because the move and resize must keep to the
    // area as it is now.
    const QSize panel = page_->panel_size();
    zmien_pole(d, commands_.action(QStringLiteral("a_it_TextboxResize"))->isChecked(),
               commands_.action(QStringLiteral("tb_x10"))->isChecked(), panel.width(), panel.height());
}

void InfoTableWiring::without_info_table(bool down)
{
    // The normal colour is read from the window's palette when the caption is restored, so it
    // follows the palette in force then.
    QTabBar *bar = pages_.tabBar();
    bar->setTabTextColor(int(Form1State::Page::ts_InfoTable),
                         down ? QColor(Qt::gray) : commands_.main_window().palette().color(QPalette::WindowText));
}

// The title list's check follows whether the list is on (also after a change of the boxes,
// and when turning it off found no list to remove).
void InfoTableWiring::show_state() { commands_.action(QStringLiteral("a_it_TitleList"))->setChecked(lista_tytulow); }
