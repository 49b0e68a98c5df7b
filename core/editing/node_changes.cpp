#include "core/editing/node_changes.h"

#include "core/model/id_index.h"
#include "core/model/node_name_index.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "platform/name_hash.h"


#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Finds the nodes of a list of changes by their ids: the profiles through one index, the
// nodes of each profile through a table of every id (the first node bearing it, as a scan
// finds it) made at its first lookup, so that a step over every node of a long profile
// finds them in linear time. Valid while no node or profile is added, removed or moved.
class NodeFinder {
public:
    NodeFinder() : profiles_(profile_id_index(odcinki)), nodes_(odcinki.size()) {}

    // The node `id` of the profile `idp`, or null when either is gone; `tab` its profile.
    wezel *find(uint16_t idp, uint16_t id, int32_t *tab = nullptr)
    {
        // The changes of a step come profile by profile: the last profile found is asked
        // for again far more often than another.
        if (!last_ || last_->first != idp)
            last_ = std::make_pair(idp, profiles_.index_of(idp));
        const std::optional<uint16_t> p = last_->second;
        if (tab)
            *tab = p ? int32_t(*p) : -1;
        if (!p)
            return nullptr;
        std::vector<int32_t> &by_id = nodes_[*p];
        std::vector<wezel> &nodes = odcinki[*p].wezly;
        const std::size_t n = std::min<std::size_t>(nodes.size(), std::size_t(UINT16_MAX) + 1);
        if (by_id.empty() && n > 0) {
            // A place for every id up to the highest the profile holds (its node count,
            // where the ids are numbered from 1).
            uint16_t highest = 0;
            for (std::size_t i = 0; i < n; ++i)
                highest = std::max(highest, nodes[i].id);
            by_id.assign(std::size_t(highest) + 1, -1);
            for (std::size_t i = 0; i < n; ++i)
                if (by_id[nodes[i].id] < 0)
                    by_id[nodes[i].id] = int32_t(i);
        }
        const int32_t i = id < by_id.size() ? by_id[id] : -1;
        return i < 0 ? nullptr : &nodes[std::size_t(i)];
    }

private:
    IdIndex profiles_;
    std::optional<std::pair<uint16_t, std::optional<uint16_t>>> last_; // idp and its index
    std::vector<std::vector<int32_t>> nodes_; // by profile index: node index by id, -1 none
};

// The fields a cell edit writes, directly or through the recomputation of its profile,
// numbered in this order: pairs, then numbers, then texts, then whole numbers.
constexpr dwie_wart wezel::*pair_fields[] = {
    &wezel::ter, &wezel::ter_ef, &wezel::terp, &wezel::terp_ef, &wezel::dno,     &wezel::zag,
    &wezel::fi,  &wezel::lin,    &wezel::lin_ef, &wezel::lin2,  &wezel::lin2_ef, &wezel::szer,
    &wezel::zag_ter, &wezel::zag_terp,
};
constexpr double wezel::*double_fields[] = {
    &wezel::dlug, &wezel::spad, &wezel::odl, &wezel::kat, &wezel::flow,
    &wezel::rad,  &wezel::rad_h, &wezel::wsplx, &wezel::wsply,
    // derived by the recomputation, which reads some of them back
    &wezel::dlug2, &wezel::dx, &wezel::dy, &wezel::kierunek, &wezel::luk_dx, &wezel::luk_dy,
    &wezel::linia_a, &wezel::linia_b, &wezel::sflow, &wezel::flow_przylaczy, &wezel::dno_min,
};
// The texts; the name, written through its own class, has no member pointer here.
QString wezel::*const text_fields[] = {
    &wezel::mat, &wezel::obiekt, &wezel::kom, nullptr, &wezel::var, &wezel::var2,
};
constexpr int name_text = 3;

const QString &text_of(const wezel &w, int f)
{
    return f == name_text ? w.wez.text() : w.*text_fields[f];
}

void set_text(wezel &w, int f, const QString &v)
{
    if (f == name_text)
        w.wez = v;
    else
        w.*text_fields[f] = v;
}
constexpr int pair_count = int(std::size(pair_fields));
constexpr int double_count = int(std::size(double_fields));
constexpr int text_count = int(std::size(text_fields));
constexpr int integer_count = 4; // scale, tidx, typosz_idx, typosz_idx2
constexpr int field_count = pair_count + double_count + text_count + integer_count;
static_assert(pair_count == NodeValues::pair_count && text_count == NodeValues::text_count &&
              double_count + integer_count == NodeValues::number_count);

