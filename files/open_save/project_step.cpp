/*
 * Pictures the project before a command and afterwards turns the difference into one undo entry.
 * Profiles, manholes and pipe systems are compared by their written form, so a change that the
 * written form does not show is not seen. The constructor takes the picture, and the later checks
 * write the live project out the same way and compare. When record makes an entry it moves the
 * pictured data into it, which leaves the step spent, so no check may follow.
 */
#include "files/open_save/project_step.h"

#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/state/project_modified.h"
#include "files/project/project_bytes.h"
#include "files/project/project_file_format.h"
#include "files/open_save/project_step_settings.h"
#include "files/project/project_writer.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "platform/parallel.h"

#include <map>

QByteArray profile_saved_form(const odcinek &o)
{
    ProjectBytes out(qsizetype(o.wezly.size()) * 224 + 1024, false);
    zapisz_odcinek(o, 1, out);
    return out.take();
}

namespace {

QStringList manhole_lines()
{
    QStringList lines;
    write_sump_lines(biezacy_projekt.studzienki, lines);
    return lines;
}

QStringList pipe_lines()
{
    QStringList lines;
    write_pipe_sections(biezacy_projekt.typoszeregi, lines);
    return lines;
}

// The main profile is known by its idp, not its place: with idp 7 moved from index 2 to 0 this
// still gives 7. An index outside the list gives -1.
int32_t main_profile_idp()
{
    const int16_t main = biezacy_projekt.glowny_profil;
    return main >= 0 && std::size_t(main) < odcinki.size() ? odcinki[std::size_t(main)].idp : -1;
}

// The saved form of each of `profiles`; a large project's on several cores, as its file is
// written.
std::vector<QByteArray> saved_forms(const std::vector<odcinek> &profiles)
{
    // Sized beforehand, so that each call of work fills only its own element and the threads need
    // no lock.
    std::vector<QByteArray> forms(profiles.size());
    long long nodes = 0;
    for (const odcinek &o : profiles)
        nodes += static_cast<long long>(o.wezly.size());
    const auto work = [&](std::size_t i) { forms[i] = profile_saved_form(profiles[i]); };
    if (nodes < nodes_worth_a_thread || profiles.size() < 2) {
        for (std::size_t i = 0; i < profiles.size(); ++i)
            work(i);
    } else {
        platform::for_each_index(profiles.size(), work, platform::file_work_threads);
    }
    return forms;
}

} // namespace

ProjectStep::ProjectStep(QString opis)
    : opis_(std::move(opis)), profiles_(copy_aside(odcinki)), manholes_(biezacy_projekt.studzienki),
      manhole_lines_(manhole_lines()), pipe_lines_(pipe_lines())
{
    if (aktywny_profil < odcinki.size())
        active_idp_ = odcinki[aktywny_profil].idp;
    // Made from the copy, so that forms_[i] belongs to profiles_[i] whatever the command does to
    // odcinki.
    forms_ = saved_forms(profiles_);
    record_.dane_proj = biezacy_projekt.dane_proj;
    record_.typoszeregi = biezacy_projekt.typoszeregi;
    record_.next_typosz_id = biezacy_projekt.next_typosz_id;
    record_.glowny_idp = main_profile_idp();
    record_.offsets = drawing_offsets(biezacy_projekt);
    set_settings_put_back(put_back_project_settings);
    settings_ = project_settings_values();
}

namespace {

// The profiles of the picture whose saved form the project no longer holds: gone, or
// saved otherwise now; by index of the picture.
std::vector<std::size_t> differing_profiles(const std::vector<odcinek> &before, const std::vector<QByteArray> &forms)
{
    // Profiles are matched by idp, so one that only moved is not listed; moves and additions show
    // in same_order. With 3, 5 pictured and 5, 8 now, index 0 is listed as gone, 5 is compared by
    // its form, and 8 is not looked at.
    std::map<uint16_t, std::size_t> now;
    for (std::size_t i = 0; i < odcinki.size(); ++i)
        now[odcinki[i].idp] = i;
    const std::vector<QByteArray> forms_now = saved_forms(odcinki);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto at = now.find(before[i].idp);
        if (at == now.end() || forms_now[at->second] != forms[i])
            out.push_back(i);
    }
    return out;
}

bool same_order(const std::vector<odcinek> &before)
{
    if (before.size() != odcinki.size())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].idp != odcinki[i].idp)
            return false;
    return true;
}

} // namespace

bool ProjectStep::record_changed() const
{
    return manhole_lines() != manhole_lines_ || pipe_lines() != pipe_lines_ ||
           biezacy_projekt.dane_proj != record_.dane_proj || biezacy_projekt.next_typosz_id != record_.next_typosz_id ||
           main_profile_idp() != record_.glowny_idp || drawing_offsets(biezacy_projekt) != record_.offsets;
}

bool ProjectStep::project_changed() const
{
    // The profiles are written out last, and only when the cheaper checks have found no
    // difference.
    return !same_order(profiles_) || record_changed() || !differing_profiles(profiles_, forms_).empty();
}

bool ProjectStep::changed() const { return project_changed() || !changed_settings(settings_).empty(); }

namespace {

std::function<void()> &settle_after_step()
{
    // Created at the first call, so it exists however early the setter runs.
    static std::function<void()> settle;
    return settle;
}

} // namespace

void set_step_settle(std::function<void()> settle) { settle_after_step() = std::move(settle); }

bool ProjectStep::record(const QString &scalanie)
{
    std::vector<std::size_t> differing = differing_profiles(profiles_, forms_);
    if (differing.empty() && same_order(profiles_) && !record_changed() && changed_settings(settings_).empty())
        return false;
    // A command may change what other profiles compute from (the networks' flows, the
    // main profile, the pipe systems, the order of the profiles): the project is brought
    // to the state a look at it would bring, and the entry holds that too.
    if (const std::function<void()> &settle = settle_after_step(); settle && !settled_) {
        settle();
        // Compared again because settling may have changed further profiles, whose earlier state
        // the entry must hold too.
        differing = differing_profiles(profiles_, forms_);
    }
    tundo e;
    e.opis = opis_;
    e.scalanie = scalanie;
    e.odc_id_ = active_idp_;
    // The order is read while profiles_ is still whole; the next loop moves profiles out of it.
    for (const odcinek &o : profiles_)
        e.kolejnosc.push_back(o.idp);
    // Deleted profiles are among these. One the command added is not; its idp is merely absent
    // from kolejnosc.
    for (std::size_t i : differing)
        e.profile.push_back(std::move(profiles_[i]));
    e.projekt = std::move(record_);
    e.ustawienia = changed_settings(settings_);
    // The manholes go in as a pair, before and after, and only when their lines differ; the later
    // state is the settled one.
    if (manhole_lines() != manhole_lines_) {
        e.studzienki_przed = std::move(manholes_);
        e.studzienki_po = biezacy_projekt.studzienki;
    }
    undo_push_project(std::move(e));
    mark_project_modified();
    return true;
}
