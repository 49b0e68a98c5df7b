#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What the scheme layout gathered at one node it walked: the values of the node's label
// in the scheme (and of the template tags that show them) and where the scheme's pipe
// line stops short of the node. Only a scheme drawing fills them.
struct opis_wezla_schematu {
    double rzedna_terenu_maks = 0.0; // highest terrain of the profiles meeting at the node
    double rzedna_dna_wezla = 0.0;   // invert of the node
    double skrocenie = 0.0;          // trim of the pipe line at the node, m
    QString rzedne_dna;              // the pipe inverts at the node, as the label lists them
    uint8_t w_schemacie_wezel = 0;   // 1 where this node (not a joined one) carries the label

    friend bool operator==(const opis_wezla_schematu &, const opis_wezla_schematu &) = default;
};

// The scheme's values of a profile's nodes, kept beside the nodes (not in the node record)
// and found by the node's stable id, never by its place: a node keeps its id whatever is
// inserted, deleted, moved or turned around it, so its values stay its own. What changes
// a node's id or ends a node takes its entry along: deleting a node forgets it, a new
// node starts without one, a split leaves each part the entries of its own nodes, a join
// hands them on under the new ids, the node clipboard carries it with the node, and undo
// puts the profile back whole.
class opisy_wezlow_schematu {
public:
    // The entry of node `id`; a default entry where the layout left none.
    const opis_wezla_schematu &of(uint16_t id) const
    {
        static const opis_wezla_schematu none;
        const auto it = by_id_.find(id);
        return it == by_id_.end() ? none : it->second;
    }
    // The entry of node `id`, nullptr where the layout left none.
    const opis_wezla_schematu *find(uint16_t id) const
    {
        const auto it = by_id_.find(id);
        return it == by_id_.end() ? nullptr : &it->second;
    }
    // The entry of node `id` for writing, added (default) where there is none yet.
    opis_wezla_schematu &for_write(uint16_t id) { return by_id_[id]; }
    // Node `id` takes `entry`, or has none when it is nullptr.
    void put(uint16_t id, const opis_wezla_schematu *entry)
    {
        if (entry)
            by_id_[id] = *entry;
        else
            by_id_.erase(id);
    }
    void forget(uint16_t id) { by_id_.erase(id); }
    // Keeps only the entries of the nodes in `nodes` (records with an `id`).
    template <typename Nodes>
    void keep_nodes_of(const Nodes &nodes)
    {
        if (by_id_.empty())
            return;
        std::unordered_set<uint16_t> ids;
        ids.reserve(nodes.size());
        for (const auto &n : nodes)
            ids.insert(n.id);
        std::erase_if(by_id_, [&ids](const auto &entry) { return !ids.contains(entry.first); });
    }
    void clear() { by_id_.clear(); }
    bool empty() const { return by_id_.empty(); }
    std::size_t size() const { return by_id_.size(); }
    // The entries as (node id, entry), in no particular order.
    auto begin() const { return by_id_.begin(); }
    auto end() const { return by_id_.end(); }

    friend bool operator==(const opisy_wezlow_schematu &, const opisy_wezlow_schematu &) = default;

private:
    std::unordered_map<uint16_t, opis_wezla_schematu> by_id_;
};

// Where a node stands on a scheme (drawing units at the scheme's scale) and the direction
// the walk goes on from it (degrees): what the node keeps as `dx`, `dy` and `kierunek`.
struct SchemePoint {
    double dx = 0.0;
    double dy = 0.0;
    double kierunek = 0.0;
};

// A profile as a scheme's layout left it: placed (or never to be placed), the names of its
// nodes as walked, each followed by "¤", whether it was walked from its first node (1) or
// from its last (-1), the entries of its nodes the layout wrote (each begun from the
// profile's own) and, once it is placed, the points of its nodes, index for index with
// them (begun from the nodes' own when its placing starts). A profile the layout did not
// place keeps the direction it was handed with and, where a walk placed it before, lists
// the names of its nodes as they stand, in that walk's order (the walk attaches others to
// them); it has no points: its nodes' own stand.
struct SchemeProfile {
    uint8_t w_schemacie = 0;
    QString lista_schematu;
    int16_t kierunek_schematu = 1;
    opisy_wezlow_schematu opisy;
    std::vector<SchemePoint> points;
};

// A scheme's layout, by profile index, laid out apart from the profiles; empty when none
// was laid out.
struct SchemeLayout {
    std::vector<SchemeProfile> profiles;
    // The scheme was placed whole (also a project without profiles).
    bool laid_out = false;

    // The entry of node `id` of profile p: the layout's, else the profile's own (`kept`).
    const opis_wezla_schematu &of(std::size_t p, uint16_t id, const opisy_wezlow_schematu &kept) const
    {
        if (p < profiles.size())
            if (const opis_wezla_schematu *e = profiles[p].opisy.find(id))
                return *e;
        return kept.of(id);
    }
    // The entry of node `id` of profile p (which the layout holds) for writing, begun from
    // the profile's own (`kept`) where the layout has none yet.
    opis_wezla_schematu &for_write(std::size_t p, uint16_t id, const opisy_wezlow_schematu &kept)
    {
        opisy_wezlow_schematu &own = profiles[p].opisy;
        if (!own.find(id))
            own.put(id, kept.find(id));
        return own.for_write(id);
    }
};