double integer_value(const wezel &w, int i)
{
    switch (i) {
    case 0: return w.scale;
    case 1: return w.tidx;
    case 2: return w.typosz_idx;
    default: return w.typosz_idx2;
    }
}

void set_integer(wezel &w, int i, double v)
{
    switch (i) {
    case 0: w.scale = int32_t(v); break;
    case 1: w.tidx = int16_t(v); break;
    case 2: w.typosz_idx = int32_t(v); break;
    default: w.typosz_idx2 = int32_t(v); break;
    }
}

struct Value {
    dwie_wart number;
    QString text;
    bool operator==(const Value &o) const
    {
        return number.s1 == o.number.s1 && number.s2 == o.number.s2 && text == o.text;
    }
};

Value get(const wezel &w, int f)
{
    if (f < pair_count)
        return {w.*pair_fields[f], {}};
    f -= pair_count;
    if (f < double_count)
        return {{w.*double_fields[f], 0.0}, {}};
    f -= double_count;
    if (f < text_count)
        return {{}, text_of(w, f)};
    return {{integer_value(w, f - text_count), 0.0}, {}};
}

Value get(const NodeValues &v, int f)
{
    if (f < pair_count)
        return {v.pairs[std::size_t(f)], {}};
    f -= pair_count;
    if (f < double_count)
        return {{v.numbers[std::size_t(f)], 0.0}, {}};
    f -= double_count;
    if (f < text_count)
        return {{}, v.texts[std::size_t(f)]};
    return {{v.numbers[std::size_t(double_count + f - text_count)], 0.0}, {}};
}

// Whether field f of the picture equals the node's, without copying either.
bool same_field(const NodeValues &v, const wezel &w, int f)
{
    if (f < pair_count) {
        const dwie_wart &now = w.*pair_fields[f];
        return v.pairs[std::size_t(f)].s1 == now.s1 && v.pairs[std::size_t(f)].s2 == now.s2;
    }
    f -= pair_count;
    if (f < double_count)
        return v.numbers[std::size_t(f)] == w.*double_fields[f];
    f -= double_count;
    if (f < text_count)
        return v.texts[std::size_t(f)] == text_of(w, f);
    return v.numbers[std::size_t(double_count + f - text_count)] == integer_value(w, f - text_count);
}

// The numbers of the node's pictured fields in the order of NodeValues: the pairs, then
// the numbers and whole numbers.
void gather_numbers(const wezel &w, std::array<dwie_wart, pair_count> &pairs,
                    std::array<double, NodeValues::number_count> &numbers)
{
    // Unrolled, each field is read at its own offset.
#pragma GCC unroll 32
    for (int f = 0; f < pair_count; ++f)
        pairs[std::size_t(f)] = w.*pair_fields[f];
#pragma GCC unroll 32
    for (int f = 0; f < double_count; ++f)
        numbers[std::size_t(f)] = w.*double_fields[f];
#pragma GCC unroll 8
    for (int f = 0; f < integer_count; ++f)
        numbers[std::size_t(double_count + f)] = integer_value(w, f);
}

// Node w (index idx of profile tab) pictured into `pic` where it lies: a picture holds
// several hundred bytes, which a picture made aside and moved into a long list copies
// again.
void picture_into(NodePicture &pic, uint16_t tab, uint16_t idx, const wezel &w)
{
    pic.tab = tab;
    pic.idx = idx;
    pic.id = w.id;
    pic.nan = false;
    std::array<QString, NodeValues::text_count> &texts = pic.przed.texts;
    texts[0] = w.mat;
    texts[1] = w.obiekt;
    texts[2] = w.kom;
    texts[3] = w.wez.text();
    texts[4] = w.var;
    texts[5] = w.var2;
    gather_numbers(w, pic.przed.pairs, pic.przed.numbers);
}

// The same at the end of `out`.
NodePicture &picture_into(std::vector<NodePicture> &out, uint16_t tab, uint16_t idx, const wezel &w)
{
    NodePicture &pic = out.emplace_back();
    picture_into(pic, tab, idx, w);
    return pic;
}

