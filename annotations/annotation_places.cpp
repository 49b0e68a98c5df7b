/*
 * Tests whether a chainage lies between a profile's end nodes, which relies on nodes stored in
 * rising chainage order, and reads numbers from cell text.
 */
#include "annotations/annotation_places.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"

bool na_profilu(uint16_t tab, double x)
{
    if (tab >= odcinki.size())
        return false;
    const auto &nodes = odcinki[tab].wezly;
    if (nodes.size() < 2)
        return false;
    return nodes.front().odl <= x && x < nodes.back().odl;
}

bool number_of_cell(const QString &cell, double *out)
{
    if (cell.isEmpty())
        return false;
    return parse_number_any_separator(cell, out);
}
