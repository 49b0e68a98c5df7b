#pragma once
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

struct odcinek;
struct wezel;
struct dwie_wart;

// The project's pipe-system list as the pipe-system window shows it, and the links of the
// nodes to that list. The window `TtPipeSystem` shows and edits this state; the
// recomputation refreshes the list and reads the links.
struct TtPipeSystemState {
    struct ListBox {
        QStringList Items;
        int ItemIndex = -1;
        bool operator==(const ListBox &) const = default;
    };

    // One line per pipe system of `biezacy_projekt.typoszeregi`, in array order: its id,
    // "=" and its name.
    ListBox lb_System;
    // The window is showing (the object editor's apply then works on pipe systems).
    bool Visible = false;

    // Refills `lb_System` from the project's pipe systems and selects again the line that
    // was selected (line 0 when none was), or nothing when that line no longer exists.
    void odswiez();

    // Re-links nodes to the project's pipe systems: profile odc_ (-1 all profiles), node
    // wez_ (-1 all nodes of each). Without pipe systems `typosz_idx` and `typosz_idx2`
    // become -1. Otherwise `typosz_idx` is the position of the pipe system whose id is the
    // node's `tidx`, or the profile's `main_typosz_id` when `tidx` is -1 (-1 when none has
    // it); when found, `typosz_idx2` is the position of the node's diameter text in the
    // system's `srednice` (letter case ignored; -1 when absent): "%.0f/%.0f" of `fi`.s1
    // and `fi`.s2 when they differ, else `fi`.s1 rounded to a whole number in the
    // rounding mode in force. When not found, `typosz_idx2` keeps its value. Indices
    // outside the project are skipped.
    void odswiez_idx_w_odc(int odc_, int wez_);
};

// The pipe-system window's state, from start-up to exit.
extern TtPipeSystemState tPipeSystem;
// Puts the list back into its initial state (empty, nothing selected).
void reset_tpipesystem_state();

// Links nodes to the project's pipe systems as `odswiez_idx_w_odc` says, one node at a
// time: a pass over many nodes keeps one and looks each size up once. The recomputation
// links every node it goes over, so that a node's pipe system and material follow its
// diameter and its profile's system however they were changed, as an opening links them.
class PipeSystemLinks {
public:
    void relink(wezel &node, const odcinek &profile);

private:
    int32_t place(int32_t system, const dwie_wart &fi);
    using Key = std::tuple<int32_t, uint64_t, uint64_t>;
    std::map<Key, int32_t> places_;
};

// The material the recomputation gives a node from the pipe system it is linked to; none
// where it leaves the node's own (the option off, no system or no size linked).
std::optional<QString> linked_material(const wezel &node);

// The diameter text by which a node is matched to a size of its pipe system.
QString pipe_size_text(double fi_s1, double fi_s2);
