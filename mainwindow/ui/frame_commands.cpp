/*
 * Turns the tables of actions, menus and tool bars into Qt objects owned by the window and keeps
 * them in maps by name, through which later calls find them. The order in the constructor matters:
 * menus look up the actions, tool bars look up both, and update_submenus reads the filled menus. A
 * name that a menu or tool bar table lists but no map holds is passed over. Afterwards the enabled
 * state changes through set_enabled, which also brings the submenus up to date.
 */
#include "mainwindow/ui/frame_commands.h"

#include "mainwindow/commands/action_table.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/commands/menu_layout.h"
#include "mainwindow/commands/shortcuts.h"
#include "mainwindow/commands/ui/action_icons.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// True for a command that some menu carries as its own. create_actions leaves such a command out,
// because create_menus enters the menu's action under that name; making both would leave a second
// action on the window that the map no longer reaches.
bool is_menu_command(const QString &name)
{
    for (const MenuEntry &menu : main_window_menus())
        if (menu.menu_command == name)
            return true;
    return false;
}

} // namespace

FrameCommands::FrameCommands(QMainWindow &window) : window_(window)
{
    create_actions();
    create_menus();
    create_toolbars();
    update_submenus();
}

void FrameCommands::create_actions()
{
    // Needed only during this pass: the groups themselves belong to the window.
    QHash<QString, QActionGroup *> groups;
    for (const ActionEntry &entry : main_window_actions()) {
        if (is_menu_command(entry.name))
            continue;
        auto *a = new QAction(action_icon(entry.icon), entry.caption, &window_);
        a->setObjectName(entry.name);
        a->setStatusTip(entry.hint);
        // Without a hint the tool tip follows the caption, in whatever language it is.
        if (!entry.hint.isEmpty())
            a->setToolTip(entry.hint);
        a->setCheckable(entry.checkable);
        a->setChecked(entry.checked);
        a->setEnabled(command_built(entry.name));
        if (!entry.group.isEmpty()) {
            // A reference into the hash: a group name met for the first time is inserted as a null
            // pointer and filled in below, and later entries of that name join the same group.
            // Such a group is exclusive, so checking one of its actions unchecks the others.
            QActionGroup *&group = groups[entry.group];
            if (!group)
                group = new QActionGroup(&window_);
            group->addAction(a);
        }
        window_.addAction(a);
        actions_.insert(entry.name, a);
    }
}

void FrameCommands::create_menus()
{
    // Two passes: all menus are made before any is filled, since an entry may name a submenu that
    // stands further down the table.
    for (const MenuEntry &entry : main_window_menus()) {
        // The parent is looked up among the menus made so far, so a parent has to stand above its
        // submenus in the table.
        QWidget *owner = entry.parent.isEmpty() ? static_cast<QWidget *>(&window_) : menus_.value(entry.parent);
        auto *m = new QMenu(entry.caption, owner);
        m->setObjectName(entry.name);
        m->menuAction()->setObjectName(entry.menu_command.isEmpty() ? entry.name : entry.menu_command);
        if (!entry.menu_command.isEmpty()) {
            m->menuAction()->setEnabled(command_built(entry.menu_command));
            actions_.insert(entry.menu_command, m->menuAction());
        }
        menus_.insert(entry.name, m);
        if (entry.in_menu_bar)
            window_.menuBar()->addMenu(m);
    }
    for (const MenuEntry &entry : main_window_menus()) {
        if (entry.item_prefix.isEmpty())
            fill_menu(menus_.value(entry.name), entry.entries);
        else
            create_recent_items(menus_.value(entry.name), entry.item_prefix);
    }
}

void FrameCommands::fill_menu(QMenu *menu, const QStringList &entries)
{
    // A name is tried as a submenu first and as a command second, so a menu wins over a command of
    // the same name.
    for (const QString &entry : entries) {
        if (entry == "-") {
            menu->addSeparator();
        } else if (QMenu *sub = menus_.value(entry)) {
            menu->addMenu(sub);
        } else if (QAction *a = actions_.value(entry)) {
            menu->addAction(a);
            const ActionEntry *command = find_main_window_action(entry);
            // An action without a row in the action table stays visible.
            a->setVisible(command == nullptr || command->visible);
        }
    }
}

// Starts the menu without files: four hidden items, named by the prefix and a number from 1 to 4,
// under a disabled menu. recent_items finds them by these names, so both loops have to keep the
// same count and naming.
void FrameCommands::create_recent_items(QMenu *menu, const QString &prefix)
{
    for (int i = 1; i <= 4; ++i) {
        QAction *item = menu->addAction(QString());
        item->setObjectName(prefix + QString::number(i));
        item->setProperty("tag", 100); // shows a file name
        item->setVisible(false);
    }
    menu->menuAction()->setEnabled(false);
}

void FrameCommands::create_toolbars()
{
    for (const ToolbarEntry &entry : main_window_toolbars()) {
        auto *bar = new QToolBar(entry.caption, &window_);
        bar->setObjectName(entry.name);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(24, 24));
        for (const ToolbarItem &item : entry.items) {
            switch (item.kind) {
            case ToolbarItem::Kind::Separator: bar->addSeparator(); break;
            case ToolbarItem::Kind::Widget: add_toolbar_widget(bar, item.name); break;
            case ToolbarItem::Kind::Command:
                add_toolbar_command(bar, item.name, item.button, item.popup);
                break;
            }
        }
        window_.addToolBar(Qt::TopToolBarArea, bar);
        // The size is read after the insertion, so it is 1 just for the first bar, which gets a
        // row to itself; the later ones go to page_bars_. This relies on the bars having different
        // names.
        toolbars_.insert(entry.name, bar);
        // The page tool bars share the second row, so that none is cut off at the
        // window's smallest width.
        if (toolbars_.size() == 1)
            window_.addToolBarBreak(Qt::TopToolBarArea);
        else
            page_bars_.push_back(bar);
    }
    // Stands in the second row on a page without a tool bar of its own.
    page_row_ = new QToolBar(&window_);
    page_row_->setObjectName("tb_page_row");
    page_row_->setMovable(false);
    page_row_->setFloatable(false);
    page_row_->toggleViewAction()->setVisible(false);
    window_.addToolBar(Qt::TopToolBarArea, page_row_);
    page_row_->hide();
}

