/*
 * Keeps a bit-for-bit copy of one profile's nodes, together with the options, kept choices,
 * ordinates and materials around them, and tells later which nodes or fields differ from that
 * copy. `record` takes the whole profile and its inputs; `record_nodes` refreshes a range of nodes
 * under the same inputs. `moved_at`, `node_stands` and `moved` then compare the live globals
 * (`odcinki`, `topcje`, `biezacy_projekt`) with the copy, so a record has to be taken before their
 * answers mean anything. Nothing here changes a node.
 */
#include "core/recompute/settled_profile.h"

#include "core/model/project_state.h"
#include "core/state/option_globals.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

namespace {
// The value pairs the recomputation reads or writes, in the order the node holds them: one
// block from `lin` to `szer`.
constexpr dwie_wart wezel::*recorded_pairs[] = {
    &wezel::lin,      &wezel::lin2, &wezel::ter,    &wezel::ter_ef,  &wezel::terp, &wezel::terp_ef, &wezel::dno,
    &wezel::zag,      &wezel::zag_ter, &wezel::zag_terp, &wezel::fi, &wezel::lin_ef, &wezel::lin2_ef, &wezel::szer,
};

// Whether the node holds the recorded pairs one after another, without a gap: then they
// are compared as one block of bytes.
bool pairs_in_one_block(const wezel &w)
{
    // With 14 pairs of 16 bytes, `szer` has to start 13 * 16 = 208 bytes after `lin`. Only that
    // distance is tested, so the list above must name the pairs in the order the node declares
    // them: the block copy fills slots by position, the lookups by list index.
    return reinterpret_cast<const char *>(&w.szer) - reinterpret_cast<const char *>(&w.lin) ==
           std::ptrdiff_t((std::size(recorded_pairs) - 1) * sizeof(dwie_wart));
}
// The numbers it reads or writes.
constexpr double wezel::*recorded_numbers[] = {
    &wezel::dlug, &wezel::dlug2, &wezel::spad,  &wezel::odl,   &wezel::kat,    &wezel::rad,    &wezel::rad_h,
    &wezel::dx,   &wezel::dy,    &wezel::kierunek, &wezel::luk_dx, &wezel::luk_dy,
};
// A field added to either list changes these counts, and the array sizes that the comparisons
// below take must change with them.
static_assert(std::size(recorded_pairs) * 2 == 28 && std::size(recorded_numbers) == 12);

// Alike to the bit: a NaN the recomputation left stands as it was.
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
} // namespace

