/*
 * Takes a picture of the open project before an edit and turns it into one undo entry afterwards,
 * if the edit changed anything. Profiles, manholes and pipe systems are compared by the text the
 * writer makes of them, so a difference that is not saved does not count. Construct the step
 * before the edit and call record once after it, as recording moves the picture out.
 */
#include "files/project/project_step.h"

#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/state/project_modified.h"
#include "files/project/project_bytes.h"
#include "files/project/project_writer.h"
#include "files/project/tank_manhole_pipe_lines.h"

#include <map>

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

// The idp is kept instead of the index because it still names the same profile after a reorder; -1
// means no valid main profile.
int32_t main_profile_idp()
{
    const int16_t main = biezacy_projekt.glowny_profil;
    return main >= 0 && std::size_t(main) < odcinki.size() ? odcinki[std::size_t(main)].idp : -1;
}

} // namespace

// The section number is fixed at 1, because it is part of the header and p0 carries an extra line;
// the form thus does not depend on the profile's position.
QByteArray profile_saved_form(const odcinek &o)
{
    ProjectBytes out(qsizetype(o.wezly.size()) * 224 + 1024, false);
    zapisz_odcinek(o, 1, out);
    return out.take();
}

ProjectStep::ProjectStep(QString opis)
    : opis_(std::move(opis)), profiles_(odcinki), manholes_(biezacy_projekt.studzienki),
      manhole_lines_(manhole_lines()), pipe_lines_(pipe_lines())
{
    if (aktywny_profil < odcinki.size())
        active_idp_ = odcinki[aktywny_profil].idp;
    // forms_[i] belongs to profiles_[i]; differing_profiles relies on the two running in step.
    forms_.reserve(profiles_.size());
    for (const odcinek &o : profiles_)
        forms_.push_back(profile_saved_form(o));
    record_.dane_proj = biezacy_projekt.dane_proj;
    record_.typoszeregi = biezacy_projekt.typoszeregi;
    record_.next_typosz_id = biezacy_projekt.next_typosz_id;
    record_.glowny_idp = main_profile_idp();
    record_.offsets = drawing_offsets(biezacy_projekt);
}

namespace {

// The profiles of the picture whose saved form the project no longer holds: gone, or
// saved otherwise now; by index of the picture.
std::vector<std::size_t> differing_profiles(const std::vector<odcinek> &before, const std::vector<QByteArray> &forms)
{
    // Matched by idp, so a profile that only moved is not listed. With 1, 2, 3 in the picture and
    // 3, 1 now, 1 being edited, the result is indexes 0 and 1. An added profile shows up only in
    // same_order.
    std::map<uint16_t, std::size_t> now;
    for (std::size_t i = 0; i < odcinki.size(); ++i)
        now[odcinki[i].idp] = i;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto at = now.find(before[i].idp);
        if (at == now.end() || profile_saved_form(odcinki[at->second]) != forms[i])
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

bool ProjectStep::changed() const
{
    return !same_order(profiles_) || !differing_profiles(profiles_, forms_).empty() ||
           manhole_lines() != manhole_lines_ || pipe_lines() != pipe_lines_ ||
           biezacy_projekt.dane_proj != record_.dane_proj || biezacy_projekt.next_typosz_id != record_.next_typosz_id ||
           main_profile_idp() != record_.glowny_idp || drawing_offsets(biezacy_projekt) != record_.offsets;
}

bool ProjectStep::record(const QString &scalanie)
{
    if (!changed())
        return false;
    tundo e;
    e.opis = opis_;
    e.scalanie = scalanie;
    e.odc_id_ = active_idp_;
    for (const odcinek &o : profiles_)
        e.kolejnosc.push_back(o.idp);
    // The list of indexes is complete before the first profile is moved out. Unchanged profiles
    // appear in the entry by idp only.
    for (std::size_t i : differing_profiles(profiles_, forms_))
        e.profile.push_back(std::move(profiles_[i]));
    e.projekt = std::move(record_);
    // Both states are stored, and only when the saved lines differ; the later one is copied
    // because the project goes on using it.
    if (manhole_lines() != manhole_lines_) {
        e.studzienki_przed = std::move(manholes_);
        e.studzienki_po = biezacy_projekt.studzienki;
    }
    undo_push_project(std::move(e));
    mark_project_modified();
    return true;
}
