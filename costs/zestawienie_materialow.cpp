/*
 * Rebuilds the bill of materials: one list per profile, then one merged list for the project and
 * one per network. `zestawienie_materialow` resets the counters and tee flags, after which a
 * single `Bill` walks the profiles and turns nodes, segments and tubes into entries that
 * `BillList` joins by text, index and class. The pump names and the drainage flag live in that one
 * `Bill`, so they hold across profiles. `MergedList` runs last, over the finished lists of the
 * profiles to be drawn. Texts that are not numbers count 0 and are gathered as warnings.
 */
#include "costs/zestawienie_materialow.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/pattern_format.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/objects/object_variables.h"
#include "core/objects/pump_stations.h"
#include "core/queries/ordinates.h"
#include "core/recompute/flow_summation.h"
#include "core/records/earthwork_slots.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "costs/cost_rounding.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {


// A list of one bill with the entries found by text, index and class instead of a search.
class BillList {
public:
    // Indexes what the list already holds, so the list may be non-empty at the start. While this
    // object is in use nobody else may remove or reorder entries, because it remembers positions;
    // changing quantities from outside is fine, since they are not part of the key.
    explicit BillList(std::vector<mat_stat> &list) : list_(list)
    {
        for (std::size_t i = 0; i < list_.size(); ++i)
            note(i);
    }

    // The item as czy_juz_jest_w_zestawieniu_materialow enters it.
    std::size_t enter(const QString &mat_, uint8_t jedn_, QChar typ_, double ilosc_, double par1_, const QString &wez_,
                      int32_t idx)
    {
        const QString typ = QString(typ_);
        std::size_t at = npos;
        // Class `s` is never looked up, so each such item gets its own line and keeps its own node
        // name even when the text and index repeat. Items of other classes join the last entry
        // with the same key.
        if (typ_ != u's')
            at = find(mat_, idx, typ, false);
        if (at == npos) {
            mat_stat entry;
            entry.dane_glowne.nazwa = mat_;
            entry.dane_glowne.jednostka = jedn_;
            entry.dane_glowne.indeks = idx;
            entry.dane_dodatkowe.typ = typ;
            at = append(entry);
        }
        mat_stat &e = list_[at];
        // Runs for a new entry too: it was appended with zero quantities and no node names, so the
        // same three additions fill it or extend an old one.
        e.dane_glowne.ilosc += ilosc_;
        e.dane_glowne.ilosc2 += par1_;
        e.dane_dodatkowe.nazwa_wezla += wez_;
        return at;
    }

    // The pair as czy_juz_jest_w_zestawieniu_materialow2 enters it.
    std::size_t enter(const mat_main &mmain, const mat_adds &madds)
    {
        std::size_t at = npos;
        if (madds.typ != QLatin1String("s"))
            at = find(mmain.nazwa, mmain.indeks, madds.typ, true);
        // A new pair is stored whole, with its quantities and additional data, so nothing may be
        // added to it afterwards, unlike in the other overload.
        if (at == npos)
            return append(mat_stat{mmain, madds});
        // Only the two quantities are joined. Unit, node name and catalogue data stay those of the
        // entry that came first.
        list_[at].dane_glowne.ilosc += mmain.ilosc;
        list_[at].dane_glowne.ilosc2 += mmain.ilosc2;
        return at;
    }

private:
    // Means "not found"; no position in the list can reach this value.
    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
    // The first and last position of one key. They differ only where a key occurs more than once,
    // as class `s` allows; the two `enter` overloads pick different ends.
    struct Places {
        std::size_t first = 0;
        std::size_t last = 0;
    };
    static QString key_of(const QString &nazwa, int32_t indeks, const QString &typ)
    {
        // The control character keeps the parts apart, so name "A1" with index 2 does not meet
        // name "A" with index 12. The unit is not part of the key: items that differ only in unit
        // share a line, and the first one's unit stands.
        return nazwa + QChar(0x1F) + QString::number(indeks) + QChar(0x1F) + typ;
    }
    std::size_t find(const QString &nazwa, int32_t indeks, const QString &typ, bool first) const
    {
        const auto it = places_.constFind(key_of(nazwa, indeks, typ));
        if (it == places_.constEnd())
            return npos;
        return first ? it->first : it->last;
    }
    // Must run for positions in ascending order, because a repeated key simply overwrites `last`.
    void note(std::size_t i)
    {
        const mat_stat &e = list_[i];
        const QString key = key_of(e.dane_glowne.nazwa, e.dane_glowne.indeks, e.dane_dodatkowe.typ);
        auto it = places_.find(key);
        if (it == places_.end())
            places_.insert(key, Places{i, i});
        else
            it->last = i;
    }
    std::size_t append(const mat_stat &entry)
    {
        list_.push_back(entry);
        note(list_.size() - 1);
        return list_.size() - 1;
    }

    std::vector<mat_stat> &list_;
    QHash<QString, Places> places_;
};

// Whether every node name of `names` (each preceded by a blank, or one bare name) stands
// as a whole name in `in`.
bool names_held(const QString &names, const QString &in)
{
    // Example: " S1" sought in " S10 S1" is found at 0, but the character after it is "0", so the
    // search goes on from 1; the hit at 4 ends with the text and counts. An empty `names` must be
    // ruled out by the caller, as it would match at once in an empty text.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = in.indexOf(names, from);
        if (at < 0)
            return false;
        const qsizetype end = at + names.size();
        const bool starts = names.startsWith(u' ') || at == 0 || in.at(at - 1) == u' ';
        const bool ends = end == in.size() || in.at(end) == u' ';
        if (starts && ends)
            return true;
        // Moves one character, not the whole length, so that overlapping places are tried as well.
        from = at + 1;
    }
}

// The names of a names text (split at blanks, the empty pieces left out).
QList<QStringView> name_pieces(const QString &names)
{
    return QStringView(names).split(u' ', Qt::SkipEmptyParts);
}

// Merges a profile's list into a project or network list: the first entry of equal text
// and class takes the quantities, unless the item's nodes are already counted there.
// Whether they are is asked of the entry's names text only where every name of the item is
// among the names the entry holds: each name of a names text that stands in another as a
// whole is one of its names, so an item with a name it lacks is not counted there. A
// search of the growing text for each item made the merge of many profiles quadratic.
class MergedList {
public:
    // Empties the target list at once, so a list that no profile is merged into ends up empty
    // instead of keeping its former content.
    explicit MergedList(std::vector<mat_stat> &list) : list_(list) { list_.clear(); }

