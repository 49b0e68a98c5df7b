#include "mainwindow/ui/annotation_tables_wiring.h"

#include "annotations/table_editors.h"
#include "annotations/ui/table_editor_windows.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

AnnotationTablesWiring::AnnotationTablesWiring(TForm1 &form, QObject *parent) : QObject(parent), form_(form)
{
    auto *tubes = new AnnotationDialog(toslonowe(), &form);
    tubes->setMinimumSize(673, 323);
    connect_editor("a_ProtectingTubes", tubes);
    connect_editor("a_TerrainDescription", new TerrainDescDialog(tTerrainDesc(), &form));
    connect_editor("a_CrossSections", new CrossSectionDialog(tprzekroje(), &form));
    connect_editor("a_Ordinates", new OrdinateDialog(tOrdinates(), &form));
    connect_editor("a_BoundaryDescription", new BoundaryDialog(tBoundaryDesc(), &form));
}

void AnnotationTablesWiring::connect_editor(const char *command, AnnotationDialog *dialog)
{
    connect(form_.action(QString::fromLatin1(command)), &QAction::triggered, this, [this, dialog] {
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, form_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        dialog->open_editor();
        form_.sync_from_state();
    });
}
