/*
 * Fills the state of the tabs' popup menu from the active profile and carries out the commands
 * that choose which profiles are drawn. Each command only gives a rule from profile index to yes
 * or no; set_drawn applies it to the whole project.
 */
#include "mainwindow/tabs/profile_tabs_menu.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "files/language/caption_table.h"
#include "files/open_save/project_step.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_tabs.h"

#include <algorithm>
#include <functional>

namespace {

bool active_exists() { return aktywny_profil < odcinki.size(); }

// Sets every profile's flag by `drawn(index)` as one undo step, then shows the new flags
// on the tabs.
void set_drawn(const std::function<bool(size_t)> &drawn)
{
    ProjectStep step(
        read_lang_msg(QStringLiteral("msg_UndoDrawnProfiles"), QStringLiteral("profile uwzględnione w rysunku")));
    // The flags are overwritten while the rule is being asked, so a rule may read the flag of
    // profile i itself but not those of earlier ones.
    for (size_t i = 0; i < odcinki.size(); ++i)
        odcinki[i].rysuj = drawn(i) ? 1 : 0;
    step.record();
    tabs_odswiez_nazwy();
}

} // namespace

TabsMenuState pm_tabsPopup()
{
    TabsMenuState menu;
    const QString format = caption_table.caption("Form1", "mi_OnlyTheSameType", QStringLiteral("Tylko profile typu: %s"));
    if (!active_exists())
        return menu;
    const odcinek &o = odcinki[aktywny_profil];
    menu.mi_Draw = o.rysuj != 0;
    menu.a_ProfileMarkAsMain_Enabled = odcinki.size() > 1;
    menu.a_ProfileMarkAsMain_Checked = biezacy_projekt.glowny_profil == int(aktywny_profil);
    QString caption = format;
    menu.mi_OnlyTheSameType = caption.replace(QLatin1String("%s"), network_type_name(network_index(o.networktype)));
    return menu;
}

void mi_rysujClick()
{
    if (!active_exists())
        return;
    // Only the active profile is toggled, the others get their own flag back: 1, 0, 1 with the
    // second active becomes 1, 1, 1.
    const bool drawn = odcinki[aktywny_profil].rysuj == 0;
    const size_t active = aktywny_profil;
    set_drawn([&](size_t i) { return i == active ? drawn : odcinki[i].rysuj != 0; });
}

void mi_only1Click()
{
    const size_t active = aktywny_profil;
    set_drawn([&](size_t i) { return i == active; });
}

void mi_OnlyTheSameTypeClick()
{
    if (!active_exists())
        return;
    // The letters themselves are compared, so two different unknown letters count as different
    // types.
    const QChar type = odcinki[aktywny_profil].networktype;
    set_drawn([&](size_t i) { return odcinki[i].networktype == type; });
}

void mi_OnlyFilteredClick()
{
    // Goes by the tabs now listed: with profiles 0 and 2 of four listed, the flags become 1, 0, 1,
    // 0.
    const std::vector<uint16_t> &listed = Form1.tab_profile.Profiles;
    set_drawn([&](size_t i) { return std::find(listed.begin(), listed.end(), i) != listed.end(); });
}

void mi_AllWithout1Click()
{
    const size_t active = aktywny_profil;
    set_drawn([&](size_t i) { return i != active; });
}

void mi_AllClick()
{
    set_drawn([](size_t) { return true; });
}
