#include "core/queries/plan_points.h"

#include <cmath>

bool has_plan_point(const wezel &w)
{
    return std::isfinite(w.wsplx) && std::isfinite(w.wsply) && (w.wsplx != 0.0 || w.wsply != 0.0);
}

bool measured_in_plan(const wezel &start, const wezel &end)
{
    return has_plan_point(start) && has_plan_point(end) && (start.wsplx != end.wsplx || start.wsply != end.wsply);
}

bool inner_angle_in_plan(const std::vector<wezel> &w, std::size_t i)
{
    return i > 0 && i + 1 < w.size() && has_plan_point(w[i - 1]) && measured_in_plan(w[i], w[i + 1]);
}

bool first_angle_in_plan(const std::vector<wezel> &w, const wezel *joint, const wezel *after)
{
    if (w.size() < 2 || !measured_in_plan(w[0], w[1]))
        return false;
    if (!joint)
        return true;
    return has_plan_point(*joint) && after && has_plan_point(*after);
}
