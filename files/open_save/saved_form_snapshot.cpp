#include "files/open_save/saved_form_snapshot.h"

#include "core/model/project_state.h"
#include "files/project/project_file_format.h"
#include "files/project/project_writer.h"
#include "platform/parallel.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool is_pair(CellForm form) { return form == CellForm::pair; }
bool is_real(CellForm form) { return form == CellForm::real || form == CellForm::slope; }
bool is_text(CellForm form) { return form == CellForm::text || form == CellForm::var || form == CellForm::var2; }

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

SavedFormSnapshot::Profile SavedFormSnapshot::profile_of(const odcinek &o)
{
    Profile p;
    p.idp = o.idp;
    p.section = profile_section_without_node_columns(o, 1);
    NodeCells &cells = p.cells;
    cells.nodes = o.wezly.size();
    std::size_t pairs = 0, reals = 0, wholes = 0, texts = 0;
    for (const NodeColumn &column : node_columns)
        ++(is_pair(column.form) ? pairs : is_real(column.form) ? reals : is_text(column.form) ? texts : wholes);
    cells.pairs.reserve(pairs * cells.nodes);
    cells.reals.reserve(reals * cells.nodes);
    cells.wholes.reserve(wholes * cells.nodes);
    cells.texts.reserve(texts * cells.nodes);
    for (const wezel &w : o.wezly)
        for (const NodeColumn &column : node_columns) {
            if (is_pair(column.form))
                cells.pairs.push_back(w.*column.pair);
            else if (is_real(column.form))
                cells.reals.push_back(w.*column.real);
            else if (is_text(column.form))
                cells.texts.push_back(w.*column.text);
            else
                cells.wholes.push_back(column.whole(w));
        }
    return p;
}

// Each node cell whose value is not the one taken, bit for bit, is written both ways.
bool SavedFormSnapshot::differs(const Profile &taken, const odcinek &o)
{
    const NodeCells &cells = taken.cells;
    if (cells.nodes != o.wezly.size() || taken.section != profile_section_without_node_columns(o, 1))
        return true;
    std::size_t pair = 0, real = 0, whole = 0, text = 0;
    for (const wezel &w : o.wezly)
        for (const NodeColumn &column : node_columns) {
            // The cell's text as taken against its text now, for a value that changed.
            const auto texts_differ = [&column, &w](const auto &set_taken_value) {
                wezel was;
                set_taken_value(was);
                return node_cell_text(column, was) != node_cell_text(column, w);
            };
            if (is_pair(column.form)) {
                const dwie_wart &value = cells.pairs[pair++];
                const dwie_wart &now = w.*column.pair;
                if (!(same_bits(value.s1, now.s1) && same_bits(value.s2, now.s2)) &&
                    texts_differ([&](wezel &was) { was.*column.pair = value; }))
                    return true;
            } else if (is_real(column.form)) {
                const double value = cells.reals[real++];
                if (!same_bits(value, w.*column.real) && texts_differ([&](wezel &was) { was.*column.real = value; }))
                    return true;
            } else if (is_text(column.form)) {
                const QString &value = cells.texts[text++];
                if (value != w.*column.text && texts_differ([&](wezel &was) { was.*column.text = value; }))
                    return true;
            } else if (cells.wholes[whole++] != column.whole(w)) {
                return true; // an integer's text differs wherever the integer does
            }
        }
    return false;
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
    each_profile([&](std::size_t i) { differing[i] = differs(profiles_[i], odcinki[i]); });
    return std::find(differing.begin(), differing.end(), 1) != differing.end();
}

bool SavedFormSnapshot::profile_differs(const odcinek &o) const
{
    const auto taken = std::find_if(profiles_.begin(), profiles_.end(), [&o](const Profile &p) { return p.idp == o.idp; });
    return taken == profiles_.end() || differs(*taken, o);
}
