/*
 * Works out what a manhole record derives from the network: its inlet lists, bottom level, drop
 * pipe and height. refresh_manhole is the common path: it settles which record and node are meant,
 * resets the record if asked, runs build_inlets only while rzedna_dna holds
 * manhole_bottom_not_computed, and then runs apply_rules every time. After a change to nodes that
 * alters inlets, a record therefore has to be reset (zeruj_studzienke) before the refresh, or its
 * old lists stay. Overloads without profiles and project arguments work on the globals odcinki and
 * biezacy_projekt.
 */
#include "core/objects/manholes.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/queries/plan_points.h"
#include "core/records/sentinels.h"
#include "core/records/stored_number.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// Read by usun_studzienke: while it is true, a deletion that is refused leaves the bottom level of
// the record as it was.
bool lista_studzienek_widoczna = false;
int lista_studzienek_wybrana = -1;

namespace {

const QChar sep(inlet_separator);

// A profile without nodes does not count even when hidden ones are wanted.
bool drawn(const odcinek &o, bool with_hidden) { return !o.wezly.empty() && (with_hidden || o.rysuj); }

QString with_sep(const QString &text) { return text + sep; }

// A number as the inlet lists keep it: `decimals` decimals and the system separator.
QString number(double value, int decimals) { return with_sep(platform::format_fixed(value, decimals)); }

// An invert as the inlet lists keep it and tell it apart: rounded from the invert as the
// file gives it back (core/records/stored_number.h), so that a project opened lists the
// inlets as the project saved did.
QString invert_text(double invert, int decimals) { return platform::format_fixed(as_stored(invert), decimals); }
QString invert_entry(double invert, int decimals) { return with_sep(invert_text(invert, decimals)); }

// The slope of segment k of the nodes, signed by `znak_spadku`; 0 for a segment the
// profile does not have (before the first node or after the last).
double signed_slope(const std::vector<wezel> &nodes, long k)
{
    if (k < 0 || std::size_t(k) >= nodes.size())
        return 0.0;
    return znak_spadku * nodes[std::size_t(k)].spad;
}

// An integer field from a rounded computation, kept within the field's range.
template <typename T>
T clamped_field(double value)
{
    // A NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (std::isnan(value))
        return T(0);
    const double r = platform::round_in_mode(value);
    // Clamped while still a double, because converting a number outside the range of T is
    // undefined: 40000 becomes 32767 for int16_t.
    return T(std::clamp(r, double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max())));
}

// The key of a node in the key list: the list starts with the separator and every key is
// followed by it, so a whole key is looked for ("3|1" is not held by "13|12").
bool keys_hold(const QString &keys, const QString &key) { return keys.contains(sep + key + sep); }

void add_key(mat_studzienka &m, const QString &key)
{
    // The search needs a separator before the first key as well, so wloty_wezly must already start
    // with one; build_inlets sees to that.
    if (!keys_hold(m.wloty_wezly, key))
        m.wloty_wezly += with_sep(key);
}

