/*
 * Checks the main window's command, menu, tool bar and shortcut tables against one another.
 * Entries refer to each other by string names, so a misspelt or removed name would still compile;
 * the CommandTables tests walk the tables and look each reference up. Commands and menus share one
 * set of names, which is why an entry may be resolved in either table. The Shortcuts tests ask for
 * the key an entry has on a given page, because one key can serve different commands on different
 * pages.
 */
#include "mainwindow/commands/action_table.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/commands/menu_layout.h"
#include "mainwindow/commands/shortcuts.h"

#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using Page = Form1State::Page;

// A menu entry may be a command or a submenu, so either lookup will do. The "-" of the menu lists
// is neither and has to be accepted by the caller before asking here.
bool known_entry(const QString &name)
{
    return find_main_window_action(name) != nullptr || find_main_window_menu(name) != nullptr;
}

TEST(CommandTables, NamesAreUniqueAcrossCommandsAndMenus)
{
    // One set runs through both loops, so a menu that takes the name of a command fails just as
    // two equal commands do. Without this, a name in a menu's entries could mean two things.
    QSet<QString> seen;
    for (const ActionEntry &entry : main_window_actions()) {
        EXPECT_FALSE(seen.contains(entry.name)) << entry.name.toStdString();
        seen.insert(entry.name);
    }
    for (const MenuEntry &menu : main_window_menus()) {
        EXPECT_FALSE(seen.contains(menu.name)) << menu.name.toStdString();
        seen.insert(menu.name);
    }
}

TEST(CommandTables, EveryMenuEntryAndToolBarItemNamesSomethingThatExists)
{
    for (const MenuEntry &menu : main_window_menus()) {
        SCOPED_TRACE(menu.name.toStdString());
        for (const QString &entry : menu.entries)
            EXPECT_TRUE(entry == "-" || known_entry(entry)) << entry.toStdString();
        // An empty parent or menu_command means that the menu has none, so only filled ones are
        // looked up. A parent has to be a menu and a menu_command a command; known_entry would be
        // too lenient for both.
        if (!menu.parent.isEmpty()) {
            EXPECT_TRUE(find_main_window_menu(menu.parent)) << menu.parent.toStdString();
        }
        if (!menu.menu_command.isEmpty()) {
            EXPECT_TRUE(find_main_window_action(menu.menu_command));
        }
    }
    for (const ToolbarEntry &bar : main_window_toolbars())
        for (const ToolbarItem &item : bar.items) {
            // Only items of the Command kind must name a command. The popup is checked apart from
            // the kind, so a command button that also opens a menu has to pass both checks.
            if (item.kind == ToolbarItem::Kind::Command) {
                EXPECT_TRUE(find_main_window_action(item.name)) << item.name.toStdString();
            }
            if (!item.popup.isEmpty()) {
                EXPECT_TRUE(find_main_window_menu(item.popup)) << item.popup.toStdString();
            }
        }
}

TEST(CommandTables, ParentMenusComeBeforeTheirSubmenus)
{
    // Holds the menus met so far. Each is added after its own check, so a menu naming itself as
    // its parent fails too. Code that creates menus in table order can then rely on the parent
    // being there.
    QSet<QString> made;
    for (const MenuEntry &menu : main_window_menus()) {
        EXPECT_TRUE(menu.parent.isEmpty() || made.contains(menu.parent)) << menu.name.toStdString();
        made.insert(menu.name);
    }
}

TEST(CommandTables, EveryVisibleCommandButTheHiddenOnesIsReachable)
{
    // Gathers each name that a menu, a tool bar or a menu_command mentions before any command is
    // judged, since a command may be placed in any of the three. Separators, submenu names and the
    // empty menu_command of some menus land here too; they do no harm, as the set is only asked
    // for command names.
    QSet<QString> placed;
    for (const MenuEntry &menu : main_window_menus())
        for (const QString &entry : menu.entries)
            placed.insert(entry);
    for (const ToolbarEntry &bar : main_window_toolbars())
        for (const ToolbarItem &item : bar.items)
            placed.insert(item.name);
    for (const MenuEntry &menu : main_window_menus())
        placed.insert(menu.menu_command);
    for (const ActionEntry &entry : main_window_actions())
        if (entry.visible) {
            EXPECT_TRUE(placed.contains(entry.name)) << entry.name.toStdString();
        }
}