// Whether every pictured text of the node is the picture's; a text the picture shares with
// the node is the same text without a look at its characters.
bool same_texts(const NodeValues &v, const wezel &w)
{
    for (int f = 0; f < text_count; ++f) {
        const QString &was = v.texts[std::size_t(f)];
        const QString &now = text_of(w, f);
        if ((was.constData() != now.constData() || was.size() != now.size()) && was != now)
            return false;
    }
    return true;
}

// Whether every pictured field of the node holds the value of the picture (as
// same_field tells it), told in one sweep.
bool all_alike(const NodeValues &v, const wezel &w)
{
    bool alike = true;
#pragma GCC unroll 32
    for (int f = 0; f < pair_count; ++f) {
        const dwie_wart &now = w.*pair_fields[f];
        const dwie_wart &was = v.pairs[std::size_t(f)];
        alike &= (was.s1 == now.s1) & (was.s2 == now.s2);
    }
#pragma GCC unroll 32
    for (int f = 0; f < double_count; ++f)
        alike &= v.numbers[std::size_t(f)] == w.*double_fields[f];
    if (!alike)
        return false;
    for (int f = 0; f < integer_count; ++f)
        if (v.numbers[std::size_t(double_count + f)] != integer_value(w, f))
            return false;
    return same_texts(v, w);
}

// Whether field f of the node holds the number `number` (a number field as the left half)
// or the text `text`, without copying either.
bool holds(const wezel &w, int f, const dwie_wart &number, const QString &text)
{
    if (f < pair_count) {
        const dwie_wart &now = w.*pair_fields[f];
        return now.s1 == number.s1 && now.s2 == number.s2 && text.isEmpty();
    }
    f -= pair_count;
    if (f < double_count)
        return w.*double_fields[f] == number.s1 && number.s2 == 0.0 && text.isEmpty();
    f -= double_count;
    if (f < text_count)
        return text_of(w, f) == text && number.s1 == 0.0 && number.s2 == 0.0;
    return integer_value(w, f - text_count) == number.s1 && number.s2 == 0.0 && text.isEmpty();
}

void set(wezel &w, int f, const dwie_wart &number, const QString &text)
{
    if (f < pair_count) {
        w.*pair_fields[f] = number;
        return;
    }
    f -= pair_count;
    if (f < double_count) {
        w.*double_fields[f] = number.s1;
        return;
    }
    f -= double_count;
    if (f < text_count) {
        set_text(w, f, text);
        return;
    }
    set_integer(w, f - text_count, number.s1);
}

// Whether any field of the node differs from the picture.
bool differs(const NodeValues &v, const wezel &w)
{
    if (all_alike(v, w))
        return false;
    for (int f = 0; f < field_count; ++f)
        if (!same_field(v, w, f) && !(get(v, f) == get(w, f)))
            return true;
    return false;
}

} // namespace

bool same_node_values(const wezel &a, const wezel &b)
{
    for (int f = 0; f < field_count; ++f)
        if (!(get(a, f) == get(b, f)))
            return false;
    return true;
}

namespace {

// Of each profile but `except` (told nothing of), whether it holds a node named `name1` or
// `name2`; none without a name.
std::vector<bool> profiles_holding(std::size_t except, const QString &name1, const QString &name2)
{
    std::vector<bool> holding(odcinki.size(), false);
    if (name1.isEmpty() && name2.isEmpty())
        return holding;
    const auto namesake = [&](const wezel &w) { return bears_name(w.wez, name1) || bears_name(w.wez, name2); };
    // Where the project's index of names stands, it tells them.
    if (const std::shared_ptr<const NodeNameIndex> index = NodeNameIndex::at_hand()) {
        std::vector<node_place> places;
        index->places_named(name1, places);
        index->places_named(name2, places);
        for (const node_place &at : places)
            holding[at.profile] = true;
        return holding;
    }
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        holding[p] = p != except && std::any_of(odcinki[p].wezly.begin(), odcinki[p].wezly.end(), namesake);
    return holding;
}

} // namespace

