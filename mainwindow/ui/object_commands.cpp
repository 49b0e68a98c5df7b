/*
 * Ties the object actions and object menu items to their dialogs and routines. Each handler runs
 * its work through `run_as_step` under the command's name, then `shown_again` brings the grid and
 * the commands in line with the project. Handlers that need a profile or node check for it first,
 * so a refused command starts no step.
 */
#include "mainwindow/ui/object_commands.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_menu.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/main_window_commands.h"
#include "objects/node_objects.h"
#include "objects/tobjectprop_state.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"
#include "objects/ui/tpipesystem.h"
#include "platform/ui.h"

#include <QAction>
#include <QDialog>

ObjectCommands::ObjectCommands(MainWindowCommands &commands, QObject *parent) : QObject(parent), commands_(commands)
{
    connect(commands_.action(QStringLiteral("a_Objects")), &QAction::triggered, this,
            &ObjectCommands::a_ObjectsExecute);
    connect(commands_.action(QStringLiteral("a_PipeSystem")), &QAction::triggered, this,
            &ObjectCommands::a_PipeSystemExecute);
    connect(commands_.action(QStringLiteral("a_ObjectEdit")), &QAction::triggered, this,
            &ObjectCommands::a_ObjectEditExecute);
    for (const ObjectMenuItem &item : object_menu_items()) {
        // Entries without a handler, submenu titles and separators ("-") have nothing to run.
        if (!item.handler || item.submenu || item.name == u"-")
            continue;
        if (QAction *a = commands_.action(item.name))
            connect(a, &QAction::triggered, this, [this, name = item.name] { mi_InspectionChamberClick(name); });
    }
}

ObjectRoutineWindows ObjectCommands::routine_windows()
{
    // Both callbacks capture `this`, so the returned struct must not be used after this object is
    // gone.
    ObjectRoutineWindows windows;
    windows.browse = [this](const QString &filter) {
        return run_object_browser(&commands_.main_window(), 0, filter) == QDialog::Accepted;
    };
    windows.node_paste = [this] {
        if (QAction *paste = commands_.action(QStringLiteral("a_NodePaste")))
            paste->trigger();
    };
    return windows;
}

void ObjectCommands::mi_InspectionChamberClick(const QString &item_name)
{
    if (aktywny_profil >= odcinki.size())
        return;
    // The `::` picks the global routine over this method of the same name. `item_name` is captured
    // by reference, so the step has to run before this call returns.
    run_as_step(commands_, item_name,
                [this, &item_name] { ::mi_InspectionChamberClick(item_name, routine_windows()); });
    shown_again();
}

void ObjectCommands::a_ObjectsExecute()
{
    run_as_step(commands_, QStringLiteral("a_Objects"),
                [this] { run_object_browser(&commands_.main_window(), 1, QString()); });
    shown_again();
}

void ObjectCommands::a_PipeSystemExecute()
{
    run_as_step(commands_, QStringLiteral("a_PipeSystem"), [this] { run_pipe_systems(&commands_.main_window()); });
    shown_again();
}

void ObjectCommands::a_ObjectEditExecute()
{
    const int node = sg1.current_node();
    // The profile is checked before `odcinki` is indexed with it, and a negative node is ruled out
    // before the cast to `size_t`.
    if (aktywny_profil >= odcinki.size() || node < 0 || size_t(node) >= odcinki[aktywny_profil].wezly.size())
        return;
    // A copy, so the kind stays valid while the editor changes the project.
    const QString kind = odcinki[aktywny_profil].wezly[size_t(node)].obiekt;
    const int16_t index = znajdz_obiekt(aktywny_profil, uint16_t(node), odcinki, biezacy_projekt);
    // A negative index means no object was found. Variable kinds go on regardless, and the editor
    // then receives that negative index.
    if (index < 0 && !is_variable_kind(kind)) {
        platform::ui().status_hint(
            read_lang_msg(QStringLiteral("msg_ObjectNotFound"), QStringLiteral("Obiekt nie został odnaleziony.")));
        return;
    }
    run_as_step(commands_, QStringLiteral("a_ObjectEdit"), [this, &kind, index] {
        TtObjectProp editor(&commands_.main_window());
        editor.run_project(kind, index);
    });
    shown_again();
}

void ObjectCommands::shown_again()
{
    // The grid is redrawn only for an existing profile, but the commands are synchronised in
    // either case.
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    commands_.sync_from_state();
}
