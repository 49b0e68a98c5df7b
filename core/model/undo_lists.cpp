/*
 * Holds the two undo lists, packs a project record's drawing offsets into an array and back, and
 * passes settings values to an installed function.
 */
#include "core/model/undo_lists.h"

std::deque<UndoItem> lista_cofnij;
std::deque<UndoItem> lista_ponow;

void clear_undo_lists()
{
    lista_cofnij.clear();
    lista_ponow.clear();
}

std::array<double, 4> drawing_offsets(const projekt &p)
{
    return {p.offx_profil, p.offy_profil, p.offx_przekroj, p.offy_przekroj};
}

void set_drawing_offsets(projekt &p, const std::array<double, 4> &offsets)
{
    p.offx_profil = offsets[0];
    p.offy_profil = offsets[1];
    p.offx_przekroj = offsets[2];
    p.offy_przekroj = offsets[3];
}

namespace {

SettingsPutBack &settings_put_back()
{
    // Built at first use, so it exists even when called during another file's static
    // initialisation.
    static SettingsPutBack put_back;
    return put_back;
}

} // namespace

void set_settings_put_back(SettingsPutBack put_back) { settings_put_back() = std::move(put_back); }

std::vector<SettingsValue> put_back_settings(const std::vector<SettingsValue> &values)
{
    const SettingsPutBack &put_back = settings_put_back();
    // Calling an empty std::function would throw; returning the input keeps the caller's values as
    // they were.
    if (values.empty() || !put_back)
        return values;
    return put_back(values);
}
