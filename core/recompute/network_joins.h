#pragma once
#include "core/model/project_id_index.h"
#include "core/records/network_types.h"
#include "platform/name_hash.h"

#include <QChar>
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class RecomputeNameIndex;

// The walk over the networks that the flow summation makes: every profile's branches (drawn
// profiles with nodes, of the same network type, whose outlet node bears the name of a
// node of it) met recursively, each profile walking its own branches once, a profile on the
// chain being walked not entered again from below (which ends cycles). Builds an index of
// the branches by outlet name once, so the walk grows linearly with the project.
//
// The walk remembers where each branch joins (the last join it meets), which places the
// branch's outlet invert and terrain under the options (flow_join_adjustment.h). Those
// follow the profile joined as it is recomputed, so the outlets are placed after the walk,
// each profile after the one it joins (`order`): the main profile before its branches,
// a branch before the branches of that branch.
class NetworkJoins {
public:
    enum class Flows {
        summed, // the walk sums the branches' flows into the profiles they join
        left,   // the walk only finds the joins
    };
    // `names`, when given, finds the nodes where branches join (one lookup per branch
    // name instead of one per node of the project).
    // `in`, when not empty, holds the profiles the walk knows (each network type it holds
    // one profile of wholly: a branch joins only a profile of its own type); the others are
    // neither read nor written.
    explicit NetworkJoins(Flows flows, const RecomputeNameIndex *names = nullptr, std::vector<bool> in = {});

    // Walks the branches joined to profile a; caller is the profile a is a branch of, equal
    // to a for a walk that starts at a.
    void walk(uint16_t a, uint16_t caller);
    // Every profile the walk knows walked from, in array order.
    void walk_all();

    // Every profile of the project, each after the profile its outlet joins (a cycle of
    // joins is cut where it closes).
    std::vector<uint16_t> order() const;

    // Places the outlet of profile b from the profile it joins, when it joins one: its
    // invert and its terrain, each under its option. `names` gives the name index for the
    // recomputation the terrain may ask of the joined profile. Whether the outlet's
    // inverts or terrain changed.
    bool place_outlet(uint16_t b, RecomputeNameIndex &names) const;

    // Whether placing outlets changes anything under the options in force.
    static bool outlets_placed();

private:
    using BranchesByName = std::unordered_map<QString, std::vector<uint16_t>, NameHash>;
    // A node where branches join: the node, and the branches whose outlet bears its name.
    struct Joint {
        uint16_t node;
        const std::vector<uint16_t> *branches;
    };
    // By a scan over every node of the networks walked.
    void find_joints();
    // By the nodes `names` gives for each outlet name (RecomputeNameIndex, NodeNameIndex).
    template <typename Names> void find_joints(const Names &names);
    void join(uint16_t a, uint16_t j, uint16_t b);

    bool knows(std::size_t p) const { return in_.empty() || in_[p]; }

    // The length and last letter of a name, folded into a few bits: most names of a project
    // differ in one of them from every outlet's, and are told without hashing.
    static std::size_t shape_of(const QString &name)
    {
        return (std::size_t(name.size()) % 32) * 64 + name.back().unicode() % 64;
    }

    Flows flows_;
    std::vector<bool> in_;
    std::array<BranchesByName, network_type_count> branches_;
    // A bit of the hash of a name of network type `network`: nodes whose bit is clear bear
    // no outlet's name, and are told without a lookup.
    static std::size_t outlet_bit(int network, std::size_t hash)
    {
        return (hash + std::size_t(network) * 0x9e3779b97f4a7c15ull) % outlet_bit_count;
    }
    static constexpr std::size_t outlet_bit_count = std::size_t(1) << 15;

    // The shapes of the outlet names of each network type.
    std::array<std::bitset<32 * 64>, network_type_count> outlet_shapes_;
    // The bits of the outlet names' hashes, every network type in one.
    std::bitset<outlet_bit_count> outlet_bits_;
    // Each profile's joints, in node order.
    std::vector<std::vector<Joint>> joints_;
    std::vector<bool> on_chain_;
    std::vector<bool> walked_;
    // Where each profile's outlet joins: the profile and its node.
    std::vector<std::optional<node_place>> joined_at_;
};

// The outlet node of a profile with nodes: its last node when it sums from node 0 on
// (`kierunek_sumowania` 1), else node 0.
uint16_t outlet_of(uint16_t tab);

// The nodes of profile `tab` that placing the branches' outlets reads or writes, in order:
// its two ends (its own outlet is one of them) and every node named as an end of another
// drawn profile of its network type (where a branch may join). An edit of the profile that
// leaves these nodes as they were places no outlet otherwise.
std::vector<uint16_t> outlet_places(uint16_t tab);
