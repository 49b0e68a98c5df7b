#include "files/open_save/saved_form_snapshot.h"

#include "core/model/project_state.h"
#include "core/helpers/number_helpers.h"
#include "files/project/project_bytes.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "files/project/project_writer.h"
#include "platform/parallel.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

// work(i) for each profile place of `places`; a large project's on several cores, as its
// file is written.
void each_of(const std::vector<std::size_t> &places, const std::function<void(std::size_t)> &work)
{
    long long nodes = 0;
    for (const std::size_t i : places)
        if (i < odcinki.size())
            nodes += static_cast<long long>(odcinki[i].wezly.size());
    const auto one = [&](std::size_t k) { work(places[k]); };
    platform::for_each_index(places.size(), one,
                             nodes < nodes_worth_a_thread || places.size() < 2 ? 1 : platform::file_work_threads);
}

std::vector<std::size_t> every_profile()
{
    std::vector<std::size_t> places(odcinki.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = i;
    return places;
}

// `work` for each profile of the open project.
void each_profile(const std::function<void(std::size_t)> &work) { each_of(every_profile(), work); }

} // namespace

namespace {

std::uint64_t bits(double d)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// A digest of the values of the node's cells, bit for bit: equal values write equal text.
std::size_t values_digest(const wezel &w)
{
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    for (const NodeColumn &column : node_columns) {
        if (column.pair) {
            mix(bits((w.*column.pair).s1));
            mix(bits((w.*column.pair).s2));
        } else if (column.single_number()) {
            mix(bits(column.number_of(w)));
        } else if (column.textual()) {
            mix(qHash(column.text_of(w)));
        } else if (column.whole) {
            mix(std::uint64_t(column.whole(w)));
        }
    }
    return std::size_t(h);
}

} // namespace

SavedFormSnapshot::Profile SavedFormSnapshot::profile_of(const odcinek &o, int index)
{
    Profile p{o.idp, index, profile_section_without_node_columns(o, 1), {}};
    p.nodes.reserve(o.wezly.size());
    for (const wezel &w : o.wezly)
        p.nodes.push_back(values_digest(w));
    return p;
}

namespace {
bool same_values(const std::vector<std::size_t> &taken, const odcinek &o)
{
    if (taken.size() != o.wezly.size())
        return false;
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (taken[i] != values_digest(o.wezly[i]))
            return false;
    return true;
}
} // namespace