// The inlet lists of manhole m, from node wez of profile tab and the nodes that share its
// name.
void build_inlets(const std::vector<odcinek> &profiles, mat_studzienka &m, uint16_t tab, uint16_t wez,
                  const ManholeNodeIndex &index)
{
    const odcinek &o = profiles[tab];
    const wezel &node = o.wezly[wez];
    // Millimetres to metres; the bottom lies this far below the lowest invert.
    const double h = m.height_bottom2inlet / 1000.0;
    m.wloty_dna.clear();
    m.wloty_srednice.clear();
    m.wloty_wezly = sep;
    // The angle list starts with an entry 0 and gains one entry per node; a second invert of a
    // node adds none.
    m.wloty_katy = with_sep(QStringLiteral("0"));
    // drop_pipe writes this field only when it finds a drop, so the old value has to go here.
    m.kaskada = 0;
    m.wysokosc_obliczona = 0;
    // A node without a name is treated alone. The index files all such nodes under the empty name,
    // so a search by name would join nodes that have nothing to do with each other.
    if (node.wez.isEmpty()) {
        m.rzedna_dna = std::min(node.dno.s1, node.dno.s2) - h;
        m.wloty_dna += invert_entry(node.dno.s2, 2);
        m.wloty_srednice += number(fi(tab, wez, QStringLiteral("s1"), profiles), 2);
        m.wloty_katy += number(180.0 - node.kat, 0);
        // The invert before the node is a second inlet only if it differs from the one after it,
        // both as stored and at two decimals: 100.20 beside 100.00 is added, 100.002 beside
        // 100.001 is not, since both print as 100.00.
        if (as_stored(node.dno.s1) != as_stored(node.dno.s2) && !m.wloty_dna.contains(invert_text(node.dno.s1, 2))) {
            m.wloty_dna += invert_entry(node.dno.s1, 2);
            // The pipe that ends at this invert belongs to the segment before the node, and a
            // segment is stored at its start node, hence the diameter of node wez - 1.
            m.wloty_srednice += number(fi(tab, int32_t(wez) - 1, QStringLiteral("s1"), profiles), 2);
        }
        add_key(m, inlet_key(o.idp, node.id));
        return;
    }
    for (const auto &[i, j] : index.named(node.wez)) {
        const odcinek &oi = profiles[i];
        const wezel &nj = oi.wezly[j];
        const double lowest = std::min(nj.dno.s1, nj.dno.s2);
        // The search for the lowest bottom starts from the value the record holds on entry, which
        // is manhole_bottom_not_computed when refresh_manhole calls. Each node of the same name
        // can then only lower it.
        if (lowest - h < m.rzedna_dna)
            m.rzedna_dna = lowest - h;
        m.wloty_dna += invert_entry(nj.dno.s2, 4);
        m.wloty_srednice += number(fi(i, j, QStringLiteral("s1"), profiles), 2);
        const bool own_angle = j == wez && (j != 0 || !has_plan_point(nj));
        m.wloty_katy += number(own_angle ? 180.0 - nj.kat : 180.0 - node.kat - nj.kat, 0);
        const QString key = inlet_key(oi.idp, nj.id);
        bool second = false;
        if (as_stored(nj.dno.s1) != as_stored(nj.dno.s2) && !m.wloty_dna.contains(invert_text(nj.dno.s1, 2))) {
            m.wloty_dna += invert_entry(nj.dno.s1, 4);
            m.wloty_srednice += number(fi(i, int32_t(j) - 1, QStringLiteral("s1"), profiles), 2);
            second = true;
        }
        add_key(m, key);
        // Written past add_key, which would drop the repeat: a node with two listed inverts has
        // its key in the list a second time.
        if (second)
            m.wloty_wezly += with_sep(key);
    }
}

// The drop pipe of the manhole at node wez: on the segment before the node (negative) or
// after it (positive), when the pipes fall into the manhole from above.
void drop_pipe(mat_studzienka &m, const std::vector<wezel> &nodes, long wez)
{
    const long n = long(nodes.size());
    const wezel &node = nodes[std::size_t(wez)];
    // An inner node always qualifies. The first node does only if its own segment has a negative
    // signed slope, the last only if the segment before it has a positive one. A profile of a
    // single node never does, as the slope before it reads 0.
    const bool inner_or_falling = (wez > 0 || signed_slope(nodes, wez) < 0) &&
                                  (wez < n - 1 || (wez == n - 1 && signed_slope(nodes, wez - 1) > 0));
    if (!inner_or_falling || node.obiekt != u"sump")
        return;
    // A drop is either forced by the record or follows from the height of the higher invert over
    // the bottom. With opcja_przepad_od at 500, an invert of 100.60 over a bottom of 100.00
    // counts, since 0.60 exceeds 0.50; an option of 0 turns the height test off.
    const bool deep = m.drop != 0 || (opcja_przepad_od > 0 && std::abs(std::max(node.dno.s1, node.dno.s2) -
                                                                         m.rzedna_dna) > opcja_przepad_od / 1000.0);
    if (!deep)
        return;
    // The segment before the node is tried first and wins when both would do. The sign carries the
    // side: a 160 mm pipe gives -160 before the node and 160 after it.
    if (m.rzedna_dna < node.dno.s1 && wez > 0 && signed_slope(nodes, wez - 1) > 0)
        m.kaskada = int16_t(-clamped_field<int16_t>(nodes[std::size_t(wez - 1)].fi.s1));
    else if (node.dno.s2 > m.rzedna_dna && signed_slope(nodes, wez) < 0)
        m.kaskada = clamped_field<int16_t>(node.fi.s1);
}

