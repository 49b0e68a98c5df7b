#include "mainwindow/ui/annotation_tables_wiring.h"

#include "annotations/table_editors.h"
#include "annotations/ui/table_editor_windows.h"
#include "files/language/ui/window_translator.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

AnnotationTablesWiring::AnnotationTablesWiring(TForm1 &form, QObject *parent) : QObject(parent), form_(form)
{
    connect_editor("a_ProtectingTubes", [&form] {
        auto *tubes = new AnnotationDialog(toslonowe(), &form);
        tubes->setMinimumSize(673, 323);
        return tubes;
    });
    connect_editor("a_TerrainDescription", [&form] { return new TerrainDescDialog(tTerrainDesc(), &form); });
    connect_editor("a_CrossSections", [&form] { return new CrossSectionDialog(tprzekroje(), &form); });
    connect_editor("a_Ordinates", [&form] { return new OrdinateDialog(tOrdinates(), &form); });
    connect_editor("a_BoundaryDescription", [&form] { return new BoundaryDialog(tBoundaryDesc(), &form); });
}

void AnnotationTablesWiring::connect_editor(const char *command, std::function<AnnotationDialog *()> make)
{
    connect(form_.action(QString::fromLatin1(command)), &QAction::triggered, this,
            [this, command, make, dialog = static_cast<AnnotationDialog *>(nullptr)]() mutable {
                if (!dialog) {
                    dialog = make();
                    translate_window(dialog);
                }
                dialog->setWindowFlag(Qt::WindowStaysOnTopHint, form_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                // The whole time the editor is open is one undo step.
                run_as_step(form_, QString::fromLatin1(command), [dialog] { dialog->open_editor(); });
                form_.sync_from_state();
            });
}
