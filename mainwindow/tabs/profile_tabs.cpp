/*
 * Keeps the tab list in Form1.tab_profile, its selected position and aktywny_profil in step. A
 * selection sets TabIndex, tells the tab bar and then runs tab_profile_newChange, which makes the
 * tab's profile active, fills the panels and recomputes. Positions turn into profile indices
 * through Profiles, and one out of range ends as -1, null or an empty text. Labels, strip colours
 * and hints are worked out from the profile at each call.
 */
#include "mainwindow/tabs/profile_tabs.h"

#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "platform/cad_palette.h"
#include "platform/number_format.h"

#include <algorithm>

namespace {

// Takes a profile index, not a tab position. It is signed so that -1, the answer for no tab, gives
// null. The pointer holds only as long as odcinki is not resized.
const odcinek *profile_at(int p) { return p >= 0 && p < int(odcinki.size()) ? &odcinki[size_t(p)] : nullptr; }

void tell_tab_bar() { project_notifier().notify(&ProjectNotifier::tab_bar_changed); }

} // namespace

QString tabs_name_create(uint16_t tab_idx_)
{
    const odcinek *o = profile_at(tab_idx_);
    return platform::format_padded(tab_idx_, 3) + QChar('=') + (o ? o->nazwa.text() : QString());
}

void tabs_odswiez(uint16_t active_tab, TabFlows flows)
{
    rebuild_tab_list();
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (tabs.Profiles.empty()) {
        tabs.TabIndex = -1;
        tell_tab_bar();
        return;
    }
    // A position, not a profile index: with five tabs, 9 becomes 4.
    tabs.TabIndex = std::min<int>(active_tab, int(tabs.Profiles.size()) - 1);
    tell_tab_bar();
    tab_profile_newChange(flows);
}

void tabs_list_project()
{
    rebuild_tab_list();
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (!tabs.Profiles.empty()) {
        // With the tabs of profiles 2, 5 and 7 listed and profile 5 active, TabIndex becomes 1.
        const auto at = std::find(tabs.Profiles.begin(), tabs.Profiles.end(), aktywny_profil);
        tabs.TabIndex = at == tabs.Profiles.end() ? 0 : int(at - tabs.Profiles.begin());
    }
    tell_tab_bar();
    przypisz_wartosci_z_odcinka_do_kontrolek();
}

void tabs_odswiez_nazwy()
{
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (tabs.Profiles.empty())
        return;
    // Tabs and Profiles run in parallel, so entry t of both stands for the same profile; the
    // selection is not touched.
    for (size_t t = 0; t < tabs.Profiles.size(); ++t)
        tabs.Tabs[qsizetype(t)] = tabs_name_create(tabs.Profiles[t]);
    tell_tab_bar();
}

void tab_profile_newChange(TabFlows flows)
{
    const int p = selected_tab_profile();
    if (!profile_at(p))
        return;
    // Has to come first: the calls below work on the active profile.
    aktywny_profil = uint16_t(p);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    // Grid row 2 is node 0; a current row above it would give a negative node and is raised to 0.
    odcinek_2_panel(std::max(sg1.Row - 2, 0));
    if (flows == TabFlows::summed)
        przelicz_przeplywy();
    przelicz(aktywny_profil, true, GridSlot::all());
    koloruj_kolumny();
    // The cell stays the same, but its handler must run again because the grid now stands for
    // another profile.
    sg1SelectCell(sg1.Col, sg1.Row);
}

void tab_profile_select(int tab)
{
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (tab < 0 || tab >= int(tabs.Profiles.size()) || tab == tabs.TabIndex)
        return;
    tabs.TabIndex = tab;
    tell_tab_bar();
    tab_profile_newChange();
}

int tab_profile_at(int tab)
{
    const std::vector<uint16_t> &profiles = Form1.tab_profile.Profiles;
    return tab >= 0 && tab < int(profiles.size()) ? profiles[size_t(tab)] : -1;
}

int selected_tab_profile() { return tab_profile_at(Form1.tab_profile.TabIndex); }

bool tab_profile_show(uint16_t p)
{
    const std::vector<uint16_t> &profiles = Form1.tab_profile.Profiles;
    const auto tab = std::find(profiles.begin(), profiles.end(), p);
    if (tab == profiles.end())
        return false;
    tab_profile_select(int(tab - profiles.begin()));
    return selected_tab_profile() == int(p);
}

QString tab_label(uint16_t p)
{
    const odcinek *o = profile_at(p);
    if (!o)
        return QString();
    QString mark = o->rysuj ? QStringLiteral("[+]") : QStringLiteral("[-]");
    if (biezacy_projekt.glowny_profil == int(p))
        mark = QChar('[') + mark + QChar(']');
    return mark + QChar(' ') + o->nazwa;
}

QColor tab_strip_colour(uint16_t p)
{
    const odcinek *o = profile_at(p);
    int type = o ? network_index(o->networktype) : unknown_network;
    // unknown_network must not be used as an index into kolory_sieci, so it is replaced before the
    // lookup; an index without a profile takes the same way.
    if (type == unknown_network)
        type = network_index(QChar(default_network_letter));
    return platform::cad_colour(kolory_sieci[size_t(type)]);
}

QString tab_hint(int tab)
{
    const odcinek *o = profile_at(tab_profile_at(tab));
    // front and back need at least one node; a profile with a single node shows it at both ends.
    if (!o || o->wezly.empty())
        return QString();
    const wezel &first = o->wezly.front();
    const wezel &last = o->wezly.back();
    // One arg call with all four texts keeps a "%1" inside a node's comment from being taken for a
    // placeholder.
    return QStringLiteral("[%1] %2 - [%3] %4").arg(first.wez, first.kom, last.wez, last.kom);
}