// The catalogue rules, applied at every computation.
void apply_rules(std::vector<odcinek> &profiles, mat_studzienka &m, uint16_t tab, uint16_t wez)
{
    std::vector<wezel> &nodes = profiles[tab].wezly;
    wezel &node = nodes[wez];
    // The order decides which rule wins: a fixed ordinate replaces the bottom found from the
    // inverts, and a fixed height hung from the terrain replaces both. Both must come before
    // dno_min and drop_pipe, which read the result. A height_ordinate of 101500 gives 101.5;
    // terrain 105.0 with height_all 2500 gives 102.5.
    if (m.height_ordinate != 0)
        m.rzedna_dna = m.height_ordinate / 1000.0;
    const double terrain = std::max(node.terp_ef.s1, node.terp_ef.s2);
    if (m.height_all != 0 && m.anchor2ground)
        m.rzedna_dna = terrain - m.height_all / 1000.0;
    // 0 stands for none, so the first bottom is taken as it is and later ones can only lower the
    // value; a plain minimum would stay at 0 for positive levels.
    node.dno_min = node.dno_min == 0.0 ? m.rzedna_dna : std::min(node.dno_min, m.rzedna_dna);
    drop_pipe(m, nodes, wez);
    // Only the size is replaced, the side is kept: -200 with a drop_diameter of 160 becomes -160.
    if (m.drop_diameter != 0 && m.kaskada != 0)
        m.kaskada = int16_t(m.kaskada < 0 ? -int(m.drop_diameter) : int(m.drop_diameter));
    // In millimetres, and never less than the catalogue height. Terrain 105.0 over a bottom of
    // 102.2 with height_above_terrain 100 gives 2900, which beats a height_all of 2500.
    m.wysokosc_obliczona =
        clamped_field<uint16_t>(std::max(double(m.height_all), (terrain - m.rzedna_dna) * 1000.0 + m.height_above_terrain));
    // A max_extension_count of 0 sets no limit, and a negative one allows no extension, so the
    // catalogue height stands.
    if (m.height_all != 0 && m.max_extension_count != 0) {
        if (m.max_extension_count < 0)
            m.wysokosc_obliczona = m.height_all;
        else {
            // With one extension of 250 on a height_all of 2500 the cap is 2750, so a computed
            // 2900 is cut to 2750. A cap above the computed height changes nothing, and a negative
            // one becomes 0 before the cast to an unsigned field.
            const int cap = m.max_extension_count * m.extension_height + m.height_all;
            if (cap < m.wysokosc_obliczona)
                m.wysokosc_obliczona = uint16_t(std::max(cap, 0));
        }
    }
    m.liczba_armatury = fittings_count(m.fittings);
}

} // namespace

uint8_t fittings_count(const QString &fittings)
{
    if (fittings.isEmpty())
        return 0;
    // Counts codes by their terminators: "A;B;" and "A;B" both give 2, the latter through the
    // extra step for an open end. The result stops at 255, the most its type can hold.
    qsizetype lines = fittings.count(QChar(';'));
    if (!fittings.endsWith(QChar(';')))
        ++lines; // the last code without its ";"
    return uint8_t(std::min<qsizetype>(lines, 255));
}

ManholeNodeIndex::ManholeNodeIndex(bool with_hidden_profiles) : ManholeNodeIndex(odcinki, with_hidden_profiles) {}