namespace {

// The node-column lines of a section, by key: the value of each column's first line.
std::vector<std::optional<QByteArrayView>> node_column_values(QByteArrayView section)
{
    std::vector<std::optional<QByteArrayView>> values(node_columns.size());
    qsizetype at = 0;
    while (at < section.size()) {
        qsizetype end = section.indexOf('\n', at);
        end = end < 0 ? section.size() : end;
        QByteArrayView line = section.sliced(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        at = end + 1;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArrayView key = line.first(equals);
        for (std::size_t c = 0; c < node_columns.size(); ++c)
            if (!values[c] && key == QByteArrayView(node_columns[c].key)) {
                values[c] = line.sliced(equals + 1);
                break;
            }
    }
    return values;
}

bool numeric(CellForm form)
{
    return form != CellForm::text && form != CellForm::var && form != CellForm::var2;
}

// Whether two texts of a number cell hold the same number, whichever decimal separator
// wrote each.
bool same_number(QByteArrayView a, QByteArrayView b)
{
    if (a == b)
        return true;
    double x = 0.0;
    double y = 0.0;
    return parse_number_any_separator(QString::fromLatin1(a), &x) &&
           parse_number_any_separator(QString::fromLatin1(b), &y) && x == y;
}

// The parts of `text` between the occurrences of `separator`.
std::vector<QByteArrayView> parts_of(QByteArrayView text, QByteArrayView separator)
{
    std::vector<QByteArrayView> parts;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = text.indexOf(separator, at);
        if (end < 0)
            break;
        parts.push_back(text.sliced(at, end - at));
        at = end + separator.size();
    }
    parts.push_back(text.sliced(at));
    return parts;
}

// Whether two values of a numeric node column hold the same numbers: cells ended by "¤",
// the two sides of a pair parted by "/".
bool same_numbers(QByteArrayView a, QByteArrayView b)
{
    static const QByteArray list_end = QString(list_separator).toUtf8();
    const std::vector<QByteArrayView> cells_a = parts_of(a, list_end);
    const std::vector<QByteArrayView> cells_b = parts_of(b, list_end);
    if (cells_a.size() != cells_b.size())
        return false;
    for (std::size_t i = 0; i < cells_a.size(); ++i) {
        const std::vector<QByteArrayView> sides_a = parts_of(cells_a[i], "/");
        const std::vector<QByteArrayView> sides_b = parts_of(cells_b[i], "/");
        if (sides_a.size() != sides_b.size())
            return false;
        for (std::size_t s = 0; s < sides_a.size(); ++s)
            if (!same_number(sides_a[s], sides_b[s]))
                return false;
    }
    return true;
}

// Whether the node columns of section `now` hold what those of the file's section `file`
// hold: the same texts, and the same numbers whichever decimal separator wrote them (a
// project saved under the point holds the values it holds under the comma).
bool same_node_columns(QByteArrayView now, QByteArrayView file)
{
    const auto written = node_column_values(now);
    const auto held = node_column_values(file);
    for (std::size_t c = 0; c < node_columns.size(); ++c) {
        if (!written[c] && !held[c])
            continue;
        if (!written[c] || !held[c])
            return false;
        if (*written[c] != *held[c] && !(numeric(node_columns[c].form) && same_numbers(*written[c], *held[c])))
            return false;
    }
    return true;
}

// Of a number's text in the writer's form (scan_plain_decimal), its value bit for bit, a
// zero without its sign; nullopt for any other text.
std::optional<std::uint64_t> plain_number(QByteArrayView text)
{
    double value = 0.0;
    const char *const end = text.data() + text.size();
    if (text.isEmpty() || scan_plain_decimal(text.data(), end, &value) != end)
        return std::nullopt;
    return bits(value == 0.0 ? 0.0 : value);
}

// A digest of the values of a section's node columns: two sections hold the same values
// (same_node_columns) where their digests are equal. With `file`, nullopt where a number
// cell's text is not a plain number (its value is then told by the file's own text).
std::optional<std::size_t> node_columns_digest(QByteArrayView section, bool file)
{
    static const QByteArray list_end = QString(list_separator).toUtf8();
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    const auto values = node_column_values(section);
    for (std::size_t c = 0; c < node_columns.size(); ++c) {
        if (!values[c]) {
            mix(1);
            continue;
        }
        if (!numeric(node_columns[c].form)) {
            mix(2);
            mix(qHash(*values[c]));
            continue;
        }
        mix(3);
        // Its cells, each ended by the list's end, their sides parted by "/".
        const QByteArrayView value = *values[c];
        qsizetype at = 0;
        for (;;) {
            qsizetype end = at;
            const char *const bytes = value.data();
            const char end_lead = list_end[0];
            while (end < value.size() && bytes[end] != '/' &&
                   !(bytes[end] == end_lead && value.sliced(end).startsWith(list_end)))
                ++end;
            const QByteArrayView side = value.sliced(at, end - at);
            std::optional<std::uint64_t> plain = plain_number(side);
            if (!plain && file && !side.isEmpty())
                return std::nullopt;
            // This writer's own text in another form is read the general way.
            if (!plain && !side.isEmpty())
                if (const std::optional<double> read = read_real(std::string_view(side.data(), std::size_t(side.size()))))
                    plain = bits(*read == 0.0 ? 0.0 : *read);
            mix(plain ? 5 : 6);
            mix(plain ? *plain : qHash(side));
            if (end == value.size())
                break;
            const bool next_side = value[end] == '/';
            mix(next_side ? 7 : 4);
            at = end + (next_side ? 1 : list_end.size());
        }
    }
    return std::size_t(h);
}

} // namespace

// The section without its node columns is compared as this writer wrote it when the
// profile was taken; the node columns, where their values moved at all, with the file's
// own lines, by their values.
bool SavedFormSnapshot::differs(const Profile &taken, const odcinek &o) const
{
    if (taken.section != profile_section_without_node_columns(o, 1))
        return true;
    if (same_values(taken.nodes, o))
        return false;
    ProjectBytes now(qsizetype(o.wezly.size()) * 224 + 4096, false);
    zapisz_odcinek(o, taken.index, now);
    if (by_digest_) {
        const auto index = std::size_t(taken.index);
        return index >= file_digests_.size() || !file_digests_[index] ||
               *node_columns_digest(now.take(), false) != *file_digests_[index];
    }
    const QByteArrayView file = file_section(taken.index);
    return file.isEmpty() || !same_node_columns(now.take(), file);
}

QByteArrayView SavedFormSnapshot::file_section(int index) const
{
    const QByteArray &bytes = file_;
    {
        const std::lock_guard<std::mutex> lock(sections_lock_);
        if (!sections_) {
            // Each line "[p<n>]" starts section n, which runs up to the next line in brackets.
            sections_.emplace();
            qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
            int open_index = -1;
            qint64 open_at = 0;
            const auto close = [&](qsizetype end) {
                if (open_index >= 0) {
                    if (sections_->size() <= std::size_t(open_index))
                        sections_->resize(std::size_t(open_index) + 1, {0, 0});
                    (*sections_)[std::size_t(open_index)] = {open_at, end - open_at};
                }
                open_index = -1;
            };
            while (at < bytes.size()) {
                qsizetype end = bytes.indexOf('\n', at);
                end = end < 0 ? bytes.size() : end + 1;
                if (bytes[at] == '[') {
                    close(at);
                    const QByteArrayView line = QByteArrayView(bytes).sliced(at, end - at).trimmed();
                    bool number = false;
                    const int n = line.startsWith("[p") && line.endsWith("]") ? line.sliced(2, line.size() - 3).toInt(&number) : -1;
                    if (number && n >= 0 && n <= 65535) {
                        open_index = n;
                        open_at = at;
                    }
                }
                at = end;
            }
            close(bytes.size());
        }
    }
    if (index < 0 || std::size_t(index) >= sections_->size() || (*sections_)[std::size_t(index)].second == 0)
        return {};
    const auto [offset, length] = (*sections_)[std::size_t(index)];
    return QByteArrayView(bytes).sliced(offset, length);
}