    void merge(const std::vector<mat_stat> &from)
    {
        for (const mat_stat &e : from) {
            // The index is left out of this key, and class `s` gets no exception. Manholes that
            // stand on separate lines in a profile therefore become one line here if their texts
            // are equal.
            const QString key = e.dane_glowne.nazwa + QChar(0x1F) + e.dane_dodatkowe.typ;
            const QString &names = e.dane_dodatkowe.nazwa_wezla;
            const auto it = first_.constFind(key);
            if (it == first_.constEnd()) {
                first_.insert(key, list_.size());
                // `list_` and `names_` grow together, so one position serves both; the first entry
                // also supplies the unit, index and catalogue data of the merged line.
                list_.push_back(e);
                names_.emplace_back();
                hold(names_.back(), names);
                continue;
            }
            mat_stat &p = list_[*it];
            QSet<QString> &held = names_[*it];
            // Example: the entry holds " S1 S2" with quantity 2. An item at " S2" from another
            // profile is the same node again, so the quantity stays 2; one at " S3" raises it. An
            // item without node names, such as pipe in metres, is always added. The set test comes
            // first because it is cheap; the text test also demands the names in the same order,
            // next to each other.
            if (names.isEmpty() || !all_held(held, names) || !names_held(names, p.dane_dodatkowe.nazwa_wezla)) {
                p.dane_glowne.ilosc += e.dane_glowne.ilosc;
                p.dane_glowne.ilosc2 += e.dane_glowne.ilosc2;
            }
            // The names are appended even when the quantity was not, so the text may repeat a
            // name. The set has to follow the text, or the quick test above would give wrong
            // answers.
            p.dane_dodatkowe.nazwa_wezla += names;
            hold(held, names);
        }
    }

private:
    static void hold(QSet<QString> &held, const QString &names)
    {
        for (QStringView name : name_pieces(names))
            held.insert(name.toString());
    }
    static bool all_held(const QSet<QString> &held, const QString &names)
    {
        for (QStringView name : name_pieces(names))
            if (!held.contains(name.toString()))
                return false;
        return true;
    }

    std::vector<mat_stat> &list_;
    QHash<QString, std::size_t> first_;
    std::vector<QSet<QString>> names_; // the names of each entry's names text
};

bool is_builtin_tank(const QString &obj)
{
    // These are matched as parts of the name, so the caller must pass it in lower case.
    return obj.contains(QLatin1String("epurbloc")) || obj.contains(QLatin1String("sl-sg")) ||
           obj.contains(QLatin1String("sl-fe"));
}

bool is_tank_node(const QString &obj) { return is_builtin_tank(obj) || jest_obiekt2(obj, QStringLiteral("osadnikopodobne")); }

double smaller_fi(const wezel &w) { return wyciag2(w.fi, PairSide::min); }

// One rebuild.
class Bill {
public:
    // Keeps references only; the profiles and the project must outlive the object, and the vector
    // of profiles must not be resized meanwhile.
    Bill(std::vector<odcinek> &profiles, projekt &project, bool whole_metres)
        : profiles_(profiles), project_(project), whole_metres_(whole_metres)
    {
    }

    void profile(uint16_t tab);
    QStringList warnings;

private:
    // A number read from a text; a text that is not a number counts 0 and is named.
    double number(const QString &text, uint16_t tab, int node, const QString &what)
    {
        // A blank text is taken as "not given": it counts 0 without a warning.
        if (text.trimmed().isEmpty())
            return 0.0;
        double v = 0.0;
        if (parse_number_any_separator(text, &v))
            return v;
        // A `node` below 0 leaves the node's place in the message empty; otherwise it must be a
        // valid position in the profile, since it is used as an index.
        warnings << format_pattern(read_lang_msg(QStringLiteral("msg_MatBadNumber"), QString::fromUtf8("Profil %s, węzeł %s: %s \"%s\" nie jest liczbą; przyjęto 0")),
                                   {profiles_[tab].nazwa, node < 0 ? QString() : profiles_[tab].wezly[std::size_t(node)].wez.text(),
                                    what, text});
        return 0.0;
    }
    QString var(int8_t idx, uint16_t tab, uint16_t i, bool raw = false, uint8_t level = 1)
    {
        return wyciag_var(idx, tab, i, raw, level, profiles_);
    }
    double var_number(int8_t idx, uint16_t tab, uint16_t i)
    {
        // The placeholder in the translated text is replaced by the variable's number, so a
        // warning says which variable of the node could not be read.
        return number(var(idx, tab, i), tab, i, read_lang_msg(QStringLiteral("msg_MatVariable"), QString::fromUtf8("zmienna %s")).replace(QLatin1String("%s"), QString::number(idx)));
    }

    void tanks(uint16_t tab);
    double manhole_half_width(uint16_t tab, uint16_t node);
    void pipes(uint16_t tab);
    bool pipe_bars(uint16_t tab, uint16_t i, const mat_rura_typosz &sys, const QString &mat, double dlug);
    void drainage(uint16_t tab, uint16_t i, int pipe_entry, const QString &metre_name);
    void tubes(uint16_t tab);
    void manholes(uint16_t tab);
    void extras(uint16_t tab);
    void fittings(uint16_t tab);
    QString tee_text(uint16_t tab, uint16_t i);
    QString transition_text(uint16_t tab, uint16_t i, bool przejscie);
    void riser(uint16_t tab, uint16_t i, const QString &node_text);
    void bedding(uint16_t tab);

    // An item without node names entered as a ready pair (pipes in metres, bulk materials).
    std::size_t enter_pair(uint16_t tab, const QString &text, double qty, uint8_t unit, const char *cls)
    {
        // Passing the item as a pair means a repeated text adds its quantity to the existing line.
        // The returned position lets the caller correct that line later, as `drainage` does.
        mat_main m;
        m.nazwa = text;
        m.ilosc = qty;
        m.jednostka = unit;
        mat_adds a;
        a.typ = QString::fromLatin1(cls);
        return list(tab).enter(m, a);
    }
    std::size_t enter(uint16_t tab, const QString &text, uint8_t unit, QChar cls, double qty, double qty2,
                      const QString &node_text, int32_t idx)
    {
        return list(tab).enter(text, unit, cls, qty, qty2, node_text, idx);
    }
    BillList &list(uint16_t tab)
    {
        // Builds the index once per profile, on its first item. The profile's `materialy` must
        // therefore be cleared before that, not after, or the remembered positions would point
        // past its end.
        if (current_tab_ != tab) {
            current_.emplace_back(profiles_[tab].materialy);
            current_tab_ = tab;
        }
        return current_.back();
    }

    std::vector<odcinek> &profiles_;
    projekt &project_;
    bool whole_metres_;
    bool drainage_entered_ = false;
    // No `uint16_t` tab equals -1, so the first call of `list` builds an index.
    int current_tab_ = -1;
    // A `BillList` holds a reference and cannot be reassigned, so a new one is appended for each
    // profile and the last is the current one.
    std::vector<BillList> current_;
    // The lookups are built from `profiles_` and `project_`. Members are initialised in the order
    // they are declared, so these must stay below those two.
    ObjectRecordLookup tank_records_{profiles_, project_};
    EarthworkObjectLookup drainage_lookup_{profiles_, project_};
    ManholeNodeIndex manhole_index_{profiles_, false};
    QSet<QString> pump_names_;
};

