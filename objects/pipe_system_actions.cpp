/*
 * Carries out the commands of the pipe-system window on the project: deleting a system, choosing
 * default systems and tidying up when the window closes. The window selects by list line, while
 * profiles and nodes remember a system by its id, so selected_id translates from one to the other.
 * Deleting, setting a default and closing all go through relink_every_profile, which renews the
 * nodes' links and recomputes the profiles that need it.
 */
#include "objects/pipe_system_actions.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/records/network_types.h"
#include "core/state/project_modified.h"
#include "files/language/network_type_names.h"
#include "objects/tobjectprop_state.h"
#include "platform/ui.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool has_profile() { return aktywny_profil < odcinki.size(); }

// The selected line is used as an index into typoszeregi, so the list must show the systems in
// that order. -1 means that no usable line is selected.
int selected_id()
{
    const int i = tPipeSystem.lb_System.ItemIndex;
    if (i < 0 || size_t(i) >= biezacy_projekt.typoszeregi.size())
        return -1;
    return biezacy_projekt.typoszeregi[size_t(i)].dane_glowne.indeks;
}

// A node's link to its pipe system: the system's place and the size's place in it.
struct NodeLink {
    int32_t system;
    int32_t size;
    bool operator==(const NodeLink &) const = default;
};

std::vector<NodeLink> links_of(const odcinek &profile)
{
    std::vector<NodeLink> links;
    links.reserve(profile.wezly.size());
    for (const wezel &w : profile.wezly)
        links.push_back({w.typosz_idx, w.typosz_idx2});
    return links;
}

void recompute_current() { relink_every_profile(true); }

} // namespace

QString pipe_system_search_text(bool english)
{
    if (!has_profile())
        return QString();
    const QChar letter = odcinki[aktywny_profil].networktype;
    if (letter == u'i')
        return QString();
    if (letter == u'd' && english)
        return QStringLiteral("sew");
    const int index = network_index(letter);
    return index < network_type_count ? network_default_captions[size_t(index)].left(3) : QString();
}

void pipe_system_added()
{
    if (biezacy_projekt.typoszeregi.size() == 1) {
        // a_SetAsDefault works on the selected line, so the new system has to be selected first.
        tPipeSystem.lb_System.ItemIndex = 0;
        a_SetAsDefault();
    } else {
        tPipeSystem.odswiez();
    }
}

bool usun(int idx_)
{
    if (idx_ < 0 || size_t(idx_) >= biezacy_projekt.typoszeregi.size())
        return false;
    QString question = read_lang_msg(QStringLiteral("msg_PipeSystemDeleteQuestion"),
                                     QStringLiteral("Na pewno usunąć typoszereg z projektu?"));
    question.replace(QStringLiteral("%s"), tPipeSystem.lb_System.Items.value(idx_));
    if (platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    // The nodes hold this id, not the place in the list, and the record it comes from is gone
    // after the erase.
    const int id = biezacy_projekt.typoszeregi[size_t(idx_)].dane_glowne.indeks;
    biezacy_projekt.typoszeregi.erase(biezacy_projekt.typoszeregi.begin() + idx_);
    tPipeSystem.odswiez();
    tPipeSystem.lb_System.ItemIndex = biezacy_projekt.typoszeregi.empty() ? -1 : std::max(0, idx_ - 1);
    for (auto &odc : odcinki)
        for (auto &w : odc.wezly)
            if (w.tidx == id)
                w.tidx = -1;
    mark_project_modified();
    recompute_current();
    return true;
}

void a_SetAsDefault()
{
    tPipeSystem.odswiez();
    // While the object editor is open the default stays as it is, yet the links are still renewed
    // below.
    if (!tObjectProp.Visible && has_profile()) {
        const int id = selected_id();
        if (id >= 0) {
            auto &main = odcinki[aktywny_profil].main_typosz_id;
            main = main == id ? int8_t(-1) : int8_t(id);
            mark_project_modified();
        }
    }
    recompute_current();
}

void SetAsDefault(bool for_all)
{
    if (!has_profile())
        return;
    const QChar type = odcinki[aktywny_profil].networktype;
    QString which;
    // For all profiles the inserted text stays empty. Otherwise it brings its own closing space,
    // because the built-in message has none after %s; a letter outside the known types is shown as
    // it is.
    if (!for_all) {
        const int index = network_index(type);
        which = QStringLiteral("\"%1\" ").arg(index < network_type_count ? network_type_name(index) : QString(type));
    }
    QString question = read_lang_msg(QStringLiteral("msg_SetPipeSystemForAll"),
                                     QStringLiteral("Czy przypisać wybrany typoszereg do wszystkich profili %sw projekcie?"));
    question.replace(QStringLiteral("%s"), which);
    if (platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Without a selection a Yes changes no default, but the relinking and the refresh of the list
    // still run.
    const int id = selected_id();
    if (!tObjectProp.Visible && id >= 0) {
        for (auto &odc : odcinki)
            if (for_all || odc.networktype == type)
                odc.main_typosz_id = int8_t(id);
        mark_project_modified();
    }
    recompute_current();
    tPipeSystem.odswiez();
}

void pipe_systems_closed()
{
    if (biezacy_projekt.typoszeregi.empty())
        for (auto &odc : odcinki)
            for (auto &w : odc.wezly)
                w.tidx = -1;
    relink_every_profile(false);
    tPipeSystem.Visible = false;
}

void relink_every_profile(bool active_too)
{
    // przelicz takes the profile number as uint16_t, so the loop ends before a number could wrap
    // round to another profile.
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p) {
        // Taken before odswiez_idx_w_odc runs, so that the comparison below can tell whether a
        // link moved.
        const std::vector<NodeLink> before = links_of(odcinki[p]);
        tPipeSystem.odswiez_idx_w_odc(int(p), -1);
        // The recomputation links the nodes again and takes the materials of their systems.
        if ((active_too && p == aktywny_profil) || links_of(odcinki[p]) != before ||
            std::any_of(odcinki[p].wezly.begin(), odcinki[p].wezly.end(), [](const wezel &w) {
                // A node for which linked_material gives no value does not call for a
                // recomputation on account of its material.
                const std::optional<QString> material = linked_material(w);
                return material && *material != w.mat;
            }))
            przelicz(uint16_t(p), false, GridSlot::all());
    }
}

bool set_for_all_enabled() { return odcinki.size() > 1; }

bool set_for_type_enabled()
{
    if (!has_profile())
        return false;
    // The current profile counts itself, so a total of 1 means that no other profile shares its
    // type.
    int same = 0;
    for (const auto &odc : odcinki)
        same += odc.networktype == odcinki[aktywny_profil].networktype;
    return same > 1;
}

QString pipe_systems_limit_text()
{
    return read_lang_msg(QStringLiteral("msg_PipeSystemsLimit"), QString::fromUtf8("Projekt może zawierać maks. %d typoszeregów"))
        .replace(QLatin1String("%d"), QString::number(max_pipe_systems));
}
