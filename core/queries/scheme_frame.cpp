/*
 * Finds how many whole tens of millions to take off the scheme's coordinates, judged by the first
 * node alone.
 */
#include "core/queries/scheme_frame.h"

#include "core/model/odcinek.h"
#include "platform/number_format.h"

#include <cmath>

int64_t tens_of_millions(double coordinate)
{
    // Exactly 10^7 still gives 0; an infinite value is turned away because it has no digits to
    // cut.
    if (!(std::fabs(coordinate) > 1e7) || !std::isfinite(coordinate))
        return 0;
    // The integer text without its last seven digits; the sign stays with the rest.
    const QString text = platform::format_fixed_dot(coordinate, 0);
    bool ok = false;
    const qlonglong head = text.left(text.size() - 7).toLongLong(&ok);
    return ok ? head : 0;
}

SchemeFrame scheme_frame_of(const std::vector<odcinek> &profiles)
{
    if (profiles.empty() || profiles[0].wezly.empty())
        return {};
    const wezel &first = profiles[0].wezly[0];
    return {tens_of_millions(first.wspl.number(PlanAxis::x)), tens_of_millions(first.wspl.number(PlanAxis::y))};
}
