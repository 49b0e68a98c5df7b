// The editing commands of the node table: undo and redo, the cell clipboard, the node
// clipboard and node deletion.

#include "core/editing/node_operations.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/main_window_commands.h"
#include "platform/ui.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

void NodeGridPane::on(const char *command, void (NodeGridPane::*handler)())
{
    connect(commands_.action(QString::fromLatin1(command)), &QAction::triggered, this, handler);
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
    connect(commands_.menu("mi_Node"), &QMenu::aboutToShow, this, &NodeGridPane::update_edit_commands);
    update_edit_commands();
}

void NodeGridPane::update_edit_commands()
{
    commands_.set_action_enabled("a_Undo", can_undo());
    commands_.set_action_enabled("a_Redo", can_redo());
    const bool nodes = aktywny_profil < odcinki.size() && !odcinki[aktywny_profil].wezly.empty();
    commands_.set_action_enabled("a_NodeDelete", nodes);
    commands_.set_action_enabled("a_NodeCut", nodes);
}

void NodeGridPane::edited()
{
    mark_project_modified();
    commands_.set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    update_edit_commands();
}

// The profile of an undone or redone edit is shown: when it is another profile than the
// one shown before, its tab is selected, which makes it the active profile; a step of a
// command over the project (profiles added, removed, moved or renamed) lists the tabs
// anew. A profile that no tab lists (the filter hides it) is active all the same: the
// panel shows its settings, which its recomputation reads. The status bar names what was
// undone or redone.
void NodeGridPane::show_undone_profile(int profile, int shown_before, bool redone)
{
    if (profile < 0)
        return;
    const std::deque<UndoItem> &moved_to = redone ? lista_cofnij : lista_ponow;
    const bool whole_project = !moved_to.empty() && moved_to.front().entry.projekt.has_value();
    if (whole_project) {
        // The profiles put back follow the pipe systems, main profile and order put back
        // with them, as a look at them would make them follow.
        uzgodnij_projekt(false, false, nullptr);
        rebuild_tab_list();
    }
    if (profile != shown_before || whole_project) {
        bool listed = false;
        for (int tab = 0; tab_profile_at(tab) >= 0 && !listed; ++tab)
            if (tab_profile_at(tab) == profile) {
                tabs_odswiez(uint16_t(tab));
                listed = true;
            }
        if (!listed && whole_project)
            tabs_list_project();
        else if (!listed)
            przypisz_wartosci_z_odcinka_do_kontrolek();
    }
    edited();
    platform::ui().status_hint(undo_hint(redone));
}

void NodeGridPane::a_UndoExecute()
{
    grid_->commit_editor();
    const int shown = aktywny_profil;
    show_undone_profile(cofnij(), shown, false);
    update_edit_commands();
}

void NodeGridPane::a_RedoExecute()
{
    grid_->commit_editor();
    const int shown = aktywny_profil;
    show_undone_profile(ponow(), shown, true);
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
    bool pasted = false;
    // A node pasted over an equal one changes nothing and makes no undo step.
    const bool changed =
        !pick && run_as_step(commands_, QStringLiteral("a_NodePaste"), [&pasted] { pasted = wklej_wezel(); });
    if (changed)
        edited();
    else if (!pasted)
        commands_.action(QStringLiteral("a_NodePasteFrom"))->trigger();
}
