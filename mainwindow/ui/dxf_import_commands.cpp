#include "mainwindow/ui/dxf_import_commands.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "files/dxf_import/auto_annotations.h"
#include "files/dxf_import/ui/tdxfimport.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/ui/tform1.h"
#include "platform/ui.h"

#include <QAction>

DxfImportCommands::DxfImportCommands(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), dialog_(new TtDXFImport(&form))
{
    for (const char *name : {"mi_ImportFromDxfFile", "mi_ImportCrossingsFromDxfFile", "mi_ImportBoundariesFromDxfFile"}) {
        const QString sender = QLatin1String(name);
        connect(form_.action(sender), &QAction::triggered, this, [this, sender] { mi_ImportFromDxfFileClick(sender); });
    }
    connect(form_.action(QStringLiteral("mi_SearchAndAddCrossings")), &QAction::triggered, this,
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
        connect(form_.action(QLatin1String(r.name)), &QAction::triggered, this, [this, r] {
            if (remove_automatic_annotations(r.kind, r.whole_project) > 0)
                shown_again();
        });
}

void DxfImportCommands::mi_ImportFromDxfFileClick(const QString &sender)
{
    if (dialog_->mi_ImportFromDxfFileClick(sender))
        shown_again();
}

void DxfImportCommands::mi_SearchAndAddCrossingsClick()
{
    // Without plan coordinates the search works on the positions of a drawing of the
    // network scheme, which this version does not make yet.
    if (odcinki.size() >= 2 && !uses_plan_coordinates()) {
        platform::ui().notice(read_lang_msg(
            QStringLiteral("msg_CrossingsNeedPlanCoordinates"),
            QString::fromUtf8("Kolizje są wyszukiwane na podstawie współrzędnych X, Y węzłów; żaden profil ich nie ma.")));
        return;
    }
    if (auto_dodaj_kolizje(false) > 0)
        shown_again();
}

void DxfImportCommands::shown_again()
{
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    form_.sync_from_state();
}
