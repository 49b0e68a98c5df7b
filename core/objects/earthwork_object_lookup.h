#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Finds the object record of a node: the tank record of a tank-like node in its profile's
// `osadniki`, or the entry of a "sump" node in the project's manhole list `studzienki`.
// An instance indexes both lists once, so that a pass over every node of the project does
// not scan them per node; it stays valid while no tank record or manhole entry is added,
// removed or renamed by anyone but itself.
class EarthworkObjectLookup {
public:
    // Index of the object record of node node_idx of profile tab_idx, -1 when none; also
    // stored in the node's `obiekt_idx` (not for a profile without nodes).
    // A tank-like node: the first record of the profile's `osadniki` whose `nr` is the
    // node's `id`. A node whose kind, lower-cased, is "sump": the first manhole whose
    // `nazwa_wezla` is the node's name (when it has one), else the first whose `inlets`
    // lists the node's key (profile `idp`, "|", node `id`) as one of its items; such an
    // entry then takes the node's name as its `nazwa_wezla` when the node has one.
    int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx);

    // The manhole kind letter of a node: the `kind` of its manhole entry when its kind,
    // lower-cased, is "sump" and it has one, else '0'.
    QChar manhole_kind(uint16_t tab, uint16_t node);

    // Whether the segment that starts at the node is a drainage run: the node is a
    // distribution manhole (object text holds "sl-rr", or manhole kind 'r') and the next
    // node a closing or collecting one (text holds "sl-rbou" or "sl-rcolv", or kind 'z').
    bool czy_jest_drenaz(uint16_t tab, uint16_t node);

private:
    void index_manholes();
    int manhole_by_name(const QString &name) const;
    void rename_manhole(int idx, const QString &name);
    int tank_of(uint16_t tab, uint16_t id);

    bool manholes_indexed_ = false;
    QHash<QString, std::vector<int>> by_name_; // entries of each name, ascending
    QHash<QString, int> by_inlet_;             // first entry listing each node key
    std::unordered_map<uint16_t, QHash<uint16_t, int>> tanks_; // per profile: node id -> first record
};

// A one-off drainage test through a fresh EarthworkObjectLookup (the one-off object
// lookup is znajdz_obiekt of core/node_lookup.h).
bool czy_jest_drenaz(uint16_t tab, uint16_t node);
