/*
 * Duplicates, deletes, moves and marks whole entries of the shared list odcinki. Since
 * glowny_profil holds a position and not an id, delete and move change the list first and then
 * shift that position to match. The tabs learn of changes through project_notifier, while
 * questions and notices go through platform::ui.
 */
#include "core/profile_ops/profile_operations.h"

#include "core/creation/profile_creation.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "platform/ui.h"

#include <algorithm>

namespace {

// idp and the name are left out, so the copy keeps those prof_kreator gave it; a new setting of
// odcinek has to be added here to survive duplication.
void copy_settings(odcinek &to, const odcinek &from)
{
    to.poziom = from.poziom;
    to.poziom_wart = from.poziom_wart;
    to.pskala = from.pskala;
    to.pskalax = from.pskalax;
    to.rownol = from.rownol;
    to.pl2r = from.pl2r;
    to.pl2r_wart = from.pl2r_wart;
    to.rysuj = from.rysuj;
    to.rzedna = from.rzedna;
    to.stala = from.stala;
    to.main_typosz_id = from.main_typosz_id;
    to.networktype = from.networktype;
    to.stala_odleglosci = from.stala_odleglosci;
    to.domysl_typ_kresk = from.domysl_typ_kresk;
}

void copy_contents(odcinek &to, const odcinek &from)
{
    to.wezly = from.wezly;
    to.opisy_schematu = from.opisy_schematu;
    to.osadniki = from.osadniki;
    to.kolizje = from.kolizje;
    to.oslonowe = from.oslonowe;
    to.przekroje = from.przekroje;
    to.opisy_terenu = from.opisy_terenu;
    to.rzedne = from.rzedne;
    to.granice = from.granice;
}

bool confirm_delete(const odcinek &o)
{
    QString text = read_lang_msg(QStringLiteral("msg_ProfileDeleteQuestion"),
                                 QString::fromUtf8("Czy na pewno usunąć profil: %s\"%s\"?"));
    // The first %s becomes the line break and the second the profile name. Searching on from
    // line_break + 1 starts just past the inserted break; a translation with one %s gets the break
    // but no name.
    const qsizetype line_break = text.indexOf(QStringLiteral("%s"));
    if (line_break >= 0) {
        text.replace(line_break, 2, QStringLiteral("\n"));
        const qsizetype name = text.indexOf(QStringLiteral("%s"), line_break + 1);
        if (name >= 0)
            text.replace(name, 2, o.nazwa);
    }
    return platform::ui().ask(text, platform::Buttons::YesNo) == platform::Answer::Yes;
}

void refresh_tabs() { project_notifier().notify(&ProjectNotifier::profiles_changed, current_tab_position()); }

} // namespace

uint16_t current_tab_position()
{
    const int last = int(odcinki.size()) - 1;
    const int selected = Form1.tab_profile.TabIndex >= 0 ? Form1.tab_profile.TabIndex : int(aktywny_profil);
    // The inner max keeps the upper bound at 0 for an empty list, where last is -1.
    return uint16_t(std::clamp(selected, 0, std::max(last, 0)));
}

int32_t profil_duplikuj(uint16_t j, bool odswiez_tabs)
{
    if (j >= odcinki.size() || odcinki.size() >= std::size_t(max_profiles))
        return -1;
    const uint16_t copy = prof_kreator(int16_t(j), next_profile_name(), false, false);
    // Both profiles are looked up by index again, since an insertion into odcinki may move its
    // elements and leave older references dangling.
    copy_settings(odcinki[copy], odcinki[j]);
    copy_contents(odcinki[copy], odcinki[j]);
    if (odswiez_tabs)
        refresh_tabs();
    return copy;
}

bool profile_delete(uint16_t tab_idx_, bool bez_pytania, bool odswiez_tabs)
{
    if (odcinki.size() < 2) {
        platform::ui().notice(with_line_breaks(read_lang_msg(
            QStringLiteral("msg_LastProfileDeleteError"),
            QString::fromUtf8("Projekt musi zawierać przynajmniej jeden profil.%sWybrany profil nie zostanie usunięty."))));
        return false;
    }
    if (tab_idx_ >= odcinki.size() || (!bez_pytania && !confirm_delete(odcinki[tab_idx_])))
        return false;
    // Must come before the erase: afterwards tab_idx_ names the next profile or none, and this idp
    // is gone.
    error_forget_profile(odcinki[tab_idx_].idp);
    odcinki.erase(odcinki.begin() + tab_idx_);
    int16_t &main = biezacy_projekt.glowny_profil;
    // A mark behind the deleted place moves down one: with main 3, deleting 1 gives 2. A mark
    // before it stays.
    if (main > int(tab_idx_))
        --main;
    else if (main == int(tab_idx_))
        main = -1;
    if (odswiez_tabs)
        refresh_tabs();
    if (aktywny_profil >= odcinki.size())
        aktywny_profil = uint16_t(odcinki.size() - 1);
    return true;
}

void profil_przenies(uint16_t fromIndex, uint16_t toindex)
{
    if (fromIndex >= odcinki.size() || toindex >= odcinki.size() || fromIndex == toindex)
        return;
    const auto from = odcinki.begin() + fromIndex;
    const auto to = odcinki.begin() + toindex;
    // Rotation shifts the profiles between by one: moving 1 to 3 turns A B C D into A C D B,
    // moving 3 to 1 gives A D B C.
    if (fromIndex < toindex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    int16_t &main = biezacy_projekt.glowny_profil;
    if (main < 0 || main >= int(odcinki.size()))
        return;
    // Follows the rotation: after moving 1 to 3 a main of 1 becomes 3, and 2 or 3 drops by one;
    // after 3 to 1, 1 or 2 rises by one.
    if (main == fromIndex)
        main = int16_t(toindex);
    else if (fromIndex < toindex && main > fromIndex && main <= toindex)
        --main;
    else if (toindex < fromIndex && main >= toindex && main < fromIndex)
        ++main;
}

void oznacz_jako_glowny(uint16_t selected)
{
    if (selected >= odcinki.size())
        return;
    int16_t &main = biezacy_projekt.glowny_profil;
    main = main == int(selected) ? int16_t(-1) : int16_t(selected);
    project_notifier().notify(&ProjectNotifier::tab_names_changed);
}

ProfileMenuState profile_menu_state()
{
    ProfileMenuState state;
    state.mark_as_main_enabled = odcinki.size() > 1;
    state.mark_as_main_checked = biezacy_projekt.glowny_profil == int(aktywny_profil);
    state.split_enabled = aktywny_profil < odcinki.size() && odcinki[aktywny_profil].wezly.size() > 1;
    return state;
}