std::vector<NodePicture> picture_nodes(uint16_t tab, int n, const QString &name1, const QString &name2)
{
    std::vector<NodePicture> out;
    if (n < 0 && tab < odcinki.size())
        out.reserve(odcinki[tab].wezly.size());
    const auto namesake = [&](const wezel &w) { return bears_name(w.wez, name1) || bears_name(w.wez, name2); };
    // Without a name to look for, the other profiles hold no namesake.
    const bool sought = !name1.isEmpty() || !name2.isEmpty();
    const std::vector<bool> holding = profiles_holding(tab, name1, name2);
    // Without a name sought only `tab` is pictured: a step over every profile pictures each
    // in turn, and walking the others each time made it grow with the square of their number.
    const std::size_t from = sought ? 0 : tab;
    const std::size_t to = sought ? odcinki.size() : std::min<std::size_t>(std::size_t(tab) + 1, odcinki.size());
    for (std::size_t p = from; p < to; ++p) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        if (p == tab) {
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (n < 0 || int(i) == n || (sought && namesake(nodes[i])))
                    picture_into(out, uint16_t(p), uint16_t(i), nodes[i]);
        } else if (holding[p]) {
            // A profile holding a namesake is recomputed when the namesake changes, and
            // that may change any of its nodes.
            for (std::size_t i = 0; i < nodes.size(); ++i)
                picture_into(out, uint16_t(p), uint16_t(i), nodes[i]);
        }
    }
    return out;
}

bool namesakes_elsewhere(uint16_t tab, const QString &name1, const QString &name2)
{
    const std::vector<bool> holding = profiles_holding(tab, name1, name2);
    for (std::size_t p = 0; p < holding.size(); ++p)
        if (p != tab && holding[p])
            return true;
    return false;
}

bool picture_differs(const NodePicture &pic)
{
    const wezel *now = node_at(pic.tab, pic.idx, odcinki);
    return !now || now->id != pic.id || differs(pic.przed, *now);
}

std::vector<uint16_t> pictured_profiles(const std::vector<NodePicture> &pictures)
{
    std::vector<uint16_t> out;
    for (const NodePicture &pic : pictures)
        if (std::find(out.begin(), out.end(), pic.tab) == out.end())
            out.push_back(pic.tab);
    return out;
}

std::vector<uint16_t> written_profiles(const std::vector<NodePicture> &pictures, uint16_t tab)
{
    std::vector<uint16_t> out = pictured_profiles(pictures);
    if (std::find(out.begin(), out.end(), tab) == out.end())
        out.push_back(tab);
    return out;
}

std::vector<uint16_t> changed_profiles(const std::vector<NodePicture> &pictures, uint16_t except)
{
    std::vector<uint16_t> out;
    for (const NodePicture &pic : pictures) {
        if (pic.tab == except || (!out.empty() && out.back() == pic.tab))
            continue;
        const wezel *now = node_at(pic.tab, pic.idx, odcinki);
        if (now && now->id == pic.id && differs(pic.przed, *now))
            out.push_back(pic.tab);
    }
    return out;
}

bool pictured_names_changed(const std::vector<NodePicture> &pictures)
{
    constexpr std::size_t name = name_text;
    for (const NodePicture &pic : pictures) {
        const wezel *now = node_at(pic.tab, pic.idx, odcinki);
        if (!now || now->id != pic.id || now->wez != pic.przed.texts[name])
            return true;
    }
    return false;
}

QStringList pictured_names_gone(const std::vector<NodePicture> &pictures)
{
    QStringList gone;
    QSet<QString> seen;
    std::shared_ptr<const NodeNameIndex> index;
    std::vector<node_place> places;
    for (const NodePicture &pic : pictures) {
        const QString &name = pic.przed.texts[std::size_t(name_text)];
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        if (!index)
            index = NodeNameIndex::built();
        places.clear();
        index->places_named(name, places);
        if (places.empty())
            gone << name;
    }
    return gone;
}

std::vector<NodePicture> picture_for(uint16_t tab, const std::vector<tundo::NodeChange> &changes)
{
    std::vector<NodePicture> out = picture_nodes(tab, -1, QString(), QString());
    if (tab >= odcinki.size())
        return out;
    const uint16_t own = odcinki[tab].idp;
    NodeFinder finder;
    for (const tundo::NodeChange &c : changes) {
        if (c.idp == own)
            continue;
        int32_t p = -1;
        if (const wezel *w = finder.find(c.idp, c.id, &p))
            picture_into(out, uint16_t(p), uint16_t(w - odcinki[std::size_t(p)].wezly.data()), *w);
    }
    return out;
}

namespace {
bool same_bits(const NodeValues &v, const wezel &w);
} // namespace