TEST(CommandTables, BuiltCommandsAreCommandsOfTheWindow)
{
    // Menus with an item_prefix are allowed among the built names, although they are menus and not
    // commands. An ordinary menu in that list still fails.
    QSet<QString> recent_menus;
    for (const MenuEntry &menu : main_window_menus())
        if (!menu.item_prefix.isEmpty())
            recent_menus.insert(menu.name);
    // A recent-files menu is built as a whole: its items run once it is listed.
    for (const QString &name : built_commands())
        EXPECT_TRUE(find_main_window_action(name) || recent_menus.contains(name)) << name.toStdString();
    EXPECT_TRUE(command_built("a_Exit"));
    EXPECT_FALSE(command_built("mi_Fittings2")); // a hidden item without a handler
}

TEST(CommandTables, ExclusiveGroupsStartWithOneCheckedMember)
{
    // Adding 0 for an unchecked member still counts the group. A group that is missing or renamed
    // reads as 0 below and fails, as does one with two checked members, which reads as 2.
    QHash<QString, int> checked;
    for (const ActionEntry &entry : main_window_actions())
        if (!entry.group.isEmpty())
            checked[entry.group] += entry.checked ? 1 : 0;
    EXPECT_EQ(checked.value("preview_view"), 1);
    EXPECT_EQ(checked.value("info_table_mode"), 1);
}

TEST(CommandTables, ObjectMenuTakesItsCaptionsFromTheKindCaptionTable)
{
    EXPECT_EQ(find_main_window_action("mi_GateValve")->caption, "Zasuwa");
    EXPECT_EQ(find_main_window_menu("mi_Fittings")->caption, "Armatura");
    EXPECT_FALSE(find_main_window_action("mi_Tank")->visible);
    EXPECT_TRUE(find_main_window_action("mi_SepticTank")->visible);
}

struct ShortcutCase {
    const char *name;
    QKeySequence key;
};