// Builds two tables in one pass: places by node name, and places by inlet key. They hold profile
// and node numbers as they are now, so an index must not be used after nodes or profiles are
// added, removed, reordered or renamed.
ManholeNodeIndex::ManholeNodeIndex(const std::vector<odcinek> &profiles, bool with_hidden_profiles)
{
    // A place keeps 16-bit numbers; going further would wrap and point at the wrong profile or
    // node.
    for (std::size_t i = 0; i < profiles.size() && i <= 0xFFFF; ++i) {
        const odcinek &o = profiles[i];
        // The key table takes drawn profiles only, even when the name table also takes hidden
        // ones, so first_listed never leads to a hidden profile.
        const bool listed = drawn(o, false);
        if (!drawn(o, with_hidden_profiles))
            continue;
        for (std::size_t j = 0; j < o.wezly.size() && j <= 0xFFFF; ++j) {
            const Place place{uint16_t(i), uint16_t(j)};
            by_name_[o.wezly[j].wez].push_back(place);
            if (listed) {
                const QString key = inlet_key(o.idp, o.wezly[j].id);
                if (!by_key_.contains(key))
                    by_key_.insert(key, place);
            }
        }
    }
}

const std::vector<ManholeNodeIndex::Place> &ManholeNodeIndex::named(const QString &name) const
{
    // The result is a reference, so the empty answer needs a vector that outlives the call.
    static const std::vector<Place> none;
    const auto it = by_name_.find(name);
    return it == by_name_.end() ? none : *it;
}

// Returns the lowest place in the network, not the place of the first key in the text: profile 2
// node 7 goes before profile 3 node 1. The pair -1, -1 means that no key was found.
std::pair<int, int> ManholeNodeIndex::first_listed(const QString &inlets) const
{
    std::pair<int, int> best{-1, -1};
    for (const QString &key : inlets.split(sep, Qt::SkipEmptyParts)) {
        const auto it = by_key_.find(key.trimmed());
        if (it == by_key_.end())
            continue;
        const std::pair<int, int> place{it->first, it->second};
        if (best.first < 0 || place < best)
            best = place;
    }
    return best;
}

namespace {

// odswiez_studzienke, with `shared` or else `own` (made where first needed) as its index.
// Its manhole found through `records` where given.
int16_t refresh_manhole(std::vector<odcinek> &profiles, projekt &project, int tab, int wez, int idx_, bool najpierw_zeruj,
                        const ManholeNodeIndex *shared, std::optional<ManholeNodeIndex> &own,
                        ObjectRecordLookup *records = nullptr)
{
    auto &list = project.studzienki;
    const auto node_exists = [&profiles](int t, int w) {
        return t >= 0 && std::size_t(t) < profiles.size() && w >= 0 && std::size_t(w) < profiles[t].wezly.size();
    };
    // Building an index walks all nodes, so it waits until something asks for it. It is kept in
    // the caller's `own`, where later calls of the same run find it.
    const auto index = [&]() -> const ManholeNodeIndex & {
        if (shared)
            return *shared;
        if (!own)
            own.emplace(profiles, topcje.cb_MarkInletsFromDeactivatedProfiles);
        return *own;
    };
    int idx = -1;
    // With -1 the record is looked up from the node; with an index given, the node is checked
    // against the record instead.
    if (idx_ == -1) {
        if (node_exists(tab, wez))
            idx = records ? znajdz_obiekt(uint16_t(tab), uint16_t(wez), profiles, project, *records)
                          : znajdz_obiekt(uint16_t(tab), uint16_t(wez), profiles, project);
    } else if (idx_ >= 0 && std::size_t(idx_) < list.size()) {
        idx = idx_;
        const QString &inlets = list[std::size_t(idx)].inlets;
        // The node passed in is used only if the record lists it among its inlets. Otherwise the
        // first listed place takes over, and if there is none, tab and wez stay as passed.
        if (!node_exists(tab, wez) || !inlets_hold(inlets, profiles[tab].idp, profiles[tab].wezly[wez].id)) {
            const auto found = index().first_listed(inlets);
            if (found.first >= 0) {
                tab = found.first;
                wez = found.second;
            }
        }
    }
    if (idx >= 0 && std::size_t(idx) >= list.size())
        idx = -1;
    // Must come before the test of rzedna_dna below: the reset puts the marker there that makes
    // build_inlets run again.
    if (idx != -1 && najpierw_zeruj)
        zeruj_studzienke(project, idx);
    // A record without a node keeps its index as the result but is not computed.
    if (idx == -1 || !node_exists(tab, wez))
        return int16_t(idx);
    mat_studzienka &m = list[std::size_t(idx)];
    if (m.rzedna_dna == manhole_bottom_not_computed)
        build_inlets(profiles, m, uint16_t(tab), uint16_t(wez), index());
    apply_rules(profiles, m, uint16_t(tab), uint16_t(wez));
    return int16_t(idx);
}

} // namespace