void SavedFormSnapshot::take(const QString &plik, const QByteArray &read)
{
    take_file(plik, read);
    take_profiles(every_profile());
}

void SavedFormSnapshot::take_file(const QString &plik, const QByteArray &read)
{
    read_file(read);
    take_file(plik);
}

void SavedFormSnapshot::read_file(const QByteArray &read, bool digest_now)
{
    file_ = read;
    sections_.reset();
    by_digest_ = false;
    file_digests_.clear();
    digested_.clear();
    if (digest_now) {
        file_section(0);
        std::vector<std::size_t> every_section(sections_->size());
        for (std::size_t i = 0; i < every_section.size(); ++i)
            every_section[i] = i;
        digest_sections(every_section);
    }
}

void SavedFormSnapshot::digest_sections(const std::vector<std::size_t> &indices)
{
    if (file_.isNull())
        return;
    file_section(0);
    const std::size_t sections = sections_->size();
    file_digests_.resize(sections);
    digested_.resize(sections, 0);
    long long bytes = 0;
    std::vector<std::size_t> left;
    for (const std::size_t i : indices)
        if (i < sections && !digested_[i]) {
            left.push_back(i);
            bytes += (*sections_)[i].second;
        }
    platform::for_each_index(
        left.size(),
        [&](std::size_t k) {
            const std::size_t i = left[k];
            const QByteArrayView section = file_section(int(i));
            file_digests_[i] = section.isEmpty() ? std::nullopt : node_columns_digest(section, true);
            digested_[i] = section.isEmpty() || file_digests_[i] ? 1 : 2;
        },
        bytes < nodes_worth_a_thread * 200 || left.size() < 2 ? 1 : platform::file_work_threads);
    // Once every section holds plain numbers, their digests take the place of the bytes.
    if (std::all_of(digested_.begin(), digested_.end(), [](char d) { return d == 1; })) {
        release_file();
        by_digest_ = true;
    }
}

void SavedFormSnapshot::take_file(const QString &plik)
{
    profiles_.assign(odcinki.size(), Profile{});
    tail_ = project_file_tail(plik);
    kept_ = kept_lines;
}

void SavedFormSnapshot::take_profiles(const std::vector<std::size_t> &places)
{
    each_of(places, [this](std::size_t i) {
        if (i < profiles_.size() && i < odcinki.size())
            profiles_[i] = profile_of(odcinki[i], int(i));
    });
    digest_sections(places);
}

// The file is its profile sections, then the tail with the kept lines put among its lines
// by the sections and keys written: where every part is as taken, so is the file, and a
// part that differs shows in it.
bool SavedFormSnapshot::project_differs(const QString &plik) const
{
    if (rest_differs(plik))
        return true;
    std::vector<char> differing(odcinki.size(), 0);
    each_profile([&](std::size_t i) { differing[i] = differs(profiles_[i], odcinki[i]); });
    return std::find(differing.begin(), differing.end(), 1) != differing.end();
}

bool SavedFormSnapshot::rest_differs(const QString &plik) const
{
    if (profiles_.size() != odcinki.size() || kept_ != kept_lines || tail_ != project_file_tail(plik))
        return true;
    for (std::size_t i = 0; i < odcinki.size(); ++i)
        if (profiles_[i].idp != odcinki[i].idp)
            return true;
    return false;
}

bool SavedFormSnapshot::profile_differs_at(std::size_t i, const odcinek &o) const
{
    if (i < profiles_.size() && profiles_[i].idp == o.idp)
        return differs(profiles_[i], o);
    return profile_differs(o);
}

bool SavedFormSnapshot::values_moved_at(std::size_t i, const odcinek &o) const
{
    return profiles_.size() == odcinki.size() && i < profiles_.size() && profiles_[i].idp == o.idp &&
           !same_values(profiles_[i].nodes, o);
}

void SavedFormSnapshot::let_go_of_file()
{
    std::vector<std::size_t> kept_as_read;
    for (std::size_t i = 0; i < odcinki.size(); ++i)
        if (values_moved_at(i, odcinki[i]) && !differs(profiles_[i], odcinki[i]))
            kept_as_read.push_back(i);
    take_profiles(kept_as_read);
    drop_file();
}

void SavedFormSnapshot::drop_file()
{
    release_file();
    file_digests_.clear();
    digested_.clear();
}

void SavedFormSnapshot::release_file()
{
    file_ = QByteArray();
    sections_.reset();
}

bool SavedFormSnapshot::profile_differs(const odcinek &o) const
{
    const auto taken = std::find_if(profiles_.begin(), profiles_.end(), [&o](const Profile &p) { return p.idp == o.idp; });
    return taken == profiles_.end() || differs(*taken, o);
}
