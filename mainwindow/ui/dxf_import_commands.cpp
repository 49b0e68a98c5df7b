/*
 * Wires the DXF actions of the main window to handlers that run their command through run_as_step
 * and then refresh what the window shows in shown_again. The connections are made once, in the
 * constructor, which looks the actions up by name, so they have to exist in `commands` by then.
 * The three imports share one handler and one dialog, told apart by the name of the sending
 * action. The removals share one lambda, fed from a small table.
 */
#include "mainwindow/ui/dxf_import_commands.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/dxf_import/auto_annotations.h"
#include "files/dxf_import/ui/tdxfimport.h"
#include "mainwindow/drawing/scheme_positions.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>
#include <QApplication>

DxfImportCommands::DxfImportCommands(MainWindowCommands &commands, QObject *parent)
    : QObject(parent), commands_(commands)
{
    for (const char *name : {"mi_ImportFromDxfFile", "mi_ImportCrossingsFromDxfFile", "mi_ImportBoundariesFromDxfFile"}) {
        const QString sender = QLatin1String(name);
        connect(commands_.action(sender), &QAction::triggered, this,
                [this, sender] { mi_ImportFromDxfFileClick(sender); });
    }
    connect(commands_.action(QStringLiteral("mi_SearchAndAddCrossings")), &QAction::triggered, this,
            &DxfImportCommands::mi_SearchAndAddCrossingsClick);
    const struct {
        const char *name;
        AutoAnnotationKind kind;
        bool whole_project;
    } removals[] = {
        {"mi_RemoveAutoCrossingsFromProject", AutoAnnotationKind::crossings, true},
        {"mi_RemoveAutoCrossingsFromCurrentProfile", AutoAnnotationKind::crossings, false},
        {"mi_RemoveAutoBoundariesFromProject", AutoAnnotationKind::boundaries, true},
        {"mi_RemoveAutoBoundariesFromCurrentProfile", AutoAnnotationKind::boundaries, false},
    };
    for (const auto &r : removals)
        connect(commands_.action(QLatin1String(r.name)), &QAction::triggered, this, [this, r] {
            // The row is captured by value, because the table is a local of the constructor and is
            // gone by the time an action fires.
            if (run_as_step(commands_, QLatin1String(r.name),
                            [r] { remove_automatic_annotations(r.kind, r.whole_project); }))
                shown_again();
        });
}

void DxfImportCommands::mi_ImportFromDxfFileClick(const QString &sender)
{
    if (run_as_step(commands_, sender, [this, &sender] {
            // The dialog is made when first asked for: a start does not show it.
            if (!dialog_)
                dialog_ = new TtDXFImport(&commands_.main_window());
            dialog_->mi_ImportFromDxfFileClick(sender);
        }))
        shown_again();
}

void DxfImportCommands::mi_SearchAndAddCrossingsClick()
{
    // Shown again in any case: the scheme drawn for the search leaves its view button down.
    run_as_step(commands_, QStringLiteral("mi_SearchAndAddCrossings"), [this] { search_and_add_crossings(); });
    shown_again();
}

void DxfImportCommands::search_and_add_crossings()
{
    // Without plan coordinates the search works on the nodes' places in the network
    // scheme: the scheme is drawn first, and the profile view is down afterwards.
    if (odcinki.size() >= 2 && !uses_plan_coordinates()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        make_scheme_positions([this] { commands_.action(QStringLiteral("a_DrawMake"))->trigger(); });
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
        QApplication::restoreOverrideCursor();
    }
    // Reached without drawing the scheme when plan coordinates are in use or when odcinki holds
    // fewer than two entries.
    auto_dodaj_kolizje(false);
}

void DxfImportCommands::shown_again()
{
    // With no entries, or an active index past the last one, there is nothing to refresh in the
    // table; the controls and the actions are brought up to date all the same.
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    commands_.sync_from_state();
}