void Bill::profile(uint16_t tab)
{
    // The order of these calls is the order in which new lines appear in the profile's list.
    // `pipes` also enters the drainage materials, at the first drainage segment it meets.
    tanks(tab);
    pipes(tab);
    tubes(tab);
    manholes(tab);
    extras(tab);
    fittings(tab);
    bedding(tab);
}

// A. Tank-like objects; walls of buildings are counted on the way.
void Bill::tanks(uint16_t tab)
{
    odcinek &o = profiles_[tab];
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        const wezel &w = o.wezly[i];
        const QString obj = w.obiekt.toLower();
        // Buildings are counted here, before the test below skips them, since a building is not a
        // tank node.
        if (obj == QLatin1String("budynek"))
            ++project_.ilosc_przejsc;
        if (!is_tank_node(obj))
            continue;
        mat_main m;
        mat_adds a;
        if (jest_obiekt2(obj, QStringLiteral("osadnikopodobne"))) {
            const int16_t rec = tank_records_.record_of(tab, uint16_t(i));
            // A tank without a record, or one whose record is marked hidden, gives no line. The
            // index is checked against this profile's own `osadniki`.
            if (rec < 0 || std::size_t(rec) >= o.osadniki.size() || o.osadniki[std::size_t(rec)].dane_dodatkowe.ukryty != 0)
                continue;
            m.nazwa = o.osadniki[std::size_t(rec)].dane_glowne.nazwa;
            a = o.osadniki[std::size_t(rec)].dane_dodatkowe;
        } else {
            m.nazwa = w.obiekt;
        }
        m.ilosc = 1.0;
        m.ilosc2 = w.liczba_nadbudow;
        m.jednostka = jedn_kpl;
        m.indeks = 0;
        // The bare name, without the leading blank that other items put before theirs;
        // `names_held` accepts both forms.
        a.nazwa_wezla = w.wez;
        a.typ = QStringLiteral("u");
        list(tab).enter(m, a);
    }
}

// Half the clear width (m) of the manhole at a node, inside its walls: how far a pipe that
// runs through the wall into it reaches past its axis. A catalogue manhole has its inner
// diameter; a chamber described by its comment ("rewizyjna", "wodomierzowa") its size, the
// default one when the comment gives none. 0 for any other node and for a catalogue manhole
// without its record.
double Bill::manhole_half_width(uint16_t tab, uint16_t node)
{
    const wezel &w = profiles_[tab].wezly[node];
    const QString obj = w.obiekt.toLower();
    if (!jest_obiekt2(obj, QStringLiteral("studzienki")))
        return 0.0;
    // Here `wyc_kol` gives the size in metres, while a catalogue record below holds millimetres.
    // The lower bound of 0 keeps a negative size from lengthening the pipe.
    if (obj != QLatin1String("sump"))
        return std::max(0.0, wyc_kol(w.kom, w.obiekt, QStringLiteral("s1"))) / 2.0;
    const int16_t rec = tank_records_.record_of(tab, node);
    if (rec < 0 || std::size_t(rec) >= project_.studzienki.size())
        return 0.0;
    return std::max(0.0, project_.studzienki[std::size_t(rec)].diameter / 1000.0) / 2.0;
}

// B. Pipes of the segments, cut into bars of a pipe system or in metres. A segment's pipe
// runs through the walls of the manholes at its ends to their inner faces: the segment's
// length less half the clear width of each, the length a designer orders (never below 0).
// The works measured along the route (inspection, tests) keep the segment's length.
void Bill::pipes(uint16_t tab)
{
    odcinek &o = profiles_[tab];
    if (o.wezly.size() < 2)
        return;
    // A segment belongs to its starting node: length, material, diameters and pipe system are read
    // from node `i`, so the last node starts none.
    for (std::size_t i = 0; i + 1 < o.wezly.size(); ++i) {
        const wezel &w = o.wezly[i];
        // A segment that starts at a tank node is no pipe to be ordered, and one of zero length
        // has nothing to order.
        if (w.dlug == 0.0 || is_tank_node(w.obiekt.toLower()))
            continue;
        // Example: 20 m between two manholes of 1000 mm gives 20 - 0.5 - 0.5 = 19 m.
        const double pipe_length =
            std::max(0.0, w.dlug - manhole_half_width(tab, uint16_t(i)) - manhole_half_width(tab, uint16_t(i + 1)));
        double ilosc = pipe_length;
        // Where the pipe has a cascade but the node is no manhole, the height between the two
        // bottom levels is added to the metres. At manholes the drop is billed as an item of its
        // own by `manholes`.
        if (jest_kaskada(tab, uint16_t(i), profiles_, aktywny_profil, Form1) && !jest_obiekt2(w.obiekt, QStringLiteral("studzienki")))
            ilosc += std::fabs(w.dno.s1 - w.dno.s2);
        const auto &systems = project_.typoszeregi;
        const bool in_system = w.typosz_idx >= 0 && std::size_t(w.typosz_idx) < systems.size() && w.typosz_idx2 >= 0;
        QString name;
        bool cut = false;
        // Two different diameters mean a concentric pipe, which is named by both and billed in
        // metres even if a pipe system is set. The plain name serves pipes without a system or a
        // bill in whole metres; the system name is kept if the bars cannot be cut.
        if (w.fi.s1 != w.fi.s2) {
            name = format_pattern(read_lang_msg(QStringLiteral("msg_MatConcentricPipe"), QString::fromUtf8("Rura %s %g/%g")), {w.mat, w.fi.s1, w.fi.s2});
        } else if (!in_system || whole_metres_) {
            name = format_pattern(read_lang_msg(QStringLiteral("msg_MatPipe"), QString::fromUtf8("Rura %s %g")), {w.mat, w.fi.s1});
        } else {
            const mat_rura_typosz &sys = systems[std::size_t(w.typosz_idx)];
            const QString grubosc = sys.grubosci.value(w.typosz_idx2);
            name = format_pattern(read_lang_msg(QStringLiteral("msg_MatPipeSystem"), QString::fromUtf8("Rura %s, %s, %gx%s mm")),
                                  {w.mat, sys.dane_dodatkowe.producent, w.fi.s1, grubosc});
            cut = pipe_bars(tab, uint16_t(i), sys, w.mat, pipe_length);
        }
        int entry = -1;
        // `entry` stays -1 when the segment was cut into bars or has no length left, which tells
        // `drainage` that there is no metre line to add to. Equal names share a line, so the
        // position may be that of an earlier segment.
        if (!cut && ilosc > 0.0)
            entry = int(enter_pair(tab, name, ilosc, jedn_m, "r"));
        if (drainage_lookup_.czy_jest_drenaz(tab, uint16_t(i)))
            drainage(tab, uint16_t(i), entry, name);
    }
}

