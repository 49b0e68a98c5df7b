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

#include <memory>
#include <vector>

namespace {

// A part of the work at a large project: short enough to run between two events.
constexpr long long nodes_per_part = 8000;

// An opened project on its way to one state: the profiles the opening left brought in as
// their nodes are read apart, then the steps of uzgodnij_projekt (nodes left empty stay: a
// file keeps what the program saved, empty nodes included), the active profile's grid
// refreshed, and the project told from what the file held. One from the opening until the
// last part has run.
class SettlingOpening {
public:
    // Runs the next part; false once none is left. `waits` is set where the part only
    // waited for nodes still being read.
    bool run_part(bool &waits)
    {
        waits = false;
        if (opened_profiles_waiting()) {
            waits = bring_in_some_opened_profiles(nodes_per_part) == 0 && opened_profiles_waiting();
            return true;
        }
        make_steps();
        if (next_ < steps_.size()) {
            const KeptLinesLetGo statistics_alone; // no drawing follows
            if (!steps_[next_]())
                ++next_;
            return true;
        }
        return false;
    }
    // The steps to one state (each takes the project as it finds it when it runs).
    void make_steps()
    {
        if (steps_made_)
            return;
        steps_ = uzgodnij_projekt_steps(false, true, nullptr, nodes_per_part);
        steps_.push_back(platform::one_part([] {
            if (aktywny_profil < odcinki.size())
                odswiez_dane(aktywny_profil, aktywny_profil, true);
        }));
        platform::append_steps(steps_, check_against_opened(difference_, nodes_per_part));
        steps_made_ = true;
    }
    // The steps left, for a progress bar.
    int steps_left() const { return int(steps_.size() - next_); }
    // What the check told once every step has run.
    const OpenedDifference &difference() const { return *difference_; }

private:
    bool steps_made_ = false;
    platform::WorkSteps steps_;
    std::size_t next_ = 0;
    std::shared_ptr<OpenedDifference> difference_ = std::make_shared<OpenedDifference>();
};

std::unique_ptr<SettlingOpening> settling;

// Once the project is in one state and checked (told to the views that wait for it): where
// it saves otherwise than the file, the user is told once, naming the profiles, and the
// project counts as modified.
void tell_what_changed(const OpenedDifference &difference)
{
    project_notifier().notify(&ProjectNotifier::project_settled);
    if (!difference.differs)
        return;
    mark_project_modified();
    project_notifier().notify(&ProjectNotifier::controls_changed);
    platform::ui().notice(recomputed_on_open_text(difference.profiles));
}

} // namespace

QString recomputed_on_open_text(const QStringList &profiles)
{
    QString text = read_lang_msg(QStringLiteral("msg_ProjectRecomputedOnOpen"),
                                 QStringLiteral("Projekt przeliczono według bieżących ustawień programu; wartości "
                                                "zapisane w pliku zmieniły się.%sZapisz projekt, aby je zachować."));
    text = with_line_breaks(text);
    if (profiles.isEmpty())
        return text;
    // A box of hundreds of names would stand taller than the screen, its OK off the bottom.
    constexpr qsizetype named = 20;
    QString list = profiles.mid(0, named).join(QStringLiteral(", "));
    if (profiles.size() > named)
        list += QLatin1Char(' ') + fill_placeholders(read_lang_msg(QStringLiteral("msg_ProfilesRecomputedMore"),
                                                                    QString::fromUtf8("… i jeszcze %d")),
                                                      {QString::number(profiles.size() - named)});
    return text + QLatin1Char('\n') +
           fill_placeholders(read_lang_msg(QStringLiteral("msg_ProfilesRecomputed"), QStringLiteral("Profile: %s")),
                             {list});
}

void po_otwarciu_projektu()
{
    begin_settling_opened_project();
    finish_settling_opened_project();
}

void begin_settling_opened_project() { settling = std::make_unique<SettlingOpening>(); }

bool opened_project_settling() { return settling != nullptr; }

SettlePart settle_opened_project_part()
{
    if (!settling)
        return SettlePart::none_left;
    bool waits = false;
    if (settling->run_part(waits))
        return waits ? SettlePart::waits_for_reading : SettlePart::ran;
    const std::unique_ptr<SettlingOpening> settled = std::move(settling);
    tell_what_changed(settled->difference());
    return SettlePart::none_left;
}

void finish_settling_opened_project()
{
    if (!settling)
        return;
    {
        settling->make_steps();
        platform::ProgressRun bar(settling->steps_left() + 1);
        bring_in_opened_profiles();
        bar.step();
        bool waits = false;
        while (settling->run_part(waits))
            bar.step();
    }
    const std::unique_ptr<SettlingOpening> settled = std::move(settling);
    tell_what_changed(settled->difference());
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
