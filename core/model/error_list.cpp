/*
 * Keeps the project's error entries and tells the views through project_notifier() whether some
 * remain. Entries name places by stable ids; error_target_of() turns these into present indices,
 * while the forget, follow and drop functions keep them in step with removed or moved nodes and
 * profiles. Those removals go through drop_if, which stays silent when nothing matched.
 */
#include "core/model/error_list.h"

#include "core/model/project_id_index.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"

#include <algorithm>

std::vector<error_spec> lista_bledow;

namespace {
void tell_warnings_action()
{
    project_notifier().notify(&ProjectNotifier::warnings_action_enabled, !lista_bledow.empty());
}

// Removes the entries `gone` picks; the views are told only when one went.
template <typename Pred>
void drop_if(Pred gone)
{
    if (std::erase_if(lista_bledow, gone) > 0)
        tell_warnings_action();
}
} // namespace

void error_add(const error_spec &err_)
{
    lista_bledow.push_back(err_);
    tell_warnings_action();
}

void error_del(QChar typ)
{
    if (typ == QChar(error_kind_all))
        lista_bledow.clear();
    else
        std::erase_if(lista_bledow, [typ](const error_spec &e) { return e.kod == typ; });
    tell_warnings_action();
}

void reset_lista_bledow() { error_del(QChar(error_kind_all)); }

error_place error_place_of(std::size_t profile, std::optional<std::size_t> node, const std::vector<odcinek> &profiles)
{
    // Ids are read from the profiles passed in, not from odcinki, and neither index is checked.
    const odcinek &o = profiles[profile];
    error_place place{o.idp, std::nullopt};
    if (node)
        place.id = o.wezly[*node].id;
    return place;
}

std::optional<error_target> error_target_of(const error_spec &e)
{
    if (!e.miejsce)
        return std::nullopt;
    const auto profile = find_profile_index(odcinki, e.miejsce->idp);
    if (!profile)
        return std::nullopt;
    error_target target{*profile, std::nullopt};
    if (e.miejsce->id) {
        target.node = find_node_index(odcinki[*profile], *e.miejsce->id);
        // A missing node fails the whole lookup; otherwise the entry would pass for one about the
        // profile.
        if (!target.node)
            return std::nullopt;
    }
    return target;
}

void error_forget_node(uint16_t idp, uint16_t id)
{
    // An entry about the whole profile has an empty id, which equals no number, so it stays.
    drop_if([&](const error_spec &e) { return e.miejsce && e.miejsce->idp == idp && e.miejsce->id == id; });
}

void error_forget_profile(uint16_t idp)
{
    drop_if([idp](const error_spec &e) { return e.miejsce && e.miejsce->idp == idp; });
}

void error_follow_moved_nodes(uint16_t from_idp, uint16_t to_idp, const std::unordered_map<uint16_t, uint16_t> &ids)
{
    for (error_spec &e : lista_bledow) {
        if (!e.miejsce || e.miejsce->idp != from_idp || !e.miejsce->id)
            continue;
        // An entry is looked up once, so swapped ids do not chain: with 3 to 5 and 5 to 3, an
        // entry at 3 ends at 5. The list keeps its length, so no notice is needed.
        if (const auto moved = ids.find(*e.miejsce->id); moved != ids.end())
            e.miejsce = error_place{to_idp, moved->second};
    }
}

void error_drop_gone()
{
    // Without a placed entry nothing can be gone, and the index need not be built.
    if (std::none_of(lista_bledow.begin(), lista_bledow.end(), [](const error_spec &e) { return e.miejsce.has_value(); }))
        return;
    const ProjectIdIndex index(odcinki);
    drop_if([&index](const error_spec &e) {
        if (!e.miejsce)
            return false;
        return e.miejsce->id ? !index.find(e.miejsce->idp, *e.miejsce->id) : !index.profile_index(e.miejsce->idp);
    });
}
