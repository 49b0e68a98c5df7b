#include "mainwindow/tabs/profile_tabs_move.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_step.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_filter.h"

uint16_t index_after_move(uint16_t index, uint16_t from, uint16_t to)
{
    if (index == from)
        return to;
    if (from < to && index > from && index <= to)
        return uint16_t(index - 1);
    if (to < from && index >= to && index < from)
        return uint16_t(index + 1);
    return index;
}

bool tab_drag_allowed(int over)
{
    const Form1State::TabBar &tabs = Form1.tab_profile;
    return !Form1.sb_LockTabShifting.Down && over >= 0 && over < int(tabs.Profiles.size()) &&
           tabs.TabIndex >= 0 && over != tabs.TabIndex;
}

bool tab_profileMouseUp(int over)
{
    if (!tab_drag_allowed(over))
        return false;
    const int from = selected_tab_profile();
    const int to = tab_profile_at(over);
    if (from < 0 || to < 0)
        return false;
    ProjectStep step(read_lang_msg(QStringLiteral("msg_UndoProfileMove"), QStringLiteral("przeniesienie profilu %s"))
                         .replace(QLatin1String("%s"), odcinki[size_t(from)].nazwa));
    profil_przenies(uint16_t(from), uint16_t(to));
    if (aktywny_profil < odcinki.size())
        aktywny_profil = index_after_move(aktywny_profil, uint16_t(from), uint16_t(to));
    // The moved profile keeps its place among the listed ones at the position it was
    // dropped on, so the rebuilt list lists the same profiles with `over` standing for it.
    rebuild_tab_list();
    Form1.tab_profile.TabIndex = over;
    step.record(); // the project's order changed: it is saved as a change
    project_notifier().notify(&ProjectNotifier::tab_bar_changed);
    return true;
}
