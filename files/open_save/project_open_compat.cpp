/*
 * Adapts nodes read from a saved file to the present rules, changing them in place.
 * zgodnosc_wstecz walks the profiles in odcinki, so their nodes have to be there before it runs,
 * while the compat_fixes functions answer beforehand and change nothing. Both ways share one
 * version threshold, and what is cleared depends on the options in topcje at the time of the call.
 */
#include "files/open_save/project_open_compat.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t first_version_without_fixes = 213;

// The default trench width of the options; 0 when its text is no number.
double default_trench_width()
{
    double width = 0.0;
    // A text such as "inf" may parse as a number, so the finite check keeps it from reaching the
    // nodes as a width.
    if (!parse_number_any_separator(topcje.e_szer, &width) || !std::isfinite(width))
        return 0.0;
    return width;
}

void old_version_fixes(wezel &w, double trench_width)
{
    if (w.obiekt.contains(QLatin1String("hydrant")) && w.kom.contains(QLatin1Char('@')))
        w.kom.replace(QLatin1Char('@'), QStringLiteral("@/1"));
    // A node with just one side at 0, say 0 and 0.9, keeps both values.
    if (w.szer.s1 == 0.0 && w.szer.s2 == 0.0)
        w.szer = {trench_width, trench_width};
}

} // namespace

void clear_interpolated_entries(wezel &w)
{
    if (!w.wez.contains(QLatin1Char('*')))
        return;
    clear_entries_to_interpolate(w);
    // Written as every name is: without the mark.
    w.wez = w.wez.text();
}

void clear_entries_to_interpolate(wezel &w)
{
    if (topcje.cb_InterpolationGroundExists)
        w.ter = {};
    if (topcje.cb_InterpolationGroundProj)
        w.terp = {};
    if (topcje.cb_InterpolationLine1)
        w.lin = {};
    if (topcje.cb_InterpolationLine2)
        w.lin2 = {};
}

void zgodnosc_wstecz(uint16_t wersja, const std::vector<bool> &names_marked)
{
    const bool old = wersja < first_version_without_fixes;
    const double trench_width = old ? default_trench_width() : 0.0;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const bool marked = names_may_be_marked(names_marked, p);
        if (!old && !marked)
            continue;
        for (wezel &w : odcinki[p].wezly) {
            if (old)
                old_version_fixes(w, trench_width);
            if (marked)
                clear_interpolated_entries(w);
        }
    }
}

bool names_may_be_marked(const std::vector<bool> &names_marked, std::size_t p)
{
    // With {true, false}, profile 1 is skipped, and so is profile 2, which lies past the end of
    // the list.
    return names_marked.empty() || (p < names_marked.size() && names_marked[p]);
}

bool compat_fixes_may_change(uint16_t wersja, bool marked) { return wersja < first_version_without_fixes || marked; }

bool compat_fixes_change(uint16_t wersja, const odcinek &o, bool marked)
{
    // For an old file the answer is coarse: a profile with nodes counts as changed even if no node
    // needs a fix.
    if (wersja < first_version_without_fixes)
        return !o.wezly.empty();
    return marked &&
           std::any_of(o.wezly.begin(), o.wezly.end(), [](const wezel &w) { return w.wez.contains(QLatin1Char('*')); });
}