std::vector<tundo::NodeChange> changed_nodes(const std::vector<NodePicture> &pictures,
                                             std::vector<tundo::NodeChange> reuse, std::vector<std::size_t> *unlike,
                                             bool *all_in_place)
{
    std::vector<tundo::NodeChange> out;
    out.reserve(reuse.size());
    std::size_t reused = 0;
    // A node's changed fields are gathered here first where no list is given back, so that
    // its own list is allocated once, at its size, instead of growing field by field.
    std::vector<tundo::FieldChange> fields;
    fields.reserve(field_count);
    for (std::size_t at = 0; at < pictures.size(); ++at) {
        const NodePicture &pic = pictures[at];
        const wezel *now = node_at(pic.tab, pic.idx, odcinki);
        if (!now || now->id != pic.id) {
            if (all_in_place)
                *all_in_place = false;
            continue;
        }
        if (unlike) {
            // A lent picture holding the node's very bits is alike to it, but where it holds
            // what is not a number.
            if (same_bits(pic.przed, *now)) {
                if (!pic.nan)
                    continue;
            } else {
                unlike->push_back(at);
                if (all_alike(pic.przed, *now))
                    continue;
            }
        } else if (all_alike(pic.przed, *now)) {
            continue;
        }
        // The field lists of the changes given back are filled again: an undo or a redo
        // changes the fields the step before it changed, as many of them, node by node.
        tundo::NodeChange change{odcinki[pic.tab].idp, now->id, {}};
        const bool reusing = reused < reuse.size();
        if (reusing)
            change.pola = std::move(reuse[reused++].pola);
        std::vector<tundo::FieldChange> &into = reusing ? change.pola : fields;
        into.clear();
        // The numbers gathered as the picture holds them, then compared in the order of the
        // fields: pairs, numbers, texts, whole numbers.
        std::array<dwie_wart, pair_count> pairs;
        std::array<double, NodeValues::number_count> numbers;
        gather_numbers(*now, pairs, numbers);
        const NodeValues &was = pic.przed;
        for (int f = 0; f < pair_count; ++f) {
            const dwie_wart &a = was.pairs[std::size_t(f)];
            const dwie_wart &b = pairs[std::size_t(f)];
            if (!(a.s1 == b.s1 && a.s2 == b.s2))
                into.emplace_back(uint8_t(f), a, b);
        }
        const auto number_change = [&](int f, std::size_t at) {
            const double a = was.numbers[at];
            const double b = numbers[at];
            if (!(a == b))
                into.emplace_back(uint8_t(f), dwie_wart{a, 0.0}, dwie_wart{b, 0.0});
        };
        for (int f = 0; f < double_count; ++f)
            number_change(pair_count + f, std::size_t(f));
        for (int f = 0; f < text_count; ++f) {
            const QString &a = was.texts[std::size_t(f)];
            const QString &b = text_of(*now, f);
            if (a != b)
                into.emplace_back(uint8_t(pair_count + double_count + f), a, b);
        }
        for (int f = 0; f < integer_count; ++f)
            number_change(pair_count + double_count + text_count + f, std::size_t(double_count + f));
        if (into.empty())
            continue;
        if (!reusing)
            change.pola.assign(std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
        out.push_back(std::move(change));
    }
    return out;
}

bool changes_still_stand(const std::vector<tundo::NodeChange> &changes)
{
    NodeFinder finder;
    for (const tundo::NodeChange &c : changes) {
        const wezel *node = finder.find(c.idp, c.id);
        if (!node)
            return false;
        for (const tundo::FieldChange &f : c.pola)
            if (!holds(*node, f.pole, f.po, f.tekst_po()))
                return false;
    }
    return true;
}

namespace {

constexpr std::uint64_t fingerprint_prime = 1099511628211ull;

std::uint64_t bits_of(double d)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// A text's units mixed in turn, 0 for an empty one: the texts of a node are short, and a
// call of the library's hash for each was most of the fingerprint.
std::uint64_t text_bits(const QString &text)
{
    if (text.isEmpty())
        return 0;
    std::uint64_t v = 14695981039346656037ull;
    for (const QChar c : text)
        v = (v ^ c.unicode()) * fingerprint_prime;
    return v;
}

// The share of node w at index i in the fingerprint of its profile: a plain multiplicative
// mix over the bits of every value, in four lanes that do not wait for each other.
std::uint64_t node_hash(std::size_t i, const wezel &w)
{
    constexpr std::uint64_t prime = fingerprint_prime;
    std::array<std::uint64_t, 4> lane = {1469598103934665603ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full,
                                         0x165667b19e3779f9ull};
    lane[0] = (lane[0] ^ i) * prime;
    lane[1] = (lane[1] ^ w.id) * prime;
#pragma GCC unroll 32
    for (int f = 0; f < pair_count; ++f) {
        lane[std::size_t(f % 2) * 2] = (lane[std::size_t(f % 2) * 2] ^ bits_of((w.*pair_fields[f]).s1)) * prime;
        lane[std::size_t(f % 2) * 2 + 1] = (lane[std::size_t(f % 2) * 2 + 1] ^ bits_of((w.*pair_fields[f]).s2)) * prime;
    }
#pragma GCC unroll 32
    for (int f = 0; f < double_count; ++f)
        lane[std::size_t(f % 4)] = (lane[std::size_t(f % 4)] ^ bits_of(w.*double_fields[f])) * prime;
#pragma GCC unroll 8
    for (int f = 0; f < text_count; ++f)
        lane[std::size_t(f % 4)] = (lane[std::size_t(f % 4)] ^ text_bits(text_of(w, f))) * prime;
#pragma GCC unroll 8
    for (int k = 0; k < integer_count; ++k)
        lane[std::size_t(k)] = (lane[std::size_t(k)] ^ bits_of(integer_value(w, k))) * prime;
    return ((lane[0] * prime ^ lane[1]) * prime ^ lane[2]) * prime ^ lane[3];
}

// The fingerprint of a profile of `count` nodes whose shares add up to `sum`: a sum, so
// that a node rewritten changes it by the difference of its shares alone.
std::size_t fingerprint_of(std::size_t count, std::uint64_t sum)
{
    return std::size_t(((std::uint64_t(count) ^ 0xcbf29ce484222325ull) * fingerprint_prime ^ sum) * fingerprint_prime);
}

// Whether every pictured field of the node holds the very bits of the picture (the texts
// alike): the picture is then the one picture_nodes would take of the node now.
bool same_bits(const NodeValues &v, const wezel &w)
{
    std::array<dwie_wart, pair_count> pairs;
    std::array<double, NodeValues::number_count> numbers;
    gather_numbers(w, pairs, numbers);
    if (std::memcmp(pairs.data(), v.pairs.data(), sizeof pairs) != 0 ||
        std::memcmp(numbers.data(), v.numbers.data(), sizeof numbers) != 0)
        return false;
    return same_texts(v, w);
}

// Whether a number of the picture is not a number.
bool holds_nan(const NodeValues &v)
{
    bool nan = false;
    for (const dwie_wart &p : v.pairs)
        nan |= std::isnan(p.s1) || std::isnan(p.s2);
    for (const double d : v.numbers)
        nan |= std::isnan(d);
    return nan;
}

// A picture lent by take_standing_picture, made where it lies.
void standing_picture_into(NodePicture &pic, uint16_t tab, uint16_t idx, const wezel &w)
{
    picture_into(pic, tab, idx, w);
    pic.nan = holds_nan(pic.przed);
}

bool standing_in_use = true;

} // namespace

// The picture of every node of a profile kept from its last cell edit, held by the profile
// (`odcinek::standing_picture`), with each node's share in the fingerprint. It is compared
// with the profile bit for bit before it is lent, so that it is never stale and needs no
// mark of whether it stands: whatever changed the profile since (another command, an undo)
// only means those nodes are pictured anew. The pictures name the profile by its place
// (`tab`), which the profile may have left since: then they are all taken anew. While they
// are lent out the profile holds none, and a picture not given back is taken anew.
struct StandingPicture {
    uint16_t tab = 0;
    std::vector<NodePicture> pictures;
    std::vector<std::uint64_t> shares;
    std::uint64_t sum = 0;
};

std::size_t profile_fingerprint(uint16_t tab)
{
    if (tab >= odcinki.size())
        return 0;
    const std::vector<wezel> &nodes = odcinki[tab].wezly;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        sum += node_hash(i, nodes[i]);
    return fingerprint_of(nodes.size(), sum);
}

std::vector<NodePicture> take_standing_picture(uint16_t tab)
{
    if (!standing_in_use || tab >= odcinki.size()) {
        std::vector<NodePicture> pictures = picture_nodes(tab, -1, QString(), QString());
        for (NodePicture &pic : pictures)
            pic.nan = holds_nan(pic.przed);
        return pictures;
    }
    const std::vector<wezel> &nodes = odcinki[tab].wezly;
    // One profile keeps its picture at a time: the one whose cells are edited.
    if (!odcinki[tab].standing_picture.get())
        for (odcinek &other : odcinki)
            other.standing_picture.drop();
    StandingPicture &s = odcinki[tab].standing_picture.get_or_make();
    if (s.tab != tab || s.pictures.size() != nodes.size() || s.shares.size() != nodes.size()) {
        s.pictures.clear();
        s.pictures.reserve(nodes.size());
        s.shares.resize(nodes.size());
        s.sum = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            standing_picture_into(s.pictures.emplace_back(), tab, uint16_t(i), nodes[i]);
            s.sum += s.shares[i] = node_hash(i, nodes[i]);
        }
    } else {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            NodePicture &pic = s.pictures[i];
            if (pic.id == nodes[i].id && same_bits(pic.przed, nodes[i]))
                continue;
            standing_picture_into(pic, tab, uint16_t(i), nodes[i]);
            s.sum -= s.shares[i];
            s.sum += s.shares[i] = node_hash(i, nodes[i]);
        }
    }
    // Lent out until given back.
    s.tab = tab;
    std::vector<NodePicture> lent = std::move(s.pictures);
    s.pictures.clear();
    return lent;
}