namespace {
std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The bits in which the recorded pairs differ from the node's, or 0; without a branch a
// field, as every node of a long profile is compared.
template <std::size_t... K>
std::uint64_t pair_bits_moved(const std::array<double, 28> &recorded, const wezel &w, std::index_sequence<K...>)
{
    // XOR gives 0 only for identical bits, so one differing bit anywhere makes the whole OR
    // nonzero. 0.0 against -0.0 therefore counts as moved, though == calls them equal.
    return ((bits(recorded[2 * K]) ^ bits((w.*recorded_pairs[K]).s1)) | ... | 0) |
           ((bits(recorded[2 * K + 1]) ^ bits((w.*recorded_pairs[K]).s2)) | ... | 0);
}

template <std::size_t... K>
std::uint64_t number_bits_moved(const std::array<double, 12> &recorded, const wezel &w, std::index_sequence<K...>)
{
    return ((bits(recorded[K]) ^ bits(w.*recorded_numbers[K])) | ... | 0);
}

// Alike texts; one shared copy of a text (the record's is the node's as a rule) without
// comparing its characters.
bool same_text(const QString &a, const QString &b)
{
    // The pointer test is only a shortcut: equal texts held in separate buffers are still found
    // alike by the full comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
} // namespace

namespace {
// A text taken unless the record holds it already.
void take_text(QString &recorded, const QString &text)
{
    // The assignment makes the record share the node's buffer, as QString copies do, so that the
    // next `same_text` ends at the pointer test. An equal text in another buffer is taken again
    // for that reason.
    if (recorded.constData() != text.constData() || recorded.size() != text.size())
        recorded = text;
}
} // namespace

void SettledProfile::take(Node &n, const wezel &w)
{
    if (pairs_in_one_block(w)) {
        std::memcpy(n.pairs.data(), &w.lin, sizeof(n.pairs));
    } else {
        // Fills the same slots as the block copy: pair k goes to 2k and 2k + 1, so `dno`, at index
        // 6, lands in 12 and 13.
        for (std::size_t k = 0; k < std::size(recorded_pairs); ++k) {
            const dwie_wart &pair = w.*recorded_pairs[k];
            n.pairs[2 * k] = pair.s1;
            n.pairs[2 * k + 1] = pair.s2;
        }
    }
    for (std::size_t k = 0; k < std::size(recorded_numbers); ++k)
        n.numbers[k] = w.*recorded_numbers[k];
    n.wspl = w.wspl;
    take_text(n.mat, w.mat);
    take_text(n.obiekt, w.obiekt);
    take_text(n.var, w.var);
    take_text(n.var2, w.var2);
    take_text(n.wez, w.wez.text());
    n.typosz_idx = w.typosz_idx;
    n.typosz_idx2 = w.typosz_idx2;
    n.id = w.id;
}

// Numbers are compared before texts, so that a moved number ends the test before any characters
// are read.
bool SettledProfile::same(const Node &a, const wezel &w)
{
    // Without padding in the pair type, the byte comparison covers nothing but the doubles
    // themselves.
    static_assert(sizeof(dwie_wart) == 2 * sizeof(double) && sizeof(a.pairs) == sizeof(dwie_wart) * std::size(recorded_pairs));
    const bool pairs_moved = pairs_in_one_block(w)
                                 ? std::memcmp(a.pairs.data(), &w.lin, sizeof(a.pairs)) != 0
                                 : pair_bits_moved(a.pairs, w, std::make_index_sequence<std::size(recorded_pairs)>()) != 0;
    if (pairs_moved ||
        number_bits_moved(a.numbers, w, std::make_index_sequence<std::size(recorded_numbers)>()) != 0 ||
        a.wspl != w.wspl)
        return false;
    return a.id == w.id && a.typosz_idx == w.typosz_idx && a.typosz_idx2 == w.typosz_idx2 &&
           same_text(a.mat, w.mat) && same_text(a.obiekt, w.obiekt) && same_text(a.var, w.var) &&
           same_text(a.var2, w.var2) && same_text(a.wez, w.wez.text());
}

// Indexes `odcinki` unchecked: `record` and `moved_at` test `tab` first. An input added here
// counts only once the comparison of two `Inputs` below tests it too.
SettledProfile::Inputs SettledProfile::inputs_of(uint16_t tab)
{
    const odcinek &o = odcinki[tab];
    Inputs in;
    in.tab = tab;
    in.options = topcje;
    in.kept = kept_choices(tab, odcinki, aktywny_profil, Form1);
    in.stala = o.stala;
    in.rownol = o.rownol;
    in.stala_odleglosci = o.stala_odleglosci;
    in.rzedna = o.rzedna;
    in.networktype = o.networktype;
    in.placed_outlet_id = o.placed_outlet_id;
    in.main_profile = biezacy_projekt.glowny_profil;
    in.slope_sign = znak_spadku;
    // `linia` is widened to double so that an ordinate is five doubles in a row, comparable as one
    // block of bytes.
    for (const rzedne_npm &r : o.rzedne)
        in.ordinates.push_back({r.rzedna1, r.rzedna2, r.pikieta_wezla, r.odleglosc, double(r.linia)});
    for (const mat_rura_typosz &system : biezacy_projekt.typoszeregi)
        in.materials << system.dane_dodatkowe.material;
    return in;
}

bool SettledProfile::same(const Inputs &a, const Inputs &b)
{
    return a.tab == b.tab && a.kept.kept_distance == b.kept.kept_distance && a.kept.kept_value == b.kept.kept_value &&
           a.kept.reference == b.kept.reference && a.kept.terrain_from_depth == b.kept.terrain_from_depth &&
           a.stala == b.stala && a.rownol == b.rownol && a.stala_odleglosci == b.stala_odleglosci &&
           a.rzedna == b.rzedna && a.networktype == b.networktype && a.placed_outlet_id == b.placed_outlet_id &&
           a.main_profile == b.main_profile && a.slope_sign == b.slope_sign && a.materials == b.materials &&
           std::equal(a.ordinates.begin(), a.ordinates.end(), b.ordinates.begin(), b.ordinates.end(),
                      [](const std::array<double, 5> &x, const std::array<double, 5> &y) {
                          // Compared as bytes, a NaN ordinate equals itself; with == it would make
                          // the inputs differ at each comparison.
                          return std::memcmp(x.data(), y.data(), sizeof x) == 0;
                      }) &&
           a.options == b.options;
}

// Says what moved at node `edited`, provided that it is the only node that differs from the record
// and the inputs are alike; otherwise empty. A change in a recorded field outside the groups
// below, such as `dno`, `zag` or `spad`, gives a result with no flag set.
std::optional<SettledProfile::Moved> SettledProfile::moved_at(uint16_t tab, std::size_t edited) const
{
    if (tab >= odcinki.size())
        return std::nullopt;
    const std::vector<wezel> &w = odcinki[tab].wezly;
    if (w.size() != nodes_.size() || edited >= w.size())
        return std::nullopt;
    // The inputs include the tab, so a record taken of another profile fails here.
    if (!same(inputs_, inputs_of(tab)))
        return std::nullopt;
    const uint16_t id = w[edited].id;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (i == edited)
            continue;
        // A second node with the edited node's id also gives no answer, since the id then no
        // longer picks out one node.
        if (w[i].id == id || !same(nodes_[i], w[i]))
            return std::nullopt;
    }
    const Node &was = nodes_[edited];
    const wezel &now = w[edited];
    const auto pair_moved = [&](dwie_wart wezel::*field) {
        // The field must be in the list: one that is not would give k = 14 and read slot 28, past
        // the end. `ter`, at index 2, reads slots 4 and 5.
        const std::size_t k = std::size_t(std::find(std::begin(recorded_pairs), std::end(recorded_pairs), field) -
                                          std::begin(recorded_pairs));
        const dwie_wart &pair = now.*field;
        return !same_bits(was.pairs[2 * k], pair.s1) || !same_bits(was.pairs[2 * k + 1], pair.s2);
    };
    const auto number_moved = [&](double wezel::*field) {
        const std::size_t k = std::size_t(std::find(std::begin(recorded_numbers), std::end(recorded_numbers), field) -
                                          std::begin(recorded_numbers));
        return !same_bits(was.numbers[k], now.*field);
    };
    Moved moved;
    moved.far = number_moved(&wezel::dlug) || number_moved(&wezel::odl) || number_moved(&wezel::kat) ||
                number_moved(&wezel::dx) || number_moved(&wezel::dy) || number_moved(&wezel::kierunek) ||
                was.wspl != now.wspl || was.id != now.id ||
                was.wez != now.wez.text();
    moved.existing = pair_moved(&wezel::ter) || pair_moved(&wezel::ter_ef);
    moved.design = pair_moved(&wezel::terp) || pair_moved(&wezel::terp_ef);
    moved.line1 = pair_moved(&wezel::lin) || pair_moved(&wezel::lin_ef);
    moved.line2 = pair_moved(&wezel::lin2) || pair_moved(&wezel::lin2_ef);
    return moved;
}

