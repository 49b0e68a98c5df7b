#include "files/open_save/saved_form_snapshot.h"

#include "core/model/project_state.h"
#include "files/project/project_bytes.h"
#include "files/project/project_file_format.h"
#include "files/project/project_writer.h"
#include "platform/parallel.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

// `work` for each profile of the open project; a large project's on several cores, as its
// file is written.
void each_profile(const std::function<void(std::size_t)> &work)
{
    long long nodes = 0;
    for (const odcinek &o : odcinki)
        nodes += static_cast<long long>(o.wezly.size());
    if (nodes < nodes_worth_a_thread || odcinki.size() < 2) {
        for (std::size_t i = 0; i < odcinki.size(); ++i)
            work(i);
        return;
    }
    platform::for_each_index(odcinki.size(), work, platform::file_work_threads);
}

} // namespace

namespace {

// A digest of every value the profile's section writes: the section without its node
// columns as bytes, then each node's cell values bit for bit. Equal values write equal text.
std::size_t values_digest(const odcinek &o)
{
    std::uint64_t h = qHash(profile_section_without_node_columns(o, 1), 0x9e3779b9u);
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    const auto bits = [](double d) {
        std::uint64_t v = 0;
        std::memcpy(&v, &d, sizeof v);
        return v;
    };
    mix(o.wezly.size());
    for (const wezel &w : o.wezly)
        for (const NodeColumn &column : node_columns) {
            if (column.pair) {
                mix(bits((w.*column.pair).s1));
                mix(bits((w.*column.pair).s2));
            } else if (column.real) {
                mix(bits(w.*column.real));
            } else if (column.text) {
                mix(qHash(w.*column.text));
            } else if (column.whole) {
                mix(std::uint64_t(column.whole(w)));
            }
        }
    return std::size_t(h);
}

} // namespace

SavedFormSnapshot::Profile SavedFormSnapshot::profile_of(const odcinek &o)
{
    ProjectBytes section(qsizetype(o.wezly.size()) * 200, false);
    zapisz_odcinek(o, 1, section);
    const QByteArray bytes = section.take();
    // Two seeds make the text's digest 128 bits wide: a change that keeps it is out of reach.
    return {o.idp, values_digest(o), bytes.size(), qHash(bytes, 0x5bd1e995u), qHash(bytes, 0x27d4eb2fu)};
}

bool SavedFormSnapshot::differs(const Profile &taken, const odcinek &o)
{
    if (values_digest(o) == taken.values)
        return false;
    const Profile now = profile_of(o);
    return now.size != taken.size || now.text != taken.text || now.text2 != taken.text2;
}

void SavedFormSnapshot::take(const QString &plik)
{
    profiles_.assign(odcinki.size(), Profile{});
    each_profile([this](std::size_t i) { profiles_[i] = profile_of(odcinki[i]); });
    tail_ = project_file_tail(plik);
    kept_ = kept_lines;
}

// The file is its profile sections, then the tail with the kept lines put among its lines
// by the sections and keys written: where every part is as taken, so is the file, and a
// part that differs shows in it.
bool SavedFormSnapshot::project_differs(const QString &plik) const
{
    if (profiles_.size() != odcinki.size() || kept_ != kept_lines || tail_ != project_file_tail(plik))
        return true;
    std::vector<char> differing(odcinki.size(), 0);
    each_profile([&](std::size_t i) {
        differing[i] = differs(profiles_[i], odcinki[i]);
    });
    return std::find(differing.begin(), differing.end(), 1) != differing.end();
}

bool SavedFormSnapshot::profile_differs(const odcinek &o) const
{
    const auto taken = std::find_if(profiles_.begin(), profiles_.end(), [&o](const Profile &p) { return p.idp == o.idp; });
    return taken == profiles_.end() || differs(*taken, o);
}