TEST(Shortcuts, TheWindowsShortcutTable)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift_ctrl = Qt::ShiftModifier | Qt::ControlModifier;
    // The keys expected on the data page. The comparison runs from this list to the table, so a
    // shortcut added to the table is covered only once it has a row here.
    const ShortcutCase cases[] = {
        {"a_ProjectNew", QKeySequence(ctrl | Qt::Key_N)},
        {"a_ProjectOpen", QKeySequence(ctrl | Qt::Key_O)},
        {"a_ProjectSave", QKeySequence(ctrl | Qt::Key_S)},
        {"a_Print", QKeySequence(ctrl | Qt::Key_P)},
        {"a_Help", QKeySequence(Qt::Key_F1)},
        {"a_NodeInsert", QKeySequence(Qt::Key_Insert)},
        {"a_Panel", QKeySequence(Qt::Key_F4)},
        {"a_Crossing", QKeySequence(ctrl | Qt::Key_K)},
        {"a_ProtectingTubes", QKeySequence(ctrl | Qt::Key_R)},
        {"a_Templates", QKeySequence(ctrl | Qt::Key_D)},
        {"a_NodeInterpolation", QKeySequence(ctrl | Qt::Key_I)},
        {"a_CrossSections", QKeySequence(ctrl | Qt::Key_T)},
        {"a_ObjectEdit", QKeySequence(Qt::Key_F3)},
        {"a_SearchNodeProfil", QKeySequence(ctrl | Qt::Key_F)},
        {"a_Undo", QKeySequence(ctrl | Qt::Key_Z)},
        {"a_Redo", QKeySequence(ctrl | Qt::Key_Y)},
        {"mi_Project", QKeySequence(shift_ctrl | Qt::Key_S)},
        {"a_NodeCopy", QKeySequence(shift_ctrl | Qt::Key_C)},
        {"a_NodePaste", QKeySequence(shift_ctrl | Qt::Key_V)},
        {"a_DrawOpenCad", QKeySequence(shift_ctrl | Qt::Key_O)},
        {"a_DrawMake", QKeySequence(Qt::AltModifier | Qt::Key_U)},
        {"a_Calculation", QKeySequence(Qt::AltModifier | Qt::Key_K)},
        {"a_Exit", QKeySequence(Qt::AltModifier | Qt::Key_F4)},
        {"a_Zin", QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
        {"mi_Building", QKeySequence(ctrl | Qt::Key_2)},
        {"mi_Sump", QKeySequence(ctrl | Qt::Key_3)},
        {"mi_Pipe", QKeySequence(ctrl | Qt::Key_4)},
        {"mi_TrenchSlope", QKeySequence(ctrl | Qt::Key_5)},
        {"mi_GasBox", QKeySequence(ctrl | Qt::Key_6)},
        {"mi_GateValve", QKeySequence(ctrl | Qt::Key_7)},
        {"mi_GroundHydrant", QKeySequence(ctrl | Qt::Key_8)},
        {"mi_UndergroundHydrant", QKeySequence(ctrl | Qt::Key_9)},
        {"tb_PreviewProfile", QKeySequence(Qt::Key_F5)},
        {"tb_PreviewScheme", QKeySequence(Qt::Key_F6)},
        {"tb_PreviewCrossSection", QKeySequence(Qt::Key_F7)},
    };
    for (const ShortcutCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The page matters: on the preview page a_Undo has no key, and its row would fail there.
        EXPECT_EQ(shortcut_on_page(c.name, Page::ts_Data), c.key);
        EXPECT_TRUE(known_entry(c.name));
    }
    // An entry without a shortcut gives an empty sequence.
    EXPECT_TRUE(shortcut_on_page("a_Statistic", Page::ts_Data).isEmpty());
}

TEST(Shortcuts, CtrlZIsThePreviousViewOnThePreviewPageAndUndoElsewhere)
{
    // Both sides are checked on each page: the owner has the key and the other command has none.
    // If both kept Ctrl+Z on one page, the key would be ambiguous there.
    const QKeySequence ctrl_z(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(shortcut_on_page("a_Zprevious", Page::ts_DrawingPreview), ctrl_z);
    EXPECT_TRUE(shortcut_on_page("a_Undo", Page::ts_DrawingPreview).isEmpty());
    for (Page page : {Page::ts_Data, Page::ts_InfoTable, Page::ts_SewageTreatmentPlant}) {
        EXPECT_EQ(shortcut_on_page("a_Undo", page), ctrl_z);
        EXPECT_TRUE(shortcut_on_page("a_Zprevious", page).isEmpty());
    }
}

TEST(Shortcuts, NoKeyHasTwoOwnersOnAnyPage)
{
    for (Page page : {Page::ts_SewageTreatmentPlant, Page::ts_Data, Page::ts_InfoTable,
                      Page::ts_DrawingPreview}) {
        // A new map for each page, so a_Undo and a_Zprevious may share Ctrl+Z as long as they
        // never hold it on the same page.
        QHash<QKeySequence, QString> owner;
        for (const ShortcutEntry &entry : main_window_shortcuts()) {
            const QKeySequence key = shortcut_on_page(entry.name, page);
            // Entries without a key on this page all give the same empty sequence and would
            // otherwise be reported as clashing with each other.
            if (key.isEmpty())
                continue;
            // The same name met again with the same key is no clash; only a different name is.
            EXPECT_FALSE(owner.contains(key) && owner.value(key) != entry.name)
                << key.toString().toStdString() << " " << entry.name.toStdString() << " "
                << owner.value(key).toStdString();
            owner.insert(key, entry.name);
        }
    }
}

} // namespace
