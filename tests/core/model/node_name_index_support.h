#pragma once
#include "core/model/node_name_index.h"
#include "core/model/project_state.h"

#include <QString>

#include <algorithm>
#include <vector>

// Where the project's kept index of names, while it stands, misses a node that bears a
// name: "profile p, node i (name)"; empty where it misses none or none is kept.
inline QString name_index_misses()
{
    const std::shared_ptr<const NodeNameIndex> kept = NodeNameIndex::kept();
    if (!kept)
        return QString();
    std::vector<node_place> places;
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        for (std::size_t i = 0; i < odcinki[p].wezly.size(); ++i) {
            const QString &name = odcinki[p].wezly[i].wez;
            if (name.isEmpty())
                continue;
            places.clear();
            kept->places_named(name, places);
            if (std::find(places.begin(), places.end(), node_place{uint16_t(p), uint16_t(i)}) == places.end())
                return QStringLiteral("profile %1, node %2 (%3)").arg(p).arg(i).arg(name);
        }
    return QString();
}
