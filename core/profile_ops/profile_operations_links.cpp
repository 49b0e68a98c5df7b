/*
 * Redirects stored links when nodes move from one profile to another under new ids. repoint_links
 * passes one MovedNodes, an old-to-new id map with both profile ids, over the crossings, the error
 * list and the manholes' inlet texts; links to other nodes stay.
 */
#include "core/profile_ops/profile_operations_links.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"

#include <QStringList>
#include <optional>

namespace {

void repoint_crossings(const MovedNodes &moved)
{
    for (odcinek &o : odcinki)
        for (kolizja &k : o.kolizje) {
            // An id of 0 is skipped even when from_idp is 0.
            if (k.pol_odcinek_id == 0 || k.pol_odcinek_id != moved.from_idp)
                continue;
            const auto it = moved.ids.find(k.pol_wezel_id);
            if (it == moved.ids.end())
                continue;
            k.pol_odcinek_id = moved.to_idp;
            k.pol_wezel_id = it->second;
        }
}

// The key moved to its new place, or nothing when it names no moved node.
std::optional<QString> moved_key(QStringView key, const MovedNodes &moved)
{
    // The "|" belongs to the prefix, so profile 1 does not claim the key "12|5".
    const QString from = QString::number(moved.from_idp) + u'|';
    if (!key.startsWith(from))
        return std::nullopt;
    bool ok = false;
    // Without the range test the cast would wrap 65537 to 1 and could match another node.
    const uint id = key.mid(from.size()).toUInt(&ok);
    if (!ok || id > UINT16_MAX)
        return std::nullopt;
    const auto it = moved.ids.find(uint16_t(id));
    if (it == moved.ids.end())
        return std::nullopt;
    return inlet_key(moved.to_idp, it->second);
}

// The keys of `inlets` re-pointed; separators and the keys that stay are kept as they are.
QString repoint_inlets(const QString &inlets, const MovedNodes &moved)
{
    QStringList keys = inlets.split(QChar(inlet_separator));
    // A key is trimmed for the match only; one that names no moved node keeps its spaces.
    for (QString &key : keys)
        if (const auto now = moved_key(QStringView(key).trimmed(), moved))
            key = *now;
    return keys.join(QChar(inlet_separator));
}

} // namespace

void repoint_links(const MovedNodes &moved)
{
    if (moved.ids.empty())
        return;
    repoint_crossings(moved);
    error_follow_moved_nodes(moved.from_idp, moved.to_idp, moved.ids);
    for (mat_studzienka &m : biezacy_projekt.studzienki)
        if (m.inlets.contains(QChar(u'|')))
            m.inlets = repoint_inlets(m.inlets, moved);
}
