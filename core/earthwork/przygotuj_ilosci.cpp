#include "core/earthwork/przygotuj_ilosci.h"

#include "core/earthwork/pro_stat.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "platform/progress.h"

void przygotuj_ilosci(bool clear_last_row, platform::ProgressRun *bar)
{
    const auto step = [bar](int steps) {
        if (bar)
            bar->step(steps);
    };
    zeruj_studzienki();
    przelicz_przeplywy();
    step(10);
    recompute_profiles(clear_last_row);
    step(40);
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p) {
        if (odcinki[p].wezly.size() <= 1)
            continue;
        odswiez_odl(uint16_t(p), u'a');
        odswiez_studzienki_profilu(uint16_t(p));
    }
    oblicz_dlugosci(QStringLiteral("all"));
    pro_stat();
    step(40);
}
