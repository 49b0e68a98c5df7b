/*
 * Decides from the nodes' plan points whether a profile's first angle can come from coordinates.
 */
#include "core/queries/plan_points.h"

bool first_angle_in_plan(const std::vector<wezel> &w, const wezel *joint, const wezel *after)
{
    if (w.size() < 2 || !measured_in_plan(w[0], w[1]))
        return false;
    if (!joint)
        return true;
    return has_plan_point(*joint) && after && has_plan_point(*after);
}
