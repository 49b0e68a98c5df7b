// The editing commands of the node table: undo and redo, the cell clipboard, the node
// clipboard and node deletion.

#include "core/editing/node_operations.h"
#include "core/editing/undo.h"
#include "core/editing/undo_step.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

void NodeGridPane::on(const char *command, void (NodeGridPane::*handler)())
{
    connect(form_.action(QString::fromLatin1(command)), &QAction::triggered, this, handler);
}

void NodeGridPane::connect_edit_commands()
{
    on("a_Undo", &NodeGridPane::a_UndoExecute);
    on("a_Redo", &NodeGridPane::a_RedoExecute);
    on("a_CellCopy", &NodeGridPane::a_CellCopyExecute);
    on("a_CellCut", &NodeGridPane::a_CellCutExecute);
    on("a_CellPaste", &NodeGridPane::a_CellPasteExecute);
    on("a_NodeDelete", &NodeGridPane::a_NodeDeleteExecute);
    on("a_NodeCopy", &NodeGridPane::a_NodeCopyExecute);
    on("a_NodeCut", &NodeGridPane::a_NodeCutExecute);
    on("a_NodePaste", &NodeGridPane::a_NodePasteExecute);
    connect(form_.menu("mi_Node"), &QMenu::aboutToShow, this, &NodeGridPane::update_edit_commands);
    update_edit_commands();
}

void NodeGridPane::update_edit_commands()
{
    form_.set_action_enabled("a_Undo", can_undo());
    form_.set_action_enabled("a_Redo", can_redo());
    const bool nodes = aktywny_profil < odcinki.size() && !odcinki[aktywny_profil].wezly.empty();
    form_.set_action_enabled("a_NodeDelete", nodes);
    form_.set_action_enabled("a_NodeCut", nodes);
}

void NodeGridPane::edited()
{
    mark_project_modified();
    form_.set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    update_edit_commands();
}

// The profile of an undone or redone edit is shown: when it is another profile than the
// one shown before, its tab is selected, which makes it the active profile. When a profile
// was taken out or put back, the tabs are listed anew with the active profile's selected.
void NodeGridPane::show_undone_profile(int profile, int shown_before, std::size_t profiles_before)
{
    if (profile < 0)
        return;
    if (odcinki.size() != profiles_before)
        tabs_list_project();
    else if (profile != shown_before)
        for (int tab = 0; tab_profile_at(tab) >= 0; ++tab)
            if (tab_profile_at(tab) == profile) {
                tabs_odswiez(uint16_t(tab));
                break;
            }
    edited();
}

void NodeGridPane::a_UndoExecute()
{
    grid_->commit_editor();
    const int shown = aktywny_profil;
    const std::size_t profiles = odcinki.size();
    show_undone_profile(cofnij(), shown, profiles);
    update_edit_commands();
}

void NodeGridPane::a_RedoExecute()
{
    grid_->commit_editor();
    const int shown = aktywny_profil;
    const std::size_t profiles = odcinki.size();
    show_undone_profile(ponow(), shown, profiles);
    update_edit_commands();
}

void NodeGridPane::a_CellCopyExecute() { ::a_CellCopyExecute(); }

void NodeGridPane::a_CellCutExecute()
{
    grid_->commit_editor();
    ::a_CellCutExecute();
    edited();
}

void NodeGridPane::a_CellPasteExecute()
{
    grid_->commit_editor();
    ::a_CellPasteExecute();
    edited();
}

void NodeGridPane::a_NodeDeleteExecute()
{
    if (::a_NodeDeleteExecute())
        edited();
}

void NodeGridPane::a_NodeCopyExecute()
{
    grid_->commit_editor();
    kopiuj_wezel(aktywny_profil, sg1.Row);
}

void NodeGridPane::a_NodeCutExecute()
{
    a_NodeCopyExecute();
    a_NodeDeleteExecute();
}

// The node clipboard into the current node; with Shift held and no Ctrl (a click on the
// command), or with an empty clipboard, the node picker instead. The keys are read as the
// command runs.
void NodeGridPane::a_NodePasteExecute()
{
    grid_->commit_editor();
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    const bool pick = keys.testFlag(Qt::ShiftModifier) && !keys.testFlag(Qt::ControlModifier);
    ProfilesStep step({aktywny_profil});
    if (!pick && wklej_wezel()) {
        step.record();
        edited();
    }
    else
        form_.action(QStringLiteral("a_NodePasteFrom"))->trigger();
}