// The index returned is that of the manhole refreshed, or -1 when none was found.
int16_t odswiez_studzienke(int tab, int wez, int idx_, bool najpierw_zeruj, const ManholeNodeIndex *shared)
{
    return odswiez_studzienke(odcinki, biezacy_projekt, tab, wez, idx_, najpierw_zeruj, shared);
}

int16_t odswiez_studzienke(std::vector<odcinek> &profiles, projekt &project, int tab, int wez, int idx_,
                           bool najpierw_zeruj, const ManholeNodeIndex *shared)
{
    std::optional<ManholeNodeIndex> own;
    return refresh_manhole(profiles, project, tab, wez, idx_, najpierw_zeruj, shared, own);
}

void odswiez_studzienki(bool najpierw_zeruj)
{
    // One index serves all manholes, instead of one walk over the network for each.
    const ManholeNodeIndex index(topcje.cb_MarkInletsFromDeactivatedProfiles);
    // The limit keeps the index within the int16_t that the refresh returns. Node -1, -1 does not
    // exist, so each manhole is placed by its own inlets.
    for (std::size_t i = 0; i < biezacy_projekt.studzienki.size() && i < 0x8000; ++i)
        odswiez_studzienke(-1, -1, int(i), najpierw_zeruj, &index);
}

void odswiez_studzienki_profilu(uint16_t tab, const ManholeNodeIndex *index, ObjectRecordLookup *records)
{
    odswiez_studzienki_profilu(odcinki, biezacy_projekt, tab, index, records);
}

void odswiez_studzienki_profilu(std::vector<odcinek> &profiles, projekt &project, uint16_t tab,
                                const ManholeNodeIndex *index, ObjectRecordLookup *records)
{
    if (tab >= profiles.size())
        return;
    // Without an index given, one is made at the first manhole that needs it and serves
    // the profile's others; so is the lookup of the records.
    std::optional<ManholeNodeIndex> own;
    std::optional<ObjectRecordLookup> own_records;
    for (std::size_t n = 0; n < profiles[tab].wezly.size(); ++n) {
        if (profiles[tab].wezly[n].obiekt != QLatin1String("sump"))
            continue;
        if (!records && !own_records)
            own_records.emplace(profiles, project);
        // Nothing is reset here: manholes already computed keep their inlet lists and only go
        // through the rules again.
        refresh_manhole(profiles, project, tab, int(n), -1, false, index, own, records ? records : &*own_records);
    }
}

void odswiez_nazwy_studzienek(uint16_t tab) { odswiez_nazwy_studzienek(odcinki, biezacy_projekt, tab); }

void odswiez_nazwy_studzienek(std::vector<odcinek> &profiles, projekt &project, uint16_t tab)
{
    if (tab >= profiles.size())
        return;
    for (std::size_t n = 0; n < profiles[tab].wezly.size() && n <= UINT16_MAX; ++n)
        if (profiles[tab].wezly[n].obiekt == QLatin1String("sump"))
            znajdz_obiekt(tab, uint16_t(n), profiles, project);
}