std::size_t give_back_standing_picture(uint16_t tab, std::vector<NodePicture> pictures,
                                       const std::vector<std::size_t> &unlike, bool all_in_place)
{
    // Kept by the profile it was taken of, which the edit left where it was.
    StandingPicture *kept = tab < odcinki.size() ? odcinki[tab].standing_picture.get() : nullptr;
    if (!standing_in_use || !kept || kept->tab != tab || !kept->pictures.empty() || !all_in_place ||
        pictures.size() != odcinki[tab].wezly.size() || kept->shares.size() != pictures.size()) {
        if (kept)
            odcinki[tab].standing_picture.drop();
        return profile_fingerprint(tab);
    }
    StandingPicture &s = *kept;
    const std::vector<wezel> &nodes = odcinki[tab].wezly;
    for (const std::size_t i : unlike) {
        standing_picture_into(pictures[i], tab, uint16_t(i), nodes[i]);
        s.sum -= s.shares[i];
        s.sum += s.shares[i] = node_hash(i, nodes[i]);
    }
    s.pictures = std::move(pictures);
    return fingerprint_of(nodes.size(), s.sum);
}

bool standing_picture_in_use() { return standing_in_use; }

void use_standing_picture(bool use)
{
    standing_in_use = use;
    for (odcinek &o : odcinki)
        o.standing_picture.drop();
}

