#include "mainwindow/tabs/profile_tabs.h"

#include "core/creation/creation_hooks.h"
#include "core/model/network_types.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "mainwindow/tabs/profile_tabs_hooks.h"
#include "platform/cad_palette.h"
#include "platform/number_format.h"

#include <algorithm>

namespace {

const odcinek *profile_at(int p) { return p >= 0 && p < int(odcinki.size()) ? &odcinki[size_t(p)] : nullptr; }

// Manholes carry their bottom ordinate into the user column only when the formula asks.
bool formula_shows_manhole_bottoms()
{
    return opcja_calc_column_formula.contains(QLatin1String("@_td_rzedna_dna")) ||
           opcja_calc_column_formula.contains(QLatin1String("@_td_rzedne_dna"));
}

void refresh_manholes(uint16_t tab)
{
    if (!formula_shows_manhole_bottoms())
        return;
    const std::vector<wezel> &nodes = odcinki[tab].wezly;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].obiekt == QLatin1String("sump"))
            run_hook(profile_tabs_hooks().odswiez_studzienke, tab, uint16_t(i));
}

} // namespace

QString tabs_name_create(uint16_t tab_idx_)
{
    const odcinek *o = profile_at(tab_idx_);
    return platform::format_padded(tab_idx_, 3) + QChar('=') + (o ? o->nazwa : QString());
}

void tabs_odswiez(uint16_t active_tab)
{
    rebuild_tab_list();
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (tabs.Profiles.empty()) {
        tabs.TabIndex = -1;
        run_hook(profile_tabs_hooks().tabs_changed);
        return;
    }
    tabs.TabIndex = std::min<int>(active_tab, int(tabs.Profiles.size()) - 1);
    run_hook(profile_tabs_hooks().tabs_changed);
    tab_profile_newChange();
}

void tabs_list_project()
{
    rebuild_tab_list();
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (!tabs.Profiles.empty()) {
        const auto at = std::find(tabs.Profiles.begin(), tabs.Profiles.end(), aktywny_profil);
        tabs.TabIndex = at == tabs.Profiles.end() ? 0 : int(at - tabs.Profiles.begin());
    }
    run_hook(profile_tabs_hooks().tabs_changed);
    przypisz_wartosci_z_odcinka_do_kontrolek();
}

void tabs_odswiez_nazwy()
{
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (tabs.Profiles.empty())
        return;
    for (size_t t = 0; t < tabs.Profiles.size(); ++t)
        tabs.Tabs[qsizetype(t)] = tabs_name_create(tabs.Profiles[t]);
    run_hook(profile_tabs_hooks().tabs_changed);
}

void tab_profile_newChange()
{
    const int p = selected_tab_profile();
    if (!profile_at(p))
        return;
    aktywny_profil = uint16_t(p);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    ProfileTabsHooks &hooks = profile_tabs_hooks();
    run_hook(hooks.odcinek_2_panel, std::max(sg1.Row - 2, 0));
    if (!odcinki[aktywny_profil].wezly.empty())
        refresh_manholes(aktywny_profil);
    przelicz_przeplywy();
    przelicz(aktywny_profil, true, GridSlot::all());
    run_hook(creation_hooks().koloruj_kolumny);
    run_hook(hooks.sg1SelectCell, sg1.Col, sg1.Row);
}

void tab_profile_select(int tab)
{
    Form1State::TabBar &tabs = Form1.tab_profile;
    if (tab < 0 || tab >= int(tabs.Profiles.size()) || tab == tabs.TabIndex)
        return;
    tabs.TabIndex = tab;
    run_hook(profile_tabs_hooks().tabs_changed);
    tab_profile_newChange();
}

int tab_profile_at(int tab)
{
    const std::vector<uint16_t> &profiles = Form1.tab_profile.Profiles;
    return tab >= 0 && tab < int(profiles.size()) ? profiles[size_t(tab)] : -1;
}

int selected_tab_profile() { return tab_profile_at(Form1.tab_profile.TabIndex); }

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
    if (type == unknown_network)
        type = network_index(QChar(default_network_letter));
    return platform::cad_colour(kolory_sieci[size_t(type)]);
}

QString tab_hint(int tab)
{
    const odcinek *o = profile_at(tab_profile_at(tab));
    if (!o || o->wezly.empty())
        return QString();
    const wezel &first = o->wezly.front();
    const wezel &last = o->wezly.back();
    return QStringLiteral("[%1] %2 - [%3] %4").arg(first.wez, first.kom, last.wez, last.kom);
}
