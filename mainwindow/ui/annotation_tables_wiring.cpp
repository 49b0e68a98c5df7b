/*
 * Binds five menu actions to the table editors of the active profile. The constructor gives
 * connect_editor a command name and a factory for each; the handler built there makes the dialog
 * once, reuses it afterwards, and syncs the main window after each run.
 */
#include "mainwindow/ui/annotation_tables_wiring.h"

#include "annotations/table_editors.h"
#include "annotations/ui/table_editor_windows.h"
#include "files/language/ui/window_translator.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>

AnnotationTablesWiring::AnnotationTablesWiring(MainWindowCommands &commands, QObject *parent)
    : QObject(parent), commands_(commands)
{
    QWidget *window = &commands.main_window();
    // The factory runs at the first opening, so toslonowe() is not called while the main window is
    // being wired.
    connect_editor("a_ProtectingTubes", [window] {
        auto *tubes = new AnnotationDialog(toslonowe(), window);
        tubes->setMinimumSize(673, 323);
        return tubes;
    });
    connect_editor("a_TerrainDescription", [window] { return new TerrainDescDialog(tTerrainDesc(), window); });
    connect_editor("a_CrossSections", [window] { return new CrossSectionDialog(tprzekroje(), window); });
    connect_editor("a_Ordinates", [window] { return new OrdinateDialog(tOrdinates(), window); });
    connect_editor("a_BoundaryDescription", [window] { return new BoundaryDialog(tBoundaryDesc(), window); });
}

void AnnotationTablesWiring::connect_editor(const char *command, std::function<AnnotationDialog *()> make)
{
    // `dialog` lives inside the mutable lambda, so each command remembers its own window between
    // clicks. `command` is kept as a bare pointer and must outlive the connection, which string
    // literals do.
    connect(commands_.action(QString::fromLatin1(command)), &QAction::triggered, this,
            [this, command, make, dialog = static_cast<AnnotationDialog *>(nullptr)]() mutable {
                if (!dialog) {
                    dialog = make();
                    // Translation happens only here, right after creation; later openings do not
                    // repeat it.
                    translate_window(dialog, caption_table);
                }
                dialog->setWindowFlag(Qt::WindowStaysOnTopHint, commands_.stays_on_top());
                // The whole time the editor is open is one undo step.
                run_as_step(commands_, QString::fromLatin1(command), [dialog] { dialog->open_editor(); });
                commands_.sync_from_state();
            });
}