std::vector<uint16_t> profiles_listed_by_manholes(const QStringList &names)
{
    std::vector<uint16_t> out;
    if (names.isEmpty())
        return out;
    // One flag per profile makes the result ascending and free of repeats, however many manholes
    // list the same profile.
    std::vector<bool> listed(odcinki.size(), false);
    for (const mat_studzienka &m : biezacy_projekt.studzienki) {
        if (!names.contains(m.dane_dodatkowe.nazwa_wezla))
            continue;
        for (const QString &key : inlet_keys(m.inlets)) {
            bool ok = false;
            const uint idp = key.section(QLatin1Char('|'), 0, 0).trimmed().toUInt(&ok);
            // The part before "|" is the profile id, 12 for "12|7". The range is checked before
            // the cast, since 65548 would otherwise wrap to 12 and mark a foreign profile.
            const int32_t p = ok && idp <= UINT16_MAX ? profil_id2idx(uint16_t(idp), odcinki) : -1;
            if (p >= 0 && std::size_t(p) < listed.size())
                listed[std::size_t(p)] = true;
        }
    }
    for (std::size_t p = 0; p < listed.size() && p <= UINT16_MAX; ++p)
        if (listed[p])
            out.push_back(uint16_t(p));
    return out;
}

void zeruj_studzienke(int idx_) { zeruj_studzienke(biezacy_projekt, idx_); }

// Drops the computed values but leaves `inlets` and the node name, from which the next refresh
// finds the manhole's node again.
void zeruj_studzienke(projekt &project, int idx_)
{
    auto &list = project.studzienki;
    if (idx_ < 0 || std::size_t(idx_) >= list.size())
        return;
    mat_studzienka &m = list[std::size_t(idx_)];
    m.rzedna_dna = manhole_bottom_not_computed;
    m.wloty_dna.clear();
    m.wloty_wezly.clear();
    m.wloty_srednice.clear();
    m.wysokosc_obliczona = 0;
    m.do_objetosci = 1;
    m.do_odswiezenia2 = 1;
}

void zeruj_studzienki() { zeruj_studzienki(biezacy_projekt); }

void zeruj_studzienki(projekt &project)
{
    for (std::size_t i = 0; i < project.studzienki.size(); ++i)
        zeruj_studzienke(project, int(i));
}

// Keeps the record in the list but cuts its link to the network: with no inlets left,
// odswiez_studzienki finds no node for it and it stays uncomputed.
void odlacz_studzienke(int idx_)
{
    auto &list = biezacy_projekt.studzienki;
    if (idx_ < 0 || std::size_t(idx_) >= list.size())
        return;
    list[std::size_t(idx_)].dane_dodatkowe.nazwa_wezla.clear();
    list[std::size_t(idx_)].inlets.clear();
    zeruj_studzienke(idx_);
}

bool usun_studzienke(int tab, int wez, bool bez_potwierdzenia, int idx_)
{
    auto &list = biezacy_projekt.studzienki;
    int idx = idx_;
    if (idx == -1 && tab >= 0 && std::size_t(tab) < odcinki.size() && wez >= 0 &&
        std::size_t(wez) < odcinki[tab].wezly.size())
        idx = znajdz_obiekt(uint16_t(tab), uint16_t(wez), odcinki, biezacy_projekt);
    if (idx < 0 || std::size_t(idx) >= list.size())
        return false;
    const double kept = list[std::size_t(idx)].rzedna_dna;
    // Forces the refresh below to rebuild wloty_wezly, so that the count in the question fits the
    // present nodes.
    if (!lista_studzienek_widoczna)
        list[std::size_t(idx)].rzedna_dna = manhole_bottom_not_computed;
    odswiez_studzienke(tab, wez, idx, false);
    // apply_rules may have replaced the bottom from the catalogue heights, so the earlier level is
    // put back.
    if (lista_studzienek_widoczna)
        list[std::size_t(idx)].rzedna_dna = kept;
    const qsizetype users =
        list[std::size_t(idx)].wloty_wezly.split(sep, Qt::SkipEmptyParts).size();
    // A manhole that no node uses is deleted without a question.
    if (!bez_potwierdzenia && users > 0) {
        const QString question = fill_placeholders(
            read_lang_msg(QStringLiteral("msg_SumpDeleteQuestion"),
                          QString::fromUtf8("Na pewno usunąć studzienkę? %sLiczba profili, w których ona występuje: %d")),
            {QStringLiteral("\r"), QString::number(users)});
        if (platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
            return false;
    }
    // Later manholes move down by one, so indices to them taken before this call no longer fit.
    list.erase(list.begin() + idx);
    return true;
}