void SettledProfile::record(uint16_t tab)
{
    if (tab >= odcinki.size()) {
        // With no nodes recorded, `node_stands` is false for every index and `moved_at` is empty,
        // even though the old inputs stay.
        nodes_.clear();
        return;
    }
    const std::vector<wezel> &w = odcinki[tab].wezly;
    inputs_ = inputs_of(tab);
    nodes_.resize(w.size());
    for (std::size_t i = 0; i < w.size(); ++i)
        take(nodes_[i], w[i]);
}

// Nodes outside first .. last and the inputs keep their earlier record, so the caller must know
// that they have not changed. Another tab or another node count makes it a full record instead.
void SettledProfile::record_nodes(uint16_t tab, std::size_t first, std::size_t last)
{
    if (inputs_.tab != tab || tab >= odcinki.size() || odcinki[tab].wezly.size() != nodes_.size()) {
        record(tab);
        return;
    }
    const std::vector<wezel> &w = odcinki[tab].wezly;
    for (std::size_t i = first; i <= last && i < w.size(); ++i)
        take(nodes_[i], w[i]);
}

// Compares the node alone: of the inputs only the tab is tested, so changed options go unnoticed
// here.
bool SettledProfile::node_stands(uint16_t tab, std::size_t i) const
{
    return inputs_.tab == tab && tab < odcinki.size() && i < nodes_.size() && i < odcinki[tab].wezly.size() &&
           same(nodes_[i], odcinki[tab].wezly[i]);
}

// The first and last node whose `field` differs from the record; nodes between them may be
// unmoved. If nodes 2 and 5 moved, the span is {2, 5}. It is empty when nothing moved, but also
// when the field is not recorded or the record is of another tab.
std::optional<std::pair<std::size_t, std::size_t>> SettledProfile::moved(uint16_t tab, dwie_wart wezel::*field) const
{
    std::size_t k = 0;
    while (k < std::size(recorded_pairs) && recorded_pairs[k] != field)
        ++k;
    if (k == std::size(recorded_pairs) || inputs_.tab != tab || tab >= odcinki.size())
        return std::nullopt;
    const std::vector<wezel> &w = odcinki[tab].wezly;
    std::optional<std::pair<std::size_t, std::size_t>> span;
    // Where the node counts differ, only the indexes both have are compared.
    for (std::size_t i = 0; i < w.size() && i < nodes_.size(); ++i) {
        const dwie_wart &pair = w[i].*field;
        if (same_bits(nodes_[i].pairs[2 * k], pair.s1) && same_bits(nodes_[i].pairs[2 * k + 1], pair.s2))
            continue;
        if (!span)
            span.emplace(i, i);
        span->second = i;
    }
    return span;
}
