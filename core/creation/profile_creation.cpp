/*
 * Adds profiles to the project, cuts the project back to one empty profile and finds free names
 * for new ones. A new profile starts as a copy of a neighbour, loses its nodes and derived data,
 * and gets its own idp before it enters odcinki. Both operations change the shared project state
 * directly and then report through the project notifier, where the refresh of the profile tabs is
 * optional and comes last.
 */
#include "core/creation/profile_creation.h"

#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/queries/lookups.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {

uint16_t next_idp()
{
    std::vector<uint16_t> ids;
    ids.reserve(odcinki.size());
    for (const odcinek &o : odcinki)
        ids.push_back(o.idp);
    return next_free_id(ids);
}

// Everything a profile holds of its own: nodes, annotations, tanks, material lists and
// what was derived from its nodes.
void drop_contents(odcinek &o)
{
    o.wezly.clear();
    o.opisy_schematu.clear();
    o.kolizje.clear();
    o.oslonowe.clear();
    o.przekroje.clear();
    o.opisy_terenu.clear();
    o.granice.clear();
    o.rzedne.clear();
    o.osadniki.clear();
}

void drop_derived(odcinek &o)
{
    o.materialy.clear();
    o.materialy2.clear();
    o.linia_terenu.clear();
    o.linia_terenu_proj.clear();
    o.linia1.clear();
    o.linia2.clear();
    o.lines_let_go = 0;
    o.lista_schematu.clear();
    o.lista_robocza.clear();
}

// Works on its own copy, so the template profile stays untouched. Fields not reset here, such as
// poziom and rzedna, carry over to the new profile.
odcinek new_profile_from(odcinek o, uint16_t idp, const QString &name)
{
    drop_contents(o);
    drop_derived(o);
    o.idp = idp;
    o.nazwa = name;
    o.networktype = QChar(default_network_letter);
    o.main_typosz_id = -1;
    o.przed_importem = 0;
    o.zmieniony = 0;
    o.startX = 0.0;
    o.startY = 0.0;
    return o;
}

void reset_first_profile(odcinek &o)
{
    drop_contents(o);
    o.idp = 1;
    o.nazwa = first_profile_name();
    o.poziom_wart = 0.0;
    o.poziom = 0;
    o.rysuj = 1;
    o.main_typosz_id = -1;
    o.networktype = QChar(default_network_letter);
    o.przed_importem = 1;
    o.zmieniony = 0;
}

} // namespace

// Without na_koncu the slot is ind + 1, kept within 0..count: of 5 profiles, ind 2 gives slot 3
// and copies profile 2, while ind -1 gives slot 0 and copies profile 0. An empty project starts
// from a default odcinek.
uint16_t prof_kreator(int16_t ind, const QString &tekst, bool na_koncu, bool odswiez_tabs)
{
    const std::size_t count = odcinki.size();
    const std::size_t at = na_koncu ? count : std::min<std::size_t>(std::size_t(std::max<int>(ind, -1) + 1), count);
    // The profile it follows; inserted before the first one, it copies that one.
    const std::size_t templ = at > 0 ? at - 1 : 0;
    odcinek fresh = new_profile_from(templ < count ? odcinki[templ] : odcinek{}, next_idp(), tekst);
    error_forget_profile(fresh.idp); // nothing of a profile that once had this id
    odcinki.insert(odcinki.begin() + std::ptrdiff_t(at), std::move(fresh));
    // glowny_profil is an index, so an insertion at or before it moves it up: 3 becomes 4 when the
    // new profile takes slot 3.
    if (biezacy_projekt.glowny_profil >= 0 && std::size_t(biezacy_projekt.glowny_profil) >= at)
        ++biezacy_projekt.glowny_profil;

    const uint16_t index = uint16_t(at);
    Form1.sb_LockTabShifting.Enabled = odcinki.size() > 1;
    ProjectNotifier &notifier = project_notifier();
    notifier.notify(&ProjectNotifier::nodes_cleared);
    if (odswiez_tabs)
        notifier.notify(&ProjectNotifier::profiles_changed, index);
    return index;
}

void kasowanie_profili(bool odswiez)
{
    project_notifier().notify(&ProjectNotifier::nodes_cleared);
    // Also creates the one profile when the list is empty, so front() below is valid.
    odcinki.resize(1);
    reset_first_profile(odcinki.front());
    aktywny_profil = 0;
    // Index 0 still exists after the cut; a higher one would point past the end.
    if (biezacy_projekt.glowny_profil > 0)
        biezacy_projekt.glowny_profil = -1;
    sg1.RowCount = sg1.FixedRows + 1;
    // Needs the new RowCount, or the cursor could stay on a removed row.
    sg1.Row = std::min(sg1.Row, sg1.RowCount - 1);

    biezacy_projekt.studzienki.clear();
    clear_undo_lists();
    biezacy_projekt.typoszeregi.clear();
    error_del(QChar(error_kind_all));
    biezacy_projekt.dane_proj = projekt_dane{};
    if (odswiez)
        project_notifier().notify(&ProjectNotifier::profiles_changed, uint16_t(0));
}

QString profile_name_prefix() { return read_lang_msg(QStringLiteral("msg_NewProfileName"), QStringLiteral("profil")); }

QString first_profile_name() { return profile_name_prefix() + QStringLiteral("1"); }

QString next_profile_name()
{
    const QString prefix = profile_name_prefix();
    return prefix + QString::number(new_profil_number(prefix));
}

QSet<QString> names_of_profiles()
{
    QSet<QString> names;
    names.reserve(qsizetype(odcinki.size()));
    for (const odcinek &o : odcinki)
        names.insert(o.nazwa);
    return names;
}

uint16_t new_profil_number(const QString &prefix) { return new_profil_number(prefix, names_of_profiles()); }

// Tries the numbers upwards: with profil1 and profil3 in use, from 1 gives 2. When nothing up to
// 254 is free, or from is above 254, the result is 255 without a lookup.
uint16_t new_profil_number(const QString &prefix, const QSet<QString> &names, uint16_t from)
{
    for (uint16_t n = from; n <= 254; ++n)
        if (!names.contains(prefix + QString::number(n)))
            return n;
    return 255;
}

// True for an empty list, where front() is not reached because the lambda runs only per element.
bool takie_same_odniesienia_rzednej_rury(const std::vector<odcinek> &profiles)
{
    return std::all_of(profiles.begin(), profiles.end(),
                       [&profiles](const odcinek &o) { return o.rzedna == profiles.front().rzedna; });
}
