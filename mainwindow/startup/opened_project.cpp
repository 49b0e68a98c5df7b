#include "mainwindow/startup/opened_project.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/project_modified.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_step.h"
#include "files/open_save/project_step_settings.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/grid/node_table.h"
#include "platform/progress.h"
#include "platform/ui.h"

namespace {

// Nodes left empty stay: a file keeps what the program saved, empty nodes included.
void settle()
{
    platform::ProgressRun bar(100);
    const KeptLinesLetGo statistics_alone; // no drawing follows
    uzgodnij_projekt(false, true, &bar);
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
}

} // namespace

void po_otwarciu_projektu()
{
    bring_in_opened_profiles();
    settle();
    const bool differs = project_differs_from_opened();
    const QStringList profiles = differs ? profiles_differing_from_opened() : QStringList();
    let_go_of_opened_file();
    if (!differs)
        return;
    QString text = read_lang_msg(QStringLiteral("msg_ProjectRecomputedOnOpen"),
                                 QStringLiteral("Projekt przeliczono według bieżących ustawień programu; wartości "
                                                "zapisane w pliku zmieniły się.%sZapisz projekt, aby je zachować."));
    text = with_line_breaks(text);
    if (!profiles.isEmpty())
        text += QLatin1Char('\n') +
                fill_placeholders(read_lang_msg(QStringLiteral("msg_ProfilesRecomputed"), QStringLiteral("Profile: %s")),
                                  {profiles.join(QStringLiteral(", "))});
    mark_project_modified();
    project_notifier().notify(&ProjectNotifier::controls_changed);
    platform::ui().notice(text);
}

void po_zmianie_opcji(ProjectStep &step, const QStringList &outside_before)
{
    if (!step.changed())
        return;
    // Settings the project file keeps changed alone (a scale, a layer), or with the
    // profiles they recompute: one undo step puts both back, and the earlier steps still
    // hold, since undoing it brings back the options they were made under.
    if (!step.project_changed() || options_outside_project() == outside_before) {
        step.record();
        project_notifier().notify(&ProjectNotifier::controls_changed);
        return;
    }
    mark_project_modified();
    project_notifier().notify(&ProjectNotifier::controls_changed);
    if (lista_cofnij.empty() && lista_ponow.empty())
        return;
    clear_undo_lists();
    platform::ui().notice(read_lang_msg(
        QStringLiteral("msg_UndoClearedByOptions"),
        QStringLiteral("Nowe ustawienia przeliczyły projekt. Wcześniejszych zmian nie można już cofnąć.")));
}