namespace {
template <class Field, std::size_t N> constexpr int field_number(Field const (&fields)[N], Field f, int first)
{
    for (std::size_t i = 0; i < N; ++i)
        if (fields[i] == f)
            return first + int(i);
    return -1;
}
} // namespace

bool changes_reach_flows(const std::vector<tundo::NodeChange> &changes)
{
    // What the pass reads (a node's own flow, the names that join the profiles) and what it
    // writes (the joined and the summed flows).
    const int fields[] = {
        field_number(double_fields, &wezel::flow, pair_count),
        field_number(double_fields, &wezel::sflow, pair_count),
        field_number(double_fields, &wezel::flow_przylaczy, pair_count),
        pair_count + double_count + name_text,
    };
    for (const tundo::NodeChange &c : changes)
        for (const tundo::FieldChange &f : c.pola)
            if (std::find(std::begin(fields), std::end(fields), int(f.pole)) != std::end(fields))
                return true;
    return false;
}

void restore_changes(std::vector<tundo::NodeChange> &changes)
{
    NodeFinder finder;
    for (tundo::NodeChange &c : changes) {
        wezel *node = finder.find(c.idp, c.id);
        for (tundo::FieldChange &f : c.pola) {
            if (node)
                set(*node, f.pole, f.przed, f.tekst_przed());
            f.swap_sides();
        }
    }
}
