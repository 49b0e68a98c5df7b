#pragma once
#include "core/model/odcinek.h"
#include "core/queries/kept_choices.h"
#include "core/state/topcje_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A profile as the recomputation of its last cell edit left it, held by the profile
// (recompute_memory.h): every value of every node that the recomputation reads or writes,
// and what it reads beyond the nodes (its place among the profiles, the options, the
// profile's kept choices, the sign of the slopes, the pipe systems' materials, the main
// profile). A recomputation over every column leaves such a profile as it is, so that
// where the profile still holds these values but at the node a cell edit has just
// written, an edit's recomputation needs to go over only what that node can reach. The
// record is compared by value, so it is never stale and says nothing of whether it is: a
// node inserted, deleted or moved, an undo, the profile moved among the others or an
// option changed only means the profile is not found as it was left, and is recomputed
// whole. A record of no node (none made yet) finds no profile as recorded.
class SettledProfile {
public:
    // What node `edited` of profile `tab` holds otherwise than recorded: whether a value
    // that may reach far moved (its length, chainage, plan place or angle, its name or id),
    // and which lines' values (entered or in effect) moved.
    struct Moved {
        bool far = false;
        bool existing = false; // `ter`, `ter_ef`
        bool design = false;   // `terp`, `terp_ef`
        bool line1 = false;    // `lin`, `lin_ef`
        bool line2 = false;    // `lin2`, `lin2_ef`
    };
    // What node `edited` moved, where profile `tab` holds what was recorded for it but at
    // that node, under the same options and choices; none elsewhere, and where another node
    // bears the id of `edited`.
    std::optional<Moved> moved_at(uint16_t tab, std::size_t edited) const;

    // Records profile `tab` whole, with what the recomputation read beyond its nodes.
    void record(uint16_t tab);
    // Records nodes first .. last of profile `tab` again, the rest standing as recorded.
    void record_nodes(uint16_t tab, std::size_t first, std::size_t last);

    // Forgets the profile recorded, keeping the room its nodes took.
    void clear() { nodes_.clear(); }

    // Whether node i of profile `tab` holds what was recorded for it.
    bool node_stands(uint16_t tab, std::size_t i) const;

    // The first and the last node of profile `tab` whose pair `field` (one of those the
    // record holds) moved from what was recorded; none where none moved.
    std::optional<std::pair<std::size_t, std::size_t>> moved(uint16_t tab, dwie_wart wezel::*field) const;

private:
    struct Node {
        std::array<double, 28> pairs{};  // the value pairs, side by side
        std::array<double, 12> numbers{}; // lengths, slope, chainage, angles, arcs
        PlanPoint wspl;
        QString mat, obiekt, var, var2, wez;
        int32_t typosz_idx = -1;
        int32_t typosz_idx2 = -1;
        uint16_t id = 0;
    };
    struct Inputs {
        uint16_t tab = 0; // the profile's place
        TopcjeState options;
        KeptChoices kept;
        uint8_t stala = 0, rownol = 0, stala_odleglosci = 0, rzedna = 0;
        QChar networktype;
        int32_t placed_outlet_id = -1;
        int32_t main_profile = -1;
        int8_t slope_sign = 1;
        std::vector<std::array<double, 5>> ordinates; // the extra ordinates the lines take in
        QStringList materials;
    };

    static void take(Node &n, const wezel &w); // the node's values into its record
    static bool same(const Node &a, const wezel &w);
    static Inputs inputs_of(uint16_t tab);
    static bool same(const Inputs &a, const Inputs &b);

    Inputs inputs_;
    std::vector<Node> nodes_;
};
