#pragma once
#include <QChar>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/model/project_state.h"
#include "core/records/error_entry.h"

// The project error list: the problems the checks found, in the order of addition.
// Each check removes its own kind before it runs again. Not stored in the project file.
extern std::vector<error_spec> lista_bledow;

// Kind that, given to error_del, empties the whole list. It is no entry kind.
inline constexpr char16_t error_kind_all = u'a';

// Every change below tells the views whether the list holds entries
// (ProjectNotifier::warnings_action_enabled): the warnings action ("Ostrzeżenia i błędy")
// is enabled exactly when the list is not empty.

// Appends a copy of the entry; the warnings action becomes enabled.
void error_add(const error_spec &err_);
// 'a' empties the list; any other kind removes every entry of that kind, the others
// keeping their order. The warnings action is then enabled exactly when entries remain.
void error_del(QChar typ);
// Empties the list (new project, opening a project, tests).
void reset_lista_bledow();

// Entries about a node or a profile name it by its stable ids (`error_spec::miejsce`) and
// follow it: every operation that removes a node or a profile, replaces a node's record or
// moves nodes into another profile tells the list below, so that no entry is left naming an
// id that a later node or profile may take.

// The place of node `node` of profile `profile`, or of the whole profile without a node.
// Both indices must exist, in `profiles`.
error_place error_place_of(std::size_t profile, std::optional<std::size_t> node,
                           const std::vector<odcinek> &profiles);

// Where the node or profile an entry names stands now (profile index, node index).
struct error_target {
    uint16_t profile = 0;
    std::optional<uint16_t> node;
};
// nullopt for an entry that names no place, or whose profile or node is gone.
std::optional<error_target> error_target_of(const error_spec &e);

// Node `id` of profile `idp` is deleted, or its record replaced by another node's: its
// entries go.
void error_forget_node(uint16_t idp, uint16_t id);
// Profile `idp` is deleted, or all its nodes replaced: the entries about it and its nodes go.
void error_forget_profile(uint16_t idp);
// Nodes of profile `from_idp` now stand in profile `to_idp` under new ids (old id -> new
// id): their entries follow them. Ids the map does not hold stay where they are.
void error_follow_moved_nodes(uint16_t from_idp, uint16_t to_idp, const std::unordered_map<uint16_t, uint16_t> &ids);
// Removes the entries whose profile or node no longer exists (after profiles were put back
// as they were, by undo or redo).
void error_drop_gone();
