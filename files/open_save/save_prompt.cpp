#include "files/open_save/save_prompt.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/cells/cell_text.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "files/open_save/recent_files.h"

#include <algorithm>

namespace {

// The grid's row of the only node shows nothing: its cell text is empty in every column
// that stands in the grid (side-panel rows do not count).
bool only_node_row_empty()
{
    const int grid_slots = grid_slot_count(kolejnosc_kolumn);
    for (LogicalColumn l : all_of<LogicalColumn>())
        if (pozycje_kolumn[l].value < grid_slots && !tekst_komorki(0, 0, l).isEmpty())
            return false;
    return true;
}

bool holds_data(const odcinek &o)
{
    return !o.wezly.empty() || !o.kolizje.empty() || !o.oslonowe.empty() || !o.przekroje.empty();
}

} // namespace

bool czypuste(int mi, int ma)
{
    if (odcinki.size() == 1 && odcinki[0].wezly.size() == 1)
        return only_node_row_empty();
    const int last = std::min(ma, int(odcinki.size()) - 1);
    for (int i = std::max(mi, 0); i <= last; ++i)
        if (holds_data(odcinki[size_t(i)]))
            return false;
    return true;
}

platform::Answer czy_zapis(const QString &proposed_name)
{
    platform::Answer answer = platform::Answer::No;
    if (zmiany_niezapisane && !czypuste(0, int(odcinki.size()) - 1)) {
        // Once every node is gone (everything deleted), Enter must not save the emptied
        // project over its file: No is the default then.
        const bool no_nodes =
            std::all_of(odcinki.begin(), odcinki.end(), [](const odcinek &o) { return o.wezly.empty(); });
        answer = platform::ui().ask(
            read_lang_msg(QStringLiteral("msg_FileSaveQuestion"), QStringLiteral("Czy zapisać bieżące dane?")),
            no_nodes ? platform::Buttons::YesNoCancelDefaultNo : platform::Buttons::YesNoCancel);
    }
    if (answer == platform::Answer::Yes && a_ProjectSaveExecute(proposed_name) != SaveResult::saved)
        answer = platform::Answer::Cancel;
    if (answer == platform::Answer::Cancel)
        return answer;
    recent2(plik_projektu, Form1.PM_rec);
    project_notifier().notify(&ProjectNotifier::controls_changed);
    return answer;
}