// The bars of one segment of a pipe system; false when its row gives none.
bool Bill::pipe_bars(uint16_t tab, uint16_t i, const mat_rura_typosz &sys, const QString &mat, double dlug)
{
    const wezel &w = profiles_[tab].wezly[i];
    const QString lengths_text = sys.dlugosci.value(w.typosz_idx2);
    if (lengths_text.trimmed().isEmpty())
        return false;
    // Lengths and catalogue indexes are parallel lists separated by "|": the third index belongs
    // to the third length.
    const QStringList lengths = lengths_text.split(u'|');
    const QStringList indexes = sys.indeksy.value(w.typosz_idx2).split(u'|');
    // Each stock length with its own catalogue index, shortest first.
    std::vector<std::pair<long long, QString>> bars;
    for (qsizetype k = 0; k < lengths.size(); ++k) {
        const double length_mm = number(lengths[k], tab, i, read_lang_msg(QStringLiteral("msg_MatBarLength"), QString::fromUtf8("długość sztangi")));
        const long long mm = static_cast<long long>(round_half_even(length_mm));
        // Blank, unreadable, zero or negative lengths drop out here, which also keeps the
        // divisions below from dividing by zero. A length without an index of its own gets an
        // empty text and later keeps the system's index.
        if (mm > 0)
            bars.emplace_back(mm, k < indexes.size() ? indexes[k].trimmed() : QString());
    }
    // With no usable length the caller falls back to metres.
    if (bars.empty())
        return false;
    // The loops below rely on ascending order: they run from the longest bar down and round up at
    // position 0, the shortest.
    std::stable_sort(bars.begin(), bars.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const std::size_t n = bars.size();
    const long long whole = static_cast<long long>(round_half_even(dlug * 1000.0));
    std::vector<long long> c(n, 0);
    long long r = whole;
    // Fills the length from the longest bar down; `r` is what no stock length fits into any more.
    // The whole calculation is in whole millimetres to keep the remainders exact.
    for (std::size_t k = n; k-- > 0;) {
        c[k] = r / bars[k].first;
        r %= bars[k].first;
    }
    long long total = whole;
    // With `r` at 0 the bars fit exactly. If `r` is still the whole length, no bar fitted, and the
    // final loop rounds up to one shortest bar anyway.
    if (r != 0 && double(r) != dlug * 1000.0) {
        // The cheapest cover: the bars counted so far plus one more of some length.
        long long t = std::numeric_limits<long long>::max();
        long long s = 0;
        for (std::size_t k = n; k-- > 0;) {
            s += bars[k].first * c[k];
            // At each length the bars so far leave less than one such bar uncovered, so one more
            // always reaches the end. Example: 8500 mm from bars of 2, 3 and 6 m. The candidates
            // are 6000 + 6000 = 12000, 6000 + 3000 = 9000 and 8000 + 2000 = 10000, so `total`
            // becomes 9000.
            t = std::min(t, s + bars[k].first);
        }
        total = t;
    }
    long long j = total;
    for (std::size_t k = n; k-- > 0 && j > 0;) {
        const long long len = bars[k].first;
        // Splits `total` again from the longest bar down: 9000 gives one bar of 6 m and one of 3
        // m. The shortest length rounds up, so that any rest is covered: 700 mm with a shortest
        // bar of 1000 gives (700 + 999) / 1000 = 1.
        const long long count = k == 0 ? (j + len - 1) / len : j / len;
        if (count > 0) {
            mat_main m;
            m.nazwa = format_pattern(read_lang_msg(QStringLiteral("msg_MatPipeSystemBars"), QString::fromUtf8("Rura %s, %s, %gx%s mm, l=%g m")),
                                     {mat, sys.dane_dodatkowe.producent, w.fi.s1, sys.grubosci.value(w.typosz_idx2),
                                      double(len) / 1000.0});
            m.ilosc = double(count);
            m.jednostka = jedn_szt;
            // Class, producer and the other additional data come from the system; the catalogue
            // index is replaced only if this bar length has one.
            mat_adds a = sys.dane_dodatkowe;
            if (!bars[k].second.isEmpty())
                a.indeks_kat = bars[k].second;
            list(tab).enter(m, a);
        }
        j = k == 0 ? 0 : j % len;
    }
    // A length of 0 enters no bars but still counts as cut, so `pipes` adds no metre line for it.
    return true;
}

// B5. The extra lengths of a drainage segment; the bed materials and the vent pipe once
// for the whole project.
void Bill::drainage(uint16_t tab, uint16_t i, int pipe_entry, const QString &metre_name)
{
    const int a_count = Form1State::tb_DrainageTrenchAmount_range.clamp(Form1.tb_DrainageTrenchAmount);
    const double lt = Form1.tb_DrainageTrenchLength;
    const double d = opcja_rozstaw_drenow;
    // The segment itself stands for one trench, so the others are added: 4 trenches of 12 m give 3
    // * 12 = 36 m more. With an end bar made of drain pipe, the spacings between the trenches come
    // on top.
    double extra = (a_count - 1) * lt;
    if (Form1.cb_IsEndBar && Form1.cb_DrainageEndBar)
        extra += (a_count - 1) * d;
    std::vector<mat_stat> &l = profiles_[tab].materialy;
    // Writes straight into the profile's list. This does not upset the index in `BillList`,
    // because only a quantity changes.
    if (pipe_entry >= 0) {
        l[std::size_t(pipe_entry)].dane_glowne.ilosc += extra;
    } else if (extra > 0.0) {
        enter_pair(tab, metre_name, extra, jedn_m, "r");
    }
    // The lengths above are added for each drainage segment; what follows is entered once per
    // rebuild, in the profile that has the first such segment.
    if (drainage_entered_)
        return;
    drainage_entered_ = true;

    // `r` is the trench, counted from 1, that is marked as having the first sump: the last marked
    // row wins, and 2 holds when none is marked.
    int r = 2;
    for (int row = 0; row < a_count && row < int(Form1.sg_FirstSump.size()); ++row)
        if (Form1.sg_FirstSump[std::size_t(row)])
            r = row + 1;
    // Sums how many spacings each of the other trenches lies from trench `r`. With 5 trenches and
    // `r` = 2 it is 3 * 4 / 2 = 6 for trenches 3 to 5 and 1 for trench 1, so `q` = 7, and 7 * `d`
    // is added to the vent length.
    double q = 0.0;
    if (a_count - r > 0)
        q += double(a_count - r) * (a_count - r + 1) / 2.0;
    if (r > 1)
        q += double(r - 1) * r / 2.0;
    double vent = number(Form1.e_VentLength, tab, i, read_lang_msg(QStringLiteral("msg_MatVentLength"), QString::fromUtf8("długość wywiewki"))) + q * d;
    // The counterpart of the end bar test above: an end bar not made of drain pipe goes into the
    // vent pipe's length, so it is counted in one of the two places.
    if (Form1.cb_IsEndBar && !Form1.cb_DrainageEndBar)
        vent += (a_count - 1) * d;

    const auto bulk = [&](const QString &name, double qty, uint8_t unit, const char *cls) {
        enter_pair(tab, name, qty, unit, cls);
    };
    bulk(format_pattern(read_lang_msg(QStringLiteral("msg_MatPipe"), QString::fromUtf8("Rura %s %g")), {QStringLiteral("PVC"), 110.0}), vent, jedn_m, "r");
    // The project sums are read as they stand; nothing in the rebuild computes them, so they must
    // be up to date before it starts.
    const double drains = project_.sumy_profili[slot::dlugosc_drenazu];
    bulk(read_lang_msg(QStringLiteral("msg_Sand"), QString::fromUtf8("Podsypka drenazu - piasek")), drains * opcja_wys_drenaz_piasek * 0.5, jedn_m3, "x");
    bulk(read_lang_msg(QStringLiteral("msg_Gravel"), QString::fromUtf8("Podsypka drenazu - żwir")), drains * opcja_wys_drenaz_zwir * 0.5, jedn_m3, "x");
    // Soil is listed only if the embankments need more than the exchange gives; a difference of 0
    // or less makes no line.
    const double soil = project_.sumy_profili[slot::objetosc_nasypow] - project_.sumy_profili[slot::objetosc_wymiany];
    if (soil > 0.0)
        bulk(read_lang_msg(QStringLiteral("msg_Soil"), QString::fromUtf8("Ziemia")), soil, jedn_m3, "x");
}

// C. Protective tubes.
void Bill::tubes(uint16_t tab)
{
    for (const oslonowa &t : profiles_[tab].oslonowe) {
        // The class is the first letter of the tube's type in lower case, or `i` without a type.
        // The letter matters for joining: a type beginning with "S" gives class `s`, whose items
        // stay on separate lines.
        const QChar cls = t.typ.isEmpty() ? QChar(u'i') : t.typ.at(0).toLower();
        // The length may be stored with a sign, hence the absolute value. No node names are given,
        // so merging the profiles always adds the lengths.
        enter(tab, format_pattern(read_lang_msg(QStringLiteral("msg_MatSleeveProtTube"), QString::fromUtf8("%s %s %g")), {t.typ, t.material, t.srednica}), jedn_m, cls,
              std::fabs(t.dlugosc), 0.0, QString(), 0);
    }
}

// D. Manholes, drops, pump sumps and drainage sumps.
void Bill::manholes(uint16_t tab)
{
    for (std::size_t i = 0; i < profiles_[tab].wezly.size(); ++i) {
        wezel &w = profiles_[tab].wezly[i];
        const QString obj = w.obiekt.toLower();
        const QString node_text = QStringLiteral(" ") + w.wez;
        QChar m_cls = u's';
        QChar ch;          // manhole kind; null for none
        QString text;
        double h = 0.0;
        double d = 0.0;    // diameter, mm
        double j = 0.0;
        int32_t idx = 0;
        if (jest_obiekt2(obj, QStringLiteral("studzienki"))) {
            if (obj == QLatin1String("sump")) {
                // For a catalogue manhole the figures come from its record in the project, found
                // with the help of the shared node index. Without a record `ch` stays null and no
                // text is made, so the node gives no manhole line.
                const int16_t rec = odswiez_studzienke(profiles_, project_, tab, int(i), -1, false, &manhole_index_);
                if (rec >= 0 && std::size_t(rec) < project_.studzienki.size()) {
                    const mat_studzienka &s = project_.studzienki[std::size_t(rec)];
                    if (s.kaskada != 0) {
                        const Point3D p = przepad(tab, uint16_t(i), s.rzedna_dna, profiles_, znak_spadku);
                        // A drop is billed if it is higher than the limit from the options, kept
                        // in millimetres, or if the record asks for it. It gets its own line ahead
                        // of the manhole's, with the height as second quantity.
                        if (p.y > opcja_przepad_od / 1000.0 || s.drop != 0)
                            enter(tab,
                                  format_pattern(QStringLiteral("Przepad fi %.0d mm, wys. %f m"),
                                                 {double(std::abs(int(s.kaskada))), p.y}),
                                  jedn_kpl, u'a', 1.0, p.y, node_text, indeks_przepadu);
                    }
                    h = s.wysokosc_obliczona / 1000.0;
                    d = s.diameter;
                    ch = s.kind;
                }
            } else {
                // A chamber described by its comment has no record: its height is at least 0.5 m,
                // and its diameter is turned into whole millimetres, so 0.425 m gives 425.
                h = std::max(0.5, wys_studz(tab, uint16_t(i)));
                d = std::floor(wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")) * 1000.0 + 0.5);
                ch = obj == QLatin1String("wodomierzowa") ? QChar(u'w') : QChar(u's');
            }
            // The second quantity of the line is the height in metres rounded to centimetres:
            // 2.347 becomes 2.35.
            j = round_half_even(h * 100.0) / 100.0;
            if (obj == QLatin1String("wodomierzowa") || ch == u'w') {
                m_cls = u'w';
                text = format_pattern(read_lang_msg(QStringLiteral("msg_MatWMManhole"), QString::fromUtf8("Studzienka wodomierzowa śred. %g m, wys. %f m")), {d / 1000.0, h});
            } else if (!ch.isNull()) {
                text = format_pattern(read_lang_msg(QStringLiteral("msg_MatManhole"), QString::fromUtf8("Studzienka śred. %g m, wys. %f m")), {d / 1000.0, h});
            }
            // The pump mark is set afresh on each rebuild, so a node that has lost its pump loses
            // the mark too.
            w.pompa = 0;
            if (pompownia_w_wezle(w, ch)) {
                m_cls = u'p';
                w.pompa = 1;
                // The set of names lasts for the whole rebuild: a pump station at a node shared by
                // several profiles is counted once and listed under the first of them.
                if (!pump_names_.contains(w.wez)) {
                    pump_names_.insert(w.wez);
                    project_.studzienki_przepompowni.emplace_back(tab, uint16_t(i));
                    ++project_.ilosc_pompowni;
                }
            }
            idx = int32_t(d);
        } else {
            // Not a manhole. Such a node gets a line only if one of the drainage names below
            // matches; its second quantity is then the number of extensions.
            j = w.liczba_nadbudow;
            d = std::floor(wyc_kol(w.kom, w.obiekt, QStringLiteral("s1")) * 1000.0 + 0.5);
            idx = int32_t(d);
        }
        // The tests from here on are not exclusive. They replace the text and the index set above,
        // and a later match replaces an earlier one, so their order counts. A sump is recognised
        // by the object's name or by the kind in its record.
        const bool closing = obj.contains(QLatin1String("sl-rbou")) || ch == u'z';
        if (obj.contains(QLatin1String("sl-rr")) || ch == u'r') {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatBeginDrainSump"), QString::fromUtf8("Studzienka rozdzielcza śred. %g m")), {d / 1000.0});
            idx = indeks_studzienki_rozdzielczej;
        }
        if (closing) {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatEndDrainSump"), QString::fromUtf8("Studzienka zamykająca śred. %g m")), {d / 1000.0});
            idx = indeks_studzienki_zamykajacej;
        }
        if (obj.contains(QLatin1String("sl-rcolv")) || ch == u'n') {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatEndSandFilterSump"), QString::fromUtf8("Studzienka zbierająca śred. %g m")), {d / 1000.0});
            idx = indeks_studzienki_zbierajacej;
        }
        if (obj.contains(QLatin1String("sl-rap")) || ch == u'a') {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatAerationSump"), QString::fromUtf8("Studzienka napowietrzająca śred. %g m")), {d / 1000.0});
            idx = indeks_studzienki_napowietrzajacej;
        }
        if (text.isEmpty())
            continue;
        double qty = 1.0;
        // One closing node at the end of a drainage segment stands for all closing sumps of the
        // field, so their number comes from the form. `i > 0` must be tested first, since the
        // segment before the node is `i - 1`.
        if (closing && i > 0 && drainage_lookup_.czy_jest_drenaz(tab, uint16_t(i - 1)))
            qty = ile_koncowych_studz(Form1);
        enter(tab, text, jedn_kpl, m_cls, qty, j, node_text, idx);
    }
}

// E. Extra materials the user attached to the profile.
void Bill::extras(uint16_t tab)
{
    const std::vector<mat_stat> extra = profiles_[tab].materialy2;
    // Items with no positive quantity are left out. Index 0 and class `d` make user items of equal
    // name join each other but never a line of another class.
    for (const mat_stat &e : extra)
        if (e.dane_glowne.ilosc > 0.0)
            enter(tab, e.dane_glowne.nazwa, e.dane_glowne.jednostka, u'd', e.dane_glowne.ilosc, e.dane_glowne.ilosc2,
                  QStringLiteral(" ") + e.dane_dodatkowe.nazwa_wezla, 0);
}

QString Bill::tee_text(uint16_t tab, uint16_t i)
{
    wezel &w = profiles_[tab].wezly[i];
    const double s1 = fi(tab, i, QStringLiteral("s1"), profiles_);
    // The raw text of variable 0 describes the branch. It is printed as it stands and not read as
    // a number, so an odd text here gives no warning.
    const QString raw = var(0, tab, i, true);
    QString text = read_lang_msg(QStringLiteral("msg_MatPipeTee"), QString::fromUtf8("Trójnik")) +
                   (raw.isEmpty() ? format_pattern(QStringLiteral(" %g mm"), {s1})
                                  : format_pattern(QStringLiteral(" %s mm / %g mm"), {raw, s1}));
    // Marked before the search, and also for a tee without a name. Without these marks the same
    // tee would be billed again from the other profile; they are cleared before `Bill` starts.
    w.trojnik_policzony = 1;
    if (w.wez.isEmpty())
        return text;
    const QString tee = QString::fromUtf8("trójnik");
    for (std::size_t p = 0; p < profiles_.size(); ++p) {
        // Looks for the profile that joins at this tee: a tee of the same node name, not yet
        // counted, at that profile's first or last node. Its diameter is appended to the text, and
        // its mark keeps `fittings` from billing it when that profile's turn comes. The first
        // match ends the search.
        if (p == tab || profiles_[p].wezly.empty())
            continue;
        std::vector<wezel> &nodes = profiles_[p].wezly;
        wezel &first = nodes.front();
        if (first.obiekt.toLower() == tee && first.wez == w.wez && first.trojnik_policzony == 0) {
            text += format_pattern(QStringLiteral(" / %g mm"), {fi(uint16_t(p), 0, QStringLiteral("s1"), profiles_)});
            first.trojnik_policzony = 1;
            break;
        }
        wezel &last = nodes.back();
        if (last.obiekt.toLower() == tee && last.wez == w.wez && last.trojnik_policzony == 0) {
            // The last node starts no segment, so the diameter is that of the segment before it,
            // at size - 2. With a single node the test of `first` has already covered this one, so
            // the position cannot fall below 0.
            text += format_pattern(QStringLiteral(" / %g mm"),
                                   {fi(uint16_t(p), int32_t(nodes.size()) - 2, QStringLiteral("s1"), profiles_)});
            last.trojnik_policzony = 1;
            break;
        }
    }
    return text;
}

QString Bill::transition_text(uint16_t tab, uint16_t i, bool przejscie)
{
    const auto &nodes = profiles_[tab].wezly;
    const wezel &w = nodes[i];
    const double this_fi = smaller_fi(w);
    // The first node has no pipe before it and is treated as if nothing changed. Otherwise the
    // pipe of the previous node is compared with this one: PVC 200 followed by PVC 160 gives
    // "Redukcja PVC 200/160 mm".
    const bool first = i == 0;
    const double prev_fi = first ? this_fi : smaller_fi(nodes[i - 1]);
    const bool same_mat = first || w.mat == nodes[i - 1].mat;
    const bool same_fi = first || this_fi == prev_fi;
    const QString mat = same_mat ? w.mat : nodes[i - 1].mat + QStringLiteral("/") + w.mat;
    // Without a change only a node explicitly marked as a transition gives a text. A node without
    // an object gives none, and `fittings` then enters nothing.
    if (same_mat && same_fi)
        return przejscie ? format_pattern(read_lang_msg(QStringLiteral("msg_Transition"), QString::fromUtf8("Przejście %s %g mm")), {mat, this_fi}) : QString();
    if (same_mat)
        return format_pattern(read_lang_msg(QStringLiteral("msg_Reducer"), QString::fromUtf8("Redukcja %s %g/%g mm")), {mat, prev_fi, this_fi});
    if (same_fi)
        return format_pattern(read_lang_msg(QStringLiteral("msg_Transition"), QString::fromUtf8("Przejście %s %g mm")), {mat, prev_fi});
    return format_pattern(read_lang_msg(QStringLiteral("msg_TransitionVariousDiameters"), QString::fromUtf8("Przejście %s %g/%g mm")), {mat, prev_fi, this_fi});
}

void Bill::riser(uint16_t tab, uint16_t i, const QString &node_text)
{
    // The node's variables steer the riser: 0 is the diameter, 1 the length, and 3 to 6 are
    // switches that count as on only when they read "1".
    const double d = var_number(0, tab, i);
    const auto item = [&](const QString &text, double qty = 1.0, uint8_t unit = jedn_kpl) {
        enter(tab, text, unit, u'a', qty, 0.0, node_text, 0);
    };
    if (var(4, tab, i) == QLatin1String("1"))
        item(format_pattern(read_lang_msg(QStringLiteral("msg_VentCowl"), QString::fromUtf8("Wywiewka %g mm")), {d}));
    if (var(3, tab, i) == QLatin1String("1"))
        item(format_pattern(read_lang_msg(QStringLiteral("msg_Roof"), QString::fromUtf8("Przejście dachowe dla pionu %g mm")), {d}));
    const std::size_t n = profiles_[tab].wezly.size();
    // The pipe goes on past the riser if variable 6 says so or if the node lies inside the
    // profile; then a tee is needed where an elbow would do at an end.
    const bool b = var(6, tab, i) == QLatin1String("1") || (i != 0 && std::size_t(i) + 1 != n);
    const QString elbow = read_lang_msg(QStringLiteral("msg_MatElbow"), QString::fromUtf8("Kolano %g mm, kąt %g°"));
    const QString tee = read_lang_msg(QStringLiteral("msg_MatPipeTee"), QString::fromUtf8("Trójnik"));
    // With variable 5 on, the turn is made of 45° pieces: an elbow and a tee where the pipe goes
    // on, otherwise two elbows. With it off, a single tee or a single 90° elbow does the same.
    if (var(5, tab, i) == QLatin1String("1")) {
        if (b) {
            item(format_pattern(elbow, {d, 45.0}));
            item(tee + format_pattern(QStringLiteral(" %g mm, %g°"), {d, 45.0}));
        } else {
            item(format_pattern(elbow, {d, 45.0}), 2.0);
        }
    } else if (b) {
        item(tee + format_pattern(QStringLiteral(" %g mm"), {d}));
    } else {
        item(format_pattern(elbow, {d, 90.0}));
    }
    // The pipe itself is in metres. A blank length counts 0 and still makes the line.
    item(format_pattern(read_lang_msg(QStringLiteral("msg_Stack"), QString::fromUtf8("Pion %g mm")), {d}), var_number(1, tab, i), jedn_m);
}

// F. Fittings, transitions, tees and risers.
void Bill::fittings(uint16_t tab)
{
    for (std::size_t n = 0; n < profiles_[tab].wezly.size(); ++n) {
        const uint16_t i = uint16_t(n);
        const QString obj = profiles_[tab].wezly[n].obiekt.toLower();
        // Nodes without an object pass on purpose: a change of pipe there still needs a reducer or
        // a transition.
        if (!obj.isEmpty() && !jest_obiekt2(obj, QStringLiteral("armatura")) && !jest_obiekt2(obj, QStringLiteral("inne")))
            continue;
        const wezel &w = profiles_[tab].wezly[n];
        const QString node_text = QStringLiteral(" ") + w.wez;
        const double s1 = fi(tab, i, QStringLiteral("s1"), profiles_);
        const double small = smaller_fi(w);
        QString text;
        // The kinds are compared in lower case and read as UTF-8, since some contain Polish
        // letters.
        const auto is = [&](const char *kind) { return obj == QString::fromUtf8(kind); };
        if (is("szafka") || is("szafkb")) {
            text = read_lang_msg(QStringLiteral("msg_MatGasBox"), QString::fromUtf8("Szafka gazowa"));
        } else if (is("rynna")) {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatGutter"), QString::fromUtf8("Rynna dn %s mm")), {var(0, tab, i, false, 2)});
        } else if (is("grupa")) {
            // A group lists its parts as codes separated by ";". All but the last are entered here
            // in pieces; the last becomes `text` and is entered below as a set. For "z;wod;z" the
            // second valve meets the line of the first, which then has quantity 2 and keeps its
            // unit. Unknown codes enter nothing.
            const QStringList codes = var(0, tab, i, true).split(u';');
            for (qsizetype k = 0; k < codes.size(); ++k) {
                const QString code = codes[k].trimmed().toLower();
                QString item;
                if (code == QLatin1String("wod"))
                    item = format_pattern(read_lang_msg(QStringLiteral("msg_MatWaterMeter"), QString::fromUtf8("Wodomierz %g mm")), {small});
                else if (code == QLatin1String("zas"))
                    item = format_pattern(read_lang_msg(QStringLiteral("msg_MatDamper"), QString::fromUtf8("Zasuwa dn %g mm")), {small});
                else if (code == QLatin1String("z"))
                    item = format_pattern(read_lang_msg(QStringLiteral("msg_MatValve"), QString::fromUtf8("Zawór dn %g mm")), {small});
                else if (code == QLatin1String("zz"))
                    item = format_pattern(read_lang_msg(QStringLiteral("msg_MatNonReturnValve"), QString::fromUtf8("Zawór zwrotny %g mm")), {small});
                if (k + 1 < codes.size()) {
                    if (!item.isEmpty())
                        enter(tab, item, jedn_szt, u'a', 1.0, 0.0, node_text, 0);
                } else {
                    text = item;
                }
            }
        } else if (is("zestaw wodomierzowy") || is("wejscie do budynku")) {
            const std::size_t count = profiles_[tab].wezly.size();
            // At the last node no segment starts, so the diameter is taken from the pipe that
            // arrives there.
            const double dn = n + 1 == count && n > 0 ? smaller_fi(profiles_[tab].wezly[n - 1]) : small;
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatWaterMeterSet"), QString::fromUtf8("Zestaw wodomierzowy %g mm")), {dn});
        } else if (is("rurociąg") || is("nawiertka")) {
            // The first diameter is never below that of the node's own pipe. A blank variable
            // counts 0, so with a 32 mm pipe the text shows 32 mm / 32 mm.
            const double branch = std::max(var_number(0, tab, i), s1);
            text = is("rurociąg") ? format_pattern(read_lang_msg(QStringLiteral("msg_MatBranch"), QString::fromUtf8("Nawiertka %g mm / %g mm")), {branch, s1})
                                  : format_pattern(read_lang_msg(QStringLiteral("msg_MatClampSaddle"), QString::fromUtf8("Nawiertka z zasuwą %g mm / %g mm")), {branch, s1});
        } else if (is("kolano")) {
            // The sign of the angle is dropped, so elbows turning left and right by the same angle
            // share a line.
            text = w.kat != 0.0 ? format_pattern(read_lang_msg(QStringLiteral("msg_MatElbow"), QString::fromUtf8("Kolano %g mm, kąt %g°")), {small, std::fabs(w.kat)})
                                : format_pattern(read_lang_msg(QStringLiteral("msg_MatElbowWithoutAngle"), QString::fromUtf8("Kolano %g mm")), {small});
        } else if (is("pion")) {
            // Enters its items itself, so `text` stays empty and nothing is added at the end of
            // the loop.
            riser(tab, i, node_text);
        } else if (is("trójnik")) {
            // A tee already joined to the text of one in another profile is skipped.
            if (w.trojnik_policzony == 0)
                text = tee_text(tab, i);
        } else if (is("przejscie") || obj.isEmpty()) {
            text = transition_text(tab, i, is("przejscie"));
        } else if (is("zasuwa")) {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatDamper"), QString::fromUtf8("Zasuwa dn %g mm")), {small});
        } else if (is("zdroj")) {
            text = read_lang_msg(QStringLiteral("msg_MatStreetWaterPump"), QString::fromUtf8("Zdrój uliczny"));
        } else if (is("odpowietrznik")) {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatDeaerator"), QString::fromUtf8("Odpowietrznik dn %g mm")), {small});
        } else if (is("spust")) {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatDrainValve"), QString::fromUtf8("Zawór spustowy dn %g mm")), {small});
        } else if (is("zawor")) {
            text = format_pattern(read_lang_msg(QStringLiteral("msg_MatValve"), QString::fromUtf8("Zawór dn %g mm")), {small});
        } else if (is("hydrant nadz.") || is("hydrant podz.")) {
            const QString branch = var(1, tab, i) == QLatin1String("1") ? read_lang_msg(QStringLiteral("msg_MatBranchHydrant"), QString::fromUtf8("na odgałęzieniu")) : QString();
            text = is("hydrant nadz.")
                       ? format_pattern(read_lang_msg(QStringLiteral("msg_MatGroundHydrant"), QString::fromUtf8("Hydrant nadziemny %s mm %s")), {var(0, tab, i), branch})
                       : format_pattern(read_lang_msg(QStringLiteral("msg_MatUndergroundHydrant"), QString::fromUtf8("Hydrant podziemny %s mm %s")), {var(0, tab, i), branch});
        }
        // The common exit: kinds that set a text get one set here, at this node; an empty text
        // means there is nothing to bill.
        if (!text.isEmpty())
            enter(tab, text, jedn_kpl, u'a', 1.0, 0.0, node_text, 0);
    }
}

// G. Bedding and surround sand of the profile.
void Bill::bedding(uint16_t tab)
{
    const earthwork_values &v = profiles_[tab].objetosci;
    // Entered even when both volumes are 0, so each profile that has nodes gets this line.
    enter(tab, read_lang_msg(QStringLiteral("msg_Sand2"), QString::fromUtf8("Piasek - podsypka i obsypka")), jedn_m3, u'x', v[slot::objetosc_podsypki] + v[slot::objetosc_obsypki],
          0.0, QString(), 0);
}

} // namespace

uint16_t czy_juz_jest_w_zestawieniu_materialow(uint16_t tab, const QString &mat_, uint8_t jedn_, QChar typ_,
                                              double ilosc_, double par1_, const QString &wez_, uint32_t idx)
{
    // An unknown profile returns 0, which is also the position of a first entry, so the result
    // alone does not show that nothing was entered.
    if (tab >= odcinki.size())
        return 0;
    // Indexes the whole list anew on each call. That suits single items; a rebuild keeps one index
    // per profile instead.
    BillList list(odcinki[tab].materialy);
    return uint16_t(list.enter(mat_, jedn_, typ_, ilosc_, par1_, wez_, int32_t(idx)));
}

uint16_t czy_juz_jest_w_zestawieniu_materialow2(const mat_main &mmain, const mat_adds &madds, uint16_t tab)
{
    if (tab >= odcinki.size())
        return 0;
    BillList list(odcinki[tab].materialy);
    return uint16_t(list.enter(mmain, madds));
}

QStringList zestawienie_materialow(uint16_t tab) { return zestawienie_materialow(odcinki, biezacy_projekt, tab); }

QStringList zestawienie_materialow(std::vector<odcinek> &profiles, projekt &project, uint16_t tab)
{
    // `tab` does not choose a profile: all of them are rebuilt in any case. It only matters when
    // it equals `zestawienie_w_metrach`, which, like the option not to split pipes, bills them in
    // metres.
    const bool whole_metres = tab == zestawienie_w_metrach || !topcje.cb_SplitPipes;
    project.ilosc_przejsc = 0;
    project.ilosc_wcinek = 0;
    project.ilosc_pompowni = 0;
    project.studzienki_przepompowni.clear();
    // Must be done for the profiles before the first one is billed, because `tee_text` sets marks
    // in other profiles ahead of their turn.
    for (odcinek &o : profiles)
        if (o.wezly.size() >= 2)
            for (wezel &w : o.wezly)
                w.trojnik_policzony = 0;

    Bill bill(profiles, project, whole_metres);
    // Profiles are passed on as `uint16_t`, so numbers that do not fit are not billed.
    for (std::size_t p = 0; p < profiles.size() && p < 0x10000; ++p) {
        odcinek &o = profiles[p];
        // Cleared before the test for nodes, so a profile that has lost its nodes does not keep an
        // old list.
        o.materialy.clear();
        if (o.wezly.empty())
            continue;
        // A profile that does not begin at a building is counted as one more `ilosc_wcinek`.
        if (o.wezly.front().obiekt.toLower() != QLatin1String("budynek"))
            ++project.ilosc_wcinek;
        bill.profile(uint16_t(p));
    }

    // A second pass, once the profiles are finished: the merge copies entries, so later changes to
    // a profile's list would not reach the totals.
    MergedList whole(project.zestawienie);
    std::vector<MergedList> networks;
    networks.reserve(project.zestawienia_sieci.size());
    for (auto &l : project.zestawienia_sieci)
        networks.emplace_back(l);
    for (const odcinek &o : profiles) {
        // A profile that is not drawn keeps its own list and its share in the counters, but stays
        // out of the project and network totals.
        if (o.rysuj == 0)
            continue;
        whole.merge(o.materialy);
        const std::size_t net = getflowindex(o.networktype);
        // A network number without a list of its own is left out here, though its items are
        // already in the project's list.
        if (net < networks.size())
            networks[net].merge(o.materialy);
    }
    // Shown once as a single message, one warning per line, and returned to the caller as well.
    if (!bill.warnings.isEmpty())
        platform::ui().warning(bill.warnings.join(QLatin1Char('\n')));
    return bill.warnings;
}