void FrameCommands::keep_page_row()
{
    int height = 0;
    bool shown = false;
    for (QToolBar *bar : page_bars_) {
        height = std::max(height, bar->sizeHint().height());
        // isHidden tells what was asked of the bar itself; isVisible would be false for all of
        // them while the main window is not yet shown.
        shown = shown || !bar->isHidden();
    }
    for (QToolBar *bar : page_bars_)
        bar->setMinimumHeight(height);
    page_row_->setMinimumHeight(height);
    page_row_->setVisible(!shown);
}

void FrameCommands::add_toolbar_command(QToolBar *bar, const QString &name, const QString &button,
                                        const QString &popup)
{
    QAction *a = actions_.value(name);
    if (!a)
        return;
    bar->addAction(a);
    // The bar makes the button itself when the action is added, so it has to be fetched back to be
    // named and given a menu.
    auto *tool_button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    if (!tool_button)
        return;
    tool_button->setObjectName(button.isEmpty() ? name : button);
    // With a popup the button is split: its main part runs the command and its arrow opens the
    // menu. A popup name that is no menu leaves a plain button.
    if (QMenu *m = menus_.value(popup)) {
        tool_button->setMenu(m);
        tool_button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Only the cross-section list is a combo box; any other name gives a label.
void FrameCommands::add_toolbar_widget(QToolBar *bar, const QString &name)
{
    QWidget *w = nullptr;
    if (name == "cb_CrossSections") {
        auto *combo = new QComboBox(bar);
        combo->setToolTip("Wybierz przekrój");
        combo->setMinimumWidth(150);
        combo->setEnabled(false);
        w = combo;
    } else {
        auto *label = new QLabel(bar);
        label->setMinimumWidth(180);
        // Navy, set aside from the buttons; a palette and an indent rather than a style
        // sheet, which would bring the style sheet machinery into every start.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(Qt::darkBlue));
        label->setPalette(palette);
        label->setIndent(6);
        w = label;
    }
    w->setObjectName(name);
    bar->addWidget(w);
    widgets_.insert(name, w);
}

QAction *FrameCommands::action(const QString &name) const
{
    if (QAction *a = actions_.value(name))
        return a;
    if (QMenu *m = menus_.value(name))
        return m->menuAction();
    return nullptr;
}

QMenu *FrameCommands::menu(const QString &name) const { return menus_.value(name); }

QToolBar *FrameCommands::toolbar(const QString &name) const { return toolbars_.value(name); }

QWidget *FrameCommands::toolbar_widget(const QString &name) const { return widgets_.value(name); }

QList<QAction *> FrameCommands::recent_items(const QString &menu_name) const
{
    QList<QAction *> items;
    const MenuEntry *entry = find_main_window_menu(menu_name);
    QMenu *m = menus_.value(menu_name);
    if (!entry || !m || entry->item_prefix.isEmpty())
        return items;
    // The search stays with direct children, so an item of a nested menu is not picked up by its
    // name.
    for (int i = 1; i <= 4; ++i)
        items << m->findChild<QAction *>(entry->item_prefix + QString::number(i), Qt::FindDirectChildrenOnly);
    return items;
}

void FrameCommands::set_enabled(const QString &name, bool enabled)
{
    QAction *a = action(name);
    if (!a)
        return;
    // Only commands of the action table are held back here. For one that is not built, a call with
    // true gives true && !true, so it stays disabled; the name of a menu passes with the value
    // asked for.
    const bool gated = find_main_window_action(name) != nullptr && !command_built(name);
    a->setEnabled(enabled && !gated);
    update_submenus();
}

// A submenu opens only when it holds an enabled entry; the menus of the menu bar always
// open, so that the user sees what they hold.
void FrameCommands::update_submenus()
{
    const std::vector<MenuEntry> &entries = main_window_menus();
    // Backwards, because parents stand above their submenus: the inner menus are settled before
    // the outer ones read them. If A holds only B and B holds only disabled entries, B is disabled
    // first and A then finds nothing enabled; going forwards, A would still see the old state of
    // B.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Menus of recent files and menus that carry a command are passed over too, so their state
        // stays as it was set elsewhere.
        if (entry->in_menu_bar || entry->parent.isEmpty() || !entry->item_prefix.isEmpty() ||
            !entry->menu_command.isEmpty())
            continue;
        QMenu *m = menus_.value(entry->name);
        const QList<QAction *> entries = m->actions();
        const bool any = std::any_of(entries.begin(), entries.end(), [](QAction *a) {
            return !a->isSeparator() && a->isVisible() && a->isEnabled();
        });
        m->menuAction()->setEnabled(any);
    }
}

void FrameCommands::apply_shortcuts(Form1State::Page page)
{
    // Setting a shortcut replaces the action's former one, so the keys of the page left behind do
    // not linger on these commands.
    for (const ShortcutEntry &entry : main_window_shortcuts())
        if (QAction *a = action(entry.name))
            a->setShortcut(shortcut_on_page(entry.name, page));
}
