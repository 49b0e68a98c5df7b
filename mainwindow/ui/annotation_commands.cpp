/*
 * Runs the crossings editor and the node picker from their menu actions. Each handler gets its
 * window, creating it on first use, opens it through run_as_step, and then has the node table and
 * the main window's controls refreshed from the project state. The crossings editor can also call
 * up the picker itself, for the active profile.
 */
#include "mainwindow/ui/annotation_commands.h"

#include "annotations/crossings_editor.h"
#include "annotations/node_picker.h"
#include "annotations/ui/ttcopy.h"
#include "annotations/ui/ttkolizje.h"
#include "core/model/project_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>

AnnotationCommands::AnnotationCommands(MainWindowCommands &commands, QObject *parent)
    : QObject(parent), commands_(commands)
{
    connect(commands_.action(QStringLiteral("a_Crossing")), &QAction::triggered, this,
            &AnnotationCommands::tb_kolizjeClick);
    connect(commands_.action(QStringLiteral("a_NodePasteFrom")), &QAction::triggered, this,
            &AnnotationCommands::a_NodePasteFromExecute);
}

// The windows are made when first asked for: a start shows neither.
TtkolizjeWindow &AnnotationCommands::crossings_window()
{
    if (!tkolizje_) {
        tkolizje_ = new TtkolizjeWindow(tkolizje_edytor, &commands_.main_window());
        // Connected only when the window is made; doing it at each call would open the picker
        // several times for one request.
        connect(tkolizje_, &TtkolizjeWindow::link_requested, this, [this] { node_picker().pick(aktywny_profil); });
    }
    return *tkolizje_;
}

TtcopyWindow &AnnotationCommands::node_picker()
{
    if (!tcopy_)
        tcopy_ = new TtcopyWindow(tcopy, &commands_.main_window());
    return *tcopy_;
}

void AnnotationCommands::tb_kolizjeClick()
{
    TtkolizjeWindow &window = crossings_window();
    // Set anew at each opening, since the setting may have changed, and before the window is
    // shown, because Qt hides a visible window when its flags change.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, commands_.stays_on_top());
    run_as_step(commands_, QStringLiteral("a_Crossing"), [&window] { window.open_editor(); });
    shown_again();
}

void AnnotationCommands::a_NodePasteFromExecute()
{
    TtcopyWindow &picker = node_picker();
    // The picker is reused, so without this an Accepted from an earlier opening would still stand.
    picker.setResult(QDialog::Rejected);
    if (run_as_step(commands_, QStringLiteral("a_NodePasteFrom"), [&picker] { picker.pick(aktywny_profil); }))
        shown_again();
}

void AnnotationCommands::shown_again()
{
    // With no valid active profile there are no rows to refresh, but the controls are still
    // synced.
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    commands_.sync_from_state();
}
