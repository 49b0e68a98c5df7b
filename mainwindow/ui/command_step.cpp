#include "mainwindow/ui/command_step.h"

#include "annotations/crossing_clearance.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "files/language/caption_table.h"
#include "files/open_save/project_step.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>

QString command_caption(const MainWindowCommands &commands, const QString &name)
{
    const QAction *a = commands.action(name);
    return caption_without_mnemonics(a ? a->text() : name);
}

bool run_as_step(const MainWindowCommands &commands, const QString &name, const std::function<void()> &command)
{
    ProjectStep step(command_caption(commands, name));
    command();
    // A command may change what the recomputation reads without changing what is saved
    // (the pipe system a node's size links to): every command ends as a look would leave
    // the project.
    uzgodnij_projekt(false, false, nullptr);
    odswiez_polaczenia_kolizji();
    step.mark_settled();
    if (aktywny_profil < odcinki.size())
        przelicz(aktywny_profil, true, GridSlot::all());
    return step.record();
}
