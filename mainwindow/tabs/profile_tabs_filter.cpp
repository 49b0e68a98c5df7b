/*
 * Decides which profiles get a tab and builds their list. The handlers at the end change the
 * filter state and then call tabs_odswiez, which rebuilds the list through rebuild_tab_list and
 * selects a tab; a direct caller of rebuild_tab_list has to select one itself.
 */
#include "mainwindow/tabs/profile_tabs_filter.h"

#include "core/model/project_state.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "files/language/caption_table.h"
#include "mainwindow/tabs/profile_tabs.h"

bool tab_filter_passes(const odcinek &o)
{
    const Form1State &f = Form1;
    if (!f.e_FilterPhrase.isEmpty() && !o.nazwa.contains(f.e_FilterPhrase, Qt::CaseSensitive))
        return false;
    if (!(o.rysuj ? f.cb_FliterIncluded : f.cb_FliterNonIncluded))
        return false;
    const int type = network_index(o.networktype);
    // The unknown type is tested first because it is no valid index into clb_FilterMedia.
    return type == unknown_network || f.clb_FilterMedia[size_t(type)];
}

void rebuild_tab_list()
{
    Form1State::TabBar &tabs = Form1.tab_profile;
    tabs = Form1State::TabBar{};
    const bool filtering = Form1.sb_TabsFilter.Down;
    for (size_t i = 0; i < odcinki.size(); ++i) {
        if (filtering && !tab_filter_passes(odcinki[i]))
            continue;
        // Both lists grow together: of profiles 0 to 3 with 1 filtered out, Profiles holds 0, 2,
        // 3.
        tabs.Profiles.push_back(uint16_t(i));
        tabs.Tabs << tabs_name_create(uint16_t(i));
    }
    // Comes last, since the title counts the listed tabs.
    write_filter_title();
}

void write_filter_title()
{
    const QString title = caption_table.caption("Form1", "gb_Filter", QStringLiteral("Filtr"));
    Form1.gb_Filter =
        QStringLiteral("%1 [%2/%3]").arg(title).arg(Form1.tab_profile.Profiles.size()).arg(odcinki.size());
}

void sb_TabsFilterClick() { tabs_odswiez(0); }

void e_FilterPhraseChange()
{
    // Must be set before the rebuild, which reads it.
    Form1.sb_TabsFilter.Down = true;
    tabs_odswiez(0);
}

void cb_FilterCheckAllNetworkTypeClick()
{
    Form1.clb_FilterMedia.fill(Form1.cb_FilterCheckAllNetworkType);
    e_FilterPhraseChange();
}
