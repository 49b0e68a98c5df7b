#include "files/open_save/save_prompt.h"

#include "core/creation/creation_hooks.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "files/open_save/project_open_hooks.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "files/open_save/recent_files.h"

#include <algorithm>

namespace {

bool is_blank(const dwie_wart &pair, double blank) { return pair.s1 == blank && pair.s2 == blank; }

bool is_zero(const dwie_wart &pair) { return pair.s1 == 0.0 && pair.s2 == 0.0; }

// Without the grid: the node shows nothing when nothing was entered into it. The
// automatic fill of a first node (material, diameter, trench width, pipe system) does not
// count as data.
bool node_shows_nothing(const wezel &w)
{
    const double blank = double(opcja_zero);
    const bool texts = w.wez.isEmpty() && w.obiekt.isEmpty() && w.kom.isEmpty();
    const bool lines = is_blank(w.ter, blank) && is_blank(w.terp, blank) && is_blank(w.lin, blank)
                       && is_blank(w.lin2, blank);
    const bool numbers = is_zero(w.dno) && is_zero(w.zag) && w.dlug == 0.0 && w.spad == 0.0 && w.odl == 0.0
                         && w.flow == 0.0 && w.wsplx == 0.0 && w.wsply == 0.0;
    return texts && lines && numbers;
}

bool only_node_empty()
{
    const ProjectWindowHooks &hooks = project_window_hooks();
    return hooks.only_node_row_empty ? hooks.only_node_row_empty() : node_shows_nothing(odcinki[0].wezly[0]);
}

bool holds_data(const odcinek &o)
{
    return !o.wezly.empty() || !o.kolizje.empty() || !o.oslonowe.empty() || !o.przekroje.empty();
}

} // namespace

bool czypuste(int mi, int ma)
{
    if (odcinki.size() == 1 && odcinki[0].wezly.size() == 1)
        return only_node_empty();
    const int last = std::min(ma, int(odcinki.size()) - 1);
    for (int i = std::max(mi, 0); i <= last; ++i)
        if (holds_data(odcinki[size_t(i)]))
            return false;
    return true;
}

platform::Answer czy_zapis()
{
    platform::Answer answer = platform::Answer::No;
    if (zmiany_niezapisane && !czypuste(0, int(odcinki.size()) - 1))
        answer = platform::ui().ask(
            read_lang_msg(QStringLiteral("msg_FileSaveQuestion"), QStringLiteral("Czy zapisać bieżące dane?")),
            platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Yes && a_ProjectSaveExecute() != SaveResult::saved)
        answer = platform::Answer::Cancel;
    if (answer == platform::Answer::Cancel)
        return answer;
    recent2(plik_projektu, Form1.PM_rec);
    run_hook(project_window_hooks().controls_changed);
    return answer;
}
